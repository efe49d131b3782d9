/*
 * Checks the calendar arithmetic behind TDateTime, a floating-point count of days in which 0 is
 * 1899-12-30 and the fraction is the time of day. A table of fixed serials anchors the scale, and
 * a walk over the whole range covers the days in between. From day 0 on a moment is the day plus
 * its time; before it, the day minus its time. Several tests therefore run the same check on both
 * sides of day 0.
 */
#include "platform/rtl/datetime.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtl/exceptions.h"

namespace {

struct TYmd {
    Word Year, Month, Day;
};

// Returns the three output parameters of DecodeDate as one value, so that a test can decode inside
// an expression.
TYmd Decoded(TDateTime value) {
    TYmd d{};
    DecodeDate(value, d.Year, d.Month, d.Day);
    return d;
}

// Serial numbers and weekdays worked out independently of the code under test.
TEST(DateTime, KnownDaysHaveTheirSerialAndWeekday) {
    struct TCase {
        Word year, month, day;
        double serial;
        Word dayOfWeek;
    };
    // Weekdays run from 1 for Sunday to 7 for Saturday. The rows around February 1900 show that
    // the year has no leap day: the 28th is serial 60 and 1 March is 61.
    const TCase cases[] = {
        {1, 1, 1, -693593, 2},      {1600, 2, 29, -109512, 3}, {1800, 3, 1, -36463, 7}, {1899, 12, 29, -1, 6},
        {1899, 12, 30, 0, 7},       {1900, 1, 1, 2, 2},        {1900, 2, 28, 60, 4},    {1900, 3, 1, 61, 5},
        {1970, 1, 1, 25569, 5},     {2000, 2, 29, 36585, 3},   {2000, 3, 1, 36586, 4},  {2024, 2, 29, 45351, 5},
        {9999, 12, 31, 2958465, 6},
    };
    for (const auto& c : cases) {
        const TDateTime date = EncodeDate(c.year, c.month, c.day);
        EXPECT_EQ(date, c.serial) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(DayOfWeek(date), c.dayOfWeek) << c.year << "-" << c.month << "-" << c.day;
        const TYmd d = Decoded(date);
        EXPECT_EQ(d.Year, c.year);
        EXPECT_EQ(d.Month, c.month);
        EXPECT_EQ(d.Day, c.day);
    }
}

// Walks every day of the supported range: each serial decodes to the day
// after the previous one and encodes back to itself.
TEST(DateTime, EveryDayRoundTripsAndFollowsTheDayBefore) {
    // The expected date is stepped by hand and never taken from DecodeDate. It does rely on
    // DaysInAMonth for month ends, which LeapYearsAndMonthLengths checks against fixed values.
    TYmd expected{1, 1, 1};
    Word expectedWeekday = 2;
    for (Integer serial = -693593; serial <= 2958465; ++serial) {
        const TYmd d = Decoded(serial);
        // ASSERT ends the test at the first wrong day. The loop covers more than 3.6 million days,
        // and one early slip would make all later ones fail too.
        ASSERT_TRUE(d.Year == expected.Year && d.Month == expected.Month && d.Day == expected.Day)
            << "serial " << serial << " decoded as " << d.Year << "-" << d.Month << "-" << d.Day;
        ASSERT_EQ(EncodeDate(d.Year, d.Month, d.Day), serial);
        ASSERT_EQ(DayOfWeek(serial), expectedWeekday) << serial;
        // Steps 1 to 7 in a circle: 6 % 7 + 1 is 7, and 7 % 7 + 1 is 1.
        expectedWeekday = expectedWeekday % 7 + 1;
        // The day is raised first and then tested, so after 2023-02-28 it becomes 29, exceeds 28
        // and rolls over to 1 March.
        if (++expected.Day > DaysInAMonth(expected.Year, expected.Month)) {
            expected.Day = 1;
            if (++expected.Month > 12) {
                expected.Month = 1;
                ++expected.Year;
            }
        }
    }
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    const struct {
        Word year;
        // A century year is a leap year only if 400 divides it: 1600 and 2000 are, while 1700,
        // 1900 and 2100 are not.
        bool leap;
    } years[] = {{1600, true}, {1700, false}, {1900, false}, {1996, true}, {2000, true}, {2023, false}, {2100, false}};
    for (const auto& y : years) {
        EXPECT_EQ(IsLeapYear(y.year), y.leap) << y.year;
        EXPECT_EQ(DaysInAMonth(y.year, 2), y.leap ? 29 : 28) << y.year;
    }
    EXPECT_EQ(DaysInAMonth(2023, 4), 30);
    // A month that does not exist has length 0 and raises nothing.
    EXPECT_EQ(DaysInAMonth(2023, 13), 0);
}

TEST(DateTime, EncodeRejectsImpossibleValues) {
    const TYmd badDates[] = {{2023, 2, 29}, {1900, 2, 29}, {0, 1, 1},     {10000, 1, 1},
                             {2024, 0, 1},  {2024, 13, 1}, {2024, 4, 31}, {2024, 1, 0}};
    for (const auto& d : badDates) {
        // A marker value, to show that a failed TryEncodeDate does not write to its output.
        TDateTime out = 123;
        EXPECT_FALSE(TryEncodeDate(d.Year, d.Month, d.Day, out));
        EXPECT_EQ(out, 123);
        try {
            EncodeDate(d.Year, d.Month, d.Day);
            ADD_FAILURE() << d.Year << "-" << d.Month << "-" << d.Day << " was accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Invalid argument to date encode");
        }
    }
    // Each row puts one field just past its limit and leaves the others at zero, so only that
    // field can cause the error.
    const Word badTimes[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}};
    for (const auto& t : badTimes) {
        try {
            EncodeTime(t[0], t[1], t[2], t[3]);
            ADD_FAILURE() << t[0] << ":" << t[1] << ":" << t[2] << "." << t[3] << " was accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Invalid argument to time encode");
        }
    }
}

