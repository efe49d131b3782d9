#pragma once
// The 10-byte floating-point format of form streams: the x87 extended layout,
// little-endian: a 64-bit mantissa with an explicit integer bit, then 15 bits
// of exponent biased by 16383 and the sign bit.
#include <array>

#include "platform/rtl/types.h"

using TExtended80 = std::array<Byte, 10>;

// Exact: every double has an extended form.
TExtended80 DoubleToExtended80(double value);
// Rounds to the nearest double, ties to even; too large a magnitude gives an
// infinity, too small a zero. NaN stays NaN (with its sign).
double Extended80ToDouble(const TExtended80& bytes);

// Exact where long double is the x87 format; elsewhere through double.
TExtended80 ExtendedToExtended80(Extended value);
Extended Extended80ToExtended(const TExtended80& bytes);
