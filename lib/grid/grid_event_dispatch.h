/*
 * Forwards the grid's notifications to the application's handlers, and leaves the grid's default
 * in place where no handler is assigned. Rows and columns arrive as base class pointers and are
 * cast to N and C without a check, so a grid must name the classes its nodes and columns really
 * have. Some helpers let the handler change reference arguments, which otherwise keep the caller's
 * values. Others return a bool: whether the application took the work over, or the verdict after
 * the handlers had their say.
 */
#pragma once
// How the published grids (TQzGrid, TQzTree) fire their typed events: the
// same for both, with the grid's own node and column classes N and C.
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"

template <class N, class C, class G>
void FireCellAttributes(G& grid, TQzCustomGridNode* row, TQzCustomGridColumn* column, Integer& colIndex,
                        Integer& bgIndex, Integer& fontIndex) {
    // The three indexes come in with the caller's choice, so a handler that touches none of them
    // changes nothing.
    if (grid.OnCellAttributes)
        grid.OnCellAttributes(&grid, grid.SetsGroup(), static_cast<N*>(row), static_cast<C*>(column), colIndex, bgIndex,
                              fontIndex);
}

template <class N, class C, class G>
void FireCellAttributesC(G& grid, TQzCustomGridNode* row, TQzCustomGridColumn* column, bool& fontHandled, TFont* font,
                         TColor& textColor, TColor& bgColor) {
    // The handler takes its arguments in another order than this function: both colors first, then
    // the font and the handled flag. Keep the two lists apart when adding a parameter.
    if (grid.OnCellAttributesC)
        grid.OnCellAttributesC(&grid, static_cast<N*>(row), static_cast<C*>(column), textColor, bgColor, font,
                               fontHandled);
}

template <class N, class C, class G>
void FireInplaceType(G& grid, TQzCustomGridNode* row, TQzCustomGridColumn* column, TQzGridInplaceType& inplaceType,
                     TComponent*& inplaceEdit) {
    // Type and editor are both references, so a handler can replace either one alone.
    // RefreshInplaceType compares the editor with the column's own afterwards to see whether it
    // was replaced.
    if (grid.OnInplaceType)
        grid.OnInplaceType(&grid, static_cast<N*>(row), static_cast<C*>(column), inplaceType, inplaceEdit);
}

template <class N, class C, class G>
void FireCurrencyFormat(G& grid, TQzCustomGridNode* row, TQzCustomGridColumn* column, String& currencyString,
                        Byte& currencyFormat) {
    // Without a handler the currency string and format stay as the caller filled them in.
    if (grid.OnCurrencyFormat)
        grid.OnCurrencyFormat(&grid, static_cast<N*>(row), static_cast<C*>(column), currencyString, currencyFormat);
}

template <class G>
void FireCellHint(G& grid, Integer col, Integer row, String& text) {
    if (grid.OnCellHint) grid.OnCellHint(&grid, col, row, text);
}

// True when the application drew the cell itself: an assigned handler
// draws it, even when it leaves it empty.
template <class G>
bool FireDrawCell(G& grid, TCanvas* canvas, Integer col, Integer row, const TRect& rect, TQzGridDrawState state) {
    if (!grid.OnDrawCell) return false;
    grid.OnDrawCell(&grid, canvas, col, row, rect, state);
    return true;
}

// True when the application drew the footer cell itself.
template <class G>
bool FireDrawFooter(G& grid, TCanvas* canvas, Integer col, const TRect& rect) {
    if (!grid.OnDrawFooter) return false;
    grid.OnDrawFooter(&grid, canvas, col, rect);
    return true;
}

template <class G>
void FireCanEditCell(G& grid, Integer col, Integer row, bool& canEdit) {
    if (grid.OnCanEditCell) grid.OnCanEditCell(&grid, col, row, canEdit);
}

// True when the application showed its own filter dialog.
template <class C, class G>
bool FireFilterDialog(G& grid, TQzCustomGridColumn* column) {
    // A handler that returns without setting a filter still counts as having shown the dialog.
    if (!grid.OnFilterDialog) return false;
    grid.OnFilterDialog(&grid, static_cast<C*>(column));
    return true;
}

template <class G>
void FireClickButton(G& grid, Integer col, Integer row, const TRect& rect) {
    // A negative column or row, meaning no cell, is dropped here. The other helpers that take a
    // cell's indexes pass them on as they come, except for the OnChanging part of FireSelectCell.
    if (grid.OnClickButton && col >= 0 && row >= 0) grid.OnClickButton(&grid, col, row, rect);
}

template <class G>
void FireItemHeight(G& grid, Integer row, Integer& height) {
    if (grid.OnItemHeight) grid.OnItemHeight(&grid, row, height);
}

// The event itself is an argument, so one helper serves several click events that share the same
// signature.
template <class E, class G>
void FireCellClick(const E& event, G& grid, Integer col, Integer row) {
    if (event) event(&grid, col, row);
}

template <class G>
bool GridWantsDoubleClick(const G& grid) {
    // With gopEditOnlyF2 set the answer is true even when neither double click handler is
    // assigned.
    return grid.OnDblClick || grid.OnCellDblClick || grid.Options().Contains(gopEditOnlyF2);
}

// OnSelectCell, then OnChanging unless the cell is the focused one.
template <class N, class C, class G>
bool FireSelectCell(G& grid, Integer col, Integer row, bool canSelect) {
    // Both handlers work on the same canSelect, which starts as the caller's verdict. A refusal
    // here does not stop OnChanging from being asked, and OnChanging has the last word.
    if (grid.OnSelectCell) grid.OnSelectCell(&grid, col, row, canSelect);
    // One differing index is enough: going from column 2 to column 3 within row 5 still asks.
    if (grid.OnChanging && (col != grid.FocusedColumnIndex() || row != grid.FocusedRowIndex())) {
        TQzCustomGridNode* node = grid.NodeAtRowIndex(row);
        // OnChanging needs a real column and node, so a cell outside them keeps the verdict
        // reached so far.
        if (col >= 0 && col < grid.Columns()->Count() && node)
            grid.OnChanging(&grid, static_cast<C*>(grid.Columns()->Items(col)), static_cast<N*>(node), canSelect);
    }
    return canSelect;
}

template <class G>
bool FireVisibleButton(G& grid, Integer col, Integer row) {
    // Buttons show unless a handler hides them.
    bool visible = true;
    if (grid.OnVisibleButton) grid.OnVisibleButton(&grid, col, row, visible);
    return visible;
}

template <class G>
void FireOrderChanged(G& grid, Integer col) {
    if (grid.OnOrderChanged) grid.OnOrderChanged(&grid, col);
}
