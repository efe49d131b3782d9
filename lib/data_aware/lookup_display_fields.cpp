/*
 * Keeps the columns of a lookup combo box's list and turns edits to them into rebuilds of the
 * lookup's fields. A column setter stores its value, then either calls the lookup directly (field
 * name, display flag) or raises a change notification; the collection's DoNotifyChange answers
 * with RebuildFields unless the lookup is updating. While the lookup is loading, a field name or
 * display flag is stored and nothing else happens. A column finds its lookup through its
 * collection, so one without a collection only keeps its values.
 */
#include "lib/data_aware/lookup_display_fields.h"

#include "lib/data_aware/lookup_combo_box.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "platform/classes/properties.h"
#include "platform/rtl/text.h"

QZ_PUBLISHED(TQzDbLookupComboBoxListDisplayField, TQzCollectionItem) {
    prop("FieldName", &T::FieldName, &T::SetFieldName).def("");
    // WidthStored returns FCustomized, so the width goes to a file just for a customized column.
    prop("Width", &T::Width, &T::SetWidth).stored(&T::WidthStored);
    prop("Display", &T::Display, &T::SetDisplay).def(false);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("Caption", &T::Caption, &T::SetCaption).def("");
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Customized", &T::Customized, &T::SetCustomized).def(false);
}

QZ_DEFINE_CLASS(TQzDbLookupComboBoxListDisplayFields)

// ---------------------------------------------------------------- item

TQzDbLookupComboBoxListDisplayField::TQzDbLookupComboBoxListDisplayField(TCollection* collection)
    : TQzCollectionItem(collection),
      FCaptionId(std::make_unique<TQzMemoryLabel>("", false, -1)),
      FPrivilege(std::make_unique<TQzPrivilege>()) {
    // Edits made inside the owned label or privilege bypass the column's setters, so these
    // handlers pass them on: the label as a description change, the privilege as a visibility
    // change.
    FCaptionId->OnChange = [this](TObject*) { NotifyChange(qckDescriptionChanged); };
    FPrivilege->OnChange = [this](TObject*) { NotifyChange(qckVisibleChanged); };
    // The first column added outside loading gives the edit its text.
    if (!LookupLoading() && collection && collection->Count() == 1) FDisplay = true;
}

// Notifies from the body, while the label, the privilege and the other members still exist.
TQzDbLookupComboBoxListDisplayField::~TQzDbLookupComboBoxListDisplayField() { NotifyDestroying(); }

// Null when the column has no collection or sits in one of another type, so callers test the
// result.
TQzDbLookupComboBox* TQzDbLookupComboBoxListDisplayField::Lookup() const {
    auto* fields = dynamic_cast<TQzDbLookupComboBoxListDisplayFields*>(Collection());
    return fields ? &fields->Lookup() : nullptr;
}

// False also without a lookup. The constructor depends on it: when a file marks the second column
// as Display, the first column's false is the default and is left out, so setting true there
// during loading would leave two columns marked.
bool TQzDbLookupComboBoxListDisplayField::LookupLoading() const {
    const TQzDbLookupComboBox* lookup = Lookup();
    return lookup && lookup->ComponentState().Contains(csLoading);
}

void TQzDbLookupComboBoxListDisplayField::SetFieldName(const String& value) {
    if (value == FFieldName) return;
    FFieldName = value;
    if (LookupLoading()) return;
    if (TQzDbLookupComboBox* lookup = Lookup()) {
        lookup->RebuildFields();
        lookup->UpdateLabelCaption();
    }
}

void TQzDbLookupComboBoxListDisplayField::SetWidth(Integer value) {
    // An equal width does not mark the column customized: 0 on a new column changes nothing, while
    // 120 set outside loading stores 120 and sets FCustomized.
    if (value == FWidth) return;
    const bool loading = LookupLoading();
    if (!loading) FCustomized = true;
    if (loading || FCustomized) FWidth = value;
    NotifyChange(qckValueChanged);
}

