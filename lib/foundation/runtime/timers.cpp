#include "lib/foundation/runtime/timers.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "lib/foundation/runtime/link_objects.h"
#include "platform/classes/properties.h"
#include "platform/rtl/clock.h"
#include "platform/windows/windows.h"

QZ_PUBLISHED(TQzCustomTimer, TComponent) {
    prop("Enabled", &T::Enabled, &T::SetEnabled);
    prop("Interval", &T::Interval, &T::SetInterval).def(1000);
    prop("OnTimer", &T::OnTimer);
}

QZ_DEFINE_CLASS(TQzTimer)

// ---- TQzCustomTimer ----

TQzCustomTimer::TQzCustomTimer(TComponent* owner)
    : TComponent(owner),
      FEnabled(Designing()),
      FStoredEnabled(Designing()),
      FLink(std::make_unique<TQzLinkEvt>(this, lnkTimer)) {
    FLink->OnLoaded = [this](TObject*) { ApplyStoredEnabled(); };
}

TQzCustomTimer::~TQzCustomTimer() = default;

void TQzCustomTimer::SetEnabled(bool value) {
    FEnabled = value;
    FStoredEnabled = value;
}

void TQzCustomTimer::SetInterval(Integer value) { FInterval = value; }

void TQzCustomTimer::Loaded() {
    inherited::Loaded();
    FLink->Loaded();
}

void TQzCustomTimer::DoTimer() {
    if (!ComponentState().Contains(csDestroying) && OnTimer) OnTimer(this);
}

void TQzCustomTimer::ApplyStoredEnabled() { SetEnabled(FStoredEnabled); }

// ---- the shared system timer and its passes ----

namespace {

using TTimerList = std::vector<TQzTimer*>;

// Made with the first TQzTimer, freed with the last.
std::unique_ptr<TTimerList> timers;
// The one system timer, 0 when none runs, and the tick it was armed at.
UINT_PTR sharedTimerId = 0;
Cardinal armedTick = 0;
// Stops a pass from running inside another (a handler that sets a timer).
bool passRunning = false;
UInt64 nextSerial = 1;

// The milliseconds since the timer was armed; 0 when none ran.
Cardinal StopSharedTimer() {
    if (sharedTimerId == 0) return 0;
    KillTimer(nullptr, sharedTimerId);
    sharedTimerId = 0;
    return GetTickCount() - armedTick;
}

void ArmSharedTimer(Integer ms);

// Clears the running flag however the pass ends.
class TPassScope {
public:
    TPassScope() { passRunning = true; }
    ~TPassScope() { passRunning = false; }
    TPassScope(const TPassScope&) = delete;
    TPassScope& operator=(const TPassScope&) = delete;
};

}  // namespace

struct TQzTimerPass {
    struct TDueTimer {
        TQzTimer* Timer;
        UInt64 Serial;
    };

    // Still there: a handler may have freed it, and another may since have
    // been made at the same address.
    static bool Registered(const TDueTimer& due) {
        if (!timers || std::find(timers->begin(), timers->end(), due.Timer) == timers->end()) return false;
        return due.Timer->FSerial == due.Serial;
    }

    // Fires the timers found due by the previous pass, then counts the time
    // since the timer was last armed for every enabled timer and arms it for
    // the shortest time left. A timer whose handler raises ends the firing:
    // the timer is armed as usual before the exception goes on, and the due
    // timers not fired yet fire on the next pass.
    static void Run() {
        if (passRunning) return;
        const TPassScope scope;
        const Cardinal before = StopSharedTimer();
        const Cardinal start = GetTickCount();

        std::vector<TDueTimer> due;
        if (timers)
            for (TQzTimer* timer : *timers)
                if (timer->FDue) due.push_back({timer, timer->FSerial});
        std::exception_ptr error;
        for (const TDueTimer& entry : due) {
            if (!Registered(entry) || !entry.Timer->Enabled()) continue;
            entry.Timer->FDue = false;
            try {
                entry.Timer->DoTimer();
            } catch (...) {
                error = std::current_exception();
            }
            if (Registered(entry)) entry.Timer->FElapsed = 0;
            if (error) break;
        }

        const Int64 delta = Int64(before) + Cardinal(GetTickCount() - start);
        Integer minimum = std::numeric_limits<Integer>::max();
        if (timers) {
            for (TQzTimer* timer : *timers) {
                const Integer interval = timer->Interval();
                if (!timer->Enabled() || interval <= 0) continue;
                const Int64 elapsed = timer->FElapsed + delta;
                if (elapsed >= interval) {
                    timer->FDue = true;
                    timer->FElapsed = interval;
                } else {
                    timer->FElapsed = Integer(elapsed);
                }
                minimum = std::min(minimum, interval - timer->FElapsed);
            }
        }
        armedTick = GetTickCount();
        if (minimum != std::numeric_limits<Integer>::max()) ArmSharedTimer(minimum);
        if (error) std::rethrow_exception(error);
    }
};

namespace {

void ArmSharedTimer(Integer ms) {
    StopSharedTimer();
    sharedTimerId =
        SetTimer(nullptr, 0, UINT(std::max(ms, 1)), [](HWND, UINT, UINT_PTR, DWORD) { TQzTimerPass::Run(); });
}

}  // namespace

// ---- TQzTimer ----

TQzTimer::TQzTimer(TComponent* owner) : TQzCustomTimer(owner), FSerial(nextSerial++) {
    if (!timers) timers = std::make_unique<TTimerList>();
    timers->push_back(this);
}

TQzTimer::~TQzTimer() {
    if (!timers) return;
    timers->erase(std::remove(timers->begin(), timers->end(), this), timers->end());
    if (!timers->empty()) return;
    StopSharedTimer();
    timers.reset();
}

void TQzTimer::SetEnabled(bool value) {
    if (Loading()) {
        SetStoredEnabled(value);
        return;
    }
    if (value == Enabled()) return;
    if (value && !Designing()) TQzTimerPass::Run();
    TQzCustomTimer::SetEnabled(value);
    if (Designing()) return;
    FElapsed = 0;
    FDue = false;
    TQzTimerPass::Run();
}

void TQzTimer::SetInterval(Integer value) {
    if (value == Interval()) return;
    const bool running = !Loading() && !Designing();
    // The time spent since the last pass counts for the other timers only.
    if (running) TQzTimerPass::Run();
    TQzCustomTimer::SetInterval(value);
    if (!running) return;
    FElapsed = 0;
    FDue = false;
    TQzTimerPass::Run();
}
