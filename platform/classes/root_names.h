#pragma once
// The names a form takes when it is read or made beside a twin.
#include "platform/rtl/types.h"

class TComponent;

// `name`, or the first of name_1, name_2 ... that no other component of the
// root's owner, nor one known globally, has: a form read or made twice gives
// two forms.
String UniqueRootName(TComponent* root, const String& name);
