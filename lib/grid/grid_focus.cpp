// The focused cell: the one routine that moves it, with its events in a
// fixed order, and the shortcuts that move one of its two coordinates.
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/scope_exit.h"

namespace {

// Shown in a band the user sees: a column the focus may reach.
bool ShownInSeenBand(const TQzCustomGridColumn& column, const TQzGridBands& bands) {
    return column.IsShown() && bands.Items(column.BandIndex())->IsVisibleByPrivilege();
}

}  // namespace

// Moves the focus in a fixed order: close the editor, announce the scroll and the cell exit, clamp
// the target, set both coordinates, scroll, then raise the change events. FocusColumn, MoveToRow,
// FocusRow and FocusNode all end here.
void TQzCustomGrid::SetFocusedCell(Integer col, Integer row, bool scrollRow, bool scrollCol) {
    if (col == FFocusedColumn && row == FFocusedRow) return;
    FFocus.ReopenEditor = false;
    // A value the editor cannot give back keeps the focus where it is.
    const bool hadEditor = FEditor.Open;
    if (!CloseEditorIfOpen() && FEditor.Open) return;
    if (hadEditor) TakeFocusBack();
    // During an update the coordinates are stored unclamped and no event is raised.
    if (FGridUpdateCount > 0) {
        FFocusedColumn = col;
        FFocusedRow = row;
        // The cell asked for wins over the one the update began on.
        FRememberedNode = nullptr;
        FRememberedColumn = nullptr;
        return;
    }
    // The old cell is kept because handlers run before the move, and the change events below
    // compare against it.
    const Integer oldCol = FFocusedColumn;
    const Integer oldRow = FFocusedRow;
    if (row != oldRow) {
        DoBeforeScroll();
        CheckBrowseMode();
    }
    if (FocusedNode() && !FFocus.CellExitGuard) {
        // A handler that moves the focus re-enters this method; the guard keeps the nested call
        // from raising the exit event again. The scope object clears it even when the handler
        // throws.
        FFocus.CellExitGuard = true;
        TScopeExit unguard([this] { FFocus.CellExitGuard = false; });
        if (OnCellExit) OnCellExit(this);
        // A handler that has moved the column itself wins, and the outer move is dropped.
        if (FFocusedColumn != oldCol) return;
    }
    if (FEditor.Open && CloseEditor()) TakeFocusBack();
    if (TQzCustomGridNode* old = FocusedNode()) InvalidateRow(old);
    // Clamping waits until the handlers have run, so the limits come from the columns and rows as
    // they are now.
    ClampFocus(col, row);
    FFocusedColumn = col;
    FFocusedRow = row;
    if (TQzCustomGridNode* focused = FocusedNode()) InvalidateRow(focused);
    // An axis that must not scroll is passed as -1.
    MakeCellVisible(scrollCol ? FFocusedColumn : -1, scrollRow ? FFocusedRow : -1);
    // The clamped result is compared, not the request: with ten rows and the focus on row 9,
    // asking for row 99 ends on 9 and raises no row change.
    const bool rowChanged = FFocusedRow != oldRow;
    const bool colChanged = FFocusedColumn != oldCol;
    if (rowChanged) FocusedRowChanged();
    if (rowChanged || colChanged) {
        if (FocusedNode()) RunCellEnter();
        if (rowChanged && FLoadAllRecords) RowChanged(FocusedNode() ? FocusedNode()->Index() : -1);
        if (colChanged) ColumnChanged();
        SelectChanged();
        RefreshInplaceType();
    }
    // The flag was cleared on entry, so it is set here only if something during this move asked
    // for the editor again.
    if (FFocus.ReopenEditor) ShowEditorAtFocus();
}

void TQzCustomGrid::RunCellEnter() {
    if (!OnCellEnter) return;
    // The focus has moved already: a failing handler is reported, not undone.
    try {
        OnCellEnter(this);
    } catch (const Exception&) {
        Application->HandleException(this);
    }
}

