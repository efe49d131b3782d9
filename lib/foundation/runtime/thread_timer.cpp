#include "lib/foundation/runtime/thread_timer.h"

#include <exception>
#include <thread>

#include "platform/classes/properties.h"
#include "platform/classes/type_names.h"
#include "platform/controls/core/application.h"

QZ_ENUM_NAMES(TThreadPriority, tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical)

// The worker of a TQzThreadTimer.
class TQzThTimer : public TThread {
    QZ_OBJECT(TQzThTimer, TThread)
public:
    // Made suspended: the owner keeps it before it starts it, so that the
    // worker's handler always finds the owner's field holding it.
    explicit TQzThTimer(TQzThreadTimer* owner);
    // Unless it frees itself: stops and joins the thread.
    ~TQzThTimer() override;

    // Whether the calling thread is inside the owner's handler run by this worker.
    bool InHandlerOnThisThread() const { return FHandlerThread.load() == std::this_thread::get_id(); }
    // Asks the thread to end and wakes it.
    void Stop();
    // The owner goes while its handler runs: the worker forgets it, ends after
    // the handler and is freed on the main thread.
    void Release();

protected:
    void Execute() override;

private:
    // One tick; false when the handler raised.
    bool Tick();
    // Runs the handler of the owner still there and enabled, on this thread.
    bool RunHandler();

    std::atomic<TQzThreadTimer*> FOwner;
    TSyncEvent FEvent{false, false};
    std::atomic<std::thread::id> FHandlerThread{};
};

QZ_DEFINE_CLASS(TQzThTimer)

QZ_PUBLISHED(TQzThreadTimer, TQzCustomTimer) {
    prop("Priority", &T::Priority, &T::SetPriority).def(tpNormal);
    prop("Synchronize", &T::Synchronize, &T::SetSynchronize).def(true);
}

// ---- TQzThTimer ----

TQzThTimer::TQzThTimer(TQzThreadTimer* owner) : FOwner(owner) { SetPriority(owner->Priority()); }

TQzThTimer::~TQzThTimer() {
    if (FreeOnTerminate()) return;
    Stop();
    if (Started()) WaitFor();
}

void TQzThTimer::Stop() {
    Terminate();
    FEvent.SetEvent();
}

void TQzThTimer::Release() {
    FOwner = nullptr;
    SetFreeOnTerminate(true);
    Stop();
}

void TQzThTimer::Execute() {
    while (!Terminated()) {
        TQzThreadTimer* owner = FOwner;
        if (!owner || !owner->Enabled()) return;
        const Integer interval = owner->Interval();
        // Nothing would stop a zero time-out from ticking without pause.
        if (interval <= 0) return;
        if (FEvent.WaitFor(LongWord(interval)) != wrTimeout || Terminated()) return;
        if (!Tick()) return;
    }
}

bool TQzThTimer::Tick() {
    TQzThreadTimer* owner = FOwner;
    if (!owner) return false;
    if (!owner->Synchronize()) return RunHandler();
    bool ok = true;
    TThread::Synchronize(this, [this, &ok] { ok = RunHandler(); });
    return ok;
}

bool TQzThTimer::RunHandler() {
    // Stopped or disabled while this tick waited for the main thread.
    if (Terminated()) return true;
    TQzThreadTimer* owner = FOwner;
    if (!owner || !owner->Enabled()) return true;
    std::exception_ptr error;
    FHandlerThread = std::this_thread::get_id();
    try {
        owner->DoTimer();
    } catch (...) {
        error = std::current_exception();
    }
    FHandlerThread = std::thread::id();
    if (!error) return true;
    auto report = [this, error] {
        try {
            std::rethrow_exception(error);
        } catch (...) {
            Application->HandleException(this);
        }
    };
    if (IsMainThread()) report();
    else TThread::Synchronize(this, report);
    return false;
}

// ---- TQzThreadTimer ----

TQzThreadTimer::TQzThreadTimer(TComponent* owner) : TQzCustomTimer(owner) {}

TQzThreadTimer::~TQzThreadTimer() { StopThread(); }

void TQzThreadTimer::SetPriority(TThreadPriority value) {
    FPriority = value;
    if (FThread) FThread->SetPriority(value);
}

bool TQzThreadTimer::InsideOwnHandler() const { return FThread && FThread->InHandlerOnThisThread(); }

void TQzThreadTimer::SetEnabled(bool value) {
    if (Loading()) {
        SetStoredEnabled(value);
        return;
    }
    if (value == Enabled()) return;
    TQzCustomTimer::SetEnabled(value);
    if (Designing() || InsideOwnHandler()) return;
    if (Enabled() && Interval() > 0) StartThread();
    else StopThread();
}

void TQzThreadTimer::StartThread() {
    if (FThread) {
        // The worker looks at Enabled again once the handler returns.
        if (InsideOwnHandler()) return;
        StopThread();
    }
    FThread = std::make_unique<TQzThTimer>(this);
    FThread->Start();
}

void TQzThreadTimer::StopThread() {
    if (!FThread) return;
    if (InsideOwnHandler()) {
        // Joining here would wait for the handler that is running this call.
        FThread.release()->Release();
        return;
    }
    FThread.reset();
}
