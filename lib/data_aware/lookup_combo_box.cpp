// The lookup combo box's keys, list and value: its properties (each change
// rebuilt at once and undone when the rebuild raises), the rebuild of its
// fields, the display text of the keys, and its reactions to both links.
#include "lib/data_aware/lookup_combo_box.h"

#include "lib/controls/label_caption.h"
#include "lib/data_aware/field_binding.h"
#include "lib/data_aware/lookup_down_list.h"
#include "lib/entry/edit_button_down.h"
#include "lib/foundation/values/field_types.h"
#include "lib/grid/grid.h"
#include "lib/foundation/values/text_utils.h"
#include "lib/foundation/values/variant_utils.h"
#include "platform/classes/properties.h"
#include "platform/data/data_source.h"
#include "platform/data/db_errors.h"
#include "platform/data/field_defs.h"
#include "platform/data/field_names.h"
#include "platform/data/fields.h"
#include "platform/rtl/scope_exit.h"

// Ties an edit to two links: one on the data set that holds the keys, one on the list that
// supplies the text. Property changes and link activation lead to RebuildFields, which turns field
// names into the cached pointers that the other methods rely on. Going inward, DataChange loads
// the last key's value, RefreshDisplayText locates the keys in the list, and DisplayValue shows
// the result. Going outward, AssignKeysFromList copies the keys of the list's record into the data
// fields. Flags held for the length of one call, such as FRebuilding and FAssigning, tell the
// notifications that come back what is under way.
QZ_PUBLISHED(TQzDbLookupComboBox, TQzEdit) {
    prop("Value", &T::Value, &T::SetValue).stored(false);
    prop("OldValue", &T::OldValue).stored(false);
    prop("Options", &T::Options, &T::SetOptions);
    prop("DownList", &T::DownList, &T::SetDownList);
    prop("DataFixed", &T::DataFixed, &T::SetDataFixed).def(0);
    prop("DataFields", &T::DataFields, &T::SetDataFields).def("");
    prop("DataSource", &T::DataSource, &T::SetDataSource);
    prop("ListSource", &T::ListSource, &T::SetListSource);
    prop("ListKeyFields", &T::ListKeyFields, &T::SetListKeyFields).def("");
    prop("ListDisplayFields", &T::ListDisplayFields, &T::SetListDisplayFields);
    // The defaults given here and for TimeIncSearch must equal the initial values of their fields
    // (7 and 1000). A value equal to the default is left out of the stored form, so a mismatch
    // would load as something else.
    prop("DropDownCount", &T::DropDownCount, &T::SetDropDownCount).def(7);
    prop("TimeIncSearch", &T::TimeIncSearch, &T::SetTimeIncSearch).def(1000);
    prop("Edition", &T::Edition, &T::SetEdition).def(false);
    prop("ReadOnlyOnEdit", &T::ReadOnlyOnEdit, &T::SetReadOnlyOnEdit).def(false);
    prop("OnDownList", &T::OnDownList);
    prop("OnHideList", &T::OnHideList);
    prop("OnSelectItemList", &T::OnSelectItemList);
    prop("OnNewRecord", &T::OnNewRecord);
}

QZ_DEFINE_CLASS(TQzDataDataLink)
QZ_DEFINE_CLASS(TQzListDataLink)

void InstallLookupColumnEditor() {
    // Keeping a maker that is already set also makes a second call do nothing.
    if (GridLookupEditorMaker()) return;
    SetGridLookupEditorMaker([](TQzCustomGrid* grid) -> TWinControl* { return new TQzDbLookupComboBox(grid); });
}

// ---------------------------------------------------------------- links

TQzDataDataLink::TQzDataDataLink(TQzDbLookupComboBox& lookup) : FLookup(lookup) { SetVisualControl(true); }

