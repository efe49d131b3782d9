#pragma once
// TQzThreadTimer: a timer with a worker thread of its own, which ticks by
// waiting on an event with the interval as time-out. The handler runs on the
// main thread (Synchronize) or, for work that is safe there, in the worker.
//
// The timer is the worker's one owner: it starts it, and it stops and joins
// it, also a worker that ended on its own (disabled by its handler, a handler
// that raised, an interval of 0 or less). Enabling or disabling from inside
// the handler leaves the worker alone, which then goes on or ends by itself;
// a timer freed from inside its handler hands the worker over to the main
// thread, which frees it once it has ended.
#include <atomic>
#include <memory>

#include "lib/foundation/runtime/timers.h"
#include "platform/rtl/threads.h"

class TQzThTimer;

class TQzThreadTimer : public TQzCustomTimer {
    QZ_OBJECT(TQzThreadTimer, TQzCustomTimer)
public:
    explicit TQzThreadTimer(TComponent* owner);
    // Stops the worker first.
    ~TQzThreadTimer() override;
    // The worker reads the timer's state on each tick.
    void StopWorkers() override { StopThread(); }

    TThreadPriority Priority() const { return FPriority; }
    void SetPriority(TThreadPriority value);
    // Whether the handler runs on the main thread.
    bool Synchronize() const { return FSynchronize; }
    void SetSynchronize(bool value) { FSynchronize = value; }

    // Outside the handler, a running worker for an enabled timer with a
    // positive interval, and none otherwise.
    void SetEnabled(bool value) override;

    // Outside the handler, a worker already there (one that ended on its
    // own, or is ending) is joined and replaced.
    void StartThread();
    void StopThread();

private:
    // Called on the thread that runs this timer's handler, from inside it.
    bool InsideOwnHandler() const;

    std::unique_ptr<TQzThTimer> FThread;
    TThreadPriority FPriority = tpNormal;
    std::atomic<bool> FSynchronize{true};
};
