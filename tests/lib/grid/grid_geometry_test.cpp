// The layout pass on real grids: the areas stacked from top to bottom, the
// bands and columns across the width, the rows of a band filling the
// header and the row, and the rows' vertical places.
#include "grid_geometry_fixture.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"

TEST_F(GridGeometryTest, TheAreasFollowEachOtherFromTopToBottom) {
    TQzGrid* grid = ShownGrid(400, 300);
    grid->Grouping()->SetVisible(true);
    grid->BandsCfg()->SetVisible(true);
    grid->TotalSummary()->SetVisible(true);
    grid->Indicator()->SetVisible(true);
    grid->Rebuild();
    const TQzGridGeometry& g = G(grid);
    EXPECT_EQ(g.ContentRect, grid->ClientRect());
    EXPECT_EQ(g.GroupingTop, g.ContentRect.Top);
    EXPECT_GT(g.GroupingHeight, 0);
    EXPECT_EQ(g.BandsTop, g.GroupingTop + g.GroupingHeight);
    EXPECT_GT(g.BandsHeight, 0);
    EXPECT_EQ(g.HeaderTop, g.BandsTop + g.BandsHeight);
    EXPECT_GT(g.HeaderHeight, 0);
    EXPECT_EQ(g.RowsRect.Top, g.HeaderTop + g.HeaderHeight);
    EXPECT_EQ(g.FilterBarTop, g.ContentRect.Bottom);
    EXPECT_GT(g.FooterHeight, 0);
    EXPECT_EQ(g.FooterTop, g.FilterBarTop - g.FooterHeight);
    EXPECT_EQ(g.RowsRect.Bottom, g.FooterTop);
    EXPECT_EQ(g.DataRect.Left, g.RowsRect.Left + g.IndicatorWidth);
    EXPECT_EQ(g.ScrollRect.Top, g.BandsTop);
    EXPECT_EQ(g.ScrollRect.Bottom, g.FilterBarTop);
    // The rows follow each other from the first pixel under the header.
    Integer y = g.RowsRect.Top;
    for (TQzCustomGridNode* node : grid->VisibleRows()) {
        EXPECT_EQ(node->Top() + g.RowsOrigin, y);
        EXPECT_EQ(node->Bottom() - node->Top(), grid->GetRowHeight());
        y += node->Bottom() - node->Top();
    }
    EXPECT_EQ(grid->GetRowsBottom(), y);
}

TEST_F(GridGeometryTest, HiddenPartsTakeNoRoom) {
    TQzGrid* grid = ShownGrid(400, 300);
    grid->HeaderCfg()->SetVisible(false);
    grid->Indicator()->SetVisible(false);
    const TQzGridGeometry& g = G(grid);
    EXPECT_EQ(g.RowsRect.Top, g.ContentRect.Top);
    EXPECT_EQ(g.FooterHeight, 0);
    EXPECT_EQ(g.IndicatorWidth, 0);
    EXPECT_EQ(g.DataRect, g.RowsRect);
}

TEST_F(GridGeometryTest, AFittedGridFillsTheWidthExactly) {
    TQzGrid* grid = ShownGrid(401, 200, 3, 2, 50);
    grid->SetAdjustGrid(true);
    const TQzGridGeometry& g = G(grid);
    Integer x = g.DataRect.Left;
    for (Integer i = 0; i < 3; ++i) {
        EXPECT_EQ(Column(grid, i)->Geometry().Left, x);
        x = Column(grid, i)->Geometry().Right;
    }
    EXPECT_EQ(x, g.ContentRect.Right);
    EXPECT_EQ(grid->Bands()->Items(0)->Geometry().Right, g.ContentRect.Right);
}

TEST_F(GridGeometryTest, ABandNarrowerThanItsColumnsMinimumIsWidenedAndKeepsIt) {
    TQzGrid* grid = ShownGrid(400, 200, 2, 0, 40);
    TQzGridBand* band = grid->Bands()->Items(0);
    band->SetWidth(30);
    Column(grid, 0)->SetMinWidth(100);
    grid->Rebuild();
    // The other column's minimum is its margins and the row line.
    const Integer other = Column(grid, 1)->GetMinWidth();
    EXPECT_EQ(band->Geometry().MinWidthPx, 100 + other);
    EXPECT_EQ(band->Width(), 100 + other + 1);
}

