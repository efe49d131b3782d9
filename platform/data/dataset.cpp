/*
 * Opens and closes a record cursor, ties each field to a slot in the record buffers, and carries
 * field values and state changes to the attached data sources. SetActive runs OpenCursor and
 * CloseCursor; BindFields hands out the slots by which field reads and writes index the buffer
 * that StateBuffer picks for the current state. The state, the buffer window and the remembered
 * browse record are shared, so a change of state must also forget that record. Notifications go
 * through DataEvent, which holds them back while controls are disabled.
 */
#include "platform/data/dataset.h"

#include <algorithm>

#include "platform/classes/string_list.h"
#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/data/field_defs.h"
#include "platform/data/field_names.h"
#include "platform/data/filter_expression.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

TDataSet::TDataSet(TComponent* owner) : TComponent(owner), FFieldDefs(std::make_unique<TFieldDefs>(this)) {
    FBufferStore.push_back(std::make_unique<TRecordBuffer>());
    FFetchBuffer = FBufferStore.back().get();
}

TDataSet::~TDataSet() {
    Destroying();
    // The engine is gone already (it closes its cursor in its own
    // destructor); what is left is to tell the links and drop the buffers.
    if (Active()) {
        // Sources are told while fields and buffers still exist. CloseCursor cannot be used here:
        // it calls IsCursorOpen, a pure virtual whose override went with the engine's destructor.
        SetState(dsInactive);
        ReleaseCursor();
    }
    while (!FDataSources.empty()) FDataSources.back()->SetDataSet(nullptr);
    while (!FFields.empty()) delete FFields.back();
}

// ---- opening and closing ----

void TDataSet::SetActive(bool value) {
    if (ComponentState().Contains(csLoading)) {
        FStreamedActive = value;
        return;
    }
    if (value == Active()) return;
    if (value) {
        if (BeforeOpen) BeforeOpen(this);
        OpenCursor();
        SetState(dsBrowse);
        if (AfterOpen) AfterOpen(this);
        if (!IsEmpty()) DoAfterScroll();
    } else {
        const bool destroying = ComponentState().Contains(csDestroying);
        if (!destroying && BeforeClose) BeforeClose(this);
        // The state goes first, so sources learn of the closing while the fields and buffers they
        // show still exist. CloseCursor may delete the default fields.
        SetState(dsInactive);
        CloseCursor();
        if (!destroying && AfterClose) AfterClose(this);
    }
}

void TDataSet::OpenCursor() {
    // Data sources hear nothing until the window holds the first records.
    FState = dsOpening;
    // The state was set directly, without SetState and its notification, so the browse record has
    // to be forgotten by hand.
    ForgetBrowseRecord();
    // Runs when a later step throws, such as a persistent field without a definition or a filter
    // that cannot be parsed. It also works when InternalOpen itself failed, since CloseCursor asks
    // IsCursorOpen first.
    TScopeFail undo([&] {
        CloseCursor();
        FState = dsInactive;
        ForgetBrowseRecord();
    });
    InternalOpen();
    FFieldDefs->SetUpdated(true);
    // Noted before CreateFields, after which the list is no longer empty. ReleaseCursor relies on
    // the flag to delete only fields made at opening and keep persistent ones.
    FDefaultFields = FFields.empty();
    if (FDefaultFields) CreateFields();
    BindFields(true);
    // The filter is in place before the first fetch, so the first window already holds accepted
    // records only.
    if (FFiltered) {
        UpdateFilterExpression();
        PassFilterToSource();
    }
    UpdateBufferCount();
    // Going through zero drops the buffers of the old window, so the new ones all start empty.
    ResizeBuffers(0);
    ResizeBuffers(FBufferCount);
    ClearBuffers();
    InternalFirst();
    GetNextRecords();
    FBOF = true;
    FEOF = FRecordCount == 0;
}

void TDataSet::CloseCursor() {
    if (IsCursorOpen()) InternalClose();
    ReleaseCursor();
}

