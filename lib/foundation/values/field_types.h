#pragma once
// Between dataset fields and the library's values: which data type a field's
// type maps to, and moving values between fields and Variants.
#include "lib/foundation/values/data_type.h"
#include "platform/data/fields.h"

// Texts, GUIDs and variants are dtyString; integers of every size and
// Booleans dtyInteger; floats dtyDouble; currency and BCD dtyCurrency; dates
// and times dtyDateTime; memos and Oracle large objects dtyMemo; every other
// type (blobs, graphics, formatted memos, objects) dtyBinary.
TQzDataType FieldTypeToDataType(TFieldType fieldType);
// dtyCurrency for an aggregate field, else the type of its DataType.
TQzDataType FieldDataType(const TField& field);
// The text of the field's OnGetText handler (for editing) when it has one;
// Null for a null field; the 64-bit value of a large-integer field; else the
// field's value. Null for no field.
Variant FieldToVariant(TField* field);
// Through the field's OnSetText handler when it has one (Null and values
// without text give the empty text); a large-integer field takes a 64-bit
// value; any other field takes the value itself. Nothing for no field.
void VariantToField(TField* field, const Variant& value);
