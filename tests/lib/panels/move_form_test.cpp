// Move handles: where they may sit, the edges they take over, and the
// direction a point of a skinned form has.
#include "lib/bars/status_bar.h"
#include "lib/panels/move_form.h"
#include "platform/controls/stock/panel.h"
#include "platform/rtl/exceptions.h"
#include "skinned_form_fixture.h"

namespace {

// The panel itself sits in the frame, so being somewhere inside a frame is not enough: the
// handle's direct parent must be the frame.
TEST_F(SkinnedFormTest, AHandleOnAnythingButASkinnedFrameIsRefused) {
    TSkinnedForm* form = MakeSkinnedForm();
    auto* handle = new TQzMoveForm(form);
    handle->SetName("Handle1");
    handle->SetParent(form->Frame);
    auto* panel = new TPanel(form);
    panel->SetParent(form->Frame);
    // The error is caught by hand because its text is checked as well; the name in brackets is the
    // one given with SetName.
    try {
        handle->SetParent(panel);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(String(e.Message()), "(Handle1) The TQzMoveForm object must be in TQzImageForm.");
    }
    // A refused parent must leave the old one in place, so the handle is still usable after the
    // error.
    EXPECT_EQ(handle->Parent(), form->Frame);
    EXPECT_FALSE(handle->TControl::Visible()) << "never shown at run time";
}

TEST_F(SkinnedFormTest, PointsOfASizeableFrameMoveOrSizeIt) {
    TSkinnedForm* form = MakeSkinnedForm();
    form->Show();
    Settle();
    // ImageFormMoveDirectionAt takes screen coordinates, so points of the client area are
    // converted first.
    auto at = [&](int x, int y) { return ImageFormMoveDirectionAt(form, form->ClientToScreen(TPoint{x, y})); };
    // The far points are counted from the real client size, so the test does not depend on how
    // large the form comes out.
    const int w = form->ClientWidth(), h = form->ClientHeight();
    EXPECT_EQ(at(12, 12), mvdUpLeft);
    EXPECT_EQ(at(13, 3), mvdUp);
    EXPECT_EQ(at(3, 50), mvdLeft);
    EXPECT_EQ(at(w - 5, h - 3), mvdDownRight);
    EXPECT_EQ(at(w / 2, h / 2), mvdMove);
}

TEST_F(SkinnedFormTest, EveryPointOfAFixedFrameMovesIt) {
    TSkinnedForm* form = MakeSkinnedForm("fmsDialog");
    auto* handle = new TQzMoveForm(form);
    handle->SetParent(form->Frame);
    handle->SetBounds(0, 0, 50, 50);
    // The handle asks for up-left at (2, 2), yet a frame of fixed size answers mvdMove there, just
    // as it does outside the handle at (200, 100).
    handle->SetDirection(mvdUpLeft);
    form->Show();
    Settle();
    EXPECT_EQ(ImageFormMoveDirectionAt(form, form->ClientToScreen(TPoint{2, 2})), mvdMove);
    EXPECT_EQ(ImageFormMoveDirectionAt(form, form->ClientToScreen(TPoint{200, 100})), mvdMove);
}

TEST_F(PanelsTest, AFormWithoutASkinnedFrameHasNoDirection) {
    TForm* form = NewForm();
    form->Show();
    // The two functions differ for a form without a skinned frame: this one answers mvdNone, while
    // MoveDirectionAt still gives a direction for the same corner point.
    EXPECT_EQ(ImageFormMoveDirectionAt(form, form->ClientToScreen(TPoint{1, 1})), mvdNone);
    EXPECT_EQ(MoveDirectionAt(form, form->ClientToScreen(TPoint{1, 1})), mvdUpLeft);
}

TEST_F(SkinnedFormTest, OnlyEnabledHandlesCount) {
    TSkinnedForm* form = MakeSkinnedForm();
    auto* handle = new TQzMoveForm(form);
    handle->SetParent(form->Frame);
    handle->SetBounds(100, 50, 80, 40);
    handle->SetDirection(mvdUp);
    form->Show();
    Settle();
    // The handle covers x from 100 to 180 and y from 50 to 90 in the frame, so (120, 60) is inside
    // it.
    const TPoint inside = form->Frame->ClientToScreen(TPoint{120, 60});
    EXPECT_EQ(FindMoveFormAt(form, inside), handle);
    EXPECT_TRUE(HasMoveFormDirection(form, mvdUp));
    EXPECT_FALSE(HasMoveFormDirection(form, mvdDown));
    // Disabling takes the handle out of both searches, by point and by direction, though its place
    // and direction stay set.
    handle->SetEnabled(false);
    EXPECT_EQ(FindMoveFormAt(form, inside), nullptr);
    EXPECT_FALSE(HasMoveFormDirection(form, mvdUp));
}

TEST_F(SkinnedFormTest, ADirectionChoosesItsFollowingRuleWithoutMovingTheHandle) {
    TSkinnedForm* form = MakeSkinnedForm();
    auto* handle = new TQzMoveForm(form);
    handle->SetParent(form->Frame);
    handle->SetBounds(10, 10, 50, 50);
    handle->SetDirection(mvdRight);
    // Setting the direction also sets both alignments: mvdRight gives alhRight across and
    // alvTopBottom down. The bounds must stay at 10 + 50 = 60 on the right and bottom.
    EXPECT_EQ(handle->AlignHor(), alhRight);
    EXPECT_EQ(handle->AlignVer(), alvTopBottom);
    EXPECT_EQ(handle->BoundsRect(), (TRect{10, 10, 60, 60}));
    EXPECT_EQ(handle->Direction(), mvdRight);
}

// A handle is never shown, yet dragging its area moves the form: here in the
// top margin of a frame whose skin cuts no window region.
TEST_F(SkinnedFormTest, AHandleNeverShownStillMovesTheForm) {
    // Both styles are tried because a handle has to move a form of fixed size as well as a
    // sizeable one.
    for (const char* style : {"fmsSizeable", "fmsDialog"}) {
        TSkinnedForm* form =
            MakeSkinnedForm(style, "", "    Header.Visible = False\n    MarginTop = 58\n    MarginLeft = 8\n");
        auto* handle = new TQzMoveForm(form);
        handle->SetParent(form->Frame);
        // The handle fills the top margin set above: it starts at the left margin of 8 and is 58
        // high.
        handle->SetBounds(8, 0, 300, 58);
        form->Show();
        Settle();
        // The test only means something for a frame without a window region, so it stops here if
        // there is one.
        ASSERT_FALSE(form->Frame->HasWindowRegion()) << style;
        const TRect before = form->BoundsRect();
        const TPoint grip = handle->ClientToScreen(TPoint{150, 30});
        // DragWindow takes the grip relative to the form's top left corner, hence the subtraction,
        // and then the distance to drag.
        DragWindow(form, grip.X - before.Left, grip.Y - before.Top, 40, 25);
        EXPECT_EQ(form->Left(), before.Left + 40) << style;
        EXPECT_EQ(form->Top(), before.Top + 25) << style;
        // An unchanged width tells a move from a sizing, which could also have shifted the left
        // edge.
        EXPECT_EQ(form->Width(), before.Width()) << style;
        delete Main;
        // The pointer is cleared right after the delete, so nothing later reaches the deleted
        // object when the next style starts.
        Main = nullptr;
        Settle();
    }
}

}  // namespace

