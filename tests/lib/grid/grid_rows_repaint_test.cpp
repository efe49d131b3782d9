// Adding, deleting, expanding and collapsing rows of a painted grid leaves
// the rows above the change valid and invalidates the band the moved rows
// uncover; alternating backgrounds repaint everything below the change, and
// a change of the top row repaints the whole grid.
#include <memory>

#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_settings.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/regions.h"
#include "platform/windows/windows.h"
#include "tests/lib/drawing/appearance_fixture.h"
#include "tests/lib/grid/grid_fixture.h"

namespace {

class GridRowsRepaint : public GridTest {
protected:
    // A shown grid of `rows` rows of one text column, painted and valid.
    TQzGrid* ShownGrid(Integer rows) {
        TQzGrid* grid = NewGrid();
        grid->SetParent(Form.get());
        grid->SetBounds(0, 0, 300, 400);
        grid->Columns()->Add()->SetCaption("Name");
        grid->Rebuild();
        grid->BeginGridUpdate();
        for (Integer i = 0; i < rows; ++i)
            grid->Root()->AddChild()->SetValue(grid->Columns()->Items(0)->Id(), Variant("Row " + std::to_string(i)));
        grid->EndGridUpdate();
        Form->SetBounds(0, 0, 360, 500);
        Form->Show();
        ProcessPendingMessages();
        UpdateWindow(grid->Handle());
        return grid;
    }
    static TRect UpdateBox(TQzGrid* grid) {
        TRegionHandle region(CreateRectRgn(0, 0, 0, 0));
        GetUpdateRgn(grid->Handle(), region.Get(), false);
        TRect box;
        GetRgnBox(region.Get(), &box);
        return box;
    }
    // The middle of a row's first cell waits for a paint.
    static bool CellInvalid(TQzGrid* grid, const TRect& row) {
        TRegionHandle region(CreateRectRgn(0, 0, 0, 0));
        GetUpdateRgn(grid->Handle(), region.Get(), false);
        return PtInRegion(region.Get(), grid->Geometry().DataRect.Left + 10, (row.Top + row.Bottom) / 2);
    }
};

TEST_F(GridRowsRepaint, AddedRowInvalidatesFromItsPlaceDownOnly) {
    TQzGrid* grid = ShownGrid(5);
    const TRect third = grid->NodeAtRowIndex(2)->RowRect();
    grid->Root()->InsertChild(2);
    const TRect box = UpdateBox(grid);
    EXPECT_EQ(box.Top, third.Top - 1) << "the line above the new row, nothing higher";
    EXPECT_GE(box.Bottom, grid->NodeAtRowIndex(2)->RowRect().Bottom);
}

TEST_F(GridRowsRepaint, DeletedRowInvalidatesFromItsPlaceDownOnly) {
    TQzGrid* grid = ShownGrid(8);
    const TRect third = grid->NodeAtRowIndex(2)->RowRect();
    const TRect fourth = grid->NodeAtRowIndex(3)->RowRect();
    const Integer bottom = grid->Geometry().DataRect.Bottom;
    grid->Root()->DeleteChild(3);
    EXPECT_FALSE(CellInvalid(grid, third)) << "the row above keeps its pixels";
    EXPECT_FALSE(CellInvalid(grid, fourth)) << "the row below moved up into the gap";
    EXPECT_TRUE(CellInvalid(grid, TRect{0, bottom - 4, 10, bottom})) << "the band the moved rows uncovered";
}

TEST_F(GridRowsRepaint, AlternatingRowsRepaintEverythingBelow) {
    // A set counts as defined while a display is active.
    TComponent packages{nullptr};
    TDrawingDisplayHost host(new TQzPkgDisplay(&packages));
    TQzGrid* grid = ShownGrid(8);
    grid->RowsCfg()->SetBGLines2()->SetName("Dft_BGLight");
    UpdateWindow(grid->Handle());
    const TRect first = grid->NodeAtRowIndex(0)->RowRect();
    const TRect fourth = grid->NodeAtRowIndex(3)->RowRect();
    grid->Root()->DeleteChild(1);
    EXPECT_FALSE(CellInvalid(grid, first));
    EXPECT_TRUE(CellInvalid(grid, fourth)) << "its parity changed";
}

TEST_F(GridRowsRepaint, ChangedTopRowRepaintsTheWholeGrid) {
    TQzGrid* grid = ShownGrid(60);
    grid->ScrollToRow(20);
    UpdateWindow(grid->Handle());
    grid->Root()->DeleteChild(0);
    const TRect box = UpdateBox(grid);
    EXPECT_EQ(box, grid->ClientRect());
}

// A row added below the last that brings the vertical scroll bar narrows the
// fitted columns: the rows above it, drawn for the wider grid, are drawn
// again too, so that no text stays under the scroll bar.
TEST_F(GridRowsRepaint, TheScrollBarThatComesRepaintsTheRowsAbove) {
    TQzGrid* grid = ShownGrid(3);
    grid->SetAdjustGrid(true);
    UpdateWindow(grid->Handle());
    const TRect first = grid->NodeAtRowIndex(0)->RowRect();
    for (Integer added = 0; added < 100; ++added) {
        const Integer width = grid->ClientWidth();
        grid->Root()->AddChild()->SetValue(grid->Columns()->Items(0)->Id(), Variant("More"));
        if (grid->ClientWidth() < width) {
            EXPECT_TRUE(CellInvalid(grid, first)) << "the first row after " << added + 1 << " rows added";
            return;
        }
        UpdateWindow(grid->Handle());
    }
    FAIL() << "no scroll bar came";
}

}  // namespace
