// The hit test at the edges of every area: which code a client point gets,
// with the column, band, group or row it names.
#include "grid_geometry_fixture.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "platform/controls/core/screen.h"
#include "tests/support/driver.h"

namespace {

// Asks the grid for its hit code at chosen client points and compares the code, column and row
// with a table. The points are derived from rectangles the grid reports itself, so a test can step
// a few pixels to either side of an edge without fixed coordinates. CheckHits runs one table, and
// GroupedGrid supplies the grid that several tests share. For drop places a test first sets a drag
// state with SetHitDrag, after which the same titles and boxes answer with other codes. Rectangles
// have to be taken after the last change to the layout.
struct THitCase {
    const char* Name;
    Integer X, Y;
    TQzGridHitArea Area;
    Integer Col, Row;
};

// Uses EXPECT throughout, so a wrong point does not stop the rest of the table, and the traced
// name tells which entry failed.
void CheckHits(TQzGrid* grid, const std::vector<THitCase>& cases) {
    for (const THitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts at 0 and not at -1, so an expected -1 has to come from the hit test itself.
        Integer dx = 0, dy = 0, row = 0, col = 0;
        // The results are passed with dy before dx and row before col. All four are integers, so a
        // swap would still compile.
        EXPECT_EQ(grid->HitTest(c.X, c.Y, dy, dx, row, col), c.Area);
        EXPECT_EQ(col, c.Col);
        EXPECT_EQ(row, c.Row);
    }
}

class GridHitTest : public GridGeometryTest {
protected:
    // Three columns in one band; the third groups the rows, so two group
    // rows of two data rows each, all expanded, under an indicator.
    TQzGrid* GroupedGrid() {
        // Starts without rows, since the four rows below need group values of their own.
        TQzGrid* grid = ShownGrid(500, 320, 3, 0);
        grid->BeginGridUpdate();
        grid->Indicator()->SetVisible(true);
        grid->BandsCfg()->SetVisible(true);
        grid->Grouping()->SetVisible(true);
        grid->GroupSummary()->SetVisible(true);
        const Integer id0 = Column(grid, 0)->Id(), id2 = Column(grid, 2)->Id();
        for (const char* group : {"a", "a", "b", "b"}) {
            TQzCustomGridNode* node = grid->Root()->AddChild();
            // Column 1 gets no value in these rows; the tests only need its rectangles.
            node->SetValue(id0, String("x"));
            node->SetValue(id2, String(group));
        }
        grid->EndGridUpdate();
        // Grouped once the update has ended and all four rows are there.
        Column(grid, 2)->SetGroupIndex(0);
        // Expanded so that the data rows count as visible; the tests pick them from VisibleRows by
        // index.
        grid->FullExpand();
        // Comes last, so the rectangles read by the tests belong to the grouped and expanded rows.
        grid->Rebuild();
        return grid;
    }
};

}  // namespace

