// Keeping a data set in step with the rows: records loaded into rows, rows
// saved into records, and the data set moved to the focused row's record.
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/values/field_types.h"
#include "lib/foundation/values/variant_utils.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_key_fields.h"
#include "platform/data/dataset.h"
#include "platform/rtl/scope_exit.h"
#include "platform/classes/string_list.h"
#include "platform/data/field_defs.h"

namespace {

// Data rows below a node, a row before its children.
void CollectDataRows(TQzCustomGridNode* node, std::vector<TQzCustomGridNode*>& rows) {
    for (Integer i = 0; i < node->Count(); ++i) {
        TQzCustomGridNode* child = node->Items(i);
        if (!child->IsGroupNode()) rows.push_back(child);
        CollectDataRows(child, rows);
    }
}

bool AnyNull(const Variant& values) {
    if (!VarIsArray(values)) return VarIsNull(values);
    for (Integer i = VarArrayLowBound(values, 1); i <= VarArrayHighBound(values, 1); ++i)
        if (VarIsNull(VarArrayGet(values, i))) return true;
    return false;
}

bool SameValues(const std::vector<Variant>& a, const std::vector<Variant>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (VarIsNull(a[i]) || VarIsNull(b[i]) || VarCompareValue(a[i], b[i]) != vrEqual) return false;
    return true;
}

}  // namespace

TField* TQzCustomGrid::BoundField(TQzCustomGridColumn* column, TDataSet* dataSet) const {
    if (!dataSet || column->FieldName().empty()) return nullptr;
    return dataSet->FindField(column->FieldName());
}

void TQzCustomGrid::BindColumnFields() {
    TDataSet* dataSet = GetDataSet();
    const bool active = dataSet && dataSet->Active();
    BeginUpdate();
    TScopeExit endUpdate([this] { EndUpdate(); });
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        TQzCustomGridColumn* column = FColumns->Items(i);
        const String& name = column->FieldName();
        column->SetField(active && !name.empty() ? dataSet->FindField(name) : nullptr);
    }
}

void TQzCustomGrid::ListFieldNames(TStrings& names) const {
    names.Clear();
    TDataSet* dataSet = GetDataSet();
    if (!dataSet) return;
    for (Integer i = 0; i < dataSet->FieldCount(); ++i) names.Add(dataSet->Fields(i)->FieldName());
    // A closed data set without fields of its own still knows their definitions.
    if (dataSet->FieldCount() == 0)
        for (Integer i = 0; i < dataSet->FieldDefs().Count(); ++i) names.Add(dataSet->FieldDefs()[i]->Name());
}

void TQzCustomGrid::LoadRecord(TDataSet* dataSet, TQzCustomGridNode* node, bool refreshEditor) {
    if (!node) return;
    ++FLoadingRecords;
    TScopeExit endLoading([this] { --FLoadingRecords; });
    bool handled = false;
    if (BeforeLoadRecord) BeforeLoadRecord(this, node->Index(), handled);
    if (!handled) {
        for (Integer i = 0; i < FColumns->Count(); ++i) {
            TQzCustomGridColumn* column = FColumns->Items(i);
            TField* field = BoundField(column, dataSet);
            if (!field) continue;
            if (IsBlobDataType(FieldDataType(*field)) && column->IsBlob()) {
                node->LoadBlobFromField(column->Id(), field);
                if (refreshEditor) ReloadEditorOf(column, node);
            } else {
                column->SetValue(node, FieldToVariant(field));
            }
        }
    }
    if (AfterLoadRecord) AfterLoadRecord(this, node->Index());
}

void TQzCustomGrid::SaveRecordToDataSet(TDataSet* dataSet, TQzCustomGridNode* node) {
    if (!FOptionsEx.Contains(gopSyncEditDataSet) && !FOptionsEx.Contains(gopSyncPostDataSet)) return;
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        TQzCustomGridColumn* column = FColumns->Items(i);
        TField* field = column->Modified() ? BoundField(column, dataSet) : nullptr;
        // A looked-up name is no value of the record: its keys are, and
        // writing the name back would take the keys of the first record
        // bearing it, or of the name shown before the keys changed.
        if (!field || field->FieldKind() == fkLookup) continue;
        if (field->IsBlob() && column->IsBlob()) {
            node->SaveBlobToField(column->Id(), field);
        } else {
            Variant value;
            column->GetValue(node, value);
            if (HoldsSavedValue(column, node, value)) continue;
            VariantToField(field, value);
        }
    }
}

bool TQzCustomGrid::HoldsSavedValue(TQzCustomGridColumn* column, TQzCustomGridNode* node, const Variant& value) const {
    // Typing marks a column even when the editor takes the typing back, or
    // the value is refused: a cell that still holds what its record held
    // when the edit began has nothing to give, and writing it would only
    // take back what another control wrote into the record since.
    TQzMemoryField* field = column->ValueField();
    if (!FSavedRecord || !field || node != FocusedNode()) return false;
    return VarEqualsSafe(TQzMemoryFieldB(*field, FSavedRecord.get()).Value(), value);
}

