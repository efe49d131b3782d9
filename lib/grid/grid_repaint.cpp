// The small repaints the keys, the mouse and the editor share, and the
// place the editor takes over a cell.
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_summary_settings.h"

void TQzCustomGrid::InvalidateRow(TQzCustomGridNode* node) {
    if (!node || node->RowIndex() < 0 || !HandleAllocated()) return;
    InvalidateArea(node->RowRect());
}

void TQzCustomGrid::InvalidateCell(TQzCustomGridNode* node, TQzCustomGridColumn* column) {
    if (!node || !column || node->RowIndex() < 0 || !column->IsShown() || !HandleAllocated()) return;
    InvalidateArea(column->GetContentRect(node));
}

void TQzCustomGrid::InvalidateTitle(TQzCustomGridColumn* column) {
    if (!column || !column->IsShown() || !HandleAllocated()) return;
    InvalidateArea(column->GetTitleRect());
}

void TQzCustomGrid::InvalidateSummaries() {
    if (!HandleAllocated()) return;
    for (Integer row = FGeometry.TopRow; row < static_cast<Integer>(FVisibleRows.size()); ++row) {
        TQzCustomGridNode* node = FVisibleRows[static_cast<size_t>(row)];
        const TRect rect = node->RowRect();
        if (rect.Top > FGeometry.RowsRect.Bottom) break;
        if (node->IsGroupNode() || rect.Height() > GetRowHeight()) InvalidateArea(rect);
    }
    if (TotalSummaryVisible()) InvalidateArea(GetFooterRect());
}

TRect TQzCustomGrid::InplaceEditorRect(Integer col, Integer row) {
    TQzCustomGridColumn* column = FColumns->Items(col);
    TRect rect = column->GetInnerRect(NodeAtRowIndex(row));
    const bool fixed = column->BandIndex() >= 0 && column->BandIndex() < FBands->Count() &&
                       FBands->Items(column->BandIndex())->Fixed();
    const TRect& limit = fixed ? FGeometry.RowsRect : FGeometry.ScrollRect;
    rect.Right = std::max(rect.Left, std::min(rect.Right, limit.Right));
    rect.Bottom = std::max(rect.Top, std::min(rect.Bottom, limit.Bottom));
    return rect;
}
