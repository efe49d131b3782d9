// Each program started twenty times in a row under the window manager, as a
// user starts it again and again: no start may end on an X error. And each
// shows its first form without the PostgreSQL client and CUPS, which it
// needs only to reach a database server or a printer.
#include <algorithm>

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

// The libraries come with a score of their own (TLS, Kerberos, LDAP, service
// discovery) that the loader would map and set up before main.
class StartupLibrariesJourney : public JourneyTest {
protected:
    void ShowsItsFormWithoutPostgresOrCups(const char* programVariable, const char* folder, const char* firstForm) {
        TJourneyProgram& program = Open(programVariable, folder);
        program.Start(firstForm);
        const std::vector<std::string> libraries = program.LoadedLibraries();
        // The mappings were read: SDL, which shows the form, is among them.
        EXPECT_TRUE(std::any_of(libraries.begin(), libraries.end(),
                                [](const std::string& name) { return name.starts_with("libSDL2"); }));
        for (const std::string& name : libraries)
            EXPECT_FALSE(name.starts_with("libpq.") || name.starts_with("libcups.")) << name;
    }
};

TEST_F(StartupJourney, GridTour) { StartsWithoutXErrors("QZ_JOURNEY_GRIDTOUR", "gridtour", "FrUsers1T"); }
TEST_F(StartupJourney, ControlTour) { StartsWithoutXErrors("QZ_JOURNEY_CONTROLTOUR", "controltour", "FrDemoMain"); }
TEST_F(StartupJourney, ControlSheet) { StartsWithoutXErrors("QZ_JOURNEY_CONTROLSHEET", "controlsheet", "Form1"); }
TEST_F(StartupJourney, MdiSample) { StartsWithoutXErrors("QZ_JOURNEY_MDISAMPLE", "mdisample", "Form1"); }

TEST_F(StartupLibrariesJourney, GridTour) {
    ShowsItsFormWithoutPostgresOrCups("QZ_JOURNEY_GRIDTOUR", "gridtour", "FrUsers1T");
}
TEST_F(StartupLibrariesJourney, ControlTour) {
    ShowsItsFormWithoutPostgresOrCups("QZ_JOURNEY_CONTROLTOUR", "controltour", "FrDemoMain");
}
TEST_F(StartupLibrariesJourney, ControlSheet) {
    ShowsItsFormWithoutPostgresOrCups("QZ_JOURNEY_CONTROLSHEET", "controlsheet", "Form1");
}
TEST_F(StartupLibrariesJourney, MdiSample) {
    ShowsItsFormWithoutPostgresOrCups("QZ_JOURNEY_MDISAMPLE", "mdisample", "Form1");
}

}  // namespace
