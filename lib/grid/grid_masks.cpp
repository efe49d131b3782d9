/*
 * Ties the masks of a grid column to the column itself, which holds the data type. Applying a mask
 * goes to the column first, then to the base mask, and last to the grid, so that whoever reacts to
 * the change finds both already set.
 */
#include "lib/grid/grid_masks.h"

#include "lib/foundation/runtime/link_objects.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"

QZ_DEFINE_CLASS_EX(TQzGridMask, nullptr, nullptr)
QZ_DEFINE_CLASS_EX(TQzGridMaskSummary, nullptr, nullptr)

// The grid owns the mask for the form companion's settings and the errors'
// context.
TQzGridMask::TQzGridMask(TQzCustomGridColumn& column) : TQzMask(column.GetGrid()), FColumn(column) {}

bool TQzGridMask::IsLoading() const { return FColumn.GetGrid()->IsModelUpdating(); }

TQzDataType TQzGridMask::GetDataType() const { return FColumn.DataType(); }

void TQzGridMask::SetDataType(TQzDataType value) { FColumn.SetDataType(value); }

void TQzGridMask::Apply(const String& text, Integer size, TQzDateYear dateYear, Integer decimals) {
    FColumn.ApplyMask(text, size, dateYear, decimals);
    TQzMask::Apply(text, size, dateYear, decimals);
    TellGrid();
}

void TQzGridMask::TellGrid() const {
    TQzCustomGrid* grid = FColumn.GetGrid();
    // During a grid update the link is not told, so masks set in a batch do not each raise a
    // change.
    if (grid->GridUpdateCount() == 0) grid->Link().Change();
}

TQzDataType TQzGridMaskSummary::GetDataType() const {
    const TQzGridSummaryType type = Column().SummaryType();
    // A count is a whole number whatever the column holds: counting a text column still needs an
    // integer mask.
    return type == gstCount || type == gstCheckCount ? dtyInteger : Column().DataType();
}

void TQzGridMaskSummary::Apply(const String& text, Integer size, TQzDateYear dateYear, Integer decimals) {
    Column().ApplyMaskSummary(text, dateYear, decimals);
    TQzMask::Apply(text, size, dateYear, decimals);
    TellGrid();
}
