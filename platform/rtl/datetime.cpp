/*
 * Converts between calendar fields and a floating-point day count from 1899-12-30 whose fraction
 * is the time of day. Decoding runs through Split, which rounds to whole milliseconds and checks
 * the range, and then DecodeSerial; encoding runs through DateSerial and Compose. Below zero the
 * fraction still counts forward from midnight, so Compose subtracts it and Split takes its
 * magnitude, and the two must keep to the same convention. Now reads the system clock in local
 * time, and Date and Time derive from it.
 */
#include "platform/rtl/datetime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/rtl/datetime_parts.h"
#include "platform/rtl/exceptions.h"

namespace {

// Day number of 1899-12-30 counted from 0001-01-01 as day 1.
constexpr Int64 DateDelta = 693594;
constexpr Int64 MinDateSerial = -693593;  // 0001-01-01
constexpr Int64 MaxDateSerial = 2958465;  // 9999-12-31

// Day 0 of TDateTime, 1899-12-30, counted from the system clock's epoch.
constexpr Int64 SerialOfEpoch = 25569;
// The calendar repeats itself every 400 years, 146097 days.
constexpr Int64 YearsPerCycle = 400;
constexpr Int64 DaysPerCycle = 146097;

bool IsValidDate(Word year, Word month, Word day) {
    return year >= 1 && year <= 9999 &&
           std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}}.ok();
}

// Whole calendar cycles from 2000 to `year`, rounded down.
Int64 CyclesFrom2000(Int64 year) {
    const Int64 years = year - 2000;
    // Division truncates toward zero, so a negative remainder takes one more off: 1999 is cycle
    // -1, and SameCycleYear maps it to 2399. Mapped years lie in 2000 to 2399.
    return years / YearsPerCycle - (years % YearsPerCycle < 0 ? 1 : 0);
}

// The year at the same place of its 400-year cycle among the years <chrono> counts.
std::chrono::year SameCycleYear(Int64 year) {
    return std::chrono::year{static_cast<int>(year - CyclesFrom2000(year) * YearsPerCycle)};
}

}  // namespace

namespace datetime_parts {

// Month and day are not checked here. 2400-01-01 is computed as 2000-01-01 plus one cycle of
// 146097 days.
Int64 DateSerial(Int64 year, Word month, Word day) {
    // Any year the callers compute gets a day number, also one <chrono> does not count.
    const std::chrono::year_month_day date{SameCycleYear(year), std::chrono::month{month}, std::chrono::day{day}};
    return std::chrono::sys_days{date}.time_since_epoch().count() + CyclesFrom2000(year) * DaysPerCycle + SerialOfEpoch;
}

// Expects a fraction from 0 up to but not including 1. Day -1 at 06:00 is -1.25, not -0.75.
TDateTime Compose(Int64 dateSerial, double timeFraction) {
    return dateSerial >= 0 ? dateSerial + timeFraction : dateSerial - timeFraction;
}

bool Split(TDateTime value, Int64& dateSerial, Integer& msecOfDay) {
    // The limits are one day wider than the calendar because 0001-01-01 at 18:00 is -693593.75,
    // below MinDateSerial. They also keep the cast to Int64 within range; the exact test follows
    // after rounding.
    if (!std::isfinite(value) || value < MinDateSerial - 1 || value > MaxDateSerial + 1) return false;
    Int64 days = static_cast<Int64>(std::trunc(value));
    Int64 msec = std::llround(std::fabs(value - static_cast<double>(days)) * MSecsPerDay);
    if (msec >= MSecsPerDay) {
        // Rounded up to midnight: the next calendar day. Before 1899-12-30 the
        // day count runs backward but the time still runs forward, so this is
        // one day up in both directions.
        msec -= MSecsPerDay;
        ++days;
    }
    // Rounding can carry the last instant of 9999-12-31 into the next day, which is refused here.
    if (days < MinDateSerial || days > MaxDateSerial) return false;
    dateSerial = days;
    msecOfDay = static_cast<Integer>(msec);
    return true;
}

// Expects a serial that Split has accepted, so the year fits a Word.
void DecodeSerial(Int64 dateSerial, Word& year, Word& month, Word& day) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{dateSerial - SerialOfEpoch}}};
    year = static_cast<Word>(static_cast<int>(date.year()));
    month = static_cast<Word>(static_cast<unsigned>(date.month()));
    day = static_cast<Word>(static_cast<unsigned>(date.day()));
}

}  // namespace datetime_parts

using namespace datetime_parts;

bool IsLeapYear(Word year) { return SameCycleYear(year).is_leap(); }

Word DaysInAMonth(Word year, Word month) {
    // A month outside 1 to 12 has no length and gives 0 instead of raising.
    if (month < 1 || month > 12) return 0;
    const std::chrono::year_month_day_last last{SameCycleYear(year),
                                                std::chrono::month_day_last{std::chrono::month{month}}};
    return static_cast<Word>(static_cast<unsigned>(last.day()));
}

