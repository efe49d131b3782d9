#pragma once
// TQzCustomGrid: the grid's model core. It owns the two record stores, the
// columns, the bands, the root of the row tree and the settings groups, keeps
// the grid's state (update counts, rebuild flags, edit state, focus) and
// offers the data interface that the in-memory, tree and data-aware grids
// refine. Rebuilding the rows, painting and in-place editing stand on it and
// are reached through the virtual operations marked as such below.
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "lib/grid/grid_data.h"
#include "lib/grid/grid_geometry.h"
#include "lib/grid/grid_keys_state.h"
#include "lib/grid/grid_node.h"
#include "lib/grid/grid_owned_records.h"
#include "lib/grid/grid_pointer_state.h"
#include "lib/grid/grid_types.h"
#include "lib/panels/custom_scrollbox.h"
#include "platform/data/dataset.h"

struct TQzFormatLocale;
class TQzCustomGridColumns;
class TQzCustomGridColumn;
class TQzGridBands;
class TQzGridBand;
class TQzGridData;
class TQzGridSummaryData;
class TQzGridHeaderCfg;
class TQzGridBandsCfg;
class TQzGridOrder;
class TQzMemoryField;
class TQzGridLayoutStore;
class TQzGridRowsCfg;
class TQzGridGroupSummary;
class TQzGridTotalSummary;
class TQzGridIndicator;
class TQzGridText;
class TQzGridTextEmpty;
class TQzGridNotes;
class TQzGridLocators;
class TQzGridTree;
class TQzGridRecordsLink;
class TQzGridInplaceEdit;
class TQzGridInpImage;
class TQzGridInpMemo;
class TQzGridInpRichEdit;
class TQzSetBackGround;
class TQzSetsGroup;
class TQzGridKeyFields;
class TQzGridGrouping;
class TQzGridButton;
class TQzGridFilter;
class TQzCustomEdit;
class TQzGridFilterDropDown;
class TLocatorWindow;
class TxListBox;
class TDataSource;
class TDataSet;
class TCanvas;
class TFont;
class TField;
class TReader;
struct TNodeOrder;
class TQzGridPaintState;
class TQzNavigator;
struct TQzGridPtStruct;
struct TQzGridProgressLook;
class TQzGridSummaryBoxes;
class TQzCustomComboBox;
class TQzSetColor;
class TQzSetFont;
class TStream;
class TStrings;
class TWriter;

// Makes the column collection of a grid.
using TQzGridColumnsClass = std::unique_ptr<TQzCustomGridColumns> (*)(TQzCustomGrid* grid, TClass columnClass);

// The two texts of the active column filters: the one the filter bar shows,
// and the one a data set filters with.
enum TQzGridFilterDialect { gfdDisplay, gfdDataSet };

// The edit states of a grid's focused row.
enum : Byte { gesBrowse = 1, gesEdit = 2, gesInsert = 3 };

class TQzGridVertScrollBar : public TQzVertScrollBar {
    QZ_OBJECT(TQzGridVertScrollBar, TQzVertScrollBar)
public:
    explicit TQzGridVertScrollBar(TQzScrollBars* engine) : TQzVertScrollBar(engine) {}
};

class TQzGridHorzScrollBar : public TQzHorzScrollBar {
    QZ_OBJECT(TQzGridHorzScrollBar, TQzHorzScrollBar)
public:
    explicit TQzGridHorzScrollBar(TQzScrollBars* engine) : TQzHorzScrollBar(engine) {}
};

// An application's answer for a cell's value: Handle set when it took the value.
using TQzGridCustomValue = TEvent<void(TObject* Sender, Integer Col, Integer Row, Variant& Value, bool& Handle)>;

using TQzGridNotifyExpandedEvent = TEvent<void(TObject* Sender, TQzCustomGridNode* ARow)>;
using TQzGridNotifyExpandingEvent = TEvent<void(TObject* Sender, TQzCustomGridNode* ARow, bool& AllowExpansion)>;
using TQzGridNotifyCollapsingEvent = TEvent<void(TObject* Sender, TQzCustomGridNode* ARow, bool& AllowCollapse)>;
using TQzGridBeforeLoadRecord = TEvent<void(TObject* Sender, Integer Row, bool& AHandled)>;
using TQzGridAfterLoadRecord = TEvent<void(TObject* Sender, Integer Row)>;
using TQzGridDataSetScroll =
    TEvent<void(TObject* Sender, const String& AKeyFields, const Variant& AKeyValues, bool& AFound, bool& ADelNoFound)>;
using TQzGridDataSetOperation = TEvent<void(TObject* Sender, bool& AHandled)>;

class TQzCustomGrid : public TQzCustomScrollbox {
    QZ_OBJECT(TQzCustomGrid, TQzCustomScrollbox)
public:
    TQzCustomGrid(TComponent* owner, TQzGridNodeClass nodeClass, TClass columnClass, TQzGridColumnsClass columnsClass);
    ~TQzCustomGrid() override;

    // ---- what the grid owns ----
    TQzGridData& RowData() const { return *FRowData; }
    TQzGridSummaryData& SummaryData() const { return *FSummaryData; }
    TQzCustomGridNode* Root() const { return FRoot.get(); }
    TQzCustomGridColumns* Columns() const { return FColumns.get(); }
    void SetColumns(TQzCustomGridColumns* value);
    TQzGridBands* Bands() const { return FBands.get(); }
    void SetBands(TQzGridBands* value);
    // The setters of the settings groups copy the given group's values.
    TQzGridHeaderCfg* HeaderCfg() const { return FHeaderCfg.get(); }
    void SetHeaderCfg(TQzGridHeaderCfg* value);
    TQzGridBandsCfg* BandsCfg() const { return FBandsCfg.get(); }
    void SetBandsCfg(TQzGridBandsCfg* value);
    TQzGridOrder* Order() const { return FOrder.get(); }
    void SetOrder(TQzGridOrder* value);
    TQzGridRowsCfg* RowsCfg() const { return FRowsCfg.get(); }
    void SetRowsCfg(TQzGridRowsCfg* value);
    TQzGridGroupSummary* GroupSummary() const { return FGroupSummary.get(); }
    void SetGroupSummary(TQzGridGroupSummary* value);
    TQzGridTotalSummary* TotalSummary() const { return FTotalSummary.get(); }
    void SetTotalSummary(TQzGridTotalSummary* value);
    TQzGridIndicator* Indicator() const { return FIndicator.get(); }
    void SetIndicator(TQzGridIndicator* value);
    TQzGridText* Text() const { return FText.get(); }
    void SetText(TQzGridText* value);
    TQzGridTextEmpty* TextEmpty() const { return FTextEmpty.get(); }
    void SetTextEmpty(TQzGridTextEmpty* value);
    TQzGridNotes* Notes() const { return FNotes.get(); }
    void SetNotes(TQzGridNotes* value);
    TQzGridLocators* Locators() const { return FLocators.get(); }
    void SetLocators(TQzGridLocators* value);
    TQzGridTree* Tree() const { return FTree.get(); }
    void SetTree(TQzGridTree* value);
    TQzGridInplaceEdit* InplaceEdit() const { return FInplaceEdit.get(); }
    void SetInplaceEdit(TQzGridInplaceEdit* value);
    // The defaults of columns made from data-set fields.
    TQzGridInpImage* InpImage() const { return FInpImage.get(); }
    void SetInpImage(TQzGridInpImage* value);
    TQzGridInpMemo* InpMemo() const { return FInpMemo.get(); }
    void SetInpMemo(TQzGridInpMemo* value);
    TQzGridInpRichEdit* InpRichEdit() const { return FInpRichEdit.get(); }
    void SetInpRichEdit(TQzGridInpRichEdit* value);
    TQzSetBackGround* SetBGBorder() const { return FSetBGBorder.get(); }
    void SetSetBGBorder(TQzSetBackGround* value);
    // The sets the cell-attribute events pick from by index.
    TQzSetsGroup* SetsGroup() const { return FSetsGroup; }
    void SetSetsGroup(TQzSetsGroup* value);
    TQzGridNodeClass NodeClass() const { return FNodeClass; }
    // The row store's field holding each node's label object (nil before the
    // first build).
    TQzMemoryField* LabelField() const { return FLabelField; }