void TQzCustomGrid::LoadFromDataSet(TDataSet* dataSet) {
    if (!FLoadAllRecords || !dataSet || !dataSet->Active()) return;
    String keyIds;
    Variant keyValues;
    if (FColumns->Count() > 0) {
        BindColumnFields();
        FRefilter = FRegroup = true;
        if (FKeyFields->Count() > 0 && FocusedNode()) FKeyFields->GetKeyIdValues(keyIds, keyValues);
    } else {
        AddColumnsForFields(dataSet);
    }
    {
        // The update and the silenced scroll events end whatever the loading
        // meets: a grid left updating would never rebuild again.
        BeginGridUpdate();
        TScopeExit endUpdate([this] { EndGridUpdate(); });
        DisableScrollEvents();
        TScopeExit enableScroll([this] { EnableScrollEvents(); });
        ClearRows();
        const TBookmarkStr bookmark = dataSet->Bookmark();
        dataSet->DisableControls();
        TScopeExit restore([dataSet, &bookmark] {
            dataSet->EnableControls();
            if (!bookmark.empty() && dataSet->BookmarkValid(bookmark)) dataSet->SetBookmark(bookmark);
        });
        for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) LoadRecord(dataSet, FRoot->AddChild(), false);
    }
    if (!keyIds.empty()) Locate(keyIds, keyValues, TLocateOptions());
}

void TQzCustomGrid::ClearRows() {
    if (FLoadAllRecords) FRoot->Clear();
}

bool TQzCustomGrid::IsFocusedRowOnRecord() {
    if (!FLoadAllRecords) return true;
    TQzCustomGridNode* focused = FocusedNode();
    TDataSet* dataSet = GetDataSet();
    if (FKeyFields->Count() == 0 || !focused || focused->IsGroupNode() || !dataSet || !dataSet->Active()) return false;
    for (Integer i = 0; i < FKeyFields->Count(); ++i) {
        TQzCustomGridColumn* column = FKeyFields->Columns(i);
        TField* field = BoundField(column, dataSet);
        if (!field) return false;
        Variant value;
        column->GetValue(focused, value);
        const Variant current = FieldToVariant(field);
        if (VarIsNull(value) || VarIsNull(current) || VarCompareValue(value, current) != vrEqual) return false;
    }
    return true;
}

Variant TQzCustomGrid::KeyValuesOf(TQzCustomGridNode* node) const {
    std::vector<Variant> values;
    for (Integer i = 0; i < FKeyFields->Count(); ++i) {
        Variant value;
        FKeyFields->Columns(i)->GetValue(node, value);
        values.push_back(value);
    }
    return values.size() == 1 ? values.front() : MakeVarArray(values);
}

bool TQzCustomGrid::LocateRow(TDataSet* dataSet, TQzCustomGridNode* node) {
    if (FKeyFields->Count() == 0 || !node || node->IsGroupNode()) return false;
    String names;
    Variant ignored;
    FKeyFields->GetKeyValues(names, ignored);
    const Variant values = KeyValuesOf(node);
    // A row the database has not numbered yet has no record to find.
    if (AnyNull(values)) return false;
    return dataSet->Locate(names, values, TLocateOptions());
}

bool TQzCustomGrid::LocateFocusedRow(TDataSet* dataSet) { return LocateRow(dataSet, FocusedNode()); }

void TQzCustomGrid::MoveDataSetToRow(TQzCustomGridNode* node) {
    TDataSet* dataSet = GetDataSet();
    if (!FLoadAllRecords || !dataSet || !dataSet->Active() || !node) return;
    ++FMovingToRows;
    TScopeExit moved([this] { --FMovingToRows; });
    if (FState != gesInsert) {
        if (node != FocusedNode() || !IsFocusedRowOnRecord()) LocateRow(dataSet, node);
    } else if (dataSet->State() != dsInsert) {
        dataSet->CheckBrowseMode();
        dataSet->Append();
    }
}

void TQzCustomGrid::SyncScrollDataSet() {
    TDataSet* dataSet = GetDataSet();
    // A closed data set has no record to move to, nor any the row could miss.
    if (FKeyFields->Count() == 0 || !dataSet || !dataSet->Active()) return;
    ++FMovingToRows;
    TScopeExit moved([this] { --FMovingToRows; });
    for (;;) {
        TQzCustomGridNode* focused = FocusedNode();
        if (!focused || FRoot->Count() == 0 || focused->IsGroupNode() || focused->Count() > 0) return;
        String names;
        Variant values;
        FKeyFields->GetKeyValues(names, values);
        // A row whose key is still Null was never stored: it is not missing.
        if (AnyNull(values)) return;
        bool found = false;
        bool deleteNotFound = true;
        if (OnDataSetScroll) OnDataSetScroll(this, names, values, found, deleteNotFound);
        else found = dataSet->Locate(names, values, TLocateOptions());
        if (found || !deleteNotFound) return;
        DisableScrollEvents();
        TScopeExit enableScroll([this] { EnableScrollEvents(); });
        if (focused->Parent() == FRoot.get() && focused->IsLastChild() && FOptions.Contains(gopCanAppend)) {
            DeleteFocusedNode();
            Append();
            return;
        }
        DeleteFocusedNode();
    }
}

