// Hooks of the GUI thread: seeing retrieved and sent messages, changing
// and emptying them, swallowing keys, and the chain.
#include "window_fixture.h"

namespace {

// Installs lambdas as hooks and compares what they record with what the windows then receive. A
// typical test sets a hook, drives it with SendMessage, PostMessage or key presses on Screen, and
// reads both its own list and the fixture's log through Sent. Sent messages have run through hook
// and window by the time SendMessage returns, while posted ones and keys need
// ProcessPendingMessages first. The lambdas capture locals by reference, so a hook can use a
// handle that is assigned only after the lambda was made.
class Hooks : public TWindowTest {};

TEST_F(Hooks, GetMessageHookSeesTakenMessagesAndMayChangeOrEmptyThem) {
    HWND w = Top(Bounds(0, 0, 50, 50));
    Settle();
    std::vector<UINT> seen;
    HHOOK hook = SetWindowsHookEx(
        WH_GETMESSAGE,
        [&](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            auto* m = reinterpret_cast<MSG*>(lParam);
            if (code == HC_ACTION && wParam == PM_REMOVE) {
                // Recorded before the message is overwritten below, so the list holds WM_USER + 2
                // and not the 0 that MSG{} leaves behind.
                seen.push_back(m->message);
                if (m->message == WM_USER + 1) m->wParam = 99;
                if (m->message == WM_USER + 2) *m = MSG{};
            }
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        GetCurrentThreadId());
    ASSERT_TRUE(hook);
    PostMessage(w, WM_USER + 1, 1, 0);
    PostMessage(w, WM_USER + 2, 2, 0);
    MSG m;
    // The hook counts only calls with PM_REMOVE, so a peek that leaves the message in the queue
    // must add nothing to the list.
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(seen.empty());  // looking is not taking
    ProcessPendingMessages();
    EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
    const auto first = Sent(WM_USER + 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].WParam, 99u);
    EXPECT_TRUE(Sent(WM_USER + 2).empty());  // emptied: arrives as WM_NULL, to nobody
    EXPECT_TRUE(UnhookWindowsHookEx(hook));
    EXPECT_FALSE(UnhookWindowsHookEx(hook));
}

TEST_F(Hooks, CallWndProcHookSeesSentMessagesOnly) {
    // Created without WS_VISIBLE so that no window is active yet; the visible one made further
    // down then brings the activation that sends WM_ACTIVATEAPP.
    HWND w = Top(Bounds(0, 0, 50, 50), WS_POPUP);
    Settle();
    std::vector<std::pair<HWND, UINT>> seen;
    HHOOK hook = SetWindowsHookEx(
        WH_CALLWNDPROC,
        [&](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
            // The lower bound keeps the system's own messages out, so the list can be compared
            // exactly.
            if (code == HC_ACTION && call->message >= WM_USER) seen.push_back({call->hwnd, call->message});
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        0);
    SendMessage(w, WM_USER + 1, 0, 0);
    // A posted message is dispatched from the queue rather than sent, so this hook must not see it
    // even after it is delivered.
    PostMessage(w, WM_USER + 2, 0, 0);
    ProcessPendingMessages();
    EXPECT_EQ(seen, (std::vector<std::pair<HWND, UINT>>{{w, WM_USER + 1}}));
    // It also sees what the window system sends, such as activation.
    seen.clear();
    bool sawActivateApp = false;
    HHOOK second = SetWindowsHookEx(
        WH_CALLWNDPROC,
        [&](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_ACTIVATEAPP) sawActivateApp = true;
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        0);
    HWND shown = Top(Bounds(0, 0, 50, 50), WS_POPUP | WS_VISIBLE);
    EXPECT_TRUE(sawActivateApp);
    EXPECT_EQ(GetActiveWindow(), shown);
    UnhookWindowsHookEx(second);
    UnhookWindowsHookEx(hook);
}

TEST_F(Hooks, ChainRunsNewestFirstAndStopsWhereAHookDoesNotCallOn) {
    std::vector<String> order;
    HHOOK older = nullptr, newer = nullptr;
    older = SetWindowsHookEx(
        WH_CALLWNDPROC,
        [&](int code, WPARAM w, LPARAM l) {
            order.push_back("older");
            return CallNextHookEx(older, code, w, l);
        },
        0);
    newer = SetWindowsHookEx(
        WH_CALLWNDPROC,
        [&](int code, WPARAM w, LPARAM l) -> LRESULT {
            order.push_back("newer");
            if (reinterpret_cast<const CWPSTRUCT*>(l)->message == WM_USER + 1) return 0;  // does not call on
            return CallNextHookEx(newer, code, w, l);
        },
        0);
    // Creating the window already sends messages through both hooks, which is why the order is
    // cleared before the first check.
    HWND w = Top(Bounds(0, 0, 50, 50));
    order.clear();
    SendMessage(w, WM_USER, 0, 0);
    EXPECT_EQ(order, (std::vector<String>{"newer", "older"}));
    order.clear();
    SendMessage(w, WM_USER + 1, 0, 0);
    EXPECT_EQ(order, (std::vector<String>{"newer"}));
    EXPECT_EQ(Sent(WM_USER + 1).size(), 1u);  // the window hears it anyway
    // Only the GUI thread has hooks.
    EXPECT_EQ(SetWindowsHookEx(
                  WH_CALLWNDPROC, [](int, WPARAM, LPARAM) { return LRESULT(0); }, GetCurrentThreadId() + 1),
              nullptr);
}

TEST_F(Hooks, KeyboardHookSeesKeysBeforeTheQueueAndMaySwallowThem) {
    HWND w = Top(Bounds(0, 0, 50, 50), WS_POPUP | WS_VISIBLE);
    Settle();
    std::vector<std::pair<WPARAM, LPARAM>> seen;
    HHOOK hook = SetWindowsHookEx(
        WH_KEYBOARD,
        [&](int code, WPARAM key, LPARAM lParam) -> LRESULT {
            seen.push_back({key, lParam});
            if (key == 'Q') return 1;  // swallowed
            return CallNextHookEx(nullptr, code, key, lParam);
        },
        0);
    Screen->KeyDown('Q');
    Screen->KeyUp('Q');
    Screen->KeyDown('W');
    Screen->KeyDown('W');  // held: a repeat
    Screen->KeyUp('W');
    ProcessPendingMessages();
    // Q down and up are entries 0 and 1, then W down, its repeat and its release are 2, 3 and 4.
    // Swallowed keys are counted too, because the hook records before it decides.
    ASSERT_EQ(seen.size(), 5u);
    // Bit 30: the key was down before; bit 31: it is going up.
    const LPARAM previous = LPARAM(1) << 30, release = LPARAM(1) << 31;
    EXPECT_EQ(seen[2].second & (previous | release), 0);
    EXPECT_EQ(seen[3].second & (previous | release), previous);
    EXPECT_EQ(seen[4].second & (previous | release), previous | release);
    std::vector<WPARAM> downs;
    for (const TLogged& l : Sent(WM_KEYDOWN)) downs.push_back(l.WParam);
    // Both W presses arrive, the repeat as a second WM_KEYDOWN, and Q is missing since the hook
    // returned 1 for it.
    EXPECT_EQ(downs, (std::vector<WPARAM>{'W', 'W'}));
    EXPECT_TRUE(Sent(WM_KEYUP).size() == 1 && Sent(WM_KEYUP)[0].WParam == 'W');
    UnhookWindowsHookEx(hook);
    (void)w;
}

TEST_F(Hooks, AHookMayUnhookItselfWhileRunning) {
    HHOOK self = nullptr;
    int calls = 0;
    self = SetWindowsHookEx(
        WH_CALLWNDPROC,
        [&](int code, WPARAM w, LPARAM l) {
            ++calls;
            // The hook removes itself on the first message of the window's creation.
            // CallNextHookEx must still accept the removed handle, and neither the rest of the
            // creation nor the SendMessage below may raise the count above 1.
            UnhookWindowsHookEx(self);
            return CallNextHookEx(self, code, w, l);
        },
        0);
    HWND w = Top(Bounds(0, 0, 50, 50));
    SendMessage(w, WM_USER, 0, 0);
    EXPECT_EQ(calls, 1);
}

}  // namespace