TEST_F(GridHitTest, EveryAreaAtItsEdges) {
    TQzGrid* grid = GroupedGrid();
    const TQzGridGeometry& g = G(grid);
    // Two group rows and four data rows: index 0 is the first group row, 1 and 2 are its data
    // rows, and 3 is the second group row.
    ASSERT_EQ(grid->VisibleRows().size(), 6u);
    const TRect band = grid->Bands()->Items(0)->HeaderRect();
    const TRect title0 = Column(grid, 0)->GetTitleRect();
    const TRect title1 = Column(grid, 1)->GetTitleRect();
    TQzCustomGridNode* groupRow = grid->VisibleRows()[0];
    TQzCustomGridNode* dataRow = grid->VisibleRows()[1];
    // The last data row of the first group. The group's footer belongs to it, which is why the
    // footer cell answers with row 2.
    TQzCustomGridNode* closing = grid->VisibleRows()[2];
    const TRect indicator = dataRow->IndicatorRect();
    const TRect groupLine = groupRow->LineRect();
    // This rectangle includes the group indentation: its left part answers as indentation, and the
    // content starts at Left + IndentWidth.
    const TRect cell0 = Column(grid, 0)->GetCellRect(dataRow);
    const TRect cell1 = Column(grid, 1)->GetCellRect(dataRow);
    const TRect footer1 = Column(grid, 1)->GetGroupFooterRect(closing, closing->Level());
    const TRect box = grid->Grouping()->Groups()->Items(0)->GetBoxRect();
    const Integer bandMiddle = band.Top + band.Height() / 2, titleMiddle = title0.Top + title0.Height() / 2;
    // The middle of the row keeps clear of the 3 pixels around its bottom edge, where the
    // indicator would answer as a resize edge.
    const Integer rowMiddle = cell0.Top + cell0.Height() / 2;
    // A footer without height would make the footer point below meaningless.
    ASSERT_GT(footer1.Height(), 0);
    // An edge reaches 3 pixels to both sides; at 4 pixels the title on that side answers. The
    // column result depends on the area: it is a band, column or group index, but for group rows
    // and row edges it holds the visible row and the row result is -1. So the bottom edge of
    // visible row 1 gives 1, -1, while a cell in that row gives its column and 1.
    CheckHits(grid,
              {
                  {"band right edge, 3 left", band.Right - 3, bandMiddle, ghaBandRightEdge, 0, -1},
                  {"band right edge, 3 right", band.Right + 3, bandMiddle, ghaBandRightEdge, 0, -1},
                  {"band strip's bottom line", band.Right, band.Bottom, ghaBandRightEdge, 0, -1},
                  {"4 right of the band", band.Right + 4, bandMiddle, ghaNone, -1, -1},
                  {"band header", band.Left + 10, bandMiddle, ghaBand, 0, -1},
                  {"title right edge, 3 left", title0.Right - 3, titleMiddle, ghaColumnRightEdge, 0, -1},
                  {"title right edge, 3 right", title0.Right + 3, titleMiddle, ghaColumnRightEdge, 0, -1},
                  {"4 left of the edge", title0.Right - 4, titleMiddle, ghaTitle, 0, -1},
                  {"4 right of the edge", title0.Right + 4, titleMiddle, ghaTitle, 1, -1},
                  {"last title's edge", title1.Right, titleMiddle, ghaColumnRightEdge, 1, -1},
                  {"row bottom edge, 3 above", indicator.Left + 2, indicator.Bottom - 3, ghaRowBottomEdge, 1, -1},
                  {"row bottom edge, 3 below", indicator.Left + 2, indicator.Bottom + 3, ghaRowBottomEdge, 1, -1},
                  {"indicator", indicator.Left + 2, rowMiddle, ghaIndicator, grid->FocusedColumnIndex(), 1},
                  {"group box", box.Left + 4, box.Top + 2, ghaGroupBox, 0, -1},
                  {"expand box", groupLine.Left + 2, groupLine.Top + groupLine.Height() / 2, ghaExpandButton, 0, -1},
                  {"rest of a group row", groupLine.Left + 40, groupLine.Top + groupLine.Height() / 2, ghaRow, 0, -1},
                  {"indentation of the first cell", cell0.Left + 2, rowMiddle, ghaCellIndent, 0, 1},
                  {"first cell's content", cell0.Left + g.IndentWidth, rowMiddle, ghaCell, 0, 1},
                  {"a cell's last pixel", cell1.Right - 1, rowMiddle, ghaCell, 1, 1},
                  {"group footer cell", footer1.Left + 2, footer1.Top + 1, ghaGroupFooter, 1, 2},
                  {"below the rows", cell1.Left + 2, grid->GetRowsBottom() + 5, ghaNone, -1, -1},
              });
}

TEST_F(GridHitTest, DistancesToTheEdgeOrCorner) {
    TQzGrid* grid = GroupedGrid();
    const TRect title0 = Column(grid, 0)->GetTitleRect();
    Integer dx = 0, dy = 0, row = 0, col = 0;
    ASSERT_EQ(grid->HitTest(title0.Right - 2, title0.Top + 3, dy, dx, row, col), ghaColumnRightEdge);
    // Distances are the target less the point: Right - (Right - 2) = 2.
    EXPECT_EQ(dx, 2);
    ASSERT_EQ(grid->HitTest(title0.Left + 5, title0.Top + 3, dy, dx, row, col), ghaTitle);
    // Inside a title the target is its top left corner, so a point 5 to the right and 3 below it
    // gives -5 and -3.
    EXPECT_EQ(dx, -5);
    EXPECT_EQ(dy, -3);
}

