// Titles, group boxes and the filter bar repainted for the keys and the
// mouse, whether the scroll bars have anywhere to go, and the place the
// editor takes over a cell.
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/panels/scroll_bar_settings.h"

// InvalidateArea passes the window handle on without any test, so each method here that calls it
// checks HandleAllocated first.
void TQzCustomGrid::InvalidateTitle(TQzCustomGridColumn* column) {
    if (!column || !column->IsShown() || !HandleAllocated()) return;
    InvalidateArea(column->GetTitleRect());
}

void TQzCustomGrid::InvalidateColumnTitle(Integer col) {
    if (col >= 0 && col < FColumns->Count()) InvalidateTitle(FColumns->Items(col));
}

void TQzCustomGrid::InvalidateGroupBox(Integer index) {
    const TQzGridGroupingGroups* groups = FGrouping->Groups();
    if (index < 0 || index >= groups->Count() || !HandleAllocated()) return;
    InvalidateArea(groups->Items(index)->GetBoxRect());
}

void TQzCustomGrid::InvalidateFilterBar() {
    if (!HandleAllocated()) return;
    InvalidateArea(TRect{FGeometry.ContentRect.Left, FGeometry.FilterBarTop, FGeometry.ContentRect.Right,
                         FGeometry.FilterBarTop + FGeometry.FilterBarHeight});
}

TColor TQzCustomGrid::GetLinesColor() const { return FRowsCfg->SetBGLines1()->GetColor(); }

// True only when the bar may show and at least one stop lies beyond the page: with StopsPerPage 5,
// five stops give false and six give true. IsVertScrollNeeded applies the same rule to rows.
bool TQzCustomGrid::IsHorzScrollNeeded() const {
    return HorzScrollBar()->Visible() && FGeometry.StopsPerPage < static_cast<Integer>(FGeometry.ScrollStops.size());
}

bool TQzCustomGrid::IsVertScrollNeeded() const {
    return VertScrollBar()->Visible() && FGeometry.RowsPerPage < static_cast<Integer>(FVisibleRows.size());
}

// Cuts the cell's inner rectangle at the right and bottom of the part it is drawn in, leaving left
// and top as they are. With Left 180, Right 260 and a limit of 220 the editor ends at 220; with a
// limit of 150 it gets Right 180, an empty width instead of a negative one.
TRect TQzCustomGrid::InplaceEditorRect(Integer col, Integer row) {
    TQzCustomGridColumn* column = FColumns->Items(col);
    TRect rect = column->GetInnerRect(NodeAtRowIndex(row));
    // The index is tested before Items because a column may belong to no band; such a column is
    // limited by ScrollRect like the scrolling ones.
    const bool fixed = column->BandIndex() >= 0 && column->BandIndex() < FBands->Count() &&
                       FBands->Items(column->BandIndex())->Fixed();
    const TRect& limit = fixed ? FGeometry.RowsRect : FGeometry.ScrollRect;
    rect.Right = std::max(rect.Left, std::min(rect.Right, limit.Right));
    rect.Bottom = std::max(rect.Top, std::min(rect.Bottom, limit.Bottom));
    return rect;
}
