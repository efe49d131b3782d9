/*
 * Gives the generic grid a typed face. The node, column and collection classes add no data; they
 * redeclare accessors so that callers get TQzGridNode and TQzGridColumn without casting. TQzGrid
 * does the same for its root, rows and columns and declares the events. Control comes from the
 * base class, which calls a virtual Do method with base types; the override passes the call to the
 * matching event with the typed pointers.
 */
#pragma once
// TQzGrid: the in-memory grid, with its node, column and column-collection
// classes.
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"

// Takes over the base constructors, since it holds no state of its own.
class TQzGridNode : public TQzCustomGridNode {
    QZ_OBJECT(TQzGridNode, TQzCustomGridNode)
public:
    using TQzCustomGridNode::TQzCustomGridNode;
    // Hides the base accessor of the same name. The cast is unchecked and relies on the children
    // being TQzGridNode objects, as the grid's node factory makes them; a null result stays null.
    TQzGridNode* Items(Integer index) const { return static_cast<TQzGridNode*>(TQzCustomGridNode::Items(index)); }
    TQzGridNode* AddChild() { return static_cast<TQzGridNode*>(TQzCustomGridNode::AddChild()); }
};

// Exists as a class of its own so that its properties can be published under it and its class
// reference can be handed to the grid, which uses it for the columns it creates.
class TQzGridColumn : public TQzCustomGridColumn {
    QZ_OBJECT(TQzGridColumn, TQzCustomGridColumn)
public:
    explicit TQzGridColumn(TCollection* collection) : TQzCustomGridColumn(collection) {}
};

class TQzGridColumns : public TQzCustomGridColumns {
    QZ_OBJECT(TQzGridColumns, TQzCustomGridColumns)
public:
    // The columnClass decides what Add creates. It must be TQzGridColumn or derived from it, or
    // the casts below would be wrong.
    TQzGridColumns(TQzCustomGrid* grid, TClass columnClass) : TQzCustomGridColumns(grid, columnClass) {}
    TQzGridColumn* Items(Integer index) const {
        return static_cast<TQzGridColumn*>(TQzCustomGridColumns::Items(index));
    }
    TQzGridColumn* Add() { return static_cast<TQzGridColumn*>(TQzCustomGridColumns::Add()); }
};

class TQzGrid;

using TQzGridNotifyCellAttributes =
    TEvent<void(TObject* Sender, TQzSetsGroup* ASetsGroup, TQzGridNode* ARow, TQzGridColumn* AColumn,
                Integer& ASetColIndex, Integer& ASetBGIndex, Integer& ASetFontIndex)>;
using TQzGridNotifyCellAttributesC =
    TEvent<void(TObject* Sender, TQzGridNode* ARow, TQzGridColumn* AColumn, TColor& ATextColor, TColor& ABGColor,
                TFont* ATextFont, bool& AFontHandled)>;
using TQzGridNotifySelectCell = TEvent<void(TObject* Sender, Integer Col, Integer Row, bool& CanSelect)>;
using TQzGridNotifyCanEditCell = TEvent<void(TObject* Sender, Integer Col, Integer Row, bool& CanEdit)>;
using TQzGridNotifyChanging = TEvent<void(TObject* Sender, TQzGridColumn* ACol, TQzGridNode* ARow, bool& AllowChange)>;
using TQzGridNotifyFilterDialog = TEvent<void(TObject* Sender, TQzGridColumn* AColumn)>;
using TQzGridNotifyFilterMask = TEvent<void(TObject* Sender, TQzGridColumn* AColumn, const String& AFieldName,
                                            TQzGridFilterOperator AOperator, String& AValueText)>;
using TQzGridNotifyDrawCell = TEvent<void(TObject* Sender, TCanvas* ACanvas, Integer Col, Integer Row,
                                          const TRect& Rect, TQzGridDrawState State)>;
using TQzGridNotifyDrawFooter = TEvent<void(TObject* Sender, TCanvas* ACanvas, Integer Col, const TRect& Rect)>;
using TQzGridNotifyItemHeight = TEvent<void(TObject* Sender, Integer Row, Integer& Height)>;
using TQzGridNotifyCellHint = TEvent<void(TObject* Sender, Integer Col, Integer Row, String& AText)>;
using TQzGridNotifyOrderChanged = TEvent<void(TObject* Sender, Integer Col)>;
using TQzGridNotifyCurrencyFormat = TEvent<void(TObject* Sender, TQzGridNode* ARow, TQzGridColumn* AColumn,
                                                String& ACurrencyString, Byte& ACurrencyFormat)>;
using TQzGridNotifyVisibleButton = TEvent<void(TObject* Sender, Integer Col, Integer Row, bool& Visible)>;
using TQzGridNotifyClickButton = TEvent<void(TObject* Sender, Integer Col, Integer Row, const TRect& Rect)>;
using TQzGridNotifyCellClickEvent = TEvent<void(TObject* Sender, Integer Col, Integer Row)>;
using TQzGridNotifyCellDblClickEvent = TEvent<void(TObject* Sender, Integer Col, Integer Row)>;
using TQzGridNotifyInplaceType = TEvent<void(TObject* Sender, TQzGridNode* ARow, TQzGridColumn* AColumn,
                                             TQzGridInplaceType& AInplaceType, TComponent*& AInplaceEdit)>;