    // ---- settings ----
    TQzGridOptions Options() const { return FOptions; }
    void SetOptions(TQzGridOptions value);
    TQzGridOptionsEx OptionsEx() const { return FOptionsEx; }
    void SetOptionsEx(TQzGridOptionsEx value);
    Integer TimerInplaceInterval() const { return FTimerInplaceInterval; }
    void SetTimerInplaceInterval(Integer value) { FTimerInplaceInterval = value; }
    bool AdjustGrid() const { return FAdjustGrid; }
    void SetAdjustGrid(bool value);
    bool ActionEnter() const { return FActionEnter; }
    void SetActionEnter(bool value) { FActionEnter = value; }
    // The scroll bars may show; hidden, the rows still scroll by keys.
    bool VertScrollBarVis() const { return FVertScrollBarVis; }
    void SetVertScrollBarVis(bool value);
    bool HorzScrollBarVis() const { return FHorzScrollBarVis; }
    void SetHorzScrollBarVis(bool value);
    bool ActiveRegistry() const { return FActiveRegistry; }
    void SetActiveRegistry(bool value) { FActiveRegistry = value; }
    bool LoadAllRecords() const { return FLoadAllRecords; }
    virtual void SetLoadAllRecords(bool value) { FLoadAllRecords = value; }

    // ---- data ----
    virtual TDataSource* GetDataSource() const { return FDataSource; }
    virtual void SetDataSource(TDataSource* value);
    // The data source's data set; nil without one.
    virtual TDataSet* GetDataSet() const;
    const String& KeyFields() const;
    // A text that cannot be resolved leaves the previous one and raises.
    void SetKeyFields(const String& value);
    TQzGridKeyFields& KeyFieldsObject() const { return *FKeyFields; }

    // ---- form-file state ----
    Integer ParamsVersion() const { return FParamsVersion; }
    void SetParamsVersion(Integer value) { FParamsVersion = value; }
    // One more, from the largest Integer back to 0: layouts saved before no
    // longer apply.
    void IncParamsVersion();
    Integer BandsIdUnique() const { return FBandsIdUnique; }
    void SetBandsIdUnique(Integer value) { FBandsIdUnique = value; }

    // ---- update state ----
    // Changes between the two rebuild once, at the end of the outermost.
    void BeginGridUpdate();
    void EndGridUpdate();
    Integer GridUpdateCount() const { return FGridUpdateCount; }
    // A change of the columns or bands signalled through the link: its
    // refresh lays the grid out again, the panel's own state being untouched
    // by them.
    void ColumnsChanged();
    // The panel is updating or the form is being read: setters only store.
    bool IsModelUpdating() const { return IsUpdating(); }
    bool IsLoadingForm() const { return ComponentState().Contains(csLoading); }
    bool IsComponentUpdating() const { return ComponentState().Contains(csUpdating); }
    bool IsDestroying() const { return ComponentState().Contains(csDestroying); }
    bool Rebuilding() const { return FRebuildCount > 0; }
    Integer NodeCounter() { return FNodeCounter++; }
    bool Regrouping() const { return FRegrouping; }

    // Rebuild flags, consumed by the next rebuild.
    void RaiseRefilter() { FRefilter = true; }
    // A column's filter changed with its data type: the rows are filtered
    // again and the application told once they are.
    void RaiseFilterRetyped() { FRefilter = FTellFilterChanged = true; }
    void RaiseRegroup() { FRegroup = true; }
    void RaiseSummariesDirty() { FSummariesDirty = true; }
    void RaiseMakeVisible() { FMakeVisible = true; }
    void RaiseLayoutChanged() { FLayoutChanged = true; }
    bool RefilterRaised() const { return FRefilter; }
    bool RegroupRaised() const { return FRegroup; }
    bool SummariesDirty() const { return FSummariesDirty; }
    bool LayoutChanged() const { return FLayoutChanged; }

    // ---- focus and edit state ----
    Integer FocusedColumnIndex() const { return FFocusedColumn; }
    void SetFocusedColumnIndex(Integer value) { FFocusedColumn = value; }
    Integer FocusedRowIndex() const { return FFocusedRow; }
    void SetFocusedRowIndex(Integer value) { FFocusedRow = value; }
    // The node of the focused row; nil without one.
    TQzCustomGridNode* FocusedNode() const;
    // The node shown in that visible row; nil for none.
    TQzCustomGridNode* NodeAtRowIndex(Integer row) const;
    TQzCustomGridNode* RememberedNode() const { return FRememberedNode; }
    void SetRememberedNode(TQzCustomGridNode* node) { FRememberedNode = node; }
    // Remembers the focused node and column while the rows change.
    void RememberFocus();
    // The focused column is focused again by the next rebuild, wherever the
    // columns move until then.
    void RememberFocusedColumn();
    // A column that goes is no longer the one to focus again.
    void ForgetRememberedColumn(const TQzCustomGridColumn* column);
    // While above zero, the row and scroll events stay silent.
    void DisableScrollEvents() { ++FScrollEventsDisabled; }
    void EnableScrollEvents() { --FScrollEventsDisabled; }
    bool ScrollEventsDisabled() const { return FScrollEventsDisabled > 0; }
    bool LoadingRecords() const { return FLoadingRecords > 0; }
    Integer SelectedCount() const { return FSelectedCount; }
    void AddSelectedCount(Integer delta) { FSelectedCount += delta; }

    // ---- access ----
    TQzCustomGridColumn* ColumnById(Integer id) const;
    // Raises "Column Id not found".
    TQzCustomGridColumn* CheckedColumnById(Integer id) const;
    TQzCustomGridNode* NewNode(Byte flags) { return FNodeClass(this, flags); }

    // ---- layout ----
    // The arrangement of bands and columns, the least row height and the
    // width fitting, under names that begin with the grid's Name (and
    // "/" + subKey with one).
    void SaveLayout(TQzGridLayoutStore& store, const String& subKey = String());
    // Nothing unless the store's layout was saved for the same ParamsVersion.
    void RestoreLayout(TQzGridLayoutStore& store, const String& subKey = String());
    // After a restored layout.
    virtual void ApplyLayout() { Rebuild(); }

    // ---- the data interface ----
    virtual bool IsDataActive() { return true; }
    // The rows in the form file's "InitRows" format, header first.
    virtual void ReadInitRows(TReader& reader);
    virtual void WriteInitRows(TWriter& writer);
    // The rows belong to the design and are written with the form.
    bool RowsStored() const { return FRowsStored; }
    virtual bool IsEditing() { return GetState() == gesEdit || GetState() == gesInsert; }
    virtual Byte GetState() { return FState; }
    // Not ReadOnly, a privilege that grants writing, gopEditing, and with
    // gopSyncStateDataSet a data set that can be modified.
    virtual bool CanEdit();
    // Rows carry no check boxes; a tree answers its own setting.
    virtual bool HasCheckStates() { return false; }
    // The first level is drawn with tree lines.
    virtual bool GetShowRoot() { return true; }
    // The filter drop-down may list the column's values.
    virtual bool CanFilterList() { return true; }
    virtual void FocusedRowChanged() {}
    // After the mouse resized or moved columns, bands or rows.
    virtual void MouseLayoutChanged(Integer kind) {}
    // The focused row is the last top-level row; without all records, the
    // data set is at its end.
    bool IsLastRow() const;
    virtual void CreateFields();
    // Runs the rebuild unless one runs or the grid is updating.
    virtual void Rebuild();
    // Unless gopNoCalcSummaries, the summaries of every group row and of the
    // footer; then OnCalcSummaries.
    virtual void CalcSummaries();
    virtual void ApplyFilter();
    // Closes the editor and posts or cancels the edited row.
    virtual void CheckBrowseMode();
    virtual void CopyGroupValues(TQzRecordBuffer target, TQzRecordBuffer source);
    virtual bool DoGetValue(Integer col, Integer row, Variant& value);
    virtual bool DoSetValue(Integer col, Integer row, Variant& value);
    virtual void DoCalcFields(TQzCustomGridNode* node);
    void CalcFieldsGuarded(TQzCustomGridNode* node);
    virtual void DoOrderChanged(Integer col) {}
    virtual void DoInpValidate() {
        if (OnInpValidate) OnInpValidate(this);
    }
    virtual bool DoSelectCell(Integer col, Integer row, bool canSelect) { return canSelect; }
    virtual bool DoVisibleButton(Integer col, Integer row) { return true; }
    virtual void DoExpanded(TQzCustomGridNode* node);
    virtual void DoCollapsed(TQzCustomGridNode* node);
    virtual bool DoExpanding(TQzCustomGridNode* node);
    virtual bool DoCollapsing(TQzCustomGridNode* node);
    // Unless a rebuild runs or scroll events are disabled: OnRowChanged,
    // OnSelectedRows with gopSelectRowSelected, then the after-scroll events.
    virtual void RowChanged(Integer index);
    virtual void DoBeforeScroll();
    virtual void DoAfterScroll();
    virtual void SelectChanged();
    virtual void DoSelectedRows();
    void DoFilterChanged();

