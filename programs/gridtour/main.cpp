// GridTour: the tour of the grid and the data-aware controls over a small
// invoicing database. Its packages and database are the files beside it.
#include "platform/controls/core/application.h"
#include "programs/common/journey_channel.h"
#include "programs/gridtour/forms/demo_main.h"

namespace {

// Seconds the splash stays at least, so that it can be read.
constexpr Integer SplashSeconds = 2;

}  // namespace

int main() {
    Application->Initialize();
    StartJourneyChannel();
    RegisterDemoMainForm(String(), SplashSeconds);
    Application->CreateForm(FrDemoMain);
    Application->Run();
    return 0;
}
