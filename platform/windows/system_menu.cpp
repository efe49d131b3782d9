/*
 * Keeps menus as plain lists of items in one table, keyed by handle, and gives each window its own
 * system menu when it is first asked for. The functions on items resolve the handle, then the item
 * by position or command, and copy between the stored item and the caller's record just the fields
 * named in fMask. GetSystemMenu builds and fills a window's menu, UpdateSystemMenu greys its items
 * to suit the window, and TrackSystemMenu hands it to the installed popup and sends the chosen
 * command on. The table is shared by all callers and nothing here locks it.
 */
#include "platform/windows/system_menu.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/rtl/unicode.h"
#include "platform/windows/windows.h"

namespace {

struct TMenuItemData {
    UINT Type = MFT_STRING;
    UINT State = MFS_ENABLED;
    UINT ID = 0;
    String Text;
    HBITMAP Bitmap = nullptr;
};

struct TMenuData {
    std::vector<TMenuItemData> Items;
};

struct TMenuTable {
    std::map<HMENU, TMenuData> Menus;
    std::map<HWND, HMENU> SystemMenus;
    // Starts at 1 so that no menu gets the null handle, and only counts up: a handle kept after
    // its menu has gone finds nothing instead of another menu.
    uintptr_t NextHandle = 1;
    size_t SizeAtSweep = 0;
    TSystemMenuPopup Popup;
};

TMenuTable& MenuTable() {
    static TMenuTable menus;
    return menus;
}

TMenuData* FindMenu(HMENU menu) {
    auto found = MenuTable().Menus.find(menu);
    return found == MenuTable().Menus.end() ? nullptr : &found->second;
}

// The index of the item, or -1.
int FindItemIndex(const TMenuData& menu, UINT item, bool byPosition) {
    if (byPosition) return item < menu.Items.size() ? int(item) : -1;
    for (size_t i = 0; i < menu.Items.size(); ++i)
        if (menu.Items[i].ID == item) return int(i);
    return -1;
}

// The short record ends before hbmpItem, so it is refused when the mask asks for the bitmap. That
// lets the callers touch hbmpItem on the mask alone, without looking at cbSize again.
bool ValidRecord(const MENUITEMINFO* info) {
    if (!info) return false;
    if (info->cbSize == MenuItemInfoSize) return true;
    return info->cbSize == MenuItemInfoShortSize && !(info->fMask & MIIM_BITMAP);
}

// Cuts UTF-8 text to at most `limit` bytes without splitting a character.
size_t CutLength(const String& text, size_t limit) {
    if (text.size() <= limit) return text.size();
    return size_t(PrevCharIndex(text, Integer(limit) + 1));
}

void ReadText(const TMenuItemData& item, MENUITEMINFO& info) {
    // Asking for the length leaves the buffer alone. A cch of 0 has to turn off here too, since
    // cch - 1 below would wrap round to a huge limit.
    if (!info.dwTypeData || info.cch == 0) {
        info.cch = UINT(item.Text.size());
        return;
    }
    // One byte is kept back for the closing 0. With "&Restore" (8 bytes) and a cch of 5, four
    // bytes "&Res" are copied, the 0 goes to index 4 and cch comes back as 4.
    const size_t length = CutLength(item.Text, info.cch - 1);
    item.Text.copy(info.dwTypeData, length);
    info.dwTypeData[length] = '\0';
    info.cch = UINT(length);
}

void WriteFields(TMenuItemData& item, const MENUITEMINFO& info) {
    if (info.fMask & (MIIM_TYPE | MIIM_FTYPE)) item.Type = info.fType;
    if (info.fMask & MIIM_STATE) item.State = info.fState;
    if (info.fMask & MIIM_ID) item.ID = info.wID;
    // A separator set through MIIM_TYPE leaves the stored text as it is, because dwTypeData need
    // not be filled in for it. MIIM_STRING writes the text whatever the type, and a null pointer
    // then empties it.
    const bool typeText = (info.fMask & MIIM_TYPE) && !(info.fType & MFT_SEPARATOR);
    if (typeText || (info.fMask & MIIM_STRING)) item.Text = info.dwTypeData ? String(info.dwTypeData) : String();
    if (info.fMask & MIIM_BITMAP) item.Bitmap = info.hbmpItem;
}

// Window handles are never reused, so the menus of destroyed windows only
// take room: they go whenever the table has doubled since the last look.
void SweepSystemMenus() {
    TMenuTable& t = MenuTable();
    // The 16 keeps small tables from being walked at every new menu. The first sweep comes with 16
    // entries present; if 10 of them survive, the next one waits until there are 36.
    if (t.SystemMenus.size() < 2 * t.SizeAtSweep + 16) return;
    for (auto it = t.SystemMenus.begin(); it != t.SystemMenus.end();) {
        if (IsWindow(it->first)) {
            ++it;
            continue;
        }
        // The menu goes before its entry, since the entry holds the only handle by which the sweep
        // can find it.
        t.Menus.erase(it->second);
        it = t.SystemMenus.erase(it);
    }
    t.SizeAtSweep = t.SystemMenus.size();
}

HMENU NewMenu() {
    TMenuTable& t = MenuTable();
    HMENU handle = reinterpret_cast<HMENU>(t.NextHandle++);
    // Indexing the map creates the empty menu, so the handle is valid from here on.
    t.Menus[handle];
    return handle;
}

void AddMenuItem(TMenuData& menu, UINT id, const char* text, HBITMAP bitmap) {
    TMenuItemData item;
    item.ID = id;
    item.Text = text;
    item.Bitmap = bitmap;
    menu.Items.push_back(item);
}

void FillSystemMenu(TMenuData& menu) {
    AddMenuItem(menu, SC_RESTORE, "&Restore", HBMMENU_POPUP_RESTORE);
    AddMenuItem(menu, SC_MOVE, "&Move", nullptr);
    AddMenuItem(menu, SC_SIZE, "&Size", nullptr);
    AddMenuItem(menu, SC_MINIMIZE, "Mi&nimize", HBMMENU_POPUP_MINIMIZE);
    AddMenuItem(menu, SC_MAXIMIZE, "Ma&ximize", HBMMENU_POPUP_MAXIMIZE);
    TMenuItemData separator;
    separator.Type = MFT_SEPARATOR;
    menu.Items.push_back(separator);
    AddMenuItem(menu, SC_CLOSE, "&Close\tAlt+F4", HBMMENU_POPUP_CLOSE);
}

void SetItemEnabled(TMenuData& menu, UINT id, bool enabled) {
    const int index = FindItemIndex(menu, id, false);
    if (index < 0) return;
    UINT& state = menu.Items[size_t(index)].State;
    // MFS_GRAYED is two bits, 0x0003. Both are set or cleared together and the other state bits of
    // the item stay as the program left them.
    state = enabled ? (state & ~UINT(MFS_GRAYED)) : (state | MFS_GRAYED);
}

}  // namespace

