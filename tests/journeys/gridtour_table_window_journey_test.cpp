// GridTour's Products Table taken out into a window of its own, as a user
// works with it: maximised, its grid fills the window, and Escape closes it.
#include <string>

#include "journeys/journey_fixture.h"
#include "journeys/gridtour_steps.h"

namespace {

class GridTourTableWindowJourney : public JourneyTest {
protected:
    // A test starts logged in, with the tour's main form already shown.
    void SetUp() override {
        Open("QZ_JOURNEY_GRIDTOUR", "gridtour");
        Program->Start("FrUsers1T");
        LogInAsJohnWithClicks(*Program);
    }
};

TEST_F(GridTourTableWindowJourney, TheProductsTableInItsOwnWindowGrowsAndClosesOnEscape) {
    OpenFromMenu(*Program, "miForm", "miProducts", "FrProducts1");
    Program->Click("FrProducts1/SBTable");
    Program->WaitForForm("FrProducts1T");
    Program->Click("FrDemoMain/SBUnDockActiveList");
    Program->WaitForForm("FrDockForm_FrProducts1");
    // Both sizes are taken before maximising; the checks below compare with them.
    const TJourneyRect grid = Program->Control("FrProducts1T/QzDbGrid1").Rect;
    const TJourneyRect window = Program->FindForm("FrDockForm_FrProducts1")->Rect;
    Program->Click("FrDockForm_FrProducts1/SBMaximize");
    Program->WaitFor("the table's window to fill the screen", [&] {
        // Up to 8 pixels may be missing, so 1272 of the 1280 is wide enough.
        return Program->FindForm("FrDockForm_FrProducts1")->Rect.Width >= TJourneyDisplay::ScreenWidth - 8;
    });
    // The grid has to gain what the window gained, less 20 pixels: a window that goes from 800 to
    // 1280 grows by 480, so a grid of 760 must reach 1220.
    const int grown = Program->FindForm("FrDockForm_FrProducts1")->Rect.Width - window.Width;
    Program->WaitFor("the grid to grow with the window",
                     [&] { return Program->Control("FrProducts1T/QzDbGrid1").Rect.Width >= grid.Width + grown - 20; });
    Program->Step("maximised");
    EXPECT_GT(Program->Control("FrProducts1T/QzDbGrid1").Rect.Height, grid.Height);

    // Escape goes to whatever has the focus, so the grid is clicked first.
    Program->Click("FrProducts1T/QzDbGrid1");
    Program->Key("Escape");
    Program->WaitForNoForm("FrProducts1T");
    Program->Step("closed_by_escape");
    EXPECT_TRUE(Program->FindForm("FrProducts1").has_value()) << "the products' form it was opened from stays";
}

}  // namespace
