// The data-aware grid's life: its binding to a data source, the link's
// activation, and the rows kept as a mirror of the data link's record window.
#include "lib/data_aware/db_grid.h"

#include <algorithm>
#include <cstdlib>

#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_key_fields.h"
#include "lib/grid/grid_published.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/data/data_source.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

namespace {

// Passed to the base constructor, so that the rows the base creates are of this grid's node type.
TQzCustomGridNode* NewDbGridNode(TQzCustomGrid* grid, Byte flags) { return new TQzDbGridNode(grid, flags); }

std::unique_ptr<TQzCustomGridColumns> NewDbGridColumns(TQzCustomGrid* grid, TClass columnClass) {
    return std::make_unique<TQzDbGridColumns>(grid, columnClass);
}

void FireDbGridNotify(const TNotifyEvent& event, TObject* sender) {
    if (event) event(sender);
}

// An empty part counts as held, since there is nothing of it to paint. With rows at (0, 20, 300,
// 120), a part at (0, 40, 300, 60) is held, while one starting at Left -5 is not.
bool ScrolledRowsHold(const TRect& rows, const TRect& part) {
    return IsRectEmpty(part) ||
           (part.Left >= rows.Left && part.Top >= rows.Top && part.Right <= rows.Right && part.Bottom <= rows.Bottom);
}

}  // namespace

QZ_DEFINE_CLASS_EX(TQzDbGridNode, nullptr, nullptr)

QZ_PUBLISHED(TQzDbGrid, TQzCustomGrid) {
    PublishGridProperties<false>(*this);
    // What the in-memory grid adds beyond the tree, but its notes.
    prop("GroupSummary", &T::GroupSummary, &T::SetGroupSummary);
    prop("TotalSummary", &T::TotalSummary, &T::SetTotalSummary);
    prop("Grouping", &T::Grouping, &T::SetGrouping);
    prop("Filter", &T::Filter, &T::SetFilter);
    prop("OnFilterChanged", &T::OnFilterChanged);
    prop("OnFilterMask", &T::OnFilterMask);
    // Its own, and those it changes.
    prop("DataSource", &T::GetDataSource, &T::SetDataSource);
    prop("LoadAllRecords", &T::LoadAllRecords, &T::SetLoadAllRecords).def(false);
    prop("KeyFields", &T::KeyFields, &T::SetKeyFields).def("");
    prop("Columns", &T::Columns, &T::SetColumns).stored(&T::ColumnsStored);
    prop("Sequenced", &T::Sequenced, &T::SetSequenced).def(true);
    prop("OnFilterApply", &T::OnFilterApply);
    prop("OnBeforeOpen", &T::OnBeforeOpen);
    prop("OnAfterOpen", &T::OnAfterOpen);
    prop("OnBeforeClose", &T::OnBeforeClose);
    prop("OnAfterClose", &T::OnAfterClose);
}

QZ_DEFINE_CLASS_EX(TxDbGrid, nullptr, nullptr)

TQzDbGrid::TQzDbGrid(TComponent* owner)
    : TQzCustomGrid(owner, NewDbGridNode, TQzDbGridColumn::StaticClass(), NewDbGridColumns),
      FDataLink(std::make_unique<TQzDbGridDataLink>(this)),
      FBookmarks(std::make_unique<TQzBookmarkList>(this)) {
    FDataLink->SetVisualControl(true);
    // The base setter is called directly: this class's own would go on to clear and regroup the
    // rows of a grid still being built.
    TQzCustomGrid::SetLoadAllRecords(false);
}

TQzDbGrid::TQzDbGrid(TComponent* owner, bool dropDown) : TQzDbGrid(owner) {
    SetDropDown(dropDown);
    TControlStyle style = ControlStyle();
    style.Include(csReplicatable);
    SetControlStyle(style);
}

TQzDbGrid::~TQzDbGrid() {
    // The destroying state is set before the members go, so that LinkLayoutChanged, if reached
    // while the link closes down, returns at once. Both members are released here, while the grid
    // they were given a pointer to still exists.
    Destroying();
    FBookmarks.reset();
    FDataLink.reset();
}

// The link is null once the destructor has reset it, so callers must be ready for a null data set
// even then.
TDataSet* TQzDbGrid::GetDataSet() const { return FDataLink ? FDataLink->DataSet() : nullptr; }

bool TQzDbGrid::LinkUsable() const {
    TDataSet* dataSet = GetDataSet();
    return FDataLink && FDataLink->Active() && dataSet && dataSet->Active();
}