TEST(DateTime, TimeRoundTripsToTheMillisecond) {
    // 997 has no factor in common with 1000, so the millisecond part runs through all its values
    // while about 86,660 times are tried instead of 86.4 million.
    for (Integer ms = 0; ms < MSecsPerDay; ms += 997) {
        // For example, 3,688,900 ms gives hour 1, minute 61 % 60 = 1, second 3688 % 60 = 28 and
        // 900 ms.
        const Word hour = ms / 3600000, min = ms / 60000 % 60, sec = ms / 1000 % 60, msec = ms % 1000;
        const TDateTime t = EncodeTime(hour, min, sec, msec);
        Word h, m, s, z;
        // Adding a large day number costs the fraction its lowest bits, so the sum can lie just
        // under the intended millisecond. A decoder that cut off instead of rounding could come
        // out one too low.
        DecodeTime(EncodeDate(2024, 2, 29) + t, h, m, s, z);
        ASSERT_TRUE(h == hour && m == min && s == sec && z == msec) << ms;
        DecodeTime(EncodeDate(1850, 6, 1) - t, h, m, s, z);
        ASSERT_TRUE(h == hour && m == min && s == sec && z == msec) << "before 1899-12-30: " << ms;
    }
    Word h, m, s, z;
    DecodeTime(EncodeTime(23, 59, 59, 999), h, m, s, z);
    // Packs the parts into one number with the digits hhmmssmmm. The last millisecond of the day
    // must not round up to midnight.
    EXPECT_EQ(h * 10000000 + m * 100000 + s * 1000 + z, 235959999);
}

// Before day 0 the fraction still counts forward from midnight.
TEST(DateTime, NegativeValuesKeepTheTimeAsAPositiveFraction) {
    const TYmd d = Decoded(-1.25);
    EXPECT_EQ(d.Year, 1899);
    EXPECT_EQ(d.Month, 12);
    EXPECT_EQ(d.Day, 29);
    Word h, m, s, z;
    DecodeTime(-1.25, h, m, s, z);
    EXPECT_EQ(h, 6);
    // Cutting off the fraction of -0.75 leaves day 0, whereas rounding down would give day -1.
    DecodeTime(-0.75, h, m, s, z);  // day 0, 1899-12-30 at 18:00
    EXPECT_EQ(h, 18);
    EXPECT_EQ(Decoded(-0.75).Day, 30);
    EXPECT_EQ(DayOfWeek(-1.25), 6);
}

