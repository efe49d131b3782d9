// The data-aware grid's data link, its columns and their collection. In the
// direct mode a column reads and writes its field with the row's record made
// the link's active one for just that access.
#include <memory>

#include "lib/data_aware/db_grid.h"
#include "lib/entry/edit.h"
#include "lib/grid/grid_published.h"
#include "lib/foundation/values/field_types.h"
#include "platform/classes/properties.h"
#include "platform/data/data_source.h"
#include "platform/data/fields.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/streams.h"

QZ_PUBLISHED(TQzDbGridColumn, TQzCustomGridColumn) {
    PublishGridColumnProperties(*this);
    prop("ReadOnlyOnEdit", &T::ReadOnlyOnEdit, &T::SetReadOnlyOnEdit).def(false);
}

QZ_DEFINE_CLASS_EX(TQzDbGridColumns, nullptr, nullptr)
QZ_DEFINE_CLASS_EX(TQzDbGridDataLink, nullptr, nullptr)

// ---- the data link ----

bool TQzDbGridDataLink::Direct() const { return FGrid->Direct(); }

// Works in direct mode only. Without a data set there is nothing to cancel, and only the modified
// flag is cleared.
void TQzDbGridDataLink::Reset() {
    if (!Direct()) return;
    if (TDataSet* dataSet = DataSet()) dataSet->Cancel();
    FModified = false;
}

// Activation is the one notification passed on in both modes, with the link's new state. The other
// handlers here do nothing once the grid has loaded all records, because its rows are then copies.
void TQzDbGridDataLink::ActiveChanged() { FGrid->LinkActiveChanged(Active()); }

// The flag is cleared after the grid has refreshed, so a mark set during the refresh is dropped as
// well.
void TQzDbGridDataLink::DataSetChanged() {
    if (!Direct()) return;
    FGrid->LinkDataChanged();
    FModified = false;
}

void TQzDbGridDataLink::DataSetScrolled(Integer distance) {
    if (Direct()) FGrid->LinkScrolled(distance);
}

// A layout change that arrives during a grid update is dropped here, not queued.
void TQzDbGridDataLink::LayoutChanged() {
    if (Direct() && FGrid->GridUpdateCount() == 0) FGrid->LinkLayoutChanged();
}

void TQzDbGridDataLink::FocusControl(TField** field) {
    if (!Direct() || !field || !*field) return;
    TQzCustomGridColumns* columns = FGrid->Columns();
    // The loop does not stop at the first match, so when two columns show the same field,
    // FocusColumn is called for both.
    for (Integer i = 0; i < columns->Count(); ++i)
        if (columns->Items(i)->Field() == *field) FGrid->FocusColumn(i);
    TQzCustomGridColumn* focused = FGrid->GetFocusedColumn();
    // The focus may not have landed on a column of this field, so it is checked again. The
    // caller's pointer is set to null only when the grid takes the request; otherwise it stays set
    // and the request remains open.
    if (!focused || focused->Field() != *field || !FGrid->CanFocus()) return;
    *field = nullptr;
    FGrid->ShowEditorAtFocus();
}

void TQzDbGridDataLink::EditingChanged() {
    if (Direct()) FGrid->LinkEditingChanged();
}

void TQzDbGridDataLink::RecordChanged(TField* field) {
    if (!Direct()) return;
    FGrid->LinkRecordChanged(field);
    FModified = false;
}

void TQzDbGridDataLink::UpdateData() {
    if (!Direct()) return;
    // The editor's text reaches the field before the record is written.
    if (FGrid->IsEditorOpen()) FGrid->CloseEditor();
    // Cleared after the editor has closed, so a change marked by that closing counts as collected
    // too.
    FModified = false;
}

// ---- the collection ----

TQzDbGrid* TQzDbGridColumns::DbGrid() const { return static_cast<TQzDbGrid*>(Grid()); }

bool TQzDbGridColumns::IsCustomized() const { return DbGrid()->ColumnsState() != 0; }

void TQzDbGridColumns::SetCustomized() { DbGrid()->SetColumnsCustomized(true); }

