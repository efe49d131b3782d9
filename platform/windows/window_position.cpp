// Placing, stacking, showing, minimizing and enabling windows.
#include <algorithm>

#include "platform/windows/window_system.h"
#include "platform/windows/window_tree.h"

namespace wnd {

namespace {

// Brings the windows `w` owns (and theirs) directly above it, keeping their order.
void RaiseOwned(TWindow* w) {
    auto& siblings = System().Desktop->Children;
    // Gathered into a separate list first, because the loop below unlinks and inserts in the very
    // vector being searched.
    std::vector<TWindow*> owned;
    for (TWindow* o : siblings)
        if (o->Owner == w) owned.push_back(o);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        Unlink(*it);
        siblings.insert(std::find(siblings.begin(), siblings.end(), w), *it);
    }
    // An owned window may own others, which have to follow it to its new place.
    for (TWindow* o : owned) RaiseOwned(o);
}

// The activation paths here ask this first. Testing the window's own WS_VISIBLE bit is enough, as
// only children of the desktop get past the first condition.
bool CanActivate(const TWindow* w) {
    return w->IsTopLevel() && !(w->Style & WS_DISABLED) && !(w->ExStyle & WS_EX_NOACTIVATE) && !w->NeverActivates() &&
           (w->Style & WS_VISIBLE);
}

// Client is relative to the window and Rect to the parent's client area, so the sum is in the
// parent's coordinates: Rect.Left 100 and Client.Left 8 give 108.
TPoint ClientOriginInParent(const TWindow* w) { return {w->Rect.Left + w->Client.Left, w->Rect.Top + w->Client.Top}; }

}  // namespace

// Moves `w` among its siblings, whose vector runs from topmost to bottommost. Returns true when
// the order or the topmost bit ends up different, which SetWindowPosInternal uses to decide on
// repainting and on telling the back end.
bool Restack(TWindow* w, HWND insertAfter, bool withOwned) {
    TWindow* parent = w->Parent;
    const bool topLevel = parent->IsDesktop();
    const std::vector<TWindow*> before = parent->Children;
    const DWORD exStyleBefore = w->ExStyle;
    // These two values are requests about the style bit. Once the bit is set or cleared they mean
    // the same as HWND_TOP; a child window keeps its bit and simply goes to the top.
    if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        if (topLevel) {
            if (insertAfter == HWND_TOPMOST) w->ExStyle |= WS_EX_TOPMOST;
            else w->ExStyle &= ~WS_EX_TOPMOST;
        }
        insertAfter = HWND_TOP;
    }
    TWindow* after = insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM ? nullptr : Find(insertAfter);
    // A window under another parent is no reference point here; dropping it makes the request
    // behave like HWND_TOP.
    if (after && after->Parent != parent) after = nullptr;
    Unlink(w);
    auto& siblings = parent->Children;
    if (insertAfter == HWND_BOTTOM) {
        // A topmost window at the very bottom would break the rule that topmost windows come first
        // in the desktop's list, so it loses the bit.
        if (topLevel) w->ExStyle &= ~WS_EX_TOPMOST;
        siblings.push_back(w);
    } else if (!after) {
        LinkAtTop(w, parent);
    } else {
        // The slot after `after` in the vector is the one directly beneath it on screen.
        auto it = std::find(siblings.begin(), siblings.end(), after) + 1;
        if (topLevel) {
            // Topmost windows stay above the others, whatever the request.
            const bool topmost = (w->ExStyle & WS_EX_TOPMOST) != 0;
            // The first plain window marks the border between the two groups. With T1, T2, P1, P2,
            // a plain window asked to go below T1 has slot 1 and is moved to slot 2, under T2; a
            // topmost one asked to go below P1 has slot 3 and is also moved to slot 2, above P1.
            auto firstPlain = std::find_if(siblings.begin(), siblings.end(),
                                           [](TWindow* s) { return !(s->ExStyle & WS_EX_TOPMOST); });
            if (!topmost && it < firstPlain) it = firstPlain;
            if (topmost && it > firstPlain) it = firstPlain;
        }
        siblings.insert(it, w);
    }
    LayoutChanged();
    if (withOwned && topLevel) RaiseOwned(w);
    // Becoming or ceasing to be topmost is a change of the stack the back end hears of.
    return siblings != before || w->ExStyle != exStyleBefore;
}