    // ---- dispatchers the published grids give typed events ----
    // Indexes into the SetsGroup's colour, background and font sets; -1
    // leaves one.
    virtual void DoCellAttributes(TQzCustomGridNode* row, TQzCustomGridColumn* column, Integer& colIndex,
                                  Integer& bgIndex, Integer& fontIndex) {}
    virtual void DoCellAttributesC(TQzCustomGridNode* row, TQzCustomGridColumn* column, bool& fontHandled, TFont* font,
                                   TColor& textColor, TColor& bgColor) {}
    virtual bool HasCellAttributesCEvent() const { return false; }
    virtual void DoInplaceType(TQzCustomGridNode* row, TQzCustomGridColumn* column, TQzGridInplaceType& inplaceType,
                               TComponent*& inplaceEdit) {}
    virtual bool HasInplaceTypeEvent() const { return false; }
    // Whether the application may draw cells itself.
    virtual bool HasDrawCellEvent() const { return false; }
    virtual void DoCellHint(Integer col, Integer row, String& text) {}
    // True when the application drew the footer cell itself.
    virtual bool DoDrawFooter(TCanvas* canvas, Integer col, const TRect& rect) { return false; }
    virtual void DoCurrencyFormat(TQzCustomGridNode* row, TQzCustomGridColumn* column, String& currencyString,
                                  Byte& currencyFormat) {}
    virtual void DoCanEditCell(Integer col, Integer row, bool& canEdit) {}
    // True when the application showed its own filter dialog.
    virtual bool DoFilterDialog(TQzCustomGridColumn* column) { return false; }
    virtual void DoFilterMask(TQzCustomGridColumn* column, const String& fieldName, TQzGridFilterOperator op,
                              String& valueText) {}
    virtual void DoClickButton(Integer col, Integer row, const TRect& rect) {}
    virtual void DoItemHeight(Integer row, Integer& height) {}
    virtual bool WantsDoubleClick() const { return false; }
    void DoInpChange() {
        if (OnInpChange) OnInpChange(this);
    }
    void DoEndEditing() {
        if (OnEndEditing) OnEndEditing(this);
    }
    void DoRowHeightsChanged() {
        if (OnRowHeightsChanged) OnRowHeightsChanged(this);
    }
    void DoColumnWidthsChanged() {
        if (OnColumnWidthsChanged) OnColumnWidthsChanged(this);
    }
    void DoBandWidthsChanged() {
        if (OnBandWidthsChanged) OnBandWidthsChanged(this);
    }
    void DoBandMoved() {
        if (OnBandMoved) OnBandMoved(this);
    }
    void DoGroupMoved() {
        if (OnGroupMoved) OnGroupMoved(this);
    }
    void DoColumnMoved() {
        if (OnColumnMoved) OnColumnMoved(this);
    }
    // False for a column index outside the columns; else the column's
    // Selectable as DoSelectCell leaves it.
    bool CanSelectCell(Integer col, Integer row);
    bool CanEditCell(Integer col, Integer row) {
        bool canEdit = true;
        DoCanEditCell(col, row, canEdit);
        return canEdit;
    }

    TNotifyEvent OnInpChange;
    TNotifyEvent OnEndEditing;
    TNotifyEvent OnRowHeightsChanged;
    TNotifyEvent OnColumnWidthsChanged;
    TNotifyEvent OnBandWidthsChanged;
    TNotifyEvent OnBandMoved;
    TNotifyEvent OnGroupMoved;
    TNotifyEvent OnColumnMoved;
    TQzGridCustomValue OnGetValue;
    TQzGridCustomValue OnSetValue;
    TNotifyEvent OnCalcFields;
    TNotifyEvent OnFilterChanged;
    TNotifyEvent OnInpValidate;
    TNotifyEvent OnRowChanged;
    TNotifyEvent OnSelectedRows;
    TNotifyEvent OnSelectChanged;
    TNotifyEvent BeforeScroll;
    TNotifyEvent AfterScroll;
    TQzGridNotifyExpandedEvent OnExpanded;
    TQzGridNotifyExpandedEvent OnCollapsed;
    TQzGridNotifyExpandingEvent OnExpanding;
    TQzGridNotifyCollapsingEvent OnCollapsing;

    // ---- window ----
    // The grid a lookup combo box drops down: a disabled popup without
    // hints or context menu. Set before the window is made.
    bool IsDropDown() const { return FDropDown; }
    void SetDropDown(bool value) { FDropDown = value; }
    // When the left button last went down on the grid.
    DWORD LeftButtonTime() const { return FLeftButtonTime; }
    // Set while a double click is being handled.
    bool DoubleClicking() const { return FDoubleClicking; }
    // ---- rebuild (grid_rebuild.cpp) ----
    // After grouping or ordering changed: the rows are grouped again and the
    // focused row stays focused.
    void Regroup();
    void RecalcSummaries();
    // The records of every data row, a row before its children.
    virtual void CollectRecords(std::vector<TQzRecordBuffer>& list);
    // Binds the columns to the data set's fields.
    virtual void UpdateColumns() { BindColumnFields(); }
    // Every named column to its field of the active data set (nil when it
    // has none), every other column to none.
    void BindColumnFields();
    // The data set's field names; empty without a data set.
    void ListFieldNames(TStrings& names) const;
    // Appends a group row's caption to text.
    virtual void GetGroupText(TQzCustomGridNode* node, String& text);
    virtual String GetNodeText(TQzCustomGridNode* node);
    virtual void SetNodeText(TQzCustomGridNode* node, const String& text);
    virtual TObject* GetNodeImage(TQzCustomGridNode* node);
    virtual void SetNodeImage(TQzCustomGridNode* node, TObject* image);
    // The number of grouping levels of the last rebuild.
    Integer GroupCount() const { return FGroupCount; }
    // The rows on display after the last rebuild, top to bottom.
    const std::vector<TQzCustomGridNode*>& VisibleRows() const { return FVisibleRows; }
    // Records the last filtering rejected; they come back when it is cleared.
    std::vector<TQzRecordBuffer>& RejectedRecords() { return FRejected.Items(); }
    TQzMemoryField* SequenceField() const { return FSequenceField; }
    // A gstAvg column's sum below a node divided by the node's data rows, a
    // Null cell counting as 0; Null for a node without data rows.
    Variant SummaryAverage(const TQzCustomGridColumn* column, TQzCustomGridNode* node);

    // ---- grouping, sorting, filtering, summaries (grid_grouping.cpp, grid_filter_records.cpp,
    // grid_summaries.cpp, grid_sorting.cpp) ----
    // Moves the records no active column filter keeps from list to rejected.
    virtual void FilterRecords(std::vector<TQzRecordBuffer>& list, std::vector<TQzRecordBuffer>& rejected);
    // Sorts the records and builds the row tree over them again. Raises only
    // before the tree is touched.
    virtual void GroupRecords(std::vector<TQzRecordBuffer>& list);
    // The rank keys of combo-box and check-box columns, where not computed yet.
    virtual void UpdateOrderKeys(std::span<const TQzRecordBuffer> records,
                                 std::span<TQzCustomGridColumn* const> columns, bool freeLists);
    // The column that orders the rows inside their groups; nil for none.
    TQzCustomGridColumn* OrderingColumn() const;
    // Every cached rank key is computed again (the texts they rank changed).
    void ResetOrderKeys(TQzCustomGridColumn* column);

    // ---- filter texts (grid_filter_text.cpp) ----
    // The active columns' conditions joined by " AND "; empty for none.
    String BuildFilter(TQzGridFilterDialect dialect);
    String GetDisplayFilter() { return BuildFilter(gfdDisplay); }
    String GetDataSetFilter() { return BuildFilter(gfdDataSet); }
    // One condition in its parentheses; empty for gfoNone.
    String FilterCondition(TQzCustomGridColumn* column, TQzGridFilterOperator op, const Variant& operand,
                           TQzGridFilterDialect dialect);
    // The custom filter dialog for a column, unless the application shows its own.
    virtual void ShowCustomFilter(TQzCustomGridColumn* column);