// A column added by running code turns default columns into custom ones. The switch comes before
// the inherited Add, so the new column does not exist yet while the state changes. In the
// designer, during a model update or while the form loads, the state is left alone.
TQzDbGridColumn* TQzDbGridColumns::Add() {
    TQzDbGrid* grid = DbGrid();
    if (!grid->ComponentState().Contains(csDesigning) && grid->ColumnsState() == 0 && !grid->IsModelUpdating() &&
        !grid->IsLoadingForm())
        grid->SetColumnsCustomized(true);
    return static_cast<TQzDbGridColumn*>(TQzCustomGridColumns::Add());
}

// The state returns to 0 and the rebinding mark is set before any reload, so the reload already
// sees a grid with default columns. In direct mode nothing is reloaded here.
void TQzDbGridColumns::Clear() {
    TQzDbGrid* grid = DbGrid();
    TQzCustomGridColumns::Clear();
    grid->MarkColumnsForRebinding();
    grid->FColumnsState = 0;
    // Inside a grid update the clearing is part of building the default
    // columns, which a reload with no columns would start again, endlessly.
    if (grid->FDataLink->Active() && !grid->Direct() && grid->GridUpdateCount() == 0) grid->ReloadFromDataSet();
}

// ---- the column ----

TQzDbGridColumn::TQzDbGridColumn(TCollection* collection) : TQzCustomGridColumn(collection) {}

TQzDbGridColumn::~TQzDbGridColumn() = default;

TQzDbGrid* TQzDbGridColumn::DbGrid() const { return static_cast<TQzDbGrid*>(GetGrid()); }

bool TQzDbGridColumn::Direct() const { return DbGrid()->Direct(); }

// The value is stored in every case; the rest only brings an open editor into line. That matters
// just for the focused column and for the three in-place kinds tested below.
void TQzDbGridColumn::SetReadOnlyOnEdit(bool value) {
    FReadOnlyOnEdit = value;
    TQzDbGrid* grid = DbGrid();
    if (!grid || grid->IsLoadingForm() || grid->FocusedColumnIndex() != Index()) return;
    const TQzGridInplaceType kind = InplaceType();
    if (kind != gitEdit && kind != gitLookup && kind != gitComboBox) return;
    // An editor already open would otherwise keep taking typing until it is reopened.
    if (auto* edit = As<TQzCustomEdit>(grid->EditorControl())) edit->SetReadOnly(!CanEdit());
}

void TQzDbGridColumn::SetTotalValue(const Variant& value) {
    TQzCustomGridColumn::SetTotalValue(value);
    DbGrid()->InvalidateSummaries();
}

void TQzDbGridColumn::GetValue(TQzCustomGridNode* node, Variant& value) {
    if (!Direct()) {
        TQzCustomGridColumn::GetValue(node, value);
        return;
    }
    // Emptied first, so a missing field or row yields an empty Variant and not what the caller had
    // in it.
    value = Variant();
    if (!Field() || !node) return;
    const TQzDbGrid::TRecordPosition position(DbGrid(), node);
    value = FieldToVariant(Field());
}

// In direct mode the value goes straight to the field while the row's record is active. The
// position object puts the previous record back even if the conversion throws.
void TQzDbGridColumn::SetValue(TQzCustomGridNode* node, const Variant& value) {
    if (!Direct()) {
        TQzCustomGridColumn::SetValue(node, value);
        return;
    }
    if (!Field()) return;
    const TQzDbGrid::TRecordPosition position(DbGrid(), node);
    VariantToField(Field(), value);
}

// In direct mode a column without a field answers false, although GetValue gives an empty Variant
// for it.
bool TQzDbGridColumn::IsNull(TQzCustomGridNode* node) {
    if (!Direct()) return TQzCustomGridColumn::IsNull(node);
    if (!Field()) return false;
    const TQzDbGrid::TRecordPosition position(DbGrid(), node);
    return Field()->IsNull();
}

// Direct mode clears the field itself and does not start an edit, so the data set must already be
// in an editing state.
void TQzDbGridColumn::Clear(TQzCustomGridNode* node) {
    if (!Direct()) {
        TQzCustomGridColumn::Clear(node);
        return;
    }
    if (!Field()) return;
    const TQzDbGrid::TRecordPosition position(DbGrid(), node);
    Field()->Clear();
}

// The text is left untouched unless direct mode is on and the field has an OnGetText handler. The
// final true asks the handler for display text.
void TQzDbGridColumn::FieldGetNodeText(TQzCustomGridNode* node, String& text) {
    if (!Direct() || !Field() || !Field()->OnGetText) return;
    const TQzDbGrid::TRecordPosition position(DbGrid(), node);
    Field()->OnGetText(Field(), text, true);
}