void TQzDbLookupComboBoxListDisplayField::SetDisplay(bool value) {
    if (value == FDisplay) return;
    FDisplay = value;
    if (LookupLoading()) return;
    TQzDbLookupComboBox* lookup = Lookup();
    if (!lookup) return;
    // At most one column keeps the flag. The others are cleared through the member, because
    // calling SetDisplay on them would start further rebuilds.
    if (value) {
        auto* fields = lookup->ListDisplayFields();
        for (Integer i = 0; i < fields->Count(); ++i)
            if (fields->Items(i) != this) fields->Items(i)->FDisplay = false;
    }
    lookup->RebuildFields();
    if (value) lookup->UpdateLabelCaption();
}

// Assigns into the owned label and does not swap it, so the object that carries the constructor's
// handler stays in use.
void TQzDbLookupComboBoxListDisplayField::SetCaptionId(TQzMemoryLabel* value) { FCaptionId->Assign(value); }

void TQzDbLookupComboBoxListDisplayField::SetCaption(const TQzMultiLine& value) {
    FCaption = value;
    NotifyChange(qckDescriptionChanged);
}

void TQzDbLookupComboBoxListDisplayField::SetPrivilege(TQzPrivilege* value) { FPrivilege->Assign(value); }

void TQzDbLookupComboBoxListDisplayField::SetVisible(bool value) {
    FVisible = value;
    NotifyChange(qckVisibleChanged);
}

void TQzDbLookupComboBoxListDisplayField::SetCustomized(bool value) {
    FCustomized = value;
    // Leaving the customized state also drops the width, so 120 becomes 0.
    if (!value) FWidth = 0;
    NotifyChange(qckValueChanged);
}

bool TQzDbLookupComboBoxListDisplayField::IsShown() const { return FField && FPrivilege->Level() > 0; }

String TQzDbLookupComboBoxListDisplayField::GetDisplayName() const {
    if (FFieldName.empty()) return inherited::GetDisplayName();
    return FCustomized ? FFieldName + " (Customized)" : FFieldName;
}

void TQzDbLookupComboBoxListDisplayField::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TQzDbLookupComboBoxListDisplayField*>(source);
    if (!other) {
        inherited::Assign(source);
        return;
    }
    SetFieldName(other->FFieldName);
    SetWidth(other->FWidth);
    SetDisplay(other->FDisplay);
    SetCaptionId(other->FCaptionId.get());
    SetCaption(other->FCaption);
    SetPrivilege(other->FPrivilege.get());
    // Has to follow SetWidth, which marks the column customized when the width changes outside
    // loading. With 120 here and a plain source of width 0, SetWidth stores 0 and sets the mark,
    // and this call clears it again.
    SetCustomized(other->FCustomized);
}

// ---------------------------------------------------------------- collection

TQzDbLookupComboBoxListDisplayFields::TQzDbLookupComboBoxListDisplayFields(TQzDbLookupComboBox& lookup)
    : TQzCollection(&lookup, TQzDbLookupComboBoxListDisplayField::StaticClass()), FLookup(lookup) {}

TQzDbLookupComboBoxListDisplayField* TQzDbLookupComboBoxListDisplayFields::Items(Integer index) const {
    return static_cast<TQzDbLookupComboBoxListDisplayField*>(TCollection::Items(index));
}

TQzDbLookupComboBoxListDisplayField* TQzDbLookupComboBoxListDisplayFields::Add() {
    return static_cast<TQzDbLookupComboBoxListDisplayField*>(TQzCollection::Add());
}

TQzDbLookupComboBoxListDisplayField* TQzDbLookupComboBoxListDisplayFields::Find(const String& fieldName) const {
    // Scans in collection order, so with duplicate names the first column wins.
    for (Integer i = 0; i < Count(); ++i)
        if (SameText(Items(i)->FieldName(), fieldName)) return Items(i);
    return nullptr;
}

void TQzDbLookupComboBoxListDisplayFields::DoNotifyChange(Integer kind, TQzCollectionItem* item) {
    inherited::DoNotifyChange(kind, item);
    if (!FLookup.IsUpdating()) FLookup.RebuildFields();
}
