// Comparisons of every pair of kinds: the relation, or the error, seen through
// all six operators and VarCompareValue, both ways round.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/rtl/format_settings.h"
#include "platform/rtl/variant.h"

namespace {

// The relation of the left value to the right one. Unordered pairs still answer == and !=, while
// Raises means that all six operators throw.
enum TExpected { Less, Equal, Greater, Unordered, Raises };

// The error is the message without the leading exclamation mark and matters only in rows that
// expect Raises.
struct TCase {
    Variant a;
    Variant b;
    TExpected expected;
    const char* error = "";
};

const char* const CastToDouble = "Could not convert variant of type (String) into type (Double)";
const char* const InvalidOp = "Invalid variant operation";

// Turns a result or an error into text, so that one EXPECT_EQ covers both. An exception of another
// type passes through and fails the test.
String Outcome(const std::function<bool()>& test) {
    try {
        return test() ? "true" : "false";
    } catch (const EVariantError& e) {
        return "!" + e.Message();
    }
}

// VarToStr throws for an array and gives an empty text for Null, so both are handled first. The
// type number tells an Integer 1 from an Int64 1.
String Describe(const Variant& v) {
    const String text = VarIsArray(v) ? "array" : (VarIsNull(v) ? String("Null") : VarToStr(v));
    return text + " (" + std::to_string(VarType(v)) + ")";
}

String Bool(bool value) { return value ? "true" : "false"; }

// Swapping the operands swaps only Less and Greater; the other outcomes are symmetric.
TExpected Reversed(TExpected e) { return e == Less ? Greater : e == Greater ? Less : e; }

// Derives eight expectations from one relation: six operators, the error they share and the result
// of VarCompareValue.
void Check(const Variant& a, const Variant& b, TExpected expected, const String& error, const String& label) {
    const String raised = "!" + error;
    const String equality = expected == Raises ? raised : Bool(expected == Equal);
    const String inequality = expected == Raises ? raised : Bool(expected != Equal);
    // Ordering has no answer for unordered pairs.
    const String orderError = expected == Unordered ? "!" + String(InvalidOp) : raised;
    // Once this holds, <= can be tested as "not Greater" and >= as "not Less"; for an unordered
    // pair both would wrongly come out true.
    const bool ordered = expected != Unordered && expected != Raises;
    EXPECT_EQ(Outcome([&] { return a == b; }), equality) << label << " ==";
    EXPECT_EQ(Outcome([&] { return a != b; }), inequality) << label << " !=";
    EXPECT_EQ(Outcome([&] { return a < b; }), ordered ? Bool(expected == Less) : orderError) << label << " <";
    EXPECT_EQ(Outcome([&] { return a <= b; }), ordered ? Bool(expected != Greater) : orderError) << label << " <=";
    EXPECT_EQ(Outcome([&] { return a > b; }), ordered ? Bool(expected == Greater) : orderError) << label << " >";
    EXPECT_EQ(Outcome([&] { return a >= b; }), ordered ? Bool(expected != Less) : orderError) << label << " >=";
    // VarCompareValue does not throw where the operators do. For "abc" against 1 it answers
    // vrNotEqual, the same as for Null against 0.
    const TVariantRelationship relation = expected == Less      ? vrLessThan
                                          : expected == Equal   ? vrEqual
                                          : expected == Greater ? vrGreaterThan
                                                                : vrNotEqual;
    EXPECT_EQ(VarCompareValue(a, b), relation) << label << " VarCompareValue";
}

class VariantCompare : public ::testing::Test {
protected:
    TFormatSettingsSwap FSettings{TFormatSettings{}};
};

TEST_F(VariantCompare, Matrix) {
    // A double cannot hold this number and rounds it to 9007199254740992, so comparing as doubles
    // would find the two equal.
    const Int64 twoTo53Plus1 = 9007199254740993;
    // Raw values count ten-thousandths, so 1000 is 0.1.
    const Currency tenth = Currency::FromRaw(1000);
    // The largest Currency is about 922337203685477.58, so scaling INT64_MAX to compare with it
    // would overflow, yet the answer must be Less. 0.1f widens to slightly more than 0.1, which
    // puts tenth below it. Against a Boolean a text is read as a Boolean: "0" is False, or 0, and
    // so greater than True, which is -1.
    const TCase cases[] = {
        // integers of any width by value
        {1, 1, Equal},
        {1, Int64(1), Equal},
        {uint8_t(255), int8_t(-1), Greater},
        {uint32_t(4294967295u), Int64(4294967296), Less},
        {Int64(INT64_MIN), Int64(INT64_MAX), Less},
        // integers against floats, exactly
        {Int64(twoTo53Plus1), 9007199254740992.0, Greater},
        {Int64(INT64_MAX), 9223372036854775808.0, Less},
        {2, 2.0f, Equal},
        {2, 2.5, Less},
        // currency: exact against integers, as a double against floats
        {tenth, 0.1, Equal},
        {tenth, 0.1f, Less},
        {Currency(2), 2, Equal},
        {Currency::FromRaw(15000), 2, Less},
        {Currency::FromRaw(INT64_MAX), Int64(INT64_MAX), Less},
        {Currency::FromRaw(INT64_MIN), Int64(-INT64_MAX), Greater},
        {Currency::FromRaw(1), Currency::FromRaw(2), Less},
        // Boolean is -1 or 0; dates are their day numbers
        {true, -1, Equal},
        {true, false, Less},
        {VarFromDateTime(45000), 45000.0, Equal},
        {VarFromDateTime(45000), 45001, Less},
        // texts by byte order, whatever their string type
        {"abc", "abd", Less},
        {"abc", "ABC", Greater},
        {VarAsType("x", varOleStr), "x", Equal},
        {"", "a", Less},
        // a text against a number is read as a number
        {"10", 9, Greater},
        {"0.1", 0.1, Equal},
        {"0.1", tenth, Equal},
        {"9007199254740993", Int64(twoTo53Plus1), Equal},
        {" 7 ", 7, Equal},
        {"abc", 1, Raises, CastToDouble},
        {"", 0, Raises, CastToDouble},
        {"true", true, Equal},
        {"0", true, Greater},
        {"abc", true, Raises, "Could not convert variant of type (String) into type (Boolean)"},
        {"3/15/2023", VarFromDateTime(45000), Equal},
        {"x", VarFromDateTime(45000), Raises, "Could not convert variant of type (String) into type (Date)"},
        // Null equals only Null, Empty only Empty; neither has an order with a value
        {Null(), Null(), Equal},
        {Variant(), Variant(), Equal},
        {Null(), Variant(), Unordered},
        {Null(), 0, Unordered},
        {Variant(), 0, Unordered},
        {Variant(), "", Unordered},
        {Null(), "abc", Unordered},
        // no comparison of arrays
        {VarArrayOf({1}), VarArrayOf({1}), Raises, InvalidOp},
        {VarArrayOf({1}), 1, Raises, InvalidOp},
        {VarArrayOf({1}), Null(), Raises, InvalidOp},
        {std::nan(""), std::nan(""), Unordered},
    };
    for (const TCase& c : cases) {
        const String label = Describe(c.a) + " vs " + Describe(c.b);
        Check(c.a, c.b, c.expected, c.error, label);
        // Conversion errors name the text as the source even when it stands on the right, so the
        // message is the same both ways round.
        Check(c.b, c.a, Reversed(c.expected), c.error, "reversed " + label);
    }
}

TEST_F(VariantCompare, ReferencesCompareTheirTargets) {
    // The references point at these two variables, which are declared first and so outlive them.
    Variant five = 5;
    Variant null = Null();
    const Variant refFive = VarByRef(five);
    const Variant refNull = VarByRef(null);
    Check(refFive, 5, Equal, "", "ref 5 vs 5");
    // The reference is followed before the text rule applies, so "6" is read as the number 6.
    Check(refFive, "6", Less, "", "ref 5 vs '6'");
    Check(refNull, Null(), Equal, "", "ref Null vs Null");
    Check(refNull, refFive, Unordered, "", "ref Null vs ref 5");
}

TEST_F(VariantCompare, TextToNumberFollowsTheDecimalSeparator) {
    TFormatSettings comma;
    comma.DecimalSeparator = ',';
    comma.ThousandSeparator = '.';
    // Declared inside the test, this swap is destroyed before the one in the fixture.
    TFormatSettingsSwap swap(comma);
    Check("2,5", 2.5, Equal, "", "'2,5' vs 2.5");
    // The point is now the thousand separator, and the text is refused instead of being read as
    // 25.
    Check("2.5", 2.5, Raises, CastToDouble, "'2.5' vs 2.5");
}

}  // namespace
