#pragma once
// The state of a check mark, shared by check boxes and the items of check-list
// boxes.
#include "platform/classes/type_names.h"

enum TQzCheckState { cksUnChecked, cksGrayed, cksChecked };
QZ_ENUM_NAMES(TQzCheckState, cksUnChecked, cksGrayed, cksChecked)
