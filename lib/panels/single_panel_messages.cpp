// What a panel does with the window system's messages and the library's
// master message: resizing with the repaint of only what it uncovered, the
// non-client frame, the background query of transparent children, the
// enabled state passed down the tree, focus and hover frames.
#include <algorithm>

#include "lib/drawing/draw_parent_background.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/panels/single_panel.h"
#include "platform/controls/core/form.h"
#include "platform/graphics/dc.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

void TQzSinglePanel::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    // Keeps the panel's painting off its windowed children. UnseenChildren relies on this: it
    // looks for child rectangles in which the paint context shows nothing.
    params.Style |= WS_CLIPCHILDREN;
    // A resize repaints what it uncovered, or everything when the panel says so.
    params.WindowClassStyle &= ~UINT(CS_HREDRAW | CS_VREDRAW);
}

void TQzSinglePanel::CreateWnd() {
    inherited::CreateWnd();
    if (!IsUpdating()) NotifySize(Width(), Height());
}

void TQzSinglePanel::DestroyWindowHandle() {
    inherited::DestroyWindowHandle();
    // The next window notifies its size again.
    FNotifiedWidth = 0;
    FNotifiedHeight = 0;
}

void TQzSinglePanel::AlignControls(TControl* control, TRect& rect) {
    // AdjustInnerRect changes the rectangle in place, so it has to run first: what it leaves is
    // the area the inherited alignment lays the children out in.
    AdjustInnerRect(rect);
    inherited::AlignControls(control, rect);
}

void TQzSinglePanel::Invalidate() {
    // HandleAllocated is tested before Handle() is used. A window that is hidden, itself or
    // through a parent, is skipped because showing it brings its own paint.
    if (!Parent() || !Parent()->HandleAllocated() || !HandleAllocated() || !IsWindowVisible(Handle())) return;
    // With erasing off, an unbuffered WMPaint may find fErase clear and then leaves the background
    // as it was.
    InvalidateRect(Handle(), nullptr, FEraseOnInvalidate);
}

// ---------------------------------------------------------------- WndProc

void TQzSinglePanel::HandleMasterMessage(TMessage& message) {
    switch (static_cast<Integer>(message.WParam)) {
        case mmcBackGroundQuery:
            // The same query record travels up through transparent panels until an opaque one
            // fills it in. With no parent it stays as the asker prepared it.
            if (FTransparent) {
                if (Parent()) Parent()->Perform(message.Msg, message.WParam, message.LParam);
            } else if (auto* query = reinterpret_cast<TQzBackGroundQuery*>(message.LParam)) {
                query->SetBackGround = FSetBackGround.get();
                query->Control = this;
                query->WindowRect = true;
            }
            return;
        case mmcBackGroundChanged:
            // An opaque panel shows nothing of its parent's background, so the notice ends there.
            if (FTransparent) {
                Invalidate();
                NotifyTransparentChildren();
            }
            return;
        case mmcParentResized: ApplyAlign(); return;
        case mmcRefreshFormRegion:
            UpdateRegion();
            inherited::WndProc(message);
            return;
        // The mode stays on until a message with another LParam arrives. Meanwhile WMPaint and
        // WMEraseBkgnd work unbuffered, and PaintNonClient draws into the canvas handle.
        case mmcPaintToDCMode: FPaintToDC = message.LParam == 1; return;
        case mmcPaintNonClient: {
            HDC old = Canvas()->Handle();
            // PaintNonClient uses this handle only while FPaintToDC is set; otherwise it fetches
            // the window's own context.
            Canvas()->SetHandle(reinterpret_cast<HDC>(message.LParam));
            PaintNonClient();
            Canvas()->SetHandle(old == reinterpret_cast<HDC>(message.LParam) ? old : nullptr);
            return;
        }
        case mmcParentDisabled:
            if (!IsAllowed()) message.Result = 1;
            return;
        case mmcReapplyState:
            // The panel settles its own state before the broadcast, since the children derive
            // theirs from their parents.
            UpdateState();
            Broadcast(message);
            inherited::WndProc(message);
            return;
        default: inherited::WndProc(message); return;
    }
}

