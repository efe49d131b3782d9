/*
 * Checks the conversions between the 80-bit extended format, kept as ten bytes, and double or long
 * double. Ext builds the expected encodings from a mantissa and an exponent word, so the tables
 * don't depend on how the host stores a long double. Widening is exact, so a double must come back
 * bit for bit, while narrowing has to round. Tests that need a real 80-bit long double skip
 * themselves elsewhere, and the last one compares the bit-level rounding with the compiler's own
 * cast.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "platform/classes/extended.h"

namespace {

// Little-endian: eight bytes of mantissa (integer bit on top), then the
// exponent with the sign in the last byte's top bit.
TExtended80 Ext(uint64_t mantissa, uint16_t signAndExponent) {
    TExtended80 b{};
    // Low byte first: Ext(top, 0x3FFF), which is 1.0, gives seven zero bytes, then 80, FF, 3F.
    for (int i = 0; i < 8; ++i) b[i] = static_cast<Byte>(mantissa >> (8 * i));
    b[8] = static_cast<Byte>(signAndExponent);
    b[9] = static_cast<Byte>(signAndExponent >> 8);
    return b;
}

// Comparing bit patterns tells -0.0 from 0.0 and works for NaNs, which == on doubles can't do.
uint64_t Bits(double d) { return std::bit_cast<uint64_t>(d); }

// The extended format stores the leading 1 that a double leaves implied, so a normal value needs
// this bit set.
constexpr uint64_t top = uint64_t{1} << 63;
constexpr bool x87 = std::numeric_limits<long double>::digits == 64;

TEST(Extended80, DoublesEncodeToTheirExactLayout) {
    struct TCase {
        double value;
        TExtended80 bytes;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The exponent bias goes from 1023 to 16383: 2^-1022 gets 16383 - 1022 = 15361 = 0x3C01. A
    // double's 53 bits fill the top of the mantissa, which leaves the low 11 bits zero.
    const TCase cases[] = {
        {0.0, Ext(0, 0)},
        {-0.0, Ext(0, 0x8000)},
        {1.0, Ext(top, 0x3FFF)},
        {-1.0, Ext(top, 0xBFFF)},
        {0.1, Ext(0xCCCCCCCCCCCCD000, 0x3FFB)},  // the double nearest 0.1, widened
        {std::numeric_limits<double>::max(), Ext(0xFFFFFFFFFFFFF800, 0x43FE)},
        {std::numeric_limits<double>::min(), Ext(top, 0x3C01)},         // 2^-1022
        {std::numeric_limits<double>::denorm_min(), Ext(top, 0x3BCD)},  // 2^-1074, normal here
        {std::bit_cast<double>(uint64_t{0x000FFFFFFFFFFFFF}), Ext(0xFFFFFFFFFFFFF000, 0x3C00)},
        {inf, Ext(top, 0x7FFF)},
        {-inf, Ext(top, 0xFFFF)},
        {std::bit_cast<double>(uint64_t{0x7FF8000000000000}), Ext(0xC000000000000000, 0x7FFF)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DoubleToExtended80(c.value), c.bytes) << c.value;
        const double back = Extended80ToDouble(c.bytes);
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(back));
        } else {
            EXPECT_EQ(Bits(back), Bits(c.value)) << c.value;
        }
    }
}

TEST(Extended80, EveryDoubleSurvivesTheRoundTrip) {
    std::mt19937_64 random(20240607);
    for (int i = 0; i < 200000; ++i) {
        // Raw patterns rather than random values, so denormals and NaNs turn up too: one exponent
        // in 2048 is all ones, about a hundred of these draws. The fixed seed makes a failure
        // repeatable.
        const uint64_t bits = random();
        const double d = std::bit_cast<double>(bits);
        const double back = Extended80ToDouble(DoubleToExtended80(d));
        // NaNs keep their payload and sign too.
        ASSERT_EQ(Bits(back), bits) << std::hex << bits;
    }
}

TEST(Extended80, NarrowingRoundsToNearestWithTiesToEven) {
    struct TCase {
        const char* what;
        TExtended80 bytes;
        uint64_t expected;
    };
    const uint64_t one = Bits(1.0);
    // For a normal result the low 11 mantissa bits are dropped, so 0x400 is exactly half an ulp. A
    // tie goes to the even neighbour: 1 + 1.5 ulps lies between one + 1 and one + 2 and gives one
    // + 2. Below the normal range the unit is fixed at 2^-1074, so more bits drop out and 2^-1075
    // is itself a tie, between 0 and 1 unit.
    const TCase cases[] = {
        {"1 + half an ulp, tie to even", Ext(0x8000000000000400, 0x3FFF), one},
        {"1 + 3 half ulps, tie to even", Ext(0x8000000000000C00, 0x3FFF), one + 2},
        {"just above half an ulp", Ext(0x8000000000000401, 0x3FFF), one + 1},
        {"just below half an ulp", Ext(0x80000000000003FF, 0x3FFF), one},
        {"carry into the exponent", Ext(0xFFFFFFFFFFFFFC00, 0x3FFF), Bits(2.0)},
        {"2^1024 overflows", Ext(top, 0x43FF), Bits(std::numeric_limits<double>::infinity())},
        {"max + half an ulp overflows", Ext(0xFFFFFFFFFFFFFC00, 0x43FE), Bits(std::numeric_limits<double>::infinity())},
        {"max + less than half stays", Ext(0xFFFFFFFFFFFFFBFF, 0x43FE), Bits(std::numeric_limits<double>::max())},
        {"2^-1075, tie to zero", Ext(top, 0x3BCC), 0},
        {"just above 2^-1075", Ext(top + 1, 0x3BCC), 1},
        {"3 * 2^-1075, tie to 2 units", Ext(0xC000000000000000, 0x3BCD), 2},
        {"2^-1076 underflows", Ext(top, 0x3BCB), 0},
        {"the smallest extended denormal", Ext(1, 0), 0},
        {"rounding up into the smallest normal", Ext(0xFFFFFFFFFFFFFC00, 0x3C00),
         Bits(std::numeric_limits<double>::min())},
        {"negative denormal", Ext(top, 0xBBCD), Bits(-std::numeric_limits<double>::denorm_min())},
        {"pseudo-denormal", Ext(top, 0x0000), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Bits(Extended80ToDouble(c.bytes)), c.expected) << c.what;
}

TEST(Extended80, InvalidEncodingsAreNotANumber) {
    const TExtended80 cases[] = {
        Ext(0x4000000000000000, 0x3FFF),  // unnormal: exponent without the integer bit
        Ext(0, 0x7FFF),                   // pseudo-infinity
        Ext(0x0000000000000001, 0x7FFF),  // pseudo-NaN
        Ext(top | 1, 0x7FFF),             // signalling NaN with a payload below the double's bits
    };
    // Both directions must reject these. In the last case the payload sits in the bits that
    // narrowing drops, so a plain shift would leave an empty fraction, which is infinity.
    for (const auto& bytes : cases) {
        EXPECT_TRUE(std::isnan(Extended80ToDouble(bytes)));
        EXPECT_TRUE(std::isnan(Extended80ToExtended(bytes)));
    }
}

TEST(Extended80, LongDoubleKeepsAllSixtyFourBits) {
    if (!x87) GTEST_SKIP() << "long double is not the 80-bit format here";
    struct TCase {
        long double value;
        TExtended80 bytes;
    };
    // With exponent field 0 the mantissa counts units of 2^-16445, so 0x123456789 times that unit
    // is stored as the number itself.
    const TCase cases[] = {
        {0.1L, Ext(0xCCCCCCCCCCCCCCCD, 0x3FFB)},
        {-1.0L / 3.0L, Ext(0xAAAAAAAAAAAAAAAB, 0xBFFD)},
        {std::numeric_limits<long double>::max(), Ext(~uint64_t{0}, 0x7FFE)},
        {std::numeric_limits<long double>::min(), Ext(top, 0x0001)},
        {std::numeric_limits<long double>::denorm_min(), Ext(1, 0x0000)},
        {std::ldexp(static_cast<long double>(0x123456789ULL), -16445), Ext(0x123456789ULL, 0x0000)},
        {-std::numeric_limits<long double>::infinity(), Ext(top, 0xFFFF)},
        {-0.0L, Ext(0, 0x8000)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtendedToExtended80(c.value), c.bytes) << static_cast<double>(c.value);
        const long double back = Extended80ToExtended(c.bytes);
        EXPECT_EQ(back, c.value);
        // == treats 0.0 and -0.0 as equal, so the sign needs its own check.
        EXPECT_EQ(std::signbit(back), std::signbit(c.value));
    }
    EXPECT_EQ(ExtendedToExtended80(std::numeric_limits<long double>::quiet_NaN()), Ext(0xC000000000000000, 0x7FFF));
}

// The hardware's own narrowing rounds to nearest, ties to even: it must agree
// with the bit-level one on any valid extended value.
TEST(Extended80, NarrowingAgreesWithTheHardware) {
    if (!x87) GTEST_SKIP() << "long double is not the 80-bit format here";
    std::mt19937_64 random(77);
    // The range runs from below half the smallest double denormal (0x3BCC) to past the overflow
    // point (0x43FF), so each rounding regime is drawn.
    std::uniform_int_distribution<int> exponents(0x3BC0 - 8, 0x43FF + 8);
    for (int i = 0; i < 200000; ++i) {
        // Setting the integer bit keeps the random value a valid normal number.
        const uint64_t mantissa = random() | top;
        const uint16_t exponent = static_cast<uint16_t>(exponents(random) | (i % 2 ? 0x8000 : 0));
        const TExtended80 bytes = Ext(mantissa, exponent);
        const long double wide = Extended80ToExtended(bytes);
        ASSERT_EQ(ExtendedToExtended80(wide), bytes);
        ASSERT_EQ(Bits(Extended80ToDouble(bytes)), Bits(static_cast<double>(wide)))
            << std::hex << mantissa << " " << exponent;
    }
}

}  // namespace
