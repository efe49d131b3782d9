// The published properties of the field kinds, as form files carry them.
#include "platform/classes/properties.h"
#include "platform/data/dataset.h"

// Each entry binds a published name to its accessors, and def gives the value that counts as the
// default. A derived class may declare a name again to change that default, as TNumericField does
// with Alignment.
QZ_PUBLISHED(TField, TComponent) {
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(taLeftJustify);
    // The label and the width take a stored test in place of a constant default, because their
    // fallback depends on the field: TBooleanField, for one, works out its default width from its
    // display texts.
    prop("DisplayLabel", &T::DisplayLabel, &T::SetDisplayLabel).stored(&T::DisplayLabelStored);
    prop("DisplayWidth", &T::DisplayWidth, &T::SetDisplayWidth).stored(&T::DisplayWidthStored);
    prop("EditMask", &T::EditMask, &T::SetEditMask).def("");
    prop("FieldKind", &T::FieldKind, &T::SetFieldKind).def(fkData);
    prop("FieldName", &T::FieldName, &T::SetFieldName).def("");
    prop("KeyFields", &T::KeyFields, &T::SetKeyFields).def("");
    prop("LookupCache", &T::LookupCache, &T::SetLookupCache).def(false);
    prop("LookupDataSet", &T::LookupDataSet, &T::SetLookupDataSet);
    prop("LookupKeyFields", &T::LookupKeyFields, &T::SetLookupKeyFields).def("");
    prop("LookupResultField", &T::LookupResultField, &T::SetLookupResultField).def("");
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("Required", &T::Required, &T::SetRequired).def(false);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    // The events are bound straight to the member, with no setter in between.
    prop("OnChange", &T::OnChange);
    prop("OnGetText", &T::OnGetText);
    prop("OnSetText", &T::OnSetText);
    prop("OnValidate", &T::OnValidate);
}

// The 20 must stay equal to the SetSize(20) in the TStringField constructor, or the declared
// default is not what a new field holds.
QZ_PUBLISHED(TStringField, TField) { prop("Size", &T::Size, &T::SetSize).def(20); }

QZ_PUBLISHED(TNumericField, TField) {
    // The accessors are those of TField; the entry is here for its right-justified default.
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(taRightJustify);
    prop("DisplayFormat", &T::DisplayFormat, &T::SetDisplayFormat).def("");
    prop("EditFormat", &T::EditFormat, &T::SetEditFormat).def("");
}

QZ_DEFINE_CLASS(TIntegerField)
QZ_DEFINE_CLASS(TSmallintField)
QZ_DEFINE_CLASS(TWordField)
QZ_DEFINE_CLASS(TAutoIncField)
QZ_DEFINE_CLASS(TLargeintField)

QZ_PUBLISHED(TFloatField, TNumericField) {
    prop("Currency", &T::IsCurrency, &T::SetCurrency).def(false);
    prop("Precision", &T::Precision, &T::SetPrecision).def(15);
}

// Declared again to turn the default from false to true.
QZ_PUBLISHED(TCurrencyField, TFloatField) { prop("Currency", &T::IsCurrency, &T::SetCurrency).def(true); }

// This kind does not descend from TFloatField, so it declares Currency and Precision itself, the
// latter with 0 where TFloatField has 15.
QZ_PUBLISHED(TBCDField, TNumericField) {
    prop("Currency", &T::IsCurrency, &T::SetCurrency).def(false);
    prop("Precision", &T::Precision, &T::SetPrecision).def(0);
    prop("Size", &T::Size, &T::SetSize).def(4);
}

QZ_PUBLISHED(TBooleanField, TField) { prop("DisplayValues", &T::DisplayValues, &T::SetDisplayValues).def(""); }

QZ_PUBLISHED(TDateTimeField, TField) { prop("DisplayFormat", &T::DisplayFormat, &T::SetDisplayFormat).def(""); }

QZ_DEFINE_CLASS(TDateField)
QZ_DEFINE_CLASS(TTimeField)

QZ_PUBLISHED(TBlobField, TField) { prop("BlobType", &T::BlobType, &T::SetBlobType).def(ftBlob); }
// Each blob class names its own kind as the default of the same property.
QZ_PUBLISHED(TMemoField, TBlobField) { prop("BlobType", &T::BlobType, &T::SetBlobType).def(ftMemo); }
QZ_PUBLISHED(TGraphicField, TBlobField) { prop("BlobType", &T::BlobType, &T::SetBlobType).def(ftGraphic); }
