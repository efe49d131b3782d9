// The one timer that delays the OnChange of edits with a TimeChange: it
// waits for one edit at a time, and each new change restarts the delay.
#include <memory>

#include "lib/entry/edit.h"
#include "lib/foundation/runtime/timers.h"

class TQzTimerChange : public TQzTimer {
public:
    TQzTimerChange() : TQzTimer(nullptr) {
        OnTimer = [this](TObject*) { Tick(); };
    }
    TQzCustomEdit* Edit = nullptr;

private:
    void Tick() {
        SetEnabled(false);
        if (TQzCustomEdit* edit = Edit) edit->DelayedChange();
    }
};

namespace {
std::unique_ptr<TQzTimerChange>& ChangeTimer() {
    static std::unique_ptr<TQzTimerChange> timer;
    return timer;
}
}  // namespace

void StartChangeTimer(TQzCustomEdit* edit) {
    auto& timer = ChangeTimer();
    if (!timer) timer = std::make_unique<TQzTimerChange>();
    timer->SetEnabled(false);
    timer->Edit = edit;
    if (!edit) return;
    timer->SetInterval(edit->TimeChange());
    timer->SetEnabled(true);
}

TQzCustomEdit* ChangeTimerEdit() {
    const auto& timer = ChangeTimer();
    return timer ? timer->Edit : nullptr;
}
