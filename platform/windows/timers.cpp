// Timers. A due timer gives a WM_TIMER when the queue has nothing else to
// give; it is made at that moment, so a timer never has more than one
// waiting, however long the program was busy.
#include <algorithm>
#include <limits>

#include "platform/rtl/clock.h"
#include "platform/windows/internal/window_system.h"

namespace wnd {

namespace {

std::vector<TTimer>::iterator FindTimer(HWND window, UINT_PTR id) {
    auto& timers = System().Timers;
    return std::find_if(timers.begin(), timers.end(),
                        [&](const TTimer& t) { return t.Window == window && t.Id == id; });
}

}  // namespace

bool NextTimerMessage(HWND filter, MSG* message, bool remove) {
    auto& timers = System().Timers;
    const UInt64 now = GetTickCount64();
    TTimer* due = nullptr;
    for (TTimer& t : timers) {
        if (t.Due > now || (filter && t.Window != filter)) continue;
        if (!due || t.Due < due->Due) due = &t;
    }
    if (!due) return false;
    *message = MSG{due->Window, WM_TIMER, due->Id, due->Proc ? due->Token : 0, GetTickCount(), System().CursorPos};
    if (remove) due->Due = now + due->Elapse;
    return true;
}

int MillisecondsToNextTimer() {
    const auto& timers = System().Timers;
    if (timers.empty()) return -1;
    const UInt64 now = GetTickCount64();
    UInt64 next = std::numeric_limits<UInt64>::max();
    for (const TTimer& t : timers) next = std::min(next, t.Due);
    return next <= now ? 0 : int(std::min<UInt64>(next - now, UInt64(std::numeric_limits<int>::max())));
}

void KillTimersOf(HWND window) {
    auto& timers = System().Timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const TTimer& t) { return t.Window == window; }),
                 timers.end());
}

bool DispatchTimerProc(const MSG& message) {
    if (message.message != WM_TIMER || !message.lParam) return false;
    auto& timers = System().Timers;
    auto it = std::find_if(timers.begin(), timers.end(), [&](const TTimer& t) { return t.Token == message.lParam; });
    if (it == timers.end()) return false;
    // A copy: the procedure may kill or reset its own timer.
    TIMERPROC procedure = it->Proc;
    procedure(message.hwnd, WM_TIMER, message.wParam, message.time);
    return true;
}

}  // namespace wnd

using namespace wnd;

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC procedure) {
    if (window && !Find(window)) return 0;
    TSystem& s = System();
    elapseMs = std::clamp<UINT>(elapseMs, USER_TIMER_MINIMUM, 0x7FFFFFFF);
    auto it = s.Timers.end();
    if (window || id) it = FindTimer(window, id);
    if (!window && it == s.Timers.end()) {
        // Ids of window-less timers are the system's to choose.
        do {
            id = s.NextTimerId++;
        } while (id == 0 || FindTimer(nullptr, id) != s.Timers.end());
    }
    if (it == s.Timers.end()) {
        s.Timers.push_back(TTimer{window, id, 0, nullptr, 0, s.NextTimerToken++});
        it = s.Timers.end() - 1;
    }
    it->Elapse = elapseMs;
    it->Proc = std::move(procedure);
    it->Due = GetTickCount64() + elapseMs;
    return id;
}

bool KillTimer(HWND window, UINT_PTR id) {
    auto& timers = System().Timers;
    auto it = FindTimer(window, id);
    if (it == timers.end()) return false;
    timers.erase(it);
    return true;
}