namespace {

// The grip of a status bar at the foot of a skinned form sizes the form as
// its bottom-right corner does: a sizeable one grows, a fixed one keeps its
// size; the bar stays at the foot.
TEST_F(SkinnedFormTest, TheGripOfAStatusBarAtTheFootSizesTheForm) {
    struct TCase {
        const char* Style;
        bool Sized;
    };
    for (const TCase& c : {TCase{"fmsSizeable", true}, TCase{"fmsDialog", false}}) {
        SCOPED_TRACE(c.Style);
        TSkinnedForm* form = MakeSkinnedForm(c.Style);
        auto* bar = new TQzStatusBar(form);
        bar->SetParent(form->Frame);
        bar->SetAlign(alBottom);
        form->Show();
        Settle();
        const TRect before = form->BoundsRect();
        const TPoint grip = bar->ClientToScreen(TPoint{bar->Width() - 3, bar->Height() - 3});
        // The grip answers HTGROWBOX for both styles, so the hit test alone does not tell whether
        // the form can be sized; the drag below does.
        ASSERT_EQ(SendMessage(bar->Handle(), WM_NCHITTEST, 0, PointToLParam(grip)), LRESULT(HTGROWBOX));
        DragWindow(form, grip.X - before.Left, grip.Y - before.Top, 60, 40);
        // Sizing by the bottom-right corner keeps left and top and adds 60 and 40 to the other
        // sides. A fixed form must not move either, so its whole rectangle is compared.
        const TRect expected = c.Sized ? TRect{before.Left, before.Top, before.Right + 60, before.Bottom + 40} : before;
        EXPECT_EQ(form->BoundsRect(), expected);
        // Checked after the drag, this shows that the bar followed the new height: its bottom is
        // the frame's client height less the bottom margin.
        EXPECT_EQ(bar->BoundsRect().Bottom, form->Frame->ClientHeight() - form->Frame->MarginBottom());
        delete Main;
        Main = nullptr;
        Settle();
    }
}

}  // namespace