void TDataSet::ReleaseCursor() {
    // Unbinding comes before deletion. Persistent fields stay in the list with slot -1, which
    // makes later reads answer Null.
    BindFields(false);
    if (FDefaultFields) DestroyDefaultFields();
    FDefaultFields = false;
    FFilterExpression.reset();
    FFilterInSource = false;
    ResizeBuffers(0);
    FRecordCount = 0;
    FActiveRecord = 0;
    FCurrentRecord = -1;
    ForgetBrowseRecord();
    // A closed dataset is at both ends at once, so a loop that runs until Eof stops immediately.
    FBOF = FEOF = true;
    FOldBuffer = TRecordBuffer{};
    FLocateBuffer = TRecordBuffer{};
    FInsertBefore.clear();
}

void TDataSet::CheckActive() const {
    if (!Active()) DatabaseError(SDataSetClosed, this);
}

void TDataSet::CheckInactive() const {
    if (Active()) DatabaseError(SDataSetOpen, this);
}

void TDataSet::Loaded() {
    TComponent::Loaded();
    // This must follow the inherited Loaded: with csLoading still set, SetActive would only store
    // the value again.
    if (FStreamedActive) {
        FStreamedActive = false;
        SetActive(true);
    }
}

// ---- fields ----

void TDataSet::CreateFields() {
    for (Integer i = 0; i < FFieldDefs->Count(); ++i) {
        const TFieldDef* def = FFieldDefs->Items(i);
        if (DefaultFieldClass(def->DataType())) def->CreateField(this, this);
    }
}

// Gives data fields the index of their definition, and calculated and lookup fields the slots
// after the last definition. With 3 definitions and 2 calculated fields, the second definition's
// field gets slot 1 and field number 2, the calculated ones get slots 3 and 4, and FSlotCount
// becomes 5. Aggregates keep slot -1 and have no stored value.
void TDataSet::BindFields(bool binding) {
    const Integer defCount = FFieldDefs->Count();
    Integer calcSlot = defCount;
    FHasCalcFields = false;
    for (TField* field : FFields) {
        field->FSlot = -1;
        field->FFieldNo = 0;
        if (!binding) continue;
        switch (field->FFieldKind) {
            case fkData: {
                const Integer index = FFieldDefs->IndexOf(field->FieldName());
                if (index < 0) DatabaseErrorFmt(SFieldNotFound, {field->DisplayName()}, this);
                field->FSlot = index;
                field->FFieldNo = index + 1;
                break;
            }
            case fkLookup:
                if (!field->FLookupDataSet || field->FKeyFields.empty() || field->FLookupKeyFields.empty() ||
                    field->FLookupResultField.empty())
                    DatabaseErrorFmt(SLookupInfoError, {field->DisplayName()}, this);
                [[fallthrough]];
            case fkCalculated:
            case fkInternalCalc:
                field->FSlot = calcSlot++;
                FHasCalcFields = true;
                break;
            case fkAggregate: break;
        }
    }
    FSlotCount = binding ? calcSlot : 0;
}

void TDataSet::DestroyDefaultFields() {
    // Iterates over a copy, because a deleted field leaves FFields and would upset a loop over the
    // live list.
    std::vector<TField*> fields = FFields;
    for (TField* field : fields) delete field;
}

void TDataSet::AddField(TField* field) {
    FFields.push_back(field);
    field->FDataSet = this;
}

void TDataSet::RemoveField(TField* field) {
    const auto it = std::find(FFields.begin(), FFields.end(), field);
    if (it != FFields.end()) FFields.erase(it);
    field->FDataSet = nullptr;
    field->FSlot = -1;
    field->FFieldNo = 0;
}

