// Every source type converted into every target type, with the value that
// comes out or the error that must come instead.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/rtl/format_settings.h"
#include "platform/rtl/variant.h"

namespace {

// Conversions read the global settings; pin the defaults.
class VariantConvert : public ::testing::Test {
protected:
    // The swap is a member, so it is in place before the test body runs and lasts until the body
    // is done.
    TFormatSettingsSwap FSettings{TFormatSettings{}};
};

// Text given to a Variant is stored as varString, so a varOleStr source has to be made by
// conversion.
Variant Typed(const Variant& v, TVarType type) { return VarAsType(v, type); }

// The order here is also the order of TargetNames and of the cells in each row of Matrix. A new
// target needs an entry in all three places and a larger array in TConvertRow.
const TVarType Targets[] = {varSmallint, varInteger,  varSingle, varDouble, varCurrency, varDate,  varOleStr,
                            varBoolean,  varShortInt, varByte,   varWord,   varLongWord, varInt64, varString};
// Spelled as the error messages spell them, since ExpectedOutcome builds the messages from these
// names.
const char* const TargetNames[] = {"Smallint", "Integer",  "Single", "Double", "Currency", "Date",  "OleStr",
                                   "Boolean",  "ShortInt", "Byte",   "Word",   "LongWord", "Int64", "String"};

// "!C": could not convert; "!O": overflow; anything else: the text of the
// converted value (VarToStr), whose type must be the target.
struct TConvertRow {
    // The type name as it appears in error messages. It is not unique: several rows share Double
    // or String.
    const char* source;
    Variant value;
    // One cell for each target. A row with too few cells would compile and leave null pointers,
    // from which ExpectedOutcome cannot build a String.
    const char* expected[14];
};

// The outcome of one operation as text: its value, or "!" and the message.
String Outcome(const std::function<Variant()>& operation) {
    try {
        // VarToStr runs inside the try as well, so an error while making the text is reported like
        // one from the operation.
        return VarToStr(operation());
    } catch (const EVariantError& e) {
        return "!" + e.Message();
    }
}

// Expands the two short marks into full messages, with the leading exclamation mark that Outcome
// puts before an error.
String ExpectedOutcome(const char* cell, const char* source, const char* target) {
    const String kind(cell);
    if (kind == "!C") return String("!Could not convert variant of type (") + source + ") into type (" + target + ")";
    if (kind == "!O")
        return String("!Overflow while converting variant of type (") + source + ") into type (" + target + ")";
    return kind;
}

// An overflow is a readable number that does not fit, and a failed conversion is a value that
// cannot be read as the target at all. So 70000 into Smallint is "!O" and "abc" into Integer is
// "!C". Empty acts as 0, False or an empty text, while an empty String is no number and fails.
// Null fails for each target, even String.
std::vector<TConvertRow> Matrix() {
    // Day 45000 is 3/15/2023, and the half day added to it is noon.
    const char* const dtNoon = "3/15/2023 12:00:00 PM";
    // Day 0 is 12/30/1899, so -5 gives 12/25/1899 and 2.5 gives noon on 1/1/1900. Halves round to
    // the even neighbour: 2.5 and 12.5 go down to 2 and 12, 3.5 goes up to 4. True is -1, which
    // the unsigned types cannot hold. A Single has 24 significant bits, so 4294967295 becomes
    // 4294967296. The Int64 row overflows Currency, whose limit is about 9.2E14. The text "42" is
    // a number but no date.
    return {
        //                                 Smallint  Integer   Single  Double  Currency  Date  OleStr  Boolean  ShortInt
        //                                 Byte  Word  LongWord  Int64  String
        {"Empty", Variant(), {"0", "0", "0", "0", "0", "12/30/1899", "", "False", "0", "0", "0", "0", "0", ""}},
        {"Null", Null(), {"!C", "!C", "!C", "!C", "!C", "!C", "!C", "!C", "!C", "!C", "!C", "!C", "!C", "!C"}},
        {"Smallint",
         Variant(int16_t(-5)),
         {"-5", "-5", "-5", "-5", "-5", "12/25/1899", "-5", "True", "-5", "!O", "!O", "!O", "-5", "-5"}},
        {"Integer",
         Variant(70000),
         {"!O", "70000", "70000", "70000", "70000", "8/25/2091", "70000", "True", "!O", "!O", "!O", "70000", "70000",
          "70000"}},
        {"Single",
         Variant(2.5f),
         {"2", "2", "2.5", "2.5", "2.5", "1/1/1900 12:00:00 PM", "2.5", "True", "2", "2", "2", "2", "2", "2.5"}},
        {"Double",
         Variant(3.5),
         {"4", "4", "3.5", "3.5", "3.5", "1/2/1900 12:00:00 PM", "3.5", "True", "4", "4", "4", "4", "4", "3.5"}},
        {"Double",
         Variant(1e10),
         {"!O", "!O", "10000000000", "10000000000", "10000000000", "!O", "10000000000", "True", "!O", "!O", "!O", "!O",
          "10000000000", "10000000000"}},
        {"Double", Variant(0.0), {"0", "0", "0", "0", "0", "12/30/1899", "0", "False", "0", "0", "0", "0", "0", "0"}},
        {"Currency",
         Variant(Currency(12.5)),
         {"12", "12", "12.5", "12.5", "12.5", "1/11/1900 12:00:00 PM", "12.5", "True", "12", "12", "12", "12", "12",
          "12.5"}},
        {"Date",
         VarFromDateTime(45000.5),
         {"!O", "45000", "45000.5", "45000.5", "45000.5", dtNoon, dtNoon, "True", "!O", "!O", "45000", "45000", "45000",
          dtNoon}},
        {"OleStr",
         Typed("42", varOleStr),
         {"42", "42", "42", "42", "42", "!C", "42", "True", "42", "42", "42", "42", "42", "42"}},
        {"Boolean",
         Variant(true),
         {"-1", "-1", "-1", "-1", "-1", "12/29/1899", "True", "True", "-1", "!O", "!O", "!O", "-1", "True"}},
        {"Boolean",
         Variant(false),
         {"0", "0", "0", "0", "0", "12/30/1899", "False", "False", "0", "0", "0", "0", "0", "False"}},
        {"ShortInt",
         Variant(int8_t(-128)),
         {"-128", "-128", "-128", "-128", "-128", "8/24/1899", "-128", "True", "-128", "!O", "!O", "!O", "-128",
          "-128"}},
        {"Byte",
         Variant(uint8_t(255)),
         {"255", "255", "255", "255", "255", "9/11/1900", "255", "True", "!O", "255", "255", "255", "255", "255"}},
        {"Word",
         Variant(uint16_t(65535)),
         {"!O", "65535", "65535", "65535", "65535", "6/4/2079", "65535", "True", "!O", "!O", "65535", "65535", "65535",
          "65535"}},
        {"LongWord",
         Variant(uint32_t(4294967295u)),
         {"!O", "!O", "4294967296", "4294967295", "4294967295", "!O", "4294967295", "True", "!O", "!O", "!O",
          "4294967295", "4294967295", "4294967295"}},
        // 2^53 + 1: exact as an integer and as text, not as a float.
        {"Int64",
         Variant(Int64(9007199254740993)),
         {"!O", "!O", "9.00719925474099E15", "9.00719925474099E15", "!O", "!O", "9007199254740993", "True", "!O", "!O",
          "!O", "!O", "9007199254740993", "9007199254740993"}},
        {"String",
         Variant("12.5"),
         {"12", "12", "12.5", "12.5", "12.5", "!C", "12.5", "True", "12", "12", "12", "12", "12", "12.5"}},
        {"String",
         Variant("abc"),
         {"!C", "!C", "!C", "!C", "!C", "!C", "abc", "!C", "!C", "!C", "!C", "!C", "!C", "abc"}},
        {"String",
         Variant("fAlSe"),
         {"!C", "!C", "!C", "!C", "!C", "!C", "fAlSe", "False", "!C", "!C", "!C", "!C", "!C", "fAlSe"}},
        {"String",
         Variant("3/15/2023"),
         {"!C", "!C", "!C", "!C", "!C", "3/15/2023", "3/15/2023", "!C", "!C", "!C", "!C", "!C", "!C", "3/15/2023"}},
        {"String",
         Variant("99999999999999999999"),
         {"!O", "!O", "1.00000002004088E20", "1E20", "!O", "!C", "99999999999999999999", "True", "!O", "!O", "!O", "!O",
          "!O", "99999999999999999999"}},
        {"String", Variant(""), {"!C", "!C", "!C", "!C", "!C", "!C", "", "!C", "!C", "!C", "!C", "!C", "!C", ""}},
    };
}

TEST_F(VariantConvert, EverySourceIntoEveryTarget) {
    for (const TConvertRow& row : Matrix()) {
        for (size_t i = 0; i < std::size(Targets); ++i) {
            const String expected = ExpectedOutcome(row.expected[i], row.source, TargetNames[i]);
            const TVarType target = Targets[i];
            // Outcome keeps only the text, so the lambda stores the type here. It stays 0 if the
            // conversion throws.
            TVarType resultType = 0;
            const String actual = Outcome([&] {
                Variant result = VarAsType(row.value, target);
                resultType = VarType(result);
                return result;
            });
            // Null is named because its text would be empty in the message.
            EXPECT_EQ(actual, expected) << row.source << " "
                                        << (VarIsNull(row.value) ? String("Null") : VarToStr(row.value)) << " into "
                                        << TargetNames[i];
            // Where an error is expected there is no result whose type could be checked.
            if (expected[0] != '!') {
                EXPECT_EQ(resultType, target) << row.source << " into " << TargetNames[i];
            }
        }
    }
}

// The typed accessors are the same conversions as VarAsType into their type.
TEST_F(VariantConvert, AccessorsAgreeWithVarAsType) {
    // Each accessor is wrapped to return a Variant, which lets Outcome treat it like VarAsType.
    struct TAccessor {
        TVarType type;
        std::function<Variant(const Variant&)> read;
    };
    // Dates go back through VarFromDateTime, so that the result is a Date again and its text can
    // match that of VarAsType. Methods, VarToDateTime and casts appear side by side because each
    // is a separate way in.
    const TAccessor accessors[] = {
        {varInteger, [](const Variant& v) { return Variant(v.AsInteger()); }},
        {varInt64, [](const Variant& v) { return Variant(v.AsInt64()); }},
        {varDouble, [](const Variant& v) { return Variant(v.AsDouble()); }},
        {varCurrency, [](const Variant& v) { return Variant(v.AsCurrency()); }},
        {varString, [](const Variant& v) { return Variant(v.AsString()); }},
        {varBoolean, [](const Variant& v) { return Variant(v.AsBoolean()); }},
        {varDate, [](const Variant& v) { return VarFromDateTime(v.AsDateTime()); }},
        {varDate, [](const Variant& v) { return VarFromDateTime(VarToDateTime(v)); }},
        {varInteger, [](const Variant& v) { return Variant(static_cast<Integer>(v)); }},
        {varCurrency, [](const Variant& v) { return Variant(static_cast<Currency>(v)); }},
        {varString, [](const Variant& v) { return Variant(static_cast<String>(v)); }},
    };
    for (const TConvertRow& row : Matrix()) {
        for (const TAccessor& accessor : accessors) {
            // Both sides are computed, so this proves agreement only, errors and their messages
            // included. The values themselves are pinned by the matrix test above.
            EXPECT_EQ(Outcome([&] { return accessor.read(row.value); }),
                      Outcome([&] { return VarAsType(row.value, accessor.type); }))
                << row.source << " " << (VarIsNull(row.value) ? String("Null") : VarToStr(row.value)) << " as type "
                << accessor.type;
        }
    }
}

TEST_F(VariantConvert, EmptyAndNullTargetsReplaceAnyValue) {
    // The array is in the list because it converts to no simple value, yet these two targets
    // discard the source and so accept it.
    for (const Variant& v : {Variant(), Null(), Variant(5), Variant("x"), VarArrayOf({1, 2})}) {
        EXPECT_TRUE(VarIsEmpty(VarAsType(v, varEmpty)));
        EXPECT_TRUE(VarIsNull(VarAsType(v, varNull)));
    }
}

TEST_F(VariantConvert, TargetsThatAreNoSimpleTypeAreRefused) {
    // The source is a plain 1, so the refusal can only come from the target. An array or reference
    // flag spoils even a type that is otherwise valid, such as varInteger.
    for (TVarType target : {varVariant, TVarType(varArray | varInteger), TVarType(varByRef | varVariant), TVarType(9),
                            TVarType(0x0FFF)}) {
        try {
            VarAsType(Variant(1), target);
            // ADD_FAILURE records the problem and lets the loop go on to the next target.
            ADD_FAILURE() << "no error for target " << target;
        } catch (const EVariantError& e) {
            EXPECT_EQ(e.Message(), "Invalid variant type conversion") << target;
        }
    }
}

TEST_F(VariantConvert, ArraysDoNotConvertToValues) {
    try {
        VarArrayOf({1}).AsInteger();
        // FAIL returns from the test, so the VarToStr check at the end would be skipped too.
        FAIL() << "no error";
    } catch (const EVariantError& e) {
        // The source is named Array Variant, without the type of its elements.
        EXPECT_EQ(e.Message(), "Could not convert variant of type (Array Variant) into type (Integer)");
    }
    EXPECT_THROW(VarToStr(VarArrayOf({1, 2})), EVariantError);
}

TEST_F(VariantConvert, NullTextHelpers) {
    // VarToStr is more lenient than a conversion to varString, which raises an error for Null in
    // the matrix above. VarToDateTime has no such leniency.
    EXPECT_EQ(VarToStr(Null()), "");
    EXPECT_EQ(VarToStr(Variant()), "");
    EXPECT_THROW(VarToDateTime(Null()), EVariantError);
}

TEST_F(VariantConvert, Int64StaysExact) {
    // The last two lie one beyond 2^53, where a detour through a double would turn the final 3
    // into a 2.
    const Int64 values[] = {INT64_MAX, INT64_MIN, 9007199254740993, -9007199254740993};
    for (Int64 value : values) {
        const Variant v(value);
        EXPECT_EQ(VarType(v), varInt64);
        EXPECT_EQ(v.AsInt64(), value);
        // The way through text must be exact too, so the digits have to be read as an integer and
        // not as a float.
        EXPECT_EQ(Variant(v.AsString()).AsInt64(), value) << value;
        EXPECT_EQ(VarAsType(VarAsType(v, varString), varInt64).AsInt64(), value) << value;
    }
    EXPECT_EQ(Variant("9223372036854775807").AsInt64(), INT64_MAX);
    // One more than INT64_MAX: it must raise an error, neither wrap round nor stop at the limit.
    EXPECT_THROW(Variant("9223372036854775808").AsInt64(), EVariantError);
}

TEST_F(VariantConvert, CurrencyKeepsFourDecimals) {
    struct TCase {
        Int64 raw;
        const char* text;
    };
    // Raw 123456789012345678 divided by 10000 is 12345678901234.5678, more digits than a double
    // can keep. The last row has no positive counterpart, so its text cannot be read as a positive
    // Currency and then negated.
    const TCase cases[] = {
        {1, "0.0001"},
        {-1, "-0.0001"},
        {123456789012345678, "12345678901234.5678"},
        {INT64_MAX, "922337203685477.5807"},
        {INT64_MIN, "-922337203685477.5808"},
    };
    for (const TCase& c : cases) {
        const Variant v(Currency::FromRaw(c.raw));
        EXPECT_EQ(VarType(v), varCurrency);
        EXPECT_EQ(v.AsString(), c.text);
        // Compared by raw value, so a difference of a single ten-thousandth shows.
        EXPECT_EQ(Variant(c.text).AsCurrency().Raw(), c.raw) << c.text;
        EXPECT_EQ(VarAsType(Variant(c.text), varCurrency).AsCurrency().Raw(), c.raw) << c.text;
    }
    // A fifth decimal rounds half to even; integers scale without a float.
    EXPECT_EQ(Variant("0.00005").AsCurrency().Raw(), 0);
    // This is 1.5 ten-thousandths and goes up to the even 2, while the 0.5 above goes down to 0.
    EXPECT_EQ(Variant("0.00015").AsCurrency().Raw(), 2);
    EXPECT_EQ(Variant(0.03125).AsCurrency().Raw(), 312);  // 312.5 ten-thousandths, exact in binary
    // 937.5 ten-thousandths go up to the even 938, where 312.5 above went down.
    EXPECT_EQ(Variant(0.09375).AsCurrency().Raw(), 938);
    // The largest whole number that fits: times 10000 it stays below INT64_MAX,
    // 9223372036854775807, and the next whole number exceeds it.
    EXPECT_EQ(Variant(Int64(922337203685477)).AsCurrency().Raw(), 9223372036854770000);
    EXPECT_THROW(Variant(Int64(922337203685478)).AsCurrency(), EVariantError);
    // One ten-thousandth above the largest Currency.
    EXPECT_THROW(Variant("922337203685477.5808").AsCurrency(), EVariantError);
}

TEST_F(VariantConvert, FloatsRoundHalfToEvenIntoIntegers) {
    struct TCase {
        Variant value;
        Integer expected;
    };
    // Only an exact half goes to the even neighbour: 2.5 gives 2, but 2.5001 gives 3. Currency
    // follows the same rule on its raw value, so -25001, or -2.5001, gives -3. Text that holds a
    // fraction is rounded and not refused.
    const TCase cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {2.4999, 2},
        {2.5001, 3},
        {Currency::FromRaw(25000), 2},
        {Currency::FromRaw(35000), 4},
        {Currency::FromRaw(-25001), -3},
        {"2.5", 2},
        {"3.5", 4},
    };
    for (const TCase& c : cases) EXPECT_EQ(c.value.AsInteger(), c.expected) << VarToStr(c.value);
}

