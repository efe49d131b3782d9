#pragma once
// Horizontal alignment of text in a field, a column or a control.
#include "platform/classes/type_names.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
QZ_ENUM_NAMES(TAlignment, taLeftJustify, taRightJustify, taCenter)