    // ---- record operations (grid_records*.cpp) ----
    void SetState(Byte value);
    virtual void InternalEdit();
    virtual void Edit();
    virtual void Append();
    virtual void Insert();
    virtual void AppendChild();
    virtual void Post();
    virtual void Cancel();
    virtual void Delete();
    virtual void DeleteFocusedNode();
    virtual bool Locate(const String& keyFields, const Variant& keyValues, TLocateOptions options);
    void First();
    void Prior();
    void Next();
    // Focuses a row, expanding its ancestors; the rows are laid out again.
    void FocusNode(TQzCustomGridNode* node);
    bool IsFocusedRowOnRecord();
    void LoadRecord(TDataSet* dataSet, TQzCustomGridNode* node, bool refreshEditor);
    void SaveRecordToDataSet(TDataSet* dataSet, TQzCustomGridNode* node);
    void LoadFromDataSet(TDataSet* dataSet);
    void ReloadFromDataSet() { LoadFromDataSet(GetDataSet()); }
    void ClearRows();
    void SyncScrollDataSet();
    // The data set's current record, kept before the data set changes; a
    // change that deleted it takes its row out of the grid.
    void NoteDataSetRecord();
    void FollowDataSetChange();
    // The data set moved or changed: a lookup field's editor open on a held
    // row closes when the current record is no longer its row's.
    void FollowDataSetMove();
    // The data-set field a column is bound to, nil for none.
    TField* BoundField(TQzCustomGridColumn* column, TDataSet* dataSet) const;
    bool HasSavedRecord() const { return FSavedRecord != nullptr; }

    TQzGridBeforeLoadRecord BeforeLoadRecord;
    TQzGridAfterLoadRecord AfterLoadRecord;
    TQzGridDataSetScroll OnDataSetScroll;
    TQzGridDataSetOperation OnDataSetEdit;
    TQzGridDataSetOperation OnDataSetInsert;
    TQzGridDataSetOperation OnDataSetAppend;
    TQzGridDataSetOperation OnDataSetPost;
    TQzGridDataSetOperation OnDataSetCancel;
    TQzGridDataSetOperation OnDataSetDelete;
    TNotifyEvent BeforeEdit, AfterEdit, BeforeInsert, AfterInsert, BeforePost, AfterPost;
    TNotifyEvent BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, OnNewRecord;
    TNotifyEvent OnCellEnter, OnCellExit, OnCalcSummaries;

    // ---- multi-selection (grid_selection.cpp) ----
    virtual bool IsRowSelected(TQzCustomGridNode* node) { return node->Selected(); }
    virtual void SetRowSelected(TQzCustomGridNode* node, bool value);
    virtual void SelectRow(TQzCustomGridNode* node, bool clearOthers, bool range);
    virtual Integer GetSelectedCount();
    virtual void ClearSelection();
    void ResetSelection();
    virtual void DeleteSelectedRows();
    bool IsModified() const;
    TQzCustomGridNode* SelectionAnchor() const { return FSelectionAnchor; }
    // A node that goes is neither the range's anchor nor the row an
    // editor's value is being written into.
    void ForgetNode(const TQzCustomGridNode* node);
    void SetSelectionAnchor(TQzCustomGridNode* node) { FSelectionAnchor = node; }
    Integer SelectionSpan() const { return FSelectionSpan; }

    // ---- what the settings groups and the column bindings answer ----
    bool GroupSummaryVisible() const;
    bool TotalSummaryVisible() const;
    bool TotalSummaryOnlyVisibles() const;
    // A combo-box column's items (value, text) when its in-place editor is a
    // combo box that shows texts.
    void ComboItems(TQzCustomGridColumn* column, std::vector<TNodeOrder>& items);
    // Data-set fields added as columns when a data set is loaded into a grid
    // without columns.
    void AddColumnsForFields(TDataSet* dataSet);
    // The text a Required column raises when empty; "System" message 93 for none.
    String ColumnRequiredText(TQzCustomGridColumn* column) const;

    // ---- what the layout and the painting will supply (waiting) ----
    virtual void RowsRebuilt() {}
    // The state-change dispatcher, the cell buttons, and the in-place type
    // asked again for the focused cell.
    virtual void StateChanged() { UpdateNavigators(); }
    // The cells asked to show their content fall back to their placeholder.
    virtual void ReleaseCellButtons() { FFocus.DisplayRequested.clear(); }
    // OnInplaceType for the focused cell, with the column's own kind and
    // editor to change.
    void RefreshInplaceType();
    // A cell value's text through the column's mask or item texts.
    virtual String ColumnValueText(TQzCustomGridColumn* column, const Variant& value);

    // ---- keyboard, focus and incremental search (grid_focus.cpp, grid_keys*.cpp, grid_moves.cpp) ----
    // The one way the focused cell moves; while the grid updates it only stores.
    void SetFocusedCell(Integer col, Integer row, bool scrollRow, bool scrollCol);
    void FocusCell(Integer col, Integer row) { SetFocusedCell(col, row, true, true); }
    void FocusColumn(Integer col);
    void MoveToRow(Integer row);
    void FocusRow(Integer row, bool scrollCol);
    // Nil when none is focused; while the grid updates, the remembered one.
    TQzCustomGridColumn* GetFocusedColumn() const;
    TQzCustomGridNode* GetFocusedNode() const;
    // The next (prior) shown column after (before) index that can take the
    // focus; focused when asked. False when there is none.
    bool FocusNextColumn(Integer index, bool focus);
    bool FocusPriorColumn(Integer index, bool focus);
    virtual bool MoveUp();
    virtual bool MoveDown();
    virtual bool MoveRight();
    virtual bool MoveLeft();
    bool MoveUpInBand();
    bool MoveDownInBand();
    bool MoveRightInBand();
    bool MoveLeftInBand();
    // The columns scroll by one scroll stop and the new left column is the
    // focused one; False when they cannot move that way.
    bool ScrollOneStop(bool right);
    bool GetCanEdit() { return CanEdit(); }
    virtual void ColumnChanged() {}
    // Mode 0 a new text, 1 the next match, 2 the previous one.
    virtual bool IncrementalSearch(Integer mode);
    bool IsIncSearchColumn(Integer col);
    bool IsIncSearchActive();
    const String& IncSearchText() const { return FFocus.SearchText; }
    bool IncSearching() const { return FFocus.Searching; }
    // Starts a search with the typed text, or opens the editor on the
    // focused cell and hands it the text as if typed there.
    void StartTypedEdit(const String& text);
    // Typed into an editor while a search runs: kind 0 a character, 1
    // Backspace, 2 Delete. Answers how many characters the editor selects
    // from the start, -1 to keep the selection the search made.
    Integer IncSearchKey(const String& key, Integer kind);
    void SelectSearchText();
    bool KeyboardHandling() const { return FFocus.HandlingKeys; }
    // Entering the grid focuses the first column the rows scroll to.
    void FocusOnEnter();
    void SetColumnAdjust(bool value) { FFocus.ColumnAdjust = value; }

    // ---- in-place editing (grid_inplace*.cpp) ----
    void ShowEditor(Integer col, Integer row);
    void ShowEditorAtFocus();
    // Commits, hides and closes; False keeps the editor open.
    bool CloseEditor();
    bool CloseEditorIfOpen();
    // False when the value was refused: the application was told and the
    // editor keeps the typed text.
    bool CommitEditorValue();
    void LoadEditorValue(Integer col, Integer row);
    virtual void SyncEditorValue();
    // The first change of a cell puts the row in edit state.
    virtual void StartEditing(TQzCustomGridColumn* column);
    // Closes the editor open on that column without taking its value (the
    // column goes), or the editor on any column (nil) after taking it.
    virtual void CloseEditorOf(TQzCustomGridColumn* column);
    virtual void EscapeCancel();
    virtual bool IsEditMode();
    // The record of the row an editor opens on, as the grid tells its
    // records apart; and whether the editor's row still shows that record.
    virtual void RememberEditorRecord(TQzCustomGridNode* node) { FEditor.RecordNode = node; }
    virtual bool EditorOnItsRecord() { return NodeAtRowIndex(FEditor.Row) == FEditor.RecordNode; }
    bool IsEditorOpen() const { return FEditor.Open; }
    Integer EditorCol() const { return FEditor.Col; }
    Integer EditorRow() const { return FEditor.Row; }
    // The open editor's control; nil while closed or for kinds without one.
    TWinControl* EditorControl() const { return FEditor.Open ? FEditor.Control : nullptr; }
    bool EditorModified() const { return FEditor.Modified; }
    // Set by a mouse resize: the editor is moved instead of closed.
    void SetEditorKeepOpen(bool value) { FEditor.KeepOpen = value; }
    void SetClickOnFocused(bool value) { FEditor.ClickOnFocused = value; }
    bool ClickOnFocused() const { return FEditor.ClickOnFocused; }
    bool IsColumnEditable(Integer col);
    bool IsAutoDisplayColumn(Integer col);
    bool CanSelectColumn(Integer col);
    void StartEditorTimer();
    void StopEditorTimer();
    bool EditorTimerRunning() const;
    // A design-time grid looks again at the button under the pointer while
    // one is hot.
    bool HotTrackingTimerRunning() const;
    // A control that goes away is no editor any more.
    void ForgetEditorControl(const TComponent* component);
    // The cell's inner rectangle kept inside the rows area (a fixed band) or
    // the scrolling area, where the editor is placed.
    TRect InplaceEditorRect(Integer col, Integer row);
    // Repainted without erasing; nothing for nil.
    virtual void InvalidateTitle(TQzCustomGridColumn* column);
    // By index, repainted without erasing; nothing for an index out of range.
    void InvalidateColumnTitle(Integer col);
    void InvalidateGroupBox(Integer index);
    void InvalidateFilterBar();
    // The background colour of the rows' lines.
    TColor GetLinesColor() const;
    // A shown bar with more columns or rows to scroll to than fit.
    bool IsHorzScrollNeeded() const;
    bool IsVertScrollNeeded() const;
    virtual void MovePageUp();
    virtual void MovePageDown();
    TNotifyEvent OnInpStartEdit;