void TDataSet::MoveField(TField* field, Integer index) {
    const auto it = std::find(FFields.begin(), FFields.end(), field);
    if (it == FFields.end()) return;
    // An index past the end means the last place. As the field is erased before it is inserted,
    // the index is its final position: moving A to 2 in A, B, C, D gives B, C, A, D. Slots are not
    // touched, so the record buffers stay valid.
    index = std::clamp<Integer>(index, 0, FieldCount() - 1);
    const Integer current = static_cast<Integer>(it - FFields.begin());
    if (current == index) return;
    FFields.erase(it);
    FFields.insert(FFields.begin() + index, field);
    if (Active()) DataEvent(deLayoutChange, 0);
}

void TDataSet::CheckFieldName(const String& name) const {
    if (!name.empty() && FindField(name)) DatabaseErrorFmt(SDuplicateFieldName, {name}, this);
}

TField* TDataSet::Fields(Integer index) const {
    if (index < 0 || index >= FieldCount()) DatabaseError(SFieldIndexError, this);
    return FFields[index];
}

TField* TDataSet::FindField(const String& fieldName) const {
    for (TField* field : FFields)
        if (AnsiSameText(field->FieldName(), fieldName)) return field;
    return nullptr;
}

TField* TDataSet::FieldByName(const String& fieldName) const {
    TField* field = FindField(fieldName);
    if (!field) DatabaseErrorFmt(SFieldNotFound, {fieldName}, this);
    return field;
}

// Appends to the list without clearing it; when a name is missing, the fields found before it are
// already in the list.
void TDataSet::GetFieldList(std::vector<TField*>& list, const String& fieldNames) const {
    for (const String& name : SplitFieldNames(fieldNames)) list.push_back(FieldByName(name));
}

Variant TDataSet::FieldValues(const String& fieldNames) const {
    std::vector<TField*> fields;
    GetFieldList(fields, fieldNames);
    if (fields.size() == 1) return fields[0]->AsVariant();
    std::vector<Variant> values;
    for (const TField* field : fields) values.push_back(field->AsVariant());
    return VarArrayOf(values);
}

void TDataSet::SetFieldValues(const String& fieldNames, const Variant& value) {
    std::vector<TField*> fields;
    GetFieldList(fields, fieldNames);
    if (fields.size() == 1) {
        fields[0]->SetAsVariant(value);
        return;
    }
    if (!VarIsArray(value)) {
        // Null clears every field of the list; anything else has no one value per field.
        if (!VarIsNull(value) && !VarIsEmpty(value)) throw EVariantError("Variant is not an array");
        for (TField* field : fields) field->Clear();
        return;
    }
    // Counts from the array's own lower bound: with a bound of 1, three fields take elements 1, 2
    // and 3. Surplus elements are ignored.
    const Integer low = VarArrayLowBound(value, 1);
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i]->SetAsVariant(VarArrayGet(value, low + static_cast<Integer>(i)));
}

void TDataSet::GetChildren(const TGetChildProc& proc, TComponent* root) {
    for (TField* field : FFields)
        if (field->Owner() == root) proc(field);
}

void TDataSet::SetChildOrder(TComponent* child, int order) {
    if (TField* field = As<TField>(child); field && field->FDataSet == this) MoveField(field, order);
}

// ---- field values ----

TRecordBuffer* TDataSet::StateBuffer(TDataSetState state) const {
    auto* self = const_cast<TDataSet*>(this);
    // Browsing states answer nullptr for an empty window. Edit and insert take the active slot
    // without looking at FRecordCount, so the window must have a buffer there.
    switch (state) {
        case dsBrowse:
        case dsBlockRead:
        case dsNewValue:
        case dsCurValue: return FRecordCount > 0 ? self->Slot(FActiveRecord) : nullptr;
        case dsEdit:
        case dsInsert: return self->Slot(FActiveRecord);
        // Only an edit has a saved copy; in other states the old value is that of the current
        // record.
        case dsOldValue: return FState == dsEdit ? &self->FOldBuffer : StateBuffer(dsBrowse);
        case dsCalcFields:
        case dsInternalCalc: return FCalcBuffer;
        case dsFilter: return FFilterBuffer;
        default: return nullptr;
    }
}

