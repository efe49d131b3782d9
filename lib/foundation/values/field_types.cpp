/*
 * Maps dataset field types to the library's data types and carries values between fields and
 * Variants. In both directions a text handler on the field takes precedence, then large-integer
 * fields use their 64-bit accessors, and the rest use the general Variant ones.
 */
#include "lib/foundation/values/field_types.h"

#include "lib/foundation/values/data_type_conversions.h"

TQzDataType FieldTypeToDataType(TFieldType fieldType) {
    switch (fieldType) {
        case ftString:
        case ftFixedChar:
        case ftWideString:
        case ftVariant:
        case ftGuid: return dtyString;
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftBoolean:
        case ftAutoInc:
        case ftLargeint: return dtyInteger;
        case ftFloat: return dtyDouble;
        case ftCurrency:
        case ftBCD:
        case ftFMTBcd: return dtyCurrency;
        case ftDate:
        case ftTime:
        case ftDateTime:
        case ftTimeStamp: return dtyDateTime;
        case ftMemo:
        case ftOraBlob:
        case ftOraClob: return dtyMemo;
        default: return dtyBinary;
    }
}

TQzDataType FieldDataType(const TField& field) {
    if (field.FieldKind() == fkAggregate) return dtyCurrency;
    return FieldTypeToDataType(field.DataType());
}

Variant FieldToVariant(TField* field) {
    if (!field) return Null();
    // Asked before the null test, so a null field with a handler gives the handler's text instead
    // of Null.
    if (field->OnGetText) {
        String text;
        field->OnGetText(field, text, false);
        return Variant(text);
    }
    // An aggregate skips this test and is read through AsVariant whatever IsNull says.
    if (field->IsNull() && field->FieldKind() != fkAggregate) return Null();
    if (Is<TLargeintField>(field)) return Variant(field->AsLargeInt());
    return field->AsVariant();
}

void VariantToField(TField* field, const Variant& value) {
    if (!field) return;
    if (field->OnSetText) {
        // Nothing is assigned here after the call, so storing the value is left to the handler.
        field->OnSetText(field, VarToStrInvariant(value));
    } else if (Is<TLargeintField>(field) && !VarIsNull(value)) {
        field->SetAsLargeInt(value.AsInt64());
    } else {
        field->SetValue(value);
    }
}