int GetMenuItemCount(HMENU menu) {
    const TMenuData* data = FindMenu(menu);
    return data ? int(data->Items.size()) : -1;
}

bool GetMenuItemInfo(HMENU menu, UINT item, bool byPosition, MENUITEMINFO* info) {
    const TMenuData* data = FindMenu(menu);
    if (!data || !ValidRecord(info)) return false;
    const int index = FindItemIndex(*data, item, byPosition);
    if (index < 0) return false;
    const TMenuItemData& found = data->Items[size_t(index)];
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = found.Type;
    if (info->fMask & MIIM_STATE) info->fState = found.State;
    if (info->fMask & MIIM_ID) info->wID = found.ID;
    const bool typeText = (info->fMask & MIIM_TYPE) && !(found.Type & MFT_SEPARATOR);
    if (typeText || (info->fMask & MIIM_STRING)) ReadText(found, *info);
    if (info->fMask & MIIM_BITMAP) info->hbmpItem = found.Bitmap;
    return true;
}

bool SetMenuItemInfo(HMENU menu, UINT item, bool byPosition, const MENUITEMINFO* info) {
    TMenuData* data = FindMenu(menu);
    if (!data || !ValidRecord(info)) return false;
    const int index = FindItemIndex(*data, item, byPosition);
    if (index < 0) return false;
    WriteFields(data->Items[size_t(index)], *info);
    return true;
}

