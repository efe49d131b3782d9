// Finding the window at a point.
#include "platform/windows/internal/input.h"

namespace wnd {

namespace {

// Works relative to the window's outer corner, so the frame counts as inside; the shape is tested
// in those same coordinates.
bool PointInWindow(const TWindow* w, TPoint screen) {
    const TPoint origin = ScreenOrigin(w);
    const TPoint p{screen.X - origin.X, screen.Y - origin.Y};
    return PtInRect(TRect{0, 0, w->Width(), w->Height()}, p) && (!w->Shape || w->Shape->Contains(p));
}

// Handles are copied because WM_NCHITTEST handlers may create, destroy or reorder windows during
// the walk, which would upset a loop over Children itself.
std::vector<HWND> ChildHandles(const TWindow* w) {
    std::vector<HWND> handles;
    handles.reserve(w->Children.size());
    for (const TWindow* c : w->Children) handles.push_back(c->Handle);
    return handles;
}

// Depth first: children are asked before the window itself, and `result` is written only on
// success.
bool HitIn(HWND handle, TPoint screen, THit& result) {
    TWindow* w = Find(handle);
    if (!w || !(w->Style & WS_VISIBLE) || !PointInWindow(w, screen)) return false;
    const bool disabled = (w->Style & WS_DISABLED) != 0;
    // Skipping a disabled child lets a sibling or the parent take the point. A disabled top-level
    // window is still reported, so that MouseTarget can mark the input as blocked.
    if (disabled && !w->IsTopLevel()) return false;
    if (!disabled) {
        const TPoint origin = ClientScreenOrigin(w);
        if (PtInRect(TRect{0, 0, w->Client.Width(), w->Client.Height()},
                     TPoint{screen.X - origin.X, screen.Y - origin.Y}))
            for (HWND child : ChildHandles(w))
                if (HitIn(child, screen, result)) return true;
        // A child's handler may have destroyed this window, so it is looked up again before use.
        if (!(w = Find(handle))) return false;
    }
    const LRESULT code = Send(w, WM_NCHITTEST, 0, PointToLParam(screen));
    if (code == HTTRANSPARENT || !(w = Find(handle))) return false;
    result = {w, code};
    return true;
}

}  // namespace

THit HitTestScreen(TPoint screen) {
    THit result;
    for (HWND top : ChildHandles(System().Desktop.get())) {
        TWindow* w = Find(top);
        if (w && (w->Style & WS_MINIMIZE)) continue;
        if (HitIn(top, screen, result)) return result;
    }
    return {};
}

}  // namespace wnd

using namespace wnd;

HWND WindowFromPoint(TPoint point) { return H(HitTestScreen(point).Window); }

HWND ChildWindowFromPointEx(HWND parent, TPoint point, UINT flags) {
    TWindow* p = Find(parent);
    if (!p) return nullptr;
    if (!p->IsDesktop() && !PtInRect(TRect{0, 0, p->Client.Width(), p->Client.Height()}, point)) return nullptr;
    for (TWindow* c : p->Children) {
        if ((flags & CWP_SKIPINVISIBLE) && !(c->Style & WS_VISIBLE)) continue;
        if ((flags & CWP_SKIPDISABLED) && (c->Style & WS_DISABLED)) continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->ExStyle & WS_EX_TRANSPARENT)) continue;
        // A child's Rect is relative to its parent: with Left 10, a point at X 25 becomes 15
        // inside the child.
        const TPoint local{point.X - c->Rect.Left, point.Y - c->Rect.Top};
        if (PtInRect(TRect{0, 0, c->Width(), c->Height()}, local) && (!c->Shape || c->Shape->Contains(local)))
            return c->Handle;
    }
    return parent;
}
