/*
 * Binds a check box to a data-set field in both directions. The link's handlers copy the field
 * into the box when data or the record changes, and ValueChanged writes the box's value back.
 * ConfigureFromField takes type, caption and flags from the field or its definition, while
 * LoadFromField takes the type again along with the value.
 */
#include "lib/data_aware/db_check_box.h"

#include "lib/foundation/values/field_types.h"
#include "lib/foundation/values/text_utils.h"
#include "platform/classes/properties.h"
#include "platform/data/field_defs.h"
#include "platform/data/fields.h"
#include "platform/rtl/exceptions.h"

QZ_DEFINE_CLASS(TQzDbCheckBoxDataLink)

QZ_PUBLISHED(TQzDbCheckBox, TQzDbCheckBoxBase) { PublishFieldControlProperties(*this); }

TQzDbCheckBox::TQzDbCheckBox(TComponent* owner) : TQzDbCheckBoxBase(owner) {
    TQzDbCheckBoxDataLink* link = DataLink();
    // Without a field the box goes to null, so it does not keep showing the last value it held.
    link->OnDataChange = [this](TObject*) {
        if (Field()) LoadFromField();
        else InternalSetValue(Null());
    };
    // Both handlers are empty on purpose: the box does not follow the editing state, and
    // ValueChanged has already written the value when the link asks for it.
    link->OnEditingChange = [](TObject*) {};
    link->OnUpdateData = [](TObject*) {};
    link->OnRecord = [this](TField* field) {
        if (field && field == Field()) LoadFromField();
    };
}

void TQzDbCheckBox::FieldAssigned() {
    if (!IsUpdating()) ConfigureFromField();
}

void TQzDbCheckBox::TakeDataType(TQzDataType type, TFieldType fieldType) {
    SetDataType(type);
    if (fieldType != ftBoolean) return;
    SetValueChecked("1");
    SetValueUnChecked("0");
    SetValueGrayed("{NULL}");
}

void TQzDbCheckBox::ConfigureFromField() {
    // Without a field object the definition still gives the type and Required; the caption then
    // falls back to the DataField name, and ReadOnly stays as it was.
    const TQzNamedField named = FindNamedField(DataLink()->DataSet(), DataLink()->Field(), DataField());
    if (!named.Field && !named.Def) return;
    const TFieldType fieldType = named.Field ? named.Field->DataType() : named.Def->DataType();
    const TQzDataType type = named.Field ? FieldDataType(*named.Field) : FieldTypeToDataType(fieldType);
    // A blob has no checked or unchecked value, so the box becomes a string box and its caption
    // and flags are left alone.
    if (IsBlobDataType(type)) {
        SetDataType(dtyString);
        return;
    }
    TakeDataType(type, fieldType);
    const String caption = named.Field ? named.Field->DisplayLabel() : DataField();
    if (CaptionLabel()) CaptionLabel()->SetCaption(ProperCase(caption));
    SetRequired(named.Field ? named.Field->Required() : named.Def->Required());
    if (named.Field) SetReadOnly(named.Field->ReadOnly());
}

void TQzDbCheckBox::LoadFromField() {
    TField* field = DataLink()->Field();
    if (!field) return;
    const TQzDataType type = FieldDataType(*field);
    if (IsBlobDataType(type)) {
        SetDataType(dtyString);
        InternalSetValue(Null());
        return;
    }
    TakeDataType(type, field->DataType());
    InternalSetValue(FieldToVariant(field));
}

TQzCheckState TQzDbCheckBox::GetDisplayState() const {
    TField* field = DataLink()->Field();
    // A paint copy draws the field's current record, which need not be the value the box itself
    // holds.
    if (field && ControlState().Contains(csPaintCopy)) return ValueToState(FieldToVariant(field));
    return inherited::GetDisplayState();
}

void TQzDbCheckBox::ValueChanged() {
    // The field is written before the inherited call, so whatever the base does on a change finds
    // the new value in the field.
    DataLink()->UpdateRecord();
    VariantToField(DataLink()->Field(), Value());
    inherited::ValueChanged();
}
