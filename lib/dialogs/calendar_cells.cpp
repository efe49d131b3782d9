/*
 * Turns a month and a first day of the week into grid cells and back, and works out how month
 * grids fill an area. CalendarCellDate is the base: both the cell numbers and the search for a
 * day's cell count from it. Nothing here keeps state, so the answers agree only when a caller
 * passes the same month and first day throughout.
 */
#include "lib/dialogs/calendar_cells.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "lib/foundation/values/calendar_weeks.h"
#include "platform/rtl/datetime.h"

namespace {

bool CellInMonthOf(TDateTime date, TDateTime month) {
    Word y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
    DecodeDate(date, y1, m1, d1);
    DecodeDate(month, y2, m2, d2);
    return y1 == y2 && m1 == m2;
}

TDateTime CellsMonthStart(TDateTime month) {
    Word year = 0, monthNumber = 0, day = 0;
    DecodeDate(month, year, monthNumber, day);
    return EncodeDate(year, monthNumber, 1);
}

}  // namespace

// If the 1st is the third day of its week, cell (0, 0) lies 0 + 0 - 3 + 1 = -2 days from it.
TDateTime CalendarCellDate(TDateTime month, Integer firstDay, Integer column, Integer row) {
    const TDateTime first = CellsMonthStart(month);
    // The whole-day count makes the month's edges carry over to its neighbours.
    return first + (column + 7 * row - DayOfWeekFrom(firstDay, first) + 1);
}

Integer CalendarCellNumber(TDateTime month, Integer firstDay, Integer weekRule, Integer column, Integer row) {
    if (row < 1 || row >= CalendarRows || column < 0 || column >= CalendarColumns) return 0;
    const TDateTime rowStart = CalendarCellDate(month, firstDay, 0, row - 1);
    const double monthDay = std::floor(month);
    if (column == 0) {
        // The first test keeps the opening week, which may start in the previous month.
        const bool shown = rowStart <= monthDay || CellInMonthOf(rowStart, month) || CellInMonthOf(rowStart + 1, month);
        return shown ? WeekOfYearByRule(firstDay, weekRule, rowStart) : 0;
    }
    const TDateTime date = CalendarCellDate(month, firstDay, column - 1, row - 1);
    const bool inMonth = CellInMonthOf(date, month);
    // Trailing days show only in a week that starts inside the month: with 30 days and the 1st in
    // the third column, row 5 ends in -1, -2, -3 and row 6 is blank.
    if (!(date <= monthDay || CellInMonthOf(rowStart, month) || inMonth)) return 0;
    Word year = 0, monthNumber = 0, day = 0;
    DecodeDate(date, year, monthNumber, day);
    return inMonth ? day : -Integer(day);
}

const String& CalendarDayName(const std::array<String, 7>& shortDayNames, Integer firstDay, Integer column) {
    // Column 1 with firstDay 6 gives 7 % 7 = 0, Sunday.
    return shortDayNames[static_cast<size_t>((column + firstDay) % 7)];
}

TPoint CalendarCellOf(TDateTime month, Integer firstDay, TDateTime day) {
    if (!CellInMonthOf(day, month)) return TPoint{-1, -1};
    // Undoes CalendarCellDate: an offset of 31 days is column 4, row 5.
    const Integer offset = static_cast<Integer>(std::floor(day) - CalendarCellDate(month, firstDay, 0, 0));
    return TPoint{offset % 7 + 1, offset / 7 + 1};
}

TSize CalendarTiling(Integer clientWidth, Integer clientHeight, Integer monthWidth, Integer monthHeight) {
    const auto count = [](Integer client, Integer size) {
        if (size <= 0) return 1;
        return std::max(1, static_cast<int>(std::rint(static_cast<double>(client) / size)));
    };
    return TSize{count(clientWidth, monthWidth), count(clientHeight, monthHeight)};
}

// Three grids start one month back, four start two back.
TDateTime CalendarFirstMonth(TDateTime navDate, Integer count) { return IncMonth(navDate, -(count / 2)); }

Integer CalendarFitEdge(const std::vector<Integer>& edges, Integer limit) {
    if (edges.empty()) return 0;
    Integer best = *std::min_element(edges.begin(), edges.end());
    for (const Integer edge : edges)
        if (edge <= limit && edge > best) best = edge;
    return best;
}

TQzCalendarGridSizes CalendarGridSizes(Integer monthWidth, Integer gridHeight) {
    TQzCalendarGridSizes sizes;
    // One grid line per column and row, and the grid's frame.
    sizes.ColWidth = (monthWidth - CalendarColumns - 3) / CalendarColumns;
    sizes.RowHeight = (gridHeight - CalendarRows - 3) / CalendarRows;
    // Takes the division's remainder, so the parts fill the width exactly.
    sizes.FirstColWidth = monthWidth - CalendarColumns - (CalendarColumns - 1) * sizes.ColWidth - 3;
    sizes.FirstRowHeight = gridHeight - CalendarRows - (CalendarRows - 1) * sizes.RowHeight - 3;
    return sizes;
}

String CalendarTimeMask(const String& format) {
    String upper = format;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    String mask;
    // Order comes from this list and repeats collapse: "dd/mm/yyyy hh:nn" gives "hn".
    for (const char letter : String("HNSOAK"))
        if (upper.find(letter) != String::npos) mask += char(std::tolower(static_cast<unsigned char>(letter)));
    return mask;
}
