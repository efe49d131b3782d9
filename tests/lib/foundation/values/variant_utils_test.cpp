/*
 * Checks the helpers that classify variant types, compare two variants and build variant arrays.
 * The tests go from bare type codes to values held by reference, then to equality of plain values,
 * and last to arrays, as an operand and as a result. Each test builds its own values, so none
 * depends on another having run.
 */
#include <gtest/gtest.h>

#include "lib/foundation/values/variant_utils.h"

namespace {

TEST(VariantUtils, TypeCodeClasses) {
    const struct {
        TVarType type;
        bool ordinal, floating, text;
    } cases[] = {
        {varSmallint, true, false, false},
        {varInteger, true, false, false},
        {varSingle, false, true, false},
        {varDouble, false, true, false},
        {varCurrency, false, true, false},
        {varDate, false, false, false},
        {varOleStr, false, false, true},
        {varBoolean, true, false, false},
        {varShortInt, true, false, false},
        {varByte, true, false, false},
        {varWord, true, false, false},
        {varLongWord, true, false, false},
        {varInt64, true, false, false},
        {varString, false, false, true},
        {varEmpty, false, false, false},
        {varNull, false, false, false},
        {varByRef | varVariant, false, false, false},
    };
    // The numeric expectation is derived from two flags instead of listed: a type is numeric
    // exactly when it is ordinal or floating. varDate has neither flag, so all four tests must
    // refuse it.
    for (const auto& c : cases) {
        EXPECT_EQ(IsOrdinalVarType(c.type), c.ordinal) << c.type;
        EXPECT_EQ(IsFloatVarType(c.type), c.floating) << c.type;
        EXPECT_EQ(IsNumericVarType(c.type), c.ordinal || c.floating) << c.type;
        EXPECT_EQ(IsStringVarType(c.type), c.text) << c.type;
    }
}

TEST(VariantUtils, ValueTestsFollowReferences) {
    Variant number(2.5);
    Variant text("x");
    EXPECT_TRUE(IsNumericVariant(VarByRef(number)));
    EXPECT_FALSE(IsStringVariant(VarByRef(number)));
    EXPECT_TRUE(IsStringVariant(VarByRef(text)));
    EXPECT_FALSE(IsNumericVariant(VarByRef(text)));
    Variant nothing = Null();
    EXPECT_TRUE(IsNullVariant(VarByRef(nothing)));
    // Unassigned and Null are two different empty states, and the null test accepts only the
    // second.
    EXPECT_FALSE(IsNullVariant(Unassigned()));
}

TEST(VariantUtils, VariantsEqual) {
    const struct {
        Variant a, b;
        bool equal;
    } cases[] = {
        {Unassigned(), Unassigned(), true}, {Unassigned(), Null(), false},       {Null(), Null(), true},
        {Null(), Variant(0), false},        {Variant(0), Null(), false},         {Variant(0), Unassigned(), false},
        {Variant("5"), Variant(5), false},  // a text never equals a number, though it reads as one
        {Variant(5), Variant("5"), false},  {Variant(5), Variant(5.0), true},    {Variant(5), Variant(Int64{5}), true},
        {Variant("a"), Variant("a"), true}, {Variant("a"), Variant("A"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(VariantsEqual(c.a, c.b), c.equal) << VarToStr(c.a) << " / " << VarToStr(c.b);

    // The reference is followed to the 7 it points at before the comparison.
    Variant target(7);
    EXPECT_TRUE(VariantsEqual(VarByRef(target), Variant(7)));
}

TEST(VariantUtils, IncomparableValues) {
    const Variant array = MakeVarArray({1, 2});
    // The same pair goes to both comparisons: VariantsEqual raises for an array, while
    // VarEqualsSafe answers false.
    EXPECT_THROW(VariantsEqual(array, Variant(1)), EVariantError);
    EXPECT_FALSE(VarEqualsSafe(array, Variant(1)));
    EXPECT_FALSE(VarEqualsSafe(Variant("x"), Variant(1)));
    EXPECT_TRUE(VarEqualsSafe(Variant(3), Variant(3.0)));
}

TEST(VariantUtils, MakeVarArray) {
    const Variant array = MakeVarArray({1, "two", Null()});
    ASSERT_TRUE(VarIsArray(array));
    EXPECT_EQ(VarArrayLowBound(array, 1), 0);
    // Bounds start at 0 and are inclusive, so three elements run from 0 to 2.
    EXPECT_EQ(VarArrayHighBound(array, 1), 2);
    EXPECT_EQ(VarArrayGet(array, 1).AsString(), "two");
    EXPECT_TRUE(VarIsNull(VarArrayGet(array, 2)));
}

}  // namespace