    // What the painting asks of the editor and the mouse: the editor open
    // and the cell it edits, the cell a press holds, blob columns shown on
    // request, and a cell button held down.
    bool InplaceEditorOpen() const { return FEditor.Open; }
    bool IsCellEdited(TQzCustomGridColumn* column, TQzCustomGridNode* node) const;
    // A drag from another control marks the cell it would drop on; else the
    // cell a press holds.
    Integer TrackedCol() const;
    Integer TrackedRow() const;
    bool IsCellActivated(TQzCustomGridColumn* column) const { return FFocus.DisplayRequested.contains(column); }
    bool IsGridButtonPressed(Integer areaCode, Integer col, Integer row) const;
    virtual void DoCellDblClick(Integer col, Integer row) {}

    // ---- mouse (grid_mouse*.cpp) ----
    // A grouped column leaves the grouping and the later ones close the gap.
    void LeaveGrouping(TQzCustomGridColumn* column);
    // The column takes that place in the grouping, counted as the group
    // boxes stand before the move.
    void MoveToGroup(TQzCustomGridColumn* column, Integer groupIndex);
    // Orders the rows by the column, or turns an order round.
    void OrderByTitleClick(Integer col);
    void ToggleGroupOrder(TQzCustomGridColumn* column);

    // ---- geometry (grid_geometry*.cpp, grid_hit_test*.cpp, grid_scrolling.cpp) ----
    TQzGridGrouping* Grouping() const { return FGrouping.get(); }
    void SetGrouping(TQzGridGrouping* value);
    // The grouping panel shows and hides grouped columns' titles.
    bool GroupingVisible() const;
    bool GroupingHidesColumns() const;
    bool GroupingShowSummarys() const;
    const TQzGridGeometry& Geometry() const {
        EnsureLayout();
        return FGeometry;
    }
    // A column or band change of a shown grid without rows lays the grid out
    // when something next reads its geometry, its client area or its bars, or
    // when a message reaches it (the paint among them), not at once: a grid
    // made in code column by column lays out once.
    void EnsureLayout() const;
    TRect ClientRect() const override;
    TQzScrollBar* HorzScrollBar() const;
    TQzScrollBar* VertScrollBar() const;
    // The last layout's place of a band, a column (by collection index) and
    // a visible row; zeros for one the layout did not reach.
    const TQzGridBandGeometry& BandGeometry(Integer band) const;
    const TQzGridColumnGeometry& ColumnGeometry(Integer column) const;
    const TQzGridNodeGeometry& RowGeometry(Integer row) const;
    // Lays the screen areas out for the client size the scroll bars leave.
    virtual void LayoutScreen(Integer width, Integer height) { LayoutAreas(width, height, true); }
    // Without allRows, the rows stop after the first one below the rows area.
    void LayoutAreas(Integer width, Integer height, bool allRows);
    void LayoutGrid();
    void LayoutRows(bool allRows);
    virtual void UpdateScrollBars();
    void UpdateHorzScrollBar();
    void UpdateVertScrollBar();
    virtual void MakeCellVisible(Integer col, Integer row);
    void MakeColumnVisible(Integer col);
    void MakeRowVisible(Integer row);
    // The top row from `top` on at which the bottom of `row` shows.
    Integer GetTopRowFor(Integer top, Integer row) const;
    // The area at a client point; col, row, dx and dy as the area says.
    TQzGridHitArea HitTest(Integer x, Integer y, Integer& dy, Integer& dx, Integer& row, Integer& col);
    TQzGridHitArea GetCellAt(Integer x, Integer y, Integer& col, Integer& row);
    TQzGridHitArea GetCellAtCursor(Integer& col, Integer& row);
    // What is being dragged, for the drop places of the hit test; index is
    // the band, column or group level.
    void SetHitDrag(TQzGridHitDrag kind, Integer index);
    TQzGridHitDrag HitDrag() const { return FHitDrag; }
    Integer HitDragIndex() const { return FHitDragIndex; }
    // An application handler gives rows their own heights.
    virtual bool HasItemHeightEvent() const { return false; }
    // ---- linked navigator bars (grid_navigators.cpp) ----
    // A bar that shows and acts on the grid's state; it is laid out again,
    // and so asked for its elements' state, after every scroll and change of
    // the edit state. A bar that goes is forgotten; the grid that goes lets
    // its bars go.
    void AttachNavigator(TQzNavigator* bar);
    void DetachNavigator(TQzNavigator* bar);
    const std::vector<TQzNavigator*>& Navigators() const { return FNavigators; }
    void UpdateNavigators();
    // ---- item heights (grid_item_heights.cpp) ----
    // The column whose cell an OnItemHeight handler is sizing; -1 while it
    // sizes a whole row.
    Integer ItemHeightColumn() const { return FItemHeightColumn; }
    // A handler that changed the heights of a row's cells says so: the top
    // of the cell it sizes is then recomputed from the band rows above it.
    bool ItemHeightsChanged() const { return FItemHeightsChanged; }
    void SetItemHeightsChanged(bool value) { FItemHeightsChanged = value; }
    // The height and top of a column's cell in a row, the handler asked.
    void ItemCellHeight(Integer col, Integer row, Integer& height, Integer& cellTop);
    // The top of the held column's cell in its band: the heights of the band
    // rows above it, each the tallest of its cells as the handler sizes them.
    void RecalcCellTop(Integer row, Integer& cellTop);
    void ScrollToRow(Integer index);
    void ScrollToColumn(Integer index);
    Integer GetPageUpStep(bool vertical) override;
    Integer GetPageDownStep(bool vertical) override;
    void ScrollContent(bool vertical, Integer oldPos, Integer newPos) override;
    void UpdateState() override;
    // The larger of the rows' least height and the cell height, made even.
    Integer GetRowHeight() const;
    Integer GetRowsBottom() const { return Geometry().RowsEnd + Geometry().RowsOrigin; }
    Integer GetRowsRight() const;
    TRect GetFooterRect() const;
    void FullExpand();
    // Empties the filter text and re-filters (the filter bar's close button).
    void ClearFilters();
    // The group-row height before the least height.
    Integer MeasureGroupRowHeight() const;
    // The rows of GetRowHeight the rows area holds, at least 1.
    Integer GetVisibleRowCount() const;
    // At design time, the control as high as whole rows fill.
    void DesignRowFit();
    void AdjustLayout() override;
    TNotifyEvent OnTopRowChanged;

    // ---- the filter bar's part in the layout (grid_filter_bar.cpp) ----
    // The filter bar's height for a client width; 0 while it is hidden.
    Integer FilterBarHeightFor(Integer width);
    bool FilterCloseAt(Integer x, Integer y);
    // The side of a title's filter button.
    Integer FilterButtonSize();
    // The look of the titles' filter buttons.
    TQzGridButton* FilterButtonLook();
    // The filter text is being read: clearing it does not re-filter.
    bool FilterLoading();

