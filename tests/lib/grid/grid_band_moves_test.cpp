// The arrow keys in a band of two band rows: the focus goes to the cell over
// or under the focused one's left edge, inside the record and across records.
#include <gtest/gtest.h>

#include "lib/grid/grid_column.h"
#include "tests/lib/grid/grid_keys_fixture.h"

namespace {

using GridBandMovesTest = GridKeysTest;

// One band of two band rows: A (150) and B (50) above, C (50) and D (150)
// below, so each cell of one row lies over a cell of the other that is not
// its neighbour in collection order.
TQzGrid* TwoRowBand(TQzGrid* grid) {
    const Integer widths[] = {150, 50, 50, 150};
    // A column given another band row moves to the end of the collection:
    // C and D, in this order, keep the order A B C D.
    std::vector<TQzCustomGridColumn*> columns;
    for (Integer i = 0; i < 4; ++i) columns.push_back(grid->Columns()->Items(i));
    grid->BeginGridUpdate();
    grid->Bands()->Items(0)->SetWidth(200);
    for (Integer i = 0; i < 4; ++i) {
        TQzCustomGridColumn* column = columns[size_t(i)];
        column->SetCaption(String(1, char('A' + i)));
        column->SetWidth(widths[i]);
        column->SetRowIndex(i < 2 ? 0 : 1);
    }
    grid->EndGridUpdate();
    for (Integer i = 0; i < 4; ++i) EXPECT_EQ(grid->Columns()->Items(i), columns[size_t(i)]);
    return grid;
}

TEST_F(GridBandMovesTest, UpAndDownGoToTheCellOverOrUnderTheLeftEdge) {
    TQzGrid* grid = TwoRowBand(ShownGrid({dtyString, dtyString, dtyString, dtyString},
                                         {{"a0", "b0", "c0", "d0"}, {"a1", "b1", "c1", "d1"}, {"a2", "b2", "c2", "d2"}}));
    ASSERT_EQ(grid->Columns()->Items(3)->Geometry().Left, grid->Columns()->Items(0)->Geometry().Left + 50);
    struct TCase {
        const char* name;
        Integer fromCol;
        Word key;
        Integer col;
        Integer row;
    };
    const TCase cases[] = {
        {"Up from C reaches A above it", 2, VK_UP, 0, 1},
        {"Up from D reaches A, over D's left edge", 3, VK_UP, 0, 1},
        {"Down from B reaches D, under B's left edge", 1, VK_DOWN, 3, 1},
        {"Down from D reaches the next record's top row", 3, VK_DOWN, 0, 2},
        {"Up from B reaches the previous record's bottom row", 1, VK_UP, 3, 0},
    };
    for (const TCase& c : cases) {
        grid->FocusCell(c.fromCol, 1);
        Press(c.key);
        EXPECT_EQ(grid->FocusedColumnIndex(), c.col) << c.name;
        EXPECT_EQ(grid->FocusedRowIndex(), c.row) << c.name;
    }
}

}  // namespace
