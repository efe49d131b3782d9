/*
 * Checks the conversions between TDateTime values and text, in both directions. Expected dates are
 * built with EncodeDate and EncodeTime and compared exactly, so these tests rest on those two
 * being right. Calls without a settings argument use the global format settings, which are
 * expected to be US style: month first, '/' between fields, AM/PM times. The one test that swaps
 * the globals does it through a local object, and later tests need the US values to be back.
 */
#include <gtest/gtest.h>

#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"

namespace {

// Tuesday 2024-03-05 14:07:09.045
TDateTime Sample() { return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45); }

// Rows without a settings argument also pin the global defaults. The same hour appears as "14" for
// a lone h but as "2" once an am/pm token occurs anywhere in the format, so the formatter has to
// know about the token before it writes the hour. Tokens ignore case, an empty format acts like
// "c", and unknown characters such as "x#" pass through unchanged.
TEST(FormatDateTime, EachTokenWritesItsPart) {
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"d", "5"},
        {"dd", "05"},
        {"ddd", "Tue"},
        {"dddd", "Tuesday"},
        {"ddddd", "3/5/2024"},
        {"dddddd", "Tuesday, March 5, 2024"},
        {"m", "3"},
        {"mm", "03"},
        {"mmm", "Mar"},
        {"mmmm", "March"},
        {"MMMM", "March"},
        {"yy", "24"},
        {"yyyy", "2024"},
        {"h", "14"},
        {"hh", "14"},
        {"n", "7"},
        {"nn", "07"},
        {"s", "9"},
        {"ss", "09"},
        {"z", "45"},
        {"zzz", "045"},
        {"t", "2:07 PM"},
        {"tt", "2:07:09 PM"},
        {"c", "3/5/2024 2:07:09 PM"},
        {"", "3/5/2024 2:07:09 PM"},
        {"h:mm", "14:07"},         // m after h is minutes
        {"hh 'x' mm", "14 x 07"},  // also across a literal
        {"hh nn mm", "14 07 03"},  // but not after another token
        {"hh:nn:ss.zzz", "14:07:09.045"},
        {"h am/pm", "2 pm"},
        {"h AM/PM", "2 PM"},
        {"h a/p", "2 p"},
        {"h ampm", "2 PM"},
        {"hh", "14"},  // no am/pm token: 24-hour clock
        {"yyyy/mm/dd", "2024/03/05"},
        {"'Day' d \"of\" mmmm", "Day 5 of March"},
        {"'h:mm' h", "h:mm 14"},
        {"x#", "x#"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.format, Sample()), c.expected) << c.format;
}

// On the 12-hour clock hour 0 and hour 12 both print as 12, and only the mark tells them apart.
// Later hours lose 12, so 23:05 becomes 11:05 p.
TEST(FormatDateTime, TwelveHourClockAtMidnightAndNoon) {
    const TDateTime day = EncodeDate(2024, 3, 5);
    EXPECT_EQ(FormatDateTime("h:nn AMPM", day + EncodeTime(0, 30, 0, 0)), "12:30 AM");
    EXPECT_EQ(FormatDateTime("h:nn AMPM", day + EncodeTime(12, 0, 0, 0)), "12:00 PM");
    EXPECT_EQ(FormatDateTime("hh:nn a/p", day + EncodeTime(23, 5, 0, 0)), "11:05 p");
}

TEST(FormatDateTime, UsesTheGivenSettings) {
    TFormatSettings german;
    german.DateSeparator = '.';
    german.TimeSeparator = ':';
    german.ShortDateFormat = "dd/mm/yyyy";
    german.LongTimeFormat = "hh:nn:ss";
    // The month array counts from zero, so index 2 is March. The bytes C3 A4 are one UTF-8 letter,
    // and the escape ends before the r because r is not a hex digit.
    german.LongMonthNames[2] = "M\xC3\xA4rz";
    EXPECT_EQ(FormatDateTime("d. mmmm yyyy", Sample(), german), "5. M\xC3\xA4rz 2024");
    EXPECT_EQ(DateTimeToStr(Sample(), german), "05.03.2024 14:07:09");
    EXPECT_EQ(DateTimeToStr(Sample()), "3/5/2024 2:07:09 PM");  // the global settings are untouched

    // From here to the end of the test, calls without a settings argument use the German settings.
    TFormatSettingsSwap swap(german);
    EXPECT_EQ(DateTimeToStr(Sample()), "05.03.2024 14:07:09");
}