// Does the work for SetWindowPos and ShowWindow: asks the window, computes both rectangles, stores
// them, then repaints, activates and reports. `stateChanged` says the caller has just altered the
// minimized or maximized bits, which forces a new client area, a full repaint and a report without
// the "client unchanged" flags. Messages can destroy the window, so `w` is looked up again after
// them. The result is false only if the window is missing, is the desktop or vanishes before its
// new rectangle is stored.
bool SetWindowPosInternal(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags,
                          bool stateChanged) {
    TPaintGuard paintGuard(PaintLock());
    TWindow* w = Find(window);
    if (!w || w->IsDesktop()) return false;
    // These two flags are results worked out at the end, so neither the caller nor the handler
    // below may supply them.
    flags &= ~(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE);
    const bool wasVisible = (w->Style & WS_VISIBLE) != 0;
    if (flags & SWP_SHOWWINDOW) flags &= ~SWP_HIDEWINDOW;
    // A show or hide that changes nothing is dropped, so that it causes no repaint or back end
    // call further down.
    if ((flags & SWP_SHOWWINDOW) && wasVisible) flags &= ~SWP_SHOWWINDOW;
    if ((flags & SWP_HIDEWINDOW) && !wasVisible) flags &= ~SWP_HIDEWINDOW;
    if (insertAfter == window) flags |= SWP_NOZORDER;

    WINDOWPOS pos{window, insertAfter, x, y, width, height, flags};
    // The handler of WM_WINDOWPOSCHANGING should see real numbers even where the caller's are to
    // be ignored.
    if (flags & SWP_NOMOVE) {
        pos.x = w->Rect.Left;
        pos.y = w->Rect.Top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = w->Width();
        pos.cy = w->Height();
    }
    if (!(flags & SWP_NOSENDCHANGING)) {
        Send(w, WM_WINDOWPOSCHANGING, 0, LPARAM(&pos));
        if (!(w = Find(window))) return false;
    }
    // The handler may have rewritten the structure, so from here on its flags, position, size and
    // stacking request count, not the parameters.
    flags = pos.flags & ~(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE);

    const TRect oldRect = w->Rect;
    const TRect oldClient = w->Client;
    const TPoint oldClientOrigin = ClientOriginInParent(w);
    TRect newRect = oldRect;
    if (!(flags & SWP_NOMOVE)) {
        newRect = Bounds(std::clamp(pos.x, -MaxWindowSide, MaxWindowSide),
                         std::clamp(pos.y, -MaxWindowSide, MaxWindowSide), oldRect.Width(), oldRect.Height());
    }
    if (!(flags & SWP_NOSIZE)) {
        // A negative size becomes 0, so the rectangle is never inverted: a width of -5 gives Right
        // equal to Left.
        newRect.Right = newRect.Left + std::clamp(pos.cx, 0, MaxWindowSide);
        newRect.Bottom = newRect.Top + std::clamp(pos.cy, 0, MaxWindowSide);
    }
    const bool sized = newRect.Width() != oldRect.Width() || newRect.Height() != oldRect.Height();
    const bool moved = newRect.TopLeft() != oldRect.TopLeft();

    TRect newClient = oldClient;
    // A pure move skips this, since Client is relative to the window and stays valid.
    if (sized || (flags & SWP_FRAMECHANGED) || stateChanged) {
        NCCALCSIZE_PARAMS params;
        // The message carries the new window, old window and old client rectangles, all in the
        // parent's coordinates, which is why the client one is shifted. The answer comes back in
        // the first of them.
        params.rgrc[0] = newRect;
        params.rgrc[1] = oldRect;
        params.rgrc[2] = oldClient;
        OffsetRect(params.rgrc[2], oldRect.Left, oldRect.Top);
        params.lppos = &pos;
        Send(w, WM_NCCALCSIZE, 1, LPARAM(&params));
        if (!(w = Find(window))) return false;
        newClient = params.rgrc[0];
        // A frame wider than the window would turn the client inside out: with Left 8 and Right
        // -4, Right is raised to 8 and the width is 0.
        newClient.Right = std::max(newClient.Right, newClient.Left);
        newClient.Bottom = std::max(newClient.Bottom, newClient.Top);
        OffsetRect(newClient, -newRect.Left, -newRect.Top);
    }

    // Must be read before the style changes below; a child being hidden would otherwise no longer
    // count as showing and its old place in the parent would stay unpainted.
    const bool childWasShowing = !w->IsTopLevel() && IsVisibleChain(w);
    w->Rect = newRect;
    w->Client = newClient;
    // The place to restore to follows the window only in its normal state. ShowWindow relies on
    // this by setting the state bits before it calls here.
    if (!(w->Style & (WS_MINIMIZE | WS_MAXIMIZE))) w->NormalRect = newRect;
    bool restacked = false;
    if (!(flags & SWP_NOZORDER)) restacked = Restack(w, pos.hwndInsertAfter, !(flags & SWP_NOOWNERZORDER));
    if (flags & SWP_SHOWWINDOW) w->Style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->Style &= ~WS_VISIBLE;
    // Restack has already announced its change, but the visibility bit changed after that, so
    // regions must be dropped once more.
    LayoutChanged();
    const bool visibilityChanged = (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0;

    // Only top-level windows have a back buffer and a native window; children are drawn into their
    // top-level window's buffer.
    if (w->IsTopLevel()) {
        if (sized) ResizeBuffer(w, newRect.Width(), newRect.Height());
        if (moved || sized) CurrentBackend().MoveNativeWindow(window, newRect);
        if (visibilityChanged) CurrentBackend().ShowNativeWindow(window, (w->Style & WS_VISIBLE) != 0);
        if (restacked || visibilityChanged) NotifyRestack();
    }

    if (!(flags & SWP_NOREDRAW)) {
        // The parent and siblings must fill the place the child occupied before, hence the old
        // rectangle.
        if (childWasShowing && (moved || sized || (flags & SWP_HIDEWINDOW) || restacked))
            InvalidateInParent(w, oldRect);
        if (IsVisibleChain(w)) {
            const UINT all = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;
            if ((flags & SWP_SHOWWINDOW) || stateChanged || (!w->IsTopLevel() && (moved || restacked))) {
                InvalidateWhole(w, all);
            } else if (sized) {
                const UINT classStyle = w->Class ? w->Class->Style : 0;
                // If the client's corner shifted within the window, the old pixels no longer line
                // up with it and none can be kept.
                const bool redrawAll = ((classStyle & CS_HREDRAW) && newRect.Width() != oldRect.Width()) ||
                                       ((classStyle & CS_VREDRAW) && newRect.Height() != oldRect.Height()) ||
                                       newClient.TopLeft() != oldClient.TopLeft();
                if (redrawAll) {
                    InvalidateWhole(w, all);
                } else {
                    // Only what the resize uncovered, and the frame around it.
                    TRgn exposed(TRect{0, 0, newRect.Width(), newRect.Height()});
                    TRect kept;
                    IntersectRect(kept, oldClient, newClient);
                    exposed.Subtract(kept);
                    InvalidateWindow(w, exposed, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
                }
            } else if (flags & SWP_FRAMECHANGED) {
                // A frame that gives room back to the client, such as a
                // scroll bar hidden, leaves that room to be painted.
                TRgn exposed;
                // If the client's right edge goes from 180 to 197, the strip of 17 pixels is
                // painted. With the client unchanged the region stays empty and only the frame is
                // asked for.
                if (newClient != oldClient) {
                    exposed = TRgn(newClient);
                    TRect kept;
                    IntersectRect(kept, oldClient, newClient);
                    exposed.Subtract(kept);
                }
                InvalidateWindow(w, exposed, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
            }
        }
    } else if (flags & SWP_FRAMECHANGED) {
        // Without a redraw the changed frame is still recorded as invalid.
        SetFrameInvalid(w);
    }

    if (w->IsTopLevel()) {
        if (!(flags & SWP_NOACTIVATE) && CanActivate(w) && System().Active != window) Activate(w, WA_ACTIVE);
        // Activate may have run handlers that destroyed the window, so it is looked up again.
        if ((flags & SWP_HIDEWINDOW) && (w = Find(window))) MoveActivationAwayFrom(w);
    } else if (flags & SWP_HIDEWINDOW) {
        DropFocusWithin(w);
    }
    // The move itself has been carried out, so a window destroyed since then still counts as
    // success.
    if (!(w = Find(window))) return true;

    UINT changedFlags = flags;
    if (!stateChanged && newClient.Width() == oldClient.Width() && newClient.Height() == oldClient.Height())
        changedFlags |= SWP_NOCLIENTSIZE;
    // Compares the client's place in the parent, not the window's: Rect.Left going from 100 to 104
    // while Client.Left goes from 8 to 4 leaves it at 108, which is no move.
    if (!stateChanged && ClientOriginInParent(w) == oldClientOrigin) changedFlags |= SWP_NOCLIENTMOVE;
    // Reports the rectangle the window has now, which activation handlers may have changed again.
    WINDOWPOS done{window, pos.hwndInsertAfter, w->Rect.Left, w->Rect.Top, w->Width(), w->Height(), changedFlags};
    Send(w, WM_WINDOWPOSCHANGED, 0, LPARAM(&done));
    return true;
}

}  // namespace wnd

using namespace wnd;

bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    return SetWindowPosInternal(window, insertAfter, x, y, width, height, flags, false);
}

bool BringWindowToTop(HWND window) {
    // A document window on top of its client is the client's active one.
    if (HWND client = GetParent(window); client && (GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_MDICHILD)) {
        SendMessage(client, WM_MDIACTIVATE, WPARAM(window), 0);
        return true;
    }
    // SWP_NOACTIVATE is left out, so a top-level window that can be activated also becomes active.
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Translates the command into a target state and whether to activate, then leaves the placing to
// SetWindowPosInternal. Returns whether the window's own visible bit was set before the call, not
// whether the call succeeded.
bool ShowWindow(HWND window, int command) {
    TPaintGuard paintGuard(PaintLock());
    TWindow* w = Find(window);
    if (!w || w->IsDesktop()) return false;
    const bool wasVisible = (w->Style & WS_VISIBLE) != 0;
    enum { keep, minimize, maximize, restore } state = keep;
    bool activate = false;
    switch (command) {
        case SW_HIDE:
            if (!wasVisible) return false;
            Send(w, WM_SHOWWINDOW, 0, 0);
            SetWindowPosInternal(window, nullptr, 0, 0, 0, 0,
                                 SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE, false);
            return true;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            state = restore;
            activate = true;
            break;
        case SW_SHOW: activate = true; break;
        case SW_SHOWNA: break;
        case SW_SHOWNOACTIVATE: state = restore; break;
        case SW_SHOWMINIMIZED:
            state = minimize;
            activate = true;
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE: state = minimize; break;
        case SW_SHOWMAXIMIZED:
            state = maximize;
            activate = true;
            break;
        default: return wasVisible;
    }
    if (!wasVisible) {
        // Sent only on the change from hidden to shown, while the window is still hidden; the
        // handler may destroy it.
        Send(w, WM_SHOWWINDOW, 1, 0);
        if (!(w = Find(window))) return false;
    }
    const UINT show = SWP_SHOWWINDOW | SWP_NOZORDER | (activate ? 0u : UINT(SWP_NOACTIVATE));
    const bool minimized = (w->Style & WS_MINIMIZE) != 0, maximized = (w->Style & WS_MAXIMIZE) != 0;
    if (state == minimize && !minimized) {
        // The bits go first so that the parking position below is not recorded in NormalRect.
        // Minimizing drops the maximized bit, so a later restore leads to the normal place.
        w->Style = (w->Style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        LayoutChanged();
        SetWindowPosInternal(window, nullptr, -32000, -32000, GetSystemMetrics(SM_CXMINIMIZED),
                             GetSystemMetrics(SM_CYMINIMIZED), show | SWP_FRAMECHANGED | SWP_NOACTIVATE, true);
        if ((w = Find(window))) {
            // SW_MINIMIZE passes activation on, SW_SHOWMINIMIZED takes it for the minimized
            // window, and SW_SHOWMINNOACTIVE leaves it alone.
            if (command == SW_MINIMIZE) MoveActivationAwayFrom(w);
            else if (activate && CanActivate(w)) Activate(w, WA_ACTIVE);
        }
    } else if (state == maximize && (!maximized || !wasVisible)) {
        // A maximised window moved while hidden takes its maximised place
        // again as it shows; its place to restore to stays.
        if (!minimized && !maximized) w->NormalRect = w->Rect;
        MINMAXINFO info = DefaultMinMax(w);
        // The window may change the proposed maximized position and size before they are used.
        Send(w, WM_GETMINMAXINFO, 0, LPARAM(&info));
        if (!(w = Find(window))) return wasVisible;
        w->Style = (w->Style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        LayoutChanged();
        SetWindowPosInternal(window, nullptr, info.ptMaxPosition.X, info.ptMaxPosition.Y, info.ptMaxSize.X,
                             info.ptMaxSize.Y, show | SWP_FRAMECHANGED, true);
    } else if (state == restore && (minimized || maximized)) {
        w->Style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        LayoutChanged();
        const TRect r = w->NormalRect;
        SetWindowPosInternal(window, nullptr, r.Left, r.Top, r.Width(), r.Height(), show | SWP_FRAMECHANGED, true);
    } else {
        SetWindowPosInternal(window, nullptr, 0, 0, 0, 0, show | SWP_NOSIZE | SWP_NOMOVE, false);
    }
    // Covers a window that was not activated while being placed, for instance because its
    // WM_WINDOWPOSCHANGING handler added SWP_NOACTIVATE.
    if (activate && (w = Find(window)) && CanActivate(w) && System().Active != window) Activate(w, WA_ACTIVE);
    return wasVisible;
}

bool IsWindowVisible(HWND window) {
    TWindow* w = Find(window);
    return w && IsVisibleChain(w);
}

bool EnableWindow(HWND window, bool enable) {
    TPaintGuard paintGuard(PaintLock());
    TWindow* w = Find(window);
    if (!w || w->IsDesktop()) return false;
    const bool wasDisabled = (w->Style & WS_DISABLED) != 0;
    // The two are unequal exactly when nothing would change: enabling an enabled window compares
    // false with true, disabling a disabled one true with false. No message is sent then.
    if (wasDisabled != enable) return wasDisabled;
    if (enable) {
        w->Style &= ~WS_DISABLED;
    } else {
        w->Style |= WS_DISABLED;
        // A disabled window must not go on receiving keys or captured mouse input, so focus and
        // capture leave its whole subtree before WM_ENABLE is sent.
        DropFocusWithin(w);
        TSystem& s = System();
        if (s.Capture && IsDescendantOrSelf(w, Find(s.Capture))) ReleaseCapture();
        if (!(w = Find(window))) return wasDisabled;
    }
    Send(w, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

// Looks at the window's own bit only; a disabled parent does not make its children report as
// disabled.
bool IsWindowEnabled(HWND window) {
    TWindow* w = Find(window);
    return w && !(w->Style & WS_DISABLED);
}

bool IsIconic(HWND window) {
    TWindow* w = Find(window);
    return w && (w->Style & WS_MINIMIZE);
}

bool IsZoomed(HWND window) {
    TWindow* w = Find(window);
    return w && (w->Style & WS_MAXIMIZE);
}
