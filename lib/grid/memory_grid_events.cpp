// The in-memory grid's typed events.
#include "lib/grid/memory_grid.h"

namespace {

TQzGridNode* AsGridNode(TQzCustomGridNode* node) { return static_cast<TQzGridNode*>(node); }

TQzGridColumn* AsGridColumn(TQzCustomGridColumn* column) { return static_cast<TQzGridColumn*>(column); }

}  // namespace

void TQzGrid::DoCellAttributes(TQzCustomGridNode* row, TQzCustomGridColumn* column, Integer& colIndex, Integer& bgIndex,
                               Integer& fontIndex) {
    if (OnCellAttributes)
        OnCellAttributes(this, SetsGroup(), AsGridNode(row), AsGridColumn(column), colIndex, bgIndex, fontIndex);
}

void TQzGrid::DoCellAttributesC(TQzCustomGridNode* row, TQzCustomGridColumn* column, bool& fontHandled, TFont* font,
                                TColor& textColor, TColor& bgColor) {
    if (OnCellAttributesC)
        OnCellAttributesC(this, AsGridNode(row), AsGridColumn(column), textColor, bgColor, font, fontHandled);
}

void TQzGrid::DoInplaceType(TQzCustomGridNode* row, TQzCustomGridColumn* column, TQzGridInplaceType& inplaceType,
                            TComponent*& inplaceEdit) {
    if (OnInplaceType) OnInplaceType(this, AsGridNode(row), AsGridColumn(column), inplaceType, inplaceEdit);
}

void TQzGrid::DoCellHint(Integer col, Integer row, String& text) {
    if (OnCellHint) OnCellHint(this, col, row, text);
}

bool TQzGrid::DoDrawFooter(TCanvas* canvas, Integer col, const TRect& rect) {
    if (!OnDrawFooter) return false;
    OnDrawFooter(this, canvas, col, rect);
    return true;
}

void TQzGrid::DoCurrencyFormat(TQzCustomGridNode* row, TQzCustomGridColumn* column, String& currencyString,
                               Byte& currencyFormat) {
    if (OnCurrencyFormat) OnCurrencyFormat(this, AsGridNode(row), AsGridColumn(column), currencyString, currencyFormat);
}

void TQzGrid::DoCanEditCell(Integer col, Integer row, bool& canEdit) {
    if (OnCanEditCell) OnCanEditCell(this, col, row, canEdit);
}

bool TQzGrid::DoFilterDialog(TQzCustomGridColumn* column) {
    if (!OnFilterDialog) return false;
    OnFilterDialog(this, AsGridColumn(column));
    return true;
}

void TQzGrid::DoFilterMask(TQzCustomGridColumn* column, const String& fieldName, TQzGridFilterOperator op,
                           String& valueText) {
    if (OnFilterMask) OnFilterMask(this, AsGridColumn(column), fieldName, op, valueText);
}

void TQzGrid::DoClickButton(Integer col, Integer row, const TRect& rect) {
    if (OnClickButton && col >= 0 && row >= 0) OnClickButton(this, col, row, rect);
}

void TQzGrid::DoItemHeight(Integer row, Integer& height) {
    if (OnItemHeight) OnItemHeight(this, row, height);
}

bool TQzGrid::WantsDoubleClick() const { return OnDblClick || OnCellDblClick || Options().Contains(gopEditOnlyF2); }

bool TQzGrid::DoSelectCell(Integer col, Integer row, bool canSelect) {
    if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
    if (OnChanging && (col != FocusedColumnIndex() || row != FocusedRowIndex())) {
        TQzCustomGridNode* node = NodeAtRowIndex(row);
        if (col >= 0 && col < Columns()->Count() && node)
            OnChanging(this, Columns()->Items(col), AsGridNode(node), canSelect);
    }
    return canSelect;
}

bool TQzGrid::DoVisibleButton(Integer col, Integer row) {
    bool visible = true;
    if (OnVisibleButton) OnVisibleButton(this, col, row, visible);
    return visible;
}

void TQzGrid::DoOrderChanged(Integer col) {
    if (OnOrderChanged) OnOrderChanged(this, col);
}

void TQzGrid::DoCellDblClick(Integer col, Integer row) {
    if (OnCellDblClick) OnCellDblClick(this, col, row);
}