TEST(FormatDateTime, StrFunctionsAndTheDateBeforeDayZero) {
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 2, 29)), "2/29/2024");  // midnight leaves the time out
    // Below zero the whole part picks the day and the fraction still counts forward: -1.25 is day
    // -1, 1899-12-29, plus a quarter of a day, 06:00.
    EXPECT_EQ(DateTimeToStr(-1.25), "12/29/1899 6:00:00 AM");
    EXPECT_EQ(DateTimeToStr(0), "12/30/1899");
}

TEST(FormatDateTime, AFormatThatNamesItselfStops) {
    TFormatSettings looping;
    // The "c" token expands to ShortDateFormat, which here contains "c" again. The inner "c" must
    // add nothing, or the expansion would never end, so only the quoted "!" is left. The date is
    // at midnight, so no time text follows.
    looping.ShortDateFormat = "c'!'";
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 3, 5), looping), "!");
}

// The two-digit year test depends on today, so the expectations are built from it.
Word ThisYear() {
    Word y, m, d;
    DecodeDate(Date(), y, m, d);
    return y;
}

TFormatSettings WithOrder(const char* shortDateFormat, char separator) {
    TFormatSettings s;
    s.ShortDateFormat = shortDateFormat;
    s.DateSeparator = separator;
    return s;
}

// The short format supplies only the order of the fields; the number of letters does not bind the
// text, so "M/d/yyyy" reads both "3" and " 03 ". The '/' in the format stands for DateSeparator:
// "dd/MM/yyyy" with '.' reads "3.5.2024" as 3 May.
TEST(StrToDate, ReadsTheFieldsInTheOrderOfTheShortFormat) {
    const struct {
        const char* shortFormat;
        char separator;
        const char* text;
        Word year, month, day;
    } cases[] = {
        {"M/d/yyyy", '/', "3/5/2024", 2024, 3, 5},     {"M/d/yyyy", '/', " 03 / 05 / 2024 ", 2024, 3, 5},
        {"M/d/yyyy", '/', "2/29/2024", 2024, 2, 29},   {"M/d/yyyy", '/', "12/29/1899", 1899, 12, 29},
        {"M/d/yyyy", '/', "1/1/0099", 99, 1, 1},  // four digits are taken as written
        {"dd/MM/yyyy", '.', "3.5.2024", 2024, 5, 3},   {"dd/MM/yyyy", '-', "31-12-1600", 1600, 12, 31},
        {"yyyy/MM/dd", '-', "2024-03-05", 2024, 3, 5}, {"yyyy/MM/dd", '-', "1900-02-28", 1900, 2, 28},
    };
    for (const auto& c : cases) {
        const TDateTime date = StrToDate(c.text, WithOrder(c.shortFormat, c.separator));
        EXPECT_EQ(date, EncodeDate(c.year, c.month, c.day)) << c.text << " as " << c.shortFormat;
    }
}

// With the year left out, the other two fields keep their order from the format. Under "yyyy/M/d"
// the text "3/5" is therefore month 3, day 5.
TEST(StrToDate, TwoNumbersMeanThisYear) {
    EXPECT_EQ(StrToDate("3/5"), EncodeDate(ThisYear(), 3, 5));
    EXPECT_EQ(StrToDate("3/5", WithOrder("d/M/yyyy", '/')), EncodeDate(ThisYear(), 5, 3));
    EXPECT_EQ(StrToDate("3/5", WithOrder("yyyy/M/d", '/')), EncodeDate(ThisYear(), 3, 5));
}

TEST(StrToDate, TwoDigitYearsFallInTheCenturyWindow) {
    const Word year = ThisYear();
    TFormatSettings s;
    s.TwoDigitYearCenturyWindow = 50;
    // The window runs from 50 years back to 49 years ahead.
    for (int offset : {-50, -1, 0, 1, 49}) {
        // The window covers 100 years, so each two-digit year has exactly one match. If this year
        // is 2024 it spans 1974 to 2073: "74" gives 1974 and "73" gives 2073.
        const int expected = year + offset;
        // std::to_string adds no leading zero, so a year such as 2005 is written as "5" and must
        // still be read as a short year.
        const String text = "1/2/" + std::to_string(expected % 100);
        EXPECT_EQ(StrToDate(text, s), EncodeDate(expected, 1, 2)) << text;
    }
    s.TwoDigitYearCenturyWindow = 0;  // no window: this century
    // Sixty years ahead lies outside a 50-year window, which makes the two rules differ. In 2024
    // the text ends in 84: with window 0 it means 2000 + 84 = 2084, while a window of 50 would
    // give 1984.
    const String text = "1/2/" + std::to_string((year + 60) % 100);
    EXPECT_EQ(StrToDate(text, s), EncodeDate(year / 100 * 100 + (year + 60) % 100, 1, 2)) << text;
}

