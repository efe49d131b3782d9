/*
 * Checks Format, which fills a pattern from a list of TVarRec arguments. Most tests are tables of
 * pattern, arguments and expected text run by ExpectFormats; the last one expects every row to
 * raise. The C++ type of each argument decides which letters accept it, with no conversion between
 * integers, floats and strings. Settings come from an argument or from the globals.
 */
#include "platform/rtl/format.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace {

// The inner braces of a row convert each element to a TVarRec, so the type of the literal matters:
// {5} and {5.0} are different cases. Rows that must raise leave expected empty.
struct TFormatCase {
    const char* format;
    std::vector<TVarRec> args;
    const char* expected;
};

void ExpectFormats(const std::vector<TFormatCase>& cases) {
    for (const auto& c : cases) {
        // Catching inside the loop reports a row that raises along with its format, and lets the
        // rows after it run.
        try {
            EXPECT_EQ(Format(c.format, c.args), c.expected) << c.format;
        } catch (const Exception& e) {
            ADD_FAILURE() << c.format << " raised " << e.Message();
        }
    }
}

// Width pads with blanks and precision with zeros, and the sign is not counted as a digit: "%6.4d"
// turns -42 into "-0042" and then adds one blank. %u and %x show the bits at the argument's own
// size, so -1 gives eight F digits as a 32-bit value and sixteen as an Int64.
TEST(Format, Integers) {
    ExpectFormats({
        {"%d", {42}, "42"},
        {"%d", {-42}, "-42"},
        {"[%5d]", {42}, "[   42]"},
        {"[%-5d]", {42}, "[42   ]"},
        {"%.4d", {42}, "0042"},
        {"%.4d", {-42}, "-0042"},
        {"[%6.4d]", {-42}, "[ -0042]"},
        {"%d", {INT64_MAX}, "9223372036854775807"},
        {"%d", {INT64_MIN}, "-9223372036854775808"},
        {"%d", {UINT64_MAX}, "18446744073709551615"},
        {"%d", {static_cast<Byte>(200)}, "200"},
        {"%u", {-1}, "4294967295"},
        {"%u", {Int64{-1}}, "18446744073709551615"},
        {"%x", {255}, "FF"},
        {"%4.4x", {255}, "00FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%x", {Int64{-1}}, "FFFFFFFFFFFFFFFF"},
        {"%D and %X", {7, 171}, "7 and AB"},
    });
}

TEST(Format, StringsAndCharacters) {
    const String owned = "owned";
    ExpectFormats({
        {"%s", {"abc"}, "abc"},
        {"%s", {owned}, "owned"},
        {"%s", {std::string_view("view")}, "view"},
        {"%.2s", {"abcdef"}, "ab"},
        {"[%5s]", {"ab"}, "[   ab]"},
        {"[%-5s]", {"ab"}, "[ab   ]"},
        {"%s%s", {'x', "y"}, "xy"},
        // Width and precision count characters, not bytes.
        {"%.1s", {"\xC3\xA9!"}, "\xC3\xA9"},
        {"[%3s]", {"\xC3\xA9"}, "[  \xC3\xA9]"},
        {"%s", {static_cast<const char*>(nullptr)}, ""},
        {"100%%", {}, "100%"},
        {"%d%%", {50}, "50%"},
    });
}

