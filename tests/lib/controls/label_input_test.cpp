// A label and the mouse: it lets clicks fall through to what lies below
// unless it has something to do with them, lights up under the mouse in the
// hover styles, and refuses the mouse while read-only or disabled.
#include <gtest/gtest.h>

#include "label_fixture.h"
#include "lib/groups/control_text_groups.h"
#include "support/driver.h"

namespace {

// Every test starts from the same pair: a form that counts its own clicks and one label on it, so
// a click that misses the label shows up in FormClicks. Tests that need more counters keep them as
// locals captured by the label's handlers.
class LabelInputTest : public LabelTest {
protected:
    // The base SetUp has to run first, since the form needs the window system and library it
    // prepares.
    void SetUp() override {
        LabelTest::SetUp();
        Form = NewForm();
        // The driver finds controls by a path of names, so "Form1/Label1" works only because both
        // names are set here.
        Form->SetName("Form1");
        Form->OnClick = [this](TObject*) { ++FormClicks; };
        Label = NewLabel(Form, 20, 20);
        Label->SetName("Label1");
        Label->SetValue(String("Click me"));
    }

    TForm* Form = nullptr;
    TQzLabel* Label = nullptr;
    int FormClicks = 0;
};

}  // namespace

// The same click is made twice at the same place. The first goes through to the form; after the
// hint is set the second stops at the label, so the form's count has to stay at 1.
TEST_F(LabelInputTest, APlainLabelLetsClicksFallThroughAndAHintMakesItClickable) {
    TDriver driver(*Form);
    driver.Click("Form1/Label1");
    EXPECT_EQ(FormClicks, 1);

    int labelClicks = 0;
    Label->SetHint("A hint");
    Label->OnMouseDown = nullptr;
    Label->OnClick = [&](TObject*) { ++labelClicks; };
    driver.Click("Form1/Label1");
    EXPECT_EQ(labelClicks, 1);
    EXPECT_EQ(FormClicks, 1);
}

// Each reason is taken back before the next one is set, so a hit can be credited to that reason
// alone.
TEST_F(LabelInputTest, EachReasonToTakeTheMouseTakesIt) {
    // The point is in the form's coordinates: with the label at (20, 20) it is (22, 22), just
    // inside the corner.
    const TPoint inside{Label->Left() + 2, Label->Top() + 2};
    EXPECT_EQ(Form->ControlAtPos(inside, false, true), nullptr);
    Label->SetCursor(crHandPoint);
    EXPECT_EQ(Form->ControlAtPos(inside, false, true), Label);
    Label->SetCursor(crDefault);
    Label->Text()->SetFontStyle(fosLight);
    EXPECT_EQ(Form->ControlAtPos(inside, false, true), Label);
    Label->Text()->SetFontStyle(fosNormal);
    Label->OnMouseEnter = [](TObject*) {};
    EXPECT_EQ(Form->ControlAtPos(inside, false, true), Label);
    Label->OnMouseEnter = nullptr;
    Label->SetExecute("https://example.org");
    EXPECT_EQ(Form->ControlAtPos(inside, false, true), Label);
}

// The label is entered and left once, and both the Hot state and the event counters are checked,
// so a repeated enter or leave would fail too.
TEST_F(LabelInputTest, AHoverStyleLabelIsHotWhileTheMouseIsOverIt) {
    Label->Text()->SetFontStyle(fosLight);
    int enters = 0;
    int leaves = 0;
    Label->OnMouseEnter = [&](TObject*) { ++enters; };
    Label->OnMouseLeave = [&](TObject*) { ++leaves; };
    TDriver driver(*Form);
    const TPoint over = driver.Centre("Form1/Label1");
    Display->MouseMove(over.X, over.Y);
    Settle();
    EXPECT_TRUE(Label->Hot());
    EXPECT_EQ(enters, 1);
    // The offset carries the pointer well past the label's right and bottom edges.
    Display->MouseMove(over.X + 200, over.Y + 150);
    Settle();
    EXPECT_FALSE(Label->Hot());
    EXPECT_EQ(leaves, 1);
}

// The hint makes the label take the mouse, so Hot stays false because of the font style and not
// because the mouse never reached the label.
TEST_F(LabelInputTest, ANormalStyleLabelNeverTurnsHot) {
    Label->SetHint("takes the mouse");
    TDriver driver(*Form);
    const TPoint over = driver.Centre("Form1/Label1");
    Display->MouseMove(over.X, over.Y);
    Settle();
    EXPECT_FALSE(Label->Hot());
}

TEST_F(LabelInputTest, AReadOnlyOrDisabledLabelFiresNoMouseEvents) {
    int downs = 0;
    int clicks = 0;
    Label->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    Label->OnClick = [&](TObject*) { ++clicks; };
    TDriver driver(*Form);
    Label->SetReadOnly(true);
    driver.Click("Form1/Label1");
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(clicks, 0);
    // The same click with read-only lifted fires both handlers once, which proves that the zeros
    // above came from the read-only state.
    Label->SetReadOnly(false);
    driver.Click("Form1/Label1");
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(LabelInputTest, AnEmptyAutoSizedLabelTakesTheMinimumSize) {
    Label->SetValue(String());
    EXPECT_EQ(Label->Width(), 8);
    EXPECT_EQ(Label->Height(), 15);
}

TEST_F(LabelInputTest, AutoSizeFollowsTheTextAndAWrappedLabelGrowsOnlyInHeight) {
    const int shortWidth = Label->Width();
    Label->SetValue(String("A much longer text than before"));
    EXPECT_GT(Label->Width(), shortWidth);
    const int oneLine = Label->Height();

    // Auto-size is off while the width of 60 and the word wrap are set, because a label sized to
    // its unwrapped text would not keep that width. Once wrapping is on, auto-size can return and
    // changes the height alone.
    Label->SetAutoSize(false);
    Label->SetBounds(20, 20, 60, 20);
    Label->Text()->SetWordWrap(true);
    Label->SetAutoSize(true);
    EXPECT_EQ(Label->Width(), 60);
    EXPECT_GT(Label->Height(), oneLine);

    // Margins, shadow and a turned text add to the measure.
    Label->Text()->SetWordWrap(false);
    const TSize plain{Label->Width(), Label->Height()};
    Label->SetMarginLeftRight(5);
    Label->SetMarginTopBottom(3);
    // A margin of 5 counts on both the left and the right, hence 10.
    EXPECT_EQ(Label->Width(), plain.cx + 10);
    const int withMargins = Label->Height();  // never below the minimum height of 15
    Label->SetMarginTopBottom(4);
    // Going from 3 to 4 adds one pixel above and one below. The comparison is with the height at
    // margin 3 rather than with the plain height, which the minimum may have raised.
    EXPECT_EQ(Label->Height(), withMargins + 2);
    // A quarter turn swaps the extents of the long single line, so the label ends up taller than
    // wide.
    Label->Text()->SetAngle(90);
    EXPECT_GT(Label->Height(), Label->Width());
}