void TQzDbGrid::SetDataSource(TDataSource* value) {
    if (value == GetDataSource()) return;
    TQzCustomGrid::SetDataSource(value);
    // Bookmarks belong to the data set that gave them, so they are cleared before the link moves
    // to another source.
    FBookmarks->Clear();
    FDataLink->SetDataSource(value);
    if (IsModelUpdating() || IsLoadingForm()) return;
    IncParamsVersion();
    // LinkActiveChanged compares with FLinkActive, so this call does nothing if the link has
    // already reported the same state.
    LinkActiveChanged(FDataLink->Active());
}

// ---- activation ----

void TQzDbGrid::LinkActiveChanged(bool value) {
    // The same state can arrive twice, from the link and from SetDataSource. Just the first report
    // gets through, so the open and close events fire once for a change.
    if (value == FLinkActive) return;
    FireDbGridNotify(value ? OnBeforeOpen : OnBeforeClose, this);
    FLinkActive = value;
    if (!value) CloseEditor();
    // Outside direct mode the grid holds rows of its own, which are dropped and read again with
    // scroll events off, so that filling them does not pass for scrolling by the user.
    if (!Direct()) {
        DisableScrollEvents();
        const TScopeExit enable([this] { EnableScrollEvents(); });
        ClearRows();
        if (value) {
            ReloadFromDataSet();
            UpdateScrollBars();
        }
    } else {
        if (value) TakeSequencedCount();
        FBookmarks->LinkActive(value);
        ResetRangeSelection();
    }
    // Code that opens the data set inside its own grid update finds the
    // columns and rows there at once.
    if (value && GridUpdateCount() > 0) {
        MarkColumnsForRebinding();
        BuildRowsNow();
    }
    LinkLayoutChanged();
    // A column that already has the focus keeps it; the grid picks one just when there is none.
    if (value && GetFocusedColumn() == nullptr) FocusOnEnter();
    FireDbGridNotify(value ? OnAfterOpen : OnAfterClose, this);
}

bool TQzDbGrid::ExecuteAction(TBasicAction* action) {
    // The link is offered the action in direct mode alone, and then just when the base has not
    // taken it.
    return TQzCustomGrid::ExecuteAction(action) || (Direct() && FDataLink->ExecuteAction(action));
}

bool TQzDbGrid::UpdateAction(TBasicAction* action) {
    return TQzCustomGrid::UpdateAction(action) || (Direct() && FDataLink->UpdateAction(action));
}

void TQzDbGrid::LinkLayoutChanged() {
    if (IsDestroying()) return;
    MarkColumnsForRebinding();
    if (Columns()->Count() == 0 && FColumnsState == 0) Rebuild();
    {
        // The braces matter: the grid update ends at the closing one, so the second
        // UpdateRecordWindow below fits the rows to the grid as it stands after EndGridUpdate.
        BeginGridUpdate();
        const TScopeExit end([this] { EndGridUpdate(); });
        UpdateRecordWindow();
    }
    UpdateRecordWindow();
    Invalidate();
}

// ---- the record window ----

TQzDbGrid::TRecordPosition::TRecordPosition(TQzDbGrid* grid, const TQzCustomGridNode* node)
    : FLink(&grid->DataLink()), FSaved(FLink->Active() ? FLink->ActiveRecord() : 0) {
    // Points the link at the node's record for the life of this object, without moving the data
    // set itself. With active record 2 and a node at index 5, fields read from record 5 until the
    // destructor puts 2 back. A null node leaves the link where it is.
    if (FLink->Active() && node) FLink->SetActiveRecord(node->Index());
}

TQzDbGrid::TRecordPosition::~TRecordPosition() {
    // Tested again, because the link may have been closed since the constructor ran.
    if (FLink->Active()) FLink->SetActiveRecord(FSaved);
}

TQzDbGrid::TRowRecord TQzDbGrid::RecordOfRow(const TQzCustomGridNode* node) {
    TRowRecord record;
    TDataSet* dataSet = GetDataSet();
    if (!node || !LinkUsable() || !dataSet) return record;
    // Has to be read before TRecordPosition moves the link; afterwards ActiveRecord would equal
    // the node's index for whatever row was asked about.
    const bool active = node->Index() == FDataLink->ActiveRecord();
    const TRecordPosition position(this, node);
    record.Bookmark = dataSet->Bookmark();
    // A new record has no bookmark yet. The flag tells it from a row whose bookmark is empty for
    // another reason.
    record.Inserted = record.Bookmark.empty() && active && dataSet->State() == dsInsert;
    return record;
}

