// GridTour's main window as a user sizes and quits it with lists open: the
// grid of the form shown grows with the window, and quitting while a form
// will not close asks once, before any list has gone.
#include <string>

#include "journeys/journey_fixture.h"
#include "journeys/gridtour_steps.h"

namespace {

class GridTourWindowJourney : public JourneyTest {
protected:
    void SetUp() override {
        Open("QZ_JOURNEY_GRIDTOUR", "gridtour");
        Program->Start("FrUsers1T");
        LogInAsJohnWithClicks(*Program);
    }
};

TEST_F(GridTourWindowJourney, MaximisedTheListsGridGrowsWithTheWindow) {
    OpenFromMenu(*Program, "miTQzDbGrid", "miExDbGrid1", "FrExDbGrid1");
    const TJourneyRect grid = Program->Control("FrExDbGrid1/DbGrid").Rect;
    const TJourneyRect window = Program->FindForm("FrDemoMain")->Rect;
    Program->Click("FrDemoMain/SBMaximize");
    Program->WaitFor("the main form to fill the screen",
                     [&] { return Program->FindForm("FrDemoMain")->Rect.Width >= TJourneyDisplay::ScreenWidth - 8; });
    const int grown = Program->FindForm("FrDemoMain")->Rect.Width - window.Width;
    Program->WaitFor("the grid to grow with the window",
                     [&] { return Program->Control("FrExDbGrid1/DbGrid").Rect.Width >= grid.Width + grown - 20; });
    Program->Step("maximised");
    EXPECT_GT(Program->Control("FrExDbGrid1/DbGrid").Rect.Height, grid.Height);
}

TEST_F(GridTourWindowJourney, QuittingWithListsOpenAsksOnceBeforeAnyCloses) {
    OpenFromMenu(*Program, "miTQzDbGrid", "miExDbGrid1", "FrExDbGrid1");
    OpenFromMenu(*Program, "miTQzGrid", "miExGrid2", "FrExGrid2");
    OpenFromMenu(*Program, "miTQzDbGrid", "miExDbGrid5", "FrExDbGrid5");
    // An invoice selected: the example will not close with it.
    Program->Click("FrExDbGrid5/SBSelectAll");
    OpenFromMenu(*Program, "miTQzTree", "miExTree1", "FrExTree1");
    Program->Step("lists_open");

    Program->SetBoxesAllowed(true);
    Program->Click("FrDemoMain/SBClose");
    std::string question;
    Program->WaitFor("the one question", [&] {
        question = Program->ErrorBox().value_or("");
        return !question.empty();
    });
    Program->Step("asked");
    EXPECT_NE(question.find("selection"), std::string::npos) << question;
    EXPECT_TRUE(Program->FindForm("FrExDbGrid5").has_value()) << "the form the question is about is shown";
    Program->Key("Return");
    Program->WaitFor("the question to go", [&] { return !Program->ErrorBox().has_value(); });
    Program->SetBoxesAllowed(false);
    Program->Step("answered");
    EXPECT_TRUE(Program->Running());

    // Every list is still there: without the selection they close one by one.
    Program->Click("FrExDbGrid5/SBSelectDel");
    int lists = 0;
    while (Program->Control("FrDemoMain/SBCloseListActive").Visible && lists < 10) {
        const std::string path = Program->Control("FrDemoMain/LaPathW").Text;
        Program->Click("FrDemoMain/SBCloseListActive");
        // Off the button, whose hint would stand over the next click.
        Program->MoveTo(0, 0);
        Program->WaitFor("the active list to close", [&] {
            return !Program->Control("FrDemoMain/SBCloseListActive").Visible ||
                   Program->Control("FrDemoMain/LaPathW").Text != path;
        });
        ++lists;
    }
    EXPECT_EQ(lists, 4) << "every list stayed open after the question";
    Program->Click("FrDemoMain/SBClose");
    EXPECT_EQ(Program->WaitForExit("GridTour closes by its close button"), 0);
}

}  // namespace