    // ---- painting (grid_paint*.cpp, grid_cell_draw*.cpp) ----
    // One data cell in its content rectangle: background, content, focus
    // rectangle and lines, clipped to `shown`, the part of it on screen.
    // `rowFill`, when given, already fills the row under the cell, which a
    // plain background of the same set leaves as is.
    void DrawCell(TQzCustomGridColumn* column, TCanvas& canvas, TQzCustomGridNode* node, const TRect& rect,
                  const TRect& shown, TQzSetBackGround* rowFill = nullptr);
    // A data row's background: the second line colour on odd siblings, when
    // it is defined.
    TQzSetBackGround* RowBackGround(const TQzCustomGridNode* node);
    // The standard content of a cell; an OnDrawCell handler may call it.
    void DefaultDrawCell(TCanvas& canvas, Integer col, TQzGridDrawState state, const TRect& rect, Integer row);
    bool IsCellSelected(TQzCustomGridColumn* column, TQzCustomGridNode* node);
    // The summary of the group of `level` that closes at `node`.
    void DrawGroupFooterCell(TQzCustomGridColumn* column, TCanvas& canvas, TQzCustomGridNode* node, Integer level,
                             const TRect& rect);
    void DrawFooterCell(TQzCustomGridColumn* column, TCanvas& canvas, const TRect& rect);
    // The text of a text cell does not fit its rectangle.
    bool IsCellTextCut(TQzGridPtStruct& pt);
    // Where a cell's text goes inside its content rectangle.
    TRect CellTextRect(TQzCustomGridColumn* column, const TRect& rect);
    // The font, background and text colour sets the attribute events give a
    // cell; each stays as passed unless an event changed it.
    void GetCellSets(TQzCustomGridNode* row, TQzCustomGridColumn* column, TQzSetFont*& fontSet,
                     TQzSetBackGround*& bgSet, TQzSetColor*& colorSet);
    // True when the application drew the cell itself.
    virtual bool DoDrawCell(TCanvas* canvas, Integer col, Integer row, const TRect& rect, TQzGridDrawState state) {
        return false;
    }
    // The text height of the rows' font, measured at each rebuild.
    Integer RowsTextHeight();
    // The locale read once for the rows' paint, or for the columns' masks
    // while a rebuild parses them again; nil otherwise.
    const TQzFormatLocale* HeldFormatLocale();
    // Changes whenever a rebuild finds the locale changed since the last
    // one: a mask parsed at an earlier stamp is parsed again.
    Integer MaskLocaleStamp() const { return FMaskLocaleStamp; }
    // The drag bitmap is being drawn, and the small button the pointer is over.
    bool PaintingDragImage() const;
    bool IsGridButtonHot(Integer areaCode, Integer col, Integer row) const;
    void PaintFilterBar(TCanvas& canvas, const TRect& rect);
    // The band-header cell above the indicator column, and a band's header.
    void PaintBandCorner(TCanvas& canvas, const TRect& rect);
    void PaintBandHeader(TQzGridBand* band, TCanvas& canvas, const TRect& rect);
    void Paint() override;
    // The grid paints its whole window itself, frame included.
    void PaintBackground(TCanvas& canvas) override;
    // The background and lines of the totals footer.
    void PaintFooterFrame(TCanvas& canvas, const TRect& rect);
    virtual void InvalidateRow(TQzCustomGridNode* node);
    void InvalidateIndicator(TQzCustomGridNode* node);
    virtual void InvalidateCell(TQzCustomGridNode* node, TQzCustomGridColumn* column);
    virtual void InvalidateSummaries();
    // Where rows appear when a child is inserted at `index` of `node`.
    Integer InsertionTop(TQzCustomGridNode* node, Integer index);

    // ---- tree (tree*.cpp) ----
    // The rows are a tree with expand boxes on every level: editors get a
    // single border and double clicks toggle rows.
    virtual bool IsTreeGrid() const { return false; }
    // A click on the check box of a row; rows of a plain grid have none.
    virtual void CheckClick(Integer row) {}

    // ---- filter bar, drop-down and dialog (grid_filter_*.cpp) ----
    TQzGridFilter* Filter() const { return FFilter.get(); }
    void SetFilter(TQzGridFilter* value);
    // The titles offer filter buttons and the bar shows.
    bool FilterVisible() const;
    // The column filters only store what they are given.
    bool FilterLocked() const;
    // Opens the filter drop-down under the column's title; nothing for nil or
    // while one is open.
    void ShowFilterList(TQzCustomGridColumn* column);
    void CloseFilterList();
    // The open drop-down list and its column; nil while closed.
    TxListBox* FilterListBox() const;
    bool FilterListShown() const { return FilterListBox() != nullptr; }
    TQzCustomGridColumn* FilterListColumn() const;
    // The drop-down's current entry is the choice (Enter, a click on a row).
    void FilterListChoice();
    // Up and Down move through the open drop-down without choosing.
    void FilterListKeyDown(Word& key, TShiftState shift);
    // The choice the filter drop-down posted to the grid.
    void FilterChoicePosted();
    // The filter button's background while its column's filter is active;
    // nil for other buttons and columns.
    TQzSetBackGround* ActiveFilterButtonBackGround(Integer areaCode, Integer col);
    // A column's progress-bar settings; always there.
    bool ProgressLookOf(TQzCustomGridColumn* column, TQzGridProgressLook& look);

    // ---- mouse drags, resizes and hover (grid_mouse_*.cpp) ----
    // The dragged element's picture follows the pointer (a client point)
    // under the drag or the no-drop cursor.
    void ShowDragImage(Integer x, Integer y, bool allowed);
    void EndDragImage();
    bool DragImageShown() const;
    // The locator arrow centred on a client point.
    void ShowLocator(Integer x, Integer y, bool vertical);
    void HideLocator();
    // The shown locator; nil while none shows.
    TLocatorWindow* Locator() const;
    // A line inverted across the scrolling area (across the rows for Y);
    // drawn again at its place, it goes.
    void DrawResizeLineX(Integer x, Integer width);
    void DrawResizeLineY(Integer y);
    // The button element the press holds is drawn down or up.
    void SetPressed(bool state);
    void UpdateHotElement(Integer area, Integer index, Integer row);
    void UpdateCellHint(Integer area, Integer col, Integer row);
    // The cell a drag from another control would drop on, drawn as the
    // selected one; (-1, -1) for none.
    void SetDropTargetCell(Integer col, Integer row);
    // A drag of what the press holds may end on that drop place.
    bool DropAllowed(TQzGridHitArea target, Integer index) const;
    virtual void DoCellClick(Integer col, Integer row) {}
    // The cell a click at the cursor is on; False off the cells and rows.
    bool CellClickAtCursor(Integer& col, Integer& row);

protected:
    void Click() override;
    void DblClick() override;

protected:
    void SetRowsStored(bool value) { FRowsStored = value; }
    void SetSelectionSpan(Integer value) { FSelectionSpan = value; }
    void SetIncSearchText(const String& value) { FFocus.SearchText = value; }
    // The rows built at once, even inside a grid update.
    void BuildRowsNow() { BuildRows(); }
    // The open editor counts as not yet typed into: the next key starts an edit again.
    void ForgetEditorTyping() { FEditor.Modified = false; }
    // After the data source changed: the columns are bound again.
    virtual void DataSourceChanged();
    void DefineProperties(TFiler& filer) override;
    void WndProc(TMessage& message) override;
    void CreateParams(TCreateParams& params) override;
    // Entering the grid asks the focused cell's in-place type again.
    void DoEnter() override;
    void Notification(TComponent* component, TOperation operation) override;
    // Every change of a setting rebuilds, then repaints.
    void Changed() override;
    // Puts the model right before the rows are rebuilt: fields, masks, Ids,
    // positions and band identities.
    void PrepareModel();

private:
    friend class TQzCustomGridNode;
    class TRegroupingMark;
    // The pipeline of one rebuild, then its scroll and cell events.
    void BuildRows();
    void RebuildRecords();
    void LayoutTwice();
    // Lays out and sets the bars after changes that left the layout waiting.
    void LayOutWaiting();
    void NumberVisibleRows();
    void ClampFocusedCell();
    // A node as it was before a rebuild: the same address may hold a new
    // node afterwards, the stamp tells them apart.
    struct TNodeStamp {
        const TQzCustomGridNode* Node = nullptr;
        Integer Stamp = -1;
        bool Is(const TQzCustomGridNode* node) const { return node == Node && (!node || node->Stamp() == Stamp); }
    };
    void RememberFocusedRecord();
    void ForgetRegroupedFocus();
    void FireRebuildEvents(const TNodeStamp& oldNode, Integer oldColumn, Integer oldRow, bool refiltered);
    void CreateNodeFields();
    // The grid has a data set that follows editing or posting.
    bool SyncsEditing() const;
    enum TQzGridInsertKind { gikAppend, gikInsert, gikChild };
    void StartInsert(TQzGridInsertKind kind);
    void PostToDataSet(TDataSet* dataSet);
    // Whether the row's cell still holds what its record held when the edit began.
    bool HoldsSavedValue(TQzCustomGridColumn* column, TQzCustomGridNode* node, const Variant& value) const;
    void DeleteRowRecord(TDataSet* dataSet);
    void DeleteRecordsBelow(TDataSet* dataSet, TQzCustomGridNode* node);
    Variant KeyValuesOf(TQzCustomGridNode* node) const;
    // The key of the data set's current record, empty when a part is missing.
    std::vector<Variant> CurrentKeyValues(TDataSet* dataSet) const;
    // The data row showing the record of these keys, nil for none.
    TQzCustomGridNode* RowOfKey(const std::vector<Variant>& values);
    // Moves the data set to a row's record by its keys; False when the row
    // has no keys or no record.
    bool LocateRow(TDataSet* dataSet, TQzCustomGridNode* node);
    bool LocateFocusedRow(TDataSet* dataSet);
    // Puts the data set on the record of a row held in memory: its own, or
    // for a new row one being inserted, as the row's post would insert it.
    void MoveDataSetToRow(TQzCustomGridNode* node);
    void FocusRowAt(Integer rowIndex);
    void CalcNodeSummaries(TQzCustomGridNode* node, std::span<TQzCustomGridColumn* const> columns);
    std::vector<TQzCustomGridColumn*> SummaryColumns() const;
    void CheckRequired();
    void KeepOldRecord();
    Integer ToggleRange(TQzCustomGridNode* from, TQzCustomGridNode* to, Integer direction);

