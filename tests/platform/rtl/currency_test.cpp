/*
 * Exercises a fixed-point money type that holds a signed 64-bit count of ten-thousandths, so 1.5
 * is raw 15000. Values enter through constructors or FromRaw and are mostly checked through Raw,
 * which keeps binary fractions out of the comparison. Inexact results round half to even, and
 * results beyond the 64-bit range throw instead of wrapping.
 */
#include "platform/rtl/currency.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/rtl/exceptions.h"

namespace {

TEST(Currency, FromFloatRoundsToFourDecimalsHalfToEven) {
    // Sixteenths of a thousandth are exact in binary, so these are true halves.
    struct TCase {
        double value;
        Int64 raw;
    };
    // 0.03125 is 312.5 units and goes to the even 312, while 0.09375 is 937.5 units and goes to
    // 938.
    const TCase cases[] = {
        {1.5, 15000}, {0.03125, 312}, {0.09375, 938},           {-0.03125, -312}, {-0.09375, -938},
        {0.00004, 0}, {0.00006, 1},   {-1234.56789, -12345679}, {0.0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Currency(c.value).Raw(), c.raw) << c.value;
    EXPECT_EQ(Currency(2.25L).Raw(), 22500);
}

TEST(Currency, FromFloatOutOfRangeRaises) {
    const double bad[] = {1e15, -1e15, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
    for (double v : bad) {
        try {
            Currency c(v);
            ADD_FAILURE() << v << " gave " << c.Raw();
        } catch (const EConvertError& e) {
            EXPECT_NE(e.Message().find("is not a valid currency value"), String::npos) << e.Message();
        }
    }
    EXPECT_EQ(Currency(922337203685477.0).Raw(), 9223372036854770000);
}

TEST(Currency, IntegersScaleExactly) {
    EXPECT_EQ(Currency(5).Raw(), 50000);
    EXPECT_EQ(Currency(Int64{-922337203685477}).Raw(), -9223372036854770000);
    EXPECT_EQ(Currency(7u).Raw(), 70000);
    // Scaled by 10000 this is 9223372036854780000, just above INT64_MAX. Integers report that as
    // EOverflow, floating-point values as EConvertError.
    EXPECT_THROW(Currency(Int64{922337203685478}), EOverflow);
    EXPECT_THROW(Currency(UINT64_MAX), EOverflow);
}

TEST(Currency, ArithmeticRoundsProductsAndQuotientsHalfToEven) {
    struct TCase {
        Int64 a, b;
        char op;
        Int64 raw;
    };
    // Operands are raw, so a product carries the scale twice and is divided by 10000: 10001 *
    // 15000 gives 15001.5, then the even 15002.
    const TCase cases[] = {
        {15000, 25000, '+', 40000},   {15000, 25000, '-', -10000},
        {10001, 15000, '*', 15002},  // 1.50015 -> 1.5002
        {10003, 15000, '*', 15004},  // 1.50045 -> 1.5004
        {-10001, 15000, '*', -15002}, {5, 5, '*', 0},
        {10000, 30000, '/', 3333},    {20000, 30000, '/', 6667},
        {1, 20000, '/', 0},  // 0.00005 -> 0
        {3, 20000, '/', 2},  // 0.00015 -> 0.0002
        {-3, 20000, '/', -2},         {10000, -40000, '/', -2500},
    };
    for (const auto& c : cases) {
        const Currency a = Currency::FromRaw(c.a), b = Currency::FromRaw(c.b);
        Currency r;
        switch (c.op) {
            case '+': r = a + b; break;
            case '-': r = a - b; break;
            case '*': r = a * b; break;
            default: r = a / b; break;
        }
        EXPECT_EQ(r.Raw(), c.raw) << c.a << c.op << c.b;
    }
}

TEST(Currency, MixesWithIntegersAndCompares) {
    Currency price(2.5);
    // The variable carries over: it stays 7.5 until the division below makes it 3.75.
    price *= 3;
    EXPECT_EQ(price, Currency(7.5));
    EXPECT_EQ(price + 1, Currency(8.5));
    EXPECT_EQ(10 - price, Currency(2.5));
    EXPECT_EQ(-price, Currency(-7.5));
    price /= 2;
    EXPECT_EQ(price.Raw(), 37500);
    EXPECT_LT(Currency(1), Currency(1.0001));
    EXPECT_GT(Currency(-1), Currency(-2));
    EXPECT_EQ(static_cast<double>(Currency::FromRaw(12345)), 1.2345);
    EXPECT_EQ(static_cast<Extended>(Currency::FromRaw(-5)), -0.0005L);
}

TEST(Currency, OverflowAndZeroDivisionRaise) {
    const Currency max = Currency::FromRaw(INT64_MAX);
    const Currency min = Currency::FromRaw(INT64_MIN);
    EXPECT_THROW(max + Currency::FromRaw(1), EOverflow);
    EXPECT_THROW(min - Currency::FromRaw(1), EOverflow);
    EXPECT_THROW(max * 2, EOverflow);
    EXPECT_THROW(max / Currency(0.5), EOverflow);
    // The negative range reaches one unit further than the positive, so the negated minimum has no
    // representation.
    EXPECT_THROW(-min, EOverflow);
    EXPECT_THROW(Currency(1) / Currency(), EZeroDivide);
    // Overflow is judged on the result: with 1 scaled to 10000 the raw product would need more
    // than 64 bits, yet the answer fits.
    EXPECT_EQ((max * 1).Raw(), INT64_MAX);
}

}  // namespace
