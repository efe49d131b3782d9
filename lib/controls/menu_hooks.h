#pragma once
// The routing of mouse and keyboard to library menus: the registry of live
// menu engines, the two thread hooks held while at least one exists, the
// hidden window that runs posted menu actions, and the shortcut dispatch.
#include "platform/rtl/types.h"
#include "platform/windows/window_types.h"

class TQzCustomMenu;
class TQzMenuItem;

void RegisterMenu(TQzCustomMenu* menu, bool designing);
void UnregisterMenu(TQzCustomMenu* menu);
// Live engines in creation order.
int MenuCount();
TQzCustomMenu* Menus(int index);
// The first menu whose root window has that handle, or nil.
TQzCustomMenu* FindMenuByWindow(HWND window);
// A standard menu loop runs or a library menu is active.
bool IsMenuActive();
// Runs the first shown item of the menu with exactly this shortcut.
bool ExecuteShortCut(TQzCustomMenu* menu, TShortCut shortCut);
// Posts the item to the hidden window: an item without children runs its
// click, one with children opens its grid with child `index` selected.
void PostMenuAction(TQzMenuItem* item, int index);
// Takes back what was posted for an item that is being freed.
void ForgetMenuActions(TQzMenuItem* item);
