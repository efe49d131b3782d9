// What a program changes between BeginGridUpdate and EndGridUpdate leaves the
// focus on the row and the column it was on, found again wherever they move;
// a cell the program focuses meanwhile wins.
#include "grid_keys_fixture.h"
#include "lib/grid/grid_column.h"

namespace {

using GridUpdateFocusTest = GridKeysTest;

TEST_F(GridUpdateFocusTest, TheFocusFollowsItsRowAndColumnThroughAnUpdate) {
    TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    TQzGridColumn* second = grid->Columns()->Items(1);
    grid->FocusCell(1, 1);

    grid->BeginGridUpdate();
    TQzCustomGridNode* next = grid->NodeAtRowIndex(2);
    delete grid->NodeAtRowIndex(1);
    second->SetColIndex(0);
    EXPECT_EQ(grid->GetFocusedNode(), next) << "the focused row went: the one after it";
    EXPECT_EQ(grid->GetFocusedColumn(), second);
    grid->EndGridUpdate();

    EXPECT_EQ(grid->FocusedNode(), next);
    EXPECT_EQ(grid->FocusedRowIndex(), 1);
    EXPECT_EQ(grid->FocusedColumnIndex(), 0) << "the column moved to the front";
    EXPECT_EQ(CellText(grid, 0, 1), "3");
}

TEST_F(GridUpdateFocusTest, ACellFocusedInsideTheUpdateWins) {
    TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    grid->FocusCell(1, 1);
    grid->BeginGridUpdate();
    grid->FocusCell(0, 2);
    grid->EndGridUpdate();
    EXPECT_EQ(grid->FocusedColumnIndex(), 0);
    EXPECT_EQ(grid->FocusedRowIndex(), 2);
}

}  // namespace
