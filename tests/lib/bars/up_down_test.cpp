// The up-down stepping a data edit over the message bus: bounds, wrap,
// the veto, held buttons repeating on the driven clock, association rules,
// and the shared button looks in form files.
#include <gtest/gtest.h>

#include <vector>

#include "lib/bars/up_down.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/config_scroll_bars.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/exceptions.h"
#include "tests/lib/bars/bars_fixture.h"
#include "tests/lib/controls/form_text_fixture.h"

namespace {

// Steps a numeric edit through an associated up-down and checks the value that arrives in the
// edit. SetUp builds the form, the edit and the up-down and associates them, so each test begins
// with an empty edit. Clicks go to the middle of a button's rectangle, where button 1 raises the
// value and button 2 lowers it. Tests of a held button press without releasing and move the clock
// with Advance, then let the mouse button up. Other tests cover the association, the split into
// buttons and the form text.
class UpDownTest : public BarsTest {
protected:
    void SetUp() override {
        BarsTest::SetUp();
        Form = NamedForm();
        Edit = new TQzEdit(Form);
        // The name is needed later: the refusal of a second up-down is reported with the names of
        // both controls.
        Edit->SetName("Edit");
        Edit->SetParent(Form);
        Edit->SetBounds(20, 20, 100, 21);
        Edit->SetDataType(dtyDouble);
        UpDown = NewUpDown("UpDown");
        UpDown->SetAssociate(Edit);
        Settle();
    }
    // Every up-down gets the same bounds, so a further one covers the first. Tests that make a
    // second one call its methods and do not click.
    TQzUpDown* NewUpDown(const char* name) {
        auto* upDown = new TQzUpDown(Form);
        upDown->SetName(name);
        upDown->SetParent(Form);
        upDown->SetBounds(200, 20, 17, 22);
        return upDown;
    }
    // An edit without a value reads as -999, which lies outside the range of 0 to 100 used here
    // and so cannot be taken for a stepped number.
    double EditNumber() const { return VarIsNull(Edit->Value()) ? -999 : double(Edit->Value()); }
    void ClickButton(TQzUpDownButtonType button) {
        const TRect rect = UpDown->ButtonRect(button);
        ClickAt(*UpDown, (rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
    }

    // The form owns the edit and the up-down. A test that deletes one of them has to clear its
    // pointer here.
    TForm* Form = nullptr;
    TQzEdit* Edit = nullptr;
    TQzUpDown* UpDown = nullptr;
};

TEST_F(UpDownTest, AnEmptyEditReadsZeroAndOneClickWritesOne) {
    EXPECT_EQ(UpDown->Position(), 0);
    int changes = 0;
    Edit->OnChange = [&](TObject*) { ++changes; };
    std::vector<TQzUpDownButtonType> clicked;
    UpDown->OnClick = [&](TObject*, TQzUpDownButtonType button) { clicked.push_back(button); };
    ClickButton(1);
    EXPECT_EQ(EditNumber(), 1);
    EXPECT_EQ(UpDown->Position(), 1);
    // The counter has run through one click only, so this shows that a step writes to the edit
    // once.
    EXPECT_EQ(changes, 1);
    ClickButton(2);
    EXPECT_EQ(EditNumber(), 0);
    EXPECT_EQ(clicked, (std::vector<TQzUpDownButtonType>{1, 2}));
}

TEST_F(UpDownTest, BoundsClampOrWrap) {
    struct TCase {
        double Start;
        bool Wrap;
        TQzUpDownButtonType Button;
        double Result;
    };
    // The range is 0 to 100 and the step 1. From 100, up would give 101, which stays at 100 or
    // wraps to 0; from 0.5, down would give -0.5, which stops at 0 or wraps to 100. From 42.5 the
    // result is 43.5, so a step keeps the fraction.
    const TCase cases[] = {
        {100, false, 1, 100}, {100, true, 1, 0}, {0.5, false, 2, 0}, {0.5, true, 2, 100}, {42.5, false, 1, 43.5},
    };
    for (const TCase& c : cases) {
        Edit->SetValue(Variant(c.Start));
        UpDown->SetWrap(c.Wrap);
        ClickButton(c.Button);
        EXPECT_EQ(EditNumber(), c.Result) << c.Start << (c.Wrap ? " wrapping" : "") << " button " << c.Button;
    }
}

TEST_F(UpDownTest, TypedTextIsCommittedBeforeTheStep) {
    Edit->SetFocus();
    Settle();
    for (Word key : {Word('7'), Word('5')}) PressKey(key);
    EXPECT_EQ(EditNumber(), -999) << "typing alone commits nothing";
    // The click must first commit the typed 75 and then add 1. A step from the uncommitted empty
    // value would give 1.
    ClickButton(1);
    EXPECT_EQ(EditNumber(), 76);
}

TEST_F(UpDownTest, AFormComingUpDuringAStepEndsThePress) {
    TForm* dialog = nullptr;
    UpDown->OnClick = [&](TObject*, TQzUpDownButtonType) {
        // A later step would call the handler again, and one dialog is enough to end the press.
        if (dialog) return;
        dialog = NewForm(300, 300, 100, 80);
        dialog->SetFocus();
    };
    const TRect rect = UpDown->ButtonRect(1);
    Press(*UpDown, (rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(UpDown->PressedButton(), 0);
    // Repeats would be due from 400 ms on, so after 700 ms a value of 1 shows that the hold ended
    // although the mouse button is still down.
    Advance(700);
    EXPECT_EQ(EditNumber(), 1) << "no repeat after the form came up";
    Display->MouseUp();
    Settle();
}

TEST_F(UpDownTest, AVetoLeavesTheValue) {
    Edit->SetValue(Variant(5.0));
    UpDown->OnChanging = [](TObject*, bool& allow) { allow = false; };
    ClickButton(1);
    EXPECT_EQ(EditNumber(), 5);
}

TEST_F(UpDownTest, RaisingMinMovesTheValueUpAndLoweringMaxMovesItDown) {
    Edit->SetValue(Variant(20.0));
    UpDown->SetMin(30);
    EXPECT_EQ(EditNumber(), 30);
    // The lower bound goes back to 0 first, because a maximum of 25 would lie below a minimum of
    // 30. The value is still 30 at that point and falls to 25 with the next call.
    UpDown->SetMin(0);
    UpDown->SetMax(25);
    EXPECT_EQ(EditNumber(), 25);
}

TEST_F(UpDownTest, AHeldButtonStepsAtOnceThenAfter400AndEvery100Ms) {
    std::vector<UInt64> stepTimes;
    UpDown->OnClick = [&](TObject*, TQzUpDownButtonType) { stepTimes.push_back(Elapsed()); };
    const TRect rect = UpDown->ButtonRect(1);
    const int x = (rect.Left + rect.Right) / 2, y = (rect.Top + rect.Bottom) / 2;
    Press(*UpDown, x, y);
    // Taken after the press without moving the clock, so it equals the time of a step made during
    // the press.
    const UInt64 pressedAt = Elapsed();
    Advance(800);
    // Even if every wait runs 20 ms over, steps fall at 0, 420, 540, 660 and 780 ms, so four are
    // certain to be there. The test stops here otherwise, as the lines below index into the list.
    ASSERT_GE(stepTimes.size(), 4u);
    EXPECT_EQ(stepTimes[0], pressedAt) << "the first step comes with the press";
    EXPECT_GE(stepTimes[1] - pressedAt, 400u);
    EXPECT_LE(stepTimes[1] - pressedAt, 420u);
    for (size_t i = 2; i < stepTimes.size(); ++i) {
        EXPECT_GE(stepTimes[i] - stepTimes[i - 1], 100u) << i;
        EXPECT_LE(stepTimes[i] - stepTimes[i - 1], 120u) << i;
    }
    // The edit started empty, which counts as 0, so its value must equal the number of steps.
    EXPECT_EQ(EditNumber(), double(stepTimes.size()));
    Release(*UpDown, x, y);
    const size_t held = stepTimes.size();
    Advance(500);
    EXPECT_EQ(stepTimes.size(), held) << "released: no further step";
    EXPECT_EQ(UpDown->PressedButton(), 0);
}

TEST_F(UpDownTest, AnEditServedByAnotherUpDownIsRefusedByName) {
    TQzUpDown* second = NewUpDown("Second");
    try {
        second->SetAssociate(Edit);
        // FAIL returns from the test and throws nothing, so the handler below sees only the
        // exception of the refused association.
        FAIL() << "a second up-down was associated";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Edit is already associated with UpDown");
    }
    EXPECT_EQ(second->Associate(), nullptr);
    // The first up-down has to let go before the second can take the edit; the refusal above
    // changed nothing on either side.
    UpDown->SetAssociate(nullptr);
    EXPECT_EQ(Edit->AttachedControl(), nullptr);
    second->SetAssociate(Edit);
    EXPECT_EQ(Edit->AttachedControl(), second);
}

TEST_F(UpDownTest, AControlWithoutUpDownSupportIsNotAssociated) {
    auto* other = NewUpDown("NotAnEdit");
    auto* third = NewUpDown("Third");
    // Another up-down serves as the unsuitable control. Unlike an edit that is already taken, it
    // is passed over without an exception.
    third->SetAssociate(other);
    EXPECT_EQ(third->Associate(), nullptr);
    EXPECT_EQ(third->Position(), 0);
}

TEST_F(UpDownTest, FreeingTheEditDissociates) {
    delete Edit;
    Edit = nullptr;
    EXPECT_EQ(UpDown->Associate(), nullptr);
    EXPECT_EQ(UpDown->Position(), 0);
}

TEST_F(UpDownTest, ButtonsSplitTheControlByOrientation) {
    // The control is 17 wide and 22 high, so upright the halves meet at row 11: row 3 belongs to
    // button 1 and row 18 to button 2. Lying down they meet near column 8, and button 1 is then
    // the right half.
    EXPECT_EQ(UpDown->HitTest(TPoint{8, 3}), 1);
    EXPECT_EQ(UpDown->HitTest(TPoint{8, 18}), 2);
    UpDown->SetOrientation(udoHorizontal);
    EXPECT_EQ(UpDown->HitTest(TPoint{12, 10}), 1);
    EXPECT_EQ(UpDown->HitTest(TPoint{3, 10}), 2);
    EXPECT_EQ(UpDown->IncrementButton(), UpDown->ButtonRight());
    EXPECT_NE(dynamic_cast<TQzUpDownButtonRight*>(UpDown->IncrementButton()), nullptr);
    EXPECT_NE(dynamic_cast<TQzUpDownButtonLeft*>(UpDown->DecrementButton()), nullptr);
}

TEST_F(UpDownTest, FormFilesKeepSharedLooksWithTheFirstButtonOnly) {
    // Set through the lower button and read from the upper one. The form text must then carry the
    // width once, under ButtonUp.
    UpDown->ButtonDown()->SetBoxWidth(3);
    EXPECT_EQ(UpDown->ButtonUp()->BoxWidth(), 3) << "the box width is shared";
    String text = FormText(UpDown);
    EXPECT_NE(text.find("ButtonUp.BoxWidth = 3"), String::npos) << text;
    EXPECT_EQ(text.find("ButtonDown.BoxWidth"), String::npos) << text;
    EXPECT_EQ(text.find("ButtonDown.SetBGs"), String::npos) << text;
    // Once the backgrounds are no longer shared, the lower button's own name has to appear in the
    // text, or reading it back would lose it.
    UpDown->SetSyncBGs(false);
    UpDown->ButtonDown()->SetBGs()->SetBGUp()->SetName("Dft_BGDark");
    text = FormText(UpDown);
    EXPECT_NE(text.find("ButtonDown.SetBGs.SetBGUp"), String::npos) << text;

    auto* copy = new TQzUpDown(Form);
    ReadFormText(text, copy);
    EXPECT_EQ(copy->ButtonLeft()->BoxWidth(), 3);
    EXPECT_FALSE(copy->SyncBGs());
    EXPECT_EQ(copy->ButtonDown()->SetBGs()->SetBGUp()->Name(), "Dft_BGDark");
}

TEST_F(UpDownTest, AButtonTakesTheArrowsOfAScrollBarButton) {
    // The three states get different ids, so an Assign that mixed up two of them would show below.
    TQzCfgScrollBarImages arrows(nullptr, -1, -1, -1);
    arrows.ImageUp()->SetImage("User", 5);
    arrows.ImageDown()->SetImage("User", 6);
    arrows.ImageOver()->SetImage("User", 7);
    TQzUpDownButtonImages& images = *UpDown->ButtonUp()->Images();
    images.Assign(&arrows);
    EXPECT_EQ(images.ImageUp()->Id(), 5);
    EXPECT_EQ(images.ImageDown()->Id(), 6);
    EXPECT_EQ(images.ImageOver()->Id(), 7);
    EXPECT_EQ(images.ImageOver()->PkgName(), "User");
}

}  // namespace
