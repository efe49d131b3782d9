// Moving the focus one step: to the row above or below (appending at the
// end), to the next or prior column (wrapping to the next or prior row),
// and between the band rows of a band.
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_geometry.h"

namespace {

// A column the last layout placed, shown in a band the user sees, and
// selectable in that row.
bool ShownAndSelectable(TQzCustomGrid& grid, Integer col, Integer row) {
    return grid.Columns()->Items(col)->Geometry().Placed && grid.CanSelectCell(col, row);
}

// The column lies in the band, placed by the last layout, and its span holds x.
bool SpansBandPosition(const TQzCustomGridColumn& column, Integer band, Integer x) {
    const TQzGridColumnGeometry& g = column.Geometry();
    return g.Placed && column.BandIndex() == band && g.Left <= x && x < g.Right;
}

// The column a move to another record lands on: of the focused column's band,
// the one over (or under) its left edge; the first in collection order is in
// the top band row, the last in the bottom one.
Integer ColumnOverLeftEdge(TQzCustomGrid& grid, Integer focused, bool last) {
    if (focused < 0 || focused >= grid.Columns()->Count()) return focused;
    const TQzCustomGridColumn& column = *grid.Columns()->Items(focused);
    if (!column.Geometry().Placed) return focused;
    const Integer x = column.Geometry().Left;
    Integer found = focused;
    for (Integer i = 0; i < grid.Columns()->Count(); ++i) {
        if (!SpansBandPosition(*grid.Columns()->Items(i), column.BandIndex(), x)) continue;
        found = i;
        if (!last) break;
    }
    return found;
}

// The column whose left edge touches the focused column's right edge
// (`right`), or whose right edge touches its left edge, in a band row not
// below the focused one; -1 when none. The navigation positions place the
// bands end to end, so a fixed band touches the scrolling one beside it
// however far that one reaches out of view.
Integer ColumnTouchingFocused(TQzCustomGrid& grid, Integer focused, bool right) {
    if (focused < 0 || focused >= grid.Columns()->Count()) return -1;
    const TQzCustomGridColumn& column = *grid.Columns()->Items(focused);
    const TQzGridColumnGeometry& f = column.Geometry();
    if (!f.Placed) return -1;
    for (Integer i = 0; i < grid.Columns()->Count(); ++i) {
        const TQzCustomGridColumn& other = *grid.Columns()->Items(i);
        const TQzGridColumnGeometry& g = other.Geometry();
        if (!g.Placed || other.RowIndex() > column.RowIndex()) continue;
        if (right ? g.NavLeft == f.NavRight : g.NavRight == f.NavLeft) return i;
    }
    return -1;
}

// The column of the focused one's band in band row `bandRow` over its left
// edge and selectable in `row`; -1 when none.
Integer ColumnOfBandRow(TQzCustomGrid& grid, const TQzCustomGridColumn& focused, Integer bandRow, Integer row) {
    const Integer x = focused.Geometry().Left;
    for (Integer i = 0; i < grid.Columns()->Count(); ++i) {
        const TQzCustomGridColumn& column = *grid.Columns()->Items(i);
        if (column.RowIndex() == bandRow && SpansBandPosition(column, focused.BandIndex(), x) &&
            grid.CanSelectCell(i, row))
            return i;
    }
    return -1;
}

}  // namespace

bool TQzCustomGrid::MoveUp() {
    if (GetState() == gesInsert && !IsModified()) {
        const bool wasLast = FFocusedRow == static_cast<Integer>(FVisibleRows.size()) - 1;
        const Integer row = FFocusedRow;
        Cancel();
        if (!wasLast) {
            CheckBrowseMode();
            FocusCell(FFocusedColumn, row - 1);
        }
        return true;
    }
    for (Integer row = FFocusedRow - 1; row >= 0; --row) {
        if (!CanSelectCell(FFocusedColumn, row)) continue;
        FocusCell(ColumnOverLeftEdge(*this, FFocusedColumn, true), row);
        return true;
    }
    return false;
}

bool TQzCustomGrid::MoveDown() {
    const Integer rowCount = static_cast<Integer>(FVisibleRows.size());
    const bool atLast = FFocusedRow == rowCount - 1;
    if (GetState() == gesInsert && !IsModified()) {
        if (!atLast) Cancel();
        return false;
    }
    for (Integer row = FFocusedRow + 1; row < rowCount; ++row) {
        if (!CanSelectCell(FFocusedColumn, row)) continue;
        FocusCell(ColumnOverLeftEdge(*this, FFocusedColumn, false), row);
        return true;
    }
    if (FOptions.Contains(gopCanAppend) && atLast && GetCanEdit()) {
        Append();
        return true;
    }
    return false;
}

bool TQzCustomGrid::MoveRight() {
    if (FocusNextColumn(FFocusedColumn, true)) return true;
    const Integer rowCount = static_cast<Integer>(FVisibleRows.size());
    if (FFocusedRow >= rowCount - 1) {
        const bool modifiedRow = IsModified() && IsEditing();
        if (FLoadAllRecords && FOptions.Contains(gopCanAppend) &&
            (FOptions.Contains(gopAlwaysAppendEnd) || modifiedRow))
            Append();
    } else if (!FVisibleRows[static_cast<size_t>(FFocusedRow + 1)]->IsGroupNode()) {
        FocusRow(FFocusedRow + 1, false);
    }
    return FocusNextColumn(-1, true);
}

bool TQzCustomGrid::MoveLeft() {
    if (FocusPriorColumn(FFocusedColumn, true)) return true;
    const Integer rowCount = static_cast<Integer>(FVisibleRows.size());
    if (FFocusedRow <= 0) {
        if (rowCount > 0) FocusRow(rowCount - 1, false);
    } else if (!FVisibleRows[static_cast<size_t>(FFocusedRow - 1)]->IsGroupNode()) {
        FocusRow(FFocusedRow - 1, false);
    }
    return FocusPriorColumn(FColumns->Count(), true);
}