bool TDataSet::GetFieldData(const TField* field, Variant& value) const {
    const TRecordBuffer* buffer = StateBuffer(FState);
    // The range check also catches slot -1, that of unbound and aggregate fields.
    if (!buffer || field->FSlot < 0 || field->FSlot >= static_cast<Integer>(buffer->Values.size())) {
        value = Null();
        return false;
    }
    value = buffer->Values[field->FSlot];
    return !VarIsNull(value) && !VarIsEmpty(value);
}

// Checks that the state allows writing, then stores, validates, recalculates and notifies, in that
// order. A lookup field stores nothing itself while editing.
void TDataSet::SetFieldData(TField* field, const Variant& value) {
    const bool editing = FState == dsEdit || FState == dsInsert;
    switch (FState) {
        case dsEdit:
        case dsInsert:
            if (field->ReadOnly() && field->FFieldKind == fkData)
                DatabaseErrorFmt(SFieldReadOnly, {field->DisplayName()});
            break;
        case dsSetKey:
        case dsNewValue:  // an engine applying a cached change stores what a handler sets
            break;
        case dsCalcFields:
        case dsInternalCalc:
            // A calculation may write only fields that are not data fields, so it cannot alter the
            // stored record.
            if (field->FFieldKind == fkData) DatabaseError(SNotEditing, this);
            break;
        default: DatabaseError(SNotEditing, this);
    }
    // The lookup runs in reverse: writing "Oslo" finds the row with that result and takes its key,
    // say 7, which goes into the key field. Writing Null, or a value that Lookup answers with
    // Null, clears the key fields. Validation and notification then happen in the nested writes to
    // those fields.
    if (editing && field->FFieldKind == fkLookup) {
        // A lookup field is written through the key fields that select its value.
        const Variant keys =
            VarIsNull(value) ? Null()
                             : field->FLookupDataSet->Lookup(field->FLookupResultField, value, field->FLookupKeyFields);
        SetFieldValues(field->FKeyFields, keys);
        return;
    }
    TRecordBuffer* buffer = StateBuffer(FState);
    if (!buffer || field->FSlot < 0 || field->FSlot >= static_cast<Integer>(buffer->Values.size()))
        DatabaseErrorFmt(SFieldReadOnly, {field->DisplayName()});
    Variant& slot = buffer->Values[field->FSlot];
    // Calculations and cached-change handlers store plainly, without OnValidate, OnChange or any
    // notification.
    if (!editing && FState != dsSetKey) {
        slot = value;
        return;
    }
    if (field->OnValidate) {
        // The handler sees the new value when it reads the field. If it throws, the old value
        // returns and the record is neither marked modified nor announced as changed.
        Variant old = slot;
        slot = value;
        TScopeFail undo([&] { slot = std::move(old); });
        field->OnValidate(field);
    } else {
        slot = value;
    }
    bool calculated = false;
    if (editing) {
        if (field->FFieldKind == fkData || field->FFieldKind == fkInternalCalc) FModified = true;
        calculated = field->FFieldKind == fkData && FHasCalcFields && FAutoCalcFields;
        // Recalculated before OnChange, so its handler already reads calculated values that match
        // the new one.
        if (calculated) CalculateFields(*buffer);
    }
    if (field->OnChange) field->OnChange(field);
    DataEvent(deFieldChange, reinterpret_cast<intptr_t>(field));
    // The calculated and lookup fields changed with it: a label showing the
    // name a typed code looks up follows the code at once, not at the post.
    if (calculated) CalculatedFieldsChanged();
}

void TDataSet::CalculatedFieldsChanged() {
    // By index: a control told of a change may make or free fields.
    for (size_t i = 0; i < FFields.size(); ++i)
        if (FFields[i]->FFieldKind != fkData && FFields[i]->FSlot >= 0)
            DataEvent(deFieldChange, reinterpret_cast<intptr_t>(FFields[i]));
}

