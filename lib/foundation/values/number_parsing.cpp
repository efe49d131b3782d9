/*
 * Turns number text into doubles, 64-bit integers and currency amounts. NormalizeNumberText comes
 * first: it rewrites the locale's spelling into plain digits with '.', and the TryRead functions
 * work on that result, TryReadCurrency without checking the characters again. StrToFloatLocal and
 * StrToInt64Local do this step themselves, refuse thousands separators and raise where the others
 * return false. Doubles are rounded on their decimal digits rather than by scaling, and the two
 * roundings differ in which digits they start from.
 */
#include "lib/foundation/values/number_parsing.h"

#include <charconv>
#include <algorithm>
#include <cmath>

#include "lib/foundation/values/decimal_digits.h"
#include "lib/foundation/values/invariant_conversions.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/text.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Every double is written exactly with this many decimals, the smallest
// one (2 to the -1074) included.
constexpr int ExactDoubleDecimals = 1074;
// The expansion has no digits beyond this count, so a larger request is cut to it without changing
// the result.
constexpr Integer MaxFixedDecimals = ExactDoubleDecimals;

// The digits of a finite double exactly as it is, without any rounding.
TQzDecimalDigits ExactDigitsOf(double value) {
    // The 320 characters on top of the decimals hold the point and the whole part, at most 309
    // digits for a finite double, so the conversion cannot run out of room.
    String text(ExactDoubleDecimals + 320, '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value),
                                      std::chars_format::fixed, ExactDoubleDecimals);
    text.resize(static_cast<size_t>(result.ptr - text.data()));
    const size_t point = text.find('.');
    TQzDecimalDigits number;
    // The digits are written from the magnitude, so the sign is kept apart. Negative zero is not
    // below 0 and comes out without a sign.
    number.Negative = value < 0;
    number.Whole = text.substr(0, point);
    number.Fraction = point == String::npos ? String() : text.substr(point + 1);
    return number;
}

[[noreturn]] void NoNumber(const String& text) {
    throw EConvertError("'" + text + "' is not a valid floating point value");
}

}  // namespace

// Copies the text piece by piece into `normalized` and stops at the first character that does not
// fit. After a false return `normalized` may hold a partial text and must not be used.
bool NormalizeNumberText(const String& text, const TQzFormatLocale& locale, bool dropThousands, String& normalized) {
    const String trimmed = Trim(text);
    normalized.clear();
    normalized.reserve(trimmed.size());
    bool digits = false, point = false, exponent = false;
    // A thousand separator is taken only between groups of the whole part:
    // one to three digits before the first, exactly three after each. "12,5"
    // typed for twelve and a half is then no number rather than 125.
    bool grouped = false;
    Integer groupDigits = 0;
    // Passes while no separator has been seen, since an ungrouped whole part may have any length.
    const auto groupsComplete = [&] { return !grouped || groupDigits == 3; };
    for (size_t at = 0; at < trimmed.size();) {
        const auto startsWith = [&](const String& s) { return !s.empty() && trimmed.compare(at, s.size(), s) == 0; };
        if (dropThousands && startsWith(locale.ThousandSeparator)) {
            // In "1,234,567" the first comma finds 1 digit and the second finds 3, so both pass.
            // "1234,567" stops here with 4 digits, and a leading separator with 0.
            if (point || exponent || groupDigits == 0 || groupDigits > 3 || !groupsComplete()) return false;
            grouped = true;
            groupDigits = 0;
            at += locale.ThousandSeparator.size();
            continue;
        }
        if (startsWith(locale.DecimalSeparator)) {
            if (point || exponent || !groupsComplete()) return false;
            point = true;
            normalized += '.';
            at += locale.DecimalSeparator.size();
            continue;
        }
        const char c = trimmed[at++];
        if (IsDigit(c)) {
            digits = true;
            // Counting stops at the point or exponent, so groupDigits keeps describing the last
            // group of the whole part.
            if (!point && !exponent) ++groupDigits;
        } else if (c == '-' || c == '+') {
            const bool leading = normalized.empty();
            // A second sign is allowed only directly after the exponent letter: "1e-5" passes,
            // "1-5" and "--5" do not.
            const bool afterExponent = !normalized.empty() && (normalized.back() == 'e' || normalized.back() == 'E');
            if (!leading && !afterExponent) return false;
        } else if ((c == 'e' || c == 'E') && digits && !exponent) {
            // With a point the groups were already checked when it was met, and the digits since
            // then belong to no group.
            if (!point && !groupsComplete()) return false;
            exponent = true;
        } else {
            return false;
        }
        normalized += c;
    }
    // `digits` is tested first, which guarantees that normalized is not empty when back() is
    // called. The tests on the last character refuse an unfinished exponent such as "1e" or "1e+".
    return digits && (point || exponent || groupsComplete()) && normalized.back() != 'e' && normalized.back() != 'E' &&
           normalized.back() != '-' && normalized.back() != '+';
}

