/*
 * Scrolls a control's children under two scroll bars and shows each bar only while its range
 * exceeds the client area. Each TControlScrollBar keeps a range and a position; a new position
 * moves the children through the owner's ScrollBy. Changes of range or visibility, a new window
 * and every alignment lead to UpdateScrollBars, which measures the children if AutoScroll is on,
 * then shows or hides the bars, cuts the positions to their limits and sends the figures to the
 * window. FUpdatingScrollBars keeps that path from entering itself.
 */
#include "platform/controls/core/scroll_box.h"

#include <algorithm>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/windows.h"

// ---------------------------------------------------------------- TControlScrollBar

QZ_PUBLISHED(TControlScrollBar, TPersistent) {
    prop("Increment", &T::Increment, &T::SetIncrement).def(8);
    // SetPosition clamps to the range, so a position set while the range is still 0 ends up as 0.
    prop("Range", &T::Range, &T::SetRange).def(0).stored(&T::IsRangeStored);
    prop("Position", &T::Position, &T::SetPosition).def(0);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
}

TControlScrollBar::TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind)
    : FControl(control), FKind(kind) {}

void TControlScrollBar::Assign(const TPersistent* source) {
    if (const auto* other = As<TControlScrollBar>(source)) {
        // The fields are copied directly because SetRange would turn the owner's AutoScroll off.
        // The range has to be in place before SetPosition, which clamps to it.
        FVisible = other->FVisible;
        FIncrement = other->FIncrement;
        FRange = other->FRange;
        SetPosition(other->FPosition);
        Update();
        return;
    }
    inherited::Assign(source);
}

int TControlScrollBar::ControlSize() const {
    const TRect client = FControl->ClientRect();
    return FKind == sbHorizontal ? client.Width() : client.Height();
}

bool TControlScrollBar::IsRangeStored() const { return !FControl->AutoScroll(); }

// Judged by the client area as it is now, with the bars shown at present taken off; IsNeeded is
// given a size instead.
bool TControlScrollBar::IsScrollBarVisible() const { return FVisible && FRange > ControlSize(); }

void TControlScrollBar::SetRange(int value) {
    value = std::max(0, value);
    if (value == FRange) return;
    FRange = value;
    // A range set by hand ends AutoScroll, or the next UpdateScrollBars would overwrite it with
    // the children's extent.
    FControl->FAutoScroll = false;
    Update();
}

// Leaves AutoScroll on and does not call Update: UpdateScrollBars is its caller and goes on to the
// bars itself.
void TControlScrollBar::CalcAutoRange(int range) { FRange = std::max(0, range); }

// At least 1, since 0 would leave the arrows without effect and a negative step would reverse
// them.
void TControlScrollBar::SetIncrement(int value) { FIncrement = std::max(1, value); }

void TControlScrollBar::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    Update();
}

// The contents move by the difference: a position of n shows the contents
// from n on.
void TControlScrollBar::SetPosition(int value) {
    // With a range of 300 and a client size of 100 the limit is 200: asking for 250 from position
    // 50 gives 200, and the children move by -150.
    const int limit = std::max(0, FRange - ControlSize());
    value = std::clamp(value, 0, limit);
    if (value == FPosition) return;
    const int delta = FPosition - value;
    // Set before the children move, so code that ScrollBy sets off already reads the new position.
    FPosition = value;
    if (FKind == sbHorizontal) FControl->ScrollBy(delta, 0);
    else FControl->ScrollBy(0, delta);
    // Without a window only the field changes; CreateWnd brings the bars up to date later.
    if (FControl->HandleAllocated())
        SetScrollPos(FControl->Handle(), FKind == sbHorizontal ? SB_HORZ : SB_VERT, FPosition, true);
}

// Goes through the owner because showing one bar can make the other one necessary.
void TControlScrollBar::Update() { FControl->UpdateScrollBars(); }

bool TControlScrollBar::IsNeeded(int clientSize) const { return FVisible && FRange > clientSize; }

void TControlScrollBar::KeepPositionInRange() {
    // Matters when the range shrinks or the window grows: with range 300 and position 200, a
    // client size growing from 100 to 250 brings the position to 50.
    const int limit = std::max(0, FRange - ControlSize());
    if (FPosition > limit) SetPosition(limit);
}

void TControlScrollBar::ShowInWindow(bool show) {
    ShowScrollBar(FControl->Handle(), FKind == sbHorizontal ? SB_HORZ : SB_VERT, show);
}

