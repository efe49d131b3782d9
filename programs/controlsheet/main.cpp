// ControlSheet: the library's controls on one skinned window.
#include "platform/controls/core/application.h"
#include "programs/common/journey_channel.h"
#include "programs/controlsheet/control_sheet_form.h"

int main() {
    Application->Initialize();
    StartJourneyChannel();
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
