// Type codes, type tests, copying, by-reference variants and arrays.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/rtl/currency.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/variant.h"

namespace {

// Runs the operation and requires an EVariantError carrying exactly this message. A normal return
// is recorded by ADD_FAILURE, which does not stop the test, so the remaining cases of a loop still
// run. Another exception type is not caught here and fails the whole test. The label tells the
// cases of a loop apart in the output.
void ExpectError(const std::function<void()>& operation, const String& message, const String& label = "") {
    try {
        operation();
        ADD_FAILURE() << "no error: " << label;
    } catch (const EVariantError& e) {
        EXPECT_EQ(e.Message(), message) << label;
    }
}

const char* const BadIndex = "Variant or safe array index out of bounds";

TEST(Variant, EachCppTypeTakesItsTypeCode) {
    struct TCase {
        Variant value;
        TVarType type;
        const char* text;
    };
    // Long double shares code 5 with double, and a plain long takes the 64-bit code 20, just as
    // long long does. The raw currency 12345 counts ten-thousandths, hence the text 1.2345.
    const TCase cases[] = {
        {Variant(), 0, ""},
        {Unassigned(), 0, ""},
        {Null(), 1, ""},
        {int16_t(-2), 2, "-2"},
        {-3, 3, "-3"},
        {1.5f, 4, "1.5"},
        {2.25, 5, "2.25"},
        {2.25L, 5, "2.25"},
        {Currency::FromRaw(12345), 6, "1.2345"},
        {VarFromDateTime(1.0), 7, "12/31/1899"},
        {true, 11, "True"},
        {int8_t(-8), 16, "-8"},
        {uint8_t(200), 17, "200"},
        {uint16_t(60000), 18, "60000"},
        {uint32_t(4000000000u), 19, "4000000000"},
        {Int64(-5000000000), 20, "-5000000000"},
        {-5000000000LL, 20, "-5000000000"},
        {5000000000L, 20, "5000000000"},
        {"text", 256, "text"},
        {String("text"), 256, "text"},
    };
    // Has to be in place before the loop, since VarToStr turns numbers and dates into text there.
    // As a named object it lasts until the test ends; an unnamed temporary would be gone after
    // this statement.
    TFormatSettingsSwap defaults{TFormatSettings{}};
    for (const TCase& c : cases) {
        EXPECT_EQ(VarType(c.value), c.type) << c.text;
        EXPECT_EQ(VarToStr(c.value), c.text) << c.type;
    }
    EXPECT_EQ(varString, 0x100);
    // A reference combines the flag and the base code by their bits: 16384 + 12 = 16396, the type
    // the reference tests below expect.
    EXPECT_EQ(varByRef | varVariant, 16396);
}

TEST(Variant, TypeTests) {
    // null, empty, array, ordinal, float, string
    struct TCase {
        Variant value;
        // The order has to match flagsOf below. Boolean counts as ordinal and currency as float,
        // while a date answers false to all six tests.
        bool flags[6];
    };
    const TCase cases[] = {
        {Variant(), {false, true, false, false, false, false}},
        {Null(), {true, false, false, false, false, false}},
        {int16_t(1), {false, false, false, true, false, false}},
        {1, {false, false, false, true, false, false}},
        {Int64(1), {false, false, false, true, false, false}},
        {uint8_t(1), {false, false, false, true, false, false}},
        {true, {false, false, false, true, false, false}},
        {1.0f, {false, false, false, false, true, false}},
        {1.0, {false, false, false, false, true, false}},
        {Currency(1), {false, false, false, false, true, false}},
        {VarFromDateTime(1.0), {false, false, false, false, false, false}},
        {"1", {false, false, false, false, false, true}},
        {VarAsType("1", varOleStr), {false, false, false, false, false, true}},
        {VarArrayOf({1}), {false, false, true, false, false, false}},
    };
    const auto flagsOf = [](const Variant& v) {
        return std::vector<bool>{VarIsNull(v),    VarIsEmpty(v), VarIsArray(v),
                                 VarIsOrdinal(v), VarIsFloat(v), VarIsStr(v)};
    };
    for (const TCase& c : cases) {
        const std::vector<bool> expected(std::begin(c.flags), std::end(c.flags));
        EXPECT_EQ(flagsOf(c.value), expected) << "type " << VarType(c.value);
        // The same answers through a reference.
        Variant target = c.value;
        // The reference needs a target that outlives it, so the case's value is first copied into
        // a local variable of the same loop pass.
        const Variant ref = VarByRef(target);
        EXPECT_EQ(flagsOf(ref), expected) << "reference to type " << VarType(c.value);
    }
}

TEST(Variant, CopiesAreIndependent) {
    Variant text = "abc";
    Variant assigned;
    assigned = text;
    // Overwriting the source with another type shows that the copy holds its own text: a buffer
    // shared between the two would be lost or changed here.
    text = 5;
    EXPECT_EQ(assigned, "abc");
    // The alias turns the next line into a self-assignment, which has to keep the text rather than
    // release it before copying.
    const Variant& same = assigned;
    assigned = same;
    EXPECT_EQ(assigned, "abc");
}

TEST(Variant, ReferencesReadThroughToTheirTarget) {
    Variant target = 5;
    const Variant ref = VarByRef(target);
    // VarType describes the reference itself, whereas the type tests and conversions below answer
    // for the target.
    EXPECT_EQ(VarType(ref), 16396);
    EXPECT_EQ(ref.AsInteger(), 5);
    // The target changes from integer to text after the reference was made. The reference
    // therefore has to look at the target on each use and may keep neither the old type nor the
    // old value.
    target = "now text";
    EXPECT_TRUE(VarIsStr(ref));
    EXPECT_EQ(ref.AsString(), "now text");
    EXPECT_EQ(VarAsType(ref, varOleStr).AsString(), "now text");
    // Null read through a reference acts like a direct Null: it converts to an empty text, but
    // asking for an integer raises.
    target = Null();
    EXPECT_TRUE(VarIsNull(ref));
    EXPECT_EQ(VarToStr(ref), "");
    EXPECT_THROW(ref.AsInteger(), EVariantError);
}

TEST(Variant, AReferenceToAReferenceReachesTheValue) {
    Variant target = 1.5;
    Variant ref = VarByRef(target);
    // Two steps lead to the value, and the target changes only after both references exist.
    // Reading 2.5 instead of 1.5 shows that the whole chain is followed at the time of the read.
    const Variant refToRef = VarByRef(ref);
    target = 2.5;
    EXPECT_EQ(VarType(refToRef), 16396);
    EXPECT_EQ(refToRef.AsDouble(), 2.5);
}

TEST(Variant, CopyingAReferenceCopiesTheValue) {
    Variant target = 7;
    Variant ref = VarByRef(target);
    Variant copied = ref;
    Variant assigned;
    assigned = ref;
    // Even a move takes the value and not the reference. If it carried the reference along, moved
    // would report 16396 and follow the target to 8.
    Variant moved = std::move(ref);
    // Changed after the three copies were taken, so that a copy still tied to the target would
    // read 8 instead of 7.
    target = 8;
    for (const Variant* v : {&copied, &assigned, &moved}) {
        EXPECT_EQ(VarType(*v), varInteger);
        EXPECT_EQ(v->AsInteger(), 7);
    }
    std::vector<Variant> list;
    // Storing in a container constructs an element from the temporary, so the list holds a plain
    // integer that does not depend on how long target lives.
    list.push_back(VarByRef(target));
    EXPECT_EQ(VarType(list[0]), varInteger);
}

TEST(Variant, AVariantAssignedAReferenceToItselfKeepsItsValue) {
    Variant v = "self";
    // Source and destination are the same storage here. The value has to be fetched through the
    // reference before the old content of v is released, or the text would be gone before it could
    // be copied.
    v = VarByRef(v);
    EXPECT_EQ(VarType(v), varString);
    EXPECT_EQ(v.AsString(), "self");
    // The same assignment again, this time from a named const reference, which takes the copying
    // path instead of the one for temporaries.
    const Variant ref = VarByRef(v);
    v = ref;
    EXPECT_EQ(v.AsString(), "self");
}

// Record buffers are filled in place; whatever a variant held before, the
// result is the variant a plain assignment would give.
TEST(Variant, SettingInPlaceMatchesAssigningANewVariant) {
    struct TCase {
        const char* label;
        std::function<void(Variant&)> set;
        Variant expected;
    };
    // Each row pairs an in-place setter with the ordinary way to build the same variant. Ordinals
    // arrive as raw integers: -1 becomes True, and 12345 becomes the currency 1.2345. The text row
    // passes its length of 3, because a zero-terminated reading of a\0b would stop after the first
    // character.
    const TCase cases[] = {
        {"smallint", [](Variant& v) { v.SetOrdinal(varSmallint, -3); }, Variant(static_cast<std::int16_t>(-3))},
        {"int64", [](Variant& v) { v.SetOrdinal(varInt64, Int64{1} << 40); }, Variant(Int64{1} << 40)},
        {"boolean", [](Variant& v) { v.SetOrdinal(varBoolean, -1); }, Variant(true)},
        {"currency", [](Variant& v) { v.SetOrdinal(varCurrency, 12345); }, Variant(Currency::FromRaw(12345))},
        {"null", [](Variant& v) { v.SetOrdinal(varNull, 0); }, Null()},
        {"empty", [](Variant& v) { v.SetOrdinal(varEmpty, 0); }, Variant()},
        {"single", [](Variant& v) { v.SetFloat(varSingle, 1.5); }, Variant(1.5f)},
        {"date", [](Variant& v) { v.SetFloat(varDate, 45000.25); }, VarFromDateTime(45000.25)},
        {"text", [](Variant& v) { v.SetText("a\0b", 3); }, Variant(String("a\0b", 3))},
    };
    for (const TCase& c : cases) {
        // Target and starts are built anew for each case, because the setters overwrite the starts
        // in place.
        Variant target = 41;
        std::vector<Variant> starts{Variant(String(40, 'x')), VarArrayOf({1, "two"}), Variant(2.5), Null(),
                                    VarByRef(target)};
        for (size_t i = 0; i < starts.size(); ++i) {
            Variant& v = starts[i];
            c.set(v);
            // The type code is checked apart from the value, so that a right number stored under a
            // wrong code is noticed. The array test makes sure no array flag is left over from the
            // start value.
            EXPECT_EQ(VarType(v), VarType(c.expected)) << c.label << " over start " << i;
            EXPECT_EQ(VarCompareValue(v, c.expected), vrEqual) << c.label << " over start " << i;
            EXPECT_FALSE(VarIsArray(v)) << c.label << " over start " << i;
        }
        // A reference is replaced, as an assignment replaces it; its target stays.
        EXPECT_EQ(target.AsInteger(), 41) << c.label;
    }
}

// A variant set again with a value of the type it holds takes the new value,
// text of any length over text of any length included.
TEST(Variant, SettingInPlaceOverTheSameTypeTakesTheNewValue) {
    Variant ordinal = 3;
    ordinal.SetOrdinal(varInteger, -7);
    EXPECT_EQ(VarCompareValue(ordinal, Variant(-7)), vrEqual);
    Variant date = VarFromDateTime(1.5);
    date.SetFloat(varDate, 45000.25);
    EXPECT_EQ(VarCompareValue(date, VarFromDateTime(45000.25)), vrEqual);

    const char source[] = "abcdefghijklmnopqrstuvwxyz";
    // The lengths cluster around 8 and 16 and include empty text. Pairing each with each gives 100
    // combinations of growing, shrinking and equal length.
    const size_t sizes[] = {0, 1, 7, 8, 9, 12, 15, 16, 17, 24};
    for (size_t before : sizes) {
        for (size_t after : sizes) {
            Variant v = String(before, '.');
            // The source goes on after the requested length, so only the count marks the end. With
            // 24 before and 7 after, the result has to be abcdefg, with no dots left over and no
            // h.
            v.SetText(source, after);
            EXPECT_EQ(VarType(v), varString);
            EXPECT_EQ(v.AsString(), String(source, after)) << before << " then " << after;
        }
    }
}

TEST(Variant, AssignmentReplacesTextAndArraysWithIndependentCopies) {
    Variant array = VarArrayOf({1, "two"});
    Variant v = String(40, 'x');
    v = array;
    // Overwriting the source array has to leave v with its own elements, the nested text included.
    array = 5;
    ASSERT_TRUE(VarIsArray(v));
    EXPECT_EQ(VarType(v), varArray | varVariant);
    EXPECT_EQ(VarArrayGet(v, 0), 1);
    EXPECT_EQ(VarArrayGet(v, 1), "two");
    const Variant text = "short";
    // Going from array to text has to drop the array flag along with the elements; the assignment
    // after it goes from text to a plain number in the same variable.
    v = text;
    EXPECT_EQ(VarType(v), varString);
    EXPECT_FALSE(VarIsArray(v));
    EXPECT_EQ(v.AsString(), "short");
    v = 3.5;
    EXPECT_EQ(v.AsString(), "3.5");
    EXPECT_EQ(VarType(v), varDouble);
}

TEST(VariantArray, VarArrayOfHoldsVariantsFromZero) {
    const Variant a = VarArrayOf({1, "two", Null(), 4.5});
    EXPECT_EQ(VarType(a), varArray | varVariant);
    // The second argument is the dimension, counted from 1, whereas the elements are counted from
    // 0. Four elements thus give the bounds 0 and 3.
    EXPECT_EQ(VarArrayLowBound(a, 1), 0);
    EXPECT_EQ(VarArrayHighBound(a, 1), 3);
    EXPECT_EQ(VarType(VarArrayGet(a, 0)), varInteger);
    EXPECT_EQ(VarArrayGet(a, 1), "two");
    EXPECT_TRUE(VarIsNull(VarArrayGet(a, 2)));
    EXPECT_EQ(VarArrayGet(a, 3).AsDouble(), 4.5);

    const Variant none = VarArrayOf({});
    EXPECT_TRUE(VarIsArray(none));
    // An empty array is still an array. Its upper bound is 0 + 0 - 1 = -1, so a loop from the
    // lower to the upper bound runs zero times.
    EXPECT_EQ(VarArrayHighBound(none, 1), -1);
}

TEST(VariantArray, IndexesOutsideTheBoundsRaise) {
    const Variant a = VarArrayOf({1, 2, 3});
    // The nearest invalid index on either side, then both ends of the integer range, where
    // careless arithmetic on the index could wrap around into the valid range.
    for (Integer index : {-1, 3, INT32_MIN, INT32_MAX})
        ExpectError([&] { VarArrayGet(a, index); }, BadIndex, std::to_string(index));
    // The array has one dimension, so 2 is too high and 0 too low; both raise the same message as
    // a bad index.
    ExpectError([&] { VarArrayLowBound(a, 2); }, BadIndex);
    ExpectError([&] { VarArrayHighBound(a, 0); }, BadIndex);
}

TEST(VariantArray, NonArraysAreRefused) {
    const Variant notArray = 5;
    // Dimension 1 and index 0 would be valid for a filled array, so the error can only concern the
    // kind of variant.
    ExpectError([&] { VarArrayLowBound(notArray, 1); }, "Variant is not an array");
    ExpectError([&] { VarArrayGet(notArray, 0); }, "Variant is not an array");
}

TEST(VariantArray, ReferencesReachTheArray) {
    Variant a = VarArrayOf({1, 2});
    // The reference wraps the whole array, and bounds and elements are still looked up in the
    // target.
    Variant ref = VarByRef(a);
    EXPECT_TRUE(VarIsArray(ref));
    EXPECT_EQ(VarArrayHighBound(ref, 1), 1);
    EXPECT_EQ(VarArrayGet(ref, 1), 2);
}

}  // namespace