TEST_F(VariantConvert, FloatLimits) {
    // A Single ends near 3.4E38 and a Double near 1.8E308. Values beyond that raise an error
    // instead of turning into infinity.
    EXPECT_THROW(VarAsType(Variant(1e39), varSingle), EVariantError);
    EXPECT_THROW(Variant("1e400").AsDouble(), EVariantError);
    EXPECT_THROW(Variant(std::nan("")).AsInteger(), EVariantError);
    EXPECT_THROW(Variant(1e300).AsCurrency(), EVariantError);
    EXPECT_EQ(Variant(1e300).AsDouble(), 1e300);
    // A long double has no type of its own here and is stored as a Double; 1.5 is exact in both.
    EXPECT_EQ(VarType(Variant(1.5L)), varDouble);
    EXPECT_EQ(Variant(1.5L).AsDouble(), 1.5);
}

TEST_F(VariantConvert, DatesCoverTheYearsOneTo9999) {
    // -693593 is January 1 of year 1 and 2958465 is December 31, 9999. The next check adds half a
    // day, so the time on the last day is still valid and the limit is the start of day 2958466.
    EXPECT_EQ(VarAsType(Variant(-693593), varDate).AsDateTime(), -693593.0);
    EXPECT_EQ(VarAsType(Variant(2958465.5), varDate).AsDateTime(), 2958465.5);
    EXPECT_THROW(VarAsType(Variant(-693594), varDate), EVariantError);
    EXPECT_THROW(VarAsType(Variant(2958466), varDate), EVariantError);
}

