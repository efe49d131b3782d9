// A title repainted for the keys and the mouse, and the place the editor
// takes over a cell.
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_summary_settings.h"

void TQzCustomGrid::InvalidateTitle(TQzCustomGridColumn* column) {
    if (!column || !column->IsShown() || !HandleAllocated()) return;
    InvalidateArea(column->GetTitleRect());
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
