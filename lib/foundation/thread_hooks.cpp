/*
 * Installs and removes two message hooks for one thread and distributes what they see. The first
 * looks at messages taken from the queue and sends buttons, moves and wheel turns down separate
 * paths; the second looks at sent messages for the application's deactivation. The wheel path
 * depends on replaceable callbacks kept in one shared object, and works without them. Every
 * message continues along the hook chain afterwards.
 */
#include "lib/foundation/thread_hooks.h"

#include "lib/foundation/master_messages.h"
#include "lib/foundation/mouse_wheel.h"
#include "platform/controls/control.h"
#include "platform/controls/win_control.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"

namespace {

// Null while the hook is not installed; install and removal both rely on this.
HHOOK messageHook = nullptr;
HHOOK callWndHook = nullptr;

// The local static gives hook code and setter the same object, created at the first call.
TQzWheelRouting& wheelRouting() {
    static TQzWheelRouting routing;
    return routing;
}

// Left-button releases and the non-client left double click are not routed:
// a release ends what its press started, which the listeners already saw.
bool isRoutedButton(UINT message) {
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

void routeButton(const MSG& message) {
    TControl* target = nullptr;
    if (TWinControl* window = FindControl(message.hwnd)) {
        target = window->ControlAtPos(LParamToPoint(message.lParam), true, false);
        // Falls back to the window when no child control lies under the pointer.
        if (!target) target = window;
    }
    // Listeners also hear of presses outside the library's windows, with a null target.
    NotifyMouseListeners(target, message.message);
}

void routeWheel(const MSG& message) {
    // Runs for the first wheel message seen while no wheel is recorded; later turns skip the
    // refresh.
    if (!WheelPresent()) {
        SetWheelPresent(true);
        RefreshWheelScrollLines();
    }
    // The position in a wheel message is in screen coordinates, unlike that of the client-area
    // button messages.
    TWinControl* window = FindVCLWindow(LParamToPoint(message.lParam));
    const TQzWheelRouting& routing = wheelRouting();
    // Each callback is tested before it is called, since an empty std::function throws when
    // invoked. A menu that scrolls ends the routing here, before the listeners.
    if (window && routing.MenuScrolls && routing.MenuScrolls(window)) {
        window->Perform(MouseWheelMessage(), message.wParam, message.lParam);
        return;
    }
    // Null when the pointer is over no library window, when the slot is unset or when no box wants
    // the turn; the listeners are notified in all three cases.
    TWinControl* scrollBox = window && routing.ScrollBoxFor ? routing.ScrollBoxFor(window) : nullptr;
    NotifyMouseListeners(window, WM_MOUSEWHEEL);
    if (scrollBox) scrollBox->Perform(MouseWheelMessage(), message.wParam, message.lParam);
}

LRESULT messageHookProc(int code, WPARAM wParam, LPARAM lParam) {
    // With any other code the message is not examined, only passed along.
    if (code == HC_ACTION) {
        const MSG& message = *reinterpret_cast<const MSG*>(lParam);
        if (isRoutedButton(message.message)) routeButton(message);
        else if (message.message == WM_MOUSEMOVE) BroadcastHintChange();
        else if (message.message == WM_MOUSEWHEEL) routeWheel(message);
    }
    return CallNextHookEx(messageHook, code, wParam, lParam);
}

LRESULT callWndHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const CWPSTRUCT& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        // WM_ACTIVATEAPP arrives for both directions; a low word of 0 picks out the loss of
        // activation.
        if (call.message == WM_ACTIVATEAPP && LOWORD(call.wParam) == 0) {
            // Posting returns at once, so the window handles this message after the current one,
            // while the listeners below are called directly.
            PostMessage(call.hwnd, MasterMessage(), mmcApplicationDeactivated, 0);
            NotifyMouseListeners(nullptr, WM_ACTIVATEAPP);
        }
    }
    return CallNextHookEx(callWndHook, code, wParam, lParam);
}

}  // namespace

void InstallThreadHooks() {
    // Each hook is tested by itself, so a call after a partial failure retries just the missing
    // one. Both are bound to the calling thread.
    if (!messageHook) messageHook = SetWindowsHookEx(WH_GETMESSAGE, messageHookProc, GetCurrentThreadId());
    if (!callWndHook) callWndHook = SetWindowsHookEx(WH_CALLWNDPROC, callWndHookProc, GetCurrentThreadId());
}

void RemoveThreadHooks() {
    if (messageHook) UnhookWindowsHookEx(messageHook);
    // Resetting the handle lets the hook be installed again later.
    messageHook = nullptr;
    if (callWndHook) UnhookWindowsHookEx(callWndHook);
    callWndHook = nullptr;
}

// True only with both hooks in place; one alone counts as not installed.
bool ThreadHooksInstalled() { return messageHook && callWndHook; }

// The whole object is exchanged, so a slot left empty in the argument drops the callback set
// earlier.
void SetWheelRouting(TQzWheelRouting routing) { wheelRouting() = std::move(routing); }
