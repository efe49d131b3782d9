// Floating-point and Currency values to text: FloatToStr, FloatToStrF,
// FormatFloat and the Currency counterparts.
#include <algorithm>
#include <array>
#include <string_view>

#include "platform/rtl/conversions.h"
#include "platform/rtl/float_decimal.h"

namespace {

// Fewer digits than an Extended can carry, to hide binary noise: a double 0.1 is
// 0.100000000000000006 at eighteen digits and 0.1 at fifteen.
constexpr int FloatToStrDigits = 15;

// ---- FormatFloat pictures -----------------------------------------------------

// The sections of a picture, split at the semicolons outside quotes.
std::array<std::string_view, 3> SplitSections(std::string_view format, int& count) {
    std::array<std::string_view, 3> sections{};
    count = 1;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';' && count < 3) {
            sections[count - 1] = format.substr(start, i - start);
            start = i + 1;
            ++count;
        }
    }
    sections[count - 1] = format.substr(start);
    return sections;
}

// Without a sign right after it, an E is an ordinary literal.
bool IsExponentMarker(std::string_view s, size_t i) {
    return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

// Index just past the quoted literal that starts at i (the rest when unclosed).
size_t SkipQuoted(std::string_view s, size_t i) {
    const auto close = s.find(s[i], i + 1);
    return close == std::string_view::npos ? s.size() : close + 1;
}

// What AnalysePicture learns from a section. "#,##0.00" has four integer places with the first
// zero at index 3, two fraction places, two fraction zeros, and Thousands set.
struct TPicture {
    int IntegerPlaces = 0;      // '0' and '#' before the decimal point
    int FirstIntegerZero = -1;  // index among them of the first '0'
    int FractionPlaces = 0;     // '0' and '#' after the decimal point
    int FractionZeros = 0;      // index + 1 of the last '0' after the point
    bool Thousands = false;
    bool Scientific = false;
    int ExponentDigits = 0;

    bool HasDigits() const { return IntegerPlaces + FractionPlaces > 0; }
};

// Has to read quotes, points and exponent markers just as FillPicture does, since that walks the
// same section again and relies on these counts. Counting stops at the exponent; a '0' or '#'
// after it is copied as a literal.
TPicture AnalysePicture(std::string_view section) {
    TPicture p;
    bool afterPoint = false;
    for (size_t i = 0; i < section.size();) {
        const char c = section[i];
        if (c == '"' || c == '\'') {
            i = SkipQuoted(section, i);
            continue;
        }
        if (IsExponentMarker(section, i)) {
            p.Scientific = true;
            i += 2;
            while (i < section.size() && section[i] == '0') {
                ++p.ExponentDigits;
                ++i;
            }
            break;
        }
        if (c == '0' || c == '#') {
            if (afterPoint) {
                ++p.FractionPlaces;
                // Takes the position rather than a count, so a '#' left of a later zero is forced
                // as well: ".0#0" always shows three decimals.
                if (c == '0') p.FractionZeros = p.FractionPlaces;
            } else {
                if (c == '0' && p.FirstIntegerZero < 0) p.FirstIntegerZero = p.IntegerPlaces;
                ++p.IntegerPlaces;
            }
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            p.Thousands = true;
        }
        ++i;
    }
    p.ExponentDigits = std::min(p.ExponentDigits, 4);
    return p;
}

// What goes into the picture's places.
struct TPictureDigits {
    std::string Integer;   // every integer digit to show, padding zeros included
    std::string Fraction;  // the fraction digits to show
    std::string Exponent;  // sign and digits after the 'E', when scientific
    // Looks at the digits after rounding to the picture, so PictureText can leave out the minus
    // when only zeros would show.
    bool AnyNonZero() const {
        return Integer.find_first_not_of('0') != std::string::npos ||
               Fraction.find_first_not_of('0') != std::string::npos;
    }
};

void TrimFraction(std::string& fraction, int keepAtLeast) {
    while (static_cast<int>(fraction.size()) > keepAtLeast && fraction.back() == '0') fraction.pop_back();
}

TPictureDigits FixedDigits(TFloatDecimal d, const TPicture& p) {
    TPictureDigits out;
    RoundToDecimals(d, p.FractionPlaces);
    std::string integer;
    SplitFixed(d, p.FractionPlaces, integer, out.Fraction);
    // Integer zero is written only if a '0' asks for it: 0.5 gives .5 under "#.##" and 0.5 under
    // "0.##".
    if (integer == "0") integer.clear();
    // Every place from the first '0' rightwards must be filled, even a '#': "#00#" shows at least
    // three digits, so 5 becomes 005.
    const int shown = p.FirstIntegerZero < 0 ? 0 : p.IntegerPlaces - p.FirstIntegerZero;
    if (static_cast<int>(integer.size()) < shown) integer.insert(0, shown - integer.size(), '0');
    out.Integer = std::move(integer);
    TrimFraction(out.Fraction, p.FractionZeros);
    return out;
}

// Lays the significant digits over the places from the left and adjusts the exponent to match.
// 1234.5 in "0.00E+00" rounds to "123" with Exponent 4; one integer place leaves exponent 3, so
// the result is 1.23E+03.
TPictureDigits ScientificDigits(TFloatDecimal d, const TPicture& p, char expSign) {
    TPictureDigits out;
    RoundToSignificant(d, std::clamp(p.IntegerPlaces + p.FractionPlaces, 1, MaxFloatDigits));
    const int exponent = d.IsZero() ? 0 : d.Exponent - p.IntegerPlaces;
    std::string mantissa = d.Digits;
    // Short digits, and the empty digits of zero, are padded so that both substr calls below find
    // all their places.
    mantissa.resize(std::max<size_t>(mantissa.size(), p.IntegerPlaces + p.FractionPlaces), '0');
    out.Integer = mantissa.substr(0, p.IntegerPlaces);
    out.Fraction = mantissa.substr(p.IntegerPlaces, p.FractionPlaces);
    TrimFraction(out.Fraction, p.FractionZeros);
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < p.ExponentDigits) digits.insert(0, p.ExponentDigits - digits.size(), '0');
    // A negative exponent has its minus whatever the picture says; "E+" or "E-" only decides
    // whether a positive one gets a plus.
    if (exponent < 0) out.Exponent = "-" + digits;
    else out.Exponent = (expSign == '+' ? "+" : "") + digits;
    return out;
}