bool TryEncodeDate(Word year, Word month, Word day, TDateTime& date) {
    if (!IsValidDate(year, month, day)) return false;
    date = static_cast<TDateTime>(DateSerial(year, month, day));
    return true;
}

bool TryEncodeTime(Word hour, Word min, Word sec, Word msec, TDateTime& time) {
    // 24:00 and second 60 are refused, so the result stays below 1 and cannot spill into the next
    // day.
    if (hour >= HoursPerDay || min >= 60 || sec >= 60 || msec >= 1000) return false;
    const Integer total = ((hour * 60 + min) * 60 + sec) * 1000 + msec;
    time = static_cast<TDateTime>(total) / MSecsPerDay;
    return true;
}

TDateTime EncodeDate(Word year, Word month, Word day) {
    TDateTime result;
    if (!TryEncodeDate(year, month, day, result)) throw EConvertError("Invalid argument to date encode");
    return result;
}

TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec) {
    TDateTime result;
    if (!TryEncodeTime(hour, min, sec, msec, result)) throw EConvertError("Invalid argument to time encode");
    return result;
}

void DecodeDate(TDateTime value, Word& year, Word& month, Word& day) {
    Int64 serial;
    Integer msec;
    if (!Split(value, serial, msec)) {
        // Year 0 cannot come from a valid date, so it marks the failure; IncMonth relies on that.
        year = month = day = 0;
        return;
    }
    DecodeSerial(serial, year, month, day);
}

void DecodeTime(TDateTime value, Word& hour, Word& min, Word& sec, Word& msec) {
    Int64 serial;
    Integer ms;
    if (!Split(value, serial, ms)) {
        hour = min = sec = msec = 0;
        return;
    }
    hour = static_cast<Word>(ms / 3600000);
    min = static_cast<Word>(ms / 60000 % 60);
    sec = static_cast<Word>(ms / 1000 % 60);
    msec = static_cast<Word>(ms % 1000);
}

// Gives 1 for Sunday to 7 for Saturday, and 0 for a value Split refuses. Serial 0 is 693594 % 7 +
// 1 = 7, a Saturday.
Word DayOfWeek(TDateTime value) {
    Int64 serial;
    Integer msec;
    if (!Split(value, serial, msec)) return 0;
    // 0001-01-01, day 1 of the count, was a Monday.
    return static_cast<Word>((serial + DateDelta) % 7 + 1);
}

TDateTime IncMonth(TDateTime value, Integer numberOfMonths) {
    Word year, month, day;
    DecodeDate(value, year, month, day);
    if (year == 0) throw EConvertError("Invalid argument to date encode");
    // Counts months from zero so that division splits them again: January 2024 plus one is 24289,
    // which gives year 2024, remainder 1, February. 31 January then becomes 29 February by the cut
    // to lastDay.
    const Int64 months = static_cast<Int64>(year) * 12 + (month - 1) + numberOfMonths;
    // 12 is January of year 1 and 120000 would be January of year 10000.
    if (months < 12 || months >= 10000 * 12) throw EConvertError("Invalid argument to date encode");
    const Int64 newYear = months / 12;
    const Word newMonth = static_cast<Word>(months % 12 + 1);
    const Word lastDay = DaysInAMonth(static_cast<Word>(newYear), newMonth);
    if (day > lastDay) day = lastDay;
    const double time = std::fabs(value - std::trunc(value));
    return Compose(DateSerial(newYear, newMonth, day), time);
}

TDateTime UnixToLocalDateTime(Int64 seconds, Integer milliseconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) throw EConvertError("Invalid argument to date encode");
    // tm_sec may be 60 in a leap second; holding it at 59 keeps the time within its minute and the
    // fraction below 1.
    const Integer msecOfDay =
        ((local.tm_hour * 60 + local.tm_min) * 60 + std::min(local.tm_sec, 59)) * 1000 + milliseconds;
    return Compose(
        DateSerial(local.tm_year + 1900LL, static_cast<Word>(local.tm_mon + 1), static_cast<Word>(local.tm_mday)),
        static_cast<double>(msecOfDay) / MSecsPerDay);
}

TDateTime Now() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // Nanoseconds are cut down to whole milliseconds, not rounded, so the count stays at 999 or
    // less.
    return UnixToLocalDateTime(ts.tv_sec, static_cast<Integer>(ts.tv_nsec / 1000000));
}

TDateTime Date() { return std::trunc(Now()); }

TDateTime Time() {
    // The clock is read once, so the day removed and the fraction kept belong to the same instant,
    // even around midnight.
    const TDateTime now = Now();
    return now - std::trunc(now);
}
