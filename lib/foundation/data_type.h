#pragma once
// The kinds of value the library's controls, grid columns and record fields hold.
#include "platform/classes/type_names.h"

enum TQzDataType { dtyInteger, dtyCurrency, dtyDouble, dtyString, dtyDateTime, dtyBinary, dtyMemo };
QZ_ENUM_NAMES(TQzDataType, dtyInteger, dtyCurrency, dtyDouble, dtyString, dtyDateTime, dtyBinary, dtyMemo)
