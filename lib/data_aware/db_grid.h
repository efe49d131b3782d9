#pragma once
// TQzDbGrid: the grid bound to a data source. With LoadAllRecords it copies
// the records into rows and behaves as the in-memory grid; without (its
// default) it holds one row per record of its data link's window, so that a
// table of any size costs only the rows on screen, and every move, edit and
// filter acts on the data set itself.
#include <memory>

#include "lib/data_aware/bookmark_list.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/memory_grid.h"
#include "platform/data/data_link.h"

class TQzDbGrid;

class TQzDbGridNode : public TQzCustomGridNode {
    QZ_OBJECT(TQzDbGridNode, TQzCustomGridNode)
public:
    using TQzCustomGridNode::TQzCustomGridNode;
};

class TQzDbGridColumn : public TQzCustomGridColumn {
    QZ_OBJECT(TQzDbGridColumn, TQzCustomGridColumn)
public:
    explicit TQzDbGridColumn(TCollection* collection);
    ~TQzDbGridColumn() override;

    TQzDbGrid* DbGrid() const;
    // Editable only while the data set inserts a record.
    bool ReadOnlyOnEdit() const { return FReadOnlyOnEdit; }
    void SetReadOnlyOnEdit(bool value);
    // The footer shows what the application sets, in both modes.
    void SetTotalValue(const Variant& value);
    void GetTotalValue(Variant& value) override { value = TotalValue(); }

    bool CanModify() override;
    bool CanEdit() override;
    bool CanFocus() override;
    bool CanFilter() override;
    bool IsButtonVisible(TQzCustomGridNode* node) override;
    void GetValue(TQzCustomGridNode* node, Variant& value) override;
    void SetValue(TQzCustomGridNode* node, const Variant& value) override;
    TStream* GetBlobStream(TQzCustomGridNode* node) override;
    TStream* CreateBlobStream(TQzCustomGridNode* node) override;
    void CloseBlobStream() override;
    void Clear(TQzCustomGridNode* node) override;
    bool IsNull(TQzCustomGridNode* node) override;
    void FieldGetNodeText(TQzCustomGridNode* node, String& text) override;

private:
    bool Direct() const;
    TStream* OpenBlobStream(TQzCustomGridNode* node, bool forWriting);

    bool FReadOnlyOnEdit = false;
    Integer FBlobSavedRecord = 0;
    std::unique_ptr<TStream> FBlobStream;
};

class TQzDbGridColumns : public TQzCustomGridColumns {
    QZ_OBJECT(TQzDbGridColumns, TQzCustomGridColumns)
public:
    TQzDbGridColumns(TQzCustomGrid* grid, TClass columnClass) : TQzCustomGridColumns(grid, columnClass) {}
    TQzDbGridColumn* GetItem(Integer index) const {
        return static_cast<TQzDbGridColumn*>(TQzCustomGridColumns::Items(index));
    }
    TQzDbGridColumn* ColumnById(Integer id) const {
        return static_cast<TQzDbGridColumn*>(TQzCustomGridColumns::ColumnById(id));
    }
    // The designer's own column: default columns give way first.
    TQzDbGridColumn* Add();
    // Back to default columns.
    void Clear() override;
    bool IsDefault() const override { return !IsCustomized(); }
    bool IsCustomized() const override;
    void SetCustomized() override;

private:
    TQzDbGrid* DbGrid() const;
};

class TQzDbGridDataLink : public TDataLink {
    QZ_OBJECT(TQzDbGridDataLink, TDataLink)
public:
    explicit TQzDbGridDataLink(TQzDbGrid* grid) : FGrid(grid) {}
    // A cell changed since the last commit.
    bool Modified() const { return FModified; }
    void MarkModified() { FModified = true; }
    // Cancels the data set's edit.
    void Reset();

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(Integer distance) override;
    void LayoutChanged() override;
    void FocusControl(TField** field) override;
    void EditingChanged() override;
    void RecordChanged(TField* field) override;
    void UpdateData() override;

private:
    bool Direct() const;
    TQzDbGrid* FGrid;
    bool FModified = false;
};

class TQzSetsGroup;

// The typed events: in direct mode the record of the row concerned is the
// data link's active record while they run.
using TQzDbGridNotifyCellAttributes =
    TEvent<void(TObject* Sender, TQzSetsGroup* ASetsGroup, TQzDbGridNode* ARow, TQzDbGridColumn* AColumn,
                Integer& ASetColIndex, Integer& ASetBGIndex, Integer& ASetFontIndex)>;
