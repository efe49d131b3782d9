#pragma once
// The bevel of a panel's frame or a selected menu item: none, a single line,
// raised or sunken.
#include "platform/classes/type_names.h"

enum TQzBevelStyle { besNone, besSingle, bes3DTop, bes3DBottom };
QZ_ENUM_NAMES(TQzBevelStyle, besNone, besSingle, bes3DTop, bes3DBottom)
