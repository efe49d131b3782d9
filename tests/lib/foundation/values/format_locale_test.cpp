/*
 * Checks where the formatting locale comes from: the language locale that a registered lookup
 * returns, or else the run-time format settings. Both sources are turned into the same locale
 * structure, which holds texts in UTF-8 and the date order as a number. The lookup is shared by
 * the whole process, so the tests reset it to keep one from seeing another's locale.
 */
#include <gtest/gtest.h>

#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/values/format_locale.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/format_settings.h"

namespace {

TEST(FormatLocale, WithoutAnApplicationTheRunTimeSettingsServe) {
    SetActiveLocaleLookup(nullptr);
    EXPECT_EQ(ActiveLanguageLocale(), nullptr);
    TFormatSettings settings;
    settings.DecimalSeparator = ',';
    settings.ThousandSeparator = '\xA0';  // Windows-1252 no-break space
    settings.ShortDateFormat = "dd.MM.yyyy";
    settings.TimeAMString = "vorm.";
    const TQzFormatLocale locale = FormatLocaleFromSettings(settings);
    EXPECT_EQ(locale.DecimalSeparator, ",");
    // The single Windows-1252 byte A0 becomes the two UTF-8 bytes C2 A0.
    EXPECT_EQ(locale.ThousandSeparator, "\xC2\xA0");
    // A pattern that starts with the day gives 0; the one below that starts with the year gives 2.
    EXPECT_EQ(locale.DateOrder, 0);
    EXPECT_EQ(locale.TimeAMString, "vorm.");
    EXPECT_EQ(locale.MaxTwoDigitYear, 2049);
    settings.ShortDateFormat = "yyyy-MM-dd";
    EXPECT_EQ(FormatLocaleFromSettings(settings).DateOrder, 2);
    EXPECT_EQ(ActiveFormatLocale().DecimalSeparator, String(1, FormatSettings().DecimalSeparator));
}

TEST(FormatLocale, TheActiveApplicationsLanguageLocaleServes) {
    TQzPkgLanguage language(nullptr);
    TQzPkgLanguageLocale& source = language.Locale();
    source.SetUseSystem(false);
    source.SetDecimalSeparator(',');
    source.SetThousandSeparator('.');
    source.SetDateOrder(0);
    source.SetCurrencyString("\xE2\x82\xAC");
    source.SetCurrencyFormat(3);
    source.SetMaxTwoDigitYear(2030);
    source.SetCurrencyDecimals(2);
    source.SetDateYear(dyeYear2);
    source.SetDateYearFix(1999);
    // Leaves a list of one name, so that just the first month is replaced.
    source.LongMonthNames().Clear();
    source.LongMonthNames().Add("Januar");
    // The lambda refers to a local object, so the lookup is cleared right after the read, before
    // any expectation and before the object goes away.
    SetActiveLocaleLookup([&] { return &source; });
    const TQzFormatLocale locale = ActiveFormatLocale();
    SetActiveLocaleLookup(nullptr);
    EXPECT_EQ(locale.DecimalSeparator, ",");
    EXPECT_EQ(locale.ThousandSeparator, ".");
    EXPECT_EQ(locale.DateOrder, 0);
    EXPECT_EQ(locale.CurrencyString, "\xE2\x82\xAC");
    EXPECT_EQ(locale.CurrencyFormat, 3);
    EXPECT_EQ(locale.MaxTwoDigitYear, 2030);
    EXPECT_EQ(locale.MaskDecimals, 2);
    EXPECT_EQ(locale.MaskDateYear, dyeYear2);
    EXPECT_EQ(locale.MaskDateYearFix, 1999);
    EXPECT_EQ(locale.LongMonthNames[0], "Januar");
    EXPECT_EQ(locale.LongMonthNames[1], "February");  // names the package lacks keep the English ones
}

}  // namespace
