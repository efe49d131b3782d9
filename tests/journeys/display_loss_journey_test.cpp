// A program whose display goes away while it runs (the session ends, a
// remote connection drops) ends too, instead of staying behind, busy, on a
// connection to nothing.
#include "journeys/journey_fixture.h"

namespace {

class DisplayLossJourney : public JourneyTest {};

TEST_F(DisplayLossJourney, GridTourEndsWithItsDisplay) {
    TJourneyProgram& program = Open("QZ_JOURNEY_GRIDTOUR", "gridtour");
    program.Start("FrUsers1T");
    program.CheckHealthy("start");
    Display->EndServer();
    EXPECT_NE(program.WaitForExit("its display went away"), 0) << program.ErrorStreamTail();
}

}  // namespace
