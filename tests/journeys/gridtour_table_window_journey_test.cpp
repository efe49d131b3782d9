// GridTour's Products Table taken out into a window of its own, as a user
// works with it: maximised, its grid fills the window, and Escape closes it.
#include <string>

#include "journeys/journey_fixture.h"

namespace {

class GridTourTableWindowJourney : public JourneyTest {
protected:
    void SetUp() override {
        Open("QZ_JOURNEY_GRIDTOUR", "gridtour");
        Program->Start("FrUsers1T");
        TJourneyCell row;
        Program->WaitFor("john's row in the login list", [&] {
            for (const TJourneyCell& cell : Program->Cells("FrUsers1T/dbGrid"))
                if (cell.Field == "CODE" && cell.Text == "john") {
                    row = cell;
                    return true;
                }
            return false;
        });
        Program->ClickAt(row.Rect.CentreX(), row.Rect.CentreY());
        Program->WaitForForm("FrPassword1");
        Program->Click("FrPassword1/EdPassword");
        Program->WaitFor("the password edit to take the focus",
                         [&] { return Program->Control("FrPassword1/EdPassword").Focused; });
        Program->Type("john");
        Program->Click("FrPassword1/BtnOk");
        Program->WaitFor("the tour after john's login",
                         [&] { return Program->Control("FrDemoMain/SBOptions").Visible; });
    }
};

TEST_F(GridTourTableWindowJourney, TheProductsTableInItsOwnWindowGrowsAndClosesOnEscape) {
    Program->ClickItem("FrDemoMain/miForm");
    Program->ClickItem("FrDemoMain/miProducts");
    Program->WaitForForm("FrProducts1");
    Program->Click("FrProducts1/SBTable");
    Program->WaitForForm("FrProducts1T");
    Program->Click("FrDemoMain/SBUnDockActiveList");
    Program->WaitForForm("FrDockForm_FrProducts1");
    const TJourneyRect grid = Program->Control("FrProducts1T/QzDbGrid1").Rect;
    const TJourneyRect window = Program->FindForm("FrDockForm_FrProducts1")->Rect;
    Program->Click("FrDockForm_FrProducts1/SBMaximize");
    Program->WaitFor("the table's window to fill the screen",
                     [&] { return Program->FindForm("FrDockForm_FrProducts1")->Rect.Width >= TJourneyDisplay::ScreenWidth - 8; });
    const int grown = Program->FindForm("FrDockForm_FrProducts1")->Rect.Width - window.Width;
    Program->WaitFor("the grid to grow with the window",
                     [&] { return Program->Control("FrProducts1T/QzDbGrid1").Rect.Width >= grid.Width + grown - 20; });
    Program->Step("maximised");
    EXPECT_GT(Program->Control("FrProducts1T/QzDbGrid1").Rect.Height, grid.Height);

    Program->Click("FrProducts1T/QzDbGrid1");
    Program->Key("Escape");
    Program->WaitForNoForm("FrProducts1T");
    Program->Step("closed_by_escape");
    EXPECT_TRUE(Program->FindForm("FrProducts1").has_value()) << "the products' form it was opened from stays";
}

}  // namespace