void TQzDataDataLink::ActiveChanged() { FLookup.DataLinkActiveChanged(); }
void TQzDataDataLink::DataSetChanged() { FLookup.DataChange(); }
// DataScrolled empties the edit before DataChange reads Text(). Otherwise text typed on the record
// just left could be offered to OnNewRecord for the record arrived at.
void TQzDataDataLink::DataSetScrolled(Integer distance) {
    FLookup.DataScrolled();
    FLookup.DataChange();
}
void TQzDataDataLink::LayoutChanged() { FLookup.DataLayoutChanged(); }
void TQzDataDataLink::RecordChanged(TField* field) { FLookup.DataRecordChanged(field); }
void TQzDataDataLink::EditingChanged() { FLookup.DataEditingChanged(); }
void TQzDataDataLink::UpdateData() { FLookup.CheckValuePending(); }

TQzListDataLink::TQzListDataLink(TQzDbLookupComboBox& lookup) : FLookup(lookup) { SetVisualControl(true); }

void TQzListDataLink::ActiveChanged() { FLookup.ListLinkActiveChanged(); }

// ---------------------------------------------------------------- life

void TQzDbLookupComboBox::BindLookupField(TDataSource* dataSource, TDataSource* listSource, TField* lookupField) {
    // The field's keys take the place of those named before (a lent editor
    // names its grid's column Ids) while no data set binds them, and the
    // editor keeps the type of its column.
    SetDataSource(nullptr);
    // The names of the keys go in here, not the name of the lookup field itself. RebuildFieldsOnce
    // therefore treats them as plain data fields and uses the list source passed in, without
    // making an internal one.
    SetDataFields(lookupField->KeyFields());
    SetListKeyFields(lookupField->LookupKeyFields());
    SetListSource(listSource);
    // Attached last, so that the rebuild that sees the data set finds the keys and the list
    // already in place.
    SetDataSource(dataSource);
    // Display fields that are already set up win; the lookup's result field is only added to an
    // empty collection.
    if (FDisplayFields->Count() > 0) return;
    TQzDbLookupComboBoxListDisplayField* shown = FDisplayFields->Add();
    shown->SetFieldName(lookupField->LookupResultField());
    shown->SetDisplay(true);
}

TQzDbLookupComboBox::TQzDbLookupComboBox(TComponent* owner)
    : TQzEdit(owner),
      FDataLink(std::make_unique<TQzDataDataLink>(*this)),
      FListLink(std::make_unique<TQzListDataLink>(*this)),
      FKeys(std::make_unique<TQzDbLookupComboBoxDataFields>(*this)),
      FDisplayFields(std::make_unique<TQzDbLookupComboBoxListDisplayFields>(*this)),
      FDownList(std::make_unique<TQzDbLookupComboBoxDownList>(this)) {
    // An unbound lookup still needs one key to hold its value. RebuildFieldsOnce restores the same
    // default when DataFields is empty and there is no data source.
    FKeys->AddDefault();
    ButtonDown()->SetVisible(true);
}

TQzDbLookupComboBox::~TQzDbLookupComboBox() {
    // Detaching the links below can notify this object again. With the flag set first, both
    // activation handlers return at once and do not rebuild a half-destroyed lookup.
    FDestroying = true;
    FDataLink->SetDataSource(nullptr);
    FListLink->SetDataSource(nullptr);
    // Freed only after the list link has let go of it.
    FInternalSource.reset();
}

void TQzDbLookupComboBox::Loaded() {
    inherited::Loaded();
    // While loading, DataFixed may be set before the keys it counts are known, so its limit is
    // applied once every property has been read.
    FKeys->ClampFixedCount();
}

TDataSet* TQzDbLookupComboBox::ListDataSet() const { return FListLink->DataSet(); }

// ---------------------------------------------------------------- properties

