/*
 * Drives a simulated pointer over a form that holds one windowless control and checks which of the
 * two hears clicks, enter and leave messages, double clicks and drags. SetUp builds and shows the
 * pair before each test. A test then hooks handlers that record into local variables, sends
 * pointer input, lets it settle and compares the records. Points are chosen in form coordinates;
 * where a test moves the pointer itself, it first turns them into screen points with
 * ClientToScreen.
 */
#include "tests/platform/controls/controls_fixture.h"

namespace {

class TMouseTest : public TControlsTest {
protected:
    void SetUp() override {
        // The base fixture must be set up before its NewForm is used.
        TControlsTest::SetUp();
        Form = NewForm();
        Spot = new TSpot(Form);
        Spot->SetName("Spot");
        // Covers form points 50 to 79 across and 40 to 69 down. The tests rely on this: (55, 47)
        // and (60, 50) hit the control, while (10, 10) and (150, 150) miss it.
        Spot->SetBounds(50, 40, 30, 30);
        Spot->SetParent(Form);
        Form->Show();
        Settle();
    }
    TForm* Form = nullptr;
    TSpot* Spot = nullptr;
};

}  // namespace

TEST_F(TMouseTest, AWindowlessControlGetsItsClicksInItsOwnCoordinates) {
    int clicks = 0, formClicks = 0;
    // This position and mbRight below are values the expected click cannot give, so the checks
    // fail if OnMouseDown is not called.
    TPoint down{-1, -1};
    TMouseButton button = mbRight;
    Spot->OnClick = [&](TObject*) { ++clicks; };
    Spot->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int x, int y) {
        button = b;
        down = TPoint{x, y};
    };
    Form->OnClick = [&](TObject*) { ++formClicks; };
    ClickOn(Form, 55, 47);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button, mbLeft);
    // Relative to the control's own corner: 55 - 50 = 5 and 47 - 40 = 7.
    EXPECT_EQ(down, (TPoint{5, 7}));
    EXPECT_EQ(formClicks, 0);
    ClickOn(Form, 10, 10);  // beside it: the form's own click
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(formClicks, 1);
}

TEST_F(TMouseTest, ReleasingOutsideTheControlIsNoClick) {
    int clicks = 0;
    Spot->OnClick = [&](TObject*) { ++clicks; };
    const TPoint inside = Form->ClientToScreen(TPoint{60, 50});
    const TPoint outside = Form->ClientToScreen(TPoint{150, 150});
    Display->MouseMove(inside.X, inside.Y);
    Display->MouseDown();
    Display->MouseMove(outside.X, outside.Y);  // the control has the mouse captured
    Display->MouseUp();
    Settle();
    EXPECT_EQ(clicks, 0);
    // The pressed state must not outlive the button, even when the release gives no click.
    EXPECT_FALSE(Spot->ControlState().Contains(csClicked));
}

TEST_F(TMouseTest, ClicksFallThroughWhereTheControlDeniesTheHit) {
    int clicks = 0, formClicks = 0;
    Spot->OnClick = [&](TObject*) { ++clicks; };
    Form->OnClick = [&](TObject*) { ++formClicks; };
    // The point clicked lies within the control's bounds, so only this refusal of the hit sends
    // the click on to the form.
    Spot->HitTest = 0;
    ClickOn(Form, 55, 47);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(formClicks, 1);
}

TEST_F(TMouseTest, DisabledOrHiddenControlsTakeNoClicks) {
    int clicks = 0;
    Spot->OnClick = [&](TObject*) { ++clicks; };
    Spot->SetEnabled(false);
    ClickOn(Form, 55, 47);
    // Enabled again first, so that the second click is refused for being hidden and for nothing
    // else.
    Spot->SetEnabled(true);
    Spot->SetVisible(false);
    ClickOn(Form, 55, 47);
    EXPECT_EQ(clicks, 0);
}