    TQzGridNodeClass FNodeClass;
    std::unique_ptr<TQzGridData> FRowData;
    std::unique_ptr<TQzGridSummaryData> FSummaryData;
    std::unique_ptr<TQzGridHeaderCfg> FHeaderCfg;
    std::unique_ptr<TQzGridBandsCfg> FBandsCfg;
    std::unique_ptr<TQzGridOrder> FOrder;
    std::unique_ptr<TQzGridRowsCfg> FRowsCfg;
    std::unique_ptr<TQzGridGroupSummary> FGroupSummary;
    std::unique_ptr<TQzGridTotalSummary> FTotalSummary;
    std::unique_ptr<TQzGridIndicator> FIndicator;
    std::unique_ptr<TQzGridText> FText;
    std::unique_ptr<TQzGridTextEmpty> FTextEmpty;
    std::unique_ptr<TQzGridNotes> FNotes;
    std::unique_ptr<TQzGridLocators> FLocators;
    std::unique_ptr<TQzGridTree> FTree;
    std::unique_ptr<TQzGridInplaceEdit> FInplaceEdit;
    std::unique_ptr<TQzGridInpImage> FInpImage;
    std::unique_ptr<TQzGridInpMemo> FInpMemo;
    std::unique_ptr<TQzGridInpRichEdit> FInpRichEdit;
    std::unique_ptr<TQzSetBackGround> FSetBGBorder;
    std::unique_ptr<TQzGridBands> FBands;
    std::unique_ptr<TQzCustomGridColumns> FColumns;
    std::unique_ptr<TQzCustomGridNode> FRoot;
    TQzMemoryField* FLabelField = nullptr;
    std::unique_ptr<TQzGridKeyFields> FKeyFields;
    TDataSource* FDataSource = nullptr;
    std::unique_ptr<TQzGridRecordsLink> FRecordsLink;
    // The key of the data set's record before its change, with the count of
    // its records then (-1: not known); empty when no change is awaited.
    std::vector<Variant> FRecordBeforeChange;
    Integer FRecordCountBeforeChange = -1;
    // Above 0 while the grid itself changes the data set's records.
    Integer FOwnDataSetChanges = 0;
    // Moves of the data set the grid makes to follow its rows.
    Integer FMovingToRows = 0;

    TQzGridOptions FOptions;
    TQzGridOptionsEx FOptionsEx;
    Integer FTimerInplaceInterval = 250;
    bool FAdjustGrid = false;
    bool FActionEnter = true;
    bool FActiveRegistry = true;
    bool FVertScrollBarVis = true;
    bool FHorzScrollBarVis = true;
    bool FLoadAllRecords = true;
    bool FRowsStored = false;

    Integer FParamsVersion = 0;
    Integer FBandsIdUnique = 0;
    Integer FGridUpdateCount = 0;
    Integer FRebuildCount = 0;
    Integer FScrollEventsDisabled = 0;
    Integer FLoadingRecords = 0;
    Integer FNodeCounter = 0;
    Integer FSelectedCount = 0;
    bool FRegrouping = false;
    bool FCalcFieldsRunning = false;
    bool FRefilter = false;
    bool FTellFilterChanged = false;
    bool FRegroup = false;
    bool FSummariesDirty = false;
    bool FMakeVisible = false;
    bool FLayoutChanged = false;
    Byte FState = gesBrowse;
    Integer FFocusedColumn = -1;
    Integer FFocusedRow = -1;
    TQzCustomGridNode* FRememberedNode = nullptr;
    TQzCustomGridColumn* FRememberedColumn = nullptr;
    TQzSetsGroup* FSetsGroup = nullptr;
    bool FDropDown = false;
    DWORD FLeftButtonTime = 0;
    bool FDoubleClicking = false;

    TQzMemoryField* FSequenceField = nullptr;
    TQzMemoryField* FNodeTextField = nullptr;
    TQzMemoryField* FNodeImageField = nullptr;
    TQzRecordBuffer FRememberedRecord = nullptr;
    Integer FGroupCount = 0;
    // The locale the columns' masks were last parsed with at a rebuild.
    std::unique_ptr<TQzFormatLocale> FMaskLocale;
    Integer FMaskLocaleStamp = 0;
    // What each column's rank keys were computed from.
    std::unordered_map<const TQzCustomGridColumn*, String> FOrderListSignatures;
    std::vector<TQzCustomGridNode*> FVisibleRows;
    TQzSavedRecord FSavedRecord{nullptr, TQzRecordRelease{FRowData.get()}};
    bool FSyncScrollSuppressed = false;
    TQzCustomGridNode* FSelectionAnchor = nullptr;
    Integer FSelectionSpan = 0;
    // Declared after the stores: the records go back before the stores do.
    TQzOwnedRecords FRejected{*FRowData};

    // ---- geometry (grid_geometry*.cpp, grid_hit_test*.cpp, grid_scrolling.cpp) ----
    friend class TQzGridLayoutPass;
    friend class TQzGridHitTester;
    // Repainted without erasing.
    void InvalidateArea(const TRect& rect);
    // The cursor, the remembered pointer and the designer's questions;
    // True when the message was answered.
    bool HandleGeometryMessage(TMessage& message);
    bool HitWantsDesignMouse(TQzGridHitArea area) const;
    // The width a scroll stop takes: up to the next stop, the last one its own.
    Integer ScrollStopWidth(Integer stop) const;
    // The horizontal offset that puts a column at the left of the scrolling part.
    Integer OffsetForLeftColumn(Integer column) const;
    Integer StopOfLeftColumn() const;
    std::unique_ptr<TQzGridGrouping> FGrouping;
    TQzGridGeometry FGeometry;
    TQzGridHitDrag FHitDrag = ghdNone;
    Integer FHitDragIndex = -1;
    // Where WM_NCHITTEST last saw the pointer, in client coordinates.
    TPoint FHitPoint;
    // Above zero while UpdateState's own refresh runs.
    Integer FStateRefresh = 0;
    // Set while the link passes on a change of the columns.
    bool FColumnsChanging = false;
    // Set while a refresh of the columns rebuilds: its layout may wait.
    bool FLayoutMayWait = false;
    // The model changed since the last layout, which waits for a reader.
    bool FLayoutWaiting = false;
    std::vector<TQzNavigator*> FNavigators;
    Integer FItemHeightColumn = -1;
    bool FItemHeightsChanged = false;