template <class FApply, class FUndo>
void TQzDbLookupComboBox::ChangeWithRollback(FApply apply, FUndo undo) {
    // Runs before the guard exists, so only a failure of the rebuild is undone, not one raised by
    // `apply` itself.
    apply();
    // While updating or loading the new value is merely stored, because the other properties it
    // must agree with may not be set yet.
    if (IsUpdating() || Loading()) return;
    // Runs only when an exception leaves this method. By then RebuildFields has already reset
    // FRebuilding during unwinding, so the second rebuild really runs and resolves the fields
    // again for the old value.
    TScopeFail restore([&] {
        undo();
        RebuildFields();
    });
    RebuildFields();
}

const String& TQzDbLookupComboBox::DataFields() const { return FKeys->Text(); }

void TQzDbLookupComboBox::SetDataFields(const String& value) {
    // A copy, because Text() returns a reference to the string that SetText replaces.
    const String old = FKeys->Text();
    // Set up before SetText, unlike in ChangeWithRollback, so that names SetText refuses are
    // undone as well.
    TScopeFail restore([&] {
        FKeys->SetText(old);
        RebuildFields();
    });
    FKeys->SetText(value);
    if (IsUpdating() || Loading()) return;
    // Must come before the rebuild: for a lookup field it replaces the list keys and display
    // fields that the rebuild then resolves.
    ConfigureFromDataField();
    RebuildFields();
}

Integer TQzDbLookupComboBox::DataFixed() const { return FKeys->FixedCount(); }

void TQzDbLookupComboBox::SetDataFixed(Integer value) {
    const Integer old = FKeys->FixedCount();
    ChangeWithRollback([&] { FKeys->SetFixedCount(value); }, [&] { FKeys->SetFixedCount(old); });
}

TDataSource* TQzDbLookupComboBox::DataSource() const { return FDataLink->DataSource(); }

void TQzDbLookupComboBox::SetDataSource(TDataSource* value) {
    TDataSource* old = FDataLink->DataSource();
    ChangeWithRollback(
        [&] {
            FDataLink->SetDataSource(value);
            // Asks to be told when the source is destroyed, even if it has another owner;
            // Notification then detaches it.
            if (value) value->FreeNotification(this);
        },
        [&] { FDataLink->SetDataSource(old); });
}

TDataSource* TQzDbLookupComboBox::ListSource() const { return FInternalSource ? nullptr : FListLink->DataSource(); }

void TQzDbLookupComboBox::SetListSource(TDataSource* value) {
    // Raises before anything has changed, so there is nothing to undo.
    if (FDataLink->DataSourceFixed()) DatabaseError(SDataSourceFixed);
    TDataSource* old = FListLink->DataSource();
    ChangeWithRollback(
        [&] {
            FInternalSource.reset();
            FListLink->SetDataSource(value);
            if (value) value->FreeNotification(this);
        },
        [&] { FListLink->SetDataSource(old); });
}

void TQzDbLookupComboBox::SetListKeyFields(const String& value) {
    const String old = FListKeyFields;
    ChangeWithRollback([&] { FListKeyFields = value; }, [&] { FListKeyFields = old; });
}

void TQzDbLookupComboBox::SetListDisplayFields(TQzDbLookupComboBoxListDisplayFields* value) {
    FDisplayFields->Assign(value);
}

void TQzDbLookupComboBox::SetDownList(TQzDbLookupComboBoxDownList* value) { FDownList->Assign(value); }

void TQzDbLookupComboBox::SetReadOnlyOnEdit(bool value) {
    FReadOnlyOnEdit = value;
    if (!Loading()) TCustomEdit::SetReadOnly(IsEffectivelyReadOnly());
}

void TQzDbLookupComboBox::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation != opRemove || !FDataLink) return;
    // Going through the setter also rebuilds the fields, so no cached pointer is left from the
    // source being removed.
    if (component == FDataLink->DataSource()) SetDataSource(nullptr);
    // The internal source is owned here and is released by the rebuild or the destructor, so it is
    // not handled as an outside ListSource.
    if (component == FListLink->DataSource() && !FInternalSource) SetListSource(nullptr);
}

bool TQzDbLookupComboBox::ExecuteAction(TBasicAction* action) {
    return inherited::ExecuteAction(action) || FDataLink->ExecuteAction(action);
}