TEST_F(GridHitTest, AFittedGridHasNoHandlesAtItsRightEnd) {
    TQzGrid* grid = GroupedGrid();
    grid->SetAdjustGrid(true);
    // The rectangles are taken after the grid was fitted, as fitting may change the widths.
    const TRect band = grid->Bands()->Items(0)->HeaderRect();
    const TRect title1 = Column(grid, 1)->GetTitleRect();
    const TRect title0 = Column(grid, 0)->GetTitleRect();
    // One pixel inside the right end would be a resize edge in an ordinary grid. Here it answers
    // as plain band or title, while the edge between two titles can still be dragged.
    CheckHits(grid, {
                        {"band edge", band.Right - 1, band.Top + 2, ghaBand, 0, -1},
                        {"last title's edge", title1.Right - 1, title1.Top + 2, ghaTitle, 1, -1},
                        {"inner title edge", title0.Right, title0.Top + 2, ghaColumnRightEdge, 0, -1},
                    });
}

TEST_F(GridImagesTest, CellButtonsAndCheckMarksAreHit) {
    // Has to be narrower than the cell, or no point beside the mark would be left to test.
    AddUserImage(3, 13, 13, clBlack, false);
    TQzGrid* grid = ShownGrid(400, 200, 2, 2);
    Column(grid, 0)->SetInplaceType(gitButton);
    Column(grid, 1)->SetInplaceType(gitCheckBox);
    Column(grid, 1)->CheckImage()->SetImage("User", 3);
    grid->Rebuild();
    TQzCustomGridNode* node = grid->VisibleRows()[0];
    const TRect button = Column(grid, 0)->GetButtonRect(node);
    const TRect cell1 = Column(grid, 1)->GetInnerRect(node);
    // Without a width there would be no button for the first point to hit.
    ASSERT_GT(button.Width(), 0);
    // The leftmost pixel of the button already belongs to it, and the one before it to the cell.
    // The mark is hit in the middle of the cell but not at its left end, so the whole cell does
    // not act as a check box.
    CheckHits(grid,
              {
                  {"button", button.Left, button.Top, ghaCellButton, 0, 0},
                  {"beside the button", button.Left - 1, button.Top, ghaCell, 0, 0},
                  {"check mark", cell1.Left + cell1.Width() / 2, cell1.Top + cell1.Height() / 2, ghaCheckBox, 1, 0},
                  {"beside the mark", cell1.Left + 1, cell1.Top + cell1.Height() / 2, ghaCell, 1, 0},
              });
}

TEST_F(GridHitTest, TheLeftEdgeOfTheRightFixedRunOnlyWhileNotScrolled) {
    TQzGrid* grid = ShownGrid(300, 200, 4, 2, 120);
    BandPerColumn(grid);
    // Band 3 is the last of the four, so fixing it alone makes a fixed run at the right end.
    grid->Bands()->Items(3)->SetFixed(true);
    const TRect fixed = grid->Bands()->Items(3)->HeaderRect();
    const Integer y = fixed.Top + 2;
    CheckHits(grid, {{"left edge of the right-fixed band", fixed.Left + 3, y, ghaBandLeftEdge, 3, -1}});
    grid->ScrollToColumn(1);
    // Makes sure the grid really scrolled; otherwise the last check would test the same state
    // twice.
    ASSERT_LT(G(grid).HorzOffset, 0);
    Integer dx = 0, dy = 0, row = 0, col = 0;
    // The same point as before the scroll. Only the left edge code is ruled out, and what else
    // answers there is left open.
    EXPECT_NE(grid->HitTest(fixed.Left + 3, y, dy, dx, row, col), ghaBandLeftEdge);
}

