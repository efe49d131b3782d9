#pragma once
// The row the grid paints now: its cells ask for their node by row index,
// which otherwise walks the whole tree once per cell.
#include "platform/rtl/types.h"

class TQzCustomGrid;
class TQzCustomGridNode;

class TQzGridPaintedRow {
public:
    TQzGridPaintedRow(const TQzCustomGrid* grid, TQzCustomGridNode* node);
    ~TQzGridPaintedRow();
    TQzGridPaintedRow(const TQzGridPaintedRow&) = delete;
    TQzGridPaintedRow& operator=(const TQzGridPaintedRow&) = delete;

    // The node painted by `grid` when its row index is `row`, else nullptr.
    static TQzCustomGridNode* Find(const TQzCustomGrid* grid, Integer row);

private:
    const TQzCustomGrid* FPreviousGrid;
    TQzCustomGridNode* FPreviousNode;
};