bool TQzDbLookupComboBox::UpdateAction(TBasicAction* action) {
    return inherited::UpdateAction(action) || FDataLink->UpdateAction(action);
}

// ---------------------------------------------------------------- configuring and rebuilding

void TQzDbLookupComboBox::ConfigureFromDataField() {
    TDataSet* dataSet = FDataLink->DataSet();
    // The last key is the one whose value the edit holds. With DataFields "Region;City", the data
    // type and the required flag come from City.
    TQzDbLookupComboBoxDataField* last = FKeys->Last();
    if (!dataSet || !last) return;
    // A field definition serves when there is no field object, so the type and the required flag
    // can be set without one. Read-only is known only from a real field.
    const TQzNamedField named = FindNamedField(dataSet, last->Field(), last->FieldName());
    if (!named.Field && !named.Def) return;
    const TQzDataType type = named.Field ? FieldDataType(*named.Field) : FieldTypeToDataType(named.Def->DataType());
    SetDataType(IsBlobDataType(type) ? dtyString : type);
    if (type != dtyBinary) {
        SetRequired(named.Field ? named.Field->Required() : named.Def->Required());
        if (named.Field) SetReadOnly(named.Field->ReadOnly());
    }
    // Looks up the whole text as one name. "Region;City" names no single field and ends here,
    // while the name of a lookup field goes on to supply the list keys and the shown field.
    TField* lookupField = dataSet->FindField(FKeys->Text());
    if (!lookupField || lookupField->FieldKind() != fkLookup) return;
    FListKeyFields = lookupField->LookupKeyFields();
    // Groups the Clear and the Add into one change of the collection; the scope guard ends the
    // update even if one of them raises.
    FDisplayFields->BeginUpdate();
    const TScopeExit ended([this] { FDisplayFields->EndUpdate(); });
    FDisplayFields->Clear();
    TQzDbLookupComboBoxListDisplayField* shown = FDisplayFields->Add();
    shown->SetFieldName(lookupField->LookupResultField());
    shown->SetDisplay(true);
}

void TQzDbLookupComboBox::RebuildFields() {
    // Attaching or detaching the list source below can call ListLinkActiveChanged, which asks for
    // another rebuild. That nested call is dropped, since the running one goes on to resolve the
    // fields.
    if (FRebuilding) return;
    FRebuilding = true;
    const TScopeExit done([this] { FRebuilding = false; });
    RebuildFieldsOnce();
}