void TQzCustomGrid::ClampFocus(Integer& col, Integer& row) {
    const Integer columnCount = FColumns->Count();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With five columns 9 becomes 4 and -3 becomes 0; with none the next line gives -1.
    col = std::clamp(col, 0, std::max(0, columnCount - 1));
    if (columnCount == 0) col = -1;
    const Integer rowCount = static_cast<Integer>(FVisibleRows.size());
    // A negative row means no row. It survives only with gopNullSelect or in an empty grid;
    // otherwise the first row is taken.
    if (row < 0 && !FOptions.Contains(gopNullSelect) && rowCount > 0) {
        row = 0;
        if (CanSelectCell(col, row)) {
            DoBeforeScroll();
            RowChanged(FVisibleRows.front()->Index());
        }
    } else if (row < 0) {
        row = -1;
    }
    // With no visible rows this turns row 0 into -1 as well.
    if (row >= rowCount) row = rowCount - 1;
    if (!FFocus.ColumnAdjust || row < 0 || col < 0) return;
    // An unusable column is replaced by the nearest usable one to the right, then to the left. If
    // there is none, the clamped column stays.
    auto usable = [this, row](Integer index) { return FColumns->Items(index)->IsShown() && CanSelectCell(index, row); };
    if (usable(col)) return;
    for (Integer i = col + 1; i < columnCount; ++i)
        if (usable(i)) {
            col = i;
            return;
        }
    for (Integer i = col - 1; i >= 0; --i)
        if (usable(i)) {
            col = i;
            return;
        }
}

void TQzCustomGrid::FocusColumn(Integer col) {
    if (IsLoadingForm() || col == FFocusedColumn) return;
    SetFocusedCell(col, FFocusedRow, true, true);
}

void TQzCustomGrid::MoveToRow(Integer row) {
    if (IsLoadingForm() || row == FFocusedRow) return;
    SetFocusedCell(FFocusedColumn, row, true, true);
}

void TQzCustomGrid::FocusRow(Integer row, bool scrollCol) {
    if (IsLoadingForm() || row == FFocusedRow) return;
    SetFocusedCell(FFocusedColumn, row, true, scrollCol);
}

void TQzCustomGrid::FocusNode(TQzCustomGridNode* node) {
    if (FGridUpdateCount > 0) {
        // The node is remembered instead of a row index, and GetFocusedNode reports it while the
        // update lasts.
        FRememberedNode = node;
        return;
    }
    if (!node) {
        if (FOptions.Contains(gopNullSelect)) SetFocusedCell(FFocusedColumn, -1, true, false);
        return;
    }
    node->ExpandParents();
    // A node without a row gets one rebuild after its parents are expanded; if it still has none,
    // the focus stays put.
    if (node->RowIndex() < 0) Rebuild();
    if (node->RowIndex() < 0) return;
    SetFocusedCell(FFocusedColumn, node->RowIndex(), true, false);
}

TQzCustomGridColumn* TQzCustomGrid::GetFocusedColumn() const {
    if (FGridUpdateCount > 0 && FRememberedColumn) return FRememberedColumn;
    if (FFocusedColumn < 0 || FFocusedColumn >= FColumns->Count()) return nullptr;
    return FColumns->Items(FFocusedColumn);
}

TQzCustomGridNode* TQzCustomGrid::GetFocusedNode() const {
    if (FGridUpdateCount > 0 && FRememberedNode) return FRememberedNode;
    return FocusedNode();
}

bool TQzCustomGrid::FocusNextColumn(Integer index, bool focus) {
    // An index of -1 or less starts at the first column. With focus false the method only answers
    // whether such a column exists.
    for (Integer i = std::max(index + 1, 0); i < FColumns->Count(); ++i) {
        TQzCustomGridColumn* column = FColumns->Items(i);
        if (!ShownInSeenBand(*column, *FBands) || !column->CanFocus()) continue;
        if (focus) FocusColumn(i);
        return true;
    }
    return false;
}

bool TQzCustomGrid::FocusPriorColumn(Integer index, bool focus) {
    // An index past the end is cut to the count: with five columns, 9 starts the search at column
    // 4.
    for (Integer i = std::min(index, FColumns->Count()) - 1; i >= 0; --i) {
        TQzCustomGridColumn* column = FColumns->Items(i);
        if (!ShownInSeenBand(*column, *FBands) || !column->CanFocus()) continue;
        if (focus) FocusColumn(i);
        return true;
    }
    return false;
}

void TQzCustomGrid::FocusOnEnter() {
    if (FFocusedColumn < 0) {
        // The first scroll stop: the leftmost shown column of a band that scrolls.
        for (Integer i = 0; i < FColumns->Count(); ++i) {
            TQzCustomGridColumn* column = FColumns->Items(i);
            const TQzGridBand* band = ShownInSeenBand(*column, *FBands) ? FBands->Items(column->BandIndex()) : nullptr;
            if (!band || band->Fixed()) continue;
            // Neither axis scrolls, so entering the grid leaves the view where it was.
            SetFocusedCell(i, FFocusedRow, false, false);
            break;
        }
    }
    if (TQzCustomGridNode* focused = FocusedNode()) InvalidateRow(focused);
    else Invalidate();
}
