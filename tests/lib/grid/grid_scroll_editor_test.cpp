// Scrolling while a cell is being edited: a click on the scroll bar closes the editor with the typed value in its row
// before the rows move, so the editor never floats over another row's cell.
#include "grid_keys_fixture.h"
#include "lib/grid/grid_column.h"

namespace {

using GridScrollEditorTest = GridKeysTest;

TEST_F(GridScrollEditorTest, TheScrollBarClosesTheEditorWithItsValueBeforeTheRowsMove) {
    std::vector<std::vector<Variant>> rows;
    for (int i = 0; i < 60; ++i) rows.push_back({Variant("row " + std::to_string(i))});
    TQzGrid* grid = ShownGrid({dtyString}, rows);
    grid->FocusCell(0, 2);
    Type("x");
    ASSERT_TRUE(grid->IsEditorOpen());
    // A click on the vertical bar's track below its thumb, right of the client area.
    const Integer barWidth = grid->Width() - grid->ClientWidth();
    ASSERT_GT(barWidth, 0);
    Driver->Click("Form1/" + grid->Name(), TPoint{grid->ClientWidth() + barWidth / 2, grid->ClientHeight() - 40});
    TDriver::Settle();
    EXPECT_FALSE(grid->IsEditorOpen());
    EXPECT_GT(grid->Geometry().TopRow, 0) << "the rows moved";
    EXPECT_EQ(CellText(grid, 0, 2), "x") << "the typed value is in its own row";
    EXPECT_EQ(CellText(grid, 0, 3), "row 3");
    EXPECT_TRUE(grid->Focused());
}

}  // namespace
