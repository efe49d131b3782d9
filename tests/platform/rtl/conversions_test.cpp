/*
 * Converts numbers to text and back, mostly by walking a table of inputs and expected outputs in
 * one loop. Parsers come in pairs, one throwing EConvertError with the offending text in its
 * message and one returning false, and the tables of bad input are put through both. Formatting is
 * covered in plain, styled and picture-driven form, with separators taken from a settings object
 * where one is passed. Parsed currency is compared by its raw count of ten-thousandths, so binary
 * rounding cannot blur a result.
 */
#include "platform/rtl/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/exceptions.h"

namespace {

// Both separators change together. With only the decimal one replaced, 1234.5 under a grouping
// picture would show a comma in both roles instead of "1.234,50".
TFormatSettings CommaDecimals() {
    TFormatSettings s;
    s.DecimalSeparator = ',';
    s.ThousandSeparator = '.';
    return s;
}

TEST(IntConversion, IntToStrAndIntToHex) {
    EXPECT_EQ(IntToStr(0), "0");
    // Written as a subtraction because 2147483648 does not fit an int: negating that literal would
    // give a wider type and could select another overload.
    EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    // The digit count is a minimum. It pads 255 to 00FF, but 0x12345 keeps its five digits when
    // two are asked for.
    EXPECT_EQ(IntToHex(0x12345, 2), "12345");
    EXPECT_EQ(IntToHex(0, 0), "0");
    // A negative prints as its two's complement pattern, so the argument's type sets the length:
    // eight F's for an int, sixteen for an Int64.
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
    EXPECT_EQ(IntToHex(Int64{-1}, 1), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(IntToHex(static_cast<Byte>(0xAB), 4), "00AB");
}

TEST(IntConversion, StrToIntReadsDecimalAndHex) {
    struct TCase {
        const char* text;
        Integer value;
    };
    // Hex text fills the 32-bit pattern, so $FFFFFFFF reads as -1 and $80000000 as INT32_MIN.
    // Decimal text must lie in the signed range, which is why 2147483647 is the largest accepted.
    const TCase cases[] = {
        {"42", 42},
        {"  42", 42},
        {"\t-42", -42},
        {"+7", 7},
        {"007", 7},
        {"$FF", 255},
        {"$ff", 255},
        {"0x1A", 26},
        {"0X1a", 26},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
        Integer v = 0;
        EXPECT_TRUE(TryStrToInt(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(IntConversion, BadOrOverflowingIntegersRaise) {
    // Blanks may lead but not trail, and none may stand between sign and digits. $100000000 needs
    // 33 bits, so it overflows where $FFFFFFFF does not.
    const char* bad[] = {"",           " ",           "42 ", "4x",         "1.5",
                         "- 5",        "$",           "0x",  "$G",         "3000000000",
                         "2147483648", "-2147483649", "--1", "$100000000", "99999999999999999999999"};
    for (const char* text : bad) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "'" << text << "' was accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + String(text) + "' is not a valid integer value");
        }
        Integer v = 123;
        EXPECT_FALSE(TryStrToInt(text, v)) << text;
    }
}

TEST(IntConversion, StrToInt64TakesTheWholeRange) {
    EXPECT_EQ(StrToInt64("3000000000"), 3000000000LL);
    EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
    // The same text gives -1 from StrToInt. Here 32 set bits fit the wider type and stay positive,
    // and it takes sixteen F's to reach -1.
    EXPECT_EQ(StrToInt64("$FFFFFFFF"), 0xFFFFFFFFLL);
    EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_THROW(StrToInt64("-9223372036854775809"), EConvertError);
    EXPECT_THROW(StrToInt64("$10000000000000000"), EConvertError);
    Int64 v = 0;
    EXPECT_TRUE(TryStrToInt64(" -12", v));
    EXPECT_EQ(v, -12);
}

TEST(FloatConversion, StrToFloatAcceptsTheNumberSyntax) {
    struct TCase {
        const char* text;
        Extended value;
    };
    // The comparison has no tolerance, so fractions that binary cannot hold carry the L suffix. A
    // plain 0.001 would be rounded to double first and miss wherever Extended is wider.
    const TCase cases[] = {
        {"1.5", 1.5L}, {"  1.5\t ", 1.5L}, {"-2.5E3", -2500}, {"1e-3", 0.001L}, {"+.5", 0.5L},
        {"5.", 5},     {"007", 7},         {"2.5e+2", 250},   {"0", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToFloat(c.text), c.value) << c.text;
    EXPECT_EQ(StrToFloat("1,5", CommaDecimals()), 1.5L);
}

TEST(FloatConversion, BadFloatsRaise) {
    // Thousand separators are output only, so "1,000" fails, and an exponent needs digits on both
    // sides of the e. "1e99999" is well formed but out of range. NAN and INF are texts FloatToStr
    // prints, yet they do not read back.
    const char* bad[] = {"", "abc", "1.2.3", "1e", "e5", "1,000", ".", "-", "1e99999", "1 5", "0x10", "NAN", "INF"};
    for (const char* text : bad) {
        try {
            StrToFloat(text);
            ADD_FAILURE() << "'" << text << "' was accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + String(text) + "' is not a valid floating point value");
        }
        Extended value = -1;
        EXPECT_FALSE(TryStrToFloat(text, value)) << text;
    }
    // The separator in force is the only one accepted.
    EXPECT_THROW(StrToFloat("1.5", CommaDecimals()), EConvertError);
    double tooBig = 0;
    EXPECT_FALSE(TryStrToFloat("1e400", tooBig));  // fits an Extended, not a double
    Extended wide = 0;
    EXPECT_TRUE(TryStrToFloat("1e400", wide));
}

TEST(FloatConversion, FloatToStrBoundaries) {
    struct TCase {
        Extended value;
        const char* text;
    };
    // Fifteen significant digits are kept, and the notation follows from the rounded value: 0.1 +
    // 0.2 prints as 0.3, and 999999999999999.5 becomes 1E15. On the small side 0.00001 stays plain
    // while 1.5E-6 gets an exponent. Negative zero loses its sign.
    const TCase cases[] = {
        {1e15, "1E15"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.5, "1E15"},  // rounds up to sixteen digits
        {1234567890123456.0, "1.23456789012346E15"},
        {0.0001, "0.0001"},
        {1e-5, "0.00001"},
        {1.5e-6, "1.5E-6"},
        {1e100, "1E100"},
        {-1e-100, "-1E-100"},
        {-0.5, "-0.5"},
        {-0.0, "0"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {100, "100"},
        {2.675, "2.675"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << static_cast<double>(c.value);
    EXPECT_EQ(FloatToStr(1.5, CommaDecimals()), "1,5");
}

TEST(FloatConversion, DoublesOfFifteenDigitsSurviveTheRoundTrip) {
    // Each value has at most fifteen significant digits, which a double can carry through text
    // unchanged. A sum such as 0.1 + 0.2 would not survive: it prints as 0.3, which reads back as
    // a different double.
    const double values[] = {0.1,
                             2.5e-7,
                             123456.789,
                             1e300,
                             -42.125,
                             3.14159265358979,
                             1.7976931348623e308,
                             2.2250738585072e-308,
                             999999999999999.0};
    for (double v : values) {
        const String text = FloatToStr(v);
        // StrToFloat returns an Extended, which can lie closer to one tenth than the double 0.1
        // does, so the result is narrowed before it is compared.
        EXPECT_EQ(static_cast<double>(StrToFloat(text)), v) << text;
    }
}

TEST(FloatConversion, FloatToStrFFormats) {
    struct TCase {
        Extended value;
        TFloatFormat format;
        int precision, digits;
        const char* text;
    };
    // Precision counts significant digits and is applied before the decimals: 123.456 at precision
    // 4 becomes 123.5, then is padded to 123.50. For ffGeneral and ffExponent the digits column
    // instead gives the minimum exponent length, so 2 yields E+03 and 0 yields E-3.
    const TCase cases[] = {
        {1234.5, ffGeneral, 3, 0, "1.23E3"},
        {0.0000012345, ffGeneral, 15, 2, "1.2345E-06"},
        {0.000012345, ffGeneral, 15, 2, "0.000012345"},
        {1234.5, ffExponent, 6, 2, "1.23450E+03"},
        {-0.00125, ffExponent, 2, 0, "-1.3E-3"},
        {1234.5, ffFixed, 15, 2, "1234.50"},
        {0.125, ffFixed, 15, 2, "0.13"},  // halves away from zero
        {-0.125, ffFixed, 15, 2, "-0.13"},
        {1e20, ffFixed, 15, 2, "1E20"},  // more integer digits than the precision
        {1234567.891, ffNumber, 15, 2, "1,234,567.89"},
        {999.999, ffNumber, 15, 2, "1,000.00"},
        {-5, ffCurrency, 15, 2, "($5.00)"},
        {5, ffCurrency, 15, 0, "$5"},
        {123.456, ffFixed, 4, 2, "123.50"},  // precision before decimals
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), c.text) << static_cast<double>(c.value);
}

TEST(FloatConversion, EveryNegativeCurrencyLayout) {
    // The position in the array is the NegCurrFormat value, so the order of the entries is part of
    // the expectation. Default settings give the form of entry 0, as ($5.00) in the table above
    // shows.
    const char* expected[16] = {"($1.00)", "-$1.00",  "$-1.00",   "$1.00-",  "(1.00$)", "-1.00$",
                                "1.00-$",  "1.00$-",  "-1.00 $",  "-$ 1.00", "1.00 $-", "$ 1.00-",
                                "$ -1.00", "1.00- $", "($ 1.00)", "(1.00 $)"};
    TFormatSettings s;
    for (int layout = 0; layout < 16; ++layout) {
        s.NegCurrFormat = static_cast<Byte>(layout);
        EXPECT_EQ(FloatToStrF(-1, ffCurrency, 15, 2, s), expected[layout]) << layout;
    }
    // Positive amounts follow a separate setting with four layouts. NegCurrFormat is still 15 from
    // the loop above and must have no effect here.
    const char* positive[4] = {"$1.00", "1.00$", "$ 1.00", "1.00 $"};
    for (int layout = 0; layout < 4; ++layout) {
        s.CurrencyFormat = static_cast<Byte>(layout);
        EXPECT_EQ(FloatToStrF(1, ffCurrency, 15, 2, s), positive[layout]) << layout;
    }
}

TEST(FormatFloat, Pictures) {
    struct TCase {
        const char* format;
        Extended value;
        const char* text;
    };
    // A 0 prints its place even when empty and a # drops it, so 0.5 under "#.00" is ".50" and 0
    // under "#" is nothing. Halves are judged on decimal digits: 1.005 is stored slightly below
    // that value but still gives 1.01. In an exponent picture the places before the point set the
    // scale, so "00.0E+0" shows 1234.5 as 12.3E+2. Quoted characters are copied, even 0 and #.
    const TCase cases[] = {
        {"0.00", 1.5, "1.50"},
        {"#.##", 1.5, "1.5"},
        {"0.##", 1, "1"},
        {"#.00", 0.5, ".50"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0", 999.5, "1,000"},
        {"000", 7, "007"},
        {"#", 0, ""},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.00", 2.675, "2.68"},
        {"0.00", 1.005, "1.01"},
        {"0", -0.1, "0"},  // no minus sign on a zero
        {"0.0", 1e17, "100000000000000000.0"},
        {"#,##0", 1e20, "1E20"},
        {"0.00E+00", 1234.5, "1.23E+03"},
        {"0.00E-00", 1234.5, "1.23E03"},
        {"0.00e-0", 0.000123, "1.23e-4"},
        {"00.0E+0", 1234.5, "12.3E+2"},
        {"0.0E+00", 0, "0.0E+00"},
        {"\"$\"#,##0.00", 1234.5, "$1,234.50"},
        {"'abc'0", 5, "abc5"},
        {"0 'kg'", 5, "5 kg"},
        {"0'0#'", 5, "50#"},
        {"", 1.5, "1.5"},
        {"", -1e20, "-1E20"},
        {"0", std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {"0", -std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format;
}

TEST(FormatFloat, SectionsForPositiveNegativeAndZero) {
    struct TCase {
        const char* format;
        Extended value;
        const char* text;
    };
    // Semicolons separate the pictures for positive, negative and zero. A negative section of its
    // own receives the magnitude without a sign, so -1.25 shows as (1.3). With two sections, zero
    // uses the first.
    const TCase cases[] = {
        {"0.0;(0.0);'zero'", 2, "2.0"},
        {"0.0;(0.0);'zero'", -1.25, "(1.3)"},
        {"0.0;(0.0);'zero'", 0, "zero"},
        {"0.0;;'zero'", -1.25, "-1.3"},  // empty negative section: the first, with a minus
        {"0.0;(0.0);", 0, "0.0"},        // empty zero section
        {"0.0;(0.0)", 0, "0.0"},
        {"0;'a;b'", -1, "a;b"},  // a quoted semicolon splits nothing
        {";(0)", 5, "5"},        // empty first section: general format
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format << " " << static_cast<double>(c.value);
}

TEST(FormatFloat, UsesTheSettingsSeparators) {
    // The comma and point in a picture mark places and stay the same under any settings; the
    // characters printed come from the settings.
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, CommaDecimals()), "1.234,50");
}

TEST(CurrencyConversion, CurrToStrIsExact) {
    EXPECT_EQ(CurrToStr(Currency(1.5)), "1.5");
    EXPECT_EQ(CurrToStr(Currency()), "0");
    // The raw limits have nineteen digits, more than a double can hold, so a detour through
    // floating point would alter the last decimals.
    EXPECT_EQ(CurrToStr(Currency::FromRaw(INT64_MAX)), "922337203685477.5807");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(INT64_MIN)), "-922337203685477.5808");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(-1)), "-0.0001");
    EXPECT_EQ(CurrToStr(Currency(3), CommaDecimals()), "3");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(25000), CommaDecimals()), "2,5");
    EXPECT_EQ(CurrToStrF(Currency(-5), ffCurrency, 2), "($5.00)");
    EXPECT_EQ(CurrToStrF(Currency::FromRaw(12345), ffFixed, 2), "1.23");
    // Raw 12350 is exactly 1.235, a tie that goes up to 1.24, while 1.2345 above is below the half
    // and stays at 1.23.
    EXPECT_EQ(CurrToStrF(Currency::FromRaw(12350), ffFixed, 2), "1.24");
    EXPECT_EQ(CurrToStrF(Currency::FromRaw(12345678900), ffNumber, 1), "1,234,567.9");
}

TEST(CurrencyConversion, StrToCurrRoundsHalfToEven) {
    struct TCase {
        const char* text;
        Int64 raw;
    };
    // 1.23455 lies midway between raw 12345 and 12346 and takes the even one, while 1.23445 goes
    // down to 12344. Any digit beyond the half breaks the tie, so 1.234451 gives 12345. The
    // exponent applies before rounding: 0.5e-4 is half a unit and becomes 0. Trailing blanks are
    // accepted, unlike in StrToInt.
    const TCase cases[] = {
        {"1.23455", 12346},
        {"1.23445", 12344},
        {"1.234451", 12345},
        {"0.00005", 0},
        {"0.00015", 2},
        {"-1.23455", -12346},
        {"0.000049", 0},
        {"1e3", 10000000},
        {"1.5e-2", 150},
        {" 12 ", 120000},
        {"0.00000", 0},
        {"0.5e-4", 0},
        {"922337203685477.5807", INT64_MAX},
        {"-922337203685477.5808", INT64_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToCurr(c.text).Raw(), c.raw) << c.text;
    EXPECT_EQ(StrToCurr("2,5", CommaDecimals()).Raw(), 25000);
}

TEST(CurrencyConversion, BadCurrencyTextRaises) {
    // 922337203685477.5808 is one ten-thousandth above the maximum, although the same digits with
    // a minus sign are valid. The last exponent exceeds a 32-bit integer itself and must still end
    // in the ordinary conversion error.
    const char* bad[] = {"abc", "", "922337203685477.5808", "1e20", "1.2.3", "1e99999999999"};
    for (const char* text : bad) {
        try {
            StrToCurr(text);
            ADD_FAILURE() << "'" << text << "' was accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + String(text) + "' is not a valid floating point value");
        }
        // Starting from 7 shows that a failed parse leaves the caller's value untouched.
        Currency c = Currency(7);
        EXPECT_FALSE(TryStrToCurr(text, c)) << text;
        EXPECT_EQ(c, Currency(7));
    }
}

}  // namespace
