/*
 * Supplies the functions that lower layers call without knowing the controls, and installs them in
 * one call. The system menu popup is built by copying each item of the system's menu into a
 * temporary TPopupMenu, whose clicks report the chosen command.
 */
#include "platform/controls/core/lower_layer_hooks.h"

#include <array>

#include "platform/controls/core/menu_item.h"
#include "platform/controls/core/menus.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/core/win_control.h"
#include "platform/data/data_link.h"
#include "platform/rtl/shortcuts.h"

namespace {

// The item at `position` of a system menu, or null when it cannot be read.
TMenuItem* ReadMenuItem(HMENU menu, int position, UINT& chosen) {
    std::array<char, 256> text{};
    MENUITEMINFO info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
    info.dwTypeData = text.data();
    info.cch = UINT(text.size());
    if (!GetMenuItemInfo(menu, UINT(position), true, &info)) return nullptr;
    auto* item = new TMenuItem(nullptr);
    if (info.fType & MFT_SEPARATOR) {
        item->SetCaption("-");
        return item;
    }
    // "&Close\tAlt+F4": the caption, then the keys shown beside it.
    const String caption(text.data());
    const size_t tab = caption.find('\t');
    // Without a tab, tab is npos and substr takes the whole text.
    item->SetCaption(caption.substr(0, tab));
    if (tab != String::npos) item->SetShortCut(TextToShortCut(caption.substr(tab + 1)));
    item->SetEnabled((info.fState & MFS_GRAYED) == 0);
    const UINT command = info.wID;
    // The handler holds a reference to the caller's variable, so the item must not be clicked
    // after PopupSystemMenu has returned.
    item->OnClick = [&chosen, command](TObject*) { chosen = command; };
    return item;
}

}  // namespace

UINT PopupSystemMenu(HWND, HMENU menu, TPoint at) {
    TPopupMenu popup(nullptr);
    UINT chosen = 0;
    const int count = GetMenuItemCount(menu);
    // An item that cannot be read is left out. The others have no owner and are deleted by the
    // menu item they are added to.
    for (int i = 0; i < count; ++i)
        if (TMenuItem* item = ReadMenuItem(menu, i, chosen)) popup.Items()->Add(item);
    popup.Popup(at.X, at.Y);
    // Still 0 unless a click handler ran during Popup.
    return chosen;
}

bool FocusFieldControl(TComponent* control) {
    auto* winControl = dynamic_cast<TWinControl*>(control);
    if (!winControl || !winControl->CanFocus()) return false;
    winControl->SetFocus();
    return true;
}

void InstallLowerLayerHooks() {
    SetSystemMenuPopup(PopupSystemMenu);
    RegisterFindGlobalComponentProc([](const String& name) { return Screen->FindGlobalComponent(name); });
    SetFocusControlProc(FocusFieldControl);
}
