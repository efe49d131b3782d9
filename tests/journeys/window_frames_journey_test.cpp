// Each program's main window as a user handles it with the mouse: dragged by
// its caption it moves, dragged by the grip at the foot of its status bar it
// takes a new size; and ControlTour's mini-notebook keeps a record stored
// under another letter in view, and its frame around it when maximised.
#include <string>

#include "journeys/journey_fixture.h"

namespace {

class WindowFramesJourney : public JourneyTest {
protected:
    // Drags the window `form` by its caption at (captionX, captionY), then by
    // the grip in the bottom-right corner of its status bar `bar`.
    void MoveAndSize(const std::string& form, int captionX, int captionY, const std::string& bar) {
        const TJourneyRect before = Program->FindForm(form)->Rect;
        Program->DragFromTo(captionX, captionY, captionX + 60, captionY + 40);
        Program->WaitFor(form + " to follow its caption", [&] {
            const TJourneyRect now = Program->FindForm(form)->Rect;
            return now.Left == before.Left + 60 && now.Top == before.Top + 40;
        });
        Program->Step("moved");
        const TJourneyRect moved = Program->FindForm(form)->Rect;
        EXPECT_EQ(moved.Width, before.Width);
        EXPECT_EQ(moved.Height, before.Height);

        const TJourneyRect grip = Program->Control(form + "/" + bar).Rect;
        const int gripX = grip.Left + grip.Width - 3, gripY = grip.Top + grip.Height - 3;
        Program->DragFromTo(gripX, gripY, gripX + 80, gripY + 50);
        Program->WaitFor(form + " to take the size its grip gives", [&] {
            const TJourneyRect now = Program->FindForm(form)->Rect;
            return now.Width == moved.Width + 80 && now.Height == moved.Height + 50;
        });
        Program->Step("sized");
        const TJourneyRect sized = Program->FindForm(form)->Rect;
        EXPECT_EQ(sized.Left, moved.Left);
        EXPECT_EQ(sized.Top, moved.Top);
    }

    // A point of the caption band, some way left of the caption button `button`.
    TJourneyRect LeftOf(const std::string& button) {
        TJourneyRect place = Program->Control(button).Rect;
        place.Left -= 40;
        return place;
    }
};

TEST_F(WindowFramesJourney, ControlTourMovesByItsCaptionAndSizesByItsGrip) {
    Open("QZ_JOURNEY_CONTROLTOUR", "controltour");
    Program->Start("FrDemoMain");
    // The window takes its place once the splash has gone.
    Program->WaitForNoForm("FrSplash");
    const TJourneyRect caption = LeftOf("FrDemoMain/SBMinimize");
    MoveAndSize("FrDemoMain", caption.Left, caption.CentreY(), "QzStatusBar1");
}

TEST_F(WindowFramesJourney, GridTourMovesByItsCaptionAndSizesByItsGrip) {
    Open("QZ_JOURNEY_GRIDTOUR", "gridtour");
    Program->Start("FrUsers1T");
    // john logs in as the README says.
    TJourneyCell john;
    Program->WaitFor("john in the login list", [&] {
        for (const TJourneyCell& cell : Program->Cells("FrUsers1T/dbGrid"))
            if (cell.Field == "CODE" && cell.Text == "John") {
                john = cell;
                return true;
            }
        return false;
    });
    Program->ClickAt(john.Rect.CentreX(), john.Rect.CentreY());
    Program->WaitForForm("FrPassword1");
    Program->Click("FrPassword1/EdPassword");
    Program->WaitFor("the password edit's focus", [&] { return Program->Control("FrPassword1/EdPassword").Focused; });
    Program->Type("john");
    Program->Click("FrPassword1/BtnOk");
    Program->WaitFor("the tour after the login", [&] { return Program->Control("FrDemoMain/SBOptions").Visible; });
    const TJourneyRect caption = Program->Control("FrDemoMain/LaTitle").Rect;
    MoveAndSize("FrDemoMain", caption.CentreX(), caption.CentreY(), "QzStatusBar1");
}

TEST_F(WindowFramesJourney, ControlSheetMovesByItsCaptionAndSizesByItsGrip) {
    Open("QZ_JOURNEY_CONTROLSHEET", "controlsheet");
    Program->Start("Form1");
    const TJourneyRect caption = LeftOf("Form1/QzSpeedButton1");
    MoveAndSize("Form1", caption.Left, caption.CentreY(), "StatusBar");
}

TEST_F(WindowFramesJourney, MdiSampleMovesByItsCaptionAndSizesByItsGrip) {
    Open("QZ_JOURNEY_MDISAMPLE", "mdisample");
    Program->Start("Form1");
    // The caption the window system draws along the top of its frame.
    const TJourneyRect window = Program->FindForm("Form1")->Rect;
    MoveAndSize("Form1", window.CentreX(), window.Top + 10, "SB");
}

// The mini-notebook (Combined components > Examples > "Number 1"): an entry
// added on the tab of A and stored with "Update record" is shown where it
// went, under M; maximised, its close button stays at its right edge.
TEST_F(WindowFramesJourney, TheMiniNotebookShowsTheRecordItStored) {
    Open("QZ_JOURNEY_CONTROLTOUR", "controltour");
    Program->Start("FrDemoMain");
    std::string group, examples;
    for (const TJourneyEntry& entry : Program->Entries("FrDemoMain/QzLeftMenu"))
        if (entry.Item.Caption == "Combined components") group = entry.Name;
    ASSERT_NE(group, "") << "no Combined components entry on the menu";
    for (const TJourneyEntry& entry : Program->Entries("FrDemoMain/" + group))
        if (entry.Entries == 0) examples = entry.Name;
    ASSERT_NE(examples, "");
    Program->ClickItem("FrDemoMain/" + group);
    Program->ClickItem("FrDemoMain/" + examples);
    Program->WaitForForm("FrExamples1");
    Program->Click("FrExamples1/SBEx1");
    Program->WaitForForm("FrEx1");
    Program->Step("notebook");

    Program->Click("FrEx1/SBAdd");
    Program->WaitFor("the surname's focus", [&] { return Program->Control("FrEx1/EdLastName").Focused; });
    Program->Type("Muster");
    Program->Click("FrEx1/SBOk");
    Program->WaitFor("the stored record in view",
                     [&] { return Program->Control("FrEx1/EdLastName").Text == "Muster"; });
    Program->Step("stored");
    EXPECT_NE(Program->Control("FrEx1/QzLabel2").Text.rfind("0 ", 0), 0u) << Program->Control("FrEx1/QzLabel2").Text;

    Program->Click("FrEx1/SBMaximize");
    Program->WaitFor("the notebook to fill the screen",
                     [&] { return Program->FindForm("FrEx1")->Rect.Width >= TJourneyDisplay::ScreenWidth - 8; });
    Program->Step("maximised");
    const TJourneyRect frame = Program->FindForm("FrEx1")->Rect;
    const TJourneyRect close = Program->Control("FrEx1/SBClose").Rect;
    EXPECT_GE(close.Left + close.Width, frame.Left + frame.Width - 30) << "the close button at the right edge";
}

}  // namespace