Variant TDataSet::OldFieldValue(const TField* field) const {
    // A record being inserted has no earlier value.
    if (!Active() || FState == dsInsert) return Null();
    const TRecordBuffer* buffer = StateBuffer(dsOldValue);
    if (!buffer || field->FSlot < 0 || field->FSlot >= static_cast<Integer>(buffer->Values.size())) return Null();
    const Variant& value = buffer->Values[field->FSlot];
    if (VarIsNull(value) || VarIsEmpty(value)) return Null();
    return field->ConvertValue(value);
}

void TDataSet::FocusField(TField* field) {
    // Listeners get the address of this local pointer, so it is valid only during the call.
    TField* target = field;
    DataEvent(deFocusControl, reinterpret_cast<intptr_t>(&target));
}

// ---- state and events ----

void TDataSet::SetState(TDataSetState value) {
    if (value == FState) return;
    FState = value;
    ForgetBrowseRecord();
    // Each real change of state clears the modified mark; setting the same state again returns
    // earlier and keeps it.
    FModified = false;
    DataEvent(deUpdateState, 0);
}

void TDataSet::DataEvent(TDataEvent event, intptr_t info) {
    if (FDisableCount == 0) {
        // A dataset nothing shows (one filled by code) tells no one; the usual
        // single source is told without the copy of the list several need.
        if (FDataSources.size() == 1) FDataSources[0]->DataEvent(event, info);
        else if (!FDataSources.empty()) NotifyDataSources(event, info);
        return;
    }
    // Other events can be dropped while disabled, because EnableControls has everything reread. A
    // close counts as a layout change, since reopening may create other fields.
    if (event == deLayoutChange || (event == deUpdateState && FState == dsInactive)) FDisabledLayout = true;
}

void TDataSet::NotifyDataSources(TDataEvent event, intptr_t info) {
    // A source may leave while it is told.
    const std::vector<TDataSource*> sources = FDataSources;
    // Each source is looked up in the live list before it is called, as one that left may no
    // longer exist. Sources added meanwhile are not told.
    for (TDataSource* source : sources)
        if (std::find(FDataSources.begin(), FDataSources.end(), source) != FDataSources.end())
            source->DataEvent(event, info);
}

void TDataSet::DisableControls() {
    // Only the outermost call records the state, so nested pairs compare against the state before
    // the first.
    if (FDisableCount == 0) {
        FSavedState = FState;
        FDisabledLayout = false;
    }
    ++FDisableCount;
}

void TDataSet::EnableControls() {
    if (FDisableCount == 0) return;
    if (--FDisableCount != 0) return;
    if (FSavedState != FState) DataEvent(deUpdateState, 0);
    // Closing and reopening between the calls leaves the state equal to the saved one, so no state
    // event is sent, but the remembered close turns the refresh into a layout change.
    if (FSavedState != dsInactive && FState != dsInactive)
        DataEvent(FDisabledLayout ? deLayoutChange : deDataSetChange, 0);
}

void TDataSet::AddDataSource(TDataSource* dataSource) {
    FDataSources.push_back(dataSource);
    UpdateBufferCount();
}

void TDataSet::RemoveDataSource(TDataSource* dataSource) {
    const auto it = std::find(FDataSources.begin(), FDataSources.end(), dataSource);
    if (it != FDataSources.end()) FDataSources.erase(it);
    UpdateBufferCount();
}

bool TDataSet::IsLinkedTo(TDataSource* dataSource) const {
    // A chain of masters is short; the bound only guards against a cycle.
    for (Integer steps = 0; dataSource && steps < 1000; ++steps) {
        const TDataSet* dataSet = dataSource->DataSet();
        if (!dataSet) return false;
        if (dataSet == this) return true;
        dataSource = dataSet->GetDataSource();
    }
    return false;
}

void TDataSet::DoBeforeScroll() {
    if (BeforeScroll) BeforeScroll(this);
}

// SetActive also calls this after AfterOpen when there are records, so handlers run for the first
// record without a move.
void TDataSet::DoAfterScroll() {
    if (AfterScroll) AfterScroll(this);
}
