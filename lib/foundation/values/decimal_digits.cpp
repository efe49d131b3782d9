/*
 * Splits numbers into a sign, whole digits and fraction digits, then rounds them as text. Integers
 * and currency amounts pass through an unsigned magnitude, doubles through scientific notation
 * whose point is then shifted by the exponent. RoundDecimalDigits changes such a result in place,
 * and relies on Whole holding at least one digit.
 */
#include "lib/foundation/values/decimal_digits.h"

#include <charconv>
#include <cstdlib>

namespace {

String UnsignedDigits(UInt64 value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return String(buffer, result.ptr);
}

void DropLeadingZeros(String& digits) {
    const size_t first = digits.find_first_not_of('0');
    // A text of zeros keeps its last one, so "000" becomes "0" and not an empty text.
    digits.erase(0, first == String::npos ? digits.size() - 1 : first);
    if (digits.empty()) digits = "0";
}

// Adding 1 before negating keeps the lowest Int64 in range, as its positive counterpart does not
// fit the signed type; the 1 is given back after the cast to unsigned.
UInt64 Magnitude(Int64 value) { return value < 0 ? static_cast<UInt64>(-(value + 1)) + 1 : static_cast<UInt64>(value); }

}  // namespace

TQzDecimalDigits DecimalOfInt(Int64 value) { return TQzDecimalDigits{value < 0, UnsignedDigits(Magnitude(value)), {}}; }

TQzDecimalDigits DecimalOfCurrency(Currency value) {
    const Int64 raw = value.Raw();
    String digits = UnsignedDigits(Magnitude(raw));
    // Five digits leave at least one before the four decimals: raw 50 becomes "00050", which
    // splits into "0" and "0050".
    if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
    TQzDecimalDigits number{raw < 0, digits.substr(0, digits.size() - 4), digits.substr(digits.size() - 4)};
    DropLeadingZeros(number.Whole);
    return number;
}

TQzDecimalDigits DecimalOfDouble(double value) {
    char buffer[40];
    // Precision 14 counts the digits after the point, so the mantissa has 15 in all.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const String text(buffer, result.ptr);  // "-d.ddddddddddddddde+XX"
    TQzDecimalDigits number;
    size_t at = 0;
    if (text[at] == '-') {
        number.Negative = true;
        ++at;
    }
    const size_t exponentAt = text.find('e');
    String mantissa;
    for (size_t i = at; i < exponentAt; ++i)
        if (text[i] != '.') mantissa += text[i];
    const int exponent = std::atoi(text.c_str() + exponentAt + 1);
    if (exponent >= 0) {
        const size_t wholeDigits = static_cast<size_t>(exponent) + 1;
        // An exponent beyond the mantissa is filled with zeros: 1e20 needs 21 whole digits and has
        // 15, so six are added.
        if (mantissa.size() < wholeDigits) mantissa.append(wholeDigits - mantissa.size(), '0');
        number.Whole = mantissa.substr(0, wholeDigits);
        number.Fraction = mantissa.substr(wholeDigits);
    } else {
        number.Whole = "0";
        // For 0.00125 the exponent is -3, so two zeros go before the mantissa digits 125.
        number.Fraction = String(static_cast<size_t>(-exponent - 1), '0') + mantissa;
    }
    DropLeadingZeros(number.Whole);
    if (IsZeroDigits(number)) number.Negative = false;
    return number;
}

void RoundDecimalDigits(TQzDecimalDigits& number, Integer decimals) {
    const size_t keep = decimals < 0 ? 0 : static_cast<size_t>(decimals);
    if (number.Fraction.size() <= keep) {
        number.Fraction.append(keep - number.Fraction.size(), '0');
    } else {
        // The first dropped digit alone decides, and since the sign is held apart, halves move
        // away from zero on both sides.
        const bool up = number.Fraction[keep] >= '5';
        number.Fraction.resize(keep);
        if (up) {
            // Carry from the last kept digit into the whole part.
            bool carry = true;
            for (size_t i = number.Fraction.size(); carry && i-- > 0;) {
                carry = number.Fraction[i] == '9';
                number.Fraction[i] = carry ? '0' : static_cast<char>(number.Fraction[i] + 1);
            }
            for (size_t i = number.Whole.size(); carry && i-- > 0;) {
                carry = number.Whole[i] == '9';
                number.Whole[i] = carry ? '0' : static_cast<char>(number.Whole[i] + 1);
            }
            // The carry is still set only when every digit was 9: 9.996 to two decimals turns "9"
            // and "99" into "0" and "00", and the 1 put in front gives 10.00.
            if (carry) number.Whole.insert(0, 1, '1');
        }
    }
    // Rounding can leave nothing but zeros, as with -0.004 to two decimals, and the sign must go
    // then.
    if (IsZeroDigits(number)) number.Negative = false;
}

bool IsZeroDigits(const TQzDecimalDigits& number) {
    return number.Whole.find_first_not_of('0') == String::npos &&
           number.Fraction.find_first_not_of('0') == String::npos;
}
