#include "platform/data/data_link.h"

#include <algorithm>

#include "platform/data/data_source.h"
#include "platform/rtl/format.h"

QZ_DEFINE_CLASS(TDataLink)
QZ_DEFINE_CLASS(TFieldDataLink)

namespace {
TFocusControlProc focusControlProc = nullptr;

// Out of line and cold: a grid sets the active record for every record it
// paints, and the check that leads here then costs no call of its own.
[[noreturn, gnu::cold, gnu::noinline]] void RaiseRecordIndex(Integer value) {
    throw EListError(Format("List index out of bounds (%d)", {value}));
}

// Marks a link as writing its control's value, so that it does not hear its
// own change back.
class TUpdatingScope {
public:
    explicit TUpdatingScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TUpdatingScope() { FFlag = false; }
    TUpdatingScope(const TUpdatingScope&) = delete;
    TUpdatingScope& operator=(const TUpdatingScope&) = delete;

private:
    bool& FFlag;
};
}  // namespace

void SetFocusControlProc(TFocusControlProc proc) { focusControlProc = proc; }

// ---- TDataLink ----

TDataLink::TDataLink() = default;

TDataLink::~TDataLink() {
    // No notification: the descendant that would hear it is gone already.
    if (FDataSource) FDataSource->RemoveDataLink(this);
}

TDataSet* TDataLink::DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }

void TDataLink::SetDataSource(TDataSource* value) {
    if (value == FDataSource) return;
    if (FDataSourceFixed) DatabaseError(SDataSourceFixed);
    Attach(value);
}

void TDataLink::Attach(TDataSource* value) {
    if (FDataSource) FDataSource->RemoveDataLink(this);
    FDataSource = value;
    if (FDataSource) FDataSource->AddDataLink(this);
    UpdateState();
}

void TDataLink::UpdateState() {
    const bool active = FDataSource && FDataSource->State() != dsInactive;
    if (active != FActive) {
        FActive = active;
        FFirstRecord = 0;
        if (active) SlideWindow(0);
        ActiveChanged();
    }
    UpdateEditing();
}

void TDataLink::UpdateEditing() {
    const TDataSetState state = FDataSource ? FDataSource->State() : dsInactive;
    const bool editing = FActive && !FReadOnly && (state == dsEdit || state == dsInsert || state == dsSetKey);
    if (editing == FEditing) return;
    FEditing = editing;
    EditingChanged();
}

void TDataLink::SetReadOnly(bool value) {
    if (value == FReadOnly) return;
    FReadOnly = value;
    UpdateEditing();
}

// An active link has a source with a dataset: the reads of every record a
// grid shows take it from there without asking again.
Integer TDataLink::ActiveRecord() const {
    if (!FActive) return 0;
    return FDataSource->DataSet()->FActiveRecord - FFirstRecord;
}

void TDataLink::SetActiveRecord(Integer value) {
    if (!FActive) return;
    TDataSet* dataSet = FDataSource->DataSet();
    const Integer index = value + FFirstRecord;
    if (index < 0 || index >= std::max(1, dataSet->FRecordCount)) RaiseRecordIndex(value);
    dataSet->FActiveRecord = index;
    // Another record of the window while browsing: field reads take its
    // buffer at once, as they would find it.
    if (dataSet->FBrowseRecord) dataSet->FBrowseRecord = dataSet->Slot(index);
}

void TDataLink::SetBufferCount(Integer value) {
    if (value < 1) value = 1;
    if (value == FBufferCount) return;
    FBufferCount = value;
    if (TDataSet* dataSet = DataSet()) {
        dataSet->UpdateBufferCount();
        if (FActive) SlideWindow(0);
    }
}

Integer TDataLink::RecordCount() const {
    if (!FActive) return 0;
    return std::clamp(FDataSource->DataSet()->FRecordCount - FFirstRecord, 0, FBufferCount);
}

Integer TDataLink::SlideWindow(Integer dropped) {
    const TDataSet* dataSet = DataSet();
    const Integer before = FFirstRecord - dropped;
    const Integer active = dataSet->FActiveRecord;
    Integer first = std::clamp(before, active - FBufferCount + 1, active);
    // A window that could show more records does (a dataset with more
    // buffers than this link may have them after it).
    const Integer fullFrom = std::max(0, dataSet->FRecordCount - FBufferCount);
    if (first > fullFrom) first = std::max(fullFrom, active - FBufferCount + 1);
    first = std::max(first, 0);
    FFirstRecord = first;
    return first - before;
}

bool TDataLink::Edit() {
    if (!FReadOnly && FDataSource) FDataSource->Edit();
    return FEditing;
}

void TDataLink::UpdateRecord() {
    TUpdatingScope updating(FUpdating);
    UpdateData();
}

void TDataLink::DataEvent(TDataEvent event, intptr_t info) {
    // Every move of the dataset sends these two, one after the other; plain
    // tests for them predict better than the jump table does.
    if (event == deCheckBrowseMode) {
        CheckBrowseMode();
        return;
    }
    if (event == deDataSetScroll) {
        DataSetScrolled(SlideWindow(static_cast<Integer>(info)));
        return;
    }
    switch (event) {
        case deUpdateState: UpdateState(); break;
        case deFieldChange:
        case deRecordChange:
            if (!FUpdating) RecordChanged(reinterpret_cast<TField*>(info));
            break;
        case deDataSetChange:
            SlideWindow(0);
            DataSetChanged();
            break;
        case deLayoutChange:
            SlideWindow(0);
            LayoutChanged();
            break;
        case deUpdateRecord: UpdateRecord(); break;
        case deFocusControl: FocusControl(reinterpret_cast<TField**>(info)); break;
        default: break;
    }
}

// ---- TFieldDataLink ----

void TFieldDataLink::SetFieldName(const String& value) {
    if (value == FFieldName) return;
    FFieldName = value;
    UpdateField();
}

void TFieldDataLink::UpdateField() {
    TField* field = nullptr;
    if (Active() && !FFieldName.empty()) {
        field = DataSet()->FindField(FFieldName);
        if (!field) {
            if (FControl) DatabaseErrorFmt(SFieldNotFound, {FFieldName}, FControl);
            field = DataSet()->FieldByName(FFieldName);
        }
    }
    SetField(field);
}

void TFieldDataLink::SetField(TField* value) {
    if (value == FField) return;
    FField = value;
    EditingChanged();
    RecordChanged(nullptr);
}

bool TFieldDataLink::CanModify() const { return !ReadOnly() && FField && FField->CanModify(); }

bool TFieldDataLink::Edit() {
    if (CanModify()) TDataLink::Edit();
    return FEditing;
}

void TFieldDataLink::SetEditing(bool value) {
    if (value == FEditing) return;
    FEditing = value;
    FModified = false;
    if (OnEditingChange) OnEditingChange(this);
}

void TFieldDataLink::ActiveChanged() {
    UpdateField();
    if (OnActiveChange) OnActiveChange(this);
}

void TFieldDataLink::LayoutChanged() { UpdateField(); }

void TFieldDataLink::EditingChanged() { SetEditing(TDataLink::Editing() && CanModify()); }

void TFieldDataLink::RecordChanged(TField* field) {
    if (field && field != FField) return;
    if (OnDataChange) OnDataChange(this);
    FModified = false;
}

void TFieldDataLink::FocusControl(TField** field) {
    if (!field || !*field || *field != FField || !FControl || !focusControlProc) return;
    if (focusControlProc(FControl)) *field = nullptr;
}

void TFieldDataLink::UpdateData() {
    if (!FModified) return;
    if (FField && OnUpdateData) OnUpdateData(this);
    FModified = false;
}
