/*
 * Checks the date arithmetic behind a month grid without drawing one: which number stands in a
 * cell, which cell holds a day, how weeks are numbered, and how months and columns share the
 * pixels. A first day of 0 means Monday and 6 means Sunday. The expected values are real calendar
 * months chosen for their edges, such as a month that fills exactly four weeks.
 */
#include "lib/dialogs/calendar_cells.h"

#include <gtest/gtest.h>

#include "platform/rtl/datetime.h"

namespace {

// Collects one grid row as eight numbers: the week number, then seven days. A negative number is a
// dimmed day of a neighbouring month, and 0 is a blank cell. Row 0 is for the day names, so weeks
// start at row 1.
std::vector<Integer> CalendarRow(TDateTime month, Integer firstDay, Integer weekRule, Integer row) {
    std::vector<Integer> numbers;
    for (Integer column = 0; column < CalendarColumns; ++column)
        numbers.push_back(CalendarCellNumber(month, firstDay, weekRule, column, row));
    return numbers;
}

}  // namespace

TEST(CalendarCells, AMonthStartsWithTheDaysOfTheMonthBeforeDimmed) {
    const TDateTime march = EncodeDate(2025, 3, 15);
    // Monday first: 1 March 2025 is a Saturday, week 9 by the four-day rule.
    EXPECT_EQ(CalendarRow(march, 0, 2, 1), (std::vector<Integer>{9, -24, -25, -26, -27, -28, 1, 2}));
    EXPECT_EQ(CalendarRow(march, 0, 2, 6), (std::vector<Integer>{14, 31, -1, -2, -3, -4, -5, -6}));
    // This function counts from the first day cell: its 0, 0 is the cell that CalendarCellNumber
    // reaches with 1, 1.
    EXPECT_EQ(CalendarCellDate(march, 0, 0, 0), EncodeDate(2025, 2, 24));
    // Sunday first: the 1st still falls in the first row, on its last column.
    EXPECT_EQ(CalendarRow(march, 6, 2, 1), (std::vector<Integer>{9, -23, -24, -25, -26, -27, -28, 1}));
    // A month whose 1st falls on the first column starts with it.
    const TDateTime september = EncodeDate(2025, 9, 1);
    EXPECT_EQ(CalendarRow(september, 0, 2, 1)[1], 1);
}

TEST(CalendarCells, WeeksWhollyInTheNextMonthStayBlank) {
    // February 2021 starts on a Monday and has four weeks of its own.
    for (const TDateTime day : {EncodeDate(2021, 2, 1), EncodeDate(2021, 2, 28)}) {
        EXPECT_EQ(CalendarRow(day, 0, 2, 4), (std::vector<Integer>{8, 22, 23, 24, 25, 26, 27, 28}));
        // The week number in column 0 goes blank together with the days.
        EXPECT_EQ(CalendarRow(day, 0, 2, 5), std::vector<Integer>(8, 0));
        EXPECT_EQ(CalendarRow(day, 0, 2, 6), std::vector<Integer>(8, 0));
    }
    EXPECT_EQ(CalendarRow(EncodeDate(2021, 2, 1), 0, 2, 0), std::vector<Integer>(8, 0)) << "the names row";
}

