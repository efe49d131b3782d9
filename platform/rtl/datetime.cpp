#include "platform/rtl/datetime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

#include "platform/rtl/datetime_parts.h"
#include "platform/rtl/exceptions.h"

namespace {

// Day number of 1899-12-30 counted from 0001-01-01 as day 1.
constexpr Int64 DateDelta = 693594;
constexpr Int64 MinDateSerial = -693593;  // 0001-01-01
constexpr Int64 MaxDateSerial = 2958465;  // 9999-12-31

bool IsValidDate(Word year, Word month, Word day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= MonthDays[IsLeapYear(year)][month];
}

}  // namespace

namespace datetime_parts {

Int64 DateSerial(Int64 year, Word month, Word day) {
    // Days of the year before each month; every stored date read passes here.
    static constexpr auto daysBefore = [] {
        std::array<std::array<Word, 13>, 2> table{};
        for (int leap = 0; leap < 2; ++leap)
            for (int m = 2; m <= 12; ++m) table[leap][m] = table[leap][m - 1] + MonthDays[leap][m - 1];
        return table;
    }();
    const bool leap = (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
    const Int64 days = day + daysBefore[leap][month];
    const Int64 y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + days - DateDelta;
}

TDateTime Compose(Int64 dateSerial, double timeFraction) {
    return dateSerial >= 0 ? dateSerial + timeFraction : dateSerial - timeFraction;
}

bool Split(TDateTime value, Int64& dateSerial, Integer& msecOfDay) {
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
    if (days < MinDateSerial || days > MaxDateSerial) return false;
    dateSerial = days;
    msecOfDay = static_cast<Integer>(msec);
    return true;
}

void DecodeSerial(Int64 dateSerial, Word& year, Word& month, Word& day) {
    // Days since 0001-01-01 (day 0), split into 400-, 100-, 4- and 1-year cycles.
    Int64 d = dateSerial + DateDelta - 1;
    Int64 y = 1;
    y += 400 * (d / 146097);
    d %= 146097;
    Int64 c = d / 36524;
    if (c == 4) c = 3;  // the last day of a 400-year cycle
    y += 100 * c;
    d -= c * 36524;
    y += 4 * (d / 1461);
    d %= 1461;
    Int64 n = d / 365;
    if (n == 4) n = 3;  // the last day of a leap cycle
    y += n;
    d -= n * 365;
    const bool leap = IsLeapYear(static_cast<Word>(y));
    Word m = 1;
    while (d >= MonthDays[leap][m]) {
        d -= MonthDays[leap][m];
        ++m;
    }
    year = static_cast<Word>(y);
    month = m;
    day = static_cast<Word>(d + 1);
}

}  // namespace datetime_parts

using namespace datetime_parts;

bool IsLeapYear(Word year) {
    return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
}

Word DaysInAMonth(Word year, Word month) {
    if (month < 1 || month > 12) return 0;
    return MonthDays[IsLeapYear(year)][month];
}

bool TryEncodeDate(Word year, Word month, Word day, TDateTime& date) {
    if (!IsValidDate(year, month, day)) return false;
    date = static_cast<TDateTime>(DateSerial(year, month, day));
    return true;
}

bool TryEncodeTime(Word hour, Word min, Word sec, Word msec, TDateTime& time) {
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
    const Int64 months = static_cast<Int64>(year) * 12 + (month - 1) + numberOfMonths;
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
    const Integer msecOfDay = ((local.tm_hour * 60 + local.tm_min) * 60 + std::min(local.tm_sec, 59)) * 1000 +
                              milliseconds;
    return Compose(DateSerial(local.tm_year + 1900LL, static_cast<Word>(local.tm_mon + 1),
                              static_cast<Word>(local.tm_mday)),
                   static_cast<double>(msecOfDay) / MSecsPerDay);
}

TDateTime Now() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return UnixToLocalDateTime(ts.tv_sec, static_cast<Integer>(ts.tv_nsec / 1000000));
}

TDateTime Date() {
    return std::trunc(Now());
}

TDateTime Time() {
    const TDateTime now = Now();
    return now - std::trunc(now);
}
