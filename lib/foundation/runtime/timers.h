#pragma once
// The library's timers. TQzCustomTimer is their common base: a component
// whose Enabled value read from a form is held back until the form's deferred
// load reaches the timers, after the controls are ready. TQzTimer runs on the
// main thread; all its instances share one system timer, re-armed at every
// pass with the smallest time any of them has left.
#include <atomic>
#include <memory>

#include "platform/classes/component.h"
#include "platform/rtl/events.h"

class TQzLinkEvt;

class TQzCustomTimer : public TComponent {
    QZ_OBJECT(TQzCustomTimer, TComponent)
public:
    // Enabled only at design time; Interval 1000.
    explicit TQzCustomTimer(TComponent* owner);
    ~TQzCustomTimer() override;

    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);
    // Milliseconds.
    Integer Interval() const { return FInterval; }
    virtual void SetInterval(Integer value);

    TQzLinkEvt& Link() const { return *FLink; }

    TNotifyEvent OnTimer;

protected:
    friend class TQzThTimer;
    void Loaded() override;
    // Fires OnTimer unless the timer is being destroyed.
    virtual void DoTimer();
    // The Enabled value read from the form or last requested.
    bool StoredEnabled() const { return FStoredEnabled; }
    void SetStoredEnabled(bool value) { FStoredEnabled = value; }
    bool Designing() const { return ComponentState().Contains(csDesigning); }
    bool Loading() const { return ComponentState().Contains(csLoading); }

private:
    // The deferred load of the timers: the held-back Enabled takes effect.
    void ApplyStoredEnabled();

    // Atomic: a thread timer's worker reads them while the main thread sets them.
    std::atomic<bool> FEnabled;
    std::atomic<bool> FStoredEnabled;
    std::atomic<Integer> FInterval{1000};
    std::unique_ptr<TQzLinkEvt> FLink;
};

class TQzTimer : public TQzCustomTimer {
    QZ_OBJECT(TQzTimer, TQzCustomTimer)
public:
    explicit TQzTimer(TComponent* owner);
    // The last timer to go stops the shared system timer.
    ~TQzTimer() override;

    // At run time a change restarts the count at 0. Enabling first lets a
    // pass count the time already spent for the other timers.
    void SetEnabled(bool value) override;
    void SetInterval(Integer value) override;

private:
    friend struct TQzTimerPass;

    // Milliseconds counted toward the next tick.
    Integer FElapsed = 0;
    // The interval was reached: the next pass fires the timer.
    bool FDue = false;
    // Tells a timer apart from a later one made at the same address.
    UInt64 FSerial;
};
