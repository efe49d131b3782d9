/*
 * Tests a grid's geometry, current cell, selection, scrolling and painting through its public
 * calls, simulated input and screen pixels. Most tests start from a small focused grid with known
 * cell sizes, so the expected rectangles and scroll positions can be worked out by hand. A cell
 * and the line after it take 21 by 11 pixels, and column 0 and row 0 are fixed and do not scroll.
 * Input goes through the display and needs the grid to have the focus; the tests settle the
 * message queue before checking its effect.
 */
#include <string>

#include "platform/controls/grids/draw_grid.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/keys.h"
#include "platform/windows/scroll_bars.h"
#include "tests/platform/controls/controls_fixture.h"

namespace {

// A grid of `cols` x `rows` cells of 20 x 10 pixels and 1-pixel lines,
// borderless at (0, 0) of a new form, focused.
class TDrawGridTest : public TControlsTest {
protected:
    // The form is shown before SetFocus, since a window that is not visible cannot take the focus.
    // Scroll bars are off by default, which leaves the whole of width by height for cells.
    TDrawGrid* NewGrid(int cols, int rows, int width, int height, TScrollStyle bars = ssNone) {
        TForm* form = NewForm(100, 100, 400, 300);
        auto* grid = new TDrawGrid(form);
        grid->SetScrollBars(bars);
        grid->SetBounds(0, 0, width, height);
        grid->SetColCount(cols);
        grid->SetRowCount(rows);
        grid->SetDefaultColWidth(20);
        grid->SetDefaultRowHeight(10);
        grid->SetParent(form);
        form->Show();
        grid->SetFocus();
        Settle();
        return grid;
    }
};

TEST_F(TDrawGridTest, CellRectsFollowWidthsLinesAndScrolling) {
    TDrawGrid* grid = NewGrid(10, 10, 100, 60);
    grid->SetColWidths(0, 30);
    EXPECT_EQ(grid->CellRect(0, 0), (TRect{0, 0, 30, 10}));
    // Column 0 takes 30 pixels and its line one more, so column 1 starts at 31. Row 1 starts at 11
    // for the same reason.
    EXPECT_EQ(grid->CellRect(1, 1), (TRect{31, 11, 51, 21}));
    EXPECT_EQ(grid->CellRect(2, 0), (TRect{52, 0, 72, 10}));
    // The last column in view is cut at the client edge; columns further right have no rectangle.
    EXPECT_EQ(grid->CellRect(4, 0), (TRect{94, 0, 100, 10}));
    EXPECT_EQ(grid->CellRect(5, 0), (TRect{}));
    // Counts only scrolling cells that fit whole: columns 1 to 3 end at 93, while column 4 is cut
    // at 100. Downwards, rows 1 to 4 end at 54 and row 5 is cut at 60.
    EXPECT_EQ(grid->VisibleColCount(), 3);
    EXPECT_EQ(grid->VisibleRowCount(), 4);

    // Scrolled, the fixed column stays and the next column follows it.
    grid->SetLeftCol(3);
    EXPECT_EQ(grid->CellRect(1, 0), (TRect{}));
    EXPECT_EQ(grid->CellRect(3, 0), (TRect{31, 0, 51, 10}));

    int col = 0;
    int row = 0;
    grid->MouseToCell(35, 15, col, row);
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 1);
    grid->MouseToCell(30, 5, col, row);  // the fixed line belongs to the cell before it
    EXPECT_EQ(col, 0);
    // One coordinate outside is enough to make both results -1, although y = 5 alone would lie in
    // row 0.
    grid->MouseToCell(-1, 5, col, row);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, -1);

    // Without lines the cells touch.
    grid->SetOptions({});
    EXPECT_EQ(grid->CellRect(3, 1), (TRect{30, 10, 50, 20}));
}