void TQzSinglePanel::WndProc(TMessage& message) {
    if (message.Msg == MasterMessage()) {
        HandleMasterMessage(message);
        return;
    }
    if (!Designing() && (message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) && !Dragging() &&
        DragMode() == dmAutomatic) {
        // A press that belongs to a windowless child control has been passed on to it by this
        // call.
        if (IsControlMouseMsg(message)) return;
        TControlState state = ControlState();
        // Set by hand because the inherited WndProc is not run for this press.
        state.Include(csLButtonDown);
        SetControlState(state);
        // Past the automatic drag start, which the click handler decides on.
        Dispatch(message);
        return;
    }
    inherited::WndProc(message);
    // Drawn after the inherited handling, so that the frame lies on top of the default non-client
    // painting.
    if (message.Msg == WM_NCPAINT) PaintNonClient();
}

void TQzSinglePanel::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_PAINT: WMPaint(message); return;
        case WM_ERASEBKGND: WMEraseBkgnd(message); return;
        case WM_WINDOWPOSCHANGED: WMWindowPosChanged(message); return;
        case WM_NCHITTEST: WMNCHitTest(message); return;
        case WM_NCCALCSIZE: WMNCCalcSize(message); return;
        case WM_LBUTTONDOWN: WMLButtonDown(message); return;
        case WM_DESTROY:
            if (FLink) {
                // This is the lock WMPaint and WMEraseBkgnd hold, so the window is not torn down
                // while another thread paints through the canvas.
                Canvas()->Lock();
                TScopeExit unlock([&] { Canvas()->Unlock(); });
                inherited::Dispatch(message);
            } else {
                inherited::Dispatch(message);
            }
            return;
        case CM_ENTER:
            inherited::Dispatch(message);
            if (FFocusFrame) {
                FFocused = true;
                // PaintBevels shows focus only in a defined selection colour, so without one there
                // is nothing to repaint. The flag is still kept for a colour set later.
                if (FSetColSelBox->IsDefined()) Invalidate();
            }
            return;
        case CM_EXIT:
            inherited::Dispatch(message);
            if (FFocusFrame) {
                FFocused = false;
                if (FSetColSelBox->IsDefined()) Invalidate();
            }
            return;
        case CM_MOUSEENTER:
            inherited::Dispatch(message);
            if (!Designing() && !IsReadOnly() && FFocusFrame && !FFocused && FSetColSelBox->IsDefined()) {
                FHovered = true;
                Invalidate();
            }
            return;
        case CM_MOUSELEAVE:
            inherited::Dispatch(message);
            if (Designing()) return;
            if (FHovered) {
                // Cleared without repeating the conditions of the enter case: a panel that became
                // read-only or focused in the meantime must still lose its hover.
                FHovered = false;
                Invalidate();
            }
            for (int i = 0; i < PaintControlCount(); ++i) GetPaintControl(i)->SetHot(false);
            return;
        case CM_ENABLEDCHANGED:
            inherited::Dispatch(message);
            // Comes back through HandleMasterMessage, which updates this panel and then broadcasts
            // to its children.
            SendMasterMessage(this, mmcReapplyState, 0);
            return;
        default: inherited::Dispatch(message); return;
    }
}

void TQzSinglePanel::WMNCCalcSize(TMessage& message) {
    inherited::Dispatch(message);
    if (!FNCBorders) return;
    // Windows passes a parameter block when WParam is nonzero and a bare rectangle otherwise.
    TRect* rect = message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam)->rgrc[0]
                                 : reinterpret_cast<TRect*>(message.LParam);
    if (!rect) return;
    InflateRect(*rect, -GetInsetX(), -GetInsetY());
    // Keeps a tiny window from getting a negative client size: 0 to 3 with an inset of 2 becomes 2
    // to 1, and Right is raised to 2.
    rect->Right = std::max(rect->Right, rect->Left);
    rect->Bottom = std::max(rect->Bottom, rect->Top);
}

void TQzSinglePanel::WMLButtonDown(TMessage& message) {
    const bool automatic = DragMode() == dmAutomatic;
    // With automatic dragging, a Ctrl press skips the normal click handling and serves the drag
    // alone.
    if (!(automatic && KeyboardShiftState().Contains(ssCtrl))) inherited::Dispatch(message);
    if (automatic) BeginDrag(false, -1);
}

void TQzSinglePanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    inherited::MouseDown(button, shift, x, y);
    if (!Designing() && !shift.Contains(ssDouble) && FFocusFrame && CanFocus()) SetFocus();
}