void TQzDbGrid::RememberEditorRecord(TQzCustomGridNode* node) {
    TQzCustomGrid::RememberEditorRecord(node);
    if (Direct()) FEditorRecord = RecordOfRow(node);
}

// In direct mode a row is a place in the window, not a record, so after a scroll the same row
// index can show another record. The bookmark kept by RememberEditorRecord is therefore compared
// with the one now under the editor's row.
bool TQzDbGrid::EditorOnItsRecord() {
    if (!Direct()) return TQzCustomGrid::EditorOnItsRecord();
    const TRowRecord now = RecordOfRow(NodeAtRowIndex(EditorRow()));
    // An empty bookmark cannot be compared: the record counts as the same just when both are empty
    // and both have the same Inserted flag.
    if (now.Bookmark.empty() || FEditorRecord.Bookmark.empty())
        return now.Bookmark.empty() && FEditorRecord.Bookmark.empty() && now.Inserted == FEditorRecord.Inserted;
    return GetDataSet()->CompareBookmarks(now.Bookmark, FEditorRecord.Bookmark) == 0;
}

// Makes the number of rows equal the number of records in the link's window. A grid with room for
// 10 rows over a table of 3 records gets 3 rows; a closed or empty data set, or a grid without a
// window handle, gets none.
void TQzDbGrid::FitRows() {
    if (!Direct()) return;
    Integer count = 0;
    TDataSet* dataSet = GetDataSet();
    if (FDataLink->Active() && dataSet && !dataSet->IsEmpty() && HandleAllocated()) {
        // At least one record is buffered, even when the grid is too low to show a row.
        FDataLink->SetBufferCount(std::max<Integer>(GetVisibleRowCount(), 1));
        count = FDataLink->RecordCount();
    }
    TQzCustomGridNode* root = Root();
    if (root->Count() == count) return;
    // The rows are laid out once, and the focus they take meanwhile is the
    // grid's own, not a move of the data set.
    const bool guarded = FFocusingActive;
    // The earlier value is put back rather than false, so that a nested call does not lift the
    // guard of an outer one.
    FFocusingActive = true;
    const TScopeExit unguard([this, guarded] { FFocusingActive = guarded; });
    BeginGridUpdate();
    // Declared after the guard and so released before it: focus changes made by EndGridUpdate
    // still fall under FFocusingActive.
    const TScopeExit end([this] { EndGridUpdate(); });
    while (root->Count() > count) root->DeleteChild(root->Count() - 1);
    while (root->Count() < count) root->AddChild();
}

void TQzDbGrid::FocusActiveRow() {
    if (!LinkUsable() || !HandleAllocated() || IsLoadingForm()) return;
    const bool guarded = FFocusingActive;
    FFocusingActive = true;
    const TScopeExit unguard([this, guarded] { FFocusingActive = guarded; });
    // Row index and place in the link's window are the same number, so active record 3 puts the
    // focus on row 3.
    FocusRow(FDataLink->ActiveRecord(), false);
}

// The rows are fitted first, since FocusActiveRow needs a row to exist at the active record's
// index.
void TQzDbGrid::UpdateRecordWindow() {
    FitRows();
    UpdateScrollBars();
    FocusActiveRow();
}

void TQzDbGrid::RowChangedNotification() {
    if (OnRowChanged) OnRowChanged(this);
    DoAfterScroll();
}

void TQzDbGrid::LinkDataChanged() {
    if (!HandleAllocated()) return;
    if (FDataLink->Active()) {
        // The record is numbered first: a data set that numbered its last
        // records from the end finds its count with the number.
        if (IsSequencedDataSet() && GetDataSet()->State() != dsInsert) GetDataSet()->RecNo();
        TakeSequencedCount();
    }
    ReleaseCellButtons();
    TDataSet* dataSet = GetDataSet();
    // A record written or given up takes nothing more from the editor.
    if (IsEditorOpen() && dataSet && dataSet->State() == dsBrowse) CloseEditorOf(GetFocusedColumn());
    if (FRebuildOnDataChange) {
        // Cleared before the rebuild, so that a data change raised by it does not ask for another
        // one.
        FRebuildOnDataChange = false;
        Rebuild();
    }
    {
        // Scroll events stay off just while the row count is fitted; RowChangedNotification at the
        // end reports the change once.
        DisableScrollEvents();
        const TScopeExit enable([this] { EnableScrollEvents(); });
        BeginGridUpdate();
        const TScopeExit end([this] { EndGridUpdate(); });
        FitRows();
    }
    UpdateRecordWindow();
    Invalidate();
    SelectChanged();
    RowChangedNotification();
}