TEST(CalendarCells, WeekNumbersFollowTheRule) {
    // 1 January 2021 is a Friday: the first row starts on 28 December 2020.
    const TDateTime january = EncodeDate(2021, 1, 10);
    // The week of 28 December has three days in January. Rule 0 calls it week 1 because it holds 1
    // January; rule 1 waits for a full week, so it is still week 52; rule 2 needs four days, so it
    // is week 53.
    const struct {
        Integer Rule;
        Integer First, Second;
    } cases[] = {{0, 1, 2}, {1, 52, 1}, {2, 53, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(CalendarCellNumber(january, 0, c.Rule, 0, 1), c.First) << c.Rule;
        EXPECT_EQ(CalendarCellNumber(january, 0, c.Rule, 0, 2), c.Second) << c.Rule;
    }
}

TEST(CalendarCells, DayNamesAndTheSundayColumnFollowTheFirstDay) {
    // The names start on Sunday but first day 0 is Monday, so the index works out as (first day +
    // column) % 7: for 2 and 1 that is 3, "We".
    const std::array<String, 7> names{"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    EXPECT_EQ(CalendarDayName(names, 0, 1), "Mo");
    EXPECT_EQ(CalendarDayName(names, 0, 7), "Su");
    EXPECT_EQ(CalendarSundayColumn(0), 7);
    EXPECT_EQ(CalendarDayName(names, 6, 1), "Su");
    EXPECT_EQ(CalendarSundayColumn(6), 1);
    EXPECT_EQ(CalendarDayName(names, 2, 1), "We");
    EXPECT_EQ(CalendarDayName(names, 2, CalendarSundayColumn(2)), "Su");
}

TEST(CalendarCells, ADayIsFoundInTheGridOfItsMonthOnly) {
    const TDateTime march = EncodeDate(2025, 3, 1);
    EXPECT_EQ(CalendarCellOf(march, 0, EncodeDate(2025, 3, 1)), (TPoint{6, 1}));
    // The time of day is ignored: 31 March at 18:00 is still the Monday in row 6.
    EXPECT_EQ(CalendarCellOf(march, 0, EncodeDate(2025, 3, 31) + 0.75), (TPoint{1, 6}));
    // 28 February is visible in March's grid as a dimmed day, but it does not count as found.
    EXPECT_EQ(CalendarCellOf(march, 0, EncodeDate(2025, 2, 28)), (TPoint{-1, -1}));
    EXPECT_EQ(CalendarCellOf(march, 0, EncodeDate(2024, 3, 5)), (TPoint{-1, -1}));
}

TEST(CalendarCells, MonthsTileTheAreaWithTheNavigatedMonthInTheMiddle) {
    // The counts are rounded, not cut: 340 / 211 = 1.61 gives two columns, and 380 / 150 = 2.53
    // gives three rows.
    EXPECT_EQ(CalendarTiling(633, 150, 211, 150), (TSize{3, 1}));
    EXPECT_EQ(CalendarTiling(300, 160, 211, 150), (TSize{1, 1}));
    EXPECT_EQ(CalendarTiling(340, 380, 211, 150), (TSize{2, 3}));
    EXPECT_EQ(CalendarTiling(500, 75, 200, 150), (TSize{2, 1})) << "2.5 rounds to even, half a row to one";
    EXPECT_EQ(CalendarTiling(700, 150, 200, 150), (TSize{4, 1}));
    EXPECT_EQ(CalendarTiling(20, 20, 211, 150), (TSize{1, 1}));
    // The 31st tests the clipping to shorter months. With four months the navigated one is third,
    // so the first lies two months back.
    const TDateTime nav = EncodeDate(2025, 3, 31);
    EXPECT_EQ(CalendarFirstMonth(nav, 3), EncodeDate(2025, 2, 28));
    EXPECT_EQ(CalendarFirstMonth(nav, 1), nav);
    EXPECT_EQ(CalendarFirstMonth(nav, 4), EncodeDate(2025, 1, 31));
}

TEST(CalendarCells, TheFormSnapsToTheLargestEdgeThatFits) {
    EXPECT_EQ(CalendarFitEdge({211, 422, 633}, 500), 422);
    EXPECT_EQ(CalendarFitEdge({211, 422, 633}, 633), 633);
    EXPECT_EQ(CalendarFitEdge({211, 422}, 100), 211) << "one month stays";
}

TEST(CalendarCells, GridSizesShareOutTheMonth) {
    // Lines and border take 8 + 3 = 11 pixels of the width, leaving 200, or 25 per column. Of the
    // height 120 is left for seven rows: 17 each, with the odd pixel going to the first.
    const TQzCalendarGridSizes sizes = CalendarGridSizes(211, 130);
    EXPECT_EQ(sizes.ColWidth, 25);
    EXPECT_EQ(sizes.FirstColWidth + 7 * sizes.ColWidth + CalendarColumns + 3, 211);
    EXPECT_EQ(sizes.RowHeight, 17);
    EXPECT_EQ(sizes.FirstRowHeight + 6 * sizes.RowHeight + CalendarRows + 3, 130);
}

TEST(CalendarCells, TheTimeMaskTakesTheTimeLettersInTheirOrder) {
    EXPECT_EQ(CalendarTimeMask("dd/mm/yyyy"), "");
    // Hours come before minutes whatever the format's order or case; "mm" is the month and adds
    // nothing.
    EXPECT_EQ(CalendarTimeMask("NN:hh dd/mm/yyyy"), "hn");
    EXPECT_EQ(CalendarTimeMask("dd/mm/yyyy hh:nn:ss"), "hns");
}