using TQzDbGridNotifyCellAttributesC =
    TEvent<void(TObject* Sender, TQzDbGridNode* ARow, TQzDbGridColumn* AColumn, TColor& ATextColor, TColor& ABGColor,
                TFont* ATextFont, bool& AFontHandled)>;
using TQzDbGridNotifyCurrencyFormat =
    TEvent<void(TObject* Sender, TQzCustomGridNode* ARow, TQzCustomGridColumn* AColumn, String& ACurrencyString,
                Byte& ACurrencyFormat)>;
using TQzDbGridNotifyInplaceType = TEvent<void(TObject* Sender, TQzDbGridColumn* AColumn,
                                               TQzGridInplaceType& AInplaceType, TComponent*& AInplaceEdit)>;
using TQzDbGridNotifyCellHint = TEvent<void(TObject* Sender, TQzDbGridColumn* AColumn, String& TextHint)>;
using TQzDbGridNotifySelectCell = TEvent<void(TObject* Sender, TQzDbGridColumn* AColumn, bool& CanSelect)>;
using TQzDbGridNotifyChanging = TEvent<void(TObject* Sender, TQzDbGridColumn* AColumn, bool& AllowChange)>;
using TQzDbGridNotifyCanEditCell = TEvent<void(TObject* Sender, TQzDbGridColumn* AColumn, bool& CanEdit)>;
using TQzDbGridNotifyCellClickEvent = TEvent<void(TObject* Sender, TQzDbGridColumn* AColumn)>;
using TQzDbGridNotifyCellDblClickEvent = TEvent<void(TObject* Sender, TQzDbGridColumn* AColumn)>;
using TQzDbGridNotifyClickButton = TEvent<void(TObject* Sender, TQzDbGridColumn* AColumn, const TRect& Rect)>;
using TQzDbGridNotifyVisibleButton = TEvent<void(TObject* Sender, TQzDbGridColumn* AColumn, bool& Visible)>;
using TQzDbGridNotifyOrderChanged = TEvent<void(TObject* Sender, TQzDbGridColumn* AColumn)>;
using TQzDbGridNotifyFilterApply = TEvent<void(TObject* Sender, const String& AFilter, bool Active)>;
using TQzDbGridNotifyFilterDialog = TEvent<void(TObject* Sender, TQzDbGridColumn* AColumn)>;
using TQzDbGridNotifyFilterMask = TEvent<void(TObject* Sender, TQzDbGridColumn* AColumn, const String& AFieldName,
                                              TQzGridFilterOperator AOperator, String& AValueText)>;

class TQzDbGrid : public TQzCustomGrid {
    QZ_OBJECT(TQzDbGrid, TQzCustomGrid)
public:
    explicit TQzDbGrid(TComponent* owner);
    // The list of a lookup combo box: a disabled popup that never takes the
    // focus from its scroll bar.
    TQzDbGrid(TComponent* owner, bool dropDown);
    ~TQzDbGrid() override;

    TQzDbGridDataLink& DataLink() const { return *FDataLink; }
    TQzBookmarkList* SelectedBookmarks() const { return FBookmarks.get(); }
    TQzDbGridColumns* GetColumns() const { return static_cast<TQzDbGridColumns*>(Columns()); }
    TQzDbGridColumn* GetFocusedColumn() const {
        return static_cast<TQzDbGridColumn*>(TQzCustomGrid::GetFocusedColumn());
    }
    TQzDbGridNode* GetFocusedNode() const { return static_cast<TQzDbGridNode*>(TQzCustomGrid::GetFocusedNode()); }

    // 0: columns made from the data set's fields at every rebuild; 1: the
    // designer's own, stored with the form.
    Byte ColumnsState() const { return FColumnsState; }
    void SetColumnsCustomized(bool value);
    bool ColumnsStored() const { return FColumnsState == 1; }
    bool Sequenced() const { return FSequenced; }
    void SetSequenced(bool value);
    // The data set numbers its records cheaply and the grid uses that.
    bool IsSequencedDataSet() const;
    Integer SequencedRecordCount() const { return FSequencedCount; }
    // Reads the rows' records through the data link's window.
    bool Direct() const { return !LoadAllRecords(); }

    TDataSource* GetDataSource() const override { return FDataLink->DataSource(); }
    void SetDataSource(TDataSource* value) override;
    TDataSet* GetDataSet() const override;
    void SetLoadAllRecords(bool value) override;
    // Data-set actions aimed at the grid reach its data source.
    bool ExecuteAction(TBasicAction* action) override;
    bool UpdateAction(TBasicAction* action) override;