void TQzDbLookupComboBox::RebuildFieldsOnce() {
    TDataSet* dataSet = FDataLink->Active() ? FDataLink->DataSet() : nullptr;
    // DataFields may name a lookup field instead of the keys. For example, "CustName" with
    // KeyFields "CustId" makes CustId the key that is read and written.
    TField* lookupField = dataSet && !FKeys->Text().empty() ? dataSet->FindField(FKeys->Text()) : nullptr;
    if (lookupField && lookupField->FieldKind() == fkLookup) {
        FKeys->Parse(lookupField->KeyFields());
        // A ListSource that has been set takes precedence. Only without one does the lookup
        // field's own data set become the list, through a source owned here.
        if (!FListLink->DataSource() && !FInternalSource) {
            FInternalSource = std::make_unique<TDataSource>(nullptr);
            FInternalSource->SetDataSet(lookupField->LookupDataSet());
            FListLink->SetDataSource(FInternalSource.get());
        }
    } else if (FInternalSource) {
        // Detached first, because the link must not point at a source that is about to be freed.
        FListLink->SetDataSource(nullptr);
        FInternalSource.reset();
    }
    if (FKeys->Text().empty()) {
        FKeys->Clear();
        // With a data source but no field names there is no key at all, and DataChange then loads
        // Null.
        if (!FDataLink->DataSource()) FKeys->AddDefault();
    }
    // Tests both directions: the data set driven by the list, or the list driven by the data set.
    // Locating a key moves the list, so with such a link showing a record could itself move the
    // data.
    if ((FDataLink->Active() && FListLink->DataSource() && FDataLink->DataSet()->IsLinkedTo(FListLink->DataSource())) ||
        (FListLink->Active() && FDataLink->DataSource() && FListLink->DataSet()->IsLinkedTo(FDataLink->DataSource())))
        DatabaseError(SCircularDataLink);

    // Everything derived from the list is dropped before it is resolved again, so a closed list or
    // an exception leaves null pointers and empty lists instead of fields of the former list.
    FDisplayField = nullptr;
    FDisplayNamesake = nullptr;
    FListKeys.clear();
    FShownCount = 0;
    if (FListLink->Active()) {
        TDataSet* list = FListLink->DataSet();
        for (Integer i = 0; i < FDisplayFields->Count(); ++i) {
            TQzDbLookupComboBoxListDisplayField* item = FDisplayFields->Items(i);
            item->SetField(item->FieldName().empty() ? nullptr : list->FindField(item->FieldName()));
            if (!item->FieldName().empty() && !item->Field()) {
                // Copied before the name is emptied, since the error message needs it. Emptying it
                // matters because ChangeWithRollback rebuilds again during unwinding, and the same
                // missing name must not raise a second time there.
                const String missing = item->FieldName();
                FDisplayFields->Lock();
                {
                    const TScopeExit unlock([this] { FDisplayFields->Unlock(); });
                    item->SetFieldName("");
                }
                DatabaseErrorFmt(SFieldNotFound, {missing}, this);
            }
            if (item->IsShown()) ++FShownCount;
        }
        // There is no break, so the last bound item with Display wins: with items 0 and 2 marked,
        // item 2 supplies the text. If no item may be shown, the edit has no display field.
        for (Integer i = 0; FShownCount > 0 && i < FDisplayFields->Count(); ++i) {
            TQzDbLookupComboBoxListDisplayField* item = FDisplayFields->Items(i);
            if (item->Display() && item->Field()) FDisplayField = item->Field();
        }
        // A field of the same name in the data set lets painted copies show each record's text
        // without moving the list; see GetCustomText.
        if (FDisplayField && dataSet) FDisplayNamesake = dataSet->FindField(FDisplayField->FieldName());
        // The key mask follows the type of the shown field, not of the key, because typing
        // searches the list by its text. A list of names over integer keys must accept letters.
        const TQzDataType displayType = FDisplayField ? FieldDataType(*FDisplayField) : dtyString;
        const bool numeric = displayType == dtyInteger || displayType == dtyCurrency || displayType == dtyDouble;
        SetKeyMaskOverride(numeric ? kmoInteger : kmoText);
        // FieldByName raises for an unknown name, and a property change that caused it is then
        // rolled back. The order of the names matters, because entry i is paired with key i.
        for (const String& name : SplitFieldNames(FListKeyFields)) FListKeys.push_back(list->FieldByName(name));
        // Without a data source there is no data field to take the type from, so the last list key
        // gives it. Otherwise LoadValueFromDataSet sets it from the last key's field.
        if (!FDataLink->DataSource() && !FListKeys.empty()) {
            const TQzDataType type = FieldDataType(*FListKeys.back());
            SetDataType(IsBlobDataType(type) ? dtyString : type);
        }
    }
    if (FDataLink->Active()) DataChange();
}

void TQzDbLookupComboBox::UpdateLabelCaption() {
    if (FDataLink->Active() && FDisplayField) ILabel()->SetCaption(ProperCase(FDisplayField->DisplayLabel()));
}

// ---------------------------------------------------------------- keys and text

void TQzDbLookupComboBox::PositionListOnKeys() {
    TDataSet* list = ListDataSet();
    if (!list) return;
    try {
        // KeysMatchList compares only the number of keys on both sides. When they differ, the
        // values cannot be paired with ListKeyFields and the list goes to its first record.
        if (KeysMatchList()) list->Locate(FListKeyFields, FKeys->Values(), {});
        else list->First();
    } catch (const Exception&) {
        // A list that cannot be positioned keeps its record.
    }
}

