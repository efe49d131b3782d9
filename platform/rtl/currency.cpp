/*
 * Does exact fixed-point arithmetic on 64-bit counts of ten-thousandths. The arithmetic operators
 * widen to 128 bits, so the exact sum, product or scaled dividend exists before DivideHalfEven
 * rounds it and CheckedRaw narrows it or raises EOverflow. Floating-point input takes a separate
 * path through RawFromFloat, which rounds first and checks the range afterwards.
 */
#include "platform/rtl/currency.h"

#include <cmath>

#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"

namespace {

using TInt128 = __int128;

Int64 CheckedRaw(TInt128 raw) {
    if (raw > INT64_MAX || raw < INT64_MIN) throw EOverflow("Floating point overflow");
    return static_cast<Int64>(raw);
}

// numerator / denominator to the nearest integer, halves to even.
TInt128 DivideHalfEven(TInt128 numerator, TInt128 denominator) {
    // The remainder range and the halfway test below need a positive denominator, so a negative
    // one hands its sign to the numerator.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    TInt128 quotient = numerator / denominator;
    TInt128 remainder = numerator % denominator;
    if (remainder < 0) {  // floor division, so the remainder lies in [0, denominator)
        quotient -= 1;
        remainder += denominator;
    }
    const TInt128 twice = remainder * 2;
    // For -25000 / 10000 the floor is -3 with remainder 5000; the tie finds -3 odd and moves up to
    // -2. For 25000 the quotient 2 is even and stays.
    if (twice > denominator || (twice == denominator && (quotient & 1) != 0)) quotient += 1;
    return quotient;
}

}  // namespace

void Currency::RaiseOverflow() { throw EOverflow("Floating point overflow"); }

Int64 Currency::RawFromFloat(Extended value) {
    const Extended scaled = value * Scale;
    constexpr Extended limit = 9223372036854775808.0L;  // 2^63
    // nearbyint rounds halves to even in the default rounding mode.
    const Extended rounded = std::nearbyint(scaled);
    // The negated test also catches NaN, which fails both comparisons. The upper bound is
    // exclusive because 2^63 does not fit an Int64, while -2^63 does.
    if (!(rounded >= -limit && rounded < limit))
        throw EConvertError("'" + FloatToStr(value) + "' is not a valid currency value");
    return static_cast<Int64>(rounded);
}

Currency operator+(Currency a, Currency b) {
    return Currency::FromRaw(CheckedRaw(static_cast<TInt128>(a.FRaw) + b.FRaw));
}

Currency operator-(Currency a, Currency b) {
    return Currency::FromRaw(CheckedRaw(static_cast<TInt128>(a.FRaw) - b.FRaw));
}

Currency operator*(Currency a, Currency b) {
    // The raw product carries Scale twice, so one factor is divided out: 1.5 * 2 is 15000 * 20000
    // / 10000 = 30000.
    return Currency::FromRaw(CheckedRaw(DivideHalfEven(static_cast<TInt128>(a.FRaw) * b.FRaw, Currency::Scale)));
}

Currency operator/(Currency a, Currency b) {
    if (b.FRaw == 0) throw EZeroDivide("Floating point division by zero");
    return Currency::FromRaw(CheckedRaw(DivideHalfEven(static_cast<TInt128>(a.FRaw) * Currency::Scale, b.FRaw)));
}

// Negating the lowest Int64 gives 2^63, which only the wider type can hold until CheckedRaw
// refuses it.
Currency Currency::operator-() const { return FromRaw(CheckedRaw(-static_cast<TInt128>(FRaw))); }
