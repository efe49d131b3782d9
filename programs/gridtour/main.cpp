// GridTour: the tour of the grid and the data-aware controls over a small
// invoicing database. Its packages and database are the files beside it.
#include "platform/controls/core/application.h"
#include "programs/common/program_run.h"
#include "programs/gridtour/forms/demo_main.h"

namespace {

// Seconds the splash stays at least, so that it can be read.
constexpr Integer SplashSeconds = 2;

}  // namespace

int main() {
    return RunProgram([] {
        RegisterDemoMainForm(String(), SplashSeconds);
        Application->CreateForm(FrDemoMain);
    });
}
