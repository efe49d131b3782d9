// ControlTour: one example page per control of the library. Its packages
// and its database are the files beside it.
#include "platform/controls/core/application.h"
#include "programs/common/program_run.h"
#include "programs/controltour/forms/wd_demo_main.h"

int main() {
    return RunProgram([] {
        Application->SetTitle("Lumatrix Demo");
        RegisterDemoMainForm(String(), DemoMinTimeLoad);
        Application->CreateForm(FrDemoMain);
    });
}
