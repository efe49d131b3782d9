#pragma once
// The window menu the programs' skinned frames open from their menu button,
// as a title bar's menu would be: restore, move, size, minimize, maximize,
// a separator and close, each item with its system command and the
// library's "System" caption and images.
#include "platform/rtl/types.h"

class TComponent;
class TQzPopupMenu;

// The menu `name` and its items, all owned by `owner`.
TQzPopupMenu* NewSystemMenu(TComponent* owner, const String& name);