// Writes the section with its places filled: integer digits beyond the places
// go in front of the first one, and literals stay where they stand.
String FillPicture(std::string_view section, const TPicture& p, const TPictureDigits& digits,
                   const TFormatSettings& settings) {
    String out;
    const int n = static_cast<int>(digits.Integer.size());
    auto putInteger = [&](int from, int to) {  // indexes into digits.Integer
        for (int i = from; i < to; ++i) {
            out += digits.Integer[i];
            // Separators follow the digit's power of ten, not the position of the comma in the
            // picture: in 1234 the 1 has power 3 and is followed by one.
            const int power = n - 1 - i;
            if (p.Thousands && power > 0 && power % 3 == 0) out += settings.ThousandSeparator;
        }
    };
    int integerPlace = 0;
    int fractionPlace = 0;
    bool afterPoint = false;
    bool exponentDone = false;
    for (size_t i = 0; i < section.size();) {
        const char c = section[i];
        if (c == '"' || c == '\'') {
            const size_t close = section.find(c, i + 1);
            const size_t textEnd = close == std::string_view::npos ? section.size() : close;
            out.append(section.substr(i + 1, textEnd - i - 1));
            i = textEnd + 1;
            continue;
        }
        if (!exponentDone && IsExponentMarker(section, i)) {
            exponentDone = true;
            // Keeps the picture's own case of the letter; the sign and zeros behind it are
            // replaced by digits.Exponent.
            out += c;
            out += digits.Exponent;
            i += 2;
            while (i < section.size() && section[i] == '0') ++i;
            continue;
        }
        if ((c == '0' || c == '#') && !exponentDone) {
            if (afterPoint) {
                // Places whose zeros TrimFraction removed write nothing.
                if (fractionPlace < static_cast<int>(digits.Fraction.size())) out += digits.Fraction[fractionPlace];
                ++fractionPlace;
            } else {
                // Digits that exceed the places all go in at the first one. 12345 in "00-00" has
                // an excess of one, so 1 precedes the 2 and the result is 123-45.
                const int excess = std::max(0, n - p.IntegerPlaces);
                if (integerPlace == 0) putInteger(0, excess);
                // Aligns places and digits at the right. With fewer digits than places the index
                // is negative for the leading ones, and they stay empty.
                const int index = n - (p.IntegerPlaces - integerPlace);
                if (index >= excess) putInteger(index, index + 1);
                ++integerPlace;
            }
        } else if (c == '.') {
            if (!afterPoint) {
                afterPoint = true;
                // A picture such as ".00" has no integer place to trigger the digits, so they are
                // written at the point: 12.5 gives 12.50.
                if (p.IntegerPlaces == 0) putInteger(0, n);
                // With the fraction trimmed away the point goes too: 3 in "0.##" is 3.
                if (!digits.Fraction.empty()) out += settings.DecimalSeparator;
            }
        } else if (c != ',') {
            out += c;
        }
        ++i;
    }
    return out;
}

