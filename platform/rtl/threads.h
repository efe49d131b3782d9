#pragma once
// Threads and their meeting points with the main thread, locks and events.
//
// The main thread is the one that loaded the runtime. Work handed to it by
// Synchronize or Queue runs when it calls CheckSynchronize, which the message
// loop does.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/rtl/events.h"
#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

using TThreadMethod = std::function<void()>;

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };
enum TWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError };

constexpr LongWord INFINITE = 0xFFFFFFFF;

class Exception;

// A thread whose work is the Execute of a derived class.
//
// A thread is created suspended: Execute cannot start before the most-derived
// constructor has finished, so it starts with Start (or Resume) once the object
// is complete; CreateStarted makes and starts one in a single step.
//
// Freeing a thread that still runs terminates it and waits for it. A derived
// class whose Execute uses its own members does that in its own destructor
// (Terminate, then WaitFor), since they are gone by the time ~TThread runs.
// With FreeOnTerminate the finished thread is freed on the main thread
// (through Queue), which is also where it is joined.
class TThread : public TObject {
    QZ_OBJECT(TThread, TObject)
public:
    TThread();
    ~TThread() override;

    template <class T, class... Args>
    static T* CreateStarted(Args&&... args) {
        std::unique_ptr<T> thread(new T(std::forward<Args>(args)...));
        thread->Start();
        return thread.release();
    }

    // Raises EThread "Cannot call Start on a running or suspended thread" when
    // already started.
    void Start();
    // Starts a thread not started yet; does nothing to one that runs.
    void Resume();
    // Only asks: Execute is expected to look at Terminated and return.
    void Terminate() { FTerminated = true; }
    // Waits until Execute has returned and returns ReturnValue. Called on the
    // main thread it keeps running Synchronize and Queue work meanwhile, so a
    // thread waiting for the main thread cannot deadlock it. Not allowed with
    // FreeOnTerminate (the thread may be gone by then) nor from the thread itself.
    LongWord WaitFor();

    bool Terminated() const { return FTerminated; }
    bool Started() const { return FStarted; }
    bool Finished() const { return FFinished; }
    bool FreeOnTerminate() const { return FFreeOnTerminate; }
    void SetFreeOnTerminate(bool value) { FFreeOnTerminate = value; }
    // Kept for those who read it; the operating system's scheduling is left alone.
    TThreadPriority Priority() const { return FPriority; }
    void SetPriority(TThreadPriority value) { FPriority = value; }
    LongWord ReturnValue() const { return FReturnValue; }
    std::thread::id ThreadID() const { return FThreadID.load(); }
    // The exception that ended Execute, or nullptr. An exception of another
    // kind than Exception is kept as an Exception with its text.
    const Exception* FatalException() const { return FFatalException; }

    // Runs on the main thread, with this thread as Sender, once Execute has returned.
    TNotifyEvent OnTerminate;

    // Runs method on the main thread and waits for it; an exception it raises
    // is raised again here. On the main thread it runs at once.
    static void Synchronize(TThread* thread, const TThreadMethod& method);
    // Hands method to the main thread without waiting (at once on the main thread).
    static void Queue(TThread* thread, const TThreadMethod& method);

protected:
    virtual void Execute() = 0;
    // Fires OnTerminate through Synchronize.
    virtual void DoTerminate();
    void Synchronize(const TThreadMethod& method) { Synchronize(this, method); }
    void Queue(const TThreadMethod& method) { Queue(this, method); }
    void SetReturnValue(LongWord value) { FReturnValue = value; }

private:
    void Run();
    // Waits for the OS thread to end; on the main thread, running queued work meanwhile.
    void Join();
    void KeepFatal(std::exception_ptr error);

    std::thread FHandle;
    std::atomic<std::thread::id> FThreadID{};
    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FStarted{false};
    std::atomic<bool> FFinished{false};
    std::atomic<bool> FFreeOnTerminate{false};
    TThreadPriority FPriority = tpNormal;
    std::atomic<LongWord> FReturnValue{0};
    std::exception_ptr FFatalHolder;
    const Exception* FFatalException = nullptr;
};

// Runs the work that other threads handed to the main thread; waits up to
// timeoutMs for some when there is none. Returns whether anything ran. Raises
// EThread when not called on the main thread. An exception from queued work
// propagates; the rest stays queued for the next call.
bool CheckSynchronize(int timeoutMs = 0);
// Called (on the queuing thread) whenever work is handed to the main thread,
// so that a loop waiting for window events can wake up and call CheckSynchronize.
void SetWakeMainThread(std::function<void()> hook);

std::thread::id MainThreadID();
bool IsMainThread();

// A recursive lock: the thread that holds it may enter it again, and leaves as
// often as it entered.
class TCriticalSection : public TObject {
    QZ_OBJECT(TCriticalSection, TObject)
public:
    void Enter() { FMutex.lock(); }
    void Leave() { FMutex.unlock(); }
    bool TryEnter() { return FMutex.try_lock(); }

private:
    std::recursive_mutex FMutex;
};

// An event threads wait for. A manual-reset event stays signalled; an
// auto-reset one lets one waiter through and resets itself.
class TSyncEvent : public TObject {
    QZ_OBJECT(TSyncEvent, TObject)
public:
    explicit TSyncEvent(bool manualReset = false, bool initialState = false)
        : FManualReset(manualReset), FSignaled(initialState) {}

    void SetEvent();
    // timeoutMs INFINITE waits for ever; 0 only tests.
    TWaitResult WaitFor(LongWord timeoutMs);

private:
    std::mutex FMutex;
    std::condition_variable FCondition;
    const bool FManualReset;
    bool FSignaled;
};