bool TQzCustomGrid::MoveUpInBand() {
    TQzCustomGridColumn* focused = GetFocusedColumn();
    TQzCustomGridNode* node = FocusedNode();
    if (!focused || !node || node->IsGroupNode() || focused->RowIndex() == 0) return false;
    if ((FOptions.Contains(gopRowSelect) || FOptions.Contains(gopNoShowSelection)) && !CanEdit()) return false;
    Integer target = ColumnOfBandRow(*this, *focused, focused->RowIndex() - 1, FFocusedRow);
    for (Integer i = FColumns->Count() - 1; target < 0 && i >= 0; --i) {
        const TQzCustomGridColumn* column = FColumns->Items(i);
        if (column->BandIndex() == focused->BandIndex() && column->RowIndex() < focused->RowIndex() &&
            ShownAndSelectable(*this, i, FFocusedRow))
            target = i;
    }
    if (target < 0) return false;
    FocusColumn(target);
    return true;
}

bool TQzCustomGrid::MoveDownInBand() {
    TQzCustomGridColumn* focused = GetFocusedColumn();
    TQzCustomGridNode* node = FocusedNode();
    if (!focused || !node || node->IsGroupNode()) return false;
    if ((FOptions.Contains(gopRowSelect) || FOptions.Contains(gopNoShowSelection)) && !CanEdit()) return false;
    Integer target = ColumnOfBandRow(*this, *focused, focused->RowIndex() + 1, FFocusedRow);
    for (Integer i = 0; target < 0 && i < FColumns->Count(); ++i) {
        const TQzCustomGridColumn* column = FColumns->Items(i);
        if (column->BandIndex() == focused->BandIndex() && column->RowIndex() > focused->RowIndex() &&
            ShownAndSelectable(*this, i, FFocusedRow))
            target = i;
    }
    if (target < 0) return false;
    FocusColumn(target);
    return true;
}

bool TQzCustomGrid::ScrollOneStop(bool right) {
    const auto& stops = FGeometry.ScrollStops;
    const Integer target = StopOfLeftColumn() + (right ? 1 : -1);
    if (target < 0 || target >= static_cast<Integer>(stops.size())) return false;
    const Integer left = FGeometry.LeftColumn;
    ScrollToColumn(stops[static_cast<size_t>(target)]);
    // Nothing moved: there is no stop further that way.
    if (left == FGeometry.LeftColumn) return false;
    FFocusedColumn = FGeometry.LeftColumn;
    return true;
}

bool TQzCustomGrid::MoveRightInBand() {
    // A grid to read by whole rows shows more of them, it has no cell to move to.
    if ((FOptions.Contains(gopRowSelect) || FOptions.Contains(gopNoShowSelection)) && !CanEdit())
        return ScrollOneStop(true);
    const Integer start = ColumnTouchingFocused(*this, FFocusedColumn, true);
    for (Integer i = start; start >= 0 && i < FColumns->Count(); ++i) {
        if (!ShownAndSelectable(*this, i, FFocusedRow)) continue;
        FocusColumn(i);
        return true;
    }
    return false;
}

bool TQzCustomGrid::MoveLeftInBand() {
    if ((FOptions.Contains(gopRowSelect) || FOptions.Contains(gopNoShowSelection)) && !CanEdit())
        return ScrollOneStop(false);
    for (Integer i = ColumnTouchingFocused(*this, FFocusedColumn, false); i >= 0; --i) {
        if (!ShownAndSelectable(*this, i, FFocusedRow)) continue;
        FocusColumn(i);
        return true;
    }
    return false;
}

Integer TQzCustomGrid::RowsFittingBelowTop() const {
    const Integer count = static_cast<Integer>(FVisibleRows.size());
    Integer last = FGeometry.TopRow;
    for (Integer row = FGeometry.TopRow; row < count; ++row) {
        if (RowGeometry(row).Bottom + FGeometry.RowsOrigin > FGeometry.RowsRect.Bottom) break;
        last = row;
    }
    return last - FGeometry.TopRow;
}

Integer TQzCustomGrid::RowsFittingAboveTop() const {
    Integer room = FGeometry.RowsRect.Height();
    Integer fitting = 0;
    for (Integer row = FGeometry.TopRow - 1; row >= 0; --row) {
        room -= RowGeometry(row).Bottom - RowGeometry(row).Top;
        if (room < 0) break;
        ++fitting;
    }
    return std::max<Integer>(fitting, 1);
}

void TQzCustomGrid::MovePageUp() {
    if (FFocusedRow < 0) return;
    const Integer top = FGeometry.TopRow;
    if (FFocusedRow > top && FFocusedRow <= top + RowsFittingBelowTop()) {
        MoveToRow(top);
        return;
    }
    const Integer target = std::max<Integer>(top - RowsFittingAboveTop(), 0);
    MoveToRow(target);
    ScrollToRow(target);
}

void TQzCustomGrid::MovePageDown() {
    if (FFocusedRow < 0) return;
    const Integer last = static_cast<Integer>(FVisibleRows.size()) - 1;
    const Integer top = FGeometry.TopRow;
    const Integer page = RowsFittingBelowTop();
    const Integer pageEnd = std::min(top + page, last);
    if (FFocusedRow >= top && FFocusedRow < pageEnd) {
        MoveToRow(pageEnd);
        return;
    }
    MoveToRow(std::min(pageEnd + page, last));
    ScrollToRow(pageEnd);
}
