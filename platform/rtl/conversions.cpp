// Integers to and from text, and text to floating-point and Currency values.
#include "platform/rtl/conversions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/rtl/ascii_chars.h"
#include "platform/rtl/exceptions.h"

namespace {

// Returns -1 for a character that is no hex digit, which ParseInteger uses to reject the text.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Parses [blanks][sign]digits or [blanks][sign]$hex / 0xhex. A decimal value
// must lie within [-limit-1, limit]; hex digits are a bit pattern of up to
// `hexBits` bits, so "$FFFFFFFF" reads as -1 in 32 bits.
bool ParseInteger(std::string_view s, UInt64 limit, int hexBits, Int64& value) {
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    bool negative = false;
    // The sign is taken before the prefix is looked for, so "-$10" reads as -16.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    bool hex = false;
    if (i < s.size() && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Rejects blank text, a sign on its own and a prefix without digits.
    if (i == s.size()) return false;
    UInt64 magnitude = 0;
    if (hex) {
        // 64 bits are handled apart because shifting a 64-bit value by 64 is undefined.
        const UInt64 hexLimit = hexBits == 64 ? ~UInt64{0} : (UInt64{1} << hexBits) - 1;
        for (; i < s.size(); ++i) {
            const int digit = HexDigitValue(s[i]);
            // Tested before the shift, so no bits are lost. At 32 bits the bound is 0x0FFFFFFF,
            // which refuses a ninth significant digit but lets leading zeros through.
            if (digit < 0 || magnitude > (hexLimit >> 4)) return false;
            magnitude = magnitude << 4 | static_cast<UInt64>(digit);
        }
        // Sign-extend the pattern from its width.
        Int64 pattern = hexBits == 64 ? static_cast<Int64>(magnitude)
                                      : static_cast<Int64>(magnitude << (64 - hexBits)) >> (64 - hexBits);
        // Negating in unsigned arithmetic avoids overflow for the lowest value. "-$FFFFFFFF" gives
        // 1 in 32 bits, the pattern being -1.
        value = negative ? static_cast<Int64>(UInt64{0} - static_cast<UInt64>(pattern)) : pattern;
        return true;
    }
    // The negative side reaches one further: 2147483648 is accepted after a minus but not without
    // it.
    const UInt64 max = negative ? limit + 1 : limit;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) return false;
        const UInt64 digit = static_cast<UInt64>(s[i] - '0');
        // The test is turned around so that the product cannot overflow. With a maximum of
        // 2147483647 and 214748364 read so far, a digit 7 passes, as 2147483640 / 10 is 214748364,
        // while 8 gives 214748363 and fails.
        if (magnitude > (max - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    value = negative ? static_cast<Int64>(UInt64{0} - magnitude) : static_cast<Int64>(magnitude);
    return true;
}

[[noreturn]] void RaiseInvalidInteger(const String& s) {
    throw EConvertError("'" + s + "' is not a valid integer value");
}

[[noreturn]] void RaiseInvalidFloat(const String& s) {
    throw EConvertError("'" + s + "' is not a valid floating point value");
}

// A number as written: its digits without the decimal separator and the power
// of ten that scales them.
struct TNumberText {
    bool Negative = false;
    std::string Digits;
    Int64 Exponent = 0;  // value = Digits * 10^Exponent
};

// [sign]digits[<separator>digits][(E|e)[sign]digits] with blanks around it.
bool ScanNumber(std::string_view s, char decimalSeparator, TNumberText& number) {
    size_t begin = 0, end = s.size();
    while (begin < end && IsBlank(s[begin])) ++begin;
    while (end > begin && IsBlank(s[end - 1])) --end;
    s = s.substr(begin, end - begin);
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number.Negative = s[i++] == '-';
    Int64 fractionDigits = 0;
    bool anyDigit = false;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        number.Digits += s[i];
        anyDigit = true;
    }
    if (i < s.size() && s[i] == decimalSeparator) {
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            number.Digits += s[i];
            ++fractionDigits;
            anyDigit = true;
        }
    }
    // One digit on either side of the separator is enough, so "5." and ".5" pass but a lone
    // separator does not.
    if (!anyDigit) return false;
    Int64 exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
        // An exponent letter must be followed by a digit, so "1e" and "1e+" are refused.
        if (i == s.size() || !IsDigit(s[i])) return false;
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            // Saturate: any exponent this large is out of range anyway.
            if (exponent < 100000000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (i != s.size()) return false;
    // Each digit after the separator lowers the power by one: "12.34e1" becomes the digits 1234
    // with exponent 1 - 2 = -1.
    number.Exponent = exponent - fractionDigits;
    return true;
}

bool ParseFloat(const String& s, const TFormatSettings& settings, Extended& value) {
    TNumberText number;
    if (!ScanNumber(s, settings.DecimalSeparator, number)) return false;
    // The number is rewritten without a separator, because from_chars knows just the point and
    // refuses a leading plus. With a comma as separator, "-1,5" becomes "-15e-1".
    const String canonical = (number.Negative ? "-" : "") + number.Digits + "e" + std::to_string(number.Exponent);
    Extended parsed = 0;
    const auto result = std::from_chars(canonical.data(), canonical.data() + canonical.size(), parsed);
    // Results out of range fail here as well, and `value` keeps what it had.
    if (result.ec != std::errc() || result.ptr != canonical.data() + canonical.size()) return false;
    value = parsed;
    return true;
}

// Exact decimal to ten-thousandths, halves to even.
bool ParseCurrency(const String& s, const TFormatSettings& settings, Currency& value) {
    TNumberText number;
    if (!ScanNumber(s, settings.DecimalSeparator, number)) return false;
    const auto first = number.Digits.find_first_not_of('0');
    // Zero is settled first, so "0e999" is accepted whatever its exponent.
    if (first == std::string::npos) {
        value = Currency();
        return true;
    }
    // Leading zeros must go before the length test below, which takes the number of digits as the
    // size of the value.
    std::string digits = number.Digits.substr(first);
    const Int64 scale = number.Exponent + 4;  // raw = digits * 10^scale
    constexpr int MaxRawDigits = 19;
    // Nineteen digits always fit in 64 unsigned bits, so the accumulation below cannot overflow;
    // the exact range is checked at the end.
    if (scale > MaxRawDigits || static_cast<Int64>(digits.size()) + scale > MaxRawDigits) return false;
    std::string kept = digits;
    std::string dropped;
    if (scale >= 0) {
        kept.append(static_cast<size_t>(scale), '0');
    } else {
        // Digits finer than a ten-thousandth are split off. "1.23456" has the digits 123456 and
        // scale -1, so 12345 is kept, 6 is dropped, and rounding gives 12346, that is 1.2346.
        const Int64 keep = static_cast<Int64>(digits.size()) + scale;
        if (keep <= 0) {
            kept.clear();
            // With keep at 0 the first dropped digit is the tenth of a unit and can still round
            // up: "0.00006" becomes 0.0001. Below 0 the value is under a tenth of a unit and
            // becomes zero.
            if (keep == 0) dropped = digits;
        } else {
            kept = digits.substr(0, static_cast<size_t>(keep));
            dropped = digits.substr(static_cast<size_t>(keep));
        }
    }
    UInt64 raw = 0;
    for (char c : kept) raw = raw * 10 + static_cast<UInt64>(c - '0');  // at most 19 digits: fits
    if (!dropped.empty()) {
        const bool aboveHalf =
            dropped[0] > '5' || (dropped[0] == '5' && dropped.find_first_not_of('0', 1) != std::string::npos);
        const bool half = dropped[0] == '5' && !aboveHalf;
        // An exact half goes to the even neighbour: "0.00025" stays at 2 units, while "0.00035"
        // goes from 3 to 4.
        if (aboveHalf || (half && raw % 2 == 1)) ++raw;
    }
    // Checked after rounding, which may have pushed the value past the limit; the negative side
    // allows one unit more.
    const UInt64 limit = static_cast<UInt64>(std::numeric_limits<Int64>::max()) + (number.Negative ? 1 : 0);
    if (raw > limit) return false;
    value = Currency::FromRaw(number.Negative ? static_cast<Int64>(UInt64{0} - raw) : static_cast<Int64>(raw));
    return true;
}

}  // namespace

String IntToStr(Int64 value) { return std::to_string(value); }

String IntToHexBits(UInt64 bits, int digits) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    String text;
    // The loop runs at least once, so zero gives "0" and not an empty text.
    do {
        text.insert(text.begin(), hexDigits[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    constexpr int MaxDigits = 16;
    // `digits` is a minimum that pads but never cuts: 0x1F with 4 gives "001F". Padding stops at
    // 16 digits, the width of 64 bits.
    if (static_cast<int>(text.size()) < digits) text.insert(0, std::min(digits, MaxDigits) - text.size(), '0');
    return text;
}

// Raises EConvertError with the text as given, where TryStrToInt returns false.
Integer StrToInt(const String& s) {
    Integer value = 0;
    if (!TryStrToInt(s, value)) RaiseInvalidInteger(s);
    return value;
}

Int64 StrToInt64(const String& s) {
    Int64 value = 0;
    if (!TryStrToInt64(s, value)) RaiseInvalidInteger(s);
    return value;
}

bool TryStrToInt(const String& s, Integer& value) {
    Int64 wide = 0;
    // Parsed in 64 bits first, so `value` is left alone on failure.
    if (!ParseInteger(s, std::numeric_limits<Integer>::max(), 32, wide)) return false;
    value = static_cast<Integer>(wide);
    return true;
}

bool TryStrToInt64(const String& s, Int64& value) {
    return ParseInteger(s, std::numeric_limits<Int64>::max(), 64, value);
}

Extended StrToFloat(const String& s) { return StrToFloat(s, FormatSettings()); }

Extended StrToFloat(const String& s, const TFormatSettings& settings) {
    Extended value = 0;
    if (!ParseFloat(s, settings, value)) RaiseInvalidFloat(s);
    return value;
}

bool TryStrToFloat(const String& s, Extended& value) { return ParseFloat(s, FormatSettings(), value); }

bool TryStrToFloat(const String& s, Extended& value, const TFormatSettings& settings) {
    return ParseFloat(s, settings, value);
}

bool TryStrToFloat(const String& s, double& value) { return TryStrToFloat(s, value, FormatSettings()); }

bool TryStrToFloat(const String& s, double& value, const TFormatSettings& settings) {
    Extended wide = 0;
    // A number may fit Extended and still be too large for double, so its size is checked before
    // the narrowing.
    if (!ParseFloat(s, settings, wide) || std::fabs(wide) > std::numeric_limits<double>::max()) return false;
    value = static_cast<double>(wide);
    return true;
}

Currency StrToCurr(const String& s) { return StrToCurr(s, FormatSettings()); }

Currency StrToCurr(const String& s, const TFormatSettings& settings) {
    Currency value;
    if (!ParseCurrency(s, settings, value)) RaiseInvalidFloat(s);
    return value;
}

bool TryStrToCurr(const String& s, Currency& value) { return ParseCurrency(s, FormatSettings(), value); }

bool TryStrToCurr(const String& s, Currency& value, const TFormatSettings& settings) {
    return ParseCurrency(s, settings, value);
}
