// The test driver finds controls by their name path and sends real input to
// where they are on screen.
#include "support/driver.h"

#include <filesystem>

#include "platform/controls/stock/button.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/graphics/bitmap.h"
#include "tests/platform/controls/controls_fixture.h"

namespace {

// One mouse event: the sender's name with what happened, and the point in the sender's own
// coordinates.
struct TMouseRecord {
    String What;
    TPoint At;
};

// Builds Panel1 on Form1, with Button1 and Spot1 inside the panel and Edit1 below it. Owners and
// parents differ on purpose: the button is owned by the panel but the spot by the form, so a path
// can't be followed by ownership alone. The bounds matter, since the tests work out expected
// points and pixels from them.
class TDriverTest : public TControlsTest {
protected:
    void SetUp() override {
        TControlsTest::SetUp();
        Form = NewForm(200, 150, 320, 240);
        Form->SetName("Form1");
        Panel = new TPanel(Form);
        Panel->SetName("Panel1");
        Panel->SetParent(Form);
        Panel->SetBounds(40, 30, 200, 150);
        Button = new TButton(Panel);
        Button->SetName("Button1");
        Button->SetParent(Panel);
        Button->SetBounds(20, 10, 80, 24);
        Spot = new TSpot(Form);
        Spot->SetName("Spot1");
        Spot->SetParent(Panel);
        Spot->SetBounds(110, 60, 40, 30);
        Spot->Fill = clRed;
        Edit = new TEdit(Form);
        Edit->SetName("Edit1");
        Edit->SetParent(Form);
        Edit->SetBounds(40, 190, 200, 24);
        for (TControl* control : std::initializer_list<TControl*>{Spot, Panel}) {
            // Only the press tells the buttons apart; a release is recorded as plain "up" for
            // either button.
            control->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState, int x, int y) {
                Mouse.push_back(
                    {static_cast<TComponent*>(sender)->Name() + (button == mbRight ? " right down" : " down"), {x, y}});
            };
            control->OnMouseUp = [this](TObject* sender, TMouseButton, TShiftState, int x, int y) {
                Mouse.push_back({static_cast<TComponent*>(sender)->Name() + " up", {x, y}});
            };
        }
        Spot->OnDblClick = [](TObject*) { EventLog().push_back("double click"); };
        Button->OnClick = [](TObject*) { EventLog().push_back("click"); };
    }

    TForm* Form = nullptr;
    TPanel* Panel = nullptr;
    TButton* Button = nullptr;
    TSpot* Spot = nullptr;
    TEdit* Edit = nullptr;
    std::vector<TMouseRecord> Mouse;
};

TEST_F(TDriverTest, FindsControlsByTheirPathThroughOwnersAndParents) {
    TDriver ui(*Form);
    EXPECT_EQ(&ui.FindControl("Form1"), Form);
    // Button1 is owned by the panel, Spot1 by the form: both are found below Panel1.
    EXPECT_EQ(&ui.Find<TButton>("Form1/Panel1/Button1"), Button);
    EXPECT_EQ(&ui.Find<TSpot>("Form1/Panel1/Spot1"), Spot);
    // Names are compared without regard to case.
    EXPECT_EQ(&ui.FindControl("form1/SPOT1"), Spot);
}

