// Where forms first show: placed by the window system (poDefault...), and
// centred on the monitor their DefaultMonitor names.
#include "tests/platform/controls/controls_fixture.h"

namespace {

class TFormPlacementTest : public TControlsTest {
protected:
    void SetUp() override {
        TControlsTest::SetUp();
        // Two monitors side by side; the secondary one on the right.
        Display = &UseHeadlessBackend({TMonitor{{0, 0, 800, 600}, {0, 0, 800, 560}, true},
                                       TMonitor{{800, 0, 1800, 700}, {800, 0, 1800, 700}, false}});
    }
    TForm* Placed(TPosition position, TRect bounds) {
        TForm* form = NewForm(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        form->SetPosition(position);
        return form;
    }
};

TEST_F(TFormPlacementTest, DefaultPositionsAreChosenByTheWindowSystem) {
    TForm* first = Placed(poDefaultPosOnly, {300, 300, 500, 400});
    TForm* second = Placed(poDefaultPosOnly, {300, 300, 500, 400});
    first->Show();
    second->Show();
    Settle();
    // Size kept, each placed one step further down the work area's corner.
    EXPECT_EQ(first->Width(), 200);
    EXPECT_EQ(second->Left() - first->Left(), second->Top() - first->Top());
    EXPECT_GT(second->Left(), first->Left());
    EXPECT_GE(first->Left(), 0);
    EXPECT_LT(second->Top(), 100);

    TForm* sized = Placed(poDefaultSizeOnly, {50, 60, 100, 100});
    sized->Show();
    EXPECT_EQ(sized->BoundsRect(), (TRect{50, 60, 50 + 600, 60 + 420}));

    TForm* both = Placed(poDefault, {500, 500, 510, 510});
    both->Show();
    EXPECT_EQ(both->Width(), 600);
    EXPECT_EQ(both->Height(), 420);
    EXPECT_LT(both->Top(), 200);
}

// The window system places a form when its window is made; where the program
// puts it after that stands: before it first shows, as a stored place is
// put back, and while it is hidden.
TEST_F(TFormPlacementTest, WhereTheProgramPutsADefaultPlacedFormStands) {
    TForm* form = Placed(poDefaultPosOnly, {300, 300, 500, 400});
    form->HandleNeeded();
    form->SetBounds(123, 77, 200, 100);
    form->Show();
    Settle();
    EXPECT_EQ(form->BoundsRect(), (TRect{123, 77, 323, 177}));
    form->Hide();
    form->SetBounds(140, 90, 200, 100);
    form->Show();
    Settle();
    EXPECT_EQ(form->BoundsRect(), (TRect{140, 90, 340, 190}));
}

TEST_F(TFormPlacementTest, ScreenCentringFollowsTheDefaultMonitor) {
    TForm* other = Placed(poDesigned, {1000, 100, 1200, 300});
    other->Show();
    Settle();
    ASSERT_EQ(Screen->ActiveForm(), other);
    struct TCase {
        TDefaultMonitor monitor;
        TRect expected;
    };
    const TCase cases[] = {
        {dmActiveForm, {1300 - 100, 350 - 50, 1300 + 100, 350 + 50}},  // the active form's monitor
        {dmPrimary, {400 - 100, 300 - 50, 400 + 100, 300 + 50}},
        {dmDesktop, {900 - 100, 350 - 50, 900 + 100, 350 + 50}},  // the whole desktop
    };
    for (const TCase& c : cases) {
        TForm* form = Placed(poScreenCenter, {0, 0, 200, 100});
        form->SetDefaultMonitor(c.monitor);
        form->Show();
        EXPECT_EQ(form->BoundsRect(), c.expected) << c.monitor;
        form->Hide();
        other->Show();
        other->SetFocus();
        Settle();
    }
}

}  // namespace