TEST(StrToDate, BadTextRaisesNamingTheText) {
    const char* const bad[] = {"",          "abc",     "13/1/2024", "2/30/2024", "2/29/2023",      "2/29/1900",
                               "1/2/",      "1//2024", "1/2/2024x", "1/2/20245", "1/2/2024 10:00", "1-2-2024",
                               "-1/2/2024", "1/2/3/4"};
    for (const char* text : bad) {
        // The 7 is a marker: a failed TryStrToDate must leave the output as it was.
        TDateTime out = 7;
        EXPECT_FALSE(TryStrToDate(text, out, FormatSettings())) << text;
        EXPECT_EQ(out, 7) << text;
        try {
            StrToDate(text);
            // Reached only when nothing was raised. ADD_FAILURE does not leave the test, so the
            // remaining texts are still tried.
            ADD_FAILURE() << text << " was accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + String(text) + "' is not a valid date");
        }
    }
}

// Parts that are missing count as zero, and the mark may stand before or after the time. 12 AM is
// hour 0 and 12 PM is hour 12.
TEST(StrToTime, ReadsHoursMinutesSecondsAndMarks) {
    const struct {
        const char* text;
        Word hour, min, sec, msec;
    } cases[] = {
        {"14:07", 14, 7, 0, 0},   {"2:07 PM", 14, 7, 0, 0},    {"2:07:09 pm", 14, 7, 9, 0},
        {"12:00 AM", 0, 0, 0, 0}, {"12:00 PM", 12, 0, 0, 0},   {"AM 9:15", 9, 15, 0, 0},
        {"9", 9, 0, 0, 0},        {"1:02:03.004", 1, 2, 3, 4}, {" 23:59:59 ", 23, 59, 59, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToTime(c.text), EncodeTime(c.hour, c.min, c.sec, c.msec)) << c.text;

    TFormatSettings s;
    s.TimeSeparator = '.';
    // This mark contains the time separator itself, so its final '.' must be read as part of the
    // mark and not as the start of another field.
    s.TimePMString = "nachm.";
    EXPECT_EQ(StrToTime("2.30 nachm.", s), EncodeTime(14, 30, 0, 0));
}

TEST(StrToTime, BadTextRaisesNamingTheText) {
    // With a mark the hour must lie in 1 to 12, which is why "13 PM" and "0 AM" fail.
    for (const char* text : {"", "25:00", "13 PM", "0 AM", "12:60", "x", "12:", "12:00:00:00", "10:00 XM"}) {
        try {
            StrToTime(text);
            ADD_FAILURE() << text << " was accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + String(text) + "' is not a valid time");
        }
    }
}

TEST(StrToDateTime, DateTimeOrEither) {
    EXPECT_EQ(StrToDateTime("3/5/2024 2:07:09 PM"), EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
    EXPECT_EQ(StrToDateTime("3/5/2024"), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDateTime("14:07"), EncodeTime(14, 7, 0, 0));
    // The day is -1, so the time has to be subtracted: -1 - 0.25. Adding it would give -0.75,
    // which is 18:00 on the following day.
    EXPECT_EQ(StrToDateTime("12/29/1899 6:00 AM"), -1.25);
    for (const char* text : {"3/5/2024 25:00", "3/5/2024 x", "tomorrow"}) {
        try {
            StrToDateTime(text);
            ADD_FAILURE() << text << " was accepted";
        } catch (const EConvertError& e) {
            // The message quotes the whole text and speaks of a date and time, even if only one
            // half was bad.
            EXPECT_EQ(e.Message(), "'" + String(text) + "' is not a valid date and time");
        }
    }
}

TEST(StrToDateTime, ReadsWhatDateTimeToStrWrites) {
    TFormatSettings dmy;
    dmy.ShortDateFormat = "dd.MM.yyyy";
    dmy.DateSeparator = '.';
    dmy.LongTimeFormat = "hh:nn:ss";
    // The values hold whole seconds because the long time formats write no milliseconds, which
    // would be lost on the way through text. The date before day 0 subtracts its time, as the
    // encoding requires there.
    const TDateTime values[] = {EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59, 0), EncodeDate(1600, 3, 1),
                                EncodeDate(1899, 12, 29) - EncodeTime(6, 30, 15, 0), EncodeTime(12, 0, 1, 0)};
    for (TDateTime v : values) {
        EXPECT_EQ(StrToDateTime(DateTimeToStr(v)), v) << DateTimeToStr(v);
        EXPECT_EQ(StrToDateTime(DateTimeToStr(v, dmy), dmy), v) << DateTimeToStr(v, dmy);
    }
}

}  // namespace