bool InsertMenuItem(HMENU menu, UINT item, bool byPosition, const MENUITEMINFO* info) {
    TMenuData* data = FindMenu(menu);
    if (!data || !ValidRecord(info)) return false;
    size_t index = data->Items.size();
    if (byPosition) {
        // A position past the end is brought back to the end: 100 in a menu of 7 items becomes 7,
        // which appends. By command there is no such fallback, and an unknown one fails.
        index = std::min<size_t>(item, data->Items.size());
    } else {
        const int found = FindItemIndex(*data, item, false);
        if (found < 0) return false;
        index = size_t(found);
    }
    // Starts from the defaults, so what the mask leaves out becomes an enabled string item with ID
    // 0, no text and no bitmap.
    TMenuItemData fresh;
    WriteFields(fresh, *info);
    data->Items.insert(data->Items.begin() + std::ptrdiff_t(index), fresh);
    return true;
}

bool DeleteMenu(HMENU menu, UINT item, UINT flags) {
    TMenuData* data = FindMenu(menu);
    if (!data) return false;
    const int index = FindItemIndex(*data, item, flags & MF_BYPOSITION);
    if (index < 0) return false;
    data->Items.erase(data->Items.begin() + index);
    return true;
}

HMENU GetSystemMenu(HWND window, bool revert) {
    if (!IsWindow(window)) return nullptr;
    TMenuTable& t = MenuTable();
    auto found = t.SystemMenus.find(window);
    if (revert) {
        if (found != t.SystemMenus.end()) {
            t.Menus.erase(found->second);
            t.SystemMenus.erase(found);
        }
        return nullptr;
    }
    if (found != t.SystemMenus.end()) return found->second;
    // Done before the new menu exists, so the sweep cannot meet a half-made entry. It may erase
    // entries of the map, but `found` is the end iterator by now and is not used again.
    SweepSystemMenus();
    HMENU menu = NewMenu();
    FillSystemMenu(t.Menus[menu]);
    // The entry must be in place before UpdateSystemMenu, which finds the menu through it and
    // would otherwise return without greying anything.
    t.SystemMenus[window] = menu;
    UpdateSystemMenu(window);
    return menu;
}

void UpdateSystemMenu(HWND window) {
    TMenuTable& t = MenuTable();
    auto found = t.SystemMenus.find(window);
    if (found == t.SystemMenus.end() || !IsWindow(window)) return;
    TMenuData& menu = t.Menus[found->second];
    const DWORD style = DWORD(GetWindowLongPtr(window, GWL_STYLE));
    const bool iconic = IsIconic(window);
    const bool zoomed = IsZoomed(window);
    // A normal window can be moved, and sized if it has a sizing frame, but has nothing to
    // restore. A maximized one with both boxes gets Restore and Minimize enabled, and Move, Size
    // and Maximize greyed.
    const bool normal = !iconic && !zoomed;
    SetItemEnabled(menu, SC_RESTORE, !normal);
    SetItemEnabled(menu, SC_MOVE, normal);
    SetItemEnabled(menu, SC_SIZE, normal && (style & WS_THICKFRAME));
    SetItemEnabled(menu, SC_MINIMIZE, !iconic && (style & WS_MINIMIZEBOX));
    SetItemEnabled(menu, SC_MAXIMIZE, !zoomed && (style & WS_MAXIMIZEBOX));
}

void SetSystemMenuPopup(TSystemMenuPopup popup) { MenuTable().Popup = std::move(popup); }

bool TrackSystemMenu(HWND window, TPoint at) {
    TMenuTable& t = MenuTable();
    if (!t.Popup || !IsWindow(window)) return false;
    HMENU menu = GetSystemMenu(window, false);
    // A menu made earlier comes back as it was last left, so it is brought up to date with the
    // window before it shows.
    UpdateSystemMenu(window);
    // Copy: the popup may replace itself while it runs.
    const TSystemMenuPopup popup = t.Popup;
    const UINT command = popup(window, menu, at);
    // The popup may have run for long enough for the window to be destroyed, so the handle is
    // checked again. Choosing nothing still returns true: the result tells that a popup was shown,
    // not that a command was sent.
    if (command != 0 && IsWindow(window)) SendMessage(window, WM_SYSCOMMAND, command, PointToLParam(at));
    return true;
}
