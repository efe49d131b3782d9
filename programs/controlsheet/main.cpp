// ControlSheet: the library's controls on one skinned window.
#include "platform/controls/core/application.h"
#include "programs/common/journey_channel.h"
#include "programs/controlsheet/control_sheet_form.h"

int main() {
    Application->Initialize();
    StartJourneyChannel();
    Application->CreateForm(Form1);
    Application->Run();
    // Freed while the window system still stands: the animated progress
    // bars paint from threads of their own until their form goes.
    delete Form1;
    return 0;
}