void TQzDbLookupComboBox::AssignKeysFromList() {
    if (!KeysMatchList() || Designing()) return;
    // The choice, taken before the owner may move the record it goes into.
    std::vector<Variant> chosen;
    // Indexing is in range because the counts were found equal above. Fixed keys are read too, so
    // that positions stay aligned.
    for (Integer i = 0; i < FKeys->Count(); ++i) chosen.push_back(FListKeys[size_t(i)]->AsVariant());
    if (BeforeKeysWritten) BeforeKeysWritten();
    {
        // Tells DataRecordChanged that the keys are being written one after another and may for a
        // moment match no list record.
        FAssigning = true;
        const TScopeExit done([this] { FAssigning = false; });
        // The first DataFixed keys are never overwritten by a choice. With keys "Region;City" and
        // DataFixed 1, only City is written.
        for (Integer i = FKeys->FixedCount(); i < FKeys->Count(); ++i) {
            TQzDbLookupComboBoxDataField* key = FKeys->Items(i);
            const Variant& listValue = chosen[size_t(i)];
            // Choosing the record that is already selected writes nothing, and so does not put the
            // data set into edit state.
            if (VarEqualsSafe(listValue, key->GetValue())) continue;
            if (FDataLink->DataSource()) FDataLink->Edit();
            key->SetValue(listValue);
        }
    }
    // Refreshes once with the complete set of keys; the display during the loop may have been made
    // from a mixture of old and new ones.
    RedisplayKeys();
}

void TQzDbLookupComboBox::ClearKeys() {
    if (!KeysMatchList() || Designing()) return;
    if (BeforeKeysWritten) BeforeKeysWritten();
    // Fixed keys keep their values here too.
    for (Integer i = FKeys->FixedCount(); i < FKeys->Count(); ++i) {
        if (FDataLink->DataSource()) FDataLink->Edit();
        FKeys->Items(i)->Clear();
    }
}

void TQzDbLookupComboBox::ClearKeysKeepingText() {
    // While this is set, RefreshDisplayText and DisplayValue leave the window text alone. Emptying
    // the keys would otherwise wipe out what the user is typing.
    FKeepTypedText = true;
    const TScopeExit kept([this] { FKeepTypedText = false; });
    ClearKeys();
}

void TQzDbLookupComboBox::RefreshDisplayText() {
    // Both results are reset first, so each early return below means no text and a list that does
    // not stand on the keys.
    FDisplayText.clear();
    FListPositioned = false;
    if (!FListLink->Active() || !FDisplayField || !KeysMatchList()) return;
    try {
        // This moves the current record of the list data set, not just a private cursor, so
        // whatever else shows that data set moves along.
        FListPositioned = ListDataSet()->Locate(FListKeyFields, FKeys->Values(), {});
    } catch (const Exception&) {
        // A key the list cannot search for shows no text.
        return;
    }
    if (!FListPositioned) return;
    // With a handler the field's formatted text is used; without one, its plain string value.
    if (FDisplayField->OnGetText) {
        FDisplayText = FDisplayField->DisplayText();
        return;
    }
    if (!FKeepTypedText) SetEditText("");
    FDisplayText = FDisplayField->AsString();
}

void TQzDbLookupComboBox::RedisplayKeys() {
    // Must come first, because DisplayValue obtains its text through GetCustomText, which returns
    // FDisplayText.
    RefreshDisplayText();
    DisplayValue();
}

bool TQzDbLookupComboBox::MayEdit() const {
    if (Designing()) return true;
    if (!FKeys->CanModifyAll() || FDataLink->ReadOnly()) return false;
    const TDataSource* source = FDataLink->DataSource();
    // AutoEdit is enough in browse state because StartEdit then calls Edit. Without it, the data
    // set must already be in an edit.
    return (source && source->AutoEdit()) || FDataLink->Editing();
}

