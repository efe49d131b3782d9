// MdiSample: the library in a multiple-document window.
#include "platform/controls/core/application.h"
#include "programs/common/program_run.h"
#include "programs/mdisample/mdi_main_form.h"

int main() {
    return RunProgram([] {
        TForm1* form = nullptr;
        Application->CreateForm(form);
    });
}