TEST_F(TMouseTest, EnterAndLeaveComeForWindowlessControls) {
    std::vector<std::string> seen;
    auto watch = [&](TControl* control, const std::string& name) {
        // The old procedure is fetched while the capture is built, before SetWindowProc replaces
        // it. The name is captured by copy because the parameter refers to a temporary string that
        // is gone once watch returns.
        control->SetWindowProc([&seen, name, old = control->WindowProc()](TMessage& m) {
            if (m.Msg == CM_MOUSEENTER) seen.push_back("enter " + name);
            if (m.Msg == CM_MOUSELEAVE) seen.push_back("leave " + name);
            // Each message is passed on, so the control still handles it; watching alone would cut
            // off its normal behaviour.
            old(m);
        });
    };
    watch(Spot, "spot");
    watch(Form, "form");
    auto moveTo = [&](int x, int y) {
        const TPoint p = Form->ClientToScreen(TPoint{x, y});
        Display->MouseMove(p.X, p.Y);
        Settle();
    };
    moveTo(10, 10);
    moveTo(60, 50);
    EXPECT_TRUE(Spot->MouseInControl());
    moveTo(62, 52);  // moving inside says nothing new
    moveTo(10, 10);
    EXPECT_FALSE(Spot->MouseInControl());
    moveTo(60, 50);
    Display->MouseMove(1000, 900);  // off the form altogether
    Settle();
    // The form counts as left when the pointer goes onto its child and as entered when it comes
    // back. The last move goes from the control straight off the form, so it adds "leave spot" and
    // no further "enter form".
    EXPECT_EQ(seen, (std::vector<std::string>{"enter form", "leave form", "enter spot", "leave spot", "enter form",
                                              "leave form", "enter spot", "leave spot"}));
    EXPECT_FALSE(Spot->MouseInControl());
}

TEST_F(TMouseTest, DoubleClickGivesDblClickAndShiftDouble) {
    int doubles = 0;
    TShiftState lastShift;
    Spot->OnDblClick = [&](TObject*) { ++doubles; };
    // Each press overwrites the last, so the check below sees the final press of the double click.
    Spot->OnMouseDown = [&](TObject*, TMouseButton, TShiftState shift, int, int) { lastShift = shift; };
    const TPoint p = Form->ClientToScreen(TPoint{55, 47});
    Display->DoubleClick(p.X, p.Y);
    Settle();
    EXPECT_EQ(doubles, 1);
    EXPECT_TRUE(lastShift.Contains(ssDouble));
}

TEST_F(TMouseTest, DraggingOntoAControlThatAcceptsDropsIt) {
    auto* target = new TSpot(Form);
    target->SetBounds(150, 40, 30, 30);
    target->SetParent(Form);
    Settle();
    TObject* dropped = nullptr;
    // A marker that is only compared and not dereferenced; it shows whether OnEndDrag has replaced
    // it.
    TObject* endTarget = reinterpret_cast<TObject*>(1);
    // The target hears the drag leave before the drop, so that it can take
    // back what it marked while the drag was over it.
    bool leftBeforeDrop = false;
    target->OnDragOver = [&](TObject*, TObject*, int, int, TDragState state, bool& accept) {
        accept = true;
        // Still null here if the leave comes first, which gives true. After a drop it would hold
        // the source and give false, and without a leave the flag stays false.
        if (state == dsDragLeave) leftBeforeDrop = !dropped;
    };
    target->OnDragDrop = [&](TObject*, TObject* source, int, int) { dropped = source; };
    Spot->OnEndDrag = [&](TObject*, TObject* t, int, int) { endTarget = t; };
    // In automatic mode the press itself begins the drag, with no call to BeginDrag; Dragging is
    // true below before the pointer has moved.
    Spot->SetDragMode(dmAutomatic);
    const TPoint from = Form->ClientToScreen(TPoint{60, 50});
    const TPoint to = Form->ClientToScreen(TPoint{160, 50});
    Display->MouseMove(from.X, from.Y);
    Display->MouseDown();
    Settle();
    EXPECT_TRUE(Spot->Dragging());
    Display->MouseMove(to.X, to.Y);
    Settle();
    EXPECT_EQ(CursorShape(GetCursor()), IDC_DRAG);
    Display->MouseUp();
    Settle();
    EXPECT_EQ(dropped, Spot);
    EXPECT_TRUE(leftBeforeDrop);
    EXPECT_EQ(endTarget, target);
    EXPECT_FALSE(Spot->Dragging());
}

