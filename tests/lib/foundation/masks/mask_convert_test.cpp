/*
 * Exercises the conversion of values to display text, to edit text and back again, for numbers,
 * strings, dates and elapsed times under a mask. Most tests are tables: a row's mask is parsed
 * into a TQzMaskInfo, which is then handed with the value, year style, decimals and locale to the
 * format and read functions. The edit text of one step is often the input of the next, so
 * formatter and reader are checked against each other as well as against fixed strings. Parsing,
 * formatting and reading in a row should use the same type, year style and locale, since
 * separators and slots depend on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "lib/foundation/masks/mask_convert.h"
#include "lib/foundation/values/invariant_conversions.h"
#include "mask_test_support.h"
#include "platform/rtl/datetime.h"

namespace {

// ---- numbers ----------------------------------------------------------------

struct TNumberCase {
    // Steers both the parse and the way the value read back is compared.
    TQzDataType Type;
    const char* Mask;
    // Digits after the decimal separator. With '&' trailing zeros go (12.5 at three decimals stays
    // "12.5"), without it they stay (1234.5 at two gives "1,234.50"), and -1 writes 0.1 with
    // fifteen decimals.
    Integer Decimals;
    // Total characters for the '0' flag, sign and decimal separator included: -42 at width 6 is
    // "-00042", and -3 at width 9 with two decimals is "-00003,00". The edit text ignores it.
    Integer Width;
    Variant Value;
    const char* Display;
    // What the user would type over: no thousand separators, plus sign or zero fill, a minus sign
    // in front, and "0" even where 'z' blanks the display.
    const char* Edit;
    bool European;
};

TEST(MaskNumbers, ValueToTextAndBackRoundTrips) {
    // The extreme rows matter. INT64_MIN has no positive counterpart in 64 bits, so code that
    // negates before writing digits would overflow. The largest raw Currency counts
    // ten-thousandths, hence 922337203685477.5807. The double nearest to 2.675 lies slightly below
    // it, so "2.68" requires rounding the decimal value rather than the binary one.
    const TNumberCase cases[] = {
        {dtyInteger, ">", 0, 0, Int64(-1234567), "-1234567", "-1234567", false},
        {dtyInteger, "&>.-", 0, 0, Int64(-1234567), "-1,234,567", "-1234567", false},
        {dtyInteger, "+", 0, 0, Int64(42), "+42", "42", false},
        {dtyInteger, "-*", 0, 0, Int64(-42), "42-", "-42", false},
        {dtyInteger, "0", 0, 6, Int64(42), "000042", "42", false},
        {dtyInteger, "0-", 0, 6, Int64(-42), "-00042", "-42", false},  // the sign leads the zeros
        {dtyInteger, "z", 0, 0, Int64(0), "", "0", false},
        {dtyInteger, ".", 0, 0, Int64(INT64_MIN), "-9,223,372,036,854,775,808", "-9223372036854775808", false},
        {dtyDouble, "&>.-", 3, 0, 12.5, "12.5", "12.5", false},
        {dtyDouble, "&>.-", 3, 0, 12.0, "12", "12", false},
        {dtyDouble, ">.-", 2, 0, 1234.5, "1,234.50", "1234.5", false},
        {dtyDouble, ">.-", 2, 0, 1234.5, "1.234,50", "1234,5", true},
        {dtyDouble, "-", -1, 0, 0.1, "0.100000000000000", "0.1", false},
        {dtyDouble, "-", 2, 0, 2.675, "2.68", "2.68", false},
        {dtyCurrency, "&>.-", 2, 0, Currency(1234.5), "1,234.5", "1234.5", false},
        {dtyCurrency, ">.-", 2, 0, Currency(-1234.5), "-1,234.50", "-1234.5", false},
        {dtyCurrency, "+.", 4, 0, Currency::FromRaw(INT64_MAX), "+922,337,203,685,477.5807", "922337203685477.5807",
         false},
        {dtyCurrency, "0-", 2, 9, Currency(-3), "-00003,00", "-3", true},
    };
    for (const TNumberCase& c : cases) {
        // Read-back needs the locale that wrote the text: "1234,5" is 1234.5 with European
        // separators, but with English ones the comma is a misplaced thousand separator and is
        // refused.
        const TQzFormatLocale locale = c.European ? EuropeanLocale() : EnglishLocale();
        const TQzMaskInfo info = Parse(c.Mask, c.Type, dyeYear4, locale);
        EXPECT_EQ(FormatMaskValue(info, c.Value, c.Width, dyeYear4, c.Decimals, locale), c.Display) << c.Mask;
        const String edit = FormatMaskEdit(info, c.Value, c.Width, dyeYear4, c.Decimals, locale);
        EXPECT_EQ(edit, c.Edit) << c.Mask;
        // Null is the old value; the first zero means no fixed year, the last one no maximum
        // length.
        const Variant back = MaskTextToValue(info, Null(), edit, 0, dyeYear4, c.Decimals, 0, locale);
        if (c.Type == dtyInteger) {
            // Compared as Int64 because a double holds only 53 bits of precision and would hide an
            // error in the last digits of INT64_MIN.
            EXPECT_EQ(back.AsInt64(), c.Value.AsInt64()) << c.Mask;
        } else if (c.Type == dtyCurrency) {
            EXPECT_EQ(back.AsCurrency(), c.Value.AsCurrency()) << c.Mask;
        } else {
            // The edit text is already rounded, so the value may return changed by up to half a
            // unit of the second decimal: 2.675 comes back as 2.68, a difference of 0.005, just
            // inside the tolerance.
            EXPECT_NEAR(back.AsDouble(), c.Value.AsDouble(), 0.0051) << c.Mask;
        }
    }
}

TEST(MaskNumbers, ScientificFormsAreWrittenAsTheyCome) {
    struct TCase {
        const char* Mask;
        // Counts significant digits in these forms, not decimals: 3 turns 12345.678 into
        // "1.23E+4".
        Integer Decimals;
        double Value;
        const char* Text;
    };
    // Masks 1 to 3 set the least number of exponent digits (4, 04, 004), while mask 4 writes 0.5
    // plainly. The second row adds '.', '0' and 'z' to show that they change nothing here.
    const TCase cases[] = {
        {"1", 3, 12345.678, "1.23E+4"},
        {"2+.0z", 3, -12345.678, "-1.23E+04"},
        {"3", 2, 0.00012, "1.2E-004"},
        {"4", 5, 0.5, "0.5"},
    };
    for (const TCase& c : cases) {
        const TQzMaskInfo info = Parse(c.Mask, dtyDouble);
        // Width 20 is far longer than the texts, which proves that scientific forms are not
        // padded, not even with '0' in the mask.
        EXPECT_EQ(FormatMaskValue(info, c.Value, 20, dyeYear4, c.Decimals, EnglishLocale()), c.Text) << c.Mask;
        EXPECT_EQ(FormatMaskEdit(info, c.Value, 20, dyeYear4, c.Decimals, EnglishLocale()), c.Text) << c.Mask;
    }
    // Typed scientific text is taken without rounding.
    const TQzMaskInfo info = Parse("1", dtyDouble);
    // Decimals is 2 here; applied as it is on output, it would leave 1.2E+4, that is 12000,
    // instead of 12345.6.
    EXPECT_DOUBLE_EQ(MaskTextToValue(info, Null(), "1.23456E+4", 0, dyeYear4, 2, 0, EnglishLocale()).AsDouble(),
                     12345.6);
}

TEST(MaskNumbers, CurrencyStringWithEveryFormatAndSignPlace) {
    struct TCase {
        const char* Mask;
        // Place of the currency: 0 in front, 1 behind, 2 in front with a space, 3 behind with a
        // space.
        Byte Format;
        double Value;
        const char* Text;
    };
    // The sign belongs to the number and not to the currency, so format 2 gives the symbol, a
    // space, then "-1,234.50". The euro literal is split before "1,234.50-" because a \x escape
    // takes in every hex digit that follows; joined, the "1" would become part of the last byte.
    const TCase cases[] = {
        {"-.@", 0, -1234.5, "\xE2\x82\xAC-1,234.50"},
        {"-.@", 1, -1234.5, "-1,234.50\xE2\x82\xAC"},
        {"-.@", 2, -1234.5, "\xE2\x82\xAC -1,234.50"},
        {"-.@", 3, -1234.5, "-1,234.50 \xE2\x82\xAC"},
        {"+.@", 0, -1234.5, "\xE2\x82\xAC-1,234.50"},
        {"+.@", 2, 1234.5, "\xE2\x82\xAC +1,234.50"},
        {"-*.@", 0, -1234.5,
         "\xE2\x82\xAC"
         "1,234.50-"},
        {"-*.@", 1, -1234.5, "1,234.50-\xE2\x82\xAC"},
        {"+*.@", 3, 1234.5, "1,234.50+ \xE2\x82\xAC"},
        {".@", 2, -1234.5, "\xE2\x82\xAC -1,234.50"},  // without a sign flag a negative value still shows "-"
        {"-.", 0, -1234.5, "-1,234.50"},               // without '@' no currency
        {"-.@", 7, -1234.5, "-1,234.50"},              // an unknown format leaves the number alone
        {"z@", 0, 0, "\xE2\x82\xAC"},                  // a blanked zero leaves the currency alone
    };
    for (const TCase& c : cases) {
        const TQzMaskInfo info = Parse(c.Mask, dtyCurrency);
        EXPECT_EQ(
            FormatMaskCurrency(info, Currency(c.Value), 0, c.Format, "\xE2\x82\xAC", dyeYear4, 2, EnglishLocale()),
            c.Text)
            << c.Mask << " format " << int(c.Format);
        // FormatMaskEdit gets no currency string, so the reader sees a bare number. The negative
        // rows check that the sign survives whether the display puts it before or after the
        // digits.
        const String edit = FormatMaskEdit(info, Currency(c.Value), 0, dyeYear4, 2, EnglishLocale());
        EXPECT_EQ(MaskTextToValue(info, Null(), edit, 0, dyeYear4, 2, 0, EnglishLocale()).AsCurrency(),
                  Currency(c.Value))
            << c.Mask;
    }
    // For a string the format number and the "$" have no effect; only the case rule is applied.
    EXPECT_EQ(FormatMaskCurrency(Parse("u", dtyString), "abc", 0, 0, "$", dyeYear4, 2, EnglishLocale()), "ABC");
}

struct TTextValueCase {
    TQzDataType Type;
    const char* Mask;
    Integer Decimals;
    // Counts only together with '$' in the mask: "123" is refused for a length of 5.
    Integer MaxLength;
    const char* Text;
    const char* Outcome;  // the value as text, "Null", or the error message
};

// Folds a value, a Null and a raised error into one string, so a single table can list accepted
// and refused texts side by side.
String Outcome(const TTextValueCase& c, const TQzFormatLocale& locale = EnglishLocale()) {
    // Stands outside the try on purpose: an exception from a malformed mask then fails the test
    // instead of passing for a refused text.
    const TQzMaskInfo info = Parse(c.Mask, c.Type);
    try {
        const Variant v = MaskTextToValue(info, Null(), c.Text, 0, dyeYear4, c.Decimals, c.MaxLength, locale);
        if (VarIsNull(v)) return "Null";
        // The invariant conversions write '.' whatever locale read the text, so the expected
        // strings stay the same for English and European rows.
        if (c.Type == dtyCurrency) return CurrToStrInvariant(v.AsCurrency());
        if (c.Type == dtyDouble) return FloatToStrInvariant(v.AsDouble());
        return v.AsString();
    } catch (const Exception& e) {
        return e.Message();
    }
}

TEST(MaskNumbers, TextToValueTakesOrRefusesEveryText) {
    // Halves round away from zero: 1,234.565 gives 1234.57, its negative -1234.57, and 0.5 without
    // decimals 1; rounding to even would give 1234.56 and 0. Range is checked on both exact types:
    // 9223372036854775808 is one above the largest Int64, and 922337203685478 is just above the
    // largest Currency. A lone "-" reads as 0, while blanks alone read as Null.
    const TTextValueCase cases[] = {
        {dtyInteger, ">", 0, 0, "  ", "Null"},
        {dtyInteger, "-", 0, 0, "-", "0"},
        {dtyInteger, ">", 0, 0, " 1,234 ", "1234"},
        {dtyInteger, ">", 0, 0, "12a", "Incorrect number"},
        {dtyInteger, ">", 0, 0, "12.5", "Incorrect number"},
        {dtyInteger, ">", 0, 0, "0x10", "Incorrect number"},
        {dtyInteger, ">", 0, 0, "9223372036854775807", "9223372036854775807"},
        {dtyInteger, ">", 0, 0, "9223372036854775808", "Incorrect number"},
        {dtyInteger, "$", 0, 5, "123", "The information should be completed with the total of characters"},
        {dtyInteger, "$", 0, 5, "12345", "12345"},
        {dtyDouble, ">", 2, 0, "1.2.3", "Incorrect number"},
        {dtyDouble, ">", 2, 0, "1e999", "Incorrect number"},
        {dtyDouble, ">", 2, 0, "--1", "Incorrect number"},
        {dtyDouble, ">", 2, 0, "2.675", "2.68"},
        {dtyDouble, ">", -1, 0, "0.1234567890123456789", "0.123456789012346"},
        {dtyCurrency, ">", 2, 0, "1,234.565", "1234.57"},
        {dtyCurrency, ">", 2, 0, "-1,234.565", "-1234.57"},
        {dtyCurrency, ">", 0, 0, "0.5", "1"},
        {dtyCurrency, ">", 2, 0, "1e20", "Incorrect number"},
        {dtyCurrency, ">", 2, 0, "922337203685478", "Incorrect number"},
    };
    for (const TTextValueCase& c : cases) EXPECT_EQ(Outcome(c), c.Outcome) << c.Mask << " [" << c.Text << "]";
}

// A thousand separator only stands between groups of three digits of the
// whole part; anywhere else it is a typing slip, never to be dropped into a
// number ten or a thousand times too large.
TEST(MaskNumbers, AThousandSeparatorCountsOnlyBetweenGroupsOfThree) {
    struct TCase {
        TQzDataType Type;
        const char* Text;
        bool European;
        const char* Outcome;
    };
    // Dropping the comma from "12,5" would yield 125, hence the refusal. "1234,567" fails because
    // four digits precede the first separator, and "1.5,00" because one follows the decimal point.
    // The same text changes meaning with the locale: "12,5" is refused in English and is 12.5 in
    // European, and "12.5" the other way round.
    const TCase cases[] = {
        {dtyDouble, "12,5", false, "Incorrect number"},     {dtyCurrency, "12,5", false, "Incorrect number"},
        {dtyInteger, "1,23", false, "Incorrect number"},    {dtyDouble, "1,2345", false, "Incorrect number"},
        {dtyDouble, ",123", false, "Incorrect number"},     {dtyDouble, "1234,567", false, "Incorrect number"},
        {dtyDouble, "1,234,", false, "Incorrect number"},   {dtyDouble, "1,,234", false, "Incorrect number"},
        {dtyDouble, "1.5,00", false, "Incorrect number"},   {dtyDouble, "1,234", false, "1234"},
        {dtyDouble, "-12,345,678.5", false, "-12345678.5"}, {dtyCurrency, "-1,234.5", false, "-1234.5"},
        {dtyInteger, "+999,000", false, "999000"},          {dtyDouble, "12,5", true, "12.5"},
        {dtyCurrency, "-1234,5", true, "-1234.5"},          {dtyDouble, "12.5", true, "Incorrect number"},
        {dtyDouble, "1.234.567,89", true, "1234567.89"},    {dtyInteger, "1.23", true, "Incorrect number"},
    };
    // The empty last field fills the expected text, which Outcome() does not read.
    for (const TCase& c : cases)
        EXPECT_EQ(Outcome({c.Type, ">", 2, 0, c.Text, ""}, c.European ? EuropeanLocale() : EnglishLocale()), c.Outcome)
            << c.Text << (c.European ? " (European)" : "");
}

TEST(MaskNumbers, EuropeanSeparatorsAreRead) {
    EXPECT_EQ(Outcome({dtyDouble, ">", 2, 0, "1.234,5", ""}, EuropeanLocale()), "1234.5");
    // In this locale the comma is the decimal separator, and a second one makes the number
    // invalid.
    EXPECT_EQ(Outcome({dtyDouble, ">", 2, 0, "1,2,3", ""}, EuropeanLocale()), "Incorrect number");
}

// ---- strings --------------------------------------------------------------------

TEST(MaskStrings, CaseRulesAndPicturesBothWays) {
    struct TCase {
        const char* Mask;
        const char* Value;
        const char* Display;  // also the edit text
        const char* Back;     // the value read back from it
    };
    // Reading back need not restore the value: case rules stay applied and "abcdef" is cut to the
    // two slots of "(##)". 'r' fills the slots from the right, so the blank of "_1-2345" stands
    // first, and 'm' keeps the literals in the value. Accented letters take one slot although they
    // are two bytes. Literals are split before "B c" and "b c" since 'B' and 'b' are hex digits
    // and would be read into the escape before them.
    const TCase cases[] = {
        {"u", "h\xC3\xA9llo w\xC3\xB6rld", "H\xC3\x89LLO W\xC3\x96RLD", "H\xC3\x89LLO W\xC3\x96RLD"},
        {"l",
         "\xC3\x80"
         "B c",
         "\xC3\xA0"
         "b c",
         "\xC3\xA0"
         "b c"},
        {"f", "hello WORLD", "Hello World", "Hello World"},
        {"d;##-####;_", "12345", "12-345_", "12345"},
        {"dr;##-####;_", "12345", "_1-2345", "12345"},
        {"dm;##-####;_", "12-3456", "12-3456", "12-3456"},
        {"a;\xE2\x82\xAC##;\xC2\xB7", "\xC3\xA9", "\xE2\x82\xAC\xC3\xA9\xC2\xB7", "\xC3\xA9"},
        {"a;(##)", "abcdef", "(ab)", "ab"},
        {"t", "  ab ", "  ab ", "  ab "},
        {"sadw", "  ab ", "  ab ", "ab"},
    };
    for (const TCase& c : cases) {
        const TQzMaskInfo info = Parse(c.Mask, dtyString);
        EXPECT_EQ(FormatMaskValue(info, c.Value, 0, dyeYear4, 0, EnglishLocale()), c.Display) << c.Mask;
        const String edit = FormatMaskEdit(info, c.Value, 0, dyeYear4, 0, EnglishLocale());
        EXPECT_EQ(edit, c.Display) << c.Mask;
        // With 's', 'a', 'd' and 'w' the outer spaces go only here, on the way back; both texts
        // still show them.
        EXPECT_EQ(MaskTextToValue(info, Null(), edit, 0, dyeYear4, 0, 0, EnglishLocale()).AsString(), c.Back) << c.Mask;
    }
}

TEST(MaskStrings, NullAndBlankTexts) {
    const TQzMaskInfo picture = Parse("d;##-####;_", dtyString);
    // Literals stay and each slot shows the blank character.
    EXPECT_EQ(MaskBlankText(picture), "__-____");
    EXPECT_EQ(FormatMaskEdit(picture, Null(), 0, dyeYear4, 0, EnglishLocale()), "__-____");
    // Display of Null is empty; only the edit text shows the skeleton.
    EXPECT_EQ(FormatMaskValue(picture, Null(), 0, dyeYear4, 0, EnglishLocale()), "");
    // The literal "-" alone does not make a value, so leaving an untouched field yields Null.
    EXPECT_TRUE(VarIsNull(MaskTextToValue(picture, Null(), "__-____", 0, dyeYear4, 0, 0, EnglishLocale())));
    EXPECT_EQ(MaskBlankText(Parse("d", dtyString)), "");
    // Blanks inside the text become spaces instead of vanishing, which keeps the "2" in the fourth
    // slot; the literal "-" is dropped.
    EXPECT_EQ(UnmaskText(picture, "1_-_2", EnglishLocale()), "1  2");
}

TEST(MaskStrings, MustFillRefusesOnlyABegunIncompleteValue) {
    struct TCase {
        const char* Mask;
        Integer MaxLength;
        const char* Text;
        bool Refused;
    };
    // With a picture the slots decide and the maximum length is 0; without one the text is
    // measured against the maximum length, so "123" fails for 5. Masks without '$' accept a short
    // text. Without a third section the blank character is a space, which is why "12 " counts as
    // incomplete.
    const TCase cases[] = {
        {"d$;###", 0, "12", true},    {"d$;###", 0, "12 ", true},
        {"d$;###;_", 0, "1_3", true}, {"d$;###", 0, "123", false},
        {"d$;###", 0, "", false},     {"d$;###;_", 0, "___", false},  // nothing typed: the required check decides
        {"d$;###", 0, "   ", false},  {"d$", 5, "123", true},
        {"d$", 5, "12345", false},    {"d$", 5, "", false},
        {"d", 5, "1", false},
    };
    for (const TCase& c : cases) {
        const TQzMaskInfo info = Parse(c.Mask, dtyString);
        // RaisedMessage returns "(nothing raised)" when the call ends normally, so other text
        // means a refusal.
        const String message = RaisedMessage([&] { CheckMaskComplete(info, c.MaxLength, c.Text); });
        EXPECT_EQ(message != "(nothing raised)", c.Refused) << c.Mask << " [" << c.Text << "] " << message;
        if (c.Refused) {
            EXPECT_EQ(message, "The information should be completed with the total of characters");
        }
    }
}

// ---- dates ----------------------------------------------------------------------

TEST(MaskDates, ValueToTextAndBack) {
    struct TCase {
        const char* Mask;
        TQzDateYear Year;
        bool European;
        TDateTime Value;
        const char* Display;
        // Day and month names turn into numbers here, and the designator of "hna" disappears,
        // since the 24-hour time can be read without it.
        const char* Edit;
    };
    // The nine seconds are chosen to be lost by masks without 's', so that the read back has to
    // recover them.
    const TDateTime tuesday = At(2024, 3, 5, 14, 7, 9);
    // Both ends of the 12-hour clock are covered: 00:07 shows as 12:07 AM and 12:00 as 12:00 PM.
    const TCase cases[] = {
        {"dmy", dyeYear4, false, At(2024, 3, 5), "03/05/2024", "03/05/2024"},
        {"dmy", dyeYear4, true, At(2024, 3, 5), "05.03.2024", "05.03.2024"},
        {"dmy", dyeYear2, false, At(1999, 12, 31), "12/31/99", "12/31/99"},
        {"1dmy", dyeYear4, false, At(2024, 3, 5), "Tuesday, 03/05/2024", "03/05/2024"},
        {"D2dy", dyeYear4, false, At(2024, 3, 5), "Tue, March 05, 2024", "03/05/2024"},
        {"Mdy", dyeYear4, true, At(2024, 3, 5), "05 Mar 2024", "05.03.2024"},
        {"2y", dyeYear4, false, At(2024, 3, 1), "March 2024", "03/2024"},
        {"dmy hns", dyeYear4, false, tuesday, "03/05/2024 14:07:09", "03/05/2024 14:07:09"},
        {"hno", dyeYear4, false, tuesday, "02:07 PM", "02:07 PM"},
        {"hna", dyeYear4, false, tuesday, "14:07 PM", "14:07"},
        {"hno", dyeYear4, false, At(2024, 3, 5, 0, 7), "12:07 AM", "12:07 AM"},
        {"hnok", dyeYear4, false, At(2024, 3, 5, 12, 0), "12:00 PM", "12:00 PM"},
    };
    for (const TCase& c : cases) {
        const TQzFormatLocale locale = c.European ? EuropeanLocale() : EnglishLocale();
        const TQzMaskInfo info = Parse(c.Mask, dtyDateTime, c.Year, locale);
        EXPECT_EQ(FormatMaskValue(info, VarFromDateTime(c.Value), 0, c.Year, 0, locale), c.Display) << c.Mask;
        const String edit = FormatMaskEdit(info, VarFromDateTime(c.Value), 0, c.Year, 0, locale);
        EXPECT_EQ(edit, c.Edit) << c.Mask;
        // The original value is passed as the old one because the edit text may not hold all of
        // it. "02:07 PM" has neither date nor seconds, and "03/2024" has no day; these parts must
        // come from the old value for the round trip to hold.
        const Variant back = MaskTextToValue(info, VarFromDateTime(c.Value), edit, 0, c.Year, 0, 0, locale);
        // 1e-8 of a day is just under a millisecond, so a lost second would fail.
        EXPECT_NEAR(back.AsDateTime(), c.Value, 1e-8) << c.Mask << " [" << edit << "]";
    }
}

TEST(MaskDates, TwoDigitYearsFallIntoTheWindow) {
    struct TCase {
        TQzDateYear Year;
        // Last year of the hundred-year window into which short years are placed.
        Integer MaxTwoDigitYear;
        const char* Text;
        Integer Expected;
    };
    // With 2049 the window runs from 1950 to 2049, so 49 becomes 2049 and 50 becomes 1950; with
    // 2150, 51 becomes 2051 and 50 becomes 2150. In a four-digit field the digits typed decide:
    // "24__" and "7___" go through the window, but "0024" is complete and means the year 24.
    const TCase cases[] = {
        {dyeYear2, 2049, "12/25/49", 2049},   {dyeYear2, 2049, "12/25/50", 1950}, {dyeYear2, 2029, "12/25/29", 2029},
        {dyeYear2, 2029, "12/25/30", 1930},   {dyeYear2, 2099, "12/25/00", 2000}, {dyeYear2, 2099, "12/25/99", 2099},
        {dyeYear2, 2150, "12/25/51", 2051},   {dyeYear2, 2150, "12/25/50", 2150}, {dyeYear4, 2049, "12/25/24__", 2024},
        {dyeYear4, 2049, "12/25/7___", 2007}, {dyeYear4, 2049, "12/25/0024", 24}, {dyeYear4, 2049, "12/25/1950", 1950},
    };
    for (const TCase& c : cases) {
        TQzFormatLocale locale = EnglishLocale();
        locale.MaxTwoDigitYear = c.MaxTwoDigitYear;
        const TQzMaskInfo info = Parse("dmy", dtyDateTime, c.Year, locale);
        const Variant v = MaskTextToValue(info, Null(), c.Text, 0, c.Year, 0, 0, locale);
        Word y = 0, m = 0, d = 0;
        DecodeDate(v.AsDateTime(), y, m, d);
        EXPECT_EQ(y, c.Expected) << c.Text << " window to " << c.MaxTwoDigitYear;
        EXPECT_EQ(m, 12) << c.Text;
        EXPECT_EQ(d, 25) << c.Text;
    }
}

TEST(MaskDates, MissingPartsComeFromTheOldValueOrTheFixedYear) {
    const TQzFormatLocale locale = EuropeanLocale();
    // dyeNone leaves the year out of the picture, so it has to come from elsewhere.
    const TQzMaskInfo dayMonth = Parse("dmy", dtyDateTime, dyeNone, locale);
    const Variant old = VarFromDateTime(At(2010, 6, 15, 8, 30));
    // Without a fixed year, the year 2010 and the time 08:30 are taken from the old value.
    EXPECT_NEAR(MaskTextToValue(dayMonth, old, "25.12", 0, dyeNone, 0, 0, locale).AsDateTime(), At(2010, 12, 25, 8, 30),
                1e-8);
    // A fixed year wins over that of the old value; the time is still kept.
    EXPECT_NEAR(MaskTextToValue(dayMonth, old, "25.12", 1999, dyeNone, 0, 0, locale).AsDateTime(),
                At(1999, 12, 25, 8, 30), 1e-8);
    // Only the day typed, no old value: that day of this month and year.
    const TQzMaskInfo full = Parse("dmy", dtyDateTime, dyeYear4, locale);
    Word y = 0, m = 0, d = 0;
    DecodeDate(Date(), y, m, d);
    Word vy = 0, vm = 0, vd = 0;
    // Day 1 exists in every month, so the result is valid whatever today's date is.
    DecodeDate(MaskTextToValue(full, Null(), "01.__.____", 0, dyeYear4, 0, 0, locale).AsDateTime(), vy, vm, vd);
    EXPECT_EQ(vy, y);
    EXPECT_EQ(vm, m);
    EXPECT_EQ(vd, 1);
    // A day name without 'd' still reads the day from its slots.
    const TQzMaskInfo named = Parse("1my", dtyDateTime, dyeYear4, locale);
    EXPECT_NEAR(MaskTextToValue(named, Null(), "07.08.2023", 0, dyeYear4, 0, 0, locale).AsDateTime(), At(2023, 8, 7),
                1e-8);
    // Clearing the whole field gives Null; the old value fills gaps only when something was typed.
    EXPECT_TRUE(VarIsNull(MaskTextToValue(full, old, "__.__.____", 0, dyeYear4, 0, 0, locale)));
}

TEST(MaskDates, DatesBeforeTheEpochKeepTheirTime) {
    const TQzMaskInfo info = Parse("dmy hn", dtyDateTime, dyeYear4, EuropeanLocale());
    const TDateTime value =
        MaskTextToValue(info, Null(), "29.12.1899 06:00", 0, dyeYear4, 0, 0, EuropeanLocale()).AsDateTime();
    // Day 0 is 30.12.1899, and in a negative TDateTime the fraction still counts forward from
    // midnight: one day back at 06:00 is -1.25, not -0.75.
    EXPECT_DOUBLE_EQ(value, -1.25);
    EXPECT_EQ(FormatMaskValue(info, VarFromDateTime(value), 0, dyeYear4, 0, EuropeanLocale()), "29.12.1899 06:00");
}

TEST(MaskDates, TwelveHourClockReadsItsOwnText) {
    struct TCase {
        const char* Mask;
        const char* Text;
        const char* Outcome;  // "hh:nn" or the error
    };
    // 'k' makes the hour lenient: "13:00 AM" stays 13:00 and "30:00 AM" wraps past 24 to 06:00,
    // while "hno" refuses "13:00 PM". Case does not matter, "p" is enough for PM, and an unknown
    // designator is ignored. Blank slots are skipped, so "2_:3_" is 02:03. The error names what
    // the mask holds: a date, a time, or both.
    const TCase cases[] = {
        {"hno", "12:00 AM", "00:00"},  // midnight, as the clock itself writes it
        {"hno", "12:59 am", "00:59"},
        {"hnok", "12:00 AM", "00:00"},
        {"hno", "12:00 PM", "12:00"},
        {"hno", "01:30 PM", "13:30"},
        {"hno", "07:00 p", "19:00"},
        {"hno", "07:00 xx", "07:00"},
        {"hno", "07:00", "07:00"},
        {"hno", "00:15 AM", "00:15"},
        {"hno", "13:00 PM", "Incorrect time"},
        {"hnok", "13:00 AM", "13:00"},
        {"hnok", "30:00 AM", "06:00"},
        {"hn", "24:00", "Incorrect time"},
        {"hn", "23:60", "Incorrect time"},
        {"hn", "2_:3_", "02:03"},
        {"hn", "ab:00", "Incorrect time"},
        {"dmy", "13/45/2024", "Incorrect date"},
        {"dmy hn", "02/30/2024 10:00", "Incorrect date or time"},
    };
    for (const TCase& c : cases) {
        const TQzMaskInfo info = Parse(c.Mask, dtyDateTime);
        String outcome;
        try {
            Word h = 0, n = 0, s = 0, ms = 0;
            DecodeTime(MaskTextToValue(info, Null(), c.Text, 0, dyeYear4, 0, 0, EnglishLocale()).AsDateTime(), h, n, s,
                       ms);
            char buffer[16];
            // Two Word values need at most eleven characters and the terminator, which fits the
            // buffer.
            std::snprintf(buffer, sizeof buffer, "%02d:%02d", h, n);
            outcome = buffer;
        } catch (const Exception& e) {
            outcome = e.Message();
        }
        EXPECT_EQ(outcome, c.Outcome) << c.Mask << " [" << c.Text << "]";
    }
}

TEST(MaskDates, ElapsedTimesAreNeverCut) {
    struct TCase {
        const char* Mask;
        double Hours;
        const char* Display;
        const char* Edit;
    };
    // The edit text fills its slots with zeros where the display does not: 75 minutes is "75" and
    // "075", half an hour in seconds "1800" and "01800". These widths are minimums, as 123 hours
    // in a two-slot field show.
    const TCase cases[] = {
        {"xhn", 25.5, "25:30", "25:30"},
        {"xhn", 123.5, "123:30", "123:30"},  // wider than its two-digit field: the field widens
        {"xh", 26, "26", "26"},
        {"xh", 123, "123", "123"},
        {"cn", 1.25, "75", "075"},
        {"zhns", 2 + 3 / 60.0 + 4 / 3600.0, "2:03:04", "2:03:04"},
        {"bs", 0.5, "1800", "01800"},
        {"vhn", 0, "0:00", "0000:00"},
    };
    for (const TCase& c : cases) {
        const TQzMaskInfo info = Parse(c.Mask, dtyDateTime);
        // A time is a fraction of a day, so 25.5 hours is stored as 1.0625.
        const Variant value = VarFromDateTime(c.Hours / 24);
        EXPECT_EQ(FormatMaskValue(info, value, 0, dyeYear4, 0, EnglishLocale()), c.Display) << c.Mask;
        const String edit = FormatMaskEdit(info, value, 0, dyeYear4, 0, EnglishLocale());
        EXPECT_EQ(edit, c.Edit) << c.Mask;
        EXPECT_NEAR(MaskTextToValue(info, Null(), edit, 0, dyeYear4, 0, 0, EnglishLocale()).AsDateTime() * 24, c.Hours,
                    1e-6)
            << c.Mask;
    }
}

TEST(MaskDates, ElapsedTextToValue) {
    const TQzMaskInfo info = Parse("xhn", dtyDateTime);
    // Converts twice: first to learn whether the text is refused, then for the result. Refusal
    // becomes -1, which cannot match the expected values, as none is below zero.
    const auto value = [&](const char* text) {
        return RaisedMessage([&] { MaskTextToValue(info, Null(), text, 0, dyeYear4, 0, 0, EnglishLocale()); }) ==
                       "(nothing raised)"
                   ? MaskTextToValue(info, Null(), text, 0, dyeYear4, 0, 0, EnglishLocale()).AsDateTime()
                   : -1.0;
    };
    EXPECT_DOUBLE_EQ(value("25:30"), 1.0625);
    // Unlike an empty date, which reads as Null, an empty elapsed time is zero.
    EXPECT_DOUBLE_EQ(value("__:__"), 0);
    EXPECT_DOUBLE_EQ(value(""), 0);
    EXPECT_DOUBLE_EQ(value("2_:3_"), (2 + 3 / 60.0) / 24);
    // Only the leading field may exceed its usual range: 25 hours are fine, 75 minutes are not.
    EXPECT_EQ(RaisedMessage([&] { MaskTextToValue(info, Null(), "25:75", 0, dyeYear4, 0, 0, EnglishLocale()); }),
              "Incorrect time");
    // One part more than the mask has fields.
    EXPECT_EQ(RaisedMessage([&] { MaskTextToValue(info, Null(), "1:2:3", 0, dyeYear4, 0, 0, EnglishLocale()); }),
              "Incorrect time");
    EXPECT_EQ(RaisedMessage([&] { MaskTextToValue(info, Null(), "a5:00", 0, dyeYear4, 0, 0, EnglishLocale()); }),
              "Incorrect time");
}

}  // namespace