void TQzDbGrid::LinkScrolled(Integer distance) {
    if (!HandleAllocated()) return;
    // The anchor follows its record, not its place: with FAnchorRow 5 and a distance of 2 it
    // becomes 3. It may turn negative when the record has left the window at the top.
    FAnchorRow -= distance;
    FAnchorOffset -= distance;
    ReleaseCellButtons();
    // Runs before FocusActiveRow, while the old row still has the focus and its marks can be
    // found.
    InvalidateScrolledRows(distance);
    CloseEditor();
    FocusActiveRow();
    // A scroll of records moves the vertical thumb alone: the columns, and
    // with them the horizontal bar, stay as they are.
    UpdateDirectVertScrollBar();
    SelectChanged();
    RowChangedNotification();
}

void TQzDbGrid::InvalidateScrolledRows(Integer distance) {
    // Alternating backgrounds follow the row's place, not its record: every
    // row changes its colour.
    if (distance != 0 && RowsCfg()->SetBGLines2()->IsDefined()) {
        Invalidate();
        return;
    }
    const TQzGridGeometry& g = Geometry();
    const Integer rowsRight = GetRowsRight();
    TRect rows = g.RowsRect;
    rows.Right = rowsRight;
    rows.Bottom = std::min(rows.Bottom, GetRowsBottom());
    // A distance of 0 empties the rectangle, so no rows are moved, but the focused row is still
    // marked below before the method returns.
    if (distance == 0 || IsRectEmpty(rows)) rows = {};
    // Nothing stays on screen after a page or more, and rows of unequal
    // heights do not move by whole rows.
    const Integer count = Root()->Count();
    const Integer height = GetRowHeight();
    // With 10 rows of height 20 the rows must span exactly 200 to be moved as a picture. A span of
    // 230, or a distance of 10 or more either way, has them painted again instead.
    const bool repaintRows =
        !IsRectEmpty(rows) && (count == 0 || std::abs(distance) >= count ||
                               RowGeometry(count - 1).Bottom - RowGeometry(0).Top != count * height);
    const Integer focusedRow = FocusedRowIndex();
    if (focusedRow >= 0) {
        // Marked before the rows move, the focused row's marks travel with
        // them. Their places come from the rows' geometry: the row's node is
        // looked for only when a mark lies outside the rows painted again.
        const TQzGridNodeGeometry& place = RowGeometry(focusedRow);
        // A row's Top and Bottom count from RowsOrigin, so the origin is added to get window
        // coordinates.
        const TRect row{g.RowsRect.Left, g.RowsOrigin + place.Top, rowsRight, g.RowsOrigin + place.Bottom};
        const TRect indicator{g.ContentRect.Left, row.Top, g.ContentRect.Left + g.IndicatorWidth, row.Bottom};
        const bool indicatorHeld = repaintRows && ScrolledRowsHold(rows, indicator);
        const bool rowHeld = repaintRows && ScrolledRowsHold(rows, row);
        TQzCustomGridNode* focused = indicatorHeld && rowHeld ? nullptr : FocusedNode();
        if (focused && !indicatorHeld) InvalidateIndicator(focused);
        if (focused && !rowHeld) InvalidateRow(focused);
    }
    if (IsRectEmpty(rows)) return;
    // The picture moves against the distance: a distance of 3 at height 20 shifts it up by 60
    // pixels, and SW_INVALIDATE marks the strip this uncovers for painting.
    if (repaintRows) InvalidateRect(Handle(), &rows, false);
    else ScrollWindowEx(Handle(), 0, -distance * height, &rows, &rows, nullptr, nullptr, SW_INVALIDATE);
}

void TQzDbGrid::LinkEditingChanged() {
    TDataSet* dataSet = GetDataSet();
    if (!dataSet) return;
    // A record written or given up: the next key typed starts a new edit.
    if (dataSet->State() == dsBrowse) ForgetEditorTyping();
    // An edit that begins under an open editor loads the cell again, so the editor starts from the
    // record's present value.
    if (dataSet->State() == dsEdit && IsEditorOpen()) LoadEditorValue(FocusedColumnIndex(), FocusedRowIndex());
    if (TQzCustomGridNode* focused = FocusedNode()) InvalidateRow(focused);
    StateChanged();
}

