#pragma once
// The arithmetic of the calendar dialog, apart from its windows: which date
// each cell of a month grid holds and what it shows, how many months tile
// the month area and which month comes first, where the picked day sits, the
// sizes of a month grid, and the time part a caller's format asks for.
#include <array>
#include <vector>

#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

// A month grid: column 0 the week numbers, columns 1 to 7 the days of a week
// starting on the first day; row 0 the day names, rows 1 to 6 the weeks.
constexpr Integer CalendarColumns = 8;
constexpr Integer CalendarRows = 7;

// The date of day column `column` (0..6) in week `row` (0..5) of the grid of
// `month` (any day of it); firstDay 0 Monday .. 6 Sunday. Days before the
// 1st lie in the previous month, days after its last in the next.
TDateTime CalendarCellDate(TDateTime month, Integer firstDay, Integer column, Integer row);

// What cell (column, row) of the grid shows, rows and columns of the whole
// grid: in column 0 the week number by `weekRule`, in columns 1 to 7 the day
// of the month, negative for a day of the month before or after; 0 for a
// blank cell: the day-name row, and weeks lying wholly after the month.
Integer CalendarCellNumber(TDateTime month, Integer firstDay, Integer weekRule, Integer column, Integer row);

// The day name over column 1..7 from seven short names, Sunday first.
const String& CalendarDayName(const std::array<String, 7>& shortDayNames, Integer firstDay, Integer column);

// The grid column 1..7 that holds Sundays.
constexpr Integer CalendarSundayColumn(Integer firstDay) { return 7 - firstDay; }

// The grid cell (column, row) of `day` in the grid of `month`; (-1, -1)
// when the day is not of that month.
TPoint CalendarCellOf(TDateTime month, Integer firstDay, TDateTime day);

// Month rows and columns that fill a client area, each rounded to the
// nearest whole count (halves to even), at least one.
TSize CalendarTiling(Integer clientWidth, Integer clientHeight, Integer monthWidth, Integer monthHeight);
// The month of the first of `count` grids, so that navDate's month is the
// one at index count div 2.
TDateTime CalendarFirstMonth(TDateTime navDate, Integer count);
// Of the edges (right or bottom edges of the grids) the largest not beyond
// `limit`; the smallest when none fits.
Integer CalendarFitEdge(const std::vector<Integer>& edges, Integer limit);

// A month grid's widths and heights: the default column and row, and column
// 0 and row 0 that take the rest.
struct TQzCalendarGridSizes {
    Integer ColWidth = 0;
    Integer RowHeight = 0;
    Integer FirstColWidth = 0;
    Integer FirstRowHeight = 0;
};
TQzCalendarGridSizes CalendarGridSizes(Integer monthWidth, Integer gridHeight);

// The time mask of a date mask text: the letters h, n, s, o, a, k in this
// order, each when the text holds it in either case; empty for a date alone.
String CalendarTimeMask(const String& format);
