// The grid's keyboard and mouse: moving the current cell and extending the
// selection, and the scroll bar messages.
#include <algorithm>

#include "platform/controls/core/controls_messages.h"
#include "platform/controls/grids/custom_grid.h"
#include "platform/rtl/keys.h"

// Turns window messages, keys and mouse actions into calls of FocusCell, SetLeftCol, SetTopRow and
// ScrollMessage. The answer to WM_GETDLGCODE claims the arrow keys, and Tab when goTabs is set, so
// that a dialog does not use them for its own navigation before KeyDown sees them. MouseDown
// places the current cell and sets FSelecting, MouseMove extends the range from the anchor while
// that flag is set, and MouseUp clears it.
void TCustomGrid::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_GETDLGCODE:
            message.Result = DLGC_WANTARROWS | (FOptions.Contains(goTabs) ? LRESULT(DLGC_WANTTAB) : LRESULT(0));
            return;
        case WM_VSCROLL: ScrollMessage(message, true); return;
        case WM_HSCROLL: ScrollMessage(message, false); return;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The current cell is drawn differently with and without the focus.
            inherited::Dispatch(message);
            InvalidateRange(Selection());
            return;
        default: inherited::Dispatch(message);
    }
}

void TCustomGrid::KeyDown(Word& key, TShiftState shift) {
    inherited::KeyDown(key, shift);
    // The inherited call may set the key to 0 to mark it as handled, and the grid must not act on
    // it then.
    if (key == 0) return;
    const bool ctrl = shift.Contains(ssCtrl);
    const bool extend = shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
    const bool rowSelect = FOptions.Contains(goRowSelect);
    const int lastCol = ColCount() - 1;
    // The moves below may leave the range; FocusCell clamps them, so Page Down near the end lands
    // on the last row.
    const int lastRow = RowCount() - 1;
    const int pageRows = std::max(1, VisibleRowCount());
    int col = FCol;
    int row = FRow;
    switch (key) {
        case VK_UP: --row; break;
        case VK_DOWN: ++row; break;
        case VK_LEFT:
            // A whole-row selection has no column to move: the view scrolls instead.
            if (rowSelect) {
                SetLeftCol(FLeftCol - 1);
                key = 0;
                return;
            }
            --col;
            break;
        case VK_RIGHT:
            if (rowSelect) {
                SetLeftCol(FLeftCol + 1);
                key = 0;
                return;
            }
            ++col;
            break;
        case VK_PRIOR: row -= pageRows; break;
        case VK_NEXT: row += pageRows; break;
        case VK_HOME:
            if (ctrl) row = FFixedRows;
            col = FFixedCols;
            break;
        case VK_END:
            if (ctrl) row = lastRow;
            col = lastCol;
            break;
        case VK_TAB:
            // The key is left untouched here, and also when Tab would run off either end of the
            // grid, so it is not marked as handled.
            if (!FOptions.Contains(goTabs) || ctrl) return;
            // Tab runs along the row and wraps to the next (Shift: back).
            if (shift.Contains(ssShift)) {
                if (--col < FFixedCols) {
                    col = lastCol;
                    --row;
                }
                if (row < FFixedRows) return;
            } else {
                // With 5 columns and 1 fixed, Tab from column 4 in row 1 gives 5, which wraps to
                // column 1 in row 2.
                if (++col > lastCol) {
                    col = FFixedCols;
                    ++row;
                }
                if (row > lastRow) return;
            }
            FocusCell(col, row, false);
            key = 0;
            return;
        default: return;
    }
    FocusCell(col, row, extend && key != VK_TAB);
    // The key counts as handled even if SelectCell refused the move or the cell was already at the
    // edge.
    key = 0;
}

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (CanFocus() && !Focused()) SetFocus();
    if (button == mbLeft) {
        int col = -1;
        int row = -1;
        MouseToCell(x, y, col, row);
        // This also rejects the -1 of a miss, as the fixed counts are never negative.
        if (col >= FFixedCols && row >= FFixedRows) {
            const bool extend = shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
            FocusCell(col, row, extend);
            // Set after FocusCell has placed the anchor, which becomes the fixed corner of a drag.
            FSelecting = FOptions.Contains(goRangeSelect);
        }
    }
    inherited::MouseDown(button, shift, x, y);
}

void TCustomGrid::MouseMove(TShiftState shift, int x, int y) {
    if (FSelecting) {
        int col = -1;
        int row = -1;
        MouseToCell(x, y, col, row);
        // Moves within the current cell end early in FocusCell, and points over fixed cells or
        // outside the grid leave the range as it is.
        if (col >= FFixedCols && row >= FFixedRows) FocusCell(col, row, true);
    }
    inherited::MouseMove(shift, x, y);
}

void TCustomGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) FSelecting = false;
    inherited::MouseUp(button, shift, x, y);
}
