#include "programs/gridtour/forms/gt_db_grid.h"

QZ_DEFINE_CLASS(TGtDbGrid)

TQzDbGridColumn* TGtDbGrid::AddColumn(Integer id, const String& field, Integer bandIndex) {
    TQzDbGridColumn* column = GetColumns()->Add();
    column->SetFieldName(field);
    column->SetId(id);
    column->SetBandIndex(bandIndex);
    return column;
}

void TGtDbGrid::DoCellAttributes(TQzCustomGridNode* row, TQzCustomGridColumn* column, Integer& colIndex,
                                 Integer& bgIndex, Integer& fontIndex) {
    if (OnGtCellAttributes)
        OnGtCellAttributes(this, row, static_cast<TQzDbGridColumn*>(column), colIndex, bgIndex, fontIndex);
}

bool TGtDbGrid::DoDrawCell(TCanvas* canvas, Integer col, Integer row, const TRect& rect, TQzGridDrawState state) {
    return OnGtDrawCell && OnGtDrawCell(this, *canvas, col, row, rect, state);
}
