/*
 * Ties the in-memory grid's own node, column and collection classes to the generic grid and
 * publishes the properties of the grid and its columns through the shared Publish helpers.
 */
#include "lib/grid/memory_grid.h"

#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_masks.h"
#include "lib/grid/grid_published.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/groups/sets_group.h"
#include "platform/classes/properties.h"
#include "platform/data/data_source.h"

QZ_DEFINE_CLASS_EX(TQzGridNode, nullptr, nullptr)
QZ_PUBLISHED(TQzGridColumn, TQzCustomGridColumn) { PublishGridColumnProperties(*this); }

QZ_DEFINE_CLASS_EX(TQzGridColumns, nullptr, nullptr)

QZ_PUBLISHED(TQzGrid, TQzCustomGrid) { PublishGridProperties<true>(*this); }

namespace {

TQzCustomGridNode* MakeGridNode(TQzCustomGrid* grid, Byte flags) { return new TQzGridNode(grid, flags); }

std::unique_ptr<TQzCustomGridColumns> MakeGridColumns(TQzCustomGrid* grid, TClass columnClass) {
    return std::make_unique<TQzGridColumns>(grid, columnClass);
}

}  // namespace

// These factories and the column class are what the downcasts in the header rest on: the base
// builds its nodes and columns with them, so they must go on producing TQzGridNode, TQzGridColumn
// and TQzGridColumns.
TQzGrid::TQzGrid(TComponent* owner)
    : TQzCustomGrid(owner, MakeGridNode, TQzGridColumn::StaticClass(), MakeGridColumns) {}
