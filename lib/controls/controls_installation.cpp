/*
 * Registers this library's menus, labels and buttons with modules that reach them only through
 * hooks. InstallControlsHooks is the one entry point; the functions above it are mostly stored
 * there and run later, when a menu is opened or filled. It has to run before those modules need
 * the hooks.
 */
#include "lib/controls/controls_installation.h"

#include "lib/application/library_menus.h"
#include "lib/controls/label.h"
#include "lib/controls/label_panel.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_hooks.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/menu_neighbours.h"
#include "lib/controls/page_scroll_button.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/runtime/system_ids.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/image_form.h"
#include "lib/panels/page_control.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"

namespace {

// A main menu's bar goes into the frame, and the Size command of a menu
// follows the frame's sizing rules rather than the border it took away.
void InstallMenuNeighbours() {
    // Works on a copy of the current hooks and puts it back, so the members not assigned here keep
    // what was installed earlier.
    TQzMenuNeighbours neighbours = MenuNeighbours();
    neighbours.FindImageForm = [](TCustomForm* form) -> TWinControl* { return FindImageForm(form); };
    neighbours.ImageFormSizeable = [](TWinControl* frame) {
        // A null frame or one of another class fails the cast and counts as not sizeable.
        auto* imageForm = dynamic_cast<TQzImageForm*>(frame);
        return imageForm && imageForm->IsSizeable();
    };
    SetMenuNeighbours(neighbours);
}

// The window commands, taking the application's popup look each time it opens.
TPopupMenu* NewFrameSystemMenu(TQzImageForm* frame) {
    auto* menu = new TQzPopupMenu(frame);
    menu->Images()->SetVisible(true);
    auto add = [menu](TQzMenuItemDefaultAction action, const String& caption) {
        auto* item = new TQzMenuItem(menu);
        // mdaClick stands for an entry without a default action, so only that one uses the
        // caption; the empty captions passed with the others are ignored. The "-" caption makes
        // the separator between Maximize and Close.
        if (action != mdaClick) item->SetDefaultAction(action);
        else item->SetCaption(caption);
        menu->Items()->Add(item);
    };
    for (TQzMenuItemDefaultAction action : {mdaRestore, mdaMove, mdaSize, mdaMinimize, mdaMaximize}) add(action, "");
    add(mdaClick, "-");
    add(mdaClose, "");
    menu->OnPopup = [menu](TObject*) { menu->ApplySkin(); };
    return menu;
}

// The entries of a window menu belong to the application's main form.
bool FillWindowMenuItem(TComponent* menu, const std::vector<TQzWindowMenuEntry>& entries) {
    auto* item = As<TQzMenuItem>(menu);
    // Returning false before Clear leaves a component of another class untouched and tells the
    // caller that nothing was filled.
    if (!item) return false;
    // Emptied first, so filling the same menu again replaces its entries instead of adding
    // duplicates.
    item->Clear();
    for (const TQzWindowMenuEntry& entry : entries) {
        // Without an Application the new item gets no owner and is only added to its parent item.
        auto* added = new TQzMenuItem(Application ? static_cast<TComponent*>(Application->MainForm()) : nullptr);
        added->SetCaption(entry.Caption);
        added->SetCommand(entry.Command);
        added->SetCheckRequireds(false);
        added->OnClick = entry.OnClick;
        item->Add(added);
        if (entry.Checked) added->SetChecked(true);
        if (entry.FormImage) added->Image()->SetImage("System", SystemImageId::FormWindow);
        if (entry.Tag != 0) added->SetTag(entry.Tag);
    }
    return true;
}

void InstallLibraryMenus() {
    TQzLibraryMenus menus;
    menus.Active = IsMenuActive;
    menus.Fill = FillWindowMenuItem;
    // An empty result means the object is not a library menu item, which keeps it apart from an
    // item whose command is 0.
    menus.Command = [](TObject* item) -> std::optional<Integer> {
        const auto* menuItem = dynamic_cast<TQzMenuItem*>(item);
        return menuItem ? std::optional<Integer>(menuItem->Command()) : std::nullopt;
    };
    menus.Check = [](TObject* item) {
        // Only sets the mark and never clears it; objects of other classes are ignored.
        if (auto* menuItem = dynamic_cast<TQzMenuItem*>(item)) menuItem->SetChecked(true);
    };
    SetLibraryMenus(std::move(menus));
}

}  // namespace

void InstallControlsHooks() {
    SetCaptionLabelFactory(NewPanelCaptionLabel);
    InstallLabelElements();
    SetPageScrollButtonMaker(
        [](TQzCustomPageControl* pages, bool back) -> TControl* { return NewPageScrollButton(pages, back); });
    InstallSpeedButtonPartners();
    InstallMenuNeighbours();
    SetSystemMenuMaker(NewFrameSystemMenu);
    InstallLibraryMenus();
}
