/*
 * Checks threads, the calls they hand to the main thread, events and critical sections. The test
 * body is the main thread: work given to Synchronize or Queue waits until it calls
 * CheckSynchronize, and WaitFor serves Synchronize as well. Results come back through atomics, or
 * through plain variables that are read only once the worker is finished or that the main thread
 * writes itself.
 */
#include "platform/rtl/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>

#include "platform/rtl/exceptions.h"

namespace {

// A thread whose work is a function; its destructor waits for it, as a thread
// using its own members must.
class TTestThread : public TThread {
public:
    explicit TTestThread(std::function<void(TTestThread&)> work) : FWork(std::move(work)) {}
    ~TTestThread() override {
        // A thread that never started has nothing to wait for, and waiting for one that frees
        // itself raises. Waiting here, not in the base class, keeps FWork and the Execute override
        // alive while the thread still uses them. Tests that already waited get here a second
        // time, so WaitFor has to work on a finished thread.
        if (Started() && !FreeOnTerminate()) {
            // Comes before the wait, or work that loops until Terminated would never end.
            Terminate();
            WaitFor();
        }
    }

    using TThread::Queue;
    using TThread::SetReturnValue;
    using TThread::Synchronize;

protected:
    void Execute() override { FWork(*this); }

private:
    std::function<void(TTestThread&)> FWork;
};

// Runs the main thread's share of the work until done() holds; a test fails
// rather than hangs when it never does.
bool PumpUntil(const std::function<bool()>& done) {
    // The steady clock does not follow changes of the system time, so the limit stays ten seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        CheckSynchronize(10);
    }
    return true;
}

TEST(Thread, WaitForReturnsTheReturnValue) {
    TTestThread thread([](TTestThread& self) { self.SetReturnValue(42); });
    EXPECT_FALSE(thread.Started());
    thread.Start();
    EXPECT_EQ(thread.WaitFor(), 42u);
    EXPECT_TRUE(thread.Finished());
    EXPECT_EQ(thread.FatalException(), nullptr);
    try {
        // A thread object runs once; starting it again raises even after it has finished.
        thread.Start();
        ADD_FAILURE() << "started twice";
    } catch (const EThread& e) {
        EXPECT_EQ(e.Message(), "Cannot call Start on a running or suspended thread");
    }
}