// ---------------------------------------------------------------- value

void TQzDbLookupComboBox::SetValue(const Variant& value) {
    FApplyingValue = true;
    const TScopeExit applied([this] { FApplyingValue = false; });
    inherited::SetValue(value);
    // Null is not recorded, so OldValue survives clearing: after setting 5 and then Null, it is
    // still 5.
    if (!VarIsNull(Value())) FOldValue = Value();
}

void TQzDbLookupComboBox::ValueApplied() {
    // A bound value is written to its field, and the change notification brings the text back
    // through DataRecordChanged. Without a data source, or at design time, nothing would come
    // back, so the text is refreshed directly.
    if (Designing() || !FDataLink->DataSource()) RefreshDisplayText();
    else StoreLookupKeys();
    inherited::ValueApplied();
}

void TQzDbLookupComboBox::StoreLookupKeys() {
    if (Designing() || !FDataLink->DataSource()) return;
    FDataLink->UpdateRecord();
    // Only the last key takes the edit's value; the other keys are written by AssignKeysFromList.
    if (TQzDbLookupComboBoxDataField* last = FKeys->Last()) VariantToField(last->Field(), Value());
}

void TQzDbLookupComboBox::LoadValueFromDataSet() {
    TField* field = FKeys->Last() ? FKeys->Last()->Field() : nullptr;
    if (!field) return;
    const TQzDataType type = FieldDataType(*field);
    // Binary contents cannot be shown as text, so a fixed placeholder is loaded in their place.
    if (type == dtyBinary) {
        SetDataType(dtyString);
        LoadValue(Variant(String("(BLOB)")));
        return;
    }
    SetDataType(type == dtyMemo ? dtyString : type);
    PutValue(FieldToVariant(field));
}

void TQzDbLookupComboBox::DisplayValue() {
    // Only the look is updated; the inherited method would replace the typed text.
    if (FKeepTypedText) {
        UpdateLook();
        Invalidate();
        return;
    }
    inherited::DisplayValue();
}

bool TQzDbLookupComboBox::GetCustomText(String& text, bool display) {
    // A painted copy stands for a record other than the one FDisplayText was made for, so it takes
    // the text from its own record's field.
    if (PaintingCopy() && FDisplayNamesake) {
        text = FDisplayNamesake->DisplayText();
        return true;
    }
    text = FDisplayText;
    return true;
}

// ---------------------------------------------------------------- editing rules

bool TQzDbLookupComboBox::CanModify() { return inherited::CanModify() && (!FDataLink->Active() || MayEdit()); }

bool TQzDbLookupComboBox::IsDataReadOnly() const {
    if (FDataLink->Active() && !MayEdit()) return true;
    // With ReadOnlyOnEdit a key can be chosen while a record is being inserted, but not changed on
    // an existing one.
    return FReadOnlyOnEdit && !DataSetInserting(*FDataLink);
}

// Refused silently when the keys may not change, so that no path writes them.
void TQzDbLookupComboBox::StartEdit() {
    if (!CanModify()) Abort();
    if (!Designing() && FDataLink->DataSource()) {
        // Called for the first change only. Once the edit counts as modified, further keystrokes
        // do not repeat it.
        if (BeforeKeysWritten && !Modified()) BeforeKeysWritten();
        FDataLink->Edit();
    }
    inherited::StartEdit();
}

void TQzDbLookupComboBox::CheckRequired() {
    // An empty required lookup is no error while the data set is merely being browsed.
    if (DataSetEditing(*FDataLink)) inherited::CheckRequired();
}

// ---------------------------------------------------------------- the links' news

