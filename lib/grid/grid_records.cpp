// Record operations on the rows in memory: browse, edit and insert states
// with their Before and After events. With data-set synchronisation each step
// is also done on the data set, unless the application's handler takes it.
#include "lib/foundation/runtime/errors.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_data.h"
#include "platform/data/dataset.h"
#include "platform/data/db_errors.h"
#include "platform/rtl/scope_exit.h"

namespace {

void FireNotify(const TNotifyEvent& event, TObject* sender) {
    if (event) event(sender);
}

// AHandled of an OnDataSet... event: False when none is assigned.
bool DataSetStepHandled(const TQzGridDataSetOperation& event, TObject* sender) {
    // Starts false, so a handler that leaves it alone lets the grid do the step itself.
    bool handled = false;
    if (event) event(sender, handled);
    return handled;
}

// The first row below a node that has no children, following first children.
TQzCustomGridNode* FirstLeafBelow(TQzCustomGridNode* node) {
    while (node->Count() > 0) node = node->Items(0);
    return node;
}

}  // namespace

// True implies that a data set is there, which is why callers use GetDataSet() without a null
// check after it.
bool TQzCustomGrid::SyncsEditing() const {
    return GetDataSet() && (FOptionsEx.Contains(gopSyncEditDataSet) || FOptionsEx.Contains(gopSyncPostDataSet));
}

void TQzCustomGrid::SetState(Byte value) {
    // Setting the present state again returns here, so StateChanged runs only on a real change.
    if (!FLoadAllRecords || value == FState) return;
    FState = value;
    if (TQzCustomGridNode* focused = FocusedNode(); focused && FGridUpdateCount == 0) InvalidateRow(focused);
    StateChanged();
}

// Copies the focused row's values into a spare record of the row store, which Cancel copies back
// and HoldsSavedValue compares against.
void TQzCustomGrid::KeepOldRecord() {
    TQzCustomGridNode* focused = FocusedNode();
    if (!focused || focused->IsGroupNode()) return;
    TQzSavedRecord saved(FRowData->AllocRecord(), TQzRecordRelease{FRowData.get()});
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        TQzMemoryField* field = FColumns->Items(i)->ValueField();
        if (!field) continue;
        // The field writes into the current record, so the saved one is made current before each
        // copy from the focused row.
        FRowData->SetCurrentRecord(saved.get());
        field->CopyFrom(focused->Record());
    }
    FSavedRecord = std::move(saved);
}

void TQzCustomGrid::InternalEdit() {
    if (!FLoadAllRecords || FState != gesBrowse) return;
    // An empty grid has no row to edit, so a new one is inserted, with the insert events instead
    // of the edit ones.
    if (FRoot->Count() == 0) {
        Insert();
        return;
    }
    FireNotify(BeforeEdit, this);
    TDataSet* dataSet = GetDataSet();
    if (dataSet && FOptionsEx.Contains(gopSyncEditDataSet)) {
        if (DataSetStepHandled(OnDataSetEdit, this)) {
            // The row is reloaded before KeepOldRecord runs, so Cancel returns to what the record
            // held when editing began.
            LoadRecord(dataSet, FocusedNode(), true);
        } else {
            if (!FOptionsEx.Contains(gopSyncScrollDataSet)) SyncScrollDataSet();
            // Without key fields, or when the record was not found, the data set is left out of
            // edit state rather than editing a different record; PostToDataSet looks for the
            // record again.
            if (IsFocusedRowOnRecord()) {
                dataSet->Edit();
                LoadRecord(dataSet, FocusedNode(), true);
            }
        }
    }
    // Cancel gives the row back as it was, synchronised or not.
    KeepOldRecord();
    SetState(gesEdit);
    FireNotify(AfterEdit, this);
}

void TQzCustomGrid::Edit() {
    if (!FLoadAllRecords) {
        FireNotify(BeforeEdit, this);
        if (TDataSet* dataSet = GetDataSet()) dataSet->Edit();
        FireNotify(AfterEdit, this);
        return;
    }
    TQzCustomGridNode* focused = FocusedNode();
    if (focused && focused->Count() == 0) InternalEdit();
}

