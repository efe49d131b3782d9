// ControlTour: one example page per control of the library. Its packages
// and its database are the files beside it.
#include "platform/controls/core/application.h"
#include "programs/common/journey_channel.h"
#include "programs/controltour/forms/wd_demo_main.h"

int main() {
    Application->Initialize();
    StartJourneyChannel();
    Application->SetTitle("Lumatrix Demo");
    RegisterDemoMainForm(String(), DemoMinTimeLoad);
    Application->CreateForm(FrDemoMain);
    Application->Run();
    return 0;
}