// The Do and Has methods are called by the base grid; application code works with the typed
// accessors and the On events. An event without handler tests as false, which the Has methods use.
class TQzGrid : public TQzCustomGrid {
    QZ_OBJECT(TQzGrid, TQzCustomGrid)
public:
    explicit TQzGrid(TComponent* owner);

    // Hides the base version, as Columns() does below; code that holds a TQzCustomGrid pointer
    // still gets the base types.
    TQzGridNode* Root() const { return static_cast<TQzGridNode*>(TQzCustomGrid::Root()); }
    TQzGridColumns* Columns() const { return static_cast<TQzGridColumns*>(TQzCustomGrid::Columns()); }
    // The node of a visible row; nil outside the rows.
    TQzGridNode* Rows(Integer index) const { return static_cast<TQzGridNode*>(NodeAtRowIndex(index)); }
    // Focuses the node's row, opening its ancestors.
    void SetFocusedNode(TQzGridNode* node) { FocusNode(node); }

    // The three indices are in and out values: a handler picks entries of a sets group by changing
    // them. OnCellAttributes has that sets group as an extra argument, which the dispatch code
    // supplies.
    void DoCellAttributes(TQzCustomGridNode* row, TQzCustomGridColumn* column, Integer& colIndex, Integer& bgIndex,
                          Integer& fontIndex) override;
    // The parameter order differs from that of OnCellAttributesC, which has both colours first,
    // then the font and the handled flag. Both colours are TColor references, so swapping them
    // would still compile.
    void DoCellAttributesC(TQzCustomGridNode* row, TQzCustomGridColumn* column, bool& fontHandled, TFont* font,
                           TColor& textColor, TColor& bgColor) override;
    // Like the three other Has queries, tells the base whether a handler is assigned at present;
    // it is evaluated on each call, so handlers can be attached or removed at run time.
    bool HasCellAttributesCEvent() const override { return static_cast<bool>(OnCellAttributesC); }
    // Both the editor kind and the editor component are references, so a handler can replace
    // either for the given cell.
    void DoInplaceType(TQzCustomGridNode* row, TQzCustomGridColumn* column, TQzGridInplaceType& inplaceType,
                       TComponent*& inplaceEdit) override;
    bool HasInplaceTypeEvent() const override { return static_cast<bool>(OnInplaceType); }
    bool HasDrawCellEvent() const override { return static_cast<bool>(OnDrawCell); }
    bool HasItemHeightEvent() const override { return static_cast<bool>(OnItemHeight); }
    void DoCellHint(Integer col, Integer row, String& text) override;
    // Unlike OnDrawCell, which returns nothing, this reports a result to the base; DoDrawFooter
    // follows the same pattern.
    bool DoDrawCell(TCanvas* canvas, Integer col, Integer row, const TRect& rect, TQzGridDrawState state) override;
    bool DoDrawFooter(TCanvas* canvas, Integer col, const TRect& rect) override;
    void DoCurrencyFormat(TQzCustomGridNode* row, TQzCustomGridColumn* column, String& currencyString,
                          Byte& currencyFormat) override;
    // The verdict travels through canEdit, so the caller must set it to its own answer beforehand.
    void DoCanEditCell(Integer col, Integer row, bool& canEdit) override;
    bool DoFilterDialog(TQzCustomGridColumn* column) override;
    // valueText is changed in place, while field name and operator are for reading only.
    void DoFilterMask(TQzCustomGridColumn* column, const String& fieldName, TQzGridFilterOperator op,
                      String& valueText) override;
    void DoClickButton(Integer col, Integer row, const TRect& rect) override;
    void DoItemHeight(Integer row, Integer& height) override;
    bool WantsDoubleClick() const override;
    void DoCellDblClick(Integer col, Integer row) override;
    void DoCellClick(Integer col, Integer row) override;
    // OnSelectCell, then OnChanging unless the cell is the focused one.
    bool DoSelectCell(Integer col, Integer row, bool canSelect) override;
    bool DoVisibleButton(Integer col, Integer row) override;
    void DoOrderChanged(Integer col) override;

    // The events are public members without setters, so assigning one runs no further code and
    // does not notify the grid.
    TQzGridNotifyCellAttributes OnCellAttributes;
    TQzGridNotifyCellAttributesC OnCellAttributesC;
    TQzGridNotifySelectCell OnSelectCell;
    TQzGridNotifyCanEditCell OnCanEditCell;
    // Passes column and node objects, where OnSelectCell passes indices, so the dispatch has to
    // translate col and row before raising it.
    TQzGridNotifyChanging OnChanging;
    TQzGridNotifyFilterDialog OnFilterDialog;
    TQzGridNotifyFilterMask OnFilterMask;
    TQzGridNotifyDrawCell OnDrawCell;
    TQzGridNotifyDrawFooter OnDrawFooter;
    TQzGridNotifyItemHeight OnItemHeight;
    TQzGridNotifyCellHint OnCellHint;
    TQzGridNotifyOrderChanged OnOrderChanged;
    TQzGridNotifyCurrencyFormat OnCurrencyFormat;
    TQzGridNotifyVisibleButton OnVisibleButton;
    TQzGridNotifyClickButton OnClickButton;
    TQzGridNotifyInplaceType OnInplaceType;
    // Has the same signature as OnCellClick below, which lets one helper raise both.
    TQzGridNotifyCellDblClickEvent OnCellDblClick;
    TQzGridNotifyCellClickEvent OnCellClick;
};
