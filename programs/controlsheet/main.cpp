// ControlSheet: the library's controls on one skinned window.
#include "platform/controls/core/application.h"
#include "programs/common/program_run.h"
#include "programs/controlsheet/control_sheet_form.h"

int main() {
    return RunProgram([] { Application->CreateForm(Form1); });
}
