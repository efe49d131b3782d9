/*
 * Holds a lookup's key items and sends each read and write to wherever that key's value lives at
 * the moment. Parse builds the items from a string of names and binds each to its field, and
 * Rebind repeats only the binding. The item in last place works through the lookup's Value; the
 * others use their field or, without one, a stored value. Last place is determined anew on each
 * call, so adding an item changes the role of the one before it.
 */
#include "lib/data_aware/lookup_keys.h"

#include <algorithm>

#include "lib/data_aware/lookup_combo_box.h"
#include "platform/data/field_names.h"
#include "platform/data/fields.h"
#include "platform/rtl/scope_exit.h"

QZ_DEFINE_CLASS(TQzDbLookupComboBoxDataField)
QZ_DEFINE_CLASS(TQzDbLookupComboBoxDataFields)

// ---------------------------------------------------------------- one key

TQzDbLookupComboBoxDataField::TQzDbLookupComboBoxDataField(TQzDbLookupComboBoxDataFields& owner,
                                                           const String& fieldName)
    : FOwner(owner), FFieldName(fieldName) {}

void TQzDbLookupComboBoxDataField::Bind() {
    const TDataLink* link = FOwner.Lookup().DataLink();
    // An inactive link resets the pointer, so a key other than the last falls back to FValue.
    FField = link->Active() ? link->DataSet()->FieldByName(FFieldName) : nullptr;
}

Integer TQzDbLookupComboBoxDataField::Index() const { return FOwner.IndexOf(this); }

bool TQzDbLookupComboBoxDataField::IsLast() const { return FOwner.Last() == this; }

Variant TQzDbLookupComboBoxDataField::GetValue() const {
    const TQzDbLookupComboBox& lookup = FOwner.Lookup();
    // While a value is being applied the field may still hold the old key, so Value answers
    // instead.
    if (IsLast()) return FField && !lookup.ApplyingValue() ? FField->AsVariant() : lookup.Value();
    if (!FField) return FValue;
    if (!lookup.ApplyingValue()) return FField->AsVariant();
    const auto& listKeys = lookup.ListKeyFieldList();
    const size_t index = size_t(Index());
    // Data keys and list keys pair up by position: the second of three items reads listKeys[1], or
    // gives Null if there is only one list key.
    return index < listKeys.size() ? listKeys[index]->AsVariant() : Null();
}

void TQzDbLookupComboBoxDataField::SetValue(const Variant& value) {
    TQzDbLookupComboBox& lookup = FOwner.Lookup();
    if (IsLast()) {
        lookup.SetValue(value);
        return;
    }
    // Stored before the redisplay, so that a key without a field already answers with the new
    // value.
    FValue = value;
    if (!lookup.AssigningFromList()) lookup.RedisplayKeys();
    if (FField) FField->SetAsVariant(value);
}

void TQzDbLookupComboBoxDataField::Clear() {
    TQzDbLookupComboBox& lookup = FOwner.Lookup();
    if (IsLast()) {
        lookup.Clear();
        return;
    }
    FValue = Null();
    lookup.RedisplayKeys();
    if (FField) FField->Clear();
}

// ---------------------------------------------------------------- the list

TQzDbLookupComboBoxDataFields::TQzDbLookupComboBoxDataFields(TQzDbLookupComboBox& lookup) : FLookup(lookup) {}

TQzDbLookupComboBoxDataFields::~TQzDbLookupComboBoxDataFields() = default;

Integer TQzDbLookupComboBoxDataFields::IndexOf(const TQzDbLookupComboBoxDataField* item) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == item) return Integer(i);
    return -1;
}

void TQzDbLookupComboBoxDataFields::Parse(const String& names) {
    FItems.clear();
    for (const String& name : SplitFieldNames(names)) {
        // The item joins the list before it is bound, so a failing Bind leaves a partial list;
        // SetText then parses the previous text again.
        FItems.push_back(std::make_unique<TQzDbLookupComboBoxDataField>(*this, name));
        FItems.back()->Bind();
    }
}

void TQzDbLookupComboBoxDataFields::SetText(const String& value) {
    // An unchanged empty text still goes through, because AddDefault can have added an item that
    // FText does not show.
    if (value == FText && !value.empty()) return;
    const String previous = FText;
    {
        TScopeFail reparse([&] { Parse(previous); });
        Parse(value);
    }
    FText = value;
    if (!FLookup.ComponentState().Contains(csLoading)) ClampFixedCount();
}

void TQzDbLookupComboBoxDataFields::Clear() { FItems.clear(); }

void TQzDbLookupComboBoxDataFields::AddDefault() {
    FItems.push_back(std::make_unique<TQzDbLookupComboBoxDataField>(*this, "Default"));
}

void TQzDbLookupComboBoxDataFields::SetFixedCount(Integer value) {
    FFixedCount = value;
    if (!FLookup.ComponentState().Contains(csLoading)) ClampFixedCount();
}

void TQzDbLookupComboBoxDataFields::ClampFixedCount() {
    // The last key can't be fixed: with three keys a count of 5 becomes 2, and with one key or
    // none it becomes 0.
    FFixedCount = std::clamp(FFixedCount, 0, std::max(Count() - 1, 0));
}

void TQzDbLookupComboBoxDataFields::Rebind() {
    for (const auto& item : FItems) item->Bind();
}

Variant TQzDbLookupComboBoxDataFields::Values() const {
    if (FItems.size() == 1) return FItems.front()->GetValue();
    std::vector<Variant> values;
    for (const auto& item : FItems) values.push_back(item->GetValue());
    return VarArrayOf(values);
}

void TQzDbLookupComboBoxDataFields::ClearValues() {
    for (const auto& item : FItems) item->Clear();
}

bool TQzDbLookupComboBoxDataFields::CanModifyAll() const {
    return std::all_of(FItems.begin(), FItems.end(),
                       [](const auto& item) { return item->Field() && item->Field()->CanModify(); });
}
