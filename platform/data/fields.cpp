/*
 * Implements the base field: its link to a dataset, its settings, and the reading and writing of
 * its value. Values live in the dataset's record buffers, so reads go through Data or GetData and
 * writes end in SetData, which hands over to the dataset. Settings that shape the records can
 * change only while the dataset is closed, whereas display settings can change at any time and
 * notify an open dataset. The typed accessors raise by default, and each kind of field overrides
 * those it supports.
 */
#include "platform/data/fields.h"

#include "platform/data/dataset.h"
#include "platform/data/db_errors.h"
#include "platform/rtl/text.h"

TField::TField(TComponent* owner) : TComponent(owner) {}

TField::~TField() {
    // Also covers a field deleted before it was ever attached, as when TFieldDef::CreateField
    // fails.
    if (!FDataSet) return;
    // A field of an open dataset takes its record layout with it.
    try {
        FDataSet->Close();
    } catch (...) {}
    FDataSet->RemoveField(this);
}

void TField::CheckInactive() const {
    if (FDataSet) FDataSet->CheckInactive();
}

// Both datasets and the name are checked before the field leaves its old list, so a refused move
// changes nothing. Passing nullptr just detaches the field.
void TField::SetDataSet(TDataSet* value) {
    if (value == FDataSet) return;
    CheckInactive();
    if (value) {
        value->CheckInactive();
        value->CheckFieldName(FFieldName);
    }
    if (FDataSet) FDataSet->RemoveField(this);
    if (value) value->AddField(this);
}

void TField::SetFieldName(const String& value) {
    if (value == FFieldName) return;
    CheckInactive();
    // A change of letter case only, such as "city" to "City", skips the check, because the name it
    // would clash with is the field's own.
    if (FDataSet && !SameText(value, FFieldName)) FDataSet->CheckFieldName(value);
    FFieldName = value;
}

void TField::SetFieldKind(TFieldKind value) {
    if (value == FFieldKind) return;
    CheckInactive();
    FFieldKind = value;
}

void TField::SetDisplayLabel(const String& value) {
    // A label equal to the field name is stored as empty, so it goes on following the name: with
    // field name "City" and label "City", renaming the field to "Town" shows "Town".
    const String label = value == FFieldName ? String() : value;
    if (label == FDisplayLabel) return;
    FDisplayLabel = label;
    PropertyChanged(true);
}

void TField::SetDisplayWidth(Integer value) {
    if (value == FDisplayWidth) return;
    // 0 stands for the kind's default width, and negative values are turned into it.
    FDisplayWidth = value < 0 ? 0 : value;
    PropertyChanged(true);
}

void TField::SetSize(Integer value) {
    if (value == FSize) return;
    CheckInactive();
    if (value < 0) DatabaseError(SInvalidFieldSize, this);
    FSize = value;
}

void TField::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    PropertyChanged(false);
}

void TField::SetReadOnly(bool value) {
    if (value == FReadOnly) return;
    FReadOnly = value;
    PropertyChanged(true);
}

void TField::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    PropertyChanged(true);
}

// Searches the dataset's list each time, so no stored position has to be kept up to date when
// fields move; -1 means no dataset.
Integer TField::Index() const {
    if (!FDataSet) return -1;
    for (Integer i = 0; i < FDataSet->FieldCount(); ++i)
        if (FDataSet->Fields(i) == this) return i;
    return -1;
}

void TField::SetIndex(Integer value) {
    if (FDataSet) FDataSet->MoveField(this, value);
}

// The lookup dataset is not owned. The free notification lets Notification clear the pointer when
// that dataset is destroyed first; the old registration is dropped before the pointer changes.
void TField::SetLookupDataSet(TDataSet* value) {
    if (value == FLookupDataSet) return;
    if (value && value == FDataSet) DatabaseError(SCircularDataLink, this);
    CheckInactive();
    if (FLookupDataSet) FLookupDataSet->RemoveFreeNotification(this);
    FLookupDataSet = value;
    if (FLookupDataSet) FLookupDataSet->FreeNotification(this);
}

void TField::SetLookupKeyFields(const String& value) {
    CheckInactive();
    FLookupKeyFields = value;
}

void TField::SetLookupResultField(const String& value) {
    CheckInactive();
    FLookupResultField = value;
}

void TField::SetKeyFields(const String& value) {
    CheckInactive();
    FKeyFields = value;
}

void TField::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FLookupDataSet) FLookupDataSet = nullptr;
}

TComponent* TField::GetParentComponent() const { return FDataSet; }

// A component that is not a dataset becomes nullptr in the cast, which detaches the field.
void TField::SetParentComponent(TComponent* value) { SetDataSet(As<TDataSet>(value)); }