    // ---- painting (grid_paint*.cpp, grid_cell_draw*.cpp) ----
    TQzGridPaintState& PaintState();
    void CellColorSets(TQzCustomGridColumn* column, TQzCustomGridNode* node, bool selected, TQzSetBackGround*& bgSet,
                       TQzSetColor*& colorSet);
    String CellEditText(TQzCustomGridColumn* column, TQzCustomGridNode* node, const Variant& value, bool fieldText);
    void DrawCellContent(TQzGridPtStruct& pt, TQzGridInplaceType type, TComponent* inplaceEdit);
    void DrawRichCell(TQzGridPtStruct& pt, TStream* stream, const String& text);
    void DrawComboCell(TQzGridPtStruct& pt, TQzCustomComboBox& combo, const Variant& value);
    void DrawCellProgress(TQzCustomGridColumn& column, TCanvas& canvas, const TRect& rect, const Variant& value);
    void DrawCellPkgImage(TQzCustomGridColumn& column, TCanvas& canvas, const TRect& rect, const Variant& value);
    // A summary cell's label and formatted value.
    String SummaryValueText(TQzCustomGridColumn* column, TQzCustomGridNode* node, Variant value);
    // The frame and fill of a summary cell; `rect` becomes the text's place.
    void DrawSummaryBox(TCanvas& canvas, TRect& rect, const TQzGridSummaryBoxes& boxes, TQzSetBackGround* background,
                        TQzCustomGridColumn* column);
    void DrawSummaryText(TCanvas& canvas, const TRect& rect, TQzCustomGridColumn* column, TQzCustomGridNode* node,
                         const Variant& value, TQzSetColor* color);
    bool IsFocusedCellDrawn(TQzCustomGridColumn* column, TQzCustomGridNode* node);
    // The cell's left edge gets a line: it starts a band's row of cells
    // that is not indented.
    bool CellStartsBandRow(TQzCustomGridColumn* column, TQzCustomGridNode* node);
    void PaintOwnBackground(TCanvas& canvas, const TRect& rect);
    void PaintFrame(TCanvas& canvas);
    void PaintGroupingArea(TCanvas& canvas);
    // A band header's or title's visible part: in the scrolling part unless
    // fixed, right of the indicator column.
    TRect HeaderPartRect(const TRect& rect, bool fixed) const;
    void PaintBandHeaders(TCanvas& canvas);
    void PaintColumnHeaders(TCanvas& canvas);
    void PaintHeaderCorner(TCanvas& canvas, const TRect& rect);
    // A thumb drag goes on and the mouse has moved again: the rows give way.
    bool ThumbDragYields();
    void PaintRows(TCanvas& canvas, const TRect& clip);
    void PaintRow(TCanvas& canvas, TQzCustomGridNode* node);
    TRect NodeCellsRect(TQzCustomGridNode* node);
    void PaintGroupFooters(TCanvas& canvas, TQzCustomGridNode* node);
    void PaintFooter(TCanvas& canvas);
    void PaintRightOfBands(TCanvas& canvas, const TRect& clip);
    void PaintBelowRows(TCanvas& canvas, const TRect& clip);
    TRect EmptyTextRect(TCanvas& canvas);
    void PaintEmptyText(TCanvas& canvas, const TRect& rect);
    // Made on first need; the shared pointer frees a state this header only names.
    std::shared_ptr<TQzGridPaintState> FPaintState;

    // ---- keyboard, focus and in-place editing (grid_focus.cpp, grid_keys*.cpp, grid_inplace*.cpp) ----
protected:
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char32_t& key) override;
    void DoExit() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DragOver(TObject* source, int x, int y, TDragState state, bool& accept) override;

private:
    void ClampFocus(Integer& col, Integer& row);
    void RunCellEnter();
    void HandleGridKey(Word& key, TShiftState shift);
    void HandleVerticalKey(Word key, TShiftState shift);
    void HandleExpandedKeys(Word key, TShiftState shift);
    // Deletes the data set's current record, the focused row, out of the selection first.
    void DeleteCurrentRecord(TDataSet& dataSet);
    void SelectFromFocusedTo(bool toEnd);
    bool PressCellButton();
    bool WantsGridSpecialKey(Word key);
    TQzCustomGridNode* SearchFrom(TQzCustomGridNode* start, Integer mode, const String& text);
    bool RowTextStarts(TQzCustomGridNode* node, const String& text);
    void ReplaceEditorWndProc(TWinControl* control);
    void RestoreEditorWndProcs();
    void CallSavedWndProc(TWinControl* control, TMessage& message);
    TWinControl* CreateEditorControl(TQzCustomGridColumn* column, TQzGridInplaceType kind);
    void ConfigureEditor(TQzCustomGridColumn* column, TQzCustomGridNode* node, TQzGridInplaceType kind,
                         bool canEditCell, const TRect& rect);
    void LoadIntoEditor(TQzCustomGridColumn* column, TQzCustomGridNode* node, TQzGridInplaceType kind);
    // The cell loaded anew shows in the editor open on it, where the text
    // cursor or selection was.
    void ReloadEditorOf(TQzCustomGridColumn* column, TQzCustomGridNode* node);
    void InstallEditorHooks(TQzGridInplaceType kind);
    // What the editor holds goes into the row, then OnInpValidate reads it
    // there; a refusal puts the row's values back and passes on.
    void ValidateInRow(TQzGridInplaceType kind, TQzCustomEdit& edit, TQzCustomGridColumn* column,
                       TQzCustomGridNode* node);
    void StoreEditorValue(TQzGridInplaceType kind, TQzCustomEdit& edit, TQzCustomGridColumn* column,
                          TQzCustomGridNode* node);
    // A held row's key cells and looked-up name take what the record its
    // lookup field edits holds.
    void TakeRecordLookupKeys(TQzCustomGridColumn* column, TField* lookupField, TQzCustomGridNode* node);
    void CommitByKind(TQzCustomGridColumn* column, TQzCustomGridNode* node);
    void CommitLookupOfHeldRow(TQzCustomGridColumn* column, TQzCustomGridNode* node);
    // The lookup field a column's editor reads and writes in the data set's
    // current record; nil for a column without one.
    TField* EditedLookupField(TQzCustomGridColumn* column) const;
    // The data set stands on the record of a held row: its own, or the new
    // one of a row being inserted.
    bool DataSetOnRowRecord(TQzCustomGridNode* node);
    void EditorWndProc(TWinControl* control, TMessage& message);
    void ChangeGrouping(const std::function<void()>& change);
    // The rows of a page below and above the top row.
    Integer RowsFittingBelowTop() const;
    Integer RowsFittingAboveTop() const;
    void RemoveFromGrouping(TQzCustomGridColumn* column);
    bool EditorKeyDown(TMessage& message);
    bool EditorWants(Word key);
    void TakeFocusBack();
    void PressCell(TMouseButton button, TShiftState shift, Byte area, Integer col, Integer row, bool hadFocus);
    void StartDragIfMoved(int x, int y);
    bool ResizeRowsTo(int y);
    void ReleaseCheckBox(int x, int y);
    TQzGridEditorState FEditor;
    TQzGridFocusState FFocus;
    TQzGridMouseState FMouse;

    // ---- tree (tree*.cpp) ----
    // The tree adds rows beside the focused node with the grid's own steps.
    friend class TQzCustomTree;

    // ---- filter bar, drop-down and dialog (grid_filter_*.cpp) ----
    std::unique_ptr<TQzGridFilter> FFilter;
    std::unique_ptr<TQzGridFilterDropDown> FFilterDropDown;

    // ---- mouse drags, resizes and hover (grid_mouse_*.cpp) ----
    // The column a drag carries, by its title or its group box.
    TQzCustomGridColumn* DraggedColumn() const;
    void TrackPress(int x, int y);
    // The hot button and the cell hint where the pointer passes.
    void RefreshHover(int x, int y);
    void MakeHotTrackingTimer();
    void HotTrackingTick();
    void TrackDrag(int x, int y);
    void DrawDragBitmap();
    void PlaceLocator(TQzGridHitArea target, Integer index);
    void InvalidateElement(Integer area, Integer index, Integer row);
    void PressFilterButton(Integer col);
    bool ResizeByEdge(int x);
    bool ResizeBandEdge(Integer band, Integer newRight);
    bool ResizeRightFixedEdge(Integer newLeft);
    bool ResizeColumnEdge(Integer col, Integer newRight);
    bool DropColumn(TQzGridHitArea target, Integer targetIndex);
    bool DropBand(TQzGridHitArea target, Integer targetIndex);
    void FinishMouseChange(TQzGridHitArea area, TQzGridHitArea target);
    TQzGridPointerState FPointer;
};
