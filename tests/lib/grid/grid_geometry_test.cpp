// The layout pass on real grids: the areas stacked from top to bottom, the
// bands and columns across the width, the rows of a band filling the
// header and the row, and the rows' vertical places.
#include "grid_geometry_fixture.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_progress_settings.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/panels/scroll_bar_settings.h"

// The test walks the stack with each area starting where the one before ends, so a gap or an
// overlap shows at the boundary where it arises. The sizes themselves depend on the font and are
// only required to be above zero.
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
    // No filter is active, so the filter bar takes no height and its top falls on the bottom edge
    // of the content.
    EXPECT_EQ(g.FilterBarTop, g.ContentRect.Bottom);
    EXPECT_GT(g.FooterHeight, 0);
    // The footer is placed from the bottom upwards and the rows get what remains between it and
    // the header.
    EXPECT_EQ(g.FooterTop, g.FilterBarTop - g.FooterHeight);
    EXPECT_EQ(g.RowsRect.Bottom, g.FooterTop);
    EXPECT_EQ(g.DataRect.Left, g.RowsRect.Left + g.IndicatorWidth);
    // The scrolling area reaches from the bands down through the footer; the grouping panel lies
    // above it and stays out of sideways scrolling.
    EXPECT_EQ(g.ScrollRect.Top, g.BandsTop);
    EXPECT_EQ(g.ScrollRect.Bottom, g.FilterBarTop);
    // The rows follow each other from the first pixel under the header.
    Integer y = g.RowsRect.Top;
    for (TQzCustomGridNode* node : grid->VisibleRows()) {
        // Node positions are relative to RowsOrigin, so the origin has to be added to get client
        // coordinates.
        EXPECT_EQ(node->Top() + g.RowsOrigin, y);
        // Without group footers or a height handler, each row is exactly the common row height.
        EXPECT_EQ(node->Bottom() - node->Top(), grid->GetRowHeight());
        y += node->Bottom() - node->Top();
    }
    EXPECT_EQ(grid->GetRowsBottom(), y);
}

TEST_F(GridGeometryTest, HiddenPartsTakeNoRoom) {
    TQzGrid* grid = ShownGrid(400, 300);
    grid->HeaderCfg()->SetVisible(false);
    grid->Indicator()->SetVisible(false);
    // No Rebuild is called after the two changes: the geometry asked for must already take them
    // into account.
    const TQzGridGeometry& g = G(grid);
    // The grouping panel and the bands were not switched on, so with the header hidden nothing is
    // left above the rows.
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
        // Each column has to start at the right edge of the one before, so rounding may not leave
        // a pixel between them.
        EXPECT_EQ(Column(grid, i)->Geometry().Left, x);
        x = Column(grid, i)->Geometry().Right;
    }
    // Three columns of 50 fall well short of the grid's 401 pixels, so they reach the right edge
    // only by being stretched.
    EXPECT_EQ(x, g.ContentRect.Right);
    EXPECT_EQ(grid->Bands()->Items(0)->Geometry().Right, g.ContentRect.Right);
}

// Rows added or opened until the vertical bar shows take its room from the
// fitted columns: the last one ends at the bar, not under it.
TEST_F(GridGeometryTest, AFittedGridMakesRoomForTheBarItsRowsBringOn) {
    TQzGrid* grid = ShownGrid(401, 200, 3, 2, 50);
    grid->SetAdjustGrid(true);
    // The starting state is checked because the test would show nothing if the bar were there from
    // the outset.
    ASSERT_FALSE(grid->VertScrollBar()->IsScrollable()) << "two rows fit";
    const Integer wholeWidth = grid->ClientRect().Right;
    AddRows(grid, 30);
    // The pending messages are handled first, so that the bar and the layout following from it are
    // in place when they are looked at.
    ProcessPendingMessages();
    ASSERT_TRUE(grid->VertScrollBar()->IsScrollable()) << "the rows no longer fit";
    const Integer room = grid->ClientRect().Right;
    // If the client area did not shrink, the comparisons below would pass even for columns that
    // ignore the bar.
    ASSERT_LT(room, wholeWidth) << "the bar takes its room from the client area";
    const TQzGridGeometry& g = G(grid);
    EXPECT_EQ(g.ContentRect.Right, room);
    EXPECT_EQ(Column(grid, 2)->Geometry().Right, room);
    EXPECT_EQ(grid->Bands()->Items(0)->Geometry().Right, room);
}

