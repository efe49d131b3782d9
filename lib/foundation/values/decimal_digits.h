#pragma once
// A number as its decimal digits, so that values are rounded and written
// digit by digit, exactly, whatever the separators of the locale: an Int64
// and a Currency give all their digits, a double its first 15 significant
// digits (the digits its display may show).
#include "platform/rtl/currency.h"
#include "platform/rtl/types.h"

struct TQzDecimalDigits {
    bool Negative = false;
    String Whole = "0";  // no leading zeros but a single "0"
    String Fraction;     // as many digits as the number has or was rounded to
};

TQzDecimalDigits DecimalOfInt(Int64 value);
TQzDecimalDigits DecimalOfCurrency(Currency value);
// `value` must be finite.
TQzDecimalDigits DecimalOfDouble(double value);

// Rounds halves away from zero to `decimals` digits after the point, or pads
// the fraction with zeros to that many; a result of zero is never negative.
void RoundDecimalDigits(TQzDecimalDigits& number, Integer decimals);
bool IsZeroDigits(const TQzDecimalDigits& number);
