// The queue of the GUI thread: posted messages (from any thread), input,
// WM_QUIT, paints and timers, taken in that order; and the loop primitives.
#include <algorithm>
#include <cctype>
#include <map>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/rtl/clock.h"
#include "platform/rtl/threads.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/window_system.h"

namespace wnd {

namespace {

bool PostToQueue(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TSystem& s = System();
    MSG m{window, message, wParam, lParam, GetTickCount(), {}};
    // The cursor position is read on the main thread only; a message posted from another thread
    // carries a zero point.
    if (IsMainThread()) m.pt = s.CursorPos;
    {
        // The lock ends with this block, before WakeQueue, so the thread being woken does not find
        // it still held.
        std::lock_guard guard(s.PostedLock);
        s.Posted.push_back(m);
    }
    WakeQueue();
    return true;
}

// Where the messages of the program's running loops stop piling up: a
// handler that posts to itself forever still lets ProcessPendingMessages return.
constexpr int MaxPendingMessages = 100000;

}  // namespace

// Drops what is still queued for `window`, in any position. The match is on the exact handle, so
// null drops the messages posted without a window.
void RemovePostedFor(HWND window) {
    TSystem& s = System();
    std::lock_guard guard(s.PostedLock);
    s.Posted.erase(std::remove_if(s.Posted.begin(), s.Posted.end(), [&](const MSG& m) { return m.hwnd == window; }),
                   s.Posted.end());
}

}  // namespace wnd

using namespace wnd;

DWORD GetCurrentThreadId() { return DWORD(::syscall(SYS_gettid)); }

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window) {
        TSystem& s = System();
        // The main thread looks the window up without the lock; other threads must hold
        // WindowsLock while they read the table. The window may still go before its message is
        // taken, in which case DispatchMessage finds no window and answers 0.
        if (IsMainThread()) {
            if (!Find(window)) return false;
        } else {
            std::lock_guard guard(s.WindowsLock);
            if (!s.Windows.count(reinterpret_cast<uintptr_t>(window))) return false;
        }
    }
    return PostToQueue(window, message, wParam, lParam);
}

// Sets a flag instead of queueing an entry, so PeekMessage reports WM_QUIT only once no posted
// message matches. A second call before that replaces the exit code.
void PostQuitMessage(int exitCode) {
    TSystem& s = System();
    s.QuitPosted = true;
    s.QuitCode = exitCode;
}

// Even with PM_NOREMOVE this is more than a look: it runs CheckSynchronize on the main thread and
// lets the backend collect events without waiting.
bool PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
    if (!message) return false;
    if (IsMainThread()) CheckSynchronize();
    CurrentBackend().WaitForEvents(0);
    TSystem& s = System();
    const bool removing = (remove & PM_REMOVE) != 0;
    // Zero for both bounds means no filter; otherwise both ends count, so WM_TIMER for both lets
    // only timers through.
    const bool all = first == 0 && last == 0;
    auto inRange = [&](UINT m) { return all || (m >= first && m <= last); };

    MSG found;
    bool got = false;
    {
        std::lock_guard guard(s.PostedLock);
        for (auto it = s.Posted.begin(); it != s.Posted.end(); ++it) {
            if ((window && it->hwnd != window) || !inRange(it->message)) continue;
            found = *it;
            if (removing) s.Posted.erase(it);
            got = true;
            break;
        }
    }
    // A peek for one window does not see the quit flag, which stays set until a removing peek
    // without a window takes it.
    if (!got && s.QuitPosted && !window && inRange(WM_QUIT)) {
        found = MSG{nullptr, WM_QUIT, WPARAM(s.QuitCode), 0, GetTickCount(), s.CursorPos};
        if (removing) s.QuitPosted = false;
        got = true;
    }
    if (!got) got = NextInputMessage(window, first, last, &found, removing);
    if (!got && inRange(WM_PAINT)) got = NextPaintMessage(window, &found);
    if (!got && inRange(WM_TIMER)) got = NextTimerMessage(window, &found, removing);
    if (!got) {
        PresentDirtyWindows();
        return false;
    }
    if (removing) {
        s.LastMessageTime = found.time;
        s.LastMessagePos = found.pt;
        UpdateSyncKeyState(found);
        // The hook gets the address of `found` before it is copied out, so its changes reach the
        // caller.
        if (HasHooks(WH_GETMESSAGE)) CallHooks(WH_GETMESSAGE, HC_ACTION, PM_REMOVE, LPARAM(&found));
    }
    *message = found;
    return true;
}

