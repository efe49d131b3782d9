#include <gtest/gtest.h>

#include <cmath>

#include "lib/foundation/masks/value_format.h"
#include "lib/foundation/values/calendar_weeks.h"
#include "lib/foundation/values/number_parsing.h"
#include "lib/foundation/values/rounding.h"
#include "mask_test_support.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format_settings.h"

namespace {

TQzFormatLocale English() { return TQzFormatLocale{}; }

TQzFormatLocale European() {
    TQzFormatLocale locale;
    locale.DecimalSeparator = ",";
    locale.ThousandSeparator = "\xC2\xA0";  // a no-break space: two bytes, one character
    locale.DateSeparator = ".";
    locale.DateOrder = 0;
    return locale;
}

TEST(ValueFormat, NumbersByMask) {
    struct TCase {
        const char* Name;
        String Text;
        const char* Expected;
    };
    const TQzFormatLocale en = English(), eu = European();
    const TCase cases[] = {
        {"int plain", FormatIntShow(-1234567, ">", 0, en), "-1234567"},
        {"int grouped", FormatIntShow(-1234567, "&>.-", 0, en), "-1,234,567"},
        {"int grouped eu", FormatIntShow(1234567, ".", 0, eu),
         "1\xC2\xA0"
         "234\xC2\xA0"
         "567"},
        {"int padded", FormatIntShow(-42, "0", 8, en), "-0000042"},
        {"int padded after", FormatIntShow(-42, "0*", 6, en), "00042-"},
        {"int padded multibyte", FormatIntShow(1234, "0.", 7, eu),
         "001\xC2\xA0"
         "234"},
        {"int plus", FormatIntShow(0, "+", 0, en), "+0"},
        {"float trimmed", FormatFloatShow(12.5, "&", 0, 3, en), "12.5"},
        {"float trimmed whole", FormatFloatShow(12, "&", 0, 3, en), "12"},
        {"float fixed", FormatFloatShow(12, ">", 0, 3, en), "12.000"},
        {"float eu", FormatFloatShow(-1234.5, ".", 0, 2, eu),
         "-1\xC2\xA0"
         "234,50"},
        {"float blank zero", FormatFloatShow(0, "z", 0, 2, en), ""},
        {"float rounds to zero keeps its sign", FormatFloatShow(-0.001, "-", 0, 2, en), "-0.00"},
        {"float rounds to zero with plus", FormatFloatShow(-0.001, "+", 0, 2, en), "-0.00"},
        {"blank zero only for zero", FormatFloatShow(0.001, "z", 0, 2, en), "0.00"},
        {"blank zero keeps a small negative", FormatFloatShow(-0.004, "z", 0, 2, en), "-0.00"},
        {"currency rounds to zero keeps its sign", FormatFloatShowCurrency(-0.001, ">", 0, 2, "$", 0, en), "$-0.00"},
        {"float all decimals", FormatFloatShow(1.0 / 3, "", 0, -1, en), "0.333333333333333"},
        {"float huge", FormatFloatShow(1e20, ".", 0, 0, en), "100,000,000,000,000,000,000"},
        {"float nan", FormatFloatShow(NAN, "", 0, 2, en), "NAN"},
        {"currency blank zero", FormatFloatShowCurrency(0, "z", 0, 2, "$", 0, en), "$"},
        {"currency int after", FormatIntShowCurrency(1234, ".", 0, "$", 3, en), "1,234 $"},
        {"currency float after", FormatFloatShowCurrency(12.5, ">", 0, 2, "$", 3, en), "12.50 $"},
        {"currency none", FormatFloatShowCurrency(12.5, ">", 0, 2, "", 2, en), "12.50"},
        {"edit float", FormatFloatEdit(12.5, "&>.-", 0, 2, en), "12.5"},
        {"edit float whole", FormatFloatEdit(12, "&>.-", 0, 2, en), "12"},
        {"edit no thousands", FormatFloatEdit(1234567.5, "+.0*z", 12, 2, en), "1234567.5"},
        {"edit negative", FormatFloatEdit(-1234567.5, "+*", 12, 2, eu), "-1234567,5"},
        {"edit int", FormatIntEdit(-1234, ".0+*", 9, en), "-1234"},
        {"edit scientific keeps zeros", FormatFloatEdit(1000, "1", 0, 3, en), "1.00E+3"},
        {"decimals beyond 30", FormatFloatShow(0.5, ">", 0, 1000000000, en), "0.500000000000000000000000000000"},
        {"padding beyond any field", std::to_string(FormatIntShow(7, "0", 1 << 30, en).size()), "32767"},
        {"thousands", IntToStrThousands(-1234567, en), "-1,234,567"},
        {"thousands min", IntToStrThousands(INT64_MIN, en), "-9,223,372,036,854,775,808"},
    };
    for (const TCase& c : cases) EXPECT_EQ(c.Text, c.Expected) << c.Name;
}

TEST(ValueFormat, DatesByMask) {
    struct TCase {
        const char* Name;
        String Text;
        const char* Expected;
    };
    const TQzFormatLocale en = English(), eu = European();
    const TDateTime day = At(2024, 3, 5, 0, 7);
    const TCase cases[] = {
        {"dmy", FormatDateTimeShow("dmy", dyeYear4, day, en), "03/05/2024"},
        {"dmy year2", FormatDateTimeShow("dmy", dyeYear2, At(2007, 1, 2), en), "01/02/07"},
        {"dmy no year", FormatDateTimeShow("dmy", dyeNone, day, eu), "05.03"},
        {"month name and year", FormatDateTimeShow("2y", dyeYear4, day, en), "March 2024"},
        {"month name and year eu", FormatDateTimeShow("2y", dyeYear4, day, eu), "March 2024"},
        {"mdy names", FormatDateTimeShow("d2y", dyeYear4, day, en), "March 05, 2024"},
        {"dmy names", FormatDateTimeShow("dMy", dyeYear4, day, eu), "05 Mar 2024"},
        {"ymd",
         FormatDateTimeShow("dmy", dyeYear4, day,
                            [] {
                                auto l = English();
                                l.DateOrder = 2;
                                return l;
                            }()),
         "2024/03/05"},
        {"day name only", FormatDateTimeShow("1my", dyeYear4, day, en), "Tuesday, 03/2024"},
        {"names cased",
         FormatDateTimeShow("D", dyeYear4, day,
                            [] {
                                auto l = English();
                                l.ShortDayNames[2] = "\xC3\x89T\xC3\x89";  // ÉTÉ
                                return l;
                            }()),
         "\xC3\x89t\xC3\xA9, "},
        {"hour 0 on 12-hour clock", FormatDateTimeShow("ho", dyeYear4, day, en), "12 AM"},
        {"hour 12 on 12-hour clock", FormatDateTimeShow("ho", dyeYear4, At(2024, 3, 5, 12), en), "12 PM"},
        {"designator only shown", FormatDateTimeShow("hna", dyeYear4, At(2024, 3, 5, 23, 59), en), "23:59 PM"},
        {"no hour, no afternoon", FormatDateTimeShow("na", dyeYear4, At(2024, 3, 5, 23, 59), en), "59 AM"},
        {"empty designator keeps its blank",
         FormatDateTimeShow("hno", dyeYear4, day,
                            [] {
                                auto l = English();
                                l.TimeAMString = "";
                                return l;
                            }()),
         "12:07 "},
        {"day name alone", FormatDateTimeShow("1", dyeYear4, day, en), "Tuesday, "},
        {"day and year join with a blank", FormatDateTimeShow("dy", dyeYear4, day, eu), "05 2024"},
        {"month and year join with the separator", FormatDateTimeShow("my", dyeYear4, day, eu), "03.2024"},
        {"edit day and year follow the picture", FormatDateTimeEdit("dy", dyeYear4, day, eu), "05.2024"},
        {"edit names as numbers", FormatDateTimeEdit("1 2 y hna", dyeYear4, day, en), "03/05/2024 00:07"},
        {"edit 12-hour keeps designator", FormatDateTimeEdit("hno", dyeYear4, day, en), "12:07 AM"},
        {"elapsed show", FormatDateTimeShow("xh", dyeYear4, 26.0 / 24, en), "26"},
        {"elapsed edit", FormatDateTimeEdit("xh", dyeYear4, 26.0 / 24, en), "26"},
        {"elapsed wide show", FormatDateTimeShow("xh", dyeYear4, 123.0 / 24, en), "123"},
        {"elapsed wide edit is never cut", FormatDateTimeEdit("xh", dyeYear4, 123.0 / 24, en), "123"},
        {"elapsed padded", FormatDateTimeEdit("ph", dyeYear4, 5.0 / 24, en), "000005"},
        {"elapsed seconds", FormatDateTimeShow("zs", dyeYear4, 1.5, en), "129600"},
        {"not a number", FormatDateTimeShow("dmy", dyeYear4, NAN, en), ""},
    };
    for (const TCase& c : cases) EXPECT_EQ(c.Text, c.Expected) << c.Name;
}

TEST(ValueFormat, StringsByMask) {
    EXPECT_EQ(FormatTextShow("12345", "d;##-####;_"), "12-345_");
    EXPECT_EQ(FormatTextEdit("12345", "dr;##-####;_"), "_1-2345");
    EXPECT_EQ(FormatTextShow("12-34", "dmr;##-####;_"), "12-34__");
    EXPECT_EQ(FormatTextShow("hello wORLD", "f"), "Hello World");
    EXPECT_EQ(FormatTextShow("abc", "u;#~##"), "A#B");
    EXPECT_EQ(FormatTextShow("\xC3\xA9t\xC3\xA9", "u"), "\xC3\x89T\xC3\x89");
    EXPECT_THROW(FormatTextShow("x", "##"), Exception);
}

TEST(ValueFormat, LocalNumbersAreReadWithTheLocalesSeparators) {
    const TQzFormatLocale eu = European();
    EXPECT_DOUBLE_EQ(StrToFloatLocal("1234,567", 2, eu), 1234.57);
    EXPECT_DOUBLE_EQ(StrToFloatLocal(" -0,5 ", 0, eu), -1);
    // Rounded on the double's own digits, as its fixed text shows them.
    const struct {
        const char* text;
        Integer decimals;
        double value;
    } rounded[] = {{"2,675", 2, 2.67},
                   {"-2,675", 2, -2.67},
                   {"1,005", 2, 1.0},
                   {"0,125", 2, 0.13},
                   {"2,5", 0, 3},
                   {"1,25", -1, 1.25},
                   {"0,1234567890123456", -1, 0.123456789012346}};
    for (const auto& c : rounded) EXPECT_EQ(StrToFloatLocal(c.text, c.decimals, eu), c.value) << c.text;
    EXPECT_THROW(StrToFloatLocal("1\xC2\xA0"
                                 "234,5",
                                 2, eu),
                 EConvertError);  // thousands are not accepted
    EXPECT_THROW(StrToFloatLocal("1.5", 2, eu), EConvertError);
    EXPECT_THROW(StrToFloatLocal("", 2, eu), EConvertError);
    EXPECT_EQ(StrToInt64Local("-42", eu), -42);
    EXPECT_THROW(StrToInt64Local("12,5", eu), EConvertError);
    EXPECT_THROW(StrToInt64Local("99999999999999999999", eu), EConvertError);
}

TEST(ValueFormat, ConversionsLeaveTheProcessSettingsAlone) {
    const TFormatSettings before = FormatSettings();
    FormatFloatShow(1234.5, ".", 0, 2, European());
    StrToFloatLocal("1,5", 2, European());
    EXPECT_EQ(FormatSettings().DecimalSeparator, before.DecimalSeparator);
    EXPECT_EQ(FormatSettings().ThousandSeparator, before.ThousandSeparator);
}

TEST(Rounding, HalvesAwayFromZero) {
    struct TCase {
        Integer Decimals;
        Extended Value;
        Extended Expected;
    };
    const TCase cases[] = {
        {2, 2.675L, 2.68L},
        {2, -2.675L, -2.68L},
        {0, 2.5L, 3.0L},
        {0, -2.5L, -3.0L},
        {1, 0.04L, 0.0L},
        {3, 1.0005L, 1.001L},
        {-1, 2.5L, 2.5L},  // below 0: 15 decimals, never whole units
        {-5, 1.2345678901234567L, 1.234567890123457L},
        // A total worked out in doubles: 1396.50 + 21 % of it is 1689.7649999999999.
        {2, static_cast<Extended>(1396.50 + 293.265), 1689.77L},
        {2, static_cast<Extended>(-(1396.50 + 293.265)), -1689.77L},
        {2, 1689.7649L, 1689.76L},
    };
    for (const TCase& c : cases)
        EXPECT_NEAR(static_cast<double>(RoundDecimals(c.Decimals, c.Value)), static_cast<double>(c.Expected), 1e-12)
            << c.Decimals << " " << static_cast<double>(c.Value);
    EXPECT_EQ(RoundDecimals(40, 1.25L), RoundDecimals(30, 1.25L));
    EXPECT_TRUE(std::isnan(static_cast<double>(RoundDecimals(2, NAN))));
}

TEST(CalendarWeeks, DatePartsAndDaysOfWeek) {
    const TDateTime tuesday = At(2024, 3, 5);
    EXPECT_EQ(DatePart(0, tuesday), 2024);
    EXPECT_EQ(DatePart(1, tuesday), 3);
    EXPECT_EQ(DatePart(2, tuesday), 5);
    EXPECT_EQ(DatePart(3, tuesday), 0);
    EXPECT_EQ(DayOfWeekFrom(0, tuesday), 2);  // Monday first
    EXPECT_EQ(DayOfWeekFrom(6, tuesday), 3);  // Sunday first
    EXPECT_EQ(DayOfWeekFrom(1, tuesday), 1);
    EXPECT_EQ(DayOfWeekFrom(0, At(2024, 3, 10)), 7);
}

TEST(CalendarWeeks, WeekNumbersByRule) {
    struct TCase {
        Integer FirstDay;
        Integer Rule;
        TDateTime Date;
        Integer Week;
        const char* Why;
    };
    const TCase cases[] = {
        {0, 2, At(2021, 1, 1), 1, "1 January on a Friday: before week 1, counted in it"},
        {0, 2, At(2021, 1, 3), 1, "the Sunday before the first Monday"},
        {0, 2, At(2021, 1, 4), 1, "the first Monday"},
        {0, 2, At(2021, 1, 11), 2, "the second Monday"},
        {0, 2, At(2024, 12, 29), 52, "a Sunday that ends the last week of 2024"},
        {0, 2, At(2024, 12, 30), 1, "Monday of the week that holds 1 January 2025 (a Wednesday)"},
        {0, 2, At(2024, 12, 31), 1, "and its Tuesday"},
        {0, 2, At(2017, 12, 31), 52, "a Sunday before a year that starts on Monday stays in its year"},
        {0, 2, At(2020, 12, 31), 53, "Thursday 31 December 2020: 1 January 2021 is a Friday"},
        {0, 0, At(2017, 12, 31), 53, "rule 0: the last days stay when the next year starts a week"},
        {0, 0, At(2024, 12, 29), 52, "rule 0: the Sunday before the week of 1 January"},
        {0, 0, At(2024, 12, 30), 1, "rule 0: the week of 1 January is week 1"},
        {0, 0, At(2017, 1, 2), 2, "rule 0: 1 January 2017 is a Sunday, alone in week 1"},
        {0, 1, At(2024, 12, 31), 53, "rule 1: a part week at the end stays in its year"},
        {0, 1, At(2019, 1, 6), 1, "rule 1: before the first full week"},
        {0, 1, At(2019, 1, 7), 1, "rule 1: the first Monday starts week 1"},
        {0, 1, At(2019, 1, 14), 2, "rule 1: the next Monday"},
        {6, 0, At(2023, 1, 1), 1, "Sunday first: 1 January 2023 is a Sunday"},
        {6, 0, At(2023, 1, 8), 2, "Sunday first: the next Sunday"},
        {0, 2, At(1899, 12, 29) - 0.25, 52, "a date before the epoch with a time of day"},
    };
    for (const TCase& c : cases) EXPECT_EQ(WeekOfYearByRule(c.FirstDay, c.Rule, c.Date), c.Week) << c.Why;
}

}  // namespace
