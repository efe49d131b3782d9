// Cells an OnItemHeight handler sizes one by one: the handler learns which
// column it sizes, and a cell under taller cells moves down below them.
#include <algorithm>
#include <map>

#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_geometry.h"
#include "platform/rtl/scope_exit.h"

void TQzCustomGrid::ItemCellHeight(Integer col, Integer row, Integer& height, Integer& cellTop) {
    const Integer held = FItemHeightColumn;
    // The mark holds for one cell: the next one starts unmarked, whatever
    // the handler did.
    const TScopeExit restore([this, held] {
        FItemHeightColumn = held;
        FItemHeightsChanged = false;
    });
    FItemHeightColumn = col;
    DoItemHeight(row, height);
    if (FItemHeightsChanged) RecalcCellTop(row, cellTop);
}

void TQzCustomGrid::RecalcCellTop(Integer row, Integer& cellTop) {
    const Integer held = FItemHeightColumn;
    if (held < 0 || held >= FColumns->Count()) return;
    const TQzCustomGridColumn* column = FColumns->Items(held);
    if (column->RowIndex() == 0) return;
    const TScopeExit restore([this, held] { FItemHeightColumn = held; });
    // The tallest cell of each band row above the column's own.
    std::map<Integer, Integer> rowHeights;
    for (Integer i = 0; i <= held; ++i) {
        const TQzCustomGridColumn* other = FColumns->Items(i);
        if (other->BandIndex() != column->BandIndex() || other->RowIndex() >= column->RowIndex() ||
            !other->Geometry().Placed)
            continue;
        Integer height = other->Geometry().CellHeight;
        FItemHeightColumn = i;
        DoItemHeight(row, height);
        Integer& tallest = rowHeights[other->RowIndex()];
        tallest = std::max(tallest, height);
    }
    cellTop = 0;
    for (const auto& [bandRow, height] : rowHeights) cellTop += height;
}
