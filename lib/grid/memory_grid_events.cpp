// The in-memory grid's typed events.
#include "lib/grid/grid_event_dispatch.h"
#include "lib/grid/memory_grid.h"

// The template arguments name the classes that the handler's pointers have. The casts hold because
// this grid's constructor supplies the factories for exactly these nodes and columns.
void TQzGrid::DoCellAttributes(TQzCustomGridNode* row, TQzCustomGridColumn* column, Integer& colIndex, Integer& bgIndex,
                               Integer& fontIndex) {
    FireCellAttributes<TQzGridNode, TQzGridColumn>(*this, row, column, colIndex, bgIndex, fontIndex);
}

// Arguments go on in the order of the override; the reordering for the event is left to the
// dispatch function.
void TQzGrid::DoCellAttributesC(TQzCustomGridNode* row, TQzCustomGridColumn* column, bool& fontHandled, TFont* font,
                                TColor& textColor, TColor& bgColor) {
    FireCellAttributesC<TQzGridNode, TQzGridColumn>(*this, row, column, fontHandled, font, textColor, bgColor);
}

void TQzGrid::DoInplaceType(TQzCustomGridNode* row, TQzCustomGridColumn* column, TQzGridInplaceType& inplaceType,
                            TComponent*& inplaceEdit) {
    FireInplaceType<TQzGridNode, TQzGridColumn>(*this, row, column, inplaceType, inplaceEdit);
}

void TQzGrid::DoCellHint(Integer col, Integer row, String& text) { FireCellHint(*this, col, row, text); }

// The result of the dispatch goes back unchanged, so the base learns the outcome from it.
bool TQzGrid::DoDrawCell(TCanvas* canvas, Integer col, Integer row, const TRect& rect, TQzGridDrawState state) {
    return FireDrawCell(*this, canvas, col, row, rect, state);
}

bool TQzGrid::DoDrawFooter(TCanvas* canvas, Integer col, const TRect& rect) {
    return FireDrawFooter(*this, canvas, col, rect);
}

void TQzGrid::DoCurrencyFormat(TQzCustomGridNode* row, TQzCustomGridColumn* column, String& currencyString,
                               Byte& currencyFormat) {
    FireCurrencyFormat<TQzGridNode, TQzGridColumn>(*this, row, column, currencyString, currencyFormat);
}

void TQzGrid::DoCanEditCell(Integer col, Integer row, bool& canEdit) { FireCanEditCell(*this, col, row, canEdit); }

// Needs only the column class, because OnFilterDialog carries no row.
bool TQzGrid::DoFilterDialog(TQzCustomGridColumn* column) { return FireFilterDialog<TQzGridColumn>(*this, column); }

void TQzGrid::DoFilterMask(TQzCustomGridColumn* column, const String& fieldName, TQzGridFilterOperator op,
                           String& valueText) {
    // Raised directly, not through a dispatch helper. Without a handler valueText keeps the
    // caller's text; with one, the caller goes on with whatever the handler left there.
    if (OnFilterMask) OnFilterMask(this, static_cast<TQzGridColumn*>(column), fieldName, op, valueText);
}

void TQzGrid::DoClickButton(Integer col, Integer row, const TRect& rect) { FireClickButton(*this, col, row, rect); }

void TQzGrid::DoItemHeight(Integer row, Integer& height) { FireItemHeight(*this, row, height); }

bool TQzGrid::WantsDoubleClick() const { return GridWantsDoubleClick(*this); }

// canSelect comes in by value, so the caller's variable is not altered; the final answer is the
// return value alone.
bool TQzGrid::DoSelectCell(Integer col, Integer row, bool canSelect) {
    return FireSelectCell<TQzGridNode, TQzGridColumn>(*this, col, row, canSelect);
}

bool TQzGrid::DoVisibleButton(Integer col, Integer row) { return FireVisibleButton(*this, col, row); }

void TQzGrid::DoOrderChanged(Integer col) { FireOrderChanged(*this, col); }

// The event is an explicit argument here, since the same helper also serves DoCellClick. The two
// lines must therefore differ in the event they pass, or a double click would reach the handler
// for single ones.
void TQzGrid::DoCellDblClick(Integer col, Integer row) { FireCellClick(OnCellDblClick, *this, col, row); }

void TQzGrid::DoCellClick(Integer col, Integer row) { FireCellClick(OnCellClick, *this, col, row); }
