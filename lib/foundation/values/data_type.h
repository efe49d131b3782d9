#pragma once
// The kinds of value the library's controls, grid columns and record fields hold.
#include "platform/classes/type_names.h"

// A fixed underlying type, so that an ordinal read from a stream can be held
// and refused when it names no type.
enum TQzDataType : int { dtyInteger, dtyCurrency, dtyDouble, dtyString, dtyDateTime, dtyBinary, dtyMemo };
QZ_ENUM_NAMES(TQzDataType, dtyInteger, dtyCurrency, dtyDouble, dtyString, dtyDateTime, dtyBinary, dtyMemo)

// The types with a Variant form of their own.
constexpr bool IsSimpleDataType(TQzDataType dataType) { return dataType >= dtyInteger && dataType <= dtyDateTime; }
// The types held as blocks of bytes or text.
constexpr bool IsBlobDataType(TQzDataType dataType) { return dataType == dtyBinary || dataType == dtyMemo; }
