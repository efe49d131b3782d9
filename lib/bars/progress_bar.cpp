/*
 * Keeps a progress position and paints it as blocks, a solid bar or a running band. A new position
 * goes to the innermost open range, is scaled outwards range by range and ends in SetBarPosition,
 * which stores it and repaints at once. In indeterminate mode a position above 0 starts a timer
 * whose worker thread paints frames through PaintAnimationFrame. Worker and GUI thread share
 * FCache and FAnimationPosition, so the timer has to stop before the things its callback reads are
 * destroyed.
 */
#include "lib/bars/progress_bar.h"

#include <algorithm>

#include "lib/bars/progress_bar_tick.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/thread_timer.h"
#include "lib/groups/group_support.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/menus.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

QZ_DEFINE_CLASS(TQzCustomProgressBar)

// BorderWidth and the margins are written whenever they differ from what the
// constructor sets, so that a 0 chosen in the designer comes back as 0.
QZ_PUBLISHED(TQzProgressBar, TQzCustomProgressBar) {
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("TypeBar", &T::TypeBar, &T::SetTypeBar).def(tbaBlock);
    prop("WidthBlock", &T::WidthBlock, &T::SetWidthBlock).def(4);
    prop("SpacingBlock", &T::SpacingBlock, &T::SetSpacingBlock).def(2);
    prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(bes3DBottom);
    prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(bes3DTop);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(1);
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(1);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(1);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetBGProgress", &T::SetBGProgress, &T::SetSetBGProgress);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("ILabel", &T::ILabel, &T::SetILabel);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("Hint", &T::Hint, &T::SetHint);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("Orientation", &T::Orientation, &T::SetOrientation).def(pboRight);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("Min", &T::Min, &T::SetMin).def(0);
    prop("Max", &T::Max, &T::SetMax).def(100);
    prop("Position", &T::Position, &T::SetPosition).def(0);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("DragCursor", &T::DragCursor, &T::SetDragCursor).def(crDrag);
    prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    prop("Locked", &T::Locked, &T::SetLocked).def(false);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(false);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("Constraints", &T::Constraints, &T::SetConstraints);
    prop("DragKind", &T::DragKind, &T::SetDragKind).def(dkDrag);
    prop("OnStartDock", &T::OnStartDock);
    prop("OnEndDock", &T::OnEndDock);
    prop("OnLabelClick", &T::OnLabelClick);
    prop("OnLabelDblClick", &T::OnLabelDblClick);
    prop("OnClick", &T::OnClick);
    prop("OnDblClick", &T::OnDblClick);
    prop("OnDragDrop", &T::OnDragDrop);
    prop("OnDragOver", &T::OnDragOver);
    prop("OnEndDrag", &T::OnEndDrag);
    prop("OnEnter", &T::OnEnter);
    prop("OnExit", &T::OnExit);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
    prop("OnResize", &T::OnResize);
    prop("OnStartDrag", &T::OnStartDrag);
    prop("OnKeyPress", &T::OnKeyPress);
    prop("OnKeyDown", &T::OnKeyDown);
}

namespace {

// The caption label of a progress bar stands above it.
constexpr Integer ProgressLabelAbove = 2;

// SetOrientation uses this to tell a real turn from a mere change of direction along the same
// axis.
bool IsHorizontal(TQzProgressBarOrientation orientation) { return orientation == pboLeft || orientation == pboRight; }

}  // namespace

TQzCustomProgressBar::TQzCustomProgressBar(TComponent* owner)
    : TQzCustomPanel(owner, ProgressLabelAbove, false, false, false) {
    SetImmediateLabelUpdate(true);
    FSetBGProgress = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_EdSelectedBG"));
    // Edits inside the background object are reported through the link like other changes,
    // although the bar's own setter is not called.
    FSetBGProgress->OnChange = [this](TObject* sender) { Link().Changed(sender); };
    SetBounds(Left(), Top(), 150, 16);
    SetShowDesignName(false);
    SetBorderWidth(1);
    SetMarginTopBottom(1);
    SetMarginLeftRight(1);
    SetBevelInner(bes3DBottom);
    SetFullRepaint(true);
    TControlStyle style = ControlStyle();
    // Keeps the designer from dropping other controls into the bar, which a panel would otherwise
    // accept.
    style.Exclude(csAcceptsControls);
    SetControlStyle(style);
}

