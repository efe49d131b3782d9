#pragma once
// Text <-> number conversions. Every routine reads FormatSettings() unless it is
// given a TFormatSettings of its own.
#include <concepts>
#include <type_traits>

#include "platform/rtl/currency.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/types.h"

// ---- integers ---------------------------------------------------------------

String IntToStr(Int64 value);

// Upper-case hex of the value's bits, at least `digits` wide: a negative 32-bit
// value gives eight digits, a negative 64-bit value sixteen.
String IntToHexBits(UInt64 bits, int digits);
template <std::integral T>
String IntToHex(T value, int digits) {
    using U = std::make_unsigned_t<T>;
    return IntToHexBits(static_cast<U>(value), digits);
}

// Decimal, or hex after '$' or "0x"; an optional sign and leading blanks are
// accepted. Raise EConvertError "'<s>' is not a valid integer value", also when
// the value does not fit.
Integer StrToInt(const String& s);
Int64 StrToInt64(const String& s);
bool TryStrToInt(const String& s, Integer& value);
bool TryStrToInt64(const String& s, Int64& value);

// ---- floating point ---------------------------------------------------------

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// Digits with one DecimalSeparator and an optional exponent ("1.5E-3"); blanks
// around the number are ignored. Raise EConvertError
// "'<s>' is not a valid floating point value".
Extended StrToFloat(const String& s);
Extended StrToFloat(const String& s, const TFormatSettings& settings);
bool TryStrToFloat(const String& s, Extended& value);
bool TryStrToFloat(const String& s, Extended& value, const TFormatSettings& settings);
bool TryStrToFloat(const String& s, double& value);
bool TryStrToFloat(const String& s, double& value, const TFormatSettings& settings);

// The shortest text of up to 15 significant digits: fixed unless the decimal
// exponent is below -5 or at least 15 ("1E15", "1.5E-6"). NaN and the infinities
// give "NAN", "INF" and "-INF".
String FloatToStr(Extended value);
String FloatToStr(Extended value, const TFormatSettings& settings);

// precision: significant digits (at most 18). digits: ffGeneral and ffExponent,
// the least number of exponent digits (at most 4); ffFixed, ffNumber and
// ffCurrency, the number of decimals (at most 18).
String FloatToStrF(Extended value, TFloatFormat format, int precision, int digits);
String FloatToStrF(Extended value, TFloatFormat format, int precision, int digits, const TFormatSettings& settings);

// A picture of '0' (digit), '#' (digit if significant), '.', ',' (thousands),
// "E+", "E-", "e+", "e-" (exponent) and quoted literals, in up to three sections
// "positive;negative;zero". The negative section is written without a minus
// sign; an empty section uses the first. Halves round away from zero.
String FormatFloat(const String& format, Extended value);
String FormatFloat(const String& format, Extended value, const TFormatSettings& settings);

// ---- currency ---------------------------------------------------------------

String CurrToStr(Currency value);
String CurrToStr(Currency value, const TFormatSettings& settings);
String CurrToStrF(Currency value, TFloatFormat format, int digits);
String CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings& settings);
// Parsed like StrToFloat, then rounded to four decimals, halves to even.
// Raise EConvertError "'<s>' is not a valid floating point value".
Currency StrToCurr(const String& s);
Currency StrToCurr(const String& s, const TFormatSettings& settings);
bool TryStrToCurr(const String& s, Currency& value);
bool TryStrToCurr(const String& s, Currency& value, const TFormatSettings& settings);