TEST(DateTime, OutOfRangeValuesDecodeAsZero) {
    // The first two values lie one day outside each end of the range. NaN fails every ordered
    // comparison and 1e300 fits no integer type, so both must be turned away before the value is
    // converted to a day number.
    for (double value : {-693594.5, 2958466.5, std::nan(""), 1e300}) {
        const TYmd d = Decoded(value);
        // Word is unsigned, so the sum is zero only if all three parts are.
        EXPECT_EQ(d.Year + d.Month + d.Day, 0) << value;
        EXPECT_EQ(DayOfWeek(value), 0) << value;
    }
}

TEST(DateTime, IncMonthClampsTheDayAndKeepsTheTime) {
    struct TCase {
        TYmd from;
        Integer months;
        TYmd to;
    };
    const TCase cases[] = {
        {{2024, 1, 31}, 1, {2024, 2, 29}},   {{2023, 1, 31}, 1, {2023, 2, 28}},  {{2024, 3, 31}, -1, {2024, 2, 29}},
        {{2024, 2, 29}, 12, {2025, 2, 28}},  {{2024, 11, 15}, 3, {2025, 2, 15}}, {{2024, 1, 15}, -13, {2022, 12, 15}},
        {{1900, 1, 15}, -1, {1899, 12, 15}}, {{1899, 12, 31}, 2, {1900, 2, 28}},
    };
    for (const auto& c : cases) {
        const TDateTime from = EncodeDate(c.from.Year, c.from.Month, c.from.Day);
        const TDateTime to = EncodeDate(c.to.Year, c.to.Month, c.to.Day);
        EXPECT_EQ(IncMonth(from, c.months), to) << c.from.Year << "-" << c.from.Month << " + " << c.months;
    }
    // The 06:00 survives crossing day 0 in both directions.
    EXPECT_EQ(IncMonth(EncodeDate(1900, 1, 15) + 0.25, -1), EncodeDate(1899, 12, 15) - 0.25);
    // The time is taken off before day 0 and added after it, so the sign of the 0.25 has to change
    // on the way.
    EXPECT_EQ(IncMonth(EncodeDate(1899, 12, 15) - 0.25, 1), EncodeDate(1900, 1, 15) + 0.25);
    // The results would fall in year 10000 and year 0, outside the range that can be encoded.
    EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1), 1), EConvertError);
    EXPECT_THROW(IncMonth(EncodeDate(1, 1, 1), -1), EConvertError);
}

TEST(DateTime, NowIsTodayAtThisTime) {
    const TDateTime now = Now();
    const TDateTime date = Date();
    EXPECT_EQ(date, std::trunc(date));
    // Now and Date read the clock separately, so midnight may pass between them and make the
    // difference slightly negative. fabs and the extra second allow for that.
    EXPECT_LE(std::fabs(now - date), 1.0 + 1.0 / SecsPerDay);
    EXPECT_GE(Time(), 0.0);
    EXPECT_LT(Time(), 1.0);
    EXPECT_GT(now, EncodeDate(2020, 1, 1));
}

TEST(DateTime, UnixTimeMatchesTheLocalCalendar) {
    std::tm local{};
    // std::tm counts years from 1900 and months from zero, so 5 is June.
    local.tm_year = 2021 - 1900;
    local.tm_mon = 5;
    local.tm_mday = 15;
    local.tm_hour = 10;
    local.tm_min = 20;
    local.tm_sec = 30;
    // A negative value lets mktime work out whether daylight saving applies. A 0 would shift the
    // result by an hour in zones that observe it in June.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    EXPECT_DOUBLE_EQ(UnixToLocalDateTime(seconds, 250), EncodeDate(2021, 6, 15) + EncodeTime(10, 20, 30, 250));
}

}  // namespace
