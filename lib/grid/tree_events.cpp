// The tree's typed events, fired as the in-memory grid fires its own.
#include "lib/grid/grid_event_dispatch.h"
#include "lib/grid/tree.h"

// Connects the grid's virtual event hooks to the event members of TQzTree. Each override passes
// the tree and its own arguments to a shared helper, so the dispatch rules live there and not
// here. Helpers whose events take tree types are given TQzTreeNode and TQzTreeColumn as template
// arguments, which relies on the tree's factories having made nodes and columns of those types.
// Reference parameters are passed straight through, so what a helper changes in them reaches the
// grid.
void TQzTree::DoCellAttributes(TQzCustomGridNode* row, TQzCustomGridColumn* column, Integer& colIndex, Integer& bgIndex,
                               Integer& fontIndex) {
    FireCellAttributes<TQzTreeNode, TQzTreeColumn>(*this, row, column, colIndex, bgIndex, fontIndex);
}

void TQzTree::DoCellAttributesC(TQzCustomGridNode* row, TQzCustomGridColumn* column, bool& fontHandled, TFont* font,
                                TColor& textColor, TColor& bgColor) {
    FireCellAttributesC<TQzTreeNode, TQzTreeColumn>(*this, row, column, fontHandled, font, textColor, bgColor);
}

void TQzTree::DoInplaceType(TQzCustomGridNode* row, TQzCustomGridColumn* column, TQzGridInplaceType& inplaceType,
                            TComponent*& inplaceEdit) {
    FireInplaceType<TQzTreeNode, TQzTreeColumn>(*this, row, column, inplaceType, inplaceEdit);
}

void TQzTree::DoCellHint(Integer col, Integer row, String& text) { FireCellHint(*this, col, row, text); }

bool TQzTree::DoDrawCell(TCanvas* canvas, Integer col, Integer row, const TRect& rect, TQzGridDrawState state) {
    return FireDrawCell(*this, canvas, col, row, rect, state);
}

bool TQzTree::DoDrawFooter(TCanvas* canvas, Integer col, const TRect& rect) {
    return FireDrawFooter(*this, canvas, col, rect);
}

void TQzTree::DoCurrencyFormat(TQzCustomGridNode* row, TQzCustomGridColumn* column, String& currencyString,
                               Byte& currencyFormat) {
    FireCurrencyFormat<TQzTreeNode, TQzTreeColumn>(*this, row, column, currencyString, currencyFormat);
}

void TQzTree::DoCanEditCell(Integer col, Integer row, bool& canEdit) { FireCanEditCell(*this, col, row, canEdit); }

bool TQzTree::DoFilterDialog(TQzCustomGridColumn* column) { return FireFilterDialog<TQzTreeColumn>(*this, column); }

void TQzTree::DoClickButton(Integer col, Integer row, const TRect& rect) { FireClickButton(*this, col, row, rect); }

void TQzTree::DoItemHeight(Integer row, Integer& height) { FireItemHeight(*this, row, height); }

bool TQzTree::WantsDoubleClick() const { return GridWantsDoubleClick(*this); }

// Cell clicks and double clicks share one helper, so the event to fire is passed explicitly.
void TQzTree::DoCellDblClick(Integer col, Integer row) { FireCellClick(OnCellDblClick, *this, col, row); }

void TQzTree::DoCellClick(Integer col, Integer row) { FireCellClick(OnCellClick, *this, col, row); }

// canSelect arrives by value, so the decision goes back only as the return value, whereas
// DoCanEditCell answers through its reference.
bool TQzTree::DoSelectCell(Integer col, Integer row, bool canSelect) {
    return FireSelectCell<TQzTreeNode, TQzTreeColumn>(*this, col, row, canSelect);
}

bool TQzTree::DoVisibleButton(Integer col, Integer row) { return FireVisibleButton(*this, col, row); }

void TQzTree::DoOrderChanged(Integer col) { FireOrderChanged(*this, col); }
