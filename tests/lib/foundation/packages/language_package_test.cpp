/*
 * Checks a language package, which keeps locale values, two strings packages, an update date and a
 * file name in one versioned stream. LanguageBytes builds such a stream field by field, apart from
 * the writer under test, so reading and writing can each be held against known bytes. Where the
 * run-time library's settings matter, TFormatSettingsSwap replaces them until the end of its
 * scope, which shows whether a value came from there or from the stream. Further tests cover
 * damaged streams, the modified flag and clearing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "lib/foundation/packages/language_package.h"
#include "package_test_base.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format_settings.h"
#include "strings_stream_bytes.h"

namespace {

// Run-time settings unlike the English defaults, to tell them apart.
TFormatSettings GermanSettings() {
    TFormatSettings settings;
    settings.ThousandSeparator = '.';
    settings.DecimalSeparator = ',';
    settings.CurrencyString = "\xE2\x82\xAC";  // the euro sign
    settings.CurrencyFormat = 3;
    settings.CurrencyDecimals = 2;
    settings.DateSeparator = '.';
    settings.TimeSeparator = ':';
    settings.ShortDateFormat = "dd.MM.yyyy";
    settings.TimeAMString = "";
    settings.TimePMString = "";
    settings.ShortDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    // Index 2 is March, counted from 0. In memory the name is UTF-8, so its umlaut takes two
    // bytes.
    settings.LongMonthNames[2] = "M\xC3\xA4rz";
    return settings;
}

// The values of a language stream, as the tests build it.
struct TLanguageValues {
    // The defaults make up a complete stream, and a test changes single fields to get a variant.
    // The strings are raw stream bytes, not the UTF-8 that the package returns.
    std::string Description = "Deutsch";
    Integer MaxTwoDigitYear = 2030;
    Integer DateOrder = 0;
    char DateSeparator = '.';
    std::vector<std::string> LongDayNames{"Sonntag", "Montag"};
    std::vector<std::string> ShortDayNames{"So", "Mo"};
    Integer DateYear = 2;
    Integer DateYearFix = 1;
    Integer CurrencyDecimals = 2;
    std::vector<std::string> LongMonthNames{"Januar", "M\xE4rz"};  // Windows-1252
    std::vector<std::string> ShortMonthNames{"Jan"};
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    Integer FirstDayOfWeek = 0;
    Integer WeekOption = 1;
    std::string TimeAM = "vorm.";
    std::string TimePM = "nachm.";
    char TimeSeparator = ':';
    std::string CurrencyString = "\x80";  // the euro sign in Windows-1252
    Integer CurrencyFormat = 3;
    bool UseSystem = false;
};

// A strings package with label 3 "Ja" and nothing else, or an empty one.
void StringsBody(TStreamBytes& bytes, bool withLabel) {
    // The first number after the empty string is the label count, so it has to agree with the
    // label written below. Otherwise a reader would take the bytes that follow for a label.
    bytes.Header("QzPkgStrings", 5).Str("").Int(withLabel ? 1 : 0).Int(0).Int(0);
    if (withLabel) bytes.Int(3).Str("Ja").Str("Ja").Bool(false);
    bytes.Int(2147483647).Int(2147483647).Int(2147483647).Int(2147483647).Int(0);
}

// Fields are known by their position alone, so the order here is the format, and fields that came
// with a later version sit behind a version test. Another tag imitates a file of a different kind.
TBytes LanguageBytes(Word version, const TLanguageValues& v, const std::string& tag = "QzPkgLanguage") {
    TStreamBytes bytes;
    const auto names = [&bytes](const std::vector<std::string>& list) {
        bytes.Int(static_cast<Integer>(list.size()));
        for (const std::string& name : list) bytes.Str(name);
    };
    bytes.Header(tag, version).Str(v.Description).Int(v.MaxTwoDigitYear).Int(v.DateOrder);
    bytes.Str(std::string(1, v.DateSeparator));
    names(v.LongDayNames);
    names(v.ShortDayNames);
    bytes.Int(v.DateYear).Int(v.DateYearFix).Int(v.CurrencyDecimals);
    names(v.LongMonthNames);
    names(v.ShortMonthNames);
    bytes.Str(std::string(1, v.DecimalSeparator)).Str(std::string(1, v.ThousandSeparator));
    bytes.Int(v.FirstDayOfWeek).Int(v.WeekOption).Str(v.TimeAM).Str(v.TimePM).Str(std::string(1, v.TimeSeparator));
    // These two stand in the middle of the stream, before UseSystem. A reader that ignored the
    // version would take the Bool for the currency string in versions 0 to 2.
    if (version >= 3) bytes.Str(v.CurrencyString).Int(v.CurrencyFormat);
    bytes.Bool(v.UseSystem);
    // The system strings come first, with the one label, and the user strings second, without any,
    // so a reader that swaps them is noticed.
    StringsBody(bytes, true);
    StringsBody(bytes, false);
    if (version >= 2) {
        bytes.Raw({0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x40});  // 2.0 as an 80-bit float
        bytes.Str("English.lan");
    }
    return bytes.Get();
}

class LanguagePackage : public PackageTestBase {
protected:
    // The error texts expected below start with this name in brackets.
    LanguagePackage() { FForm.SetName("Form1"); }

    static std::vector<String> Names(const TStringList& list) {
        std::vector<String> names;
        for (Integer i = 0; i < list.Count(); ++i) names.push_back(list[i]);
        return names;
    }

    TComponent FForm{nullptr};
};

TEST_F(LanguagePackage, AFreshLocaleMirrorsTheRunTimeSettings) {
    // This has to come before the package is created, because a new locale copies the settings at
    // once.
    const TFormatSettingsSwap german(GermanSettings());
    TQzPkgLanguage language(&FForm);
    const TQzPkgLanguageLocale& locale = language.Locale();
    EXPECT_TRUE(locale.UseSystem());
    EXPECT_EQ(locale.DecimalSeparator(), ',');
    EXPECT_EQ(locale.ThousandSeparator(), '.');
    EXPECT_EQ(locale.CurrencyString(), "\xE2\x82\xAC");
    EXPECT_EQ(locale.CurrencyFormat(), 3);
    EXPECT_EQ(locale.CurrencyDecimals(), 2);
    // Both come from dd.MM.yyyy: the day in front gives order 0, and the four y give dyeYear4.
    EXPECT_EQ(locale.DateOrder(), 0);
    EXPECT_EQ(locale.DateYear(), dyeYear4);
    EXPECT_EQ(Names(locale.ShortDayNames()), (std::vector<String>{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"}));
    EXPECT_EQ(locale.LongMonthNames()[2], "M\xC3\xA4rz");
    // Not taken from the system.
    EXPECT_EQ(locale.MaxTwoDigitYear(), 2049);
    EXPECT_EQ(locale.FirstDayOfWeek(), 6);
    EXPECT_EQ(locale.WeekOption(), 2);
    EXPECT_EQ(locale.DateYearFix(), 0);
    EXPECT_EQ(language.DefaultExt(), "lan");
    EXPECT_FALSE(language.Modified());
}

TEST_F(LanguagePackage, WritesVersionThree) {
    TQzPkgLanguage language(&FForm);
    const TLanguageValues v;
    TQzPkgLanguageLocale& locale = language.Locale();
    language.SetDescription("Deutsch");
    locale.SetUseSystem(false);
    locale.SetMaxTwoDigitYear(2030);
    locale.SetDateOrder(0);
    locale.SetDateSeparator('.');
    // A new locale already holds the system's names. Without clearing, Sonntag and Montag would be
    // added behind them and the written counts would be too high.
    for (TStringList* list :
         {&locale.LongDayNames(), &locale.ShortDayNames(), &locale.LongMonthNames(), &locale.ShortMonthNames()})
        list->Clear();
    locale.LongDayNames().Add("Sonntag");
    locale.LongDayNames().Add("Montag");
    locale.ShortDayNames().Add("So");
    locale.ShortDayNames().Add("Mo");
    locale.SetDateYear(dyeYear4);
    locale.SetDateYearFix(1);
    locale.SetCurrencyDecimals(2);
    locale.LongMonthNames().Add("Januar");
    locale.LongMonthNames().Add("M\xC3\xA4rz");
    locale.ShortMonthNames().Add("Jan");
    locale.SetDecimalSeparator(',');
    locale.SetThousandSeparator('.');
    locale.SetFirstDayOfWeek(0);
    locale.SetWeekOption(1);
    locale.SetTimeAMString("vorm.");
    locale.SetTimePMString("nachm.");
    locale.SetTimeSeparator(':');
    locale.SetCurrencyString("\xE2\x82\xAC");
    locale.SetCurrencyFormat(3);
    language.SystemStrings().Labels().Add(3, "Ja", "Ja");
    language.SetUpdateDate(2.0);
    language.SetUpdateFileName("English.lan");
    EXPECT_TRUE(language.Modified());
    // The whole stream is compared, so a misplaced field or a wrong count fails. This covers the
    // character set too: the umlaut's two UTF-8 bytes must be written as the single byte E4, and
    // the euro sign's three as 80.
    EXPECT_EQ(Written(language), LanguageBytes(3, v));
}

TEST_F(LanguagePackage, ReadsEveryVersion) {
    const TFormatSettingsSwap german(GermanSettings());
    TLanguageValues v;
    // The stream says dollar and format 1, the run-time settings say euro and 3, so each version
    // shows which of the two the currency came from.
    v.CurrencyString = "$";
    v.CurrencyFormat = 1;
    v.UseSystem = true;  // the stored locale shows all the same
    for (Word version = 0; version <= 3; ++version) {
        TQzPkgLanguage language(&FForm);
        Read(language, LanguageBytes(version, v));
        const TQzPkgLanguageLocale& locale = language.Locale();
        EXPECT_EQ(language.Description(), "Deutsch");
        EXPECT_EQ(locale.MaxTwoDigitYear(), 2030);
        EXPECT_EQ(locale.DateSeparator(), '.');
        EXPECT_EQ(Names(locale.LongDayNames()), (std::vector<String>{"Sonntag", "Montag"}));
        EXPECT_EQ(Names(locale.LongMonthNames()), (std::vector<String>{"Januar", "M\xC3\xA4rz"}));
        EXPECT_EQ(locale.DateYear(), dyeYear4);
        EXPECT_EQ(locale.DateYearFix(), 1);
        EXPECT_EQ(locale.TimePMString(), "nachm.");
        EXPECT_EQ(locale.FirstDayOfWeek(), 0);
        EXPECT_EQ(locale.WeekOption(), 1);
        EXPECT_TRUE(locale.UseSystem());
        // Before version 3 the currency stays as it was: here the system's.
        EXPECT_EQ(locale.CurrencyString(), version >= 3 ? "$" : "\xE2\x82\xAC") << version;
        EXPECT_EQ(locale.CurrencyFormat(), version >= 3 ? 1 : 3) << version;
        // Versions 0 and 1 end before these two fields, which then keep the values of a new
        // package.
        EXPECT_EQ(language.UpdateDate(), version >= 2 ? 2.0 : 0.0) << version;
        EXPECT_EQ(language.UpdateFileName(), version >= 2 ? "English.lan" : "") << version;
        EXPECT_EQ(language.SystemStrings().Labels().FindById(3)->Caption(), "Ja");
        EXPECT_EQ(language.UserStrings().Labels().GetCount(), 0);

        // Written back at version 3 and read again, nothing changes.
        const TBytes written = Written(language);
        EXPECT_EQ(written[32], 3);
        // The copy is compared with the first rewrite, not with the input: a version 0 stream
        // gains the currency, the date and the file name when it is written as version 3.
        TQzPkgLanguage copy(&FForm);
        Read(copy, written);
        EXPECT_EQ(Written(copy), written) << version;
    }
}

TEST_F(LanguagePackage, TheLocaleIsAppliedAndTheSystemsRestored) {
    TQzPkgLanguage language(&FForm);
    Read(language, LanguageBytes(3, TLanguageValues()));
    TQzPkgLanguageLocale& locale = language.Locale();
    ASSERT_FALSE(locale.UseSystem());
    EXPECT_EQ(locale.DecimalSeparator(), ',');
    {
        const TFormatSettingsSwap german(GermanSettings());
        // Following the system again takes the run-time library's values at once.
        locale.SetUseSystem(true);
        // This separator is ',' in the stream as well and so proves little. The seven day names
        // do, since the stream brought only two.
        EXPECT_EQ(locale.DecimalSeparator(), ',');
        EXPECT_EQ(Names(locale.ShortDayNames()).size(), 7u);
        EXPECT_EQ(locale.CurrencyString(), "\xE2\x82\xAC");
        EXPECT_TRUE(language.Modified());
    }
    // The run-time library's own settings are back; the locale keeps what it took.
    EXPECT_EQ(FormatSettings().DecimalSeparator, '.');
    EXPECT_EQ(FormatSettings().CurrencyString, "$");
    EXPECT_EQ(locale.DecimalSeparator(), ',');
    // The locale holds copies, so '.' and Sun arrive only with this call.
    locale.LoadFromSystem(false);
    EXPECT_EQ(locale.DecimalSeparator(), '.');
    EXPECT_EQ(locale.CurrencyString(), "$");
    EXPECT_EQ(locale.ShortDayNames()[0], "Sun");
}

TEST_F(LanguagePackage, DateOrderAndYearDigitsFromTheShortDateFormat) {
    struct TCase {
        const char* format;
        Byte order;
        TQzDateYear year;
    };
    // Day first gives 0, month first 1 and year first 2; an empty format gives 0 too. M/d/yy is
    // therefore 1, and its two y make dyeYear2.
    const TCase cases[] = {
        {"dd/MM/yyyy", 0, dyeYear4}, {"M/d/yy", 1, dyeYear2},
        {"yyyy-MM-dd", 2, dyeYear4}, {"dd.MM.YYYY", 0, dyeYear2},  // the year test minds letter case
        {"mm/dd/yyyy", 1, dyeYear4}, {"", 0, dyeYear2},
    };
    for (const TCase& c : cases) {
        TFormatSettings settings;
        settings.ShortDateFormat = c.format;
        const TFormatSettingsSwap swap(settings);
        EXPECT_EQ(DateOrderFromSystem(), c.order) << c.format;
        EXPECT_EQ(DateYearFromSystem(), c.year) << c.format;
    }
}

TEST_F(LanguagePackage, CurrencyFormatsAboveThreeBecomeThree) {
    TQzPkgLanguage language(&FForm);
    for (const Byte format : {0, 1, 2, 3, 5, 15}) {
        TFormatSettings settings;
        settings.CurrencyFormat = format;
        const TFormatSettingsSwap swap(settings);
        language.Locale().LoadFromSystem(false);
        EXPECT_EQ(language.Locale().CurrencyFormat(), format <= 3 ? format : 3) << int{format};
    }
}

TEST_F(LanguagePackage, BadStreamsAreRefusedAndTheContentsStay) {
    TQzPkgLanguage language(&FForm);
    Read(language, LanguageBytes(3, TLanguageValues()));
    const TBytes before = Written(language);
    const String badFile = "(Form1) File Id '' incorrect (Language configuration).";
    TBytes good = LanguageBytes(3, TLanguageValues());
    TBytes twoCharacterSeparator = good;
    // The date separator after the description, the year and the order: ". " for ".".
    {
        // Builds the fields in front of the separator again just to learn its offset, so it has to
        // stay in step with LanguageBytes.
        TStreamBytes prefix;
        prefix.Header("QzPkgLanguage", 3).Str("Deutsch").Int(2030).Int(0);
        const size_t at = prefix.Get().size();
        // The length byte is at at + 1 and the '.' at at + 2. Setting the length to 2 and
        // inserting a space at at + 3 leaves all later fields readable, so only the second
        // character can cause the refusal.
        twoCharacterSeparator[at + 1] = 2;
        twoCharacterSeparator.insert(twoCharacterSeparator.begin() + static_cast<long>(at) + 3, ' ');
    }
    TLanguageValues badYear;
    // The number itself reads well, so only a range check can refuse it.
    badYear.DateYear = 7;
    TBytes badNested = good;
    {
        // The first nested header's tag, spelled wrong.
        const std::string tag = "QzPkgStrings";
        // The outer tag is QzPkgLanguage, so the first hit is the header of the system strings.
        // The assertion keeps a miss from writing through end().
        const auto it = std::search(badNested.begin(), badNested.end(), tag.begin(), tag.end());
        ASSERT_NE(it, badNested.end());
        *it = 'X';
    }
    struct TCase {
        const char* name;
        TBytes bytes;
        String message;
    };
    // For the newer version a header is enough, as the version is refused before any field is
    // read. Cutting 40 bytes takes the file name (13), the date (11) and 16 bytes of the user
    // strings; cutting 1 takes just the last letter of the file name.
    const TCase cases[] = {
        {"other tag", LanguageBytes(3, TLanguageValues(), "QzPkgStrings"), badFile},
        {"newer version", TStreamBytes().Header("QzPkgLanguage", 4).Get(),
         "(Form1) File version '' incorrect (Languages configurations)."},
        {"a character of two", twoCharacterSeparator, badFile},
        {"a year setting out of range", LanguageBytes(3, badYear), badFile},
        {"a nested strings package of another kind", badNested, "(Form1) File Id '' incorrect. (PkgStrings)."},
        {"ends inside the strings", TBytes(good.begin(), good.end() - 40), badFile},
        {"ends early", TBytes(good.begin(), good.end() - 1), badFile},
    };
    // One package goes through all cases, so a read may not alter anything until the whole stream
    // has proved good. The last case fails on its final byte and still has to leave the old
    // contents.
    for (const TCase& c : cases) {
        EXPECT_EQ(RaisedText([&] { Read(language, c.bytes); }), c.message) << c.name;
        EXPECT_EQ(Written(language), before) << c.name;
    }
}

TEST_F(LanguagePackage, ModifiedCoversBothStringsPackages) {
    TQzPkgLanguage language(&FForm);
    EXPECT_FALSE(language.Modified());
    language.UserStrings().Messages().Add(1, "one");
    EXPECT_TRUE(language.UserStrings().Modified());
    EXPECT_TRUE(language.Modified());
    // The flag is passed down to the strings packages. If it stopped at the language, the changed
    // user strings would keep Modified true.
    language.SetModified(false);
    EXPECT_FALSE(language.UserStrings().Modified());
    EXPECT_FALSE(language.Modified());
    language.SetModified(true);
    EXPECT_TRUE(language.SystemStrings().Modified());
}

TEST_F(LanguagePackage, ClearEmptiesTheStringsOnly) {
    TQzPkgLanguage language(&FForm);
    Read(language, LanguageBytes(3, TLanguageValues()));
    // The label goes, but the description, locale and file name stay, so a cleared package is not
    // the same as a new one.
    language.Clear();
    EXPECT_EQ(language.SystemStrings().Labels().GetCount(), 0);
    EXPECT_EQ(language.Description(), "Deutsch");
    EXPECT_EQ(language.Locale().DecimalSeparator(), ',');
    EXPECT_EQ(language.UpdateFileName(), "English.lan");
}

}  // namespace