double RoundToFixed(double value, Integer decimals) {
    if (!std::isfinite(value)) return value;
    // Rounded as the display rounds it, so that a typed value and its
    // display agree: 2.675 gives 2.68.
    TQzDecimalDigits number = DecimalOfDouble(value);
    // The cap of 400 bounds the work for huge counts.
    RoundDecimalDigits(number, decimals < 0 ? 15 : std::min<Integer>(decimals, 400));
    const String text = (number.Negative ? "-" : "") + number.Whole + "." + number.Fraction + "0";
    double rounded = value;
    // from_chars leaves its target alone when the number is out of range, so the preset keeps the
    // unrounded value.
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

double StrToFloatLocal(const String& text, Integer decimals, const TQzFormatLocale& locale) {
    String normalized;
    double value = 0;
    if (!NormalizeNumberText(text, locale, false, normalized) ||
        !TryStrToFloat(normalized, value, InvariantFormatSettings()) || !std::isfinite(value))
        NoNumber(text);
    // Rounded as its fixed text with that many decimals reads back, on the
    // value's own digits: 2.675, a little below it as a double, gives 2.67.
    TQzDecimalDigits number = ExactDigitsOf(value);
    // Works on the full binary expansion, unlike RoundToFixed, which is why the two give different
    // results for 2.675.
    RoundDecimalDigits(number, decimals < 0 ? 15 : std::min<Integer>(decimals, MaxFixedDecimals));
    // The final "0" puts a digit after the point even when no decimals are kept, and does not
    // change the value.
    const String fixed = (number.Negative ? "-" : "") + number.Whole + "." + number.Fraction + "0";
    double rounded = value;
    std::from_chars(fixed.data(), fixed.data() + fixed.size(), rounded);
    return rounded;
}

Int64 StrToInt64Local(const String& text, const TQzFormatLocale& locale) {
    String normalized;
    Int64 value = 0;
    // Normalizing alone lets "12.5" and "1e3" through. TryReadInt64 refuses both, because '.' and
    // 'e' are not digits.
    if (!NormalizeNumberText(text, locale, false, normalized) || !TryReadInt64(normalized, value))
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

bool TryReadInt64(const String& normalized, Int64& value) {
    const char* begin = normalized.data();
    const char* end = begin + normalized.size();
    // from_chars accepts a leading '-' but no '+', so the plus is stepped over.
    if (begin != end && *begin == '+') ++begin;
    if (begin == end || (*begin == '-' && begin + 1 == end)) return false;
    for (const char* p = *begin == '-' ? begin + 1 : begin; p < end; ++p)
        if (!IsDigit(*p)) return false;
    // The characters are known to be good here, so what can still fail is the range:
    // 9223372036854775808 is one too many.
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

bool TryReadCurrency(const String& normalized, Integer decimals, Currency& value) {
    // An exponent moves the point, which the digit loop below cannot follow, so these texts go
    // through a double.
    if (normalized.find_first_of("eE") != String::npos) {
        double number = 0;
        if (!TryStrToFloat(normalized, number, InvariantFormatSettings()) || !std::isfinite(number)) return false;
        number = RoundToFixed(number, std::min<Integer>(decimals, 4));
        // Checked before the conversion, as a Currency holds no whole part above 922337203685477.
        if (std::fabs(number) >= 922337203685477.0) return false;
        value = Currency(number);
        return true;
    }
    // Plain digits: read and rounded digit by digit, so that no amount goes
    // through a double.
    constexpr UInt64 MaxRaw = static_cast<UInt64>(INT64_MAX);
    // A negative count means all four decimals here, not the 15 it means for doubles.
    const Integer places = std::clamp<Integer>(decimals < 0 ? 4 : decimals, 0, 4);
    size_t at = 0;
    bool negative = false;
    if (at < normalized.size() && (normalized[at] == '-' || normalized[at] == '+')) negative = normalized[at++] == '-';
    UInt64 raw = 0;
    for (; at < normalized.size() && normalized[at] != '.'; ++at) {
        raw = raw * 10 + static_cast<UInt64>(normalized[at] - '0');
        // Tested after every digit, so neither the next step's multiplication by 10 nor the
        // scaling after the loop can wrap around.
        if (raw > MaxRaw / Currency::Scale) return false;
    }
    raw *= Currency::Scale;
    // Value of the current decimal place in raw units. "12.345" with 2 places starts at 120000,
    // adds 3000 and 400, then meets the 5 and rounds up by 100 to 123500, which is 12.35.
    UInt64 unit = Currency::Scale;
    bool roundUp = false;
    if (at < normalized.size()) ++at;  // the point
    for (Integer digit = 0; at < normalized.size(); ++at, ++digit) {
        if (digit == places) {
            // The first dropped digit decides alone: from 5 on the rest is at least a half,
            // whatever follows.
            roundUp = normalized[at] >= '5';
            break;
        }
        unit /= 10;
        raw += unit * static_cast<UInt64>(normalized[at] - '0');
    }
    UInt64 lastPlace = 1;
    for (Integer i = places; i < 4; ++i) lastPlace *= 10;
    if (roundUp) raw += lastPlace;
    // The check in the loop covered only the whole part; decimals and rounding can still push the
    // sum over the limit.
    if (raw > MaxRaw) return false;
    // The sign is applied last, so rounding up the magnitude moves negative amounts away from zero
    // too.
    value = Currency::FromRaw(negative ? -static_cast<Int64>(raw) : static_cast<Int64>(raw));
    return true;
}
