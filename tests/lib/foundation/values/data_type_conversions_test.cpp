/*
 * Checks the conversion of a variant to the form its data type calls for, and the helpers that
 * turn a failed conversion or a Null into a zero or a text. The tests run tables of inputs and
 * compare both the kind of the resulting variant and its value, because a right value in the wrong
 * kind is also an error. The strict conversion raises on unreadable input, while the OrZero form
 * gives the zero of the type. Later tests send numbers through text and back and expect no digit
 * to be lost.
 */
#include <gtest/gtest.h>

#include "lib/foundation/values/data_type_conversions.h"

namespace {

struct TCase {
    Variant value;
    TQzDataType type;
    // The kind can differ within one data type: an integer stays varInteger while it fits 32 bits
    // and becomes varInt64 beyond that.
    TVarType resultType;
    String resultText;  // VarToStr of the result
};

TEST(VarToDataType, ConvertsToTheVariantFormOfEachType) {
    // Fractions are cut towards zero, so -7.9 gives -7 and not -8. True counts as 1, not -1, for
    // the numeric types and for text alike.
    const TCase cases[] = {
        {Variant(5), dtyInteger, varInteger, "5"},
        {Variant(Int64{3000000000}), dtyInteger, varInt64, "3000000000"},
        {Variant(Int64{-3000000000}), dtyInteger, varInt64, "-3000000000"},
        {Variant("12"), dtyInteger, varInteger, "12"},
        {Variant("9000000000"), dtyInteger, varInt64, "9000000000"},
        {Variant(-7.9), dtyInteger, varInteger, "-7"},
        {Variant(true), dtyInteger, varInteger, "1"},
        {Variant(false), dtyInteger, varInteger, "0"},
        {Variant("1.25"), dtyCurrency, varCurrency, "1.25"},
        {Variant(true), dtyCurrency, varCurrency, "1"},
        {Variant("2.5"), dtyDouble, varDouble, "2.5"},
        {Variant(true), dtyDouble, varDouble, "1"},
        {Variant(3), dtyString, varString, "3"},
        {Variant(Int64{1234567890123456789}), dtyString, varString, "1234567890123456789"},
        {Variant(0.1), dtyString, varString, "0.1"},
        {Variant(Currency::FromRaw(15)), dtyString, varString, "0.0015"},
        {VarFromDateTime(36526.5), dtyString, varString, "01/01/2000 12:00:00"},
        {Variant(true), dtyString, varString, "1"},
        {Variant("  "), dtyString, varString, "  "},
        {Variant("01/02/2000"), dtyDateTime, varDate, ""},
    };
    for (const TCase& c : cases) {
        const Variant result = VarToDataType(c.value, c.type);
        SCOPED_TRACE(VarToStr(c.value) + " as " + std::to_string(c.type));
        EXPECT_EQ(VarType(result), c.resultType);
        // The date row carries no expected text; its value is compared as a day number after the
        // loop.
        if (c.resultType != varDate) {
            EXPECT_EQ(result.AsString(), c.resultText);
        }
    }
    // Day 36526 is 1 January 2000, so 36527 is 2 January: the month is read first. Read day first,
    // the text would be 1 February, day 36557.
    EXPECT_EQ(VarToDataType(Variant("01/02/2000"), dtyDateTime).AsDateTime(), 36527);
}

// A control must tell a value that does not convert from a real zero; only
// the callers that ask for it get the zero.
TEST(VarToDataType, RaisesWhereTheValueDoesNotConvert) {
    const TCase cases[] = {
        {Variant("abc"), dtyInteger, varInteger, "0"},
        {Variant("12x"), dtyInteger, varInteger, "0"},
        {Variant("9223372036854775808"), dtyInteger, varInteger, "0"},  // beyond 64 bits
        {Variant(1e300), dtyInteger, varInteger, "0"},
        {Variant("x"), dtyCurrency, varCurrency, "0"},
        {Variant("1.5.2"), dtyDouble, varDouble, "0"},
        {Variant("no date"), dtyDateTime, varDate, "12/30/1899"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(VarToStr(c.value) + " as " + std::to_string(c.type));
        EXPECT_THROW(VarToDataType(c.value, c.type), Exception);
        // The same input that raised above gives a zero of the requested kind. For a date that is
        // day 0, which reads 12/30/1899.
        const Variant zero = VarToDataTypeOrZero(c.value, c.type);
        EXPECT_EQ(VarType(zero), c.resultType);
        EXPECT_EQ(VarToStrInvariant(zero), c.resultText);
    }
    // Text goes through unchanged, without an attempt to read it as a number.
    EXPECT_EQ(VarToStrInvariant(Variant("abc")), "abc");
}

TEST(VarToDataType, NullAndBlankGiveNull) {
    const TQzDataType types[] = {dtyInteger, dtyCurrency, dtyDouble, dtyString, dtyDateTime, dtyBinary, dtyMemo};
    for (TQzDataType type : types) {
        EXPECT_TRUE(VarIsNull(VarToDataType(Null(), type))) << type;
        // Blank text counts as a missing value for each type but dtyString, where the blanks are
        // data and must be kept.
        EXPECT_EQ(VarIsNull(VarToDataType(Variant(" \t"), type)), type != dtyString) << type;
    }
    // The blob types have no variant form, so even a real value gives Null.
    EXPECT_TRUE(VarIsNull(VarToDataType(Variant(5), dtyMemo)));
    EXPECT_TRUE(VarIsNull(VarToDataType(Variant("x"), dtyBinary)));
}

TEST(VarToDataType, FollowsAReferenceToItsValue) {
    Variant target("42");
    const Variant reference = VarByRef(target);
    // The text behind the reference is converted, and the result is a plain varInteger rather than
    // another reference.
    const Variant result = VarToDataType(reference, dtyInteger);
    EXPECT_EQ(VarType(result), varInteger);
    EXPECT_EQ(result.AsInteger(), 42);
}

}  // namespace

namespace {

// Every value written as text by the conversion to dtyString reads back, by
// the conversion to its own type, as the very same value.
TEST(VarToDataType, NumbersSurviveATripThroughText) {
    // Values near the 64-bit limits would lose their last digits on a way through a double, which
    // is exact only up to 2^53. 2147483648 is the first value above the 32-bit range.
    const Int64 integers[] = {1234567890123456789, INT64_MAX, INT64_MIN, -1, 0, 2147483648};
    for (Int64 n : integers) {
        const Variant text = VarToDataType(Variant(n), dtyString);
        EXPECT_EQ(VarToDataType(text, dtyInteger).AsInt64(), n) << text.AsString();
    }
    // A raw unit is a ten-thousandth, so FromRaw(1) is 0.0001 and the largest amount has 19
    // digits, more than a double can hold.
    const Currency amounts[] = {Currency::FromRaw(INT64_MAX), Currency::FromRaw(INT64_MIN + 1), Currency::FromRaw(1),
                                Currency::FromRaw(-123456789012345678)};
    for (Currency c : amounts) {
        const Variant text = VarToDataType(Variant(c), dtyString);
        EXPECT_EQ(VarToDataType(text, dtyCurrency).AsCurrency(), c) << text.AsString();
    }
    // Some of these need 17 significant digits: cut to 15, 0.30000000000000004 would come back as
    // 0.3. The list also holds the smallest and the largest finite double. The comparison is exact
    // on purpose.
    const double doubles[] = {0.1,
                              1.0 / 3,
                              2.0 / 3 * 1e-300,
                              5e-324,
                              1.7976931348623157e308,
                              -123456.789e20,
                              0.30000000000000004,
                              9007199254740993.0,
                              1e15,
                              123456789012345.67};
    for (double d : doubles) {
        const Variant text = VarToDataType(Variant(d), dtyString);
        EXPECT_EQ(VarToDataType(text, dtyDouble).AsDouble(), d) << text.AsString();
    }
    // Widened to a double, 0.1f is 0.10000000149011612. The text must be made from the single's
    // own precision to read 0.1.
    const Variant single(0.1f);
    EXPECT_EQ(VarToDataType(single, dtyString).AsString(), "0.1");
}

// Both 32-bit limits still give varInteger; the kind changes only for values outside them.
TEST(VarToDataType, IntegersFromTextUseAll64Bits) {
    const struct {
        const char* text;
        TVarType type;
        Int64 value;
    } cases[] = {
        {"3000000000", varInt64, 3000000000},
        {"-3000000000", varInt64, -3000000000},
        {"2147483647", varInteger, 2147483647},
        {"-2147483648", varInteger, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        const Variant result = VarToDataType(Variant(c.text), dtyInteger);
        EXPECT_EQ(VarType(result), c.type) << c.text;
        EXPECT_EQ(result.AsInt64(), c.value) << c.text;
    }
}

TEST(VarToStrInvariant, TextOrEmpty) {
    EXPECT_EQ(VarToStrInvariant(Null()), "");
    EXPECT_EQ(VarToStrInvariant(Variant(2.5)), "2.5");
    EXPECT_EQ(VarToStrInvariant(VarFromDateTime(36526)), "01/01/2000");
}

TEST(NullToZero, NullBecomesTheZeroOfItsType) {
    // The integer zero is a varInt64, although converting a small integer gives varInteger. The
    // blob types have no zero and stay Null.
    const struct {
        TQzDataType type;
        TVarType zeroType;
    } cases[] = {
        {dtyInteger, varInt64}, {dtyCurrency, varCurrency}, {dtyDouble, varDouble}, {dtyString, varString},
        {dtyDateTime, varDate}, {dtyBinary, varNull},       {dtyMemo, varNull},
    };
    for (const auto& c : cases) {
        // Starts from a text, so that a call that left dest alone would show.
        Variant dest = "before";
        NullToZero(dest, Null(), c.type);
        EXPECT_EQ(VarType(dest), c.zeroType) << c.type;
        if (c.type == dtyString) {
            EXPECT_EQ(dest.AsString(), "");
        } else if (c.zeroType != varNull) {
            EXPECT_EQ(dest.AsDouble(), 0.0) << c.type;
        }
        // A value that is not Null is passed on as it is: 7 stays a varInteger even where the data
        // type is dtyString or dtyDateTime. The type matters only for choosing the zero.
        NullToZero(dest, Variant(7), c.type);
        EXPECT_EQ(VarType(dest), varInteger) << c.type;
        EXPECT_EQ(dest.AsInteger(), 7);
    }
}

}  // namespace
