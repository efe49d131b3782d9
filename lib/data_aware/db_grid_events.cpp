// The data-aware grid's typed events. In direct mode a handler reads the
// fields of the row it is given: that row's record is the data link's active
// one while it runs, and the one before is back afterwards.
#include "lib/data_aware/db_grid.h"

// Returns null outside the range: with five columns, -1 and 5 both give null. The handlers below
// receive that null as their column.
TQzDbGridColumn* TQzDbGrid::ColumnAt(Integer col) const {
    return col >= 0 && col < Columns()->Count() ? GetColumns()->GetItem(col) : nullptr;
}

// Without a handler the method returns before touching the link, and the indexes keep the caller's
// values. The same early exit guards the other events that position a record.
void TQzDbGrid::DoCellAttributes(TQzCustomGridNode* row, TQzCustomGridColumn* column, Integer& colIndex,
                                 Integer& bgIndex, Integer& fontIndex) {
    if (!OnCellAttributes) return;
    const TRecordPosition position(this, Direct() ? row : nullptr);
    OnCellAttributes(this, SetsGroup(), static_cast<TQzDbGridNode*>(row), static_cast<TQzDbGridColumn*>(column),
                     colIndex, bgIndex, fontIndex);
}

void TQzDbGrid::DoCellAttributesC(TQzCustomGridNode* row, TQzCustomGridColumn* column, bool& fontHandled, TFont* font,
                                  TColor& textColor, TColor& bgColor) {
    if (!OnCellAttributesC) return;
    const TRecordPosition position(this, Direct() ? row : nullptr);
    // In direct mode the flag starts as false, so only the handler can set it. With loaded records
    // the handler sees the caller's value.
    if (Direct()) fontHandled = false;
    OnCellAttributesC(this, static_cast<TQzDbGridNode*>(row), static_cast<TQzDbGridColumn*>(column), textColor, bgColor,
                      font, fontHandled);
}

void TQzDbGrid::DoInplaceType(TQzCustomGridNode* row, TQzCustomGridColumn* column, TQzGridInplaceType& inplaceType,
                              TComponent*& inplaceEdit) {
    if (!OnInplaceType) return;
    const TRecordPosition position(this, Direct() ? row : nullptr);
    OnInplaceType(this, static_cast<TQzDbGridColumn*>(column), inplaceType, inplaceEdit);
}

// Passes the row index alone and positions no record. Without a handler the caller's height
// stands.
void TQzDbGrid::DoItemHeight(Integer row, Integer& height) {
    if (OnItemHeight) OnItemHeight(this, row, height);
}

// The text is emptied even without a handler, so a hint left in it by the caller never survives.
void TQzDbGrid::DoCellHint(Integer col, Integer row, String& text) {
    text.clear();
    if (!OnCellHint) return;
    const TRecordPosition position(this, Direct() ? NodeAtRowIndex(row) : nullptr);
    OnCellHint(this, ColumnAt(col), text);
}

// The result says only that a handler ran, not what it drew.
bool TQzDbGrid::DoDrawCell(TCanvas* canvas, Integer col, Integer row, const TRect& rect, TQzGridDrawState state) {
    if (!OnDrawCell) return false;
    // The handler reads the drawn row's record through the data set's fields.
    const TRecordPosition position(this, Direct() ? NodeAtRowIndex(row) : nullptr);
    OnDrawCell(this, canvas, col, row, rect, state);
    return true;
}

bool TQzDbGrid::DoDrawFooter(TCanvas* canvas, Integer col, const TRect& rect) {
    // The footer belongs to the data set's current record, the active one already.
    if (!OnDrawFooter) return false;
    OnDrawFooter(this, canvas, col, rect);
    return true;
}

void TQzDbGrid::DoCurrencyFormat(TQzCustomGridNode* row, TQzCustomGridColumn* column, String& currencyString,
                                 Byte& currencyFormat) {
    if (!OnCurrencyFormat) return;
    const TRecordPosition position(this, Direct() ? row : nullptr);
    OnCurrencyFormat(this, row, column, currencyString, currencyFormat);
}

// The handler gets the caller's answer and may change it either way.
void TQzDbGrid::DoCanEditCell(Integer col, Integer row, bool& canEdit) {
    if (!OnCanEditCell) return;
    const TRecordPosition position(this, Direct() ? NodeAtRowIndex(row) : nullptr);
    OnCanEditCell(this, ColumnAt(col), canEdit);
}

// Both events share one flag and OnChanging runs last, so it can overturn OnSelectCell. OnChanging
// is left out for the cell that already has the focus: with the focus at column 2, row 4, asking
// for that cell runs OnSelectCell only, while column 2, row 5 runs both.
bool TQzDbGrid::DoSelectCell(Integer col, Integer row, bool canSelect) {
    if (!OnSelectCell && !OnChanging) return canSelect;
    const TRecordPosition position(this, Direct() ? NodeAtRowIndex(row) : nullptr);
    TQzDbGridColumn* column = ColumnAt(col);
    if (OnSelectCell) OnSelectCell(this, column, canSelect);
    if (OnChanging && column && (col != FocusedColumnIndex() || row != FocusedRowIndex()))
        OnChanging(this, column, canSelect);
    return canSelect;
}

// A button is visible unless the handler says otherwise. The row is ignored and no record is
// positioned here.
bool TQzDbGrid::DoVisibleButton(Integer col, Integer) {
    bool visible = true;
    if (OnVisibleButton) OnVisibleButton(this, ColumnAt(col), visible);
    return visible;
}

void TQzDbGrid::DoClickButton(Integer col, Integer row, const TRect& rect) {
    if (OnClickButton && col >= 0 && row >= 0) OnClickButton(this, ColumnAt(col), rect);
}

// Clicks with a negative row are ignored. The column is not tested, so the handler may be given
// null.
void TQzDbGrid::DoCellClick(Integer col, Integer row) {
    if (OnCellClick && row >= 0) OnCellClick(this, ColumnAt(col));
}

void TQzDbGrid::DoCellDblClick(Integer col, Integer row) {
    if (OnCellDblClick && row >= 0) OnCellDblClick(this, ColumnAt(col));
}

// Double clicks are also wanted without any handler when gopEditOnlyF2 is set.
bool TQzDbGrid::WantsDoubleClick() const { return OnDblClick || OnCellDblClick || Options().Contains(gopEditOnlyF2); }