TEST_F(GridGeometryTest, ABandNarrowerThanItsColumnsMinimumIsWidenedAndKeepsIt) {
    TQzGrid* grid = ShownGrid(400, 200, 2, 0, 40);
    TQzGridBand* band = grid->Bands()->Items(0);
    // The band is asked to be 30 wide while one of its columns needs 100, so the request cannot be
    // met.
    band->SetWidth(30);
    Column(grid, 0)->SetMinWidth(100);
    grid->Rebuild();
    // The other column's minimum is its margins and the row line.
    const Integer other = Column(grid, 1)->GetMinWidth();
    EXPECT_EQ(band->Geometry().MinWidthPx, 100 + other);
    // The band's own Width is changed, not just its laid-out edges: the 30 is replaced by one more
    // than the minimum.
    EXPECT_EQ(band->Width(), 100 + other + 1);
}

TEST_F(GridGeometryTest, TheRowsOfABandFillTheHeaderTheFirstTakingTheRemainder) {
    TQzGrid* grid = ShownGrid(400, 300, 4, 1, 60);
    // The columns are collected before one of them changes band, since that move reorders the
    // collection and indexes would then point elsewhere.
    const std::vector<TQzCustomGridColumn*> columns = ColumnList(grid);
    grid->Bands()->Add();
    grid->BeginGridUpdate();
    grid->Bands()->Items(0)->SetWidth(180);
    // Each of the three columns gets a row of its own within the band, so their titles stand one
    // above the other.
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
        // The title is measured at the width the layout gave it, because the height of a wrapped
        // caption depends on that width.
        measured.push_back(columns[static_cast<size_t>(i)]->GetTitleHeight(c.Right - c.Left));
        sum += measured.back();
    }
    // What the tall neighbour adds beyond the three measured titles is shared out among them. With
    // 7 pixels over, each gets 7 / 3 = 2 and the first 7 % 3 = 1 rows get one more, so the
    // additions are 3, 2 and 2.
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
    // A column alone in its band takes the whole header height.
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
    // The lines are toggled only when the measured height is even, so the height ends up odd on
    // whatever font the test runs with.
    grid->RowsCfg()->SetHorzLines(plain % 2 == 0 ? !grid->RowsCfg()->HorzLines() : grid->RowsCfg()->HorzLines());
    grid->Rebuild();
    const Integer odd = Column(grid, 0)->GetCellHeight();
    ASSERT_EQ(odd % 2, 1);
    // An odd cell height is rounded up to the next even one, so 17 would become 18.
    EXPECT_EQ(G(grid).CellHeight, odd + 1);
    // Odd plus 10 is odd again, so the least height is rounded up in its turn: 17 + 10 = 27 gives
    // 28, which is odd + 11.
    grid->RowsCfg()->SetMinHeight(odd + 10);
    grid->Rebuild();
    EXPECT_EQ(grid->GetRowHeight(), odd + 11);
    grid->OnItemHeight = TQzGridNotifyItemHeight([](TObject*, Integer row, Integer& height) {
        // Only the second row gets a height of its own, and an odd one: 17 has to come out as 18.
        if (row == 1) height = 17;
    });
    grid->Rebuild();
    EXPECT_EQ(grid->VisibleRows()[1]->Height(), 18);
    // The row below must start after the changed height and not after the common one.
    EXPECT_EQ(grid->VisibleRows()[2]->Top(), grid->VisibleRows()[1]->Top() + 18);
}

TEST_F(GridGeometryTest, PagesHoldAtLeastOneRowAndOneStop) {
    TQzGrid* grid = ShownGrid(60, 40, 3, 4, 200);
    const TQzGridGeometry& g = G(grid);
    // Not even one whole row fits, so a plain division would give a page of no rows, and paging
    // would not move.
    ASSERT_LT(g.RowsRect.Height(), grid->GetRowHeight());
    EXPECT_EQ(g.RowsPerPage, 1);
    EXPECT_EQ(g.ScrollStops.size(), 3u);
    // Each column is 200 wide in a grid of 60, so no stop fits whole and the page is still one.
    EXPECT_EQ(g.StopsPerPage, 1);
}

