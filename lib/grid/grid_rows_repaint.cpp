// Repainting after rows were added, deleted, expanded or collapsed: the
// pixels of the rows below the change move by the change of the rows'
// bottom and only what they uncover is painted again, unless the top row or
// a scroll bar changed, which repaints the whole grid.
#include <algorithm>

#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_rows_repaint.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/panels/scroll_bars.h"
#include "platform/windows/windows.h"

namespace {

bool BarShown(TQzCustomGrid& grid, TScrollBarKind kind) {
    return grid.Bars() && !IsRectEmpty(grid.Bars()->Geometry(kind).BarRect);
}

bool CanInvalidate(TQzCustomGrid& grid) { return grid.HandleAllocated() && !grid.IsDestroying(); }

}  // namespace

TQzGridRowsRepaint::TQzGridRowsRepaint(TQzCustomGrid& grid, Integer changeTop, bool parityShifts)
    : FGrid(grid),
      FChangeTop(changeTop),
      FOldRowsBottom(grid.GetRowsBottom()),
      FOldTopRow(grid.Geometry().TopRow),
      FVertShown(BarShown(grid, sbVertical)),
      FHorzShown(BarShown(grid, sbHorizontal)),
      FParityShifts(parityShifts),
      FHadRows(!grid.VisibleRows().empty()) {}

bool TQzGridRowsRepaint::LayoutKept() const {
    return FGrid.Geometry().TopRow == FOldTopRow && BarShown(FGrid, sbVertical) == FVertShown &&
           BarShown(FGrid, sbHorizontal) == FHorzShown;
}

bool TQzGridRowsRepaint::Finish() {
    if (!CanInvalidate(FGrid)) return false;
    // A change above the rows shown moves all of them.
    if (!LayoutKept() || FChangeTop < FGrid.Geometry().DataRect.Top) {
        InvalidateRect(FGrid.Handle(), nullptr, false);
        return false;
    }
    const TRect& rows = FGrid.Geometry().RowsRect;
    // The line above the change belongs to the row above it.
    const TRect line{rows.Left, FChangeTop - 1, rows.Right, FChangeTop};
    InvalidateRect(FGrid.Handle(), &line, false);
    const TRect moved{rows.Left, FChangeTop, rows.Right,
                      std::min(std::max(FGrid.Geometry().DataRect.Bottom, FOldRowsBottom), rows.Bottom)};
    if (IsRectEmpty(moved)) return true;
    // Alternating backgrounds change every row below, and the first row or
    // the last one replaces the empty grid's text: nothing is worth moving.
    if ((FParityShifts && FGrid.RowsCfg()->SetBGLines2()->IsDefined()) || !FHadRows || FGrid.VisibleRows().empty()) {
        InvalidateRect(FGrid.Handle(), &moved, false);
        return true;
    }
    const Integer dy = FGrid.GetRowsBottom() - FOldRowsBottom;
    if (dy != 0) ScrollWindowEx(FGrid.Handle(), 0, dy, &moved, &moved, nullptr, nullptr, SW_INVALIDATE);
    return true;
}

void TQzCustomGrid::InvalidateRow(TQzCustomGridNode* node) {
    if (!CanInvalidate(*this) || node->RowIndex() < 0) return;
    TRect row = node->RowRect();
    row.Left = Geometry().RowsRect.Left;
    InvalidateRect(Handle(), &row, false);
}

void TQzCustomGrid::InvalidateIndicator(TQzCustomGridNode* node) {
    if (!CanInvalidate(*this) || node->RowIndex() < 0 || Geometry().IndicatorWidth == 0) return;
    const TRect indicator = node->IndicatorRect();
    InvalidateRect(Handle(), &indicator, false);
}

void TQzCustomGrid::InvalidateCell(TQzCustomGridNode* node, TQzCustomGridColumn* column) {
    if (!CanInvalidate(*this) || !node || node->RowIndex() < 0 || !column->Geometry().Placed) return;
    const TRect inner = column->GetInnerRect(node);
    InvalidateRect(Handle(), &inner, false);
}

void TQzCustomGrid::InvalidateSummaries() {
    if (!CanInvalidate(*this)) return;
    if (TotalSummary()->Visible()) {
        const TRect footer = GetFooterRect();
        InvalidateRect(Handle(), &footer, false);
    }
    if (GroupSummary()->Visible()) InvalidateRect(Handle(), &Geometry().RowsRect, false);
}

Integer TQzCustomGrid::InsertionTop(TQzCustomGridNode* node, Integer index) {
    if (index < node->Count()) {
        TQzCustomGridNode* at = node->Items(index);
        if (at->RowIndex() >= 0) return at->RowRect().Top;
    }
    if (!node->Parent() && node->Count() == 0) return Geometry().DataRect.Top;
    // Below the last row shown of the node's subtree, above the footers that
    // close there.
    TQzCustomGridNode* last = node;
    while (last->Expanded() && last->Count() > 0) last = last->Items(last->Count() - 1);
    if (last->RowIndex() < 0) return GetRowsBottom();
    return last->RowBottom();
}
