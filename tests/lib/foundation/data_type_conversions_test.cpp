/*
 * Checks the conversion of a variant to each data type of an edit: which variant type comes out
 * and with which value. A table is run through VarToDataType and compared by type and text, with
 * dates compared separately as day numbers. Further tests cover null and blank input and a variant
 * that refers to another.
 */
#include <gtest/gtest.h>

#include "lib/foundation/data_type_conversions.h"

namespace {

struct Case {
    Variant value;
    TQzDataType type;
    TVarType resultType;
    String resultText;  // VarToStr of the result
};

TEST(VarToDataType, ConvertsToTheVariantFormOfEachType) {
    // Whole numbers become varInteger when they fit into 32 bits and varInt64 beyond: 3000000000
    // is above 2147483647. Fractions are cut towards zero, so -7.9 gives -7, and 1e300, too large
    // for either, gives 0.
    const Case cases[] = {
        {Variant(5), dtyInteger, varInteger, "5"},
        {Variant(Int64{3000000000}), dtyInteger, varInt64, "3000000000"},
        {Variant(Int64{-3000000000}), dtyInteger, varInt64, "-3000000000"},
        {Variant("12"), dtyInteger, varInteger, "12"},
        {Variant("9000000000"), dtyInteger, varInt64, "9000000000"},
        {Variant("abc"), dtyInteger, varInteger, "0"},  // no number: the zero
        {Variant(-7.9), dtyInteger, varInteger, "-7"},
        {Variant(1e300), dtyInteger, varInteger, "0"},
        {Variant(true), dtyInteger, varInteger, "1"},
        {Variant(false), dtyInteger, varInteger, "0"},
        {Variant("1.25"), dtyCurrency, varCurrency, "1.25"},
        {Variant(true), dtyCurrency, varCurrency, "1"},
        {Variant("x"), dtyCurrency, varCurrency, "0"},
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
        {Variant("no date"), dtyDateTime, varDate, ""},
    };
    for (const Case& c : cases) {
        const Variant result = VarToDataType(c.value, c.type);
        SCOPED_TRACE(VarToStr(c.value) + " as " + std::to_string(c.type));
        EXPECT_EQ(VarType(result), c.resultType);
        // Date rows leave their text empty and are checked only for the type here; their values
        // follow after the loop.
        if (c.resultType != varDate) {
            EXPECT_EQ(result.AsString(), c.resultText);
        }
    }
    // Days are counted from 30 December 1899, so 36527 is 2 January 2000. The month is read first;
    // 1 February would be 36557.
    EXPECT_EQ(VarToDataType(Variant("01/02/2000"), dtyDateTime).AsDateTime(), 36527);
    EXPECT_EQ(VarToDataType(Variant("no date"), dtyDateTime).AsDateTime(), 0);
}

TEST(VarToDataType, NullAndBlankGiveNull) {
    const TQzDataType types[] = {dtyInteger, dtyCurrency, dtyDouble, dtyString, dtyDateTime, dtyBinary, dtyMemo};
    for (TQzDataType type : types) {
        EXPECT_TRUE(VarIsNull(VarToDataType(Null(), type))) << type;
        // Blank text means no value for the other types, but for a string the spaces are content
        // and stay.
        EXPECT_EQ(VarIsNull(VarToDataType(Variant(" \t"), type)), type != dtyString) << type;
    }
    // Memo and binary give null even for input that has a value.
    EXPECT_TRUE(VarIsNull(VarToDataType(Variant(5), dtyMemo)));
    EXPECT_TRUE(VarIsNull(VarToDataType(Variant("x"), dtyBinary)));
}

// The result has the type and value of a plain integer, so the reference does not survive the
// conversion.
TEST(VarToDataType, FollowsAReferenceToItsValue) {
    Variant target("42");
    const Variant reference = VarByRef(target);
    const Variant result = VarToDataType(reference, dtyInteger);
    EXPECT_EQ(VarType(result), varInteger);
    EXPECT_EQ(result.AsInteger(), 42);
}

}  // namespace
