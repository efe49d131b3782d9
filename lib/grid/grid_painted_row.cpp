#include "lib/grid/grid_painted_row.h"

#include "lib/grid/grid_node.h"

namespace {

// Painting happens on one thread at a time per grid; each thread keeps its own.
thread_local const TQzCustomGrid* PaintingGrid = nullptr;
thread_local TQzCustomGridNode* PaintedNode = nullptr;

}  // namespace

TQzGridPaintedRow::TQzGridPaintedRow(const TQzCustomGrid* grid, TQzCustomGridNode* node)
    : FPreviousGrid(PaintingGrid), FPreviousNode(PaintedNode) {
    PaintingGrid = grid;
    PaintedNode = node;
}

TQzGridPaintedRow::~TQzGridPaintedRow() {
    PaintingGrid = FPreviousGrid;
    PaintedNode = FPreviousNode;
}

TQzCustomGridNode* TQzGridPaintedRow::Find(const TQzCustomGrid* grid, Integer row) {
    return grid == PaintingGrid && PaintedNode && PaintedNode->RowIndex() == row ? PaintedNode : nullptr;
}
