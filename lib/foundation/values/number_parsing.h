#pragma once
// Numbers read from text with the separators of a locale passed in.
#include "lib/foundation/values/format_locale.h"
#include "platform/rtl/currency.h"
#include "platform/rtl/types.h"

// The text with the locale's decimal separator as '.', ready for the
// invariant readers; false when it holds anything but digits, one sign in
// front, one separator and an exponent. With `dropThousands` the locale's
// thousands separators between groups of three digits of the whole part are
// removed first; anywhere else, and without it, they make the text no number.
bool NormalizeNumberText(const String& text, const TQzFormatLocale& locale, bool dropThousands, String& normalized);

// The value rounded to `decimals` (below 0: 15) halves away from zero, on
// its 15 significant digits as the display shows them.
double RoundToFixed(double value, Integer decimals);

// The number in the text, rounded to `decimals` (below 0: 15) as its fixed
// text with that many decimals reads; raises EConvertError for a text that
// is no number (thousands separators are not accepted).
double StrToFloatLocal(const String& text, Integer decimals, const TQzFormatLocale& locale);
// Raises EConvertError for a text that is no whole number or does not fit.
Int64 StrToInt64Local(const String& text, const TQzFormatLocale& locale);

// Whole numbers only: an optional '-' and digits.
bool TryReadInt64(const String& normalized, Int64& value);
// The amount rounded half away from zero to `decimals` (at most 4).
bool TryReadCurrency(const String& normalized, Integer decimals, Currency& value);
