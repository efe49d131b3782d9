#pragma once
// Integer scaling and the rounding rules of the runtime.
#include <cmath>
#include <cstdlib>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/types.h"

// a * b / c with a 64-bit intermediate, rounded half away from zero.
// Gives -1 when c is 0 or the result does not fit in 32 bits.
inline int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const Int64 product = static_cast<Int64>(a) * b;
    Int64 quotient = product / c;
    const Int64 remainder = product % c;
    if (2 * std::llabs(remainder) >= std::llabs(static_cast<Int64>(c))) quotient += ((product < 0) == (c < 0)) ? 1 : -1;
    if (quotient > INT32_MAX || quotient < INT32_MIN) return -1;
    return static_cast<int>(quotient);
}

namespace qz_numeric_detail {
// Takes an integral value; NaN fails both comparisons.
inline void CheckInt64Range(Extended value) {
    constexpr Extended limit = 9223372036854775808.0L;  // 2^63
    if (!(value >= -limit && value < limit)) throw EMathError("Invalid floating point operation");
}
}  // namespace qz_numeric_detail

// The integer part, toward zero; NaN, infinities and values beyond 64 bits raise EMathError.
inline Int64 Trunc(Extended value) {
    const Extended t = std::trunc(value);
    qz_numeric_detail::CheckInt64Range(t);
    return static_cast<Int64>(t);
}

// The nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4);
// NaN, infinities and values beyond 64 bits raise EMathError.
inline Int64 Round(Extended value) {
    Extended lower = std::floor(value);
    const Extended fraction = value - lower;
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(lower, 2.0L) != 0.0L)) lower += 1.0L;
    qz_numeric_detail::CheckInt64Range(lower);
    return static_cast<Int64>(lower);
}
