#pragma once
// Parts of a date, days of the week from any first day, and week numbers
// by the three rules of the calendar settings.
#include "platform/rtl/types.h"

// 0 the year, 1 the month, 2 the day; 0 for any other part.
Integer DatePart(Integer part, TDateTime date);
// 1 to 7: the place of the date in a week that starts on firstDay
// (0 Monday .. 6 Sunday).
Integer DayOfWeekFrom(Integer firstDay, TDateTime date);
// Rule 0: the week of 1 January is week 1; rule 1: the first full week;
// rule 2 (and any other): the first week with at least four days of the
// year. Days before week 1 count as week 1; the last days of a year that
// belong to the next year's week 1 give 1.
Integer WeekOfYearByRule(Integer firstDay, Integer rule, TDateTime date);