void TQzDbGrid::LinkRecordChanged(TField* field) {
    if (!HandleAllocated()) return;
    TQzCustomGridNode* focused = FocusedNode();
    // A null field stands for the whole record, so the full focused row is painted again.
    if (!field) {
        InvalidateRow(focused);
        return;
    }
    // The search goes on after a match, because several columns may show the same field.
    for (Integer i = 0; i < Columns()->Count(); ++i) {
        TQzCustomGridColumn* column = Columns()->Items(i);
        if (column->Field() != field) continue;
        InvalidateCell(focused, column);
        if (column->IsFocusedColumn() && IsEditorOpen()) SyncEditorValue();
    }
}

// ---- refresh points ----

void TQzDbGrid::Changed() {
    // FInChanged sends a call that comes back during the work below down the base path, so that
    // updating the record window cannot start itself again.
    if (!Direct() || IsLoadingForm() || IsModelUpdating() || FInChanged) {
        TQzCustomGrid::Changed();
        return;
    }
    FInChanged = true;
    const TScopeExit unguard([this] { FInChanged = false; });
    {
        BeginGridUpdate();
        const TScopeExit end([this] { EndGridUpdate(); });
        TQzCustomGrid::Changed();
    }
    UpdateRecordWindow();
    Invalidate();
}

void TQzDbGrid::AdjustLayout() {
    TQzCustomGrid::AdjustLayout();
    // A new layout can change how many rows are visible and so how many records the link must
    // buffer. During a rebuild this is left out.
    if (Direct() && !Rebuilding()) UpdateRecordWindow();
}

void TQzDbGrid::ApplyLayout() {
    if (!Direct()) {
        TQzCustomGrid::ApplyLayout();
        return;
    }
    // FitRows gives no rows to a grid without a window handle, so the handle is created first.
    HandleNeeded();
    Rebuild();
    UpdateRecordWindow();
}

void TQzDbGrid::MouseLayoutChanged(Integer kind) {
    if (Direct()) LinkDataChanged();
}

void TQzDbGrid::CreateWnd() {
    TQzCustomGrid::CreateWnd();
    // Before the window existed FitRows counted no rows and FocusActiveRow returned early; this
    // call makes up for both.
    UpdateRecordWindow();
}

void TQzDbGrid::SelectChanged() { TQzCustomGrid::SelectChanged(); }

// ---- sequenced data sets ----

bool TQzDbGrid::IsSequencedDataSet() const {
    TDataSet* dataSet = GetDataSet();
    return FSequenced && dataSet && dataSet->IsSequenced();
}

void TQzDbGrid::TakeSequencedCount(bool exact) {
    // Remembers whether the data set was sequenced when the count was taken, so the count can be
    // told from one taken under the other setting.
    FSequencedCountedAs = IsSequencedDataSet();
    TDataSet* dataSet = GetDataSet();
    // IsSequencedDataSet has already ruled out a null data set, so the second test may dereference
    // it. An unsequenced or closed one counts as 0.
    if (!FSequencedCountedAs || !dataSet->Active()) FSequencedCount = 0;
    // The bar's thumb needs no more than an estimate, which a large table
    // gives without reading every row.
    else FSequencedCount = exact ? dataSet->RecordCount() : dataSet->RecordCountEstimate();
}

void TQzDbGrid::SetSequenced(bool value) {
    FSequenced = value;
    if (IsModelUpdating() || IsLoadingForm()) return;
    if (value) TakeSequencedCount();
    UpdateState();
}

// ---- modes ----