bool TField::IsNull() const { return Data() == nullptr; }

// A lookup field is changed through its key fields, so each of them must be modifiable in turn.
// Key names that the dataset cannot resolve count as not modifiable and raise nothing.
bool TField::CanModify() const {
    if (FReadOnly || !FDataSet || !FDataSet->CanModify()) return false;
    if (FFieldKind == fkData) return true;
    if (FFieldKind != fkLookup || FKeyFields.empty()) return false;
    std::vector<TField*> keys;
    try {
        FDataSet->GetFieldList(keys, FKeyFields);
    } catch (const EDatabaseError&) {
        return false;
    }
    for (const TField* key : keys)
        if (!key->CanModify()) return false;
    return true;
}

bool TField::GetData(Variant& value) const {
    if (!FDataSet) {
        value = Null();
        return false;
    }
    return FDataSet->GetFieldData(this, value);
}

void TField::SetData(const Variant& value) {
    if (!FDataSet) DatabaseErrorFmt(SFieldNoDataSet, {DisplayName()}, this);
    FDataSet->SetFieldData(this, value);
}

// Converts on reading as well, so the caller gets the kind's Variant type even if the buffer holds
// another.
Variant TField::AsVariant() const {
    const Variant* value = Data();
    return value ? ConvertValue(*value) : Null();
}

const Variant* TField::Data() const { return FDataSet ? FDataSet->FieldData(this) : nullptr; }

// nullptr does not mean the value is Null, only that the slot holds another Variant type; use
// IsNull to test for Null.
const Variant* TField::StoredAs(TVarType type) const {
    if (!FDataSet) return nullptr;
    const Variant& slot = FDataSet->FieldSlot(this);
    return slot.VType() == type ? &slot : nullptr;
}

void TField::SetAsVariant(const Variant& value) {
    // Empty and Null both clear the field and bypass ConvertValue, so the kinds' conversions are
    // not run for them here.
    if (VarIsNull(value) || VarIsEmpty(value)) SetData(Null());
    else SetData(ConvertValue(value));
}

Variant TField::ConvertValue(const Variant& value) const { return value; }

// AccessError does not return, which is why these bodies need no return value.
String TField::AsString() const { AccessError("String"); }
void TField::SetAsString(const String&) { AccessError("String"); }
Integer TField::AsInteger() const { AccessError("Integer"); }
void TField::SetAsInteger(Integer) { AccessError("Integer"); }
Int64 TField::AsLargeInt() const { AccessError("LargeInt"); }
void TField::SetAsLargeInt(Int64) { AccessError("LargeInt"); }
double TField::AsFloat() const { AccessError("Float"); }
void TField::SetAsFloat(double) { AccessError("Float"); }
// The Currency pair goes through the Float accessors, so a kind that overrides only those gets
// Currency too, with the precision of a double.
Currency TField::AsCurrency() const { return Currency(AsFloat()); }
void TField::SetAsCurrency(Currency value) { SetAsFloat(static_cast<double>(value)); }
bool TField::AsBoolean() const { AccessError("Boolean"); }
void TField::SetAsBoolean(bool) { AccessError("Boolean"); }
TDateTime TField::AsDateTime() const { AccessError("DateTime"); }
void TField::SetAsDateTime(TDateTime) { AccessError("DateTime"); }

String TField::GetText(bool) const { return AsString(); }

String TField::GetTextOf(bool displayText) const {
    if (OnGetText) {
        // Starts empty and is not filled in with the field's own text, so a handler that assigns
        // nothing shows nothing.
        String text;
        OnGetText(const_cast<TField*>(this), text, displayText);
        return text;
    }
    return GetText(displayText);
}

// An assigned handler replaces the default completely: it has to store the value itself, as
// SetAsString is not called.
void TField::SetText(const String& value) {
    if (OnSetText) OnSetText(this, value);
    else SetAsString(value);
}

Variant TField::OldValue() const { return FDataSet ? FDataSet->OldFieldValue(this) : Null(); }

void TField::FocusControl() {
    if (FDataSet) FDataSet->FocusField(this);
}

void TField::PropertyChanged(bool layoutAffected) {
    // A closed dataset gets no event. Changes of label, width, visibility or read-only state ask
    // for a new layout, while alignment reports only a data change.
    if (FDataSet && FDataSet->Active()) FDataSet->DataEvent(layoutAffected ? deLayoutChange : deDataSetChange, 0);
}

void TField::AccessError(const char* typeName) const { DatabaseErrorFmt(SFieldAccessError, {DisplayName(), typeName}); }

void TField::RangeError(const String& value, const String& min, const String& max) const {
    DatabaseErrorFmt(SFieldRangeError, {value, DisplayName(), min, max});
}