TEST_F(TDrawGridTest, CountsAndSizesAreChecked) {
    // A grid without a parent is enough here: counts, sizes and the current cell can be read
    // without a window. The current cell starts at 1, the first column that is not fixed.
    TDrawGrid fresh(nullptr);
    EXPECT_EQ(fresh.ColCount(), 5);
    EXPECT_EQ(fresh.ColWidths(4), 64);
    EXPECT_EQ(fresh.RowHeights(4), 24);
    EXPECT_EQ(fresh.Col(), 1);
    TDrawGrid* grid = NewGrid(3, 3, 100, 60);
    // At least one column or row must remain that is not fixed, so three fixed columns out of
    // three are refused, and so is a single row while one row is fixed.
    EXPECT_THROW(grid->SetFixedCols(3), EInvalidOperation);
    EXPECT_THROW(grid->SetRowCount(1), EInvalidOperation);
    EXPECT_THROW(grid->ColWidths(3), EListError);
    EXPECT_THROW(grid->SetRowHeights(-1, 5), EListError);
    grid->SetCol(2);
    grid->SetRow(2);
    // Shrinking keeps the current cell inside the grid.
    grid->SetColCount(2);
    grid->SetRowCount(2);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(TDrawGridTest, KeysMoveTheCurrentCellAndScrollItIntoView) {
    TDrawGrid* grid = NewGrid(10, 20, 100, 60);
    struct TCase {
        Word key;
        bool ctrl;
        int col;
        int row;
        int leftCol;
        int topRow;
    };
    // The cases form one walk from cell (1, 1): each starts where the one before ended, so their
    // order matters. Three columns and four rows fit whole. End therefore goes to column 9 with
    // column 7 leftmost, and Page Down goes from row 2 to 6 with row 3 on top. Page Up returns to
    // row 2 and scrolls only as far as needed, leaving row 2 on top. At the edges the keys change
    // nothing.
    const TCase cases[] = {
        {VK_RIGHT, false, 2, 1, 1, 1}, {VK_DOWN, false, 2, 2, 1, 1},   {VK_END, false, 9, 2, 7, 1},
        {VK_HOME, false, 1, 2, 1, 1},  {VK_NEXT, false, 1, 6, 1, 3},   {VK_PRIOR, false, 1, 2, 1, 2},
        {VK_END, true, 9, 19, 7, 16},  {VK_DOWN, false, 9, 19, 7, 16}, {VK_HOME, true, 1, 1, 1, 1},
        {VK_UP, false, 1, 1, 1, 1},    {VK_LEFT, false, 1, 1, 1, 1},
    };
    for (const TCase& c : cases) {
        // Ctrl has to be down while the key is handled and released before the next case, or it
        // would change the meaning of the keys that follow.
        if (c.ctrl) Display->KeyDown(VK_CONTROL);
        Press(c.key);
        if (c.ctrl) Display->KeyUp(VK_CONTROL);
        Settle();
        const std::string what = "key " + std::to_string(c.key) + (c.ctrl ? " with Ctrl" : "");
        EXPECT_EQ(grid->Col(), c.col) << what;
        EXPECT_EQ(grid->Row(), c.row) << what;
        EXPECT_EQ(grid->LeftCol(), c.leftCol) << what;
        EXPECT_EQ(grid->TopRow(), c.topRow) << what;
    }
}

TEST_F(TDrawGridTest, SelectCellCanRefuseAndClickFollowsEveryMove) {
    TDrawGrid* grid = NewGrid(5, 5, 200, 100);
    std::vector<std::string> log;
    grid->OnSelectCell = [&](TObject*, int col, int row, bool& canSelect) {
        // Only column 3 is refused. The attempt is logged either way, so the log shows refused
        // moves as a select without a click.
        canSelect = col != 3;
        log.push_back("select " + std::to_string(col) + "," + std::to_string(row));
    };
    // Logs the column as the grid reports it during the event, which proves that the move is
    // complete before OnClick fires.
    grid->OnClick = [&](TObject*) { log.push_back("click " + std::to_string(grid->Col())); };
    grid->SetCol(3);
    EXPECT_EQ(grid->Col(), 1);
    grid->SetCol(2);
    EXPECT_EQ(grid->Col(), 2);
    Press(VK_RIGHT);  // refused: stays on column 2
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"select 3,1", "select 2,1", "click 2", "select 3,1"}));

    // A click on a cell selects it; one on a fixed cell does not.
    log.clear();
    const TRect cell = grid->CellRect(4, 3);
    // Two pixels in from the corner keeps the click off the grid lines.
    ClickOn(grid, cell.Left + 2, cell.Top + 2);
    EXPECT_EQ(grid->Col(), 4);
    EXPECT_EQ(grid->Row(), 3);
    ClickOn(grid, 2, 2);
    EXPECT_EQ(grid->Col(), 4);
    // The mouse click gives one click entry, not one for the move and another for the button. The
    // click on the fixed cell adds nothing, not even a select.
    EXPECT_EQ(log, (std::vector<std::string>{"select 4,3", "click 4"}));

    // A double click reaches OnDblClick.
    int doubleClicks = 0;
    grid->OnDblClick = [&](TObject*) { ++doubleClicks; };
    const TPoint p = grid->ClientToScreen(TPoint{cell.Left + 2, cell.Top + 2});
    Display->DoubleClick(p.X, p.Y);
    Settle();
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(TDrawGridTest, RangeSelectionFollowsShiftAndTheOption) {
    TDrawGrid* grid = NewGrid(6, 6, 200, 100);
    Display->KeyDown(VK_SHIFT);
    Press(VK_RIGHT);
    Press(VK_DOWN);
    Display->KeyUp(VK_SHIFT);
    Settle();
    // The rectangle holds left, top, right and bottom cells, both ends included. The range runs
    // from the starting cell (1, 1) to the current one.
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 2, 2}));
    // Dragging the mouse spans a range too.
    const TRect from = grid->CellRect(3, 3);
    const TRect to = grid->CellRect(4, 4);
    const TPoint a = grid->ClientToScreen(TPoint{from.Left + 2, from.Top + 2});
    const TPoint b = grid->ClientToScreen(TPoint{to.Left + 2, to.Top + 2});
    // The pointer is placed before the button goes down, because the cell under it at that moment
    // becomes the fixed end of the range.
    Display->MouseMove(a.X, a.Y);
    Display->MouseDown();
    Display->MouseMove(b.X, b.Y);
    Display->MouseUp();
    Settle();
    EXPECT_EQ(grid->Selection(), (TGridRect{3, 3, 4, 4}));
    // Without goRangeSelect the selection is only ever the current cell.
    TGridOptions options = grid->Options();
    options.Exclude(goRangeSelect);
    grid->SetOptions(options);
    grid->SetCol(1);
    Display->KeyDown(VK_SHIFT);
    Press(VK_RIGHT);
    Display->KeyUp(VK_SHIFT);
    Settle();
    // The row is 4 because the drag left the current cell at its end, (4, 4), and SetCol changed
    // only the column.
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 4, 2, 4}));
    // goRowSelect selects whole rows.
    options.Include(goRowSelect);
    grid->SetOptions(options);
    // A whole row means columns 1 to 5; the fixed column 0 is not part of it.
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 4, 5, 4}));
}