// On success the row's record stays active until CloseBlobStream, so each opened stream must be
// closed before the next is opened: a second open would save the first row's record as the one to
// return to. The column owns the stream; callers must not delete it.
TStream* TQzDbGridColumn::OpenBlobStream(TQzCustomGridNode* node, bool forWriting) {
    TDataLink& link = DbGrid()->DataLink();
    FBlobStream.reset();
    FBlobSavedRecord = link.Active() ? link.ActiveRecord() : 0;
    if (!Field()) return nullptr;
    // The record stays positioned while the caller reads the stream.
    TScopeExit restore([&link, this] {
        if (link.Active()) link.SetActiveRecord(FBlobSavedRecord);
    });
    // With record 0 active and a row of index 3, FBlobSavedRecord holds 0 and the link moves to 3.
    // A null result or an exception goes back to 0 at once.
    if (link.Active() && node) link.SetActiveRecord(node->Index());
    // Reading a null field gives no stream. Writing skips this test, since a null field may be
    // about to receive its first content.
    if (!forWriting && Field()->IsNull()) return nullptr;
    FBlobStream = Field()->DataSet()->CreateBlobStream(Field(), forWriting ? bmWrite : bmRead);
    restore.Dismiss();
    return FBlobStream.get();
}

TStream* TQzDbGridColumn::GetBlobStream(TQzCustomGridNode* node) {
    if (!Direct()) return TQzCustomGridColumn::GetBlobStream(node);
    return OpenBlobStream(node, false);
}

TStream* TQzDbGridColumn::CreateBlobStream(TQzCustomGridNode* node) {
    if (!Direct()) return TQzCustomGridColumn::CreateBlobStream(node);
    return OpenBlobStream(node, true);
}

// The stream is destroyed before the link moves back, so whatever it does on destruction still
// meets its own row's record. With no stream open there is nothing to restore, as a failed open
// has already done so.
void TQzDbGridColumn::CloseBlobStream() {
    if (!FBlobStream) return;
    FBlobStream.reset();
    TDataLink& link = DbGrid()->DataLink();
    if (link.Active()) link.SetActiveRecord(FBlobSavedRecord);
}

bool TQzDbGridColumn::IsButtonVisible(TQzCustomGridNode* node) {
    if (!Direct()) return TQzCustomGridColumn::IsButtonVisible(node);
    if (!DbGrid()->DataLink().Active()) return DbGrid()->ComponentState().Contains(csDesigning);
    const TQzDbGrid::TRecordPosition position(DbGrid(), node);
    return TQzCustomGridColumn::IsButtonVisible(node);
}

// ReadOnlyOnEdit can only narrow the inherited answer, and only in direct mode: with it set, a
// data set in dsInsert allows editing, while one in dsEdit, or none at all, refuses.
bool TQzDbGridColumn::CanEdit() {
    if (!TQzCustomGridColumn::CanEdit()) return false;
    if (!Direct() || !FReadOnlyOnEdit) return true;
    TDataSet* dataSet = DbGrid()->GetDataSet();
    return dataSet && dataSet->State() == dsInsert;
}

bool TQzDbGridColumn::CanFocus() {
    if (!Direct()) return TQzCustomGridColumn::CanFocus();
    return TQzCustomGridColumn::CanFocus() && Field();
}

// Direct mode does not consult the inherited rule but applies its own conditions, which shut out
// blob and button columns.
bool TQzDbGridColumn::CanFilter() {
    if (!Direct()) return TQzCustomGridColumn::CanFilter();
    return GetGrid()->FilterVisible() && Filter() && !IsBlob() && InplaceType() != gitButton;
}

bool TQzDbGridColumn::CanModify() {
    if (!Direct()) return TQzCustomGridColumn::CanModify();
    if (!Field()) return false;
    // A lookup column asks only whether its field is read-only; other kinds need the field's full
    // CanModify. The inherited rule must agree in both cases.
    const bool fieldAllows = InplaceType() == gitLookup ? !Field()->ReadOnly() : Field()->CanModify();
    return fieldAllows && TQzCustomGridColumn::CanModify();
}
