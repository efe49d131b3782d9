#pragma once
// TGtDbGrid: the data-aware grid as GridTour's forms use it, with the cell
// events they answer: the colour indexes of a cell, and a cell the form
// draws itself.
#include "lib/data_aware/db_grid.h"

using TGtCellAttributesEvent = TEvent<void(TObject* Sender, TQzCustomGridNode* Node, TQzDbGridColumn* Column,
                                           Integer& ColIndex, Integer& BgIndex, Integer& FontIndex)>;
// Answers whether the handler drew the cell.
using TGtDrawCellEvent =
    TEvent<bool(TObject* Sender, TCanvas& Canvas, Integer Col, Integer Row, const TRect& Rect, TQzGridDrawState State)>;

class TGtDbGrid : public TQzDbGrid {
    QZ_OBJECT(TGtDbGrid, TQzDbGrid)
public:
    explicit TGtDbGrid(TComponent* owner);

    // A column of `field` with `id`, in the band `bandIndex`.
    TQzDbGridColumn* AddColumn(Integer id, const String& field, Integer bandIndex = 0);

    // Every column takes its kind, mask, flags and a caption from its field,
    // as the form designer gives them, keeping the caption, width and
    // editor kind a form gave it; amounts show `Decimals` decimals.
    void BindColumnsToFields();
    static constexpr Integer Decimals = 2;

    TGtCellAttributesEvent OnGtCellAttributes;
    TGtDrawCellEvent OnGtDrawCell;

protected:
    void DoCellAttributes(TQzCustomGridNode* row, TQzCustomGridColumn* column, Integer& colIndex, Integer& bgIndex,
                          Integer& fontIndex) override;
    bool DoDrawCell(TCanvas* canvas, Integer col, Integer row, const TRect& rect, TQzGridDrawState state) override;
};
