#pragma once
// The MDI windows list a main or panel menu keeps in one of its items: one
// entry per MDI child of the main form, numbered "&1 " to "&E " at the top
// level and the rest in an overflow submenu, the active child's entry checked.
#include "platform/rtl/types.h"
#include "platform/windows/window_types.h"

class TQzMenuItem;

// Changes of an MDI child of the main form, given to a bar's root: 0 the
// child is being destroyed, 1 it was activated (with its title), 2 it was sized.
void MdiChildChanged(TQzMenuItem* root, int kind, HWND window, const String& title);
// Before the windows-list item's grid opens: each top-level entry shows its
// prefix and the current title of its window.
void RefreshWindowEntries(TQzMenuItem* list);
// At most this many entries stand at the top level.
constexpr int WindowsListTopEntries = 15;
