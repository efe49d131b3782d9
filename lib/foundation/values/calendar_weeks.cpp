#include "lib/foundation/values/calendar_weeks.h"

#include <cmath>

#include "platform/rtl/datetime.h"

Integer DatePart(Integer part, TDateTime date) {
    Word year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    switch (part) {
        case 0: return year;
        case 1: return month;
        case 2: return day;
        default: return 0;
    }
}

Integer DayOfWeekFrom(Integer firstDay, TDateTime date) {
    // DayOfWeek counts from Sunday (1); firstDay counts from Monday (0).
    const Integer mondayBased = (DayOfWeek(date) + 5) % 7;
    return ((mondayBased - firstDay) % 7 + 7) % 7 + 1;
}

Integer WeekOfYearByRule(Integer firstDay, Integer rule, TDateTime date) {
    Word year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    if (year < 1 || year > 9998) return 1;
    const TDateTime newYear = EncodeDate(year, 1, 1);
    const Integer w1 = DayOfWeekFrom(firstDay, newYear);
    const bool firstWeekStartsAtNewYear = rule == 0 || (rule == 1 ? w1 == 1 : w1 <= 4);
    const Integer start = firstWeekStartsAtNewYear ? 2 - w1 : 9 - w1;

    const Integer w2 = DayOfWeekFrom(firstDay, EncodeDate(year + 1, 1, 1));
    Integer last = IsLeapYear(year) ? 366 : 365;
    // The days of the last week that holds the next 1 January move to the
    // next year's week 1: w2 - 1 of them, none when 1 January starts a week.
    const bool nextWeekOneStartsBefore = rule == 0 || (rule != 1 && w2 <= 4);
    if (nextWeekOneStartsBefore) last -= w2 - 1;

    const Integer dayOfYear = static_cast<Integer>(std::trunc(date) - newYear) + 1;
    if (dayOfYear > last) return 1;
    return (dayOfYear - start) / 7 + 1;
}
