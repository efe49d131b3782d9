#include "lib/foundation/values/invariant_conversions.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/rtl/conversions.h"
#include "platform/rtl/datetime.h"

namespace {

// The layout of FloatToStrInvariant for a number given as the scientific text
// of std::to_chars ("-1.25e-07").
String InvariantLayout(const char* begin, const char* end) {
    const bool negative = *begin == '-';
    if (negative) ++begin;
    String digits;
    const char* p = begin;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    int exponent = 0;
    if (p != end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") return "0";

    String text = negative ? "-" : "";
    constexpr int MaxFixedExponent = 14;  // 15 digits before the point
    constexpr int MinFixedExponent = -5;  // 0.00001
    if (exponent > MaxFixedExponent || exponent < MinFixedExponent) {
        text += digits[0];
        if (digits.size() > 1) text += "." + digits.substr(1);
        return text + "E" + std::to_string(exponent);
    }
    if (exponent < 0) return text + "0." + String(static_cast<size_t>(-exponent - 1), '0') + digits;
    const size_t integerDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) return text + digits + String(integerDigits - digits.size(), '0');
    return text + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

template <class F>
String ScientificText(F value, int precision) {
    char buffer[64];
    const auto result =
        precision < 0 ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific)
                      : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision);
    return InvariantLayout(buffer, result.ptr);
}

template <class F>
String RoundTripText(F value) {
    if (!std::isfinite(value)) return FloatToStrInvariant(value);
    const String shortest = ScientificText(value, -1);
    if (static_cast<F>(StrToFloatInvariant(shortest)) == value) return shortest;
    // The shortest digits can lie so near the half-way point between two
    // neighbours that reading them through Extended rounds twice and lands on
    // the other one; all significant digits never do.
    return ScientificText(value, std::numeric_limits<F>::max_digits10 - 1);
}

}  // namespace

// Built once: these conversions run once per record when a column is retyped.
const TFormatSettings& InvariantFormatSettings() {
    static const TFormatSettings settings = [] {
        TFormatSettings s;
        s.DecimalSeparator = '.';
        s.ThousandSeparator = ',';
        s.DateSeparator = '/';
        s.ShortDateFormat = "mm/dd/yyyy";
        s.TimeSeparator = ':';
        s.LongTimeFormat = "hh:mm:ss";
        return s;
    }();
    return settings;
}

Extended StrToFloatInvariant(const String& text) { return StrToFloat(text, InvariantFormatSettings()); }

String FloatToStrInvariant(Extended value) { return FloatToStr(value, InvariantFormatSettings()); }

String DoubleToStrInvariant(double value) { return RoundTripText(value); }

String SingleToStrInvariant(float value) { return RoundTripText(value); }

String CurrToStrInvariant(Currency value) { return CurrToStr(value, InvariantFormatSettings()); }

TDateTime StrToDateTimeInvariant(const String& text) { return StrToDateTime(text, InvariantFormatSettings()); }

String DateTimeToStrInvariant(TDateTime value) { return DateTimeToStr(value, InvariantFormatSettings()); }