// Dropping the timer also makes Animating() false. A later UpdateAnimation may start a new one.
void TQzCustomProgressBar::StopWorkers() { FTimer.reset(); }

TQzCustomProgressBar::~TQzCustomProgressBar() {
    // The worker's callback uses the canvas, the window and the background, so it goes first,
    // while the whole object still exists. The handler is cleared next, so the background cannot
    // call into a bar that is being destroyed.
    FTimer.reset();
    FSetBGProgress->OnChange = nullptr;
}

// ---------------------------------------------------------------- settings

void TQzCustomProgressBar::SetMin(Integer value) {
    if (StoreChanged(FMin, value)) Changed();
}

void TQzCustomProgressBar::SetMax(Integer value) {
    if (StoreChanged(FMax, value)) Changed();
}

void TQzCustomProgressBar::SetWidthBlock(Integer value) {
    // The limit is applied before the comparison, so setting 0 on a width of 1 is no change and
    // repaints nothing.
    if (StoreChanged(FWidthBlock, std::max(value, 1))) Changed();
}

void TQzCustomProgressBar::SetSpacingBlock(Integer value) {
    if (StoreChanged(FSpacingBlock, std::max(value, 1))) Changed();
}

void TQzCustomProgressBar::SetTypeBar(TQzTypeBar value) {
    if (!StoreChanged(FTypeBar, value)) return;
    // The timer is brought in line first, because Paint draws no band without one.
    UpdateAnimation();
    Changed();
}

void TQzCustomProgressBar::SetSetBGProgress(TQzSetBackGround* value) { FSetBGProgress->Assign(value); }