TEST_F(VariantConvert, TextFollowsTheFormatSettings) {
    TFormatSettings german;
    german.DecimalSeparator = ',';
    german.ThousandSeparator = '.';
    german.DateSeparator = '.';
    german.ShortDateFormat = "dd.MM.yyyy";
    german.LongTimeFormat = "hh:mm:ss";
    // The swap comes after the settings are filled in, and it is destroyed before the one in the
    // fixture.
    TFormatSettingsSwap swap(german);
    EXPECT_EQ(Variant(2.5).AsString(), "2,5");
    EXPECT_EQ(Variant("2,5").AsDouble(), 2.5);
    EXPECT_EQ(Variant(Currency(1.25)).AsString(), "1,25");
    EXPECT_EQ(Variant("1,25").AsCurrency().Raw(), 12500);
    // Date and time formats both apply, joined by a space: the short date, then the long time for
    // the half day.
    EXPECT_EQ(VarFromDateTime(45000.5).AsString(), "15.03.2023 12:00:00");
    EXPECT_EQ(Variant("15.03.2023").AsDateTime(), 45000.0);
    // The point separates thousands in these settings, and the text is refused instead of being
    // read as 25.
    EXPECT_THROW(Variant("2.5").AsDouble(), EVariantError);
}

TEST_F(VariantConvert, CharactersAndTextPointers) {
    // A char is text, unlike int8_t and uint8_t, which are stored as the numbers ShortInt and
    // Byte.
    EXPECT_EQ(VarType(Variant('x')), varString);
    EXPECT_EQ(Variant('x').AsString(), "x");
    // The variable gives the null pointer its type, so the Variant is built from a text pointer.
    // The result is an empty String, not Null or Empty.
    const char* none = nullptr;
    EXPECT_EQ(VarType(Variant(none)), varString);
    EXPECT_EQ(Variant(none).AsString(), "");
}

}  // namespace