String PictureText(std::string_view section, const TFloatDecimal& d, bool withMinus, const TFormatSettings& settings) {
    const TPicture p = AnalysePicture(section);
    // A section of literals alone shows no number, and no minus either.
    if (!p.HasDigits()) return FillPicture(section, p, {}, settings);
    TFloatDecimal magnitude = d;
    magnitude.Negative = false;
    // From 1E18 up a fixed picture is dropped, literals included, in favour of the general form.
    if (!p.Scientific && magnitude.DecimalExponent() >= MaxFloatDigits) {
        const String text = FormatDecimal(magnitude, ffGeneral, FloatToStrDigits, 0, settings);
        return withMinus && !d.IsZero() ? "-" + text : text;
    }
    char expSign = '+';
    if (p.Scientific) {
        for (size_t i = 0; i + 1 < section.size(); ++i) {
            if (section[i] == '"' || section[i] == '\'') {
                // One less than the index past the literal, because the loop adds one.
                i = SkipQuoted(section, i) - 1;
            } else if (IsExponentMarker(section, i)) {
                expSign = section[i + 1];
                break;
            }
        }
    }
    const TPictureDigits digits = p.Scientific ? ScientificDigits(magnitude, p, expSign) : FixedDigits(magnitude, p);
    const String text = FillPicture(section, p, digits, settings);
    // The minus goes before the whole text, literals too: -5 in "$0" gives -$5.
    return withMinus && digits.AnyNonZero() ? "-" + text : text;
}

}  // namespace

String FloatToStr(Extended value) { return FloatToStr(value, FormatSettings()); }

String FloatToStr(Extended value, const TFormatSettings& settings) {
    return FloatToStrF(value, ffGeneral, FloatToStrDigits, 0, settings);
}

String FloatToStrF(Extended value, TFloatFormat format, int precision, int digits) {
    return FloatToStrF(value, format, precision, digits, FormatSettings());
}

String FloatToStrF(Extended value, TFloatFormat format, int precision, int digits, const TFormatSettings& settings) {
    // Clamped before both calls, so that FloatDecimal already rounds to the final precision and
    // FormatDecimal's first rounding changes nothing.
    precision = std::clamp(precision, 1, MaxFloatDigits);
    return FormatDecimal(FloatDecimal(value, precision), format, precision, digits, settings);
}

String FormatFloat(const String& format, Extended value) { return FormatFloat(format, value, FormatSettings()); }

String FormatFloat(const String& format, Extended value, const TFormatSettings& settings) {
    const TFloatDecimal d = FloatDecimal(value, FloatToStrDigits);
    if (d.Kind != TFloatDecimal::fdFinite) return NonFiniteText(d);
    int count = 0;
    const auto sections = SplitSections(format, count);
    // The section is chosen by the value before the picture rounds it: 0.001 under "0.00;;zero"
    // still uses the first section and shows 0.00. A missing or empty section falls back to the
    // first.
    if (d.IsZero() && count == 3 && !sections[2].empty()) return PictureText(sections[2], d, false, settings);
    // No minus is added here, as the negative section brings its own sign or parentheses.
    if (d.Negative && !d.IsZero() && count >= 2 && !sections[1].empty())
        return PictureText(sections[1], d, false, settings);
    if (sections[0].empty()) return FormatDecimal(d, ffGeneral, FloatToStrDigits, 0, settings);
    return PictureText(sections[0], d, d.Negative, settings);
}

String CurrToStr(Currency value) { return CurrToStr(value, FormatSettings()); }

String CurrToStr(Currency value, const TFormatSettings& settings) {
    // A Currency has at most nineteen digits, so none is lost. Its exponent lies between -4, for
    // 0.0001, and 14, so the general form never turns to E notation.
    return FormatDecimal(CurrencyDecimal(value), ffGeneral, MaxCurrencyDigits, 0, settings);
}

String CurrToStrF(Currency value, TFloatFormat format, int digits) {
    return CurrToStrF(value, format, digits, FormatSettings());
}

String CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings& settings) {
    // At full precision only `digits` limits the fixed forms, and no amount is too large for them.
    return FormatDecimal(CurrencyDecimal(value), format, MaxCurrencyDigits, digits, settings);
}