void TQzDbLookupComboBox::DataLinkActiveChanged() {
    if (FDestroying) return;
    // Opening or closing a data set can create or free its field objects, so the keys must find
    // theirs again before the rebuild uses them.
    if (!FKeys->Text().empty()) FKeys->Rebind();
    if (TDataSet* list = ListDataSet()) {
        // Opening the list triggers ListLinkActiveChanged. The flag makes it return, since the
        // rebuild after this block does that work once.
        FOpeningList = true;
        const TScopeExit opened([this] { FOpeningList = false; });
        try {
            list->Open();
        } catch (const Exception&) {
            // A list that cannot open leaves the lookup without texts.
        }
    }
    RebuildFields();
    ApplyPackages();
}

void TQzDbLookupComboBox::FireNewRecord(const String& text) {
    if (OnNewRecord) OnNewRecord(this, text);
}

void TQzDbLookupComboBox::DataChange() {
    TQzDbLookupComboBoxDataField* last = FKeys->Last();
    if (!last || !last->Field()) {
        LoadValue(Null());
        return;
    }
    const String typed = Trim(Text());
    // Text with no value behind it names no list record, so it is offered to OnNewRecord before
    // loading replaces it. Trimming serves only the test: for " Smith " the handler gets the text
    // with its spaces.
    if (VarIsNull(Value()) && !typed.empty() && OnNewRecord) FireNewRecord(Text());
    LoadValueFromDataSet();
    RedisplayKeys();
}

void TQzDbLookupComboBox::DataEditingChanged() {
    if (FDataLink->DataSet() && FDataLink->DataSet()->State() == dsInsert) SetEditText("");
    TCustomEdit::SetReadOnly(IsEffectivelyReadOnly());
    // The edit ended by a post or a cancel, so what is still pending in the control is dropped.
    if (!FDataLink->Editing()) {
        CancelEdit();
        if (Focused()) SelectAll();
    }
    TCustomEdit::SetReadOnly(IsEffectivelyReadOnly());
    UpdateLook();
    PlaceCompanions();
}

void TQzDbLookupComboBox::DataLayoutChanged() {
    if (!FKeys->Text().empty()) FKeys->Rebind();
    ApplyPackages();
}

void TQzDbLookupComboBox::DataRecordChanged(TField* field) {
    TQzDbLookupComboBoxDataField* last = FKeys->Last();
    if (!field || !last || !last->Field()) return;
    bool isKey = false;
    // Any key counts, not only the last: in "Region;City", a new Region selects another list
    // record although City stays the same.
    for (Integer i = 0; i < FKeys->Count(); ++i) isKey = isKey || FKeys->Items(i)->Field() == field;
    if (!isKey) return;
    LoadValueFromDataSet();
    RefreshDisplayText();
    // Going from keys (1, 10) to (2, 20), the first write gives (2, 10). If the list has no such
    // record, the edit is emptied so the old text does not stand beside the new key; the second
    // write finds (2, 20) and shows its text.
    if (FAssigning && !FListPositioned) SetEditText("");
    DisplayValue();
}

void TQzDbLookupComboBox::DataScrolled() { SetEditText(""); }

void TQzDbLookupComboBox::ListLinkActiveChanged() {
    // While DataLinkActiveChanged opens the list, it does the rebuild itself afterwards.
    if (FDestroying || FOpeningList) return;
    RebuildFields();
}

// ---------------------------------------------------------------- the grid's editor

Integer TQzDbLookupComboBox::LookupKeyCount() const { return FKeys->Count(); }

String TQzDbLookupComboBox::LookupKeyName(Integer index) const { return FKeys->Items(index)->FieldName(); }

Variant TQzDbLookupComboBox::LookupKeyValue(Integer index) const { return FKeys->Items(index)->GetValue(); }

void TQzDbLookupComboBox::SetLookupKeyValue(Integer index, const Variant& value) {
    FKeys->Items(index)->SetValue(value);
}

String TQzDbLookupComboBox::LookupListDisplayField() const {
    return FDisplayField ? FDisplayField->FieldName() : String();
}

// Inside a grid cell, the grid draws the frame and the column title takes the place of the label.
void TQzDbLookupComboBox::RemoveLookupChrome() {
    SetBorderStyle(ebsNone);
    ILabel()->SetVisible(false);
}
