// TQzTimer on a driven clock: every instance shares one system timer, which a
// pass re-arms for the shortest time any enabled timer has left. The window
// system fires a timer no sooner than 10 ms after it was set, so a timer found
// due fires 10 ms later.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lib/foundation/runtime/timers.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/classes/properties.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

namespace {

using TFiring = std::pair<std::string, UInt64>;

class TimersTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadlessBackend();
        SetTickCountSource([this] { return Now; });
    }
    void TearDown() override {
        Timers.clear();
        SetTickCountSource(nullptr);
    }

    // A run-time timer (disabled) that notes its firings as (name, ms since the start).
    TQzTimer* NewTimer(const std::string& name, Integer interval) {
        Timers.push_back(std::make_unique<TQzTimer>(nullptr));
        TQzTimer* timer = Timers.back().get();
        timer->SetInterval(interval);
        timer->OnTimer = [this, name](TObject*) { Fired.push_back({name, Now - Start}); };
        return timer;
    }

    void Free(TQzTimer* timer) {
        for (auto& owned : Timers)
            if (owned.get() == timer) owned.reset();
    }

    // Moves the clock on by 1 ms at a time, handling what falls due; returns
    // the number of messages handled.
    int Advance(UInt64 ms) {
        int handled = 0;
        for (UInt64 i = 0; i < ms; ++i) {
            ++Now;
            handled += ProcessPendingMessages();
        }
        return handled;
    }

    static constexpr UInt64 Start = 1'000'000;
    UInt64 Now = Start;
    std::vector<TFiring> Fired;
    std::vector<std::unique_ptr<TQzTimer>> Timers;
};

TEST_F(TimersTest, ARunTimeTimerStartsDisabled) {
    TQzTimer* timer = NewTimer("t", 1000);
    EXPECT_FALSE(timer->Enabled());
    EXPECT_EQ(Advance(2000), 0);
    EXPECT_TRUE(Fired.empty());
}

TEST_F(TimersTest, TwoTimersShareOneSystemTimer) {
    NewTimer("fast", 100)->SetEnabled(true);
    NewTimer("slow", 250)->SetEnabled(true);
    Advance(520);
    // 100: "fast" is due, re-armed for 1 ms (10 here); 110: it fires and the
    // timer is armed for 90, "slow" having 140 to go; and so on.
    const std::vector<TFiring> expected = {{"fast", 110}, {"fast", 210}, {"slow", 260}, {"fast", 310},
                                           {"fast", 410}, {"fast", 510}, {"slow", 510}};
    EXPECT_EQ(Fired, expected);
}

TEST_F(TimersTest, ChangingTheIntervalRestartsTheCount) {
    TQzTimer* timer = NewTimer("t", 100);
    timer->SetEnabled(true);
    Advance(80);
    timer->SetInterval(50);
    Advance(70);
    EXPECT_EQ(Fired, (std::vector<TFiring>{{"t", 140}}));
}

TEST_F(TimersTest, ATimerWithoutAPositiveIntervalNeverFires) {
    for (Integer interval : {0, -5}) {
        TQzTimer* timer = NewTimer("t", interval);
        timer->SetEnabled(true);
        EXPECT_EQ(Advance(500), 0) << interval;
        Free(timer);
    }
    EXPECT_TRUE(Fired.empty());
}

TEST_F(TimersTest, DisablingTheLastTimerLeavesNoSystemTimer) {
    TQzTimer* first = NewTimer("a", 100);
    TQzTimer* second = NewTimer("b", 100);
    first->SetEnabled(true);
    second->SetEnabled(true);
    Advance(150);
    first->SetEnabled(false);
    second->SetEnabled(false);
    EXPECT_EQ(Advance(1000), 0);
    second->SetEnabled(true);
    Free(first);
    Free(second);
    EXPECT_EQ(Advance(1000), 0);
}

TEST_F(TimersTest, AHandlerMayFreeItsOwnTimer) {
    TQzTimer* self = NewTimer("self", 100);
    TQzTimer* other = NewTimer("other", 100);
    self->OnTimer = [this, self](TObject*) {
        Fired.push_back({"self", Now - Start});
        Free(self);
    };
    self->SetEnabled(true);
    other->SetEnabled(true);
    Advance(320);
    EXPECT_EQ(Fired, (std::vector<TFiring>{{"self", 110}, {"other", 110}, {"other", 210}, {"other", 310}}));
}

TEST_F(TimersTest, ATimerFreedByAnotherHandlerDoesNotFire) {
    TQzTimer* killer = NewTimer("killer", 100);
    TQzTimer* victim = NewTimer("victim", 100);
    killer->OnTimer = [this, victim](TObject*) {
        Fired.push_back({"killer", Now - Start});
        Free(victim);
    };
    killer->SetEnabled(true);
    victim->SetEnabled(true);
    Advance(220);
    EXPECT_EQ(Fired, (std::vector<TFiring>{{"killer", 110}, {"killer", 210}}));
}

TEST_F(TimersTest, ARaisingHandlerStopsNoTimer) {
    TQzTimer* faulty = NewTimer("faulty", 100);
    NewTimer("sound", 100)->SetEnabled(true);
    faulty->OnTimer = [this](TObject*) {
        Fired.push_back({"faulty", Now - Start});
        throw EAbort("tick failed");
    };
    faulty->SetEnabled(true);
    std::vector<UInt64> raisedAt;
    for (int i = 0; i < 330; ++i) {
        try {
            Advance(1);
        } catch (const EAbort&) {
            raisedAt.push_back(Now - Start);
        }
    }
    // The exception ends the firing; "sound", still due, fires one pass later.
    EXPECT_EQ(raisedAt, (std::vector<UInt64>{110, 210, 310}));
    const std::vector<TFiring> expected = {{"faulty", 110}, {"sound", 120},  {"faulty", 210},
                                           {"sound", 220},  {"faulty", 310}, {"sound", 320}};
    EXPECT_EQ(Fired, expected);
}

// A timer read from a form starts only when the deferred load reaches the timers.
class TTimerHolder : public TComponent {
    QZ_OBJECT(TTimerHolder, TComponent)
public:
    explicit TTimerHolder(TComponent* owner) : TComponent(owner) {}
    TQzTimer* Timer = nullptr;
};
QZ_PUBLISHED(TTimerHolder, TComponent) { field("Timer1", &T::Timer); }

TEST_F(TimersTest, AFormsTimerStartsAfterTheDeferredLoad) {
    RegisterClass(TQzTimer::StaticClass());
    TTimerHolder holder(nullptr);
    TStringStream text(
        "object Holder: TTimerHolder\n"
        "  object Timer1: TQzTimer\n"
        "    Enabled = True\n"
        "    Interval = 100\n"
        "  end\n"
        "end\n");
    TMemoryStream binary;
    ObjectTextToBinary(text, binary);
    binary.SetPosition(0);
    TReader reader(binary);
    reader.ReadRootComponent(&holder);
    ASSERT_NE(holder.Timer, nullptr);
    EXPECT_TRUE(holder.Timer->Enabled());
    EXPECT_EQ(holder.Timer->Interval(), 100);
    holder.Timer->OnTimer = [this](TObject*) { Fired.push_back({"read", Now - Start}); };
    Advance(110);
    EXPECT_EQ(Fired, (std::vector<TFiring>{{"read", 110}}));
}

}  // namespace
