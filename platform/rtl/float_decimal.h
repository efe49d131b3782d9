#pragma once
// A number as its decimal digits: the common ground of the float-to-text
// routines, so that every one of them rounds the same way.
#include <string>

#include "platform/rtl/conversions.h"
#include "platform/rtl/currency.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/types.h"

struct TFloatDecimal {
    enum TKind { fdFinite, fdNaN, fdInfinite };

    TKind Kind = fdFinite;
    bool Negative = false;
    int Exponent = 0;    // the value is 0.Digits times ten to the Exponent
    std::string Digits;  // no leading or trailing zeros; empty for zero

    bool IsZero() const { return Kind == fdFinite && Digits.empty(); }
    // The power of ten of the first digit (1.5E3 has 3).
    int DecimalExponent() const { return Exponent - 1; }
};

// At most 18 significant digits are meaningful in an Extended, at most 19 in a
// Currency.
constexpr int MaxFloatDigits = 18;
constexpr int MaxCurrencyDigits = 19;

// The value rounded to `precision` (clamped to 1..18) significant digits,
// halves away from zero.
TFloatDecimal FloatDecimal(Extended value, int precision);
// Exact.
TFloatDecimal CurrencyDecimal(Currency value);

// Both round halves away from zero and may carry into a new leading digit.
void RoundToSignificant(TFloatDecimal& d, int digits);
void RoundToDecimals(TFloatDecimal& d, int decimals);

// "NAN", "INF" or "-INF" for a value that is not finite.
String NonFiniteText(const TFloatDecimal& d);
// The integer digits (at least "0") and exactly `decimals` fraction digits of a
// value already rounded to that many decimals.
void SplitFixed(const TFloatDecimal& d, int decimals, std::string& integerDigits, std::string& fractionDigits);
// Inserts the separator between groups of three, counted from the right.
std::string GroupThousands(const std::string& integerDigits, char separator);

// The work of FloatToStrF; precision (1..19) and digits as there.
String FormatDecimal(TFloatDecimal d, TFloatFormat format, int precision, int digits, const TFormatSettings& settings);