TEST_F(TDrawGridTest, ScrollBarsScrollTheRows) {
    TDrawGrid* grid = NewGrid(3, 30, 100, 80, ssVertical);
    EXPECT_NE(GetWindowLongPtr(grid->Handle(), GWL_STYLE) & WS_VSCROLL, 0);
    // Sent straight to the window, so the scroll code is tested without depending on where the
    // bar's arrows are drawn.
    SendMessage(grid->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(grid->TopRow(), 2);
    SendMessage(grid->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    // In 80 pixels, rows 1 to 6 fit below the fixed row, so the last position puts row 24 on top
    // and row 29 ends at 76.
    EXPECT_EQ(grid->TopRow(), 30 - grid->VisibleRowCount());
    EXPECT_EQ(grid->CellRect(0, 29).Bottom <= grid->ClientHeight(), true);
    // A dragged thumb scrolls only with goThumbTracking.
    SendMessage(grid->Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5), 0);
    EXPECT_EQ(grid->TopRow(), 30 - grid->VisibleRowCount());
    grid->SetOptions(grid->Options() + TGridOptions{goThumbTracking});
    SendMessage(grid->Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5), 0);
    EXPECT_EQ(grid->TopRow(), 5);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(grid->Handle(), SB_VERT, &info);
    // The bar counts in rows: its position is the top row and its maximum the index of the last
    // row, 29 of 30.
    EXPECT_EQ(info.nPos, 5);
    EXPECT_EQ(info.nMax, 29);
}

