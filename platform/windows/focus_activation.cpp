// The focus (the window that hears the keyboard) and the active top-level
// window, with the messages that tell windows they gain or lose either.
#include "platform/windows/internal/window_system.h"
#include "platform/windows/internal/window_tree.h"

namespace wnd {

namespace {

// Null gives false, so the result of Find can be passed in unchecked.
bool Activatable(const TWindow* w) {
    return w && w->IsTopLevel() && (w->Style & WS_VISIBLE) && !(w->Style & WS_DISABLED) &&
           !(w->ExStyle & WS_EX_NOACTIVATE) && !w->NeverActivates() && !w->Destroying;
}

// The new focus is stored before WM_KILLFOCUS goes out, so a handler that calls GetFocus already
// sees the new value. No WM_SETFOCUS is sent from here.
void KillFocus(HWND newFocus) {
    TSystem& s = System();
    const HWND old = s.Focus;
    s.Focus = newFocus;
    if (TWindow* w = Find(old)) Send(w, WM_KILLFOCUS, WPARAM(newFocus), 0);
}

// Already the first of its band (topmost or not) among the top-level windows.
bool IsOnTop(const TWindow* w) {
    const bool topmost = (w->ExStyle & WS_EX_TOPMOST) != 0;
    // Only the window's own band counts: with children A (topmost), B and C, B is on top although
    // A comes before it, and C is not.
    for (const TWindow* t : System().Desktop->Children)
        if (((t->ExStyle & WS_EX_TOPMOST) != 0) == topmost) return t == w;
    return false;
}

void SendActivateApp(bool active) {
    // Handlers may create or destroy windows and so change Children; the handles are copied first
    // and each is looked up again before its message.
    std::vector<HWND> tops;
    for (TWindow* t : System().Desktop->Children) tops.push_back(t->Handle);
    for (HWND h : tops)
        if (TWindow* t = Find(h)) Send(t, WM_ACTIVATEAPP, active ? 1 : 0, LPARAM(GetCurrentThreadId()));
}

}  // namespace

// A message sent here can run code that destroys windows or activates another one. Windows are
// therefore looked up again by handle, and the later steps stop once the target is gone or
// s.Active names another window.
void Activate(TWindow* w, Word how) {
    TSystem& s = System();
    const HWND target = H(w);
    const HWND old = s.Active;
    if (old == target) return;
    if (TWindow* o = Find(old)) {
        Send(o, WM_NCACTIVATE, 0, LPARAM(target));
        if ((o = Find(old)))
            Send(o, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, (o->Style & WS_MINIMIZE) ? 1 : 0), LPARAM(target));
    }
    s.Active = target;
    if (!target) {
        if (s.Focus) KillFocus(nullptr);
        return;
    }
    // The flag is set before the messages, so an activation made by one of their handlers does not
    // announce the application again.
    if (!s.AppActive) {
        s.AppActive = true;
        SendActivateApp(true);
    }
    if (!(w = Find(target)) || s.Active != target) return;
    if (!IsOnTop(w)) {
        SetWindowPosInternal(target, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE, false);
        if (!(w = Find(target)) || s.Active != target) return;
    }
    Send(w, WM_NCACTIVATE, 1, LPARAM(old));
    if (!(w = Find(target)) || s.Active != target) return;
    Send(w, WM_ACTIVATE, MAKEWPARAM(how, (w->Style & WS_MINIMIZE) ? 1 : 0), LPARAM(old));
    // The focus never stays behind in a window that is no longer active.
    if (s.Active == target && s.Focus && !IsDescendantOrSelf(Find(target), Find(s.Focus))) KillFocus(nullptr);
}

void MoveActivationAwayFrom(TWindow* w) {
    TSystem& s = System();
    TWindow* active = Find(s.Active);
    if (!active || !IsDescendantOrSelf(w, active)) {
        DropFocusWithin(w);
        return;
    }
    // The owner first, then the topmost window that can take it.
    TWindow* next = nullptr;
    for (TWindow* o = active->Owner; o && !next; o = o->Owner)
        if (Activatable(o) && o != w && !(o->Style & WS_MINIMIZE)) next = o;
    for (TWindow* t : s.Desktop->Children) {
        if (next) break;
        if (t != active && Activatable(t) && !(t->Style & WS_MINIMIZE) && !IsDescendantOrSelf(w, t)) next = t;
    }
    // With no candidate, next is null: no window is active afterwards and the focus is dropped.
    Activate(next, WA_ACTIVE);
    if ((w = Find(H(w)))) DropFocusWithin(w);
}

void DropFocusWithin(TWindow* w) {
    TSystem& s = System();
    TWindow* focus = Find(s.Focus);
    if (focus && IsDescendantOrSelf(w, focus)) KillFocus(nullptr);
}

}  // namespace wnd

using namespace wnd;

// Returns the focus held before the call, or null when the window is refused. Its top-level window
// is activated first if needed.
HWND SetFocus(HWND window) {
    TSystem& s = System();
    const HWND old = s.Focus;
    if (!window) {
        if (old) KillFocus(nullptr);
        return old;
    }
    TWindow* w = Find(window);
    if (!w || w->IsDesktop() || !IsVisibleChain(w) || (w->Style & WS_DISABLED)) return nullptr;
    TWindow* top = TopLevelOf(w);
    if (s.Active != top->Handle) {
        if (!Activatable(top)) return nullptr;
        Activate(top, WA_ACTIVE);
        if (!(w = Find(window)) || s.Active != top->Handle) return nullptr;
    }
    // Handlers run by the activation may have moved or dropped the focus, so it is read afresh for
    // the messages, while the caller still gets the value from before the call.
    const HWND previous = s.Focus;
    if (previous == window) return old;
    s.Focus = window;
    if (TWindow* p = Find(previous)) Send(p, WM_KILLFOCUS, WPARAM(window), 0);
    // A WM_KILLFOCUS handler may have moved the focus on or destroyed the window; then WM_SETFOCUS
    // is not sent.
    if (s.Focus == window && (w = Find(window))) Send(w, WM_SETFOCUS, WPARAM(previous), 0);
    return old;
}

HWND GetFocus() { return System().Focus; }

// A child stands for its top-level window. Null means a refusal, or that no window was active
// before.
HWND SetActiveWindow(HWND window) {
    TSystem& s = System();
    const HWND old = s.Active;
    if (!window) {
        Activate(nullptr, WA_INACTIVE);
        return old;
    }
    TWindow* w = Find(window);
    if (!w || w->IsDesktop()) return nullptr;
    w = TopLevelOf(w);
    if (!Activatable(w)) return nullptr;
    Activate(w, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() { return System().Active; }

void RawActivate(HWND window) {
    TSystem& s = System();
    if (window) {
        if (TWindow* w = Find(window); Activatable(w)) Activate(w, WA_ACTIVE);
        return;
    }
    Activate(nullptr, WA_INACTIVE);
    // Only this path clears AppActive; SetActiveWindow(nullptr) leaves it set. The next activation
    // of a window then sends WM_ACTIVATEAPP with 1 again.
    if (s.AppActive) {
        s.AppActive = false;
        SendActivateApp(false);
    }
}