// Halves round away from zero on the decimal digits: 1.005 gives 1.01 although the stored double
// lies slightly below it. For %e the precision counts all digits, so "%.3e" writes 1.23E+003. A
// value that rounds to zero loses its minus under %f. Currency holds ten-thousandths, so raw
// 12345678 is 1234.5678 and prints as $1,234.57.
TEST(Format, Floats) {
    ExpectFormats({
        {"%f", {3.14159}, "3.14"},
        {"%.3f", {2.0}, "2.000"},
        {"%.0f", {2.5}, "3"},
        {"%.2f", {1.005}, "1.01"},
        {"%f", {-0.001}, "0.00"},
        {"%f", {1.5L}, "1.50"},
        {"%e", {1234.5}, "1.23450000000000E+003"},
        {"%.3e", {1234.5}, "1.23E+003"},
        {"%.2e", {-0.000123}, "-1.2E-004"},
        {"%e", {0.0}, "0.00000000000000E+000"},
        {"%g", {1e15}, "1E15"},
        {"%g", {0.5}, "0.5"},
        {"%.3g", {1234.5}, "1.23E3"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%.0n", {1234567.5}, "1,234,568"},
        {"%m", {1234.5}, "$1,234.50"},
        {"%m", {-1234.5}, "($1,234.50)"},
        {"%.0m", {7.0}, "$7"},
        {"%m", {Currency::FromRaw(12345678)}, "$1,234.57"},
        {"%f", {Currency::FromRaw(-5)}, "0.00"},
        {"%.4f", {Currency::FromRaw(-5)}, "-0.0005"},
        {"%f", {std::numeric_limits<double>::infinity()}, "INF"},
    });
}

TEST(Format, PointersAreSixteenHexDigits) {
    // The pointer is only printed and never followed, so it may hold an arbitrary number.
    const void* p = reinterpret_cast<const void*>(uintptr_t{0xAB12});
    EXPECT_EQ(Format("%p", {p}), "000000000000AB12");
    EXPECT_EQ(Format("%p", {nullptr}), "0000000000000000");
}

// An explicit index also moves the position: after "%1:s" a plain %s takes argument 2. A star
// takes its number from the list ahead of the value, so "%*.*f" with {8, 3, 3.14159} means width 8
// and precision 3.
TEST(Format, IndexStarAndAlignment) {
    ExpectFormats({
        {"%1:s %0:s", {"a", "b"}, "b a"},
        {"%1:s %s", {"a", "b", "c"}, "b c"},
        {"%0:s%0:s", {"x"}, "xx"},
        {"%*d", {5, 42}, "   42"},
        {"%-*s|", {4, "ab"}, "ab  |"},
        {"%.*f", {1, 2.25}, "2.3"},
        {"%0.*f", {2, 1.5}, "1.50"},
        {"%*.*f", {8, 3, 3.14159}, "   3.142"},
        {"%2:-4d|", {0, 0, 7}, "7   |"},
    });
}

TEST(Format, SettingsGiveSeparatorsAndCurrency) {
    TFormatSettings s;
    s.ThousandSeparator = '.';
    s.DecimalSeparator = ',';
    s.CurrencyString = "\xE2\x82\xAC";  // euro sign
    // Format 3 puts the symbol after the amount with a blank between them. Negative format 8 does
    // the same with a leading minus, where the defaults use parentheses.
    s.CurrencyFormat = 3;
    s.NegCurrFormat = 8;
    EXPECT_EQ(Format("%n", {1234.5}, s), "1.234,50");
    EXPECT_EQ(Format("%m", {1234.5}, s), "1.234,50 \xE2\x82\xAC");
    EXPECT_EQ(Format("%m", {-1234.5}, s), "-1.234,50 \xE2\x82\xAC");
    EXPECT_EQ(Format("%f", {0.5}, s), "0,50");

    TFormatSettings swapped;
    swapped.DecimalSeparator = ',';
    TFormatSettingsSwap guard(swapped);
    EXPECT_EQ(Format("%.1f", {0.5}), "0,5");
}

TEST(Format, ArgumentsBuiltAtRunTime) {
    std::vector<TVarRec> args;
    // The strings outlive the Format call, so the test holds whether a TVarRec copies its text or
    // points to it.
    const std::vector<String> names{"a", "b", "c"};
    for (const auto& n : names) args.emplace_back(n);
    EXPECT_EQ(Format("%s-%s-%s", args), "a-b-c");
}

TEST(Format, WrongOrMissingArgumentsRaise) {
    // Besides wrong types, the rows cover an index past the list, a pattern that ends before its
    // letter, a negative star width and a width too large for an integer.
    const std::vector<TFormatCase> cases = {
        {"%d", {"abc"}, ""},   {"%d", {1.5}, ""},    {"%d", {'c'}, ""},          {"%s", {5}, ""}, {"%s", {2.5}, ""},
        {"%f", {5}, ""},       {"%e", {"1"}, ""},    {"%x", {1.0}, ""},          {"%p", {5}, ""}, {"%d", {}, ""},
        {"%d %d", {1}, ""},    {"%k", {5}, ""},      {"abc%", {}, ""},           {"%5", {1}, ""}, {"%2:s", {"a"}, ""},
        {"%*d", {"x", 5}, ""}, {"%*d", {-3, 5}, ""}, {"%99999999999d", {1}, ""},
    };
    for (const auto& c : cases) {
        try {
            Format(c.format, c.args);
            ADD_FAILURE() << c.format << " did not raise";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), String("Format '") + c.format + "' invalid or incompatible with argument");
        }
    }
}

}  // namespace