void TQzCustomProgressBar::SetOrientation(TQzProgressBarOrientation value) {
    const TQzProgressBarOrientation old = FOrientation;
    if (!StoreChanged(FOrientation, value)) return;
    // Only a turn between across and upright swaps the sides: 150 by 16 becomes 16 by 150 from
    // right to an upright direction, but stays as it is from right to left. While updating, the
    // size is left to whoever sets the properties.
    if (!IsUpdating() && IsHorizontal(old) != IsHorizontal(value)) SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

// ---------------------------------------------------------------- positions

Integer TQzCustomProgressBar::Position() const { return FRanges.empty() ? FBarPosition : FRanges.back().Position; }

void TQzCustomProgressBar::SetPosition(Integer value) {
    // During an update the value is stored as given, past open ranges, without the cap and without
    // a repaint.
    if (IsUpdating()) FBarPosition = value;
    else if (!FRanges.empty()) SetRangePosition(FRanges.size() - 1, value);
    else SetBarPosition(value);
}

void TQzCustomProgressBar::SetBarPosition(Integer value) {
    // The cap comes before the comparison: with Max at 100 and the bar full, setting 120 does
    // nothing.
    if (!StoreChanged(FBarPosition, std::min(value, FMax))) return;
    UpdateAnimation();
    // Both calls paint immediately, so progress shows even when the caller works in a loop that
    // handles no messages.
    Refresh();
    if (CaptionLabel()) CaptionLabel()->Control()->Update();
}

// Stores the position in one range and passes its scaled value to the enclosing one, down to the
// bar itself. With base 20, span 30 and maximum 200, position 50 gives 50 * 30 / 200 = 7, so the
// enclosing position becomes 27. The index must name an open range.
void TQzCustomProgressBar::SetRangePosition(size_t index, Integer value) {
    TRange& range = FRanges[index];
    if (!StoreChanged(range.Position, std::min(value, range.Maximum))) return;
    // The product is taken in 64 bits because position times span can pass the 32-bit range. The
    // division drops the fraction, and BeginRange keeps the maximum at 1 or more, so it never
    // divides by 0.
    const Integer outer = static_cast<Integer>(Int64(range.Position) * range.Span / range.Maximum) + range.Base;
    if (index > 0) SetRangePosition(index - 1, outer);
    else SetBarPosition(outer);
}

void TQzCustomProgressBar::BeginRange(Integer span, Integer maximum) {
    // Position() is read before the new range is added, so the base is where the enclosing range
    // or the bar stands now.
    FRanges.push_back(TRange{Position(), span, std::max(maximum, 1), 0});
}

void TQzCustomProgressBar::EndRange() {
    // The enclosing position stays where the last step left it; a range closed halfway does not
    // fill up its span.
    if (!FRanges.empty()) FRanges.pop_back();
}

// ---------------------------------------------------------------- state and painting

void TQzCustomProgressBar::UpdateState() {
    // The fill is built anew by the next Paint. Until then the animation ticks find no cache and
    // draw nothing.
    FCache.reset();
    inherited::UpdateState();
    UpdateAnimation();
    Update();
}

TRect TQzCustomProgressBar::BarRect() const {
    TRect rect = ClientRect();
    InflateRect(rect, -GetInsetX(), -GetInsetY());
    return rect;
}

void TQzCustomProgressBar::Paint() {
    inherited::Paint();
    int position = FBarPosition;
    if (FTypeBar == tbaIndeterminate) {
        // Without a timer the work has not begun, so just the panel shows.
        if (!FTimer) return;
        position = FAnimationPosition;
    }
    DrawProgressBar(*Canvas(), BarRect(), FCache, FMin, FMax, position, 0, FTypeBar, FSetBGProgress.get(), FWidthBlock,
                    FSpacingBlock, FOrientation);
    // Drawing works on a local position, and only the band's is written back, so painting cannot
    // change FBarPosition.
    if (FTypeBar == tbaIndeterminate) FAnimationPosition = position;
}

void TQzCustomProgressBar::UpdateAnimation() {
    // The band needs a position above 0, so setting 0 stops it and the first positive value starts
    // it.
    if (FTypeBar != tbaIndeterminate || FBarPosition <= 0) {
        FTimer.reset();
        return;
    }
    // A running band goes on undisturbed; otherwise each new position would throw it back to the
    // start.
    if (FTimer) return;
    FAnimationPosition = 0;
    FTimer = std::make_unique<TQzThreadTimer>(nullptr);
    // Unsynchronized ticks run on the timer's own thread, so the band keeps moving while the GUI
    // thread is busy. The timer is enabled last, when its interval and handler are in place.
    FTimer->SetSynchronize(false);
    FTimer->SetInterval(10);
    FTimer->OnTimer = [this](TObject*) { AnimateTick(); };
    FTimer->SetEnabled(true);
}

void TQzCustomProgressBar::AnimateTick() {
    const auto ready = [this]() -> HWND {
        // HandleAllocated is asked before Handle(), which would otherwise create the window from
        // the worker thread.
        const bool gone = ComponentState().Contains(csDestroying) || !HandleAllocated();
        return gone ? nullptr : Handle();
    };
    PaintAnimationFrame(*Canvas(), ready, [this](TCanvas& canvas) {
        const TRect rect = BarRect();
        // The fill is resolved on the GUI thread; until it has painted the
        // bar at this size there is nothing to copy.
        if (!FCache || FCache->Width() != rect.Width() || FCache->Height() != rect.Height()) return;
        DrawProgressBar(canvas, rect, FCache, FMin, FMax, FAnimationPosition, 3, tbaIndeterminate, FSetBGProgress.get(),
                        FWidthBlock, FSpacingBlock, FOrientation);
    });
}
