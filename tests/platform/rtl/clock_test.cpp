/*
 * Swaps the time source behind the tick counts for a lambda to fix their readings, then times a 30
 * ms sleep on the system clock.
 */
#include "platform/rtl/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class TickCount : public ::testing::Test {
protected:
    // The source outlives the test that set it, and one lambda captures a local by reference, so
    // it is dropped here even after a failed assertion.
    void TearDown() override { SetTickCountSource(nullptr); }
};

TEST_F(TickCount, AReplacedSourceIsWhatBothCountsRead) {
    UInt64 now = 5000;
    SetTickCountSource([&now] { return now; });
    EXPECT_EQ(GetTickCount64(), 5000u);
    EXPECT_EQ(GetTickCount(), 5000u);
    now = 0x100000005ull;  // past 2^32 ms the 32-bit count wraps
    EXPECT_EQ(GetTickCount64(), 0x100000005ull);
    EXPECT_EQ(GetTickCount(), 5u);
}

TEST_F(TickCount, NullRestoresTheSystemClockInMilliseconds) {
    SetTickCountSource([] { return UInt64{42}; });
    SetTickCountSource(nullptr);
    const UInt64 before = GetTickCount64();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const UInt64 after = GetTickCount64();
    EXPECT_GE(after - before, 30u);
    EXPECT_LT(after - before, 30000u);  // milliseconds, not a finer unit
}

}  // namespace
