/*
 * Checks how integer and floating-point results are rounded, and what happens at the limits of the
 * result type. Ties differ between the routines: MulDiv takes 7.5 to 8, away from zero, while
 * Round takes 2.5 to 2, the even neighbour.
 */
#include "platform/rtl/numeric.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {

TEST(Numeric, MulDivRoundsHalfAwayFromZero) {
    struct TCase {
        int a, b, c, result;
    };
    // 10*3/4 is 7.5 and gives 8, 4*1/3 is 1.33 and gives 1. A zero divisor and a result too large
    // for int both give -1, the same value as a true -1. INT_MAX * INT_MAX shows that the product
    // needs more than 32 bits.
    const TCase cases[] = {
        {10, 3, 4, 8},
        {-10, 3, 4, -8},
        {10, -3, 4, -8},
        {-10, -3, -4, -8},
        {-10, -3, 4, 8},
        {5, 1, 3, 2},
        {4, 1, 3, 1},
        {-4, 1, 3, -1},
        {0, 7, 3, 0},
        {1, 1, 0, -1},
        {INT_MAX, 2, 1, -1},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {100000, 100000, 100000, 100000},
        {INT_MIN, 1, 1, INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Numeric, RoundTakesHalvesToEven) {
    struct TCase {
        Extended value;
        Int64 result;
    };
    // The last value is the double just below one half: adding 0.5 in double arithmetic and
    // cutting off would give 1.
    const TCase cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {-0.5, 0},
        {1.5, 2},
        {2.4999999, 2},
        {2.5000001, 3},
        {-2.5000001, -3},
        {1e18, 1000000000000000000},
        {-9223372036854775808.0L, INT64_MIN},
        {0.49999999999999994, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Round(c.value), c.result) << static_cast<double>(c.value);
}

TEST(Numeric, TruncGoesTowardZero) {
    EXPECT_EQ(Trunc(2.9), 2);
    EXPECT_EQ(Trunc(-2.9), -2);
    EXPECT_EQ(Trunc(-0.1), 0);
    EXPECT_EQ(Trunc(9.2e18L), 9200000000000000000);
}

TEST(Numeric, ValuesBeyondSixtyFourBitsRaise) {
    // 9223372036854775808 is 2^63, one more than Int64 holds, while -2^63 still fits.
    const Extended bad[] = {std::numeric_limits<Extended>::quiet_NaN(), std::numeric_limits<Extended>::infinity(),
                            -std::numeric_limits<Extended>::infinity(), 9223372036854775808.0L, -1e19L};
    for (Extended v : bad) {
        EXPECT_THROW(Round(v), EMathError) << static_cast<double>(v);
        EXPECT_THROW(Trunc(v), EMathError) << static_cast<double>(v);
    }
}

}  // namespace
