// TQzThreadTimer: a worker thread per timer, started, stopped and freed from
// outside and from inside its own handler. The waits below are bounds for
// ticks that come every few milliseconds, not measurements.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "lib/foundation/runtime/thread_timer.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/threads.h"

namespace {

using namespace std::chrono_literals;

class ThreadTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Timer = new TQzThreadTimer(nullptr);
        Timer->SetInterval(2);
        Timer->OnTimer = [this](TObject*) { ++Ticks; };
    }
    void TearDown() override {
        if (Timer) delete Timer;
        Application->OnException = nullptr;
        // A worker handed over by a timer freed in its handler is freed here.
        while (CheckSynchronize(100)) {}
    }

    // Runs the main thread's share of the work until `done` holds; false
    // when it did not within a few seconds.
    static bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            CheckSynchronize(5);
        }
        return true;
    }

    // Runs the main thread's share of the work for a while; the ticks seen meanwhile.
    int TicksWhilePumping() {
        const int before = Ticks;
        const auto until = std::chrono::steady_clock::now() + 60ms;
        while (std::chrono::steady_clock::now() < until) CheckSynchronize(5);
        return Ticks - before;
    }

    TQzThreadTimer* Timer = nullptr;
    std::atomic<int> Ticks{0};
};

TEST_F(ThreadTimerTest, TicksOnTheMainThreadUntilDisabled) {
    EXPECT_FALSE(Timer->Enabled());
    EXPECT_EQ(TicksWhilePumping(), 0);
    std::atomic<bool> onMainThread{true};
    Timer->OnTimer = [&](TObject*) {
        if (!IsMainThread()) onMainThread = false;
        ++Ticks;
    };
    Timer->SetEnabled(true);
    ASSERT_TRUE(PumpUntil([&] { return Ticks >= 3; }));
    EXPECT_TRUE(onMainThread);
    Timer->SetEnabled(false);
    EXPECT_EQ(TicksWhilePumping(), 0);
    Timer->SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return Ticks >= 6; }));
}

TEST_F(ThreadTimerTest, WithoutSynchronizeTicksInTheWorker) {
    std::atomic<bool> inWorker{true};
    Timer->SetSynchronize(false);
    Timer->OnTimer = [&](TObject*) {
        if (IsMainThread()) inWorker = false;
        ++Ticks;
    };
    Timer->SetEnabled(true);
    // No pumping: the main thread is not needed.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (Ticks < 3 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    EXPECT_GE(Ticks, 3);
    EXPECT_TRUE(inWorker);
    Timer->SetEnabled(false);
    const int stoppedAt = Ticks;
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(Ticks, stoppedAt);
}

TEST_F(ThreadTimerTest, DisabledByItsOwnHandlerAndEnabledAgain) {
    for (bool synchronize : {true, false}) {
        Ticks = 0;
        Timer->SetSynchronize(synchronize);
        Timer->OnTimer = [this](TObject*) {
            ++Ticks;
            Timer->SetEnabled(false);
        };
        Timer->SetEnabled(true);
        ASSERT_TRUE(PumpUntil([&] { return Ticks == 1; })) << synchronize;
        EXPECT_EQ(TicksWhilePumping(), 0) << synchronize;
        EXPECT_FALSE(Timer->Enabled());
        Timer->SetEnabled(true);
        EXPECT_TRUE(PumpUntil([&] { return Ticks == 2; })) << synchronize;
        EXPECT_EQ(TicksWhilePumping(), 0) << synchronize;
    }
}

TEST_F(ThreadTimerTest, DisabledAndEnabledInsideItsHandlerGoesOn) {
    Timer->OnTimer = [this](TObject*) {
        ++Ticks;
        Timer->SetEnabled(false);
        Timer->SetEnabled(true);
    };
    Timer->SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return Ticks >= 3; }));
}

// Each start makes a new worker whose handler, in the worker, looks at the
// timer's worker field: it must find the worker already there. The handler
// ends with the timer disabled, so that its worker ends by itself and the
// next start replaces it.
TEST_F(ThreadTimerTest, WithoutSynchronizeAHandlerThatReEnablesTheTimerKeepsItsOneWorker) {
    Timer->SetInterval(1);
    Timer->SetSynchronize(false);
    std::atomic<int> handled{0};
    Timer->OnTimer = [this, &handled](TObject*) {
        Timer->SetEnabled(false);
        Timer->SetEnabled(true);
        Timer->SetEnabled(false);
        ++handled;
    };
    for (int start = 1; start <= 20; ++start) {
        Timer->SetEnabled(true);
        ASSERT_TRUE(PumpUntil([&] { return handled == start; })) << start;
    }
}

TEST_F(ThreadTimerTest, FreedByItsOwnHandler) {
    Timer->OnTimer = [this](TObject* sender) {
        // This handler goes with the timer: nothing of it is used after the delete.
        auto* fixture = this;
        ++fixture->Ticks;
        EXPECT_EQ(sender, fixture->Timer);
        fixture->Timer = nullptr;
        delete static_cast<TQzThreadTimer*>(sender);
    };
    Timer->SetEnabled(true);
    ASSERT_TRUE(PumpUntil([&] { return Timer == nullptr; }));
    EXPECT_EQ(TicksWhilePumping(), 0);
    EXPECT_EQ(Ticks, 1);
}

TEST_F(ThreadTimerTest, ARaisingHandlerEndsTheWorkerUntilRestarted) {
    std::string reported;
    std::string sender;
    Application->OnException = [&](TObject* from, Exception* e) {
        reported = e->Message();
        sender = from->ClassName();
    };
    Timer->OnTimer = [this](TObject*) {
        ++Ticks;
        throw Exception("no paint");
    };
    Timer->SetEnabled(true);
    ASSERT_TRUE(PumpUntil([&] { return !reported.empty(); }));
    EXPECT_EQ(reported, "no paint");
    EXPECT_EQ(sender, "TQzThTimer");
    EXPECT_EQ(TicksWhilePumping(), 0);
    EXPECT_TRUE(Timer->Enabled());

    Timer->SetEnabled(false);
    Timer->OnTimer = [this](TObject*) { ++Ticks; };
    Timer->SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return Ticks >= 3; }));
}

TEST_F(ThreadTimerTest, AnIntervalOfZeroStopsTheTicks) {
    Timer->SetEnabled(true);
    ASSERT_TRUE(PumpUntil([&] { return Ticks >= 1; }));
    Timer->SetInterval(0);
    TicksWhilePumping();  // a tick already waiting may still come
    EXPECT_EQ(TicksWhilePumping(), 0);
    Timer->SetInterval(2);
    Timer->SetEnabled(false);
    Timer->SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return Ticks >= 3; }));
}

TEST_F(ThreadTimerTest, FreedWhileTickingFromOutside) {
    Timer->SetEnabled(true);
    ASSERT_TRUE(PumpUntil([&] { return Ticks >= 1; }));
    delete Timer;
    Timer = nullptr;
    const int ticks = Ticks;
    EXPECT_EQ(TicksWhilePumping(), 0);
    EXPECT_EQ(Ticks, ticks);
}

}  // namespace