void TQzCustomGrid::DeleteRowRecord(TDataSet* dataSet) {
    if (IsFocusedRowOnRecord() || LocateFocusedRow(dataSet)) dataSet->Delete();
}

void TQzCustomGrid::DeleteRecordsBelow(TDataSet* dataSet, TQzCustomGridNode* node) {
    // The rows go from the grid: their records go from the data set, or
    // nothing goes.
    if (FKeyFields->Count() == 0) RaiseErrorId(Name(), "System", 95);
    std::vector<TQzCustomGridNode*> rows;
    CollectDataRows(node, rows);
    for (TQzCustomGridNode* row : rows)
        if (LocateRow(dataSet, row)) dataSet->Delete();
}

std::vector<Variant> TQzCustomGrid::CurrentKeyValues(TDataSet* dataSet) const {
    std::vector<Variant> values;
    for (Integer i = 0; i < FKeyFields->Count(); ++i) {
        TField* field = BoundField(FKeyFields->Columns(i), dataSet);
        if (!field) return {};
        values.push_back(FieldToVariant(field));
        if (VarIsNull(values.back())) return {};
    }
    return values;
}

TQzCustomGridNode* TQzCustomGrid::RowOfKey(const std::vector<Variant>& values) {
    std::vector<TQzCustomGridNode*> rows;
    CollectDataRows(FRoot.get(), rows);
    for (TQzCustomGridNode* row : rows) {
        std::vector<Variant> rowValues;
        for (Integer i = 0; i < FKeyFields->Count(); ++i) {
            rowValues.emplace_back();
            FKeyFields->Columns(i)->GetValue(row, rowValues.back());
        }
        if (SameValues(rowValues, values)) return row;
    }
    return nullptr;
}

void TQzCustomGrid::NoteDataSetRecord() {
    FRecordBeforeChange.clear();
    TDataSet* dataSet = GetDataSet();
    if (!FLoadAllRecords || FOwnDataSetChanges > 0 || FKeyFields->Count() == 0 || !dataSet || !dataSet->Active() ||
        dataSet->State() == dsInsert || dataSet->IsEmpty())
        return;
    FRecordBeforeChange = CurrentKeyValues(dataSet);
    FRecordCountBeforeChange = dataSet->RecordCount();
}

void TQzCustomGrid::FollowDataSetChange() {
    if (FRecordBeforeChange.empty()) return;
    const std::vector<Variant> before = std::move(FRecordBeforeChange);
    FRecordBeforeChange.clear();
    TDataSet* dataSet = GetDataSet();
    if (!FLoadAllRecords || FOwnDataSetChanges > 0 || !dataSet || !dataSet->Active()) return;
    // The record is still current, or the data set lost none of its records.
    if (SameValues(CurrentKeyValues(dataSet), before)) return;
    const Integer count = dataSet->RecordCount();
    if (count >= 0 && FRecordCountBeforeChange >= 0 && count >= FRecordCountBeforeChange) return;
    TQzCustomGridNode* row = RowOfKey(before);
    if (!row) return;
    ++FOwnDataSetChanges;
    TScopeExit own([this] { --FOwnDataSetChanges; });
    if (count < 0 || FRecordCountBeforeChange < 0) {
        String names;
        Variant ignored;
        FKeyFields->GetKeyValues(names, ignored);
        const Variant keys = before.size() == 1 ? before.front() : MakeVarArray(before);
        if (!VarIsNull(dataSet->Lookup(names, keys, names))) return;
    }
    // The data set already stands on the record whose row takes the focus.
    FSyncScrollSuppressed = true;
    TScopeExit unsuppress([this] { FSyncScrollSuppressed = false; });
    // What was typed into the row had no record left to go to.
    if (row == FocusedNode() && FState != gesBrowse) Cancel();
    // An editor open on another row stays with that row wherever it moves.
    TQzCustomGridNode* editorRow = FEditor.Open && EditorOnItsRecord() ? FEditor.RecordNode : nullptr;
    if (TQzCustomGridNode* gone = RowOfKey(before)) {
        if (gone == editorRow) editorRow = nullptr;
        gone->Parent()->DeleteChild(gone->Index());
    }
    for (Integer index = 0; editorRow && NodeAtRowIndex(index); ++index)
        if (NodeAtRowIndex(index) == editorRow) {
            FEditor.Row = index;
            break;
        }
    if (TQzCustomGridNode* current = RowOfKey(CurrentKeyValues(dataSet))) FocusNode(current);
}