// Common path of Insert, Append and AppendChild. A pending edit is ended first, then the data set
// gets its new record, then the row is added and focused, and only then does the state change.
// OnNewRecord follows, so its handler finds the new row focused.
void TQzCustomGrid::StartInsert(TQzGridInsertKind kind) {
    CheckBrowseMode();
    FireNotify(BeforeInsert, this);
    TDataSet* dataSet = GetDataSet();
    if (FLoadAllRecords) {
        // A child row counts as an insert for the data set; only gikAppend raises OnDataSetAppend.
        const TQzGridDataSetOperation& step = kind == gikAppend ? OnDataSetAppend : OnDataSetInsert;
        if (SyncsEditing() && !DataSetStepHandled(step, this)) {
            if (kind == gikAppend) dataSet->Append();
            else dataSet->Insert();
        }
        TQzCustomGridNode* focused = FocusedNode();
        TQzCustomGridNode* added = nullptr;
        {
            // Held while the new row takes the focus, so that this is not treated as a scroll away
            // from the record the data set may just have added.
            FSyncScrollSuppressed = true;
            TScopeExit unsuppress([this] { FSyncScrollSuppressed = false; });
            if (kind == gikChild) {
                // Without a focused row there is no parent: added stays null and the state does
                // not become gesInsert.
                if (focused) added = focused->AddChild();
            } else if (kind == gikAppend) {
                TQzCustomGridNode* leaf = focused ? FirstLeafBelow(focused) : nullptr;
                // The new row joins the siblings of the first leaf, so appending on a group row
                // lands among its data rows, not beside the group.
                TQzCustomGridNode* parent = leaf && leaf->Parent() ? leaf->Parent() : FRoot.get();
                added = parent->AddChild();
            } else {
                TQzCustomGridNode* parent = focused ? focused->Parent() : FRoot.get();
                // With a childless row focused at index 3, the new row is inserted at index 3 of
                // the same parent. On a row with children it goes to index 0 beside the first leaf
                // below.
                Integer index = focused ? focused->Index() : 0;
                if (focused && focused->Count() > 0) {
                    parent = FirstLeafBelow(focused)->Parent();
                    index = 0;
                }
                added = parent->InsertChild(index);
            }
            if (added) FocusNode(added);
        }
        if (added) SetState(gesInsert);
    } else if (dataSet) {
        // A data set knows no child rows, so gikChild appends here.
        if (kind == gikInsert) dataSet->Insert();
        else dataSet->Append();
    }
    FireNotify(OnNewRecord, this);
    // Cleared after OnNewRecord, so values its handler sets do not count as modifications, and
    // CheckBrowseMode can still cancel an untouched row.
    FColumns->ClearModified();
    if (dataSet) dataSet->SetModified(false);
    FireNotify(AfterInsert, this);
}

void TQzCustomGrid::Append() { StartInsert(gikAppend); }

void TQzCustomGrid::Insert() { StartInsert(gikInsert); }

void TQzCustomGrid::AppendChild() { StartInsert(gikChild); }

// Raises an error for the first required column, in column order, that is Null in the focused row.
// A group row, or no focus, passes.
void TQzCustomGrid::CheckRequired() {
    TQzCustomGridNode* focused = FocusedNode();
    if (!focused || focused->IsGroupNode()) return;
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        TQzCustomGridColumn* column = FColumns->Items(i);
        if (!column->Required() || !column->IsNull(focused)) continue;
        const String text = ColumnRequiredText(column);
        if (text.empty()) RaiseErrorId(column->Caption(), "System", 93);
        RaiseError(column->Caption(), text);
    }
}

// The state changes last: an error from the required check, BeforePost or the data set leaves the
// row in editing with its saved record kept, so the user can correct it or cancel.
void TQzCustomGrid::Post() {
    TDataSet* dataSet = GetDataSet();
    if (!FLoadAllRecords) {
        CheckRequired();
        FireNotify(BeforePost, this);
        if (dataSet) dataSet->Post();
        FireNotify(AfterPost, this);
        return;
    }
    if (!IsEditing()) return;
    CloseEditorOf(nullptr);
    CheckRequired();
    FireNotify(BeforePost, this);
    if (SyncsEditing()) {
        // A BeforePost handler may have opened an editor again; its value must reach the row
        // before the row is saved.
        CloseEditorOf(nullptr);
        if (!DataSetStepHandled(OnDataSetPost, this)) PostToDataSet(dataSet);
        FColumns->ClearModified();
    }
    FSavedRecord.reset();
    SetState(gesBrowse);
    FireNotify(AfterPost, this);
}

// Must run before Post returns the state to gesBrowse, since FState tells whether a new record is
// appended or an existing one edited.
void TQzCustomGrid::PostToDataSet(TDataSet* dataSet) {
    TQzCustomGridNode* focused = FocusedNode();
    if (!focused) return;
    // The data set may have moved since editing began, and another control
    // may be editing or inserting another record: the row's own record takes
    // the values, never whichever record is current. The other record is
    // written first, as any move of the data set writes it.
    const bool onOwnRecord =
        FState == gesInsert ? dataSet->State() == dsInsert : dataSet->State() == dsEdit && IsFocusedRowOnRecord();
    if (!onOwnRecord) {
        dataSet->CheckBrowseMode();
        if (FState == gesInsert) {
            dataSet->Append();
        } else {
            if (!IsFocusedRowOnRecord() && !LocateFocusedRow(dataSet)) DatabaseError(SRecordNotFound, dataSet);
            dataSet->Edit();
        }
    }
    SaveRecordToDataSet(dataSet, focused);
    dataSet->Post();
    // Values the database gives (a new key, defaults) come back into the row.
    LoadRecord(dataSet, focused, false);
}