TEST_F(TMouseTest, ADragStartsOnlyPastTheThresholdAndARefusedDropEndsWithoutTarget) {
    auto* target = new TSpot(Form);
    target->SetBounds(150, 40, 30, 30);
    target->SetParent(Form);
    Settle();
    std::vector<TDragState> states;
    bool dropped = false;
    // Not null at the start, because null is the expected answer here: a null at the end proves
    // that OnEndDrag ran and reported no target.
    TObject* endTarget = reinterpret_cast<TObject*>(1);
    int starts = 0;
    target->OnDragOver = [&](TObject*, TObject* source, int, int, TDragState state, bool& accept) {
        EXPECT_EQ(source, Spot);
        states.push_back(state);
        accept = false;
    };
    target->OnDragDrop = [&](TObject*, TObject*, int, int) { dropped = true; };
    Spot->OnStartDrag = [&](TObject*, TObject*&) { ++starts; };
    Spot->OnEndDrag = [&](TObject*, TObject* t, int, int) { endTarget = t; };
    // Not immediate: the drag waits until the pointer has gone 8 pixels from the press. The 7
    // pixel move below falls short of that.
    Spot->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { Spot->BeginDrag(false, 8); };
    const TPoint from = Form->ClientToScreen(TPoint{60, 50});
    Display->MouseMove(from.X, from.Y);
    Display->MouseDown();
    Settle();
    Display->MouseMove(from.X + 7, from.Y);  // inside the threshold: nothing yet
    Settle();
    // Dragging already answers true while the drag waits for the threshold; OnStartDrag tells when
    // it really starts.
    EXPECT_TRUE(Spot->Dragging());
    EXPECT_EQ(starts, 0);
    const TPoint to = Form->ClientToScreen(TPoint{160, 50});
    Display->MouseMove(to.X, to.Y);
    Settle();
    // The jump before this passes the threshold and lands on the target at once, giving
    // dsDragEnter. A second move within the target is needed to get dsDragMove.
    Display->MouseMove(to.X + 2, to.Y);
    Settle();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(CursorShape(GetCursor()), IDC_NODROP);
    Display->MouseUp();
    Settle();
    // The release over a refusing target still sends dsDragLeave, so the target can clean up
    // although no drop follows.
    EXPECT_EQ(states, (std::vector<TDragState>{dsDragEnter, dsDragMove, dsDragLeave}));
    EXPECT_FALSE(dropped);
    EXPECT_EQ(endTarget, nullptr);
    EXPECT_FALSE(Spot->Dragging());
}

TEST_F(TMouseTest, TheDragCursorShowsOverAControlThatAccepts) {
    auto* target = new TSpot(Form);
    target->SetBounds(150, 40, 30, 30);
    target->SetParent(Form);
    target->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; };
    Spot->SetDragCursor(crMultiDrag);
    Spot->SetDragMode(dmAutomatic);
    const TPoint from = Form->ClientToScreen(TPoint{60, 50});
    const TPoint to = Form->ClientToScreen(TPoint{160, 50});
    Display->MouseMove(from.X, from.Y);
    Display->MouseDown();
    Settle();
    Display->MouseMove(to.X, to.Y);
    Settle();
    EXPECT_EQ(CursorShape(GetCursor()), IDC_MULTIDRAG);
    // Called while the button is still down, so the drag must be over before the release that
    // follows.
    Spot->EndDrag(false);  // cancelled: no drop even though the target accepts
    EXPECT_FALSE(Spot->Dragging());
    Display->MouseUp();
    Settle();
}