int GetMessage(MSG* message, HWND window, UINT first, UINT last) {
    if (!message) return -1;
    for (;;) {
        if (PeekMessage(message, window, first, last, PM_REMOVE)) return message->message == WM_QUIT ? 0 : 1;
        const int toTimer = MillisecondsToNextTimer();
        // A negative time means no timer is due, so the wait has no limit. Zero is raised to 1 to
        // keep the loop from spinning; 250 stays 250.
        CurrentBackend().WaitForEvents(toTimer < 0 ? -1 : std::max(toTimer, 1));
    }
}

bool WaitMessage() {
    MSG m;
    // Peeks without removing, so the message that ends the wait is still there for the caller's
    // next GetMessage.
    while (!PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) {
        const int toTimer = MillisecondsToNextTimer();
        CurrentBackend().WaitForEvents(toTimer < 0 ? -1 : std::max(toTimer, 1));
    }
    return true;
}

LRESULT DispatchMessage(const MSG* message) {
    if (!message) return 0;
    // Runs before the window lookup, so a timer callback needs no window. When it is not taken
    // here, the message goes on to the window procedure.
    if (message->message == WM_TIMER && message->lParam && DispatchTimerProc(*message)) return 0;
    TWindow* w = Find(message->hwnd);
    if (!w) return 0;
    const HWND handle = message->hwnd;
    WNDPROC procedure = w->Proc ? w->Proc : DefWindowProc;
    if (message->message == WM_MOUSEWHEEL) {
        TSystem& s = System();
        // The old route is captured before the new one is set and comes back on return, so a wheel
        // message dispatched inside another leaves the outer route intact.
        TScopeExit restore([&s, old = s.WheelRoute] { s.WheelRoute = old; });
        s.WheelRoute = handle;
        return CallWindowProc(procedure, handle, message->message, message->wParam, message->lParam);
    }
    if (message->message != WM_PAINT)
        return CallWindowProc(procedure, handle, message->message, message->wParam, message->lParam);
    // Read before the call because the procedure may destroy the window; afterwards only the
    // handle and this count are used, not `w`.
    const unsigned validations = w->Validations;
    const LRESULT result = CallWindowProc(procedure, handle, WM_PAINT, message->wParam, message->lParam);
    FinishPaintMessage(handle, validations);
    return result;
}

UINT RegisterWindowMessage(const String& name) {
    static std::map<String, UINT> registered;
    static UINT next = FirstRegisteredMessage;
    if (name.empty()) return 0;
    String key = name;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    auto it = registered.find(key);
    if (it != registered.end()) return it->second;
    // Once the range is used up, new names get 0 while names already registered keep their number.
    if (next > LastRegisteredMessage) return 0;
    registered.emplace(key, next);
    return next++;
}

DWORD GetMessageTime() { return System().LastMessageTime; }

int ProcessPendingMessages() {
    int count = 0;
    MSG m;
    while (count < MaxPendingMessages && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            // Left for the program's own loop to see.
            PostQuitMessage(int(m.wParam));
            // Without leaving here, the next peek would take the same WM_QUIT again.
            break;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
        ++count;
    }
    // Needed because the loop can also end at the limit or on WM_QUIT, without the empty peek that
    // presents the windows.
    PresentDirtyWindows();
    return count;
}
