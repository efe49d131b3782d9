/*
 * Turns Extended and Currency values into a string of decimal digits with an exponent, and renders
 * that as general, exponent, fixed, grouped or currency text. FloatDecimal and CurrencyDecimal
 * build the TFloatDecimal; FormatDecimal rounds it, picks the layout and hands it to the text
 * helpers. Rounding goes through KeepDigits, which ends in StripZeros, so zero is an empty digit
 * string and a nonzero value starts with a nonzero digit. The text helpers do not round, so the
 * value has to be rounded before it reaches them.
 */
#include "platform/rtl/float_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Trailing zeros go without touching the exponent, because the point stands before the first
// digit; each leading zero dropped lowers it by one. "0120" with Exponent 2 becomes "12" with
// Exponent 1, both 1.2. Negative is left alone, so a zero can still carry a sign.
void StripZeros(TFloatDecimal& d) {
    const auto last = d.Digits.find_last_not_of('0');
    if (last == std::string::npos) {
        d.Digits.clear();
        d.Exponent = 0;
        return;
    }
    d.Digits.erase(last + 1);
    const auto first = d.Digits.find_first_not_of('0');
    d.Digits.erase(0, first);
    d.Exponent -= static_cast<int>(first);
}

// Keeps the first `keep` digits, rounding halves away from zero.
void KeepDigits(TFloatDecimal& d, int keep) {
    if (d.Kind != TFloatDecimal::fdFinite || keep >= static_cast<int>(d.Digits.size())) return;
    // The first digit lies more than one place below the last one kept, so the value is under half
    // a unit and becomes zero: 0.004 to one decimal has keep -1.
    if (keep < 0) {
        d.Digits.clear();
        d.Exponent = 0;
        return;
    }
    // With keep 0 the first digit alone decides: 0.6 to no decimals loses its digit, and the carry
    // below then makes it 1.
    const bool roundUp = d.Digits[keep] >= '5';
    d.Digits.erase(keep);
    if (roundUp) {
        // Nines turn to zero until a digit can take the carry. When all were nines a new leading 1
        // moves the point: 9.96 to two digits goes "99", "00", "100" and ends as "1" with Exponent
        // 2, which is 10.
        int i = keep - 1;
        while (i >= 0 && d.Digits[i] == '9') d.Digits[i--] = '0';
        if (i >= 0) {
            ++d.Digits[i];
        } else {
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.Exponent;
        }
    }
    StripZeros(d);
}

String ExponentText(int exponent, int minDigits, bool plusSign) {
    String digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    if (exponent < 0) return "-" + digits;
    return plusSign ? "+" + digits : digits;
}

String GeneralText(const TFloatDecimal& d, int precision, int expDigits, const TFormatSettings& settings) {
    if (d.IsZero()) return "0";
    const int exp = d.DecimalExponent();
    String text = d.Negative ? "-" : "";
    // Plain notation runs from 0.00001 up to `precision` integer digits; 0.000001 comes out as
    // 1E-6.
    if (exp >= -5 && exp < precision) {
        std::string integer, fraction;
        // Asks for just the decimals the digits need: "1234" with Exponent 2 needs two and gives
        // 12.34, while 1200 needs none.
        SplitFixed(d, std::max(0, static_cast<int>(d.Digits.size()) - d.Exponent), integer, fraction);
        text += integer;
        if (!fraction.empty()) text += settings.DecimalSeparator + fraction;
        return text;
    }
    text += d.Digits[0];
    if (d.Digits.size() > 1) text += settings.DecimalSeparator + d.Digits.substr(1);
    return text + "E" + ExponentText(exp, expDigits, false);
}

String ExponentFormText(const TFloatDecimal& d, int precision, int expDigits, const TFormatSettings& settings) {
    std::string mantissa = d.Digits;
    // Pads to the full precision, so 1.5 at three digits shows 1.50. The digits must already be
    // rounded to that precision, or this would cut them off unrounded. Zero becomes all zeros.
    mantissa.resize(precision, '0');
    String text = d.Negative && !d.IsZero() ? "-" : "";
    text += mantissa[0];
    if (precision > 1) text += settings.DecimalSeparator + mantissa.substr(1);
    return text + "E" + ExponentText(d.IsZero() ? 0 : d.DecimalExponent(), expDigits, true);
}

// `number` is the magnitude without a sign; the pattern places the minus or the parentheses.
// Format numbers not listed, 0 among them, take the default pattern.
String CurrencyText(const String& number, bool negative, const TFormatSettings& settings) {
    const String& c = settings.CurrencyString;
    if (!negative) {
        switch (settings.CurrencyFormat) {
            case 1: return number + c;
            case 2: return c + " " + number;
            case 3: return number + " " + c;
            default: return c + number;
        }
    }
    switch (settings.NegCurrFormat) {
        case 1: return "-" + c + number;
        case 2: return c + "-" + number;
        case 3: return c + number + "-";
        case 4: return "(" + number + c + ")";
        case 5: return "-" + number + c;
        case 6: return number + "-" + c;
        case 7: return number + c + "-";
        case 8: return "-" + number + " " + c;
        case 9: return "-" + c + " " + number;
        case 10: return number + " " + c + "-";
        case 11: return c + " " + number + "-";
        case 12: return c + " -" + number;
        case 13: return number + "- " + c;
        case 14: return "(" + c + " " + number + ")";
        case 15: return "(" + number + " " + c + ")";
        default: return "(" + c + number + ")";
    }
}

}  // namespace

