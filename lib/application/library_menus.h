#pragma once
// What the application layer needs of the library's menus, which sit above
// it: whether one is open, and how a window menu takes its entries. The menus
// set it when the library starts; until then no menu is open and no component
// takes entries.
#include <functional>
#include <optional>
#include <vector>

#include "platform/rtl/events.h"
#include "platform/rtl/types.h"

class TComponent;
class TObject;

struct TQzWindowMenuEntry {
    String Caption;
    Integer Command = 0;
    TNotifyEvent OnClick{};
    bool Checked = false;
    // Shows the "System" picture of a form window.
    bool FormImage = false;
    Integer Tag = 0;
};

struct TQzLibraryMenus {
    // A standard menu loop runs or a library menu is active.
    std::function<bool()> Active;
    // Replaces the entries of `menu` when it is a library menu item, with new
    // items owned by the application's main form; false when it is none.
    std::function<bool(TComponent* menu, const std::vector<TQzWindowMenuEntry>& entries)> Fill;
    // The Command of `item` when it is a library menu item.
    std::function<std::optional<Integer>(TObject* item)> Command;
    std::function<void(TObject* item)> Check;
};
void SetLibraryMenus(TQzLibraryMenus menus);

bool LibraryMenuActive();
bool FillLibraryMenu(TComponent* menu, const std::vector<TQzWindowMenuEntry>& entries);
std::optional<Integer> LibraryMenuCommand(TObject* item);
void CheckLibraryMenuItem(TObject* item);