TEST_F(TDriverTest, AWrongPathSaysWhichPartIsWrong) {
    TDriver ui(*Form);
    struct TCase {
        const char* path;
        const char* message;
    };
    // Each row breaks the path in another way: unknown form, unknown component, a component that
    // exists but sits elsewhere, an empty part, and a right path with the wrong class.
    const TCase cases[] = {
        {"Form2/Panel1", "No form named Form2 (in Form2/Panel1)"},
        {"Form1/Panel1/Button9", "No component named Button9 (in Form1/Panel1/Button9)"},
        {"Form1/Edit1/Spot1", "Spot1 is not inside Edit1 (in Form1/Edit1/Spot1)"},
        {"Form1//Panel1", "Empty name in the path Form1//Panel1"},
        {"Form1/Panel1", "Form1/Panel1 is not of the class asked for"},
    };
    for (const TCase& c : cases) {
        try {
            // This path is valid, so only the typed Find can fail on it, as Panel1 is no TButton.
            if (String(c.path) == "Form1/Panel1") ui.Find<TButton>(c.path);
            else ui.FindControl(c.path);
            ADD_FAILURE() << c.path << " was found";
        } catch (const EDriverError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

TEST_F(TDriverTest, ClicksLandAtTheCentreOrTheGivenPoint) {
    TDriver ui(*Form);
    ui.Click("Form1/Panel1/Button1");
    EXPECT_EQ(EventLog(), std::vector<std::string>{"click"});
    ui.Click("Form1/Panel1/Spot1");
    ui.Click("Form1/Panel1/Spot1", {3, 4});
    // The point is in the panel's coordinates and clear of the spot, which covers 60 to 90 from
    // the top, so the panel itself gets the click.
    ui.RightClick("Form1/Panel1", {150, 120});
    ASSERT_EQ(Mouse.size(), 6u);
    // Without a point the click lands in the middle: the spot is 40 by 30, which gives (20, 15).
    const std::vector<std::pair<String, TPoint>> expected{
        {"Spot1 down", {20, 15}},          {"Spot1 up", {20, 15}},   {"Spot1 down", {3, 4}}, {"Spot1 up", {3, 4}},
        {"Panel1 right down", {150, 120}}, {"Panel1 up", {150, 120}}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Mouse[i].What, expected[i].first) << i;
        EXPECT_EQ(Mouse[i].At.X, expected[i].second.X) << i;
        EXPECT_EQ(Mouse[i].At.Y, expected[i].second.Y) << i;
    }
}

TEST_F(TDriverTest, DoubleClickIsOneDoubleClick) {
    TDriver ui(*Form);
    ui.DoubleClick("Form1/Panel1/Spot1");
    // The button's handler writes to the same log, so an exact match also rules out a second
    // double click or a stray "click".
    EXPECT_EQ(EventLog(), std::vector<std::string>{"double click"});
}

TEST_F(TDriverTest, DragPressesMovesInStepsAndReleasesAtTheTarget) {
    std::vector<TPoint> moves;
    Panel->OnMouseMove = [&moves](TObject*, TShiftState shift, int x, int y) {
        // Moves without the left button held, such as the approach to the starting point, don't
        // count as part of the drag.
        if (shift.Contains(ssLeft)) moves.push_back({x, y});
    };
    TDriver ui(*Form);
    ui.Drag("Form1/Panel1", {10, 10}, {90, 50});
    ASSERT_EQ(Mouse.size(), 2u);
    EXPECT_EQ(Mouse[0].What, "Panel1 down");
    EXPECT_EQ(Mouse[0].At.X, 10);
    EXPECT_EQ(Mouse[1].What, "Panel1 up");
    EXPECT_EQ(Mouse[1].At.X, 90);
    EXPECT_EQ(Mouse[1].At.Y, 50);
    // Several moves on the way, not one jump.
    EXPECT_GE(moves.size(), 4u);
    Mouse.clear();
    ui.DragTo("Form1/Panel1/Spot1", "Form1/Panel1/Button1");
    ASSERT_EQ(Mouse.size(), 2u);
    // The button is released over Button1, yet the spot gets the event, because the control that
    // was pressed keeps the mouse until the release.
    EXPECT_EQ(Mouse[1].What, "Spot1 up");
    // The centre of Button1 in the spot's coordinates.
    EXPECT_EQ(Mouse[1].At.X, 60 - 110);
    EXPECT_EQ(Mouse[1].At.Y, 22 - 60);
}

TEST_F(TDriverTest, TypesIntoTheNamedControlWhateverHadTheFocus) {
    TDriver ui(*Form);
    // Puts the driver's last action on another control, so TypeInto has to move the focus to the
    // edit itself.
    ui.Click("Form1/Panel1/Button1");
    ui.TypeInto("Form1/Edit1", "Año €5 😀");
    EXPECT_EQ(Edit->Text(), "Año €5 😀");
    ui.Press(VK_BACK);
    // One backspace removes the whole emoji, though it takes four bytes in UTF-8, and leaves the
    // space before it.
    EXPECT_EQ(Edit->Text(), "Año €5 ");
    EXPECT_THROW(ui.TypeInto("Form1/Panel1/Spot1", "x"), EDriverError);
}

TEST_F(TDriverTest, CapturesAControlAsItWasDrawn) {
    TDriver ui(*Form);
    const auto spot = ui.Capture("Form1/Panel1/Spot1");
    ASSERT_EQ(spot->Width(), 40);
    ASSERT_EQ(spot->Height(), 30);
    // The mask drops the top byte and compares the colour alone, with red in the high byte of the
    // three. Pixels (0, 0) and (39, 29) are opposite corners of the spot.
    EXPECT_EQ(spot->ScanLine(0)[0] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(spot->ScanLine(29)[39] & 0xFFFFFF, 0xFF0000u);
    const auto form = ui.Capture("Form1");
    ASSERT_EQ(form->Width(), 320);
    // The spot's corner pixel in the whole window's picture.
    EXPECT_EQ(form->ScanLine(30 + 60)[40 + 110] & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(form->ScanLine(30 + 59)[40 + 110] & 0xFFFFFF, 0xFF0000u);
    const String file = TestOutputFile("driver_spot.png");
    // A file left by an earlier run would pass the size check even if nothing were saved.
    std::filesystem::remove(file);
    ui.SavePng("Form1/Panel1/Spot1", file);
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

}  // namespace
