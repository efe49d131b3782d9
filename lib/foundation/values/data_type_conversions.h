#pragma once
// The Variant form of each data type: what a control or a record field of
// that type holds when given an arbitrary Variant.
#include "lib/foundation/values/data_type.h"
#include "platform/rtl/variant.h"

// Converts value to the Variant form of dataType: an Integer (an Int64 outside
// the 32-bit range), a Currency, a Double, a String or a date. Null stays Null,
// and so does a blank text for every type but dtyString; the blob types give
// Null. A value that does not convert (a text that is no number or date, a
// number beyond the type's range) raises the platform's error, so that a
// control can tell it from a real zero.
Variant VarToDataType(const Variant& value, TQzDataType dataType);

// VarToDataType for callers that must produce something whatever they are
// given: a value that does not convert gives the type's zero.
Variant VarToDataTypeOrZero(const Variant& value, TQzDataType dataType);

// The value as text (VarToDataType to dtyString); empty for Null and for a
// value that cannot be converted.
String VarToStrInvariant(const Variant& value);

// The text "xValue" holds for a value, and the value such a text gives for
// a data type. Null is "{NULL}"; a text that would read as the Null mark
// gets one more leading brace, so it reads back as itself.
String StoredValueText(const Variant& value);
Variant StoredValueOf(const String& text, TQzDataType dataType);

// dest := source, except that a Null source gives the zero of dataType: an
// Int64 0, currency 0, 0.0, an empty text or the date 0; the blob types keep Null.
void NullToZero(Variant& dest, const Variant& source, TQzDataType dataType);