void TQzDbGrid::SetLoadAllRecords(bool value) {
    if (value == LoadAllRecords()) return;
    // While the form loads or the model updates, just the flag is stored; no rows are cleared or
    // read.
    if (IsModelUpdating() || IsLoadingForm()) {
        TQzCustomGrid::SetLoadAllRecords(value);
        return;
    }
    if (value) {
        // The key of the current record is taken before the rows go, because row indexes mean
        // nothing once the mode has changed. Without key fields the position is not looked up
        // again.
        KeyFieldsObject().Update();
        String names;
        Variant values;
        const bool keyed = KeyFieldsObject().Count() > 0;
        if (keyed) KeyFieldsObject().GetKeyIdValues(names, values);
        Root()->Clear();
        TQzCustomGrid::SetLoadAllRecords(true);
        {
            DisableScrollEvents();
            const TScopeExit enable([this] { EnableScrollEvents(); });
            ClearRows();
            if (FDataLink->Active()) ReloadFromDataSet();
        }
        UpdateScrollBars();
        // Has to wait until the rows are read in, since they are what the key is looked up among.
        if (keyed) Locate(names, values, {});
        return;
    }
    // The rows go while the grid is still in the old mode; the window is fitted after the switch,
    // because FitRows works in direct mode alone.
    ClearRows();
    TQzCustomGrid::SetLoadAllRecords(false);
    DisableScrollEvents();
    const TScopeExit enable([this] { EnableScrollEvents(); });
    Regroup();
    UpdateRecordWindow();
    MakeCellVisible(FocusedColumnIndex(), FocusedRowIndex());
}

// ---- columns ----

void TQzDbGrid::SetColumnsCustomized(bool value) {
    const Byte state = value ? 1 : 0;
    // An unchanged state normally ends the call, but a request for default columns goes on when
    // there are none, so that they are marked for rebinding.
    if (state == FColumnsState && (Columns()->Count() > 0 || value)) return;
    FColumnsState = state;
    if (IsModelUpdating() || IsLoadingForm()) return;
    MarkColumnsForRebinding();
    Columns()->BeginUpdate();
    const TScopeExit end([this] { Columns()->EndUpdate(); });
    while (Columns()->Count() > 0) delete Columns()->Items(Columns()->Count() - 1);
}

// Existing columns are used again: with 5 columns and 3 fields the last two are deleted and the
// first three bound to the fields in data-set order.
void TQzDbGrid::GenerateDefaultColumns(TDataSet* dataSet) {
    TQzCustomGridColumns* columns = Columns();
    const Integer fieldCount = dataSet->FieldCount();
    while (columns->Count() < fieldCount) static_cast<TQzCollection*>(columns)->Add();
    while (columns->Count() > fieldCount) delete columns->Items(columns->Count() - 1);
    Integer width = 0;
    for (Integer i = 0; i < fieldCount; ++i) {
        TQzCustomGridColumn* column = columns->Items(i);
        column->SetField(dataSet->Fields(i));
        column->InitFromField();
        // A hidden field still gets a column but adds nothing to the width given to the first
        // band.
        if (dataSet->Fields(i)->Visible()) width += column->Width();
    }
    if (Bands()->Count() > 0) Bands()->Items(0)->SetWidth(width);
}

void TQzDbGrid::UpdateColumns() {
    if (!FColumnsRebind) return;
    // Cleared before the work starts, so that updates caused by changing the columns do not enter
    // it again.
    FColumnsRebind = false;
    BeginUpdate();
    const TScopeExit end([this] { EndUpdate(); });
    // Customised columns are kept and just bound to their fields. Otherwise the columns follow the
    // data set, and without a usable link they are removed.
    if (FColumnsState == 1) {
        BindColumnFields();
        return;
    }
    if (LinkUsable()) {
        GenerateDefaultColumns(GetDataSet());
        return;
    }
    while (Columns()->Count() > 0) delete Columns()->Items(Columns()->Count() - 1);
}

// ---- form file ----

void TQzDbGrid::DefineProperties(TFiler& filer) {
    TQzCustomGrid::DefineProperties(filer);
    const auto* ancestor = dynamic_cast<const TQzDbGrid*>(filer.Ancestor());
    // With an ancestor the state is written just where it differs, so 0 is written over an
    // inherited 1; an ancestor of another class counts as different. Without an ancestor a state
    // of 0 is left out.
    const bool write = filer.Ancestor() ? !ancestor || ancestor->FColumnsState != FColumnsState : FColumnsState != 0;
    filer.DefineProperty(
        "ColumnsState", [this](TReader& reader) { ReadColumnsState(reader); },
        [this](TWriter& writer) { WriteColumnsState(writer); }, write);
}

// Sets the field directly: SetColumnsCustomized could mark the columns for rebinding and delete
// them, which reading a stored state must not do.
void TQzDbGrid::ReadColumnsState(TReader& reader) { FColumnsState = static_cast<Byte>(reader.ReadInteger()); }

void TQzDbGrid::WriteColumnsState(TWriter& writer) { writer.WriteInteger(FColumnsState); }