TEST(Thread, TerminateAsksExecuteToStop) {
    std::atomic<int> rounds{0};
    TTestThread thread([&](TTestThread& self) {
        while (!self.Terminated()) {
            ++rounds;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // Resume starts a thread that has not run yet, as Start does. Waiting for three rounds proves
    // that the loop is running before it is asked to stop.
    thread.Resume();
    while (rounds < 3) std::this_thread::yield();
    EXPECT_FALSE(thread.Finished());
    // Ends nothing by itself: the loop stops because it looks at Terminated in each round.
    thread.Terminate();
    thread.WaitFor();
    EXPECT_TRUE(thread.Terminated());
    EXPECT_TRUE(thread.Finished());
}

TEST(Thread, FreeingARunningThreadStopsAndJoinsIt) {
    // Both flags are declared outside the block, so they outlive the thread that writes them.
    std::atomic<bool> running{false};
    std::atomic<bool> stopped{false};
    {
        auto* thread = TThread::CreateStarted<TTestThread>([&](TTestThread& self) {
            running = true;
            while (!self.Terminated()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stopped = true;
        });
        while (!running) std::this_thread::yield();
        // The wait above makes sure that Execute is running at this point. The destructor must not
        // return before the work has set stopped.
        delete thread;
    }
    EXPECT_TRUE(stopped);
}

TEST(Thread, FatalExceptionKeepsWhatEndedExecute) {
    // An exception that leaves Execute ends the thread but not the program; the thread keeps it
    // for reading after WaitFor.
    TTestThread converting([](TTestThread&) { throw EConvertError("'x' is not a valid integer value"); });
    converting.Start();
    converting.WaitFor();
    ASSERT_NE(converting.FatalException(), nullptr);
    EXPECT_STREQ(converting.FatalException()->ClassName(), "EConvertError");
    EXPECT_EQ(converting.FatalException()->Message(), "'x' is not a valid integer value");

    TTestThread foreign([](TTestThread&) { throw std::runtime_error("disk on fire"); });
    foreign.Start();
    foreign.WaitFor();
    ASSERT_NE(foreign.FatalException(), nullptr);
    // An exception from outside the runtime's own classes is kept as one of them, with the text of
    // what() as its message.
    EXPECT_EQ(foreign.FatalException()->Message(), "disk on fire");
}

TEST(Thread, SynchronizeRunsOnTheMainThreadWhenItChecks) {
    std::atomic<int> wakes{0};
    SetWakeMainThread([&] { ++wakes; });
    // The hook refers to the local wakes, so it must be gone before wakes is. Declared later, this
    // object is destroyed earlier, even when the test ends through an exception.
    struct TUnhook {
        ~TUnhook() { SetWakeMainThread(nullptr); }
    } unhook;
    std::thread::id ranOn;
    std::atomic<bool> returned{false};
    TTestThread thread([&](TTestThread& self) {
        self.Synchronize([&] { ranOn = std::this_thread::get_id(); });
        returned = true;
    });
    thread.Start();
    while (wakes == 0) std::this_thread::yield();
    // The work is queued and the thread waits for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The short sleep gives a Synchronize that wrongly returns early the time to show itself.
    EXPECT_FALSE(returned);
    // True means that work was run; the last call of the test returns false because the queue is
    // empty.
    EXPECT_TRUE(CheckSynchronize(1000));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    thread.WaitFor();
    EXPECT_TRUE(returned);
    EXPECT_FALSE(CheckSynchronize());
}

TEST(Thread, SynchronizeRaisesTheMethodsExceptionInTheThread) {
    String seen;
    TTestThread thread([&](TTestThread& self) {
        try {
            // The method throws on the main thread, but the exception is carried back and raised
            // from Synchronize, so this try in the worker catches it.
            self.Synchronize([] { throw EInvalidOperation("Control has no parent window"); });
        } catch (const EInvalidOperation& e) {
            seen = e.Message();
        }
    });
    thread.Start();
    // Serves the queue while waiting; without that the worker would stay inside Synchronize and
    // never finish.
    ASSERT_TRUE(PumpUntil([&] { return thread.Finished(); }));
    EXPECT_EQ(seen, "Control has no parent window");
}

TEST(Thread, WaitForOnTheMainThreadServesSynchronize) {
    int ticks = 0;  // touched only on the main thread
    TTestThread thread([&](TTestThread& self) {
        // Each call returns only after its tick has run, so the main thread has to serve five
        // separate requests during one wait.
        for (int i = 0; i < 5; ++i) self.Synchronize([&] { ++ticks; });
    });
    thread.Start();
    thread.WaitFor();  // would deadlock if it only waited
    EXPECT_EQ(ticks, 5);
}

TEST(Thread, QueueDoesNotWaitForTheMainThread) {
    std::atomic<bool> ran{false};
    TTestThread thread([&](TTestThread& self) { self.Queue([&] { ran = true; }); });
    thread.Start();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls with plain sleeps, because a call that serves the queue could run the work early and
    // spoil the check that ran is still false.
    while (!thread.Finished() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(thread.Finished());
    EXPECT_FALSE(ran);
    // The queued call outlives its thread: it runs now, although the worker has finished.
    EXPECT_TRUE(CheckSynchronize());
    EXPECT_TRUE(ran);
}

TEST(Thread, OnTerminateRunsOnTheMainThread) {
    std::thread::id ranOn;
    TObject* sender = nullptr;
    TTestThread thread([](TTestThread&) {});
    // Set before Start, so the handler is in place however quickly the thread ends. WaitFor
    // returns only after the handler has run, which lets the checks below read both variables at
    // once.
    thread.OnTerminate = [&](TObject* s) {
        ranOn = std::this_thread::get_id();
        sender = s;
    };
    thread.Start();
    thread.WaitFor();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(sender, &thread);
}

// Reports its own end.
class TSelfFreeingThread : public TThread {
public:
    // Keeps a reference, so the flag must outlive the thread. FreeOnTerminate is set in the
    // constructor, before the thread can start.
    explicit TSelfFreeingThread(std::atomic<bool>& freed) : FFreed(freed) { SetFreeOnTerminate(true); }
    ~TSelfFreeingThread() override { FFreed = true; }

protected:
    void Execute() override {}

private:
    std::atomic<bool>& FFreed;
};

TEST(Thread, FreeOnTerminateFreesTheThreadOnTheMainThread) {
    std::atomic<bool> freed{false};
    auto* thread = TThread::CreateStarted<TSelfFreeingThread>(freed);
    try {
        // The pointer is still valid even if Execute is already over, since the object is freed on
        // the main thread and that has served no work yet. After the pumping below it must not be
        // used.
        thread->WaitFor();
        ADD_FAILURE() << "waited for a thread that frees itself";
    } catch (const EThread& e) {
        EXPECT_EQ(e.Message(), "Cannot wait for a thread that frees itself");
    }
    EXPECT_TRUE(PumpUntil([&] { return freed.load(); }));
}

TEST(Thread, CheckSynchronizeBelongsToTheMainThread) {
    String message;
    TTestThread thread([&](TTestThread&) {
        try {
            // Serving the queue from a worker raises, as it would run main thread work on the
            // wrong thread.
            CheckSynchronize();
        } catch (const EThread& e) {
            message = e.Message();
        }
    });
    thread.Start();
    thread.WaitFor();
    EXPECT_NE(message.find("which is NOT the main thread"), String::npos) << message;
    EXPECT_TRUE(IsMainThread());
    EXPECT_EQ(MainThreadID(), std::this_thread::get_id());
}

TEST(SyncEvent, AutoResetLetsOneWaitThroughThenTimesOut) {
    // The first argument chooses manual reset, the second the initial state: this one resets
    // itself and starts unsignalled.
    TSyncEvent event(false, false);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(event.WaitFor(30), wrTimeout);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    event.SetEvent();
    EXPECT_EQ(event.WaitFor(0), wrSignaled);
    // The wait before this one used up the signal.
    EXPECT_EQ(event.WaitFor(0), wrTimeout);
}

TEST(SyncEvent, ManualResetStaysSignalled) {
    TSyncEvent event(true, true);
    EXPECT_EQ(event.WaitFor(0), wrSignaled);
    // Would hang if the first wait had reset the event.
    EXPECT_EQ(event.WaitFor(INFINITE), wrSignaled);
    EXPECT_EQ(event.WaitFor(0), wrSignaled);
}

TEST(SyncEvent, WakesAWaitingThread) {
    TSyncEvent event;
    std::atomic<int> result{-1};
    TTestThread thread([&](TTestThread&) { result = event.WaitFor(INFINITE); });
    thread.Start();
    // May come before the worker starts to wait; the event keeps the signal, so either order ends.
    event.SetEvent();
    thread.WaitFor();
    EXPECT_EQ(result, wrSignaled);
}

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
    TCriticalSection lock;
    lock.Enter();
    EXPECT_TRUE(lock.TryEnter());
    // Tries from a new thread, since the lock lets its own holder in again and a try from here
    // would prove nothing.
    const auto triedElsewhere = [&] {
        bool entered = false;
        TTestThread thread([&](TTestThread&) {
            entered = lock.TryEnter();
            // The thread that entered has to leave as well, or the lock would stay held after it
            // ended.
            if (entered) lock.Leave();
        });
        thread.Start();
        thread.WaitFor();
        return entered;
    };
    EXPECT_FALSE(triedElsewhere());
    // Entered twice, so one Leave does not free it; the second one does.
    lock.Leave();
    EXPECT_FALSE(triedElsewhere());  // still held once
    lock.Leave();
    EXPECT_TRUE(triedElsewhere());
}

}  // namespace