void TQzSinglePanel::MouseMove(TShiftState shift, int x, int y) {
    inherited::MouseMove(shift, x, y);
    if (!NeedsHotTrack() || !FPaintControls || !HandleAllocated()) return;
    HDC dc = GetWindowDC(Handle());
    for (int i = 0; i < PaintControlCount(); ++i) {
        TQzPaintControl* element = GetPaintControl(i);
        const TRect r = element->BoundsRect();
        // Where elements overlap, the later one in the list ends up hot, because SetHot cools the
        // others.
        if (element->Visible() && RectVisible(dc, r) && PtInRect(r, TPoint{x, y})) element->SetHot(true);
    }
    ReleaseDC(Handle(), dc);
}

void TQzSinglePanel::WMNCHitTest(TMessage& message) {
    TRect r;
    GetWindowRect(Handle(), &r);
    if (FNCBorders) InflateRect(r, -GetInsetX(), -GetInsetY());
    TRect lower = r;
    // What the client area leaves free below and to the right is taken as scroll bars. An inner
    // window of 100 x 80 with a client area of 83 x 63 gives two strips 17 pixels thick.
    lower.Top += ClientHeight();
    TRect right = r;
    right.Left += ClientWidth();
    const bool lowerShown = !IsRectEmpty(lower), rightShown = !IsRectEmpty(right);
    // With both strips present, the corner they share is cut from each and falls to the inherited
    // handler.
    if (lowerShown) right.Bottom -= lower.Height();
    if (rightShown) lower.Right -= right.Width();
    TPoint cursor;
    GetCursorPos(&cursor);
    // Scroll bars keep their own hit codes.
    if ((lowerShown && PtInRect(lower, cursor)) || (rightShown && PtInRect(right, cursor))) {
        message.Result = DefWindowProc(Handle(), message.Msg, message.WParam, message.LParam);
        return;
    }
    inherited::Dispatch(message);
}

void TQzSinglePanel::WMWindowPosChanged(TMessage& message) {
    // Handling this message can move the window again. Nested calls leave the repaint to the
    // outermost one, which then sees the final size.
    ++FPositionNesting;
    struct TNesting {
        int& Depth;
        ~TNesting() { --Depth; }
    } nesting{FPositionNesting};
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(message.LParam);
    const bool quiet = IsUpdating() || ComponentState().Contains(csDestroying);
    if (!quiet && pos) NotifySize(pos->cx, pos->cy);
    inherited::Dispatch(message);
    if (quiet) return;
    ApplyAlign();
    const bool sizeChanged = Width() != FPaintedWidth || Height() != FPaintedHeight;
    // A transparent panel repaints after a mere move too, since something else now lies behind it.
    if (FPositionNesting == 1 && (FTransparent || sizeChanged)) RepaintAfterResize();
    if (NeedsShadow()) UpdateShadow();
}

void TQzSinglePanel::RepaintAfterResize() {
    const bool sizeChanged = Width() != FPaintedWidth || Height() != FPaintedHeight;
    if (HandleAllocated()) {
        TQzSetBackGround* background = GetEffectiveBackGround();
        TQzPkgDisplaySetBackGround* set = background ? background->GetSet() : nullptr;
        // A missing set counts as style 0 and so qualifies for the strip repaint.
        const int style = set ? set->Style() : 0;
        if ((style != 0 && style != 10) || NeedsFullRepaint() || Designing()) {
            RedrawWindow(Handle(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_FRAME | (FEraseOnInvalidate ? UINT(RDW_ERASE) : 0u));
        } else {
            // Only the uncovered area and the frame along the moved edges.
            const TRect bottom{0, std::min(FPaintedHeight, Height()) - GetInsetY(), Width(), Height()};
            // Growing from 100 to 120 with an inset of 2 invalidates 98 to 120, which includes the
            // old frame. Shrinking back also starts at 98, where the new frame goes.
            const TRect right{std::min(FPaintedWidth, Width()) - GetInsetX(), 0, Width(), Height()};
            InvalidateRect(Handle(), &bottom, FEraseOnInvalidate);
            InvalidateRect(Handle(), &right, FEraseOnInvalidate);
        }
    }
    if (sizeChanged) {
        try {
            AdjustLayout();
        } catch (const Exception&) {
            // The remaining repaint steps and the children's notices still run.
        }
        NotifyChildrenResize(this);
    }
    NotifyTransparentChildren();
    // Recorded last, because the size comparison and the strips above need the previously painted
    // size.
    FPaintedWidth = Width();
    FPaintedHeight = Height();
}