TEST_F(GridGeometryTest, RowsPerPageCountsFromTheLastRowUpwards) {
    TQzGrid* grid = ShownGrid(300, 200, 2, 30);
    const TQzGridGeometry& g = G(grid);
    // The division drops the remainder, so a row cut off at the bottom does not count towards the
    // page.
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
    // Bands are numbered by index: 0 is the left-fixed run, 1 and 2 scroll, and 3 is the
    // right-fixed run.
    EXPECT_EQ(g.FirstLeftFixed, 0);
    EXPECT_EQ(g.LastLeftFixed, 0);
    EXPECT_EQ(g.FirstScrollBand, 1);
    EXPECT_EQ(g.LastScrollBand, 2);
    EXPECT_EQ(g.FirstRightFixed, 3);
    EXPECT_TRUE(grid->Bands()->Items(3)->Geometry().IsFirstRightFixed);
    // Unfitted, the right-fixed band ends at the right edge and the last
    // scrolling band reaches it.
    EXPECT_EQ(grid->Bands()->Items(3)->Geometry().Right, g.ContentRect.Right);
    // Four bands of 60 leave much of the 500 pixels free, and the last scrolling band takes up the
    // space in front of the right-fixed one.
    EXPECT_EQ(grid->Bands()->Items(2)->Geometry().Right, grid->Bands()->Items(3)->Geometry().Left);
    EXPECT_EQ(g.ScrollRect.Left, grid->Bands()->Items(1)->Geometry().Left);
    EXPECT_EQ(g.ScrollRect.Right, grid->Bands()->Items(3)->Geometry().Left);
    // Scroll stops are the columns of the scrolling bands only.
    EXPECT_EQ(g.ScrollStops, (std::vector<Integer>{1, 2}));
}

TEST_F(GridGeometryTest, GroupRowsAndTheFootersClosingNestedGroups) {
    TQzGrid* grid = ShownGrid(400, 300, 3, 0);
    const std::vector<TQzCustomGridColumn*> columns = ColumnList(grid);
    grid->BeginGridUpdate();
    grid->GroupSummary()->SetVisible(true);
    // The least height is odd so that the rounding to even numbers can be seen on the group rows.
    grid->Grouping()->Rows()->SetMinHeight(41);
    for (const char* outer : {"a", "a", "b"}) {
        TQzCustomGridNode* node = grid->Root()->AddChild();
        node->SetValue(columns[0]->Id(), String(outer));
        node->SetValue(columns[1]->Id(), String("x"));
    }
    grid->EndGridUpdate();
    grid->BeginGridUpdate();
    columns[0]->SetGroupIndex(0);
    columns[1]->SetGroupIndex(1);
    grid->EndGridUpdate();
    // Rows below a closed group are not among the visible ones, so everything is opened before
    // counting.
    grid->FullExpand();
    grid->Rebuild();
    const TQzGridGeometry& g = G(grid);
    // a, a/x, row, row, b, b/x, row
    const auto& rows = grid->VisibleRows();
    // Two outer groups, two inner groups and the three data rows make seven.
    ASSERT_EQ(rows.size(), 7u);
    ASSERT_GT(g.GroupFooterHeight, 0);
    EXPECT_EQ(rows[0]->Height(), 42) << "a group row is as high as the least height, made even";
    // The first data row of "a/x" closes no group, so it has no footer beneath it.
    EXPECT_EQ(rows[2]->Bottom() - rows[2]->Top(), grid->GetRowHeight());
    // The last row of "a/x" closes its own group and "a" with it.
    EXPECT_TRUE(rows[3]->ClosesGroupLevel());
    // Footers are not rows of their own: their height is added to the row that closes the groups,
    // here once for "a/x" and once for "a".
    EXPECT_EQ(rows[3]->Bottom() - rows[3]->Top(), grid->GetRowHeight() + 2 * g.GroupFooterHeight);
    EXPECT_EQ(rows[4]->Top(), rows[3]->Bottom());
    EXPECT_EQ(rows[6]->Bottom() - rows[6]->Top(), grid->GetRowHeight() + 2 * g.GroupFooterHeight);
    // Each of the two footers is hit as a group footer.
    const TRect inner = columns[2]->GetGroupFooterRect(rows[3], rows[3]->Level());
    const TRect outer = columns[2]->GetGroupFooterRect(rows[3], rows[3]->Level() - 1);
    // The inner group's footer comes first and the outer one directly below it.
    EXPECT_EQ(outer.Top, inner.Top + g.GroupFooterHeight);
    Integer dx = 0, dy = 0, row = 0, col = 0;
    // The point lies one pixel inside the outer footer, and the hit is reported for row 3, the row
    // that carries it. Note that dy comes before dx in the arguments.
    EXPECT_EQ(grid->HitTest(outer.Left + outer.Width() / 2, outer.Top + 1, dy, dx, row, col), ghaGroupFooter);
    EXPECT_EQ(row, 3);
}

