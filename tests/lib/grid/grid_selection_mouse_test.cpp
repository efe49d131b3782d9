// Multi-selection by the mouse as a user makes it: Shift+click after the row
// clicked before went away starts afresh, and a plain click that clears the
// selection repaints the rows that lose it.
#include "grid_keys_fixture.h"
#include "lib/grid/grid_column.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace {

// Drives the selection through the display's mouse and keys instead of calling the grid's
// selection methods, so the whole path from input to repaint is exercised.
class GridSelectionMouseTest : public GridKeysTest {
protected:
    // The values run downwards, 6 to 1 for a count of 6, so a row's value is not its index.
    // Multi-selection is added to a copy of the current options, which keeps the others as they
    // were.
    TQzGrid* NumbersGrid(Integer count) {
        std::vector<std::vector<Variant>> rows;
        for (Integer i = 0; i < count; ++i) rows.push_back({Variant(count - i)});
        TQzGrid* grid = ShownGrid({dtyInteger}, rows);
        grid->SetOptions(TQzGridOptions(grid->Options()).Include(gopMultiSelect));
        return grid;
    }
    // The middle of the row's cell in column 0, from the geometry at the time of the call, so it
    // has to be asked for again after rows move or go.
    TPoint CellPoint(TQzGrid* grid, Integer row) {
        const TQzGridColumnGeometry& column = grid->ColumnGeometry(0);
        const TQzGridNodeGeometry& node = grid->RowGeometry(row);
        return TPoint{(column.Left + column.Right) / 2, (node.Top + node.Bottom) / 2};
    }
    // Shift is held down on the display around the click and let go afterwards, so it cannot leak
    // into the next click. Only ssShift is acted on; other states in the set have no effect.
    void ClickRow(TQzGrid* grid, Integer row, TShiftState shift = {}) {
        THeadlessBackend& display = Driver->Display();
        if (shift.Contains(ssShift)) display.KeyDown(VK_SHIFT);
        Driver->Click("Form1/" + grid->Name(), CellPoint(grid, row));
        if (shift.Contains(ssShift)) display.KeyUp(VK_SHIFT);
        TDriver::Settle();
    }
    // Adds up the bool of each direct child of the root; rows nested deeper are not counted.
    static Integer SelectedCount(TQzGrid* grid) {
        Integer count = 0;
        for (Integer i = 0; i < grid->Root()->Count(); ++i) count += grid->IsRowSelected(grid->Root()->Items(i));
        return count;
    }
};

TEST_F(GridSelectionMouseTest, ShiftClickAfterTheAnchorRowWentStartsFromTheClickedRow) {
    TQzGrid* grid = NumbersGrid(6);
    ClickRow(grid, 1);
    grid->Root()->DeleteChild(1);
    TDriver::Settle();
    // Five rows are left, and index 3 is the row that was at 4. With the anchor deleted there is
    // nothing to span from, so only this row is selected.
    ClickRow(grid, 3, {ssShift});
    EXPECT_EQ(SelectedCount(grid), 1);
    EXPECT_TRUE(grid->IsRowSelected(grid->NodeAtRowIndex(3)));
}

TEST_F(GridSelectionMouseTest, APlainClickRepaintsTheRowsThatLoseTheSelection) {
    TQzGrid* grid = NumbersGrid(6);
    ClickRow(grid, 1);
    ClickRow(grid, 3, {ssShift});
    ASSERT_EQ(SelectedCount(grid), 3);
    const String path = "Form1/" + grid->Name();
    // A point of a row's cell away from its text.
    auto pixelOf = [&](Integer row) {
        // Each call captures the grid afresh, so a colour read after a click shows what is painted
        // then.
        const TQzGridColumnGeometry& column = grid->ColumnGeometry(0);
        const TQzGridNodeGeometry& node = grid->RowGeometry(row);
        return Driver->Capture(path)->Canvas()->Pixels(column.Right - 3, node.Top + 2);
    };
    // Row 5 is never clicked or spanned, so it gives the plain colour. Row 2 is compared with it
    // because it is selected only as the middle of the span 1 to 3 and never clicked itself.
    const TColor unselected = pixelOf(5);
    ASSERT_NE(pixelOf(2), unselected);
    ClickRow(grid, 4);
    EXPECT_EQ(SelectedCount(grid), 1) << "the clicked row alone";
    EXPECT_EQ(pixelOf(2), unselected);
}

}  // namespace