TEST_F(GridGeometryTest, TheRowsOfABandFillTheHeaderTheFirstTakingTheRemainder) {
    TQzGrid* grid = ShownGrid(400, 300, 4, 1, 60);
    const std::vector<TQzCustomGridColumn*> columns = ColumnList(grid);
    grid->Bands()->Add();
    grid->BeginGridUpdate();
    grid->Bands()->Items(0)->SetWidth(180);
    for (Integer i = 0; i < 3; ++i) columns[static_cast<size_t>(i)]->SetRowIndex(i);
    // A narrow title that wraps a long caption makes the other band's header tall.
    columns[3]->SetBandIndex(1);
    columns[3]->SetCaption("a caption long enough to wrap over many many lines of its narrow title");
    grid->EndGridUpdate();
    const TQzGridGeometry& g = G(grid);
    std::vector<Integer> measured;
    Integer sum = 0;
    for (Integer i = 0; i < 3; ++i) {
        const TQzGridColumnGeometry& c = columns[static_cast<size_t>(i)]->Geometry();
        ASSERT_EQ(columns[static_cast<size_t>(i)]->RowIndex(), i);
        measured.push_back(columns[static_cast<size_t>(i)]->GetTitleHeight(c.Right - c.Left));
        sum += measured.back();
    }
    const Integer extra = g.HeaderHeight - sum;
    ASSERT_GE(extra, 3);
    ASSERT_NE(extra % 3, 0) << "the remainder is what this looks at";
    Integer top = 0;
    for (Integer i = 0; i < 3; ++i) {
        const TQzGridColumnGeometry& c = columns[static_cast<size_t>(i)]->Geometry();
        EXPECT_EQ(c.TitleTop, top);
        EXPECT_EQ(c.TitleHeight, measured[static_cast<size_t>(i)] + extra / 3 + (i < extra % 3 ? 1 : 0));
        top += c.TitleHeight;
    }
    EXPECT_EQ(top, g.HeaderHeight);
    EXPECT_EQ(columns[3]->Geometry().TitleHeight, g.HeaderHeight);
    // The cells of the three rows fill the row height the same way.
    const TQzGridColumnGeometry& last = columns[2]->Geometry();
    EXPECT_EQ(last.CellTop + last.CellHeight, grid->GetRowHeight());
    EXPECT_EQ(columns[3]->Geometry().CellHeight, grid->GetRowHeight());
}

TEST_F(GridGeometryTest, RowHeightsAreEven) {
    TQzGrid* grid = ShownGrid(400, 300, 1, 3);
    // One row line more or less makes the measured cell height odd.
    const Integer plain = Column(grid, 0)->GetCellHeight();
    grid->RowsCfg()->SetHorzLines(plain % 2 == 0 ? !grid->RowsCfg()->HorzLines() : grid->RowsCfg()->HorzLines());
    grid->Rebuild();
    const Integer odd = Column(grid, 0)->GetCellHeight();
    ASSERT_EQ(odd % 2, 1);
    EXPECT_EQ(G(grid).CellHeight, odd + 1);
    grid->RowsCfg()->SetMinHeight(odd + 10);
    grid->Rebuild();
    EXPECT_EQ(grid->GetRowHeight(), odd + 11);
    grid->OnItemHeight = TQzGridNotifyItemHeight([](TObject*, Integer row, Integer& height) {
        if (row == 1) height = 17;
    });
    grid->Rebuild();
    EXPECT_EQ(grid->VisibleRows()[1]->Height(), 18);
    EXPECT_EQ(grid->VisibleRows()[2]->Top(), grid->VisibleRows()[1]->Top() + 18);
}

TEST_F(GridGeometryTest, PagesHoldAtLeastOneRowAndOneStop) {
    TQzGrid* grid = ShownGrid(60, 40, 3, 4, 200);
    const TQzGridGeometry& g = G(grid);
    ASSERT_LT(g.RowsRect.Height(), grid->GetRowHeight());
    EXPECT_EQ(g.RowsPerPage, 1);
    EXPECT_EQ(g.ScrollStops.size(), 3u);
    EXPECT_EQ(g.StopsPerPage, 1);
}

TEST_F(GridGeometryTest, RowsPerPageCountsFromTheLastRowUpwards) {
    TQzGrid* grid = ShownGrid(300, 200, 2, 30);
    const TQzGridGeometry& g = G(grid);
    EXPECT_EQ(g.RowsPerPage, g.RowsRect.Height() / grid->GetRowHeight());
    EXPECT_EQ(static_cast<Integer>(g.ScrollStops.size()), 2);
}

TEST_F(GridGeometryTest, FixedBandsRunAtBothEnds) {
    TQzGrid* grid = ShownGrid(500, 200, 4, 1, 60);
    BandPerColumn(grid);
    grid->BeginGridUpdate();
    grid->Bands()->Items(0)->SetFixed(true);
    grid->Bands()->Items(3)->SetFixed(true);
    grid->EndGridUpdate();
    const TQzGridGeometry& g = G(grid);
    EXPECT_EQ(g.FirstLeftFixed, 0);
    EXPECT_EQ(g.LastLeftFixed, 0);
    EXPECT_EQ(g.FirstScrollBand, 1);
    EXPECT_EQ(g.LastScrollBand, 2);
    EXPECT_EQ(g.FirstRightFixed, 3);
    EXPECT_TRUE(grid->Bands()->Items(3)->Geometry().IsFirstRightFixed);
    // Unfitted, the right-fixed band ends at the right edge and the last
    // scrolling band reaches it.
    EXPECT_EQ(grid->Bands()->Items(3)->Geometry().Right, g.ContentRect.Right);
    EXPECT_EQ(grid->Bands()->Items(2)->Geometry().Right, grid->Bands()->Items(3)->Geometry().Left);
    EXPECT_EQ(g.ScrollRect.Left, grid->Bands()->Items(1)->Geometry().Left);
    EXPECT_EQ(g.ScrollRect.Right, grid->Bands()->Items(3)->Geometry().Left);
    // Scroll stops are the columns of the scrolling bands only.
    EXPECT_EQ(g.ScrollStops, (std::vector<Integer>{1, 2}));
}
