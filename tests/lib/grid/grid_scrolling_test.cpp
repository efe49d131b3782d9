// Scrolling rows and columns, the bars' ranges and pages, and bringing a
// cell into view.
#include "grid_geometry_fixture.h"
#include "lib/grid/grid_bands.h"
#include "lib/panels/scroll_bar_settings.h"

// Asks for rows past both ends and reads back where the grid stopped. The last allowed top row is
// count - RowsPerPage, so the final page stays full, and a negative row becomes row 0.
TEST_F(GridGeometryTest, ScrollingPastTheLastPageStopsAtIt) {
    TQzGrid* grid = ShownGrid(300, 200, 2, 40);
    const TQzGridGeometry& g = G(grid);
    const Integer count = static_cast<Integer>(grid->VisibleRows().size());
    Integer changes = 0;
    grid->OnTopRowChanged = TNotifyEvent([&](TObject*) { ++changes; });
    grid->ScrollToRow(1000);
    EXPECT_EQ(g.TopRow, count - g.RowsPerPage);
    // RowsOrigin is what is added to a row's own Top to get its place in the grid, so the top row
    // lands exactly on RowsRect.Top.
    EXPECT_EQ(g.RowsOrigin, g.RowsRect.Top - grid->VisibleRows()[static_cast<size_t>(g.TopRow)]->Top());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grid->VertScrollBar()->Position(), g.TopRow);
    EXPECT_EQ(grid->VertScrollBar()->Range(), count);
    EXPECT_EQ(grid->VertScrollBar()->Page(), g.RowsPerPage);
    grid->ScrollToRow(-5);
    EXPECT_EQ(g.TopRow, 0);
    EXPECT_EQ(g.RowsOrigin, 0);
}

TEST_F(GridGeometryTest, ScrollingColumnsLeavesNoRoomRightOfTheLastColumn) {
    TQzGrid* grid = ShownGrid(300, 200, 6, 3, 100);
    const TQzGridGeometry& g = G(grid);
    ASSERT_EQ(g.ScrollStops.size(), 6u);
    grid->ScrollToColumn(5);
    const TQzGridColumnGeometry& last = Column(grid, 5)->Geometry();
    // The offset stops where the right edge of the last column meets the right of ScrollRect, yet
    // LeftColumn still reports the column that was asked for.
    EXPECT_EQ(last.Right + g.HorzOffset, g.ScrollRect.Right);
    EXPECT_EQ(g.LeftColumn, 5);
    grid->ScrollToColumn(2);
    EXPECT_EQ(g.HorzOffset, g.ScrollRect.Left - Column(grid, 2)->Geometry().Left);
    EXPECT_EQ(grid->HorzScrollBar()->Position(), 2);
    // The horizontal bar counts scroll stops, here one for each of the six columns, and not
    // pixels.
    EXPECT_EQ(grid->HorzScrollBar()->Range(), 6);
    EXPECT_EQ(grid->HorzScrollBar()->Page(), g.StopsPerPage);
    // Rectangles follow the offset.
    EXPECT_EQ(Column(grid, 2)->GetTitleRect().Left, g.ScrollRect.Left);
}

TEST_F(GridGeometryTest, PageStepsCountWhatFitsFromTheTopRow) {
    TQzGrid* grid = ShownGrid(300, 200, 2, 40);
    const TQzGridGeometry& g = G(grid);
    // A step down is one row less than a page, so a row of the old page stays in view. At the top,
    // with no row above, the step up is still 1 and not 0.
    EXPECT_EQ(grid->GetPageDownStep(true), g.RowsPerPage - 1);
    EXPECT_EQ(grid->GetPageUpStep(true), 1);
    grid->ScrollToRow(20);
    EXPECT_EQ(grid->GetPageUpStep(true), g.RowsPerPage - 1);
}

TEST_F(GridGeometryTest, MakingACellVisibleScrollsTheLeastNeeded) {
    TQzGrid* grid = ShownGrid(300, 200, 6, 40, 100);
    const TQzGridGeometry& g = G(grid);
    // The column index comes first, then the row index.
    grid->MakeCellVisible(4, 30);
    // The row ends at the bottom of the rows area, the column at the right.
    const TQzCustomGridNode* row = grid->VisibleRows()[30];
    // The two bounds pin the row from both sides: its bottom fits, but one more row height below
    // it would not, so the grid scrolled no further than it had to.
    EXPECT_LE(g.RowsOrigin + row->Bottom(), g.RowsRect.Bottom);
    EXPECT_GT(g.RowsOrigin + row->Bottom() + grid->GetRowHeight(), g.RowsRect.Bottom);
    EXPECT_LE(Column(grid, 4)->GetTitleRect().Right, g.ScrollRect.Right);
    EXPECT_GE(Column(grid, 4)->GetTitleRect().Left, g.ScrollRect.Left);
    // Going back up makes the row the top row.
    grid->MakeCellVisible(0, 3);
    EXPECT_EQ(g.TopRow, 3);
    EXPECT_EQ(g.LeftColumn, 0);
}

TEST_F(GridGeometryTest, AViewAtItsLeftEdgeStaysThereWhenAColumnAppearsLeftOfIt) {
    TQzGrid* grid = ShownGrid(300, 200, 6, 3, 100);
    const TQzGridGeometry& g = G(grid);
    Column(grid, 0)->SetVisible(false);
    grid->Rebuild();
    ASSERT_EQ(g.HorzOffset, 0);
    Column(grid, 0)->SetVisible(true);
    grid->Rebuild();
    // The offset stays 0 instead of making up for the width of the returning column, which would
    // leave column 0 out of view on the left.
    EXPECT_EQ(g.HorzOffset, 0);
    EXPECT_EQ(Column(grid, 0)->GetTitleRect().Left, g.ScrollRect.Left);
    // A view scrolled away from its left edge keeps its left column.
    grid->ScrollToColumn(2);
    Column(grid, 0)->SetVisible(false);
    grid->Rebuild();
    // LeftColumn is still 2 with column 0 hidden, so it is an index among all columns and not
    // among the shown ones.
    EXPECT_EQ(g.LeftColumn, 2);
    EXPECT_EQ(Column(grid, 2)->GetTitleRect().Left, g.ScrollRect.Left);
}
