#include "programs/common/system_menu.h"

#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"

namespace {

struct TSystemMenuItem {
    const char* Name;
    TQzMenuItemDefaultAction Action;
};

constexpr TSystemMenuItem SystemMenuItems[] = {
    {"miRestore", mdaRestore},   {"miMove", mdaMove},       {"miSize", mdaSize},   {"miMinimize", mdaMinimize},
    {"miMaximize", mdaMaximize}, {"miSeparator", mdaClick}, {"miClose", mdaClose},
};

}  // namespace

TQzPopupMenu* NewSystemMenu(TComponent* owner, const String& name) {
    auto* menu = new TQzPopupMenu(owner);
    menu->SetName(name);
    for (const TSystemMenuItem& entry : SystemMenuItems) {
        auto* item = new TQzMenuItem(owner);
        item->SetName(entry.Name);
        // The default action gives the other items their caption and shortcut.
        if (entry.Action == mdaClick) item->SetCaption("-");
        item->SetDefaultAction(entry.Action);
        // A new form is not maximized; the menu weighs its form's state again each time it opens.
        if (entry.Action == mdaRestore) item->SetEnabled(false);
        menu->Items()->Add(item);
    }
    return menu;
}
