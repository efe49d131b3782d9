// Timers on a clock the test drives.
#include "window_fixture.h"

namespace {

// Advance only moves the clock, so a due timer shows itself once ProcessPendingMessages or
// PeekMessage next looks.
class Timers : public TWindowTest {};

TEST_F(Timers, WindowTimerFiresWhenDueAndNeverPilesUp) {
    HWND w = Top(Bounds(0, 0, 50, 50));
    Settle();
    EXPECT_EQ(SetTimer(w, 7, 100), 7u);
    // One millisecond short of the elapse is silent; the next one, at exactly 100, is due.
    Advance(99);
    ProcessPendingMessages();
    EXPECT_TRUE(Sent(WM_TIMER).empty());
    Advance(1);
    ProcessPendingMessages();
    ASSERT_EQ(Sent(WM_TIMER).size(), 1u);
    EXPECT_EQ(Sent(WM_TIMER)[0].WParam, 7u);
    // A long wait gives one WM_TIMER, not one per elapse.
    Log().clear();
    Advance(1000);
    ProcessPendingMessages();
    EXPECT_EQ(Sent(WM_TIMER).size(), 1u);
    // Looking at it without taking it does not use it up.
    Advance(100);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    // The clock has stood still since the removal, so the next elapse has not yet passed.
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_TRUE(KillTimer(w, 7));
    EXPECT_FALSE(KillTimer(w, 7));
    Log().clear();
    Advance(1000);
    ProcessPendingMessages();
    EXPECT_TRUE(Sent(WM_TIMER).empty());
}

TEST_F(Timers, SettingAgainRestartsAndChangesTheElapse) {
    HWND w = Top(Bounds(0, 0, 50, 50));
    Settle();
    SetTimer(w, 1, 100);
    Advance(80);
    SetTimer(w, 1, 50);
    // 80 + 40 = 120 ms is past the first elapse, so silence here proves that the old timer was
    // replaced. Ten more make 50 ms since the second call.
    Advance(40);
    ProcessPendingMessages();
    EXPECT_TRUE(Sent(WM_TIMER).empty());
    Advance(10);
    ProcessPendingMessages();
    EXPECT_EQ(Sent(WM_TIMER).size(), 1u);
}

TEST_F(Timers, ProcedureTimersRunOnDispatchWithoutAWindow) {
    std::vector<UINT_PTR> fired;
    // With no window, the id to keep is the one returned, not the 0 passed in.
    const UINT_PTR a = SetTimer(nullptr, 0, 100, [&](HWND window, UINT message, UINT_PTR id, DWORD) {
        EXPECT_EQ(window, nullptr);
        EXPECT_EQ(message, UINT(WM_TIMER));
        fired.push_back(id);
    });
    const UINT_PTR b = SetTimer(nullptr, 0, 250, [&](HWND, UINT, UINT_PTR id, DWORD) {
        fired.push_back(id);
        KillTimer(nullptr, id);  // a one-shot
    });
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_NE(a, b);
    // The passes run at 100, 200 and 300 ms. The timer b falls due at 250, so the third pass runs
    // it before a, due at 300.
    for (int i = 0; i < 3; ++i) {
        Advance(100);
        ProcessPendingMessages();
    }
    EXPECT_EQ(fired, (std::vector<UINT_PTR>{a, a, b, a}));
    fired.clear();
    Advance(500);
    ProcessPendingMessages();
    EXPECT_EQ(fired, (std::vector<UINT_PTR>{a}));
}

TEST_F(Timers, TimersDieWithTheirWindow) {
    HWND w = Top(Bounds(0, 0, 50, 50));
    // There is no Settle here: the WM_TIMER filter below passes over whatever else waits.
    SetTimer(w, 1, 10);
    DestroyWindow(w);
    Advance(100);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(Timers, TooShortAnElapseIsTheMinimum) {
    HWND w = Top(Bounds(0, 0, 50, 50));
    Settle();
    SetTimer(w, 1, 0);
    // An elapse of 0 counts as USER_TIMER_MINIMUM: quiet one millisecond before it, due exactly on
    // it.
    Advance(USER_TIMER_MINIMUM - 1);
    ProcessPendingMessages();
    EXPECT_TRUE(Sent(WM_TIMER).empty());
    Advance(1);
    ProcessPendingMessages();
    EXPECT_EQ(Sent(WM_TIMER).size(), 1u);
}

}  // namespace
