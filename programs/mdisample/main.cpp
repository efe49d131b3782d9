// MdiSample: the library in a multiple-document window.
#include "platform/controls/core/application.h"
#include "programs/common/journey_channel.h"
#include "programs/mdisample/mdi_main_form.h"

int main() {
    Application->Initialize();
    StartJourneyChannel();
    TForm1* form = nullptr;
    Application->CreateForm(form);
    Application->Run();
    return 0;
}