    // ---- the record window ----
    // Makes a row's record the link's active one for the duration of an
    // access, and puts the previous one back on every exit.
    class TRecordPosition {
    public:
        TRecordPosition(TQzDbGrid* grid, const TQzCustomGridNode* node);
        ~TRecordPosition();
        TRecordPosition(const TRecordPosition&) = delete;
        TRecordPosition& operator=(const TRecordPosition&) = delete;

    private:
        TDataLink* FLink;
        Integer FSaved;
    };
    // Fits the rows to the window, updates the scroll bars and focuses the
    // active record's row.
    void UpdateRecordWindow();
    // The link's data, scroll, layout, editing and record notifications.
    void LinkActiveChanged(bool value);
    void LinkDataChanged();
    void LinkScrolled(Integer distance);
    // What a scroll of the record window leaves to paint again: the rows'
    // pixels move with their records, so only the rows it brings in and the
    // focus are painted.
    void InvalidateScrolledRows(Integer distance);
    void LinkLayoutChanged();
    void LinkEditingChanged();
    void LinkRecordChanged(TField* field);

    // ---- the data interface ----
    bool IsDataActive() override;
    Byte GetState() override;
    bool IsEditing() override;
    bool IsEditMode() override;
    bool CanEdit() override;
    bool CanFilterList() override { return !Direct(); }
    void InternalEdit() override;
    void CheckBrowseMode() override;
    void StartEditing(TQzCustomGridColumn* column) override;
    void EscapeCancel() override;
    void RememberEditorRecord(TQzCustomGridNode* node) override;
    bool EditorOnItsRecord() override;
    void FocusedRowChanged() override;
    void UpdateColumns() override;
    void ApplyLayout() override;
    void MouseLayoutChanged(Integer kind) override;
    void SelectChanged() override;
    void RowsRebuilt() override {}

    bool MoveUp() override;
    bool MoveDown() override;
    bool MoveRight() override;
    bool MoveLeft() override;
    void MovePageUp() override;
    void MovePageDown() override;
    bool IncrementalSearch(Integer mode) override;

    void UpdateScrollBars() override;
    void ScrollContent(bool vertical, Integer oldPos, Integer newPos) override;
    bool DoScroll(TScrollBarKind kind, Integer scrollCode, Integer trackPos) override;

    // ---- selection, filter and ordering ----
    bool IsRowSelected(TQzCustomGridNode* node) override;
    void SetRowSelected(TQzCustomGridNode* node, bool value) override;
    void SelectRow(TQzCustomGridNode* node, bool clearOthers, bool range) override;
    Integer GetSelectedCount() override;
    void ClearSelection() override;
    void DeleteSelectedRows() override;
    void ApplyFilter() override;
    void FilterRecords(std::vector<TQzRecordBuffer>& list, std::vector<TQzRecordBuffer>& rejected) override;
    void DoOrderChanged(Integer col) override;
    bool DoFilterDialog(TQzCustomGridColumn* column) override;
    void DoFilterMask(TQzCustomGridColumn* column, const String& fieldName, TQzGridFilterOperator op,
                      String& valueText) override;
    // Gives the data set the filter text (nothing for the one last given).
    void ApplyFilterText(const String& text);

    // ---- the typed events (db_grid_events.cpp) ----
    void DoCellAttributes(TQzCustomGridNode* row, TQzCustomGridColumn* column, Integer& colIndex, Integer& bgIndex,
                          Integer& fontIndex) override;
    void DoCellAttributesC(TQzCustomGridNode* row, TQzCustomGridColumn* column, bool& fontHandled, TFont* font,
                           TColor& textColor, TColor& bgColor) override;
    bool HasCellAttributesCEvent() const override { return static_cast<bool>(OnCellAttributesC); }
    void DoInplaceType(TQzCustomGridNode* row, TQzCustomGridColumn* column, TQzGridInplaceType& inplaceType,
                       TComponent*& inplaceEdit) override;
    bool HasInplaceTypeEvent() const override { return static_cast<bool>(OnInplaceType); }
    bool HasDrawCellEvent() const override { return static_cast<bool>(OnDrawCell); }
    bool HasItemHeightEvent() const override { return static_cast<bool>(OnItemHeight); }
    void DoItemHeight(Integer row, Integer& height) override;
    void DoCellHint(Integer col, Integer row, String& text) override;
    bool DoDrawCell(TCanvas* canvas, Integer col, Integer row, const TRect& rect, TQzGridDrawState state) override;
    bool DoDrawFooter(TCanvas* canvas, Integer col, const TRect& rect) override;
    void DoCurrencyFormat(TQzCustomGridNode* row, TQzCustomGridColumn* column, String& currencyString,
                          Byte& currencyFormat) override;
    void DoCanEditCell(Integer col, Integer row, bool& canEdit) override;
    bool DoSelectCell(Integer col, Integer row, bool canSelect) override;
    bool DoVisibleButton(Integer col, Integer row) override;
    void DoClickButton(Integer col, Integer row, const TRect& rect) override;
    void DoCellClick(Integer col, Integer row) override;
    void DoCellDblClick(Integer col, Integer row) override;
    bool WantsDoubleClick() const override;

