// Each program started twenty times in a row under the window manager, as a
// user starts it again and again: no start may end on an X error.
#include "journeys/journey_fixture.h"

namespace {

constexpr int Starts = 20;

class StartupJourney : public JourneyTest {
protected:
    void StartsWithoutXErrors(const char* programVariable, const char* folder, const char* firstForm) {
        TJourneyProgram& program = Open(programVariable, folder);
        for (int start = 1; start <= Starts; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            program.Start(firstForm);
            program.CheckHealthy("start " + std::to_string(start));
            if (start == 1) program.Step("first_start");
            // Ended as the user's session would end it, mid-flight.
            program.Kill();
        }
    }
};

TEST_F(StartupJourney, GridTour) { StartsWithoutXErrors("QZ_JOURNEY_GRIDTOUR", "gridtour", "FrUsers1T"); }
TEST_F(StartupJourney, ControlTour) { StartsWithoutXErrors("QZ_JOURNEY_CONTROLTOUR", "controltour", "FrDemoMain"); }
TEST_F(StartupJourney, ControlSheet) { StartsWithoutXErrors("QZ_JOURNEY_CONTROLSHEET", "controlsheet", "Form1"); }
TEST_F(StartupJourney, MdiSample) { StartsWithoutXErrors("QZ_JOURNEY_MDISAMPLE", "mdisample", "Form1"); }

}  // namespace