// A month of a calendar: week numbers in the fixed column, day names in the
// fixed row, the current cell drawn as focused.
TEST_F(TDrawGridTest, PaintsACalendarLikeGrid) {
    // Room for the cells plus one line pixel after each column and row: 208 by 133. The cell sizes
    // set by the helper are replaced just below.
    TDrawGrid* grid = NewGrid(8, 7, 8 * 25 + 8, 7 * 18 + 7);
    grid->SetDefaultColWidth(25);
    grid->SetDefaultRowHeight(18);
    grid->SetOptions(grid->Options() - TGridOptions{goRangeSelect} + TGridOptions{goDrawFocusSelected});
    grid->SetDefaultDrawing(false);
    const char* names[] = {"", "Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    std::vector<std::string> states;
    // With default drawing off, this handler paints the background as well as the text. Fixed is
    // tested before focused for the background, so headings keep their own color. Column 7 is red
    // in the heading row too. Days count seven to a row, so cell (3, 2) shows (2 - 1) * 7 + 3 =
    // 10.
    grid->OnDrawCell = [&](TObject*, int col, int row, const TRect& rect, TGridDrawState state) {
        TCanvas* canvas = grid->Canvas();
        String text;
        if (row == 0) text = names[col];
        else if (col == 0) text = IntToStr(9 + row);
        else text = IntToStr((row - 1) * 7 + col);
        canvas->Brush()->SetColor(state.Contains(gdFixed) ? clBtnFace : state.Contains(gdFocused) ? clBlue : clWindow);
        canvas->Font()->SetColor(state.Contains(gdFocused) ? clWhite : col == 7 ? clRed : clWindowText);
        canvas->FillRect(rect);
        // Half of the space left over goes before the text: in a cell 25 wide, text 11 wide starts
        // 7 pixels in.
        canvas->TextRect(rect, rect.Left + (rect.Width() - canvas->TextWidth(text)) / 2,
                         rect.Top + (rect.Height() - canvas->TextHeight(text)) / 2, text);
        if (state.Contains(gdFocused)) states.push_back(std::to_string(col) + "," + std::to_string(row));
    };
    grid->SetCol(3);
    grid->SetRow(2);
    grid->Repaint();
    Settle();
    // The picture is for looking at; the checks below read the screen itself.
    Display->SaveScreenPng(TestOutputFile("draw_grid_calendar.png"));
    EXPECT_FALSE(states.empty());
    // Only the last entry counts, because the cell is moved in two steps and earlier paints may
    // have recorded the cells on the way.
    EXPECT_EQ(states.back(), "3,2");
    const TPoint origin = grid->ClientToScreen(TPoint{0, 0});
    const TRect focused = grid->CellRect(3, 2);
    const TRect fixed = grid->CellRect(2, 0);
    // One pixel in from the corner is background, clear of the centered text and of the lines.
    EXPECT_EQ(Display->GetScreenPixel(origin.X + focused.Left + 1, origin.Y + focused.Top + 1), ColorToRGB(clBlue));
    EXPECT_EQ(Display->GetScreenPixel(origin.X + fixed.Left + 1, origin.Y + fixed.Top + 1), ColorToRGB(clBtnFace));
    // The line right of the fixed column is black, the one between day cells silver.
    EXPECT_EQ(Display->GetScreenPixel(origin.X + 25, origin.Y + focused.Top + 1), ColorToRGB(clBlack));
    // Right lies just past the cell: column 3 covers 78 to 102, so x = 103 is the line.
    EXPECT_EQ(Display->GetScreenPixel(origin.X + focused.Right, origin.Y + focused.Top + 1), ColorToRGB(clSilver));

    // Moving the current cell repaints both cells.
    grid->SetCol(4);
    Settle();
    // No Repaint is called here, so the grid itself must have marked the old cell for drawing as
    // well as the new one.
    EXPECT_EQ(Display->GetScreenPixel(origin.X + focused.Left + 1, origin.Y + focused.Top + 1), ColorToRGB(clWindow));
    const TRect moved = grid->CellRect(4, 2);
    EXPECT_EQ(Display->GetScreenPixel(origin.X + moved.Left + 1, origin.Y + moved.Top + 1), ColorToRGB(clBlue));

    // Without the focus the current cell is drawn as any other, and again focused when it comes back.
    auto* other = new TFocusBox(grid->Owner());
    // Placed at x = 300, clear of the 208 pixel wide grid, so it cannot cover the sampled pixels.
    other->SetBounds(300, 0, 40, 20);
    other->SetParent(grid->Parent());
    other->SetFocus();
    Settle();
    EXPECT_EQ(Display->GetScreenPixel(origin.X + moved.Left + 1, origin.Y + moved.Top + 1), ColorToRGB(clWindow));
    grid->SetFocus();
    Settle();
    EXPECT_EQ(Display->GetScreenPixel(origin.X + moved.Left + 1, origin.Y + moved.Top + 1), ColorToRGB(clBlue));
}

}  // namespace
