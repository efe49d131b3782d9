/*
 * Watches the GUI thread's messages through two hooks and passes on what the library needs to
 * know. Retrieved messages are sorted into button presses, mouse moves and wheel turns, while sent
 * messages are checked for the application losing activation. Wheel turns also consult a shared
 * routing object whose two callbacks may be unset. Both hook procedures observe and then hand the
 * message to the next hook.
 */
#include "lib/foundation/runtime/thread_hooks.h"

#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/mouse_wheel.h"
#include "platform/controls/core/control.h"
#include "platform/controls/core/win_control.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"

namespace {

// Each handle doubles as the installed flag of its hook: null means not installed.
HHOOK messageHook = nullptr;
HHOOK callWndHook = nullptr;

// Built on first use, so it can be set before the hooks are installed.
TQzWheelRouting& Routing() {
    static TQzWheelRouting routing;
    return routing;
}

// Left-button releases and the non-client left double click are not routed:
// a release ends what its press started, which the listeners already saw.
bool IsRoutedButton(UINT message) {
    switch (message) {
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONDBLCLK:
        case WM_NCMBUTTONDOWN:
        case WM_NCMBUTTONUP:
        case WM_NCMBUTTONDBLCLK:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK: return true;
        default: return false;
    }
}

void RouteButton(const MSG& message) {
    TControl* target = nullptr;
    if (TWinControl* window = FindControl(message.hwnd)) {
        target = window->ControlAtPos(LParamToPoint(message.lParam), true, false);
        // No child control at that point: the window itself is reported.
        if (!target) target = window;
    }
    // The target stays null when the message's window belongs to no library control; the listeners
    // are still told.
    NotifyMouseListeners(target, message.message);
}

void RouteWheel(const MSG& message) {
    // The first wheel message proves there is a wheel, so the scroll line setting is read here,
    // once.
    if (!WheelPresent()) {
        SetWheelPresent(true);
        RefreshWheelScrollLines();
    }
    // Wheel messages carry screen coordinates, so this finds the window under the pointer, which
    // may differ from the one the message is addressed to.
    TWinControl* window = FindVCLWindow(LParamToPoint(message.lParam));
    const TQzWheelRouting& routing = Routing();
    // A scrolling menu takes the turn alone: neither the mouse listeners nor a scroll box hear of
    // it.
    if (window && routing.MenuScrolls && routing.MenuScrolls(window)) {
        window->Perform(MouseWheelMessage(), message.wParam, message.lParam);
        return;
    }
    // The scroll box is chosen before the listeners run but gets its message after them.
    TWinControl* scrollBox = window && routing.ScrollBoxFor ? routing.ScrollBoxFor(window) : nullptr;
    NotifyMouseListeners(window, WM_MOUSEWHEEL);
    if (scrollBox) scrollBox->Perform(MouseWheelMessage(), message.wParam, message.lParam);
}

LRESULT MessageHookProc(int code, WPARAM wParam, LPARAM lParam) {
    // Windows asks hooks to leave other codes alone and just pass them on.
    if (code == HC_ACTION) {
        const MSG& message = *reinterpret_cast<const MSG*>(lParam);
        if (IsRoutedButton(message.message)) RouteButton(message);
        else if (message.message == WM_MOUSEMOVE) BroadcastHintChange();
        else if (message.message == WM_MOUSEWHEEL) RouteWheel(message);
    }
    return CallNextHookEx(messageHook, code, wParam, lParam);
}

LRESULT CallWndHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const CWPSTRUCT& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        // A low word of 0 means the application is being deactivated; activation is ignored.
        if (call.message == WM_ACTIVATEAPP && LOWORD(call.wParam) == 0) {
            // Posted, so it is handled later from the message queue, whereas the listeners are
            // told at once.
            PostMessage(call.hwnd, MasterMessage(), mmcApplicationDeactivated, 0);
            NotifyMouseListeners(nullptr, WM_ACTIVATEAPP);
        }
    }
    return CallNextHookEx(callWndHook, code, wParam, lParam);
}

}  // namespace

void InstallThreadHooks() {
    // The thread id limits the hook to the calling thread, so this has to run on the GUI thread. A
    // second call keeps the hooks already there.
    if (!messageHook) messageHook = SetWindowsHookEx(WH_GETMESSAGE, MessageHookProc, GetCurrentThreadId());
    if (!callWndHook) callWndHook = SetWindowsHookEx(WH_CALLWNDPROC, CallWndHookProc, GetCurrentThreadId());
}

void RemoveThreadHooks() {
    if (messageHook) UnhookWindowsHookEx(messageHook);
    // Cleared so that a repeated removal does nothing and a later install sets the hook again.
    messageHook = nullptr;
    if (callWndHook) UnhookWindowsHookEx(callWndHook);
    callWndHook = nullptr;
}

bool ThreadHooksInstalled() { return messageHook && callWndHook; }

// Replaces both callbacks together; a caller that fills one slot has to carry over the other.
void SetWheelRouting(TQzWheelRouting routing) { Routing() = std::move(routing); }
const TQzWheelRouting& WheelRouting() { return Routing(); }