TFloatDecimal FloatDecimal(Extended value, int precision) {
    TFloatDecimal d;
    if (std::isnan(value)) {
        d.Kind = TFloatDecimal::fdNaN;
        return d;
    }
    // Read before the infinity and zero exits, so that -INF keeps its sign. Negative zero is
    // marked negative too, which is why the text routines test IsZero before writing a minus.
    d.Negative = std::signbit(value);
    if (std::isinf(value)) {
        d.Kind = TFloatDecimal::fdInfinite;
        return d;
    }
    if (value == 0) return d;
    // Eighteen significant digits, correctly rounded from the binary value:
    // "d.ddddddddddddddddde+x".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                      MaxFloatDigits - 1);
    const std::string_view text(buffer, result.ptr - buffer);
    const auto e = text.find('e');
    d.Digits.reserve(MaxFloatDigits);
    for (char ch : text.substr(0, e))
        if (ch != '.') d.Digits += ch;
    int exponent = 0;
    const char* expBegin = text.data() + e + 1;
    // std::from_chars accepts a minus but no plus sign.
    if (*expBegin == '+') ++expBegin;
    std::from_chars(expBegin, text.data() + text.size(), exponent);
    // The text has one digit before its point, TFloatDecimal none: 1.5e+03 becomes 0.15 times ten
    // to the 4.
    d.Exponent = exponent + 1;
    StripZeros(d);
    RoundToSignificant(d, std::clamp(precision, 1, MaxFloatDigits));
    return d;
}

TFloatDecimal CurrencyDecimal(Currency value) {
    TFloatDecimal d;
    const Int64 raw = value.Raw();
    d.Negative = raw < 0;
    // The magnitude as unsigned, so that the most negative value has one too.
    const UInt64 magnitude = raw < 0 ? UInt64{0} - static_cast<UInt64>(raw) : static_cast<UInt64>(raw);
    d.Digits = std::to_string(magnitude);
    // The raw integer counts ten-thousandths, so its last four digits are decimals: 12.5 is raw
    // 125000, six digits, Exponent 2. Short numbers work as well: 0.05 is raw 500, giving "5" with
    // Exponent -1.
    d.Exponent = static_cast<int>(d.Digits.size()) - 4;
    StripZeros(d);
    return d;
}

void RoundToSignificant(TFloatDecimal& d, int digits) { KeepDigits(d, std::max(digits, 1)); }

// Exponent counts the digits before the point, so adding the decimals gives the digits to keep:
// 12.345 to one decimal keeps 2 + 1 of them. For small values the sum may be negative, which
// KeepDigits turns into zero.
void RoundToDecimals(TFloatDecimal& d, int decimals) { KeepDigits(d, d.Exponent + decimals); }

String NonFiniteText(const TFloatDecimal& d) {
    if (d.Kind == TFloatDecimal::fdNaN) return "NAN";
    return d.Negative ? "-INF" : "INF";
}

void SplitFixed(const TFloatDecimal& d, int decimals, std::string& integerDigits, std::string& fractionDigits) {
    integerDigits.clear();
    fractionDigits.clear();
    const int count = static_cast<int>(d.Digits.size());
    if (d.Exponent > 0) {
        integerDigits = d.Digits.substr(0, std::min(count, d.Exponent));
        integerDigits.append(std::max(0, d.Exponent - count), '0');
    } else {
        integerDigits = "0";
    }
    fractionDigits.reserve(decimals);
    for (int i = 0; i < decimals; ++i) {
        // An index outside the digits stands for a zero. 0.05 is "5" with Exponent -1, so the
        // first decimal has index -1 and the second finds the 5.
        const int index = d.Exponent + i;  // position of the digit of ten to the -(i+1)
        fractionDigits += index >= 0 && index < count ? d.Digits[index] : '0';
    }
}

std::string GroupThousands(const std::string& integerDigits, char separator) {
    std::string out;
    const size_t n = integerDigits.size();
    out.reserve(n + n / 3);
    for (size_t i = 0; i < n; ++i) {
        // n - i digits are still to come, so a separator falls where that is a multiple of three;
        // i > 0 keeps 123456 from starting with one.
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += integerDigits[i];
    }
    return out;
}

String FormatDecimal(TFloatDecimal d, TFloatFormat format, int precision, int digits, const TFormatSettings& settings) {
    if (d.Kind != TFloatDecimal::fdFinite) return NonFiniteText(d);
    precision = std::clamp(precision, 1, MaxCurrencyDigits);
    RoundToSignificant(d, precision);
    if (format == ffGeneral) return GeneralText(d, precision, std::clamp(digits, 0, 4), settings);
    if (format == ffExponent) return ExponentFormText(d, precision, std::clamp(digits, 0, 4), settings);

    // Fixed-point forms; a number with more integer digits than the precision
    // cannot be shown that way.
    if (d.Exponent > precision) return GeneralText(d, precision, 0, settings);
    const int decimals = std::clamp(digits, 0, MaxFloatDigits);
    RoundToDecimals(d, decimals);
    std::string integer, fraction;
    SplitFixed(d, decimals, integer, fraction);
    if (format != ffFixed) integer = GroupThousands(integer, settings.ThousandSeparator);
    String number = integer;
    if (decimals > 0) number += settings.DecimalSeparator + fraction;
    // Tested after rounding, so -0.001 at two decimals reads 0.00 without a minus.
    const bool negative = d.Negative && !d.IsZero();
    if (format == ffCurrency) return CurrencyText(number, negative, settings);
    return negative ? "-" + number : number;
}
