/*
 * Checks TTimer against a clock that the test moves by hand, so an interval can be tested to the
 * millisecond without real waiting. SetUp makes Now the tick source, Wait advances it and then
 * calls Settle so that due ticks can run, and the handlers count them in Ticks.
 */
#include "platform/controls/core/timer.h"
#include "platform/rtl/clock.h"
#include "tests/platform/controls/controls_fixture.h"

namespace {

// The window system's clock only moves when the test says.
class TimerTest : public TControlsTest {
protected:
    void SetUp() override {
        TControlsTest::SetUp();
        SetTickCountSource([this] { return Now; });
    }
    void TearDown() override {
        // The source set in SetUp captures this fixture, so it is taken away before the fixture is
        // destroyed.
        SetTickCountSource(nullptr);
        TControlsTest::TearDown();
    }
    void Wait(int ms) {
        Now += UInt64(ms);
        Settle();
    }
    // A timer owned by the test that counts its ticks.
    std::unique_ptr<TTimer> CountingTimer(Cardinal interval) {
        auto timer = std::make_unique<TTimer>(nullptr);
        timer->OnTimer = [this](TObject*) { ++Ticks; };
        timer->SetInterval(interval);
        return timer;
    }

    UInt64 Now = 5000000;
    int Ticks = 0;
};

}  // namespace

TEST_F(TimerTest, TicksOncePerIntervalWhileEnabled) {
    auto timer = CountingTimer(100);
    Wait(99);
    EXPECT_EQ(Ticks, 0);
    Wait(1);
    EXPECT_EQ(Ticks, 1);
    Wait(100);
    EXPECT_EQ(Ticks, 2);
    timer->SetEnabled(false);
    Wait(500);
    EXPECT_EQ(Ticks, 2);
}

TEST_F(TimerTest, AZeroIntervalStopsItAndANewIntervalStartsAfresh) {
    auto timer = CountingTimer(100);
    timer->SetInterval(0);
    Wait(300);
    EXPECT_EQ(Ticks, 0);
    timer->SetInterval(200);
    Wait(150);
    // Had the earlier wait counted, 150 ms would already exceed the new 100 ms interval and the
    // next Wait would tick. Instead the count starts at zero here, so 99 ms give nothing and 1
    // more gives the first tick.
    timer->SetInterval(100);  // the 150 ms already waited do not count
    Wait(99);
    EXPECT_EQ(Ticks, 0);
    Wait(1);
    EXPECT_EQ(Ticks, 1);
}

TEST_F(TimerTest, AFreedTimerNeverTicksAgain) {
    auto timer = CountingTimer(100);
    timer.reset();
    Wait(300);
    EXPECT_EQ(Ticks, 0);
}

TEST_F(TimerTest, AnExceptionInOnTimerGoesToTheApplicationAndTheTimerGoesOn) {
    auto timer = std::make_unique<TTimer>(nullptr);
    timer->SetInterval(50);
    timer->OnTimer = [this](TObject*) {
        ++Ticks;
        throw Exception("tick failed");
    };
    std::vector<String> reported;
    Application->OnException = [&](TObject* sender, Exception* e) {
        EXPECT_EQ(sender, timer.get());
        reported.push_back(e->Message());
    };
    Wait(50);
    // The second interval shows that the first exception did not stop the timer: two ticks, two
    // reports.
    Wait(50);
    // The handler refers to locals of this test, so it is removed before they go out of scope.
    Application->OnException = TExceptionEvent();
    EXPECT_EQ(Ticks, 2);
    EXPECT_EQ(reported, (std::vector<String>{"tick failed", "tick failed"}));
}
