// The arrow keys in a band of two band rows beside a band of one: Up and Down
// go to the cell over or under the focused one's left edge, inside the record
// and across records; Left and Right to the cell that touches it.
#include <gtest/gtest.h>

#include "lib/grid/grid_column.h"
#include "tests/lib/grid/grid_keys_fixture.h"

namespace {

using GridBandMovesTest = GridKeysTest;

// One band of two band rows: A (150) and B (50) above, C (50) and D (150)
// below, so each cell of one row lies over a cell of the other that is not
// its neighbour in collection order; E alone in a second band beside it.
TQzGrid* TwoRowBand(TQzGrid* grid) {
    const Integer widths[] = {150, 50, 50, 150, 80};
    // A column given another band row or band moves to the end of the
    // collection: C, D and E, in this order, keep the order A B C D E.
    std::vector<TQzCustomGridColumn*> columns;
    for (Integer i = 0; i < 5; ++i) columns.push_back(grid->Columns()->Items(i));
    grid->BeginGridUpdate();
    grid->Bands()->Items(0)->SetWidth(200);
    grid->Bands()->Add()->SetWidth(80);
    for (Integer i = 0; i < 5; ++i) {
        TQzCustomGridColumn* column = columns[size_t(i)];
        column->SetCaption(String(1, char('A' + i)));
        column->SetWidth(widths[i]);
        if (i == 2 || i == 3) column->SetRowIndex(1);
    }
    columns[4]->SetBandIndex(1);
    grid->EndGridUpdate();
    for (Integer i = 0; i < 5; ++i) EXPECT_EQ(grid->Columns()->Items(i), columns[size_t(i)]);
    return grid;
}

const std::vector<std::vector<Variant>> ThreeRecords = {
    {"a0", "b0", "c0", "d0", "e0"}, {"a1", "b1", "c1", "d1", "e1"}, {"a2", "b2", "c2", "d2", "e2"}};

struct TMoveCase {
    const char* name;
    Integer fromCol;
    Word key;
    Integer col;
    Integer row;
};

TEST_F(GridBandMovesTest, UpAndDownGoToTheCellOverOrUnderTheLeftEdge) {
    TQzGrid* grid = TwoRowBand(ShownGrid({dtyString, dtyString, dtyString, dtyString, dtyString}, ThreeRecords));
    ASSERT_EQ(grid->Columns()->Items(3)->Geometry().Left, grid->Columns()->Items(0)->Geometry().Left + 50);
    const TMoveCase cases[] = {
        {"Up from C reaches A above it", 2, VK_UP, 0, 1},
        {"Up from D reaches A, over D's left edge", 3, VK_UP, 0, 1},
        {"Down from B reaches D, under B's left edge", 1, VK_DOWN, 3, 1},
        {"Down from D reaches the next record's top row", 3, VK_DOWN, 0, 2},
        {"Up from B reaches the previous record's bottom row", 1, VK_UP, 3, 0},
    };
    for (const TMoveCase& c : cases) {
        grid->FocusCell(c.fromCol, 1);
        Press(c.key);
        EXPECT_EQ(grid->FocusedColumnIndex(), c.col) << c.name;
        EXPECT_EQ(grid->FocusedRowIndex(), c.row) << c.name;
    }
}

TEST_F(GridBandMovesTest, LeftAndRightGoToTheCellThatTouchesTheFocusedOne) {
    TQzGrid* grid = TwoRowBand(ShownGrid({dtyString, dtyString, dtyString, dtyString, dtyString}, ThreeRecords));
    const TMoveCase cases[] = {
        {"Right from A reaches B", 0, VK_RIGHT, 1, 1},
        {"Right from B, the end of the upper row, reaches the next band", 1, VK_RIGHT, 4, 1},
        {"Right from D reaches the next band", 3, VK_RIGHT, 4, 1},
        {"Right from E, the last cell, stays", 4, VK_RIGHT, 4, 1},
        {"Left from E reaches B, not the lower row's D", 4, VK_LEFT, 1, 1},
        {"Left from D reaches C", 3, VK_LEFT, 2, 1},
        {"Left from C, the start of the lower row, stays", 2, VK_LEFT, 2, 1},
    };
    for (const TMoveCase& c : cases) {
        grid->FocusCell(c.fromCol, 1);
        Press(c.key);
        EXPECT_EQ(grid->FocusedColumnIndex(), c.col) << c.name;
        EXPECT_EQ(grid->FocusedRowIndex(), c.row) << c.name;
    }
}

}  // namespace