// An edited row gets its saved values back; an inserted row, for which none were kept, is deleted.
void TQzCustomGrid::Cancel() {
    TDataSet* dataSet = GetDataSet();
    if (!FLoadAllRecords) {
        FireNotify(BeforeCancel, this);
        if (dataSet) dataSet->Cancel();
        FireNotify(AfterCancel, this);
        return;
    }
    if (!IsEditing()) return;
    FireNotify(BeforeCancel, this);
    if (SyncsEditing() && !DataSetStepHandled(OnDataSetCancel, this)) {
        // An edit on some other record may belong to another control, so it is left alone. A new
        // record is cancelled without comparing keys.
        if (FState == gesInsert || IsFocusedRowOnRecord()) dataSet->Cancel();
    }
    if (FSavedRecord) {
        // Closed before the values are restored, so anything the editor writes on closing is
        // overwritten.
        CloseEditorOf(nullptr);
        if (TQzCustomGridNode* focused = FocusedNode(); focused && !focused->IsGroupNode()) {
            for (Integer i = 0; i < FColumns->Count(); ++i) {
                TQzCustomGridColumn* column = FColumns->Items(i);
                if (!column->ValueField()) continue;
                FRowData->SetCurrentRecord(focused->Record());
                column->ValueField()->CopyFrom(FSavedRecord.get());
                // KeepOldRecord saves value fields only, so a separate order field has no old
                // value to copy and is reset to 0.
                if (column->OrderField() != column->ValueField()) column->OrderField()->SetAsLargeInt(0);
                InvalidateCell(focused, column);
            }
        }
        FSavedRecord.reset();
    }
    FColumns->ClearModified();
    if (FState == gesInsert) {
        DeleteFocusedNode();
        SetState(gesBrowse);
        // Runs in browse state, because SyncScrollDataSet may itself start an append, which would
        // first end an edit still open.
        if (FOptionsEx.Contains(gopSyncScrollDataSet)) SyncScrollDataSet();
    } else {
        SetState(gesBrowse);
    }
    // Marked even when nothing is recalculated here, so the totals stay due after a grid update.
    FSummariesDirty = true;
    if (FGridUpdateCount == 0 && GroupSummaryVisible()) {
        CalcSummaries();
        InvalidateSummaries();
    }
    FireNotify(AfterCancel, this);
}

// In browse state the focused row goes; in edit state the edit is cancelled first. In insert state
// Cancel already removes the new row, so nothing more is deleted, in the grid or in the data set.
void TQzCustomGrid::Delete() {
    FireNotify(BeforeDelete, this);
    TDataSet* dataSet = GetDataSet();
    if (!FLoadAllRecords) {
        if (dataSet) dataSet->Delete();
        FireNotify(AfterDelete, this);
        return;
    }
    // The rows go below, by the grid's own hand.
    ++FOwnDataSetChanges;
    TScopeExit own([this] { --FOwnDataSetChanges; });
    TQzCustomGridNode* focused = FocusedNode();
    if (dataSet && FOptionsEx.Contains(gopSyncDeleteDataSet) && FState != gesInsert && focused &&
        !DataSetStepHandled(OnDataSetDelete, this)) {
        if (focused->Count() == 0) DeleteRowRecord(dataSet);
        else DeleteRecordsBelow(dataSet, focused);
    }
    if (FState == gesBrowse) {
        DeleteFocusedNode();
    } else if (FState == gesEdit) {
        Cancel();
        DeleteFocusedNode();
    } else {
        Cancel();
    }
    FireNotify(AfterDelete, this);
}

// A childless row is deleted itself; a row with children loses the children but is not removed
// here.
void TQzCustomGrid::DeleteFocusedNode() {
    TQzCustomGridNode* focused = FocusedNode();
    if (!focused) return;
    if (focused->Count() == 0) {
        focused->Parent()->DeleteChild(focused->Index());
        return;
    }
    // Counting down keeps the remaining indexes valid: of three children, 2, 1 and 0 go in turn.
    for (Integer i = focused->Count() - 1; i >= 0; --i) focused->DeleteChild(i);
}

// Ends a pending edit before the grid moves on. An error raised by Post also stops the caller, so
// the focus does not leave a row that could not be stored.
void TQzCustomGrid::CheckBrowseMode() {
    ReleaseCellButtons();
    if (!FLoadAllRecords || !IsEditing()) return;
    // Closed before IsModified is asked, as the open editor may still hold a change.
    CloseEditorOf(nullptr);
    if (!IsModified() && FOptionsEx.Contains(gopCancelNoModified)) Cancel();
    else Post();
}