TEST_F(GridHitTest, DropPlacesWhileDragging) {
    TQzGrid* grid = GroupedGrid();
    // With several title rows allowed, a title can also be dropped above or below another one, as
    // two of the cases expect.
    grid->HeaderCfg()->SetMultiRow(true);
    const TRect title0 = Column(grid, 0)->GetTitleRect();
    const TRect title1 = Column(grid, 1)->GetTitleRect();
    const TRect box = grid->Grouping()->Groups()->Items(0)->GetBoxRect();
    const TRect panel = grid->Grouping()->GetPanelRect();
    // The middle height avoids the strips at the top and bottom of a title, which mean above and
    // below during the drag.
    const Integer y = title0.Top + title0.Height() / 2;
    const Integer boxY = box.Top + box.Height() / 2;
    grid->SetHitDrag(ghdColumn, 0);
    // Column 0 is dragged. The left half of column 1 means a place before it, where column 0
    // already is, so the plain title code comes back; the right half is a real move. Past the last
    // box the column result is 1, the index a new group would get after the only one, 0.
    CheckHits(grid, {
                        {"next title's left half: no move", title1.Left + 2, y, ghaTitle, 1, -1},
                        {"next title's right half", title1.Right - 2, y, ghaDropAfter, 1, -1},
                        {"own title", title0.Left + 2, y, ghaTitle, 0, -1},
                        {"above a title of the same row", title1.Left + 4, title1.Top + 1, ghaDropAbove, 1, -1},
                        {"below a title of the same row", title1.Left + 4, title1.Bottom - 1, ghaDropBelow, 1, -1},
                        {"before the group box", box.Left + 2, boxY, ghaDropBeforeGroup, 0, -1},
                        {"after the group box", box.Right - 2, boxY, ghaDropAfterGroup, 0, -1},
                        {"panel end", box.Right + 10, boxY, ghaDropGroupEnd, 1, -1},
                    });
    grid->SetHitDrag(ghdGroupBox, 0);
    // While the group box is dragged, its own box and the far end of the panel give the same
    // answer, with 1 as the place after the last group. The left half of title 1 is now a real
    // drop place, because the grouped column is not in the header yet.
    CheckHits(grid, {
                        {"its own box", box.Left + 2, boxY, ghaGroupBox, 1, -1},
                        {"anywhere on the panel", panel.Right - 2, boxY, ghaGroupBox, 1, -1},
                        {"a title's left half", title1.Left + 2, y, ghaDropBefore, 1, -1},
                        {"a title's right half", title0.Right - 2, y, ghaDropAfter, 0, -1},
                    });
}

TEST_F(GridHitTest, BandDropPlaces) {
    TQzGrid* grid = ShownGrid(500, 200, 3, 1, 100);
    BandPerColumn(grid);
    grid->SetHitDrag(ghdBand, 0);
    const auto middle = [&](Integer b) { return grid->Bands()->Items(b)->HeaderRect().Top + 2; };
    const TRect b1 = grid->Bands()->Items(1)->HeaderRect(), b2 = grid->Bands()->Items(2)->HeaderRect();
    // Band 0 is dragged. The left half of band 1 would leave it where it is, so the plain band
    // code answers. The right half of band 1 and the left half of band 2 name the same gap, each
    // from its own side.
    CheckHits(grid, {
                        {"next band's left half", b1.Left + 10, middle(1), ghaBand, 1, -1},
                        {"next band's right half", b1.Right - 10, middle(1), ghaDropAfterBand, 1, -1},
                        {"band after next, left half", b2.Left + 10, middle(2), ghaDropBeforeBand, 2, -1},
                    });
}

TEST_F(GridHitTest, ResizeEdgesShowTheSplitCursors) {
    TQzGrid* grid = ShownGrid(400, 200, 2, 3);
    grid->Indicator()->SetVisible(true);
    // Rebuilt so that the row has an indicator rectangle to read below.
    grid->Rebuild();
    TDriver driver(*Form);
    const TRect title0 = Column(grid, 0)->GetTitleRect();
    const TRect indicator = grid->VisibleRows()[0]->IndicatorRect();
    const auto cursorAt = [&](TPoint point) {
        // The driver moves the pointer in screen coordinates, while the rectangles are in client
        // ones.
        const TPoint screen = grid->ClientToScreen(point);
        driver.Display().MouseMove(screen.X, screen.Y);
        // Lets the mouse move be handled before the cursor is read; without it the cursor could
        // still be the previous one.
        TDriver::Settle();
        return GetCursor();
    };
    EXPECT_EQ(cursorAt(TPoint{title0.Right - 1, title0.Top + 2}), Screen->Cursors(crHSplit));
    EXPECT_EQ(cursorAt(TPoint{indicator.Left + 2, indicator.Bottom - 1}), Screen->Cursors(crVSplit));
    // Ten pixels from the left is well inside the title, so the split cursor of the first check
    // has to be gone again.
    EXPECT_NE(cursorAt(TPoint{title0.Left + 10, title0.Top + 2}), Screen->Cursors(crHSplit));
}