void TControlScrollBar::SendScrollInfo() {
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = FRange - 1;
    info.nPage = static_cast<UINT>(ControlSize() + 1);
    info.nPos = FPosition;
    SetScrollInfo(FControl->Handle(), FKind == sbHorizontal ? SB_HORZ : SB_VERT, &info, true);
}

void TControlScrollBar::ScrollMessage(Word code, int thumb) {
    // A tenth of the old view stays in sight: a client size of 200 pages by 180. The minimum of 1
    // keeps paging alive in a tiny window.
    const int page = std::max(1, ControlSize() * 9 / 10);
    // The horizontal codes have the same values as these, SB_LINELEFT and SB_LINEUP for instance,
    // so one switch serves both bars. SetPosition clamps each result.
    switch (code) {
        case SB_LINEUP: SetPosition(FPosition - FIncrement); break;
        case SB_LINEDOWN: SetPosition(FPosition + FIncrement); break;
        case SB_PAGEUP: SetPosition(FPosition - page); break;
        case SB_PAGEDOWN: SetPosition(FPosition + page); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: SetPosition(thumb); break;
        case SB_TOP: SetPosition(0); break;
        case SB_BOTTOM: SetPosition(FRange); break;
        default: break;
    }
}

// ---------------------------------------------------------------- TScrollingWinControl

QZ_PUBLISHED(TScrollingWinControl, TWinControl) {
    prop("AutoScroll", &T::AutoScroll, &T::SetAutoScroll).def(true);
    // Setting a bar property copies the values into the control's own bar through Assign; the bar
    // objects themselves are not exchanged.
    prop("HorzScrollBar", &T::HorzScrollBar, &T::SetHorzScrollBar);
    prop("VertScrollBar", &T::VertScrollBar, &T::SetVertScrollBar);
}

TScrollingWinControl::TScrollingWinControl(TComponent* owner)
    : TWinControl(owner),
      FHorzScrollBar(std::make_unique<TControlScrollBar>(this, sbHorizontal)),
      FVertScrollBar(std::make_unique<TControlScrollBar>(this, sbVertical)) {}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::SetAutoScroll(bool value) {
    if (value == FAutoScroll) return;
    FAutoScroll = value;
    if (value) {
        UpdateScrollBars();
        return;
    }
    // The ranges followed the children: kept, they would show bars on a
    // window made small (an MDI child minimised) and narrow its aligned
    // controls when it is large again.
    FHorzScrollBar->SetRange(0);
    // With the range at 0 the limit is 0 too, so KeepPositionInRange scrolls the contents back to
    // their unscrolled place.
    FVertScrollBar->SetRange(0);
}

void TScrollingWinControl::CreateWnd() {
    inherited::CreateWnd();
    UpdateScrollBars();
}

void TScrollingWinControl::AlignControls(TControl* control, TRect& rect) {
    // The children must have their new places before the ranges are measured from them.
    inherited::AlignControls(control, rect);
    UpdateScrollBars();
}

// With AutoScroll the ranges reach the far edge of the furthest child, in
// the coordinates the children have when nothing is scrolled.
void TScrollingWinControl::UpdateScrollBars() {
    // Showing a bar changes the client area, which can realign the children and lead back here;
    // the nested call returns at once.
    if (FUpdatingScrollBars) return;
    FUpdatingScrollBars = true;
    TScopeExit undo([&] { FUpdatingScrollBars = false; });
    if (FAutoScroll) {
        // Adding the position undoes the scrolling: a child with top 80 and height 20 at position
        // 50 reaches to 150.
        int right = 0, bottom = 0;
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            if (!c->Visible()) continue;
            // The height of these children follows the client area, so counting it would tie the
            // range to the window's own size. The same goes for the width in the test below.
            if (c->Align() != alLeft && c->Align() != alRight && c->Align() != alClient)
                bottom = std::max(bottom, c->Top() + c->Height() + FVertScrollBar->Position());
            if (c->Align() != alTop && c->Align() != alBottom && c->Align() != alClient)
                right = std::max(right, c->Left() + c->Width() + FHorzScrollBar->Position());
        }
        FHorzScrollBar->CalcAutoRange(right);
        FVertScrollBar->CalcAutoRange(bottom);
    }
    ShowNeededScrollBars();
}

