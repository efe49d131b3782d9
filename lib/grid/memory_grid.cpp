#include "lib/grid/memory_grid.h"

QZ_DEFINE_CLASS_EX(TQzGridNode, nullptr, nullptr)
QZ_DEFINE_CLASS(TQzGridColumn)
QZ_DEFINE_CLASS_EX(TQzGridColumns, nullptr, nullptr)
QZ_DEFINE_CLASS(TQzGrid)

namespace {

TQzCustomGridNode* MakeGridNode(TQzCustomGrid* grid, Byte flags) { return new TQzGridNode(grid, flags); }

std::unique_ptr<TQzCustomGridColumns> MakeGridColumns(TQzCustomGrid* grid, TClass columnClass) {
    return std::make_unique<TQzGridColumns>(grid, columnClass);
}

}  // namespace

TQzGrid::TQzGrid(TComponent* owner)
    : TQzCustomGrid(owner, MakeGridNode, TQzGridColumn::StaticClass(), MakeGridColumns) {}
