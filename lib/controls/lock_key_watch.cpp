#include "lib/controls/lock_key_watch.h"

#include "lib/foundation/runtime/master_messages.h"
#include "platform/rtl/keys.h"
#include "platform/windows/windows.h"

namespace {

constexpr Word WatchedLockKeys[] = {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL};

struct TLockKeyWatch {
    Integer Users = 0;
    HHOOK MessageHook = nullptr;
    HHOOK CallHook = nullptr;
    bool Toggled[std::size(WatchedLockKeys)] = {};
};

TLockKeyWatch& LockKeyWatch() {
    static TLockKeyWatch watch;
    return watch;
}

bool LockKeyToggled(Word key) { return (GetKeyState(key) & 0x01) != 0; }

bool IsLockWatchKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

// The key states are those of the message just taken from the queue.
LRESULT LockKeyMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && IsLockWatchKeyMessage(reinterpret_cast<const MSG*>(lParam)->message)) CheckLockKeys();
    return CallNextHookEx(LockKeyWatch().MessageHook, code, wParam, lParam);
}

LRESULT LockKeyFocusHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const CWPSTRUCT& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call.message == WM_SETFOCUS || (call.message == WM_ACTIVATEAPP && call.wParam != 0)) CheckLockKeys();
    }
    return CallNextHookEx(LockKeyWatch().CallHook, code, wParam, lParam);
}

}  // namespace

TQzLockKeyWatcher::TQzLockKeyWatcher() {
    TLockKeyWatch& watch = LockKeyWatch();
    if (watch.Users++ > 0) return;
    for (size_t i = 0; i < std::size(WatchedLockKeys); ++i) watch.Toggled[i] = LockKeyToggled(WatchedLockKeys[i]);
    watch.MessageHook = SetWindowsHookEx(WH_GETMESSAGE, LockKeyMessageHook, GetCurrentThreadId());
    watch.CallHook = SetWindowsHookEx(WH_CALLWNDPROC, LockKeyFocusHook, GetCurrentThreadId());
}

TQzLockKeyWatcher::~TQzLockKeyWatcher() {
    TLockKeyWatch& watch = LockKeyWatch();
    if (--watch.Users > 0) return;
    if (watch.MessageHook) UnhookWindowsHookEx(watch.MessageHook);
    if (watch.CallHook) UnhookWindowsHookEx(watch.CallHook);
    watch.MessageHook = nullptr;
    watch.CallHook = nullptr;
}

void CheckLockKeys() {
    TLockKeyWatch& watch = LockKeyWatch();
    for (size_t i = 0; i < std::size(WatchedLockKeys); ++i) {
        const bool toggled = LockKeyToggled(WatchedLockKeys[i]);
        if (toggled == watch.Toggled[i]) continue;
        watch.Toggled[i] = toggled;
        NotifyAllLinks(mmcLockKeyToggled, LPARAM(WatchedLockKeys[i]));
    }
}
