// Painting the grid: each cell in view through DrawCell, then the lines.
#include <algorithm>

#include "platform/controls/grids/custom_grid.h"

// Paints from one walk along each axis: AxisCellsInView gives the visible columns and rows, and
// each pairing with a visible area goes to DrawOneCell. That method works out the state, prepares
// the canvas and calls DrawCell for the content. The lines are drawn after the cells, from the
// same lists, and the space left over is filled last.
void TCustomGrid::Paint() {
    const TRect client = ClientRect();
    const std::vector<TAxisCell> cols = AxisCellsInView(ColAxis());
    const std::vector<TAxisCell> rows = AxisCellsInView(RowAxis());
    for (const TAxisCell& row : rows) {
        for (const TAxisCell& col : cols) {
            // The cell's own size is used and not LineEnd, which keeps the content off the grid
            // lines.
            const TRect rect{col.Start, row.Start, std::min(col.Start + FColWidths[size_t(col.Index)], client.Right),
                             std::min(row.Start + FRowHeights[size_t(row.Index)], client.Bottom)};
            if (rect.Width() > 0 && rect.Height() > 0) DrawOneCell(col.Index, row.Index, rect);
        }
    }
    DrawLines(cols, rows);
    // The area right of and below the last cell keeps the control's colour.
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(Color());
    const int right = cols.empty() ? 0 : cols.back().LineEnd;
    const int bottom = rows.empty() ? 0 : rows.back().LineEnd;
    if (right < client.Right) canvas->FillRect({right, 0, client.Right, client.Bottom});
    // This strip stops where the right-hand one begins. With cells ending at 260 in a client 320
    // wide, the first fill covers 260 to 320 and this one 0 to 260.
    if (bottom < client.Bottom) canvas->FillRect({0, bottom, std::min(right, client.Right), client.Bottom});
}

void TCustomGrid::DrawOneCell(int col, int row, const TRect& rect) {
    TGridDrawState state;
    const bool fixed = col < FFixedCols || row < FFixedRows;
    if (fixed) {
        state.Include(gdFixed);
    } else {
        const bool current = col == FCol && row == FRow;
        if (current && Focused()) state.Include(gdFocused);
        // The current cell keeps the normal colour inside a selected range, so it stands out,
        // unless one of the two options asks for it to be highlighted as well.
        if (Selection().Contains(col, row) &&
            (!current || FOptions.Contains(goDrawFocusSelected) || FOptions.Contains(goRowSelect)))
            state.Include(gdSelected);
    }
    if (FDefaultDrawing) {
        TCanvas* canvas = Canvas();
        canvas->Brush()->SetColor(fixed ? FFixedColor : state.Contains(gdSelected) ? clHighlight : Color());
        // Assigned afresh for each cell, or the highlight text colour of a selected cell would
        // carry over to the next.
        canvas->Font()->Assign(Font());
        if (state.Contains(gdSelected)) canvas->Font()->SetColor(clHighlightText);
        canvas->FillRect(rect);
    }
    DrawCell(col, row, rect, state);
    // Drawn after DrawCell so that the content does not cover it. In row selection no single cell
    // is marked.
    if (FDefaultDrawing && state.Contains(gdFocused) && !FOptions.Contains(goRowSelect)) {
        Canvas()->Brush()->SetColor(Color());
        Canvas()->DrawFocusRect(rect);
    }
}

// Does nothing, so without an override the cells show only the background and focus mark.
void TCustomGrid::DrawCell(int, int, const TRect&, TGridDrawState) {}

// Each cell is followed by its line on the right and below: black beside
// the fixed cells, silver between the scrolling ones.
void TCustomGrid::DrawLines(const std::vector<TAxisCell>& cols, const std::vector<TAxisCell>& rows) {
    if (FGridLineWidth <= 0 || cols.empty() || rows.empty()) return;
    TCanvas* canvas = Canvas();
    const int gridRight = cols.back().LineEnd;
    const int gridBottom = rows.back().LineEnd;
    for (const TAxisCell& col : cols) {
        const int x = col.Start + FColWidths[size_t(col.Index)];
        // When the line option for this part is off, LineEnd equals the end of the cell and there
        // is nothing to draw.
        if (col.LineEnd <= x) continue;
        canvas->Brush()->SetColor(col.Index < FFixedCols ? clBlack : clSilver);
        canvas->FillRect({x, 0, col.LineEnd, gridBottom});
    }
    // Rows come second, so where lines cross the row's colour wins.
    for (const TAxisCell& row : rows) {
        const int y = row.Start + FRowHeights[size_t(row.Index)];
        if (row.LineEnd <= y) continue;
        canvas->Brush()->SetColor(row.Index < FFixedRows ? clBlack : clSilver);
        canvas->FillRect({0, y, gridRight, row.LineEnd});
    }
}