TEST_F(GridGeometryTest, ClearingTheFiltersBringsTheRowsBack) {
    TQzGrid* grid = ShownGrid(400, 300, 1, 4);
    TQzCustomGridColumn* column = Column(grid, 0);
    grid->BeginGridUpdate();
    column->SetFilterOperator1(gfoEqual);
    column->SetFilterOperand1(String("r1"));
    column->SetFilterAct(true);
    grid->EndGridUpdate();
    // Of the values "r0" to "r3" only one equals "r1".
    ASSERT_EQ(grid->VisibleRows().size(), 1u);
    grid->ClearFilters();
    // Clearing switches the column's filter off as well, so it does not come back with the next
    // rebuild.
    EXPECT_FALSE(column->FilterAct());
    EXPECT_EQ(grid->VisibleRows().size(), 4u);
    EXPECT_TRUE(grid->GetDisplayFilter().empty());
}

TEST_F(GridGeometryTest, TheDesignerAndTheDropDownAsk) {
    TQzGrid* grid = ShownGrid(400, 300, 2, 2);
    const TRect title = Column(grid, 0)->GetTitleRect();
    const TRect cell = Column(grid, 1)->GetCellRect(grid->VisibleRows()[0]);
    // An answer of 1 means that the grid wants the mouse at this point for itself even in the
    // designer; 0 leaves the click to the designer.
    const auto designAsks = [&](TPoint at) { return grid->Perform(CM_DESIGNHITTEST, 0, PointToLParam(at)); };
    EXPECT_EQ(designAsks(TPoint{title.Left + 5, title.Top + 2}), 1);
    EXPECT_EQ(designAsks(TPoint{cell.Left + 5, cell.Top + 2}), 0);
    EXPECT_NE(grid->Perform(WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
    grid->SetDropDown(true);
    EXPECT_EQ(designAsks(TPoint{cell.Left + 5, cell.Top + 2}), 1);
    // MA_NOACTIVATE lets the click through without activating the window, so the control that
    // dropped the grid down keeps the activation.
    EXPECT_EQ(grid->Perform(WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
}

TEST_F(GridGeometryTest, AValueOrZeroReadsNullAsTheZeroOfTheType) {
    TQzGrid* grid = GridWithColumns({dtyInteger, dtyString});
    // The new row has no values yet, so both columns read as null.
    TQzCustomGridNode* node = grid->Root()->AddChild();
    Variant value;
    Column(grid, 0)->GetValueOrZero(node, value);
    EXPECT_FALSE(VarIsNull(value));
    EXPECT_EQ(value.AsInteger(), 0);
    // The same variable is passed again, so the integer left from the first call must be replaced
    // by the string type's own zero.
    Column(grid, 1)->GetValueOrZero(node, value);
    EXPECT_EQ(value.AsString(), "");
    node->SetValue(Column(grid, 0)->Id(), Integer(7));
    Column(grid, 0)->GetValueOrZero(node, value);
    EXPECT_EQ(value.AsInteger(), 7);
}

namespace {

TEST_F(GridGeometryTest, AProgressBarCellIsTallEnoughForItsMarginsAndBevels) {
    TQzGrid* grid = ShownGrid(400, 300, 2, 3);
    TQzCustomGridColumn* text = Column(grid, 0);
    TQzCustomGridColumn* bar = Column(grid, 1);
    bar->SetDataType(dtyInteger);
    bar->SetInplaceType(gitProgressBar);
    TQzGridInpProgressBar& look = *bar->InpProgressBar();
    // Every margin, border and bevel is set to nothing first, so that the later difference
    // consists of the added parts alone.
    look.SetBevelOuter(besNone);
    look.SetBevelInner(besNone);
    look.SetBorderWidth(0);
    look.SetExternalMargin(0);
    look.SetInternalMargin(0);
    const Integer plain = bar->GetCellHeight();
    EXPECT_LE(plain, text->GetCellHeight()) << "without margins the bar takes no more than a text cell";
    look.SetExternalMargin(3);
    look.SetBevelOuter(besSingle);
    look.SetBorderWidth(2);
    look.SetBevelInner(besSingle);
    look.SetInternalMargin(1);
    // Each part counts at the top and at the bottom: margin 2 * 3 = 6, outer bevel 2, border 2 * 2
    // = 4, inner bevel 2 and inner margin 2 * 1 = 2, which makes 16.
    EXPECT_EQ(bar->GetCellHeight(), plain + 6 + 2 + 4 + 2 + 2);
    grid->Rebuild();
    EXPECT_GE(grid->GetRowHeight(), plain + 16) << "the rows make room for the bar";
}

}  // namespace