    TNotifyEvent OnBeforeOpen, OnAfterOpen, OnBeforeClose, OnAfterClose;
    TQzDbGridNotifyCellAttributes OnCellAttributes;
    TQzDbGridNotifyCellAttributesC OnCellAttributesC;
    TQzGridNotifyDrawCell OnDrawCell;
    TQzGridNotifyDrawFooter OnDrawFooter;
    TQzGridNotifyItemHeight OnItemHeight;
    TQzDbGridNotifyCurrencyFormat OnCurrencyFormat;
    TQzDbGridNotifyInplaceType OnInplaceType;
    TQzDbGridNotifyCellHint OnCellHint;
    TQzDbGridNotifySelectCell OnSelectCell;
    TQzDbGridNotifyChanging OnChanging;
    TQzDbGridNotifyCanEditCell OnCanEditCell;
    TQzDbGridNotifyCellClickEvent OnCellClick;
    TQzDbGridNotifyCellDblClickEvent OnCellDblClick;
    TQzDbGridNotifyClickButton OnClickButton;
    TQzDbGridNotifyVisibleButton OnVisibleButton;
    TQzDbGridNotifyOrderChanged OnOrderChanged;
    TQzDbGridNotifyFilterApply OnFilterApply;
    TQzDbGridNotifyFilterDialog OnFilterDialog;
    TQzDbGridNotifyFilterMask OnFilterMask;

protected:
    void DefineProperties(TFiler& filer) override;
    // The data link's activation binds the columns.
    void DataSourceChanged() override {}
    void Changed() override;
    void AdjustLayout() override;
    void CreateWnd() override;
    // An untouched appended record is cancelled, any other edit collected.
    void DoExit() override;

private:
    friend class TQzDbGridColumns;
    // The count an exact record number needs, else its estimate.
    void TakeSequencedCount(bool exact = false);
    void FitRows();
    void FocusActiveRow();
    void UpdateDirectVertScrollBar();
    void ScrollToPosition(Integer position);
    void MarkColumnsForRebinding() { FColumnsRebind = true; }
    void GenerateDefaultColumns(TDataSet* dataSet);
    void ReadColumnsState(TReader& reader);
    void WriteColumnsState(TWriter& writer);
    void RowChangedNotification();
    void ResetRangeSelection();
    Integer SelectRange(const String& from, const String& to, Integer direction);
    void ToggleCurrent();
    void CompletePendingSelection();
    bool ScanForText(TQzDbGridColumn* column, const String& text, Integer mode);
    TQzDbGridColumn* ColumnAt(Integer col) const;
    bool LinkUsable() const;
    // A row's record: its bookmark, or the record being inserted, which has none yet.
    struct TRowRecord {
        TBookmarkStr Bookmark;
        bool Inserted = false;
    };
    TRowRecord RecordOfRow(const TQzCustomGridNode* node);

    std::unique_ptr<TQzDbGridDataLink> FDataLink;
    std::unique_ptr<TQzBookmarkList> FBookmarks;
    bool FSequenced = true;
    Byte FColumnsState = 0;
    bool FLinkActive = false;
    bool FFocusingActive = false;
    bool FInChanged = false;
    bool FColumnsRebind = true;
    Integer FSequencedCount = 0;
    bool FSequencedCountedAs = false;
    bool FRebuildOnDataChange = false;
    bool FTracking = false;

    // The range selection: the anchor's row and the scroll since it was set,
    // the pending kind (0 none, 1 toggle, 2 range) and direction, and the
    // anchor's bookmark.
    Integer FAnchorRow = -1;
    Integer FAnchorOffset = -1;
    Integer FPendingSelection = 0;
    Integer FPendingDirection = 0;
    String FAnchorBookmark;
    // The record the in-place editor was opened on, in direct mode.
    TRowRecord FEditorRecord;

    String FLastFilter;
    String FSavedFilter;
    bool FSavedFiltered = false;
    bool FFilterSaved = false;
};

// The grid a lookup combo box drops down.
class TxDbGrid : public TQzDbGrid {
    QZ_OBJECT(TxDbGrid, TQzDbGrid)
public:
    using TQzDbGrid::TQzDbGrid;
};