// Whether a bar is needed is judged by the client area the window has
// without its bars. Judged by the area they leave, bars shown while the
// window was small (minimised, say) would narrow it enough to keep each
// other shown once it is large again.
void TScrollingWinControl::ShowNeededScrollBars() {
    if (HandleAllocated()) {
        const LONG_PTR style = GetWindowLongPtr(Handle(), GWL_STYLE);
        const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
        const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
        const TRect client = ClientRect();
        // A bar now on the window has already been taken off the client area, so it is added back:
        // 183 with a bar of 17 counts as 200.
        const int width = client.Width() + ((style & WS_VSCROLL) ? barWidth : 0);
        const int height = client.Height() + ((style & WS_HSCROLL) ? barHeight : 0);
        // One bar narrows what the other shows: the second pass sees that.
        bool horz = false, vert = false;
        for (int pass = 0; pass < 2; ++pass) {
            // Example with bars of 17, an area of 200 by 100 and ranges of 190 and 150: the first
            // pass finds only the vertical bar needed, the second sees 190 exceed 183 and adds the
            // horizontal one.
            horz = FHorzScrollBar->IsNeeded(width - (vert ? barWidth : 0));
            vert = FVertScrollBar->IsNeeded(height - (horz ? barHeight : 0));
        }
        FHorzScrollBar->ShowInWindow(horz);
        FVertScrollBar->ShowInWindow(vert);
    }
    // Comes after the bars are shown or hidden, as the limits depend on the client area that
    // leaves. It runs without a window as well.
    FHorzScrollBar->KeepPositionInRange();
    FVertScrollBar->KeepPositionInRange();
    if (!HandleAllocated()) return;
    // Sent last, so the window gets positions already cut to their limits.
    if (FHorzScrollBar->IsScrollBarVisible()) FHorzScrollBar->SendScrollInfo();
    if (FVertScrollBar->IsScrollBarVisible()) FVertScrollBar->SendScrollInfo();
}

void TScrollingWinControl::ScrollInView(TControl* control) {
    if (!control || !ContainsControl(control)) return;
    TRect r = control->BoundsRect();
    // BoundsRect is relative to the direct parent: a child at 10 in a panel at 30 lies at 40 here.
    for (TWinControl* p = control->Parent(); p && p != this; p = p->Parent()) OffsetRect(r, p->Left(), p->Top());
    const TRect client = ClientRect();
    // A near edge at -20 scrolls back by 20. Past the far edge the smaller distance counts: in a
    // client width of 100, a control from 20 to 200 scrolls by 20, not 100, so its near edge stays
    // in sight.
    if (r.Left < 0) FHorzScrollBar->SetPosition(FHorzScrollBar->Position() + r.Left);
    else if (r.Right > client.Width())
        FHorzScrollBar->SetPosition(FHorzScrollBar->Position() + std::min(r.Right - client.Width(), r.Left));
    if (r.Top < 0) FVertScrollBar->SetPosition(FVertScrollBar->Position() + r.Top);
    else if (r.Bottom > client.Height())
        FVertScrollBar->SetPosition(FVertScrollBar->Position() + std::min(r.Bottom - client.Height(), r.Top));
}

void TScrollingWinControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_HSCROLL:
            // LParam is 0 for the window's own bars and holds a handle when a separate scroll bar
            // control sends the message.
            if (message.LParam == 0) FHorzScrollBar->ScrollMessage(LOWORD(message.WParam), HIWORD(message.WParam));
            break;
        case WM_VSCROLL:
            if (message.LParam == 0) FVertScrollBar->ScrollMessage(LOWORD(message.WParam), HIWORD(message.WParam));
            break;
        default: inherited::Dispatch(message); break;
    }
}

// ---------------------------------------------------------------- TScrollBox

QZ_PUBLISHED(TScrollBox, TScrollingWinControl) {
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bsSingle);
}

namespace {
// The constant exists for its initialiser, which registers the class at program start.
const bool scrollBoxRegistered = [] {
    RegisterClass(TScrollBox::StaticClass());
    return true;
}();
}  // namespace

TScrollBox::TScrollBox(TComponent* owner) : TScrollingWinControl(owner) {
    FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    SetTabStop(false);
    SetBounds(Left(), Top(), 185, 41);
}

void TScrollBox::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // The border is decided in CreateParams, so a window that exists has to be made again to show
    // it.
    RecreateWnd();
}

void TScrollBox::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    // Only bsSingle draws an edge; the other styles of the shared enumeration leave the box
    // without one.
    if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}
