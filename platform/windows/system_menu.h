#pragma once
// Menus as data, and the system menu of a window. A menu here is a list of
// items the program can read and change; showing one as a popup is the menu
// code's job, which plugs in through SetSystemMenuPopup.
#include <cstdint>
#include <functional>

#include "platform/graphics/gdi_types.h"
#include "platform/windows/window_types.h"

struct TMenuHandle;
// Opaque like a window handle: looked up, never dereferenced, so a stale
// handle makes the call fail.
using HMENU = TMenuHandle*;

// Pictures a menu item may show in place of a bitmap of its own: the menu
// code draws them, nothing may select them into a device context.
inline const HBITMAP HBMMENU_POPUP_CLOSE = reinterpret_cast<HBITMAP>(uintptr_t(8));
inline const HBITMAP HBMMENU_POPUP_RESTORE = reinterpret_cast<HBITMAP>(uintptr_t(9));
inline const HBITMAP HBMMENU_POPUP_MAXIMIZE = reinterpret_cast<HBITMAP>(uintptr_t(10));
inline const HBITMAP HBMMENU_POPUP_MINIMIZE = reinterpret_cast<HBITMAP>(uintptr_t(11));

// Which fields of MENUITEMINFO a call reads or fills.
enum : UINT {
    MIIM_STATE = 0x0001,
    MIIM_ID = 0x0002,
    MIIM_TYPE = 0x0010,    // fType and, for a string item, the text
    MIIM_STRING = 0x0040,  // the text alone
    MIIM_BITMAP = 0x0080,  // hbmpItem; needs the long record
    MIIM_FTYPE = 0x0100,   // fType alone
};

enum : UINT {
    MFT_STRING = 0x0000,
    MFT_SEPARATOR = 0x0800,
};

enum : UINT {
    MFS_ENABLED = 0x0000,
    MFS_GRAYED = 0x0003,
    MFS_DISABLED = MFS_GRAYED,
};

// Flags of DeleteMenu.
enum : UINT {
    MF_BYCOMMAND = 0x0000,
    MF_BYPOSITION = 0x0400,
    MF_ENABLED = 0x0000,
    MF_GRAYED = 0x0001,
    MF_DISABLED = 0x0002,
};

// The two record lengths a caller may give in cbSize: the long one carries
// hbmpItem, the short one ends before it.
constexpr UINT MenuItemInfoSize = 48;
constexpr UINT MenuItemInfoShortSize = 44;

struct MENUITEMINFO {
    UINT cbSize = MenuItemInfoSize;
    UINT fMask = 0;
    UINT fType = MFT_STRING;
    UINT fState = MFS_ENABLED;
    UINT wID = 0;
    // The text as UTF-8. Reading: a buffer of cch bytes (the text is cut to
    // cch - 1 and ends with 0), and cch becomes the text's length; a null
    // buffer only asks for that length. Writing: a 0-terminated text.
    char* dwTypeData = nullptr;
    UINT cch = 0;
    HBITMAP hbmpItem = nullptr;
};

// -1 for an unknown menu.
int GetMenuItemCount(HMENU menu);
// `item` is a position when `byPosition`, else a command identifier. All
// return false for an unknown menu or item, a bad cbSize, or MIIM_BITMAP in
// a short record.
bool GetMenuItemInfo(HMENU menu, UINT item, bool byPosition, MENUITEMINFO* info);
bool SetMenuItemInfo(HMENU menu, UINT item, bool byPosition, const MENUITEMINFO* info);
// Inserts before `item`; a position past the end appends.
bool InsertMenuItem(HMENU menu, UINT item, bool byPosition, const MENUITEMINFO* info);
// `flags`: MF_BYCOMMAND or MF_BYPOSITION.
bool DeleteMenu(HMENU menu, UINT item, UINT flags);

// The window's own copy of the system menu, made on first use from its styles
// and state (restore, move, size, minimise, maximise, a separator and close).
// `revert` throws that copy away and returns null; the next call makes a new
// one. Null for a window that is not one.
HMENU GetSystemMenu(HWND window, bool revert);
// Brings the enabled state of the window's system menu items in line with its
// styles and state, as before the menu is shown.
void UpdateSystemMenu(HWND window);

// Shows the system menu of `window` at the screen point and returns the
// chosen command, 0 when none was chosen. Installed by the menu code; until
// then asking for the system menu shows nothing.
using TSystemMenuPopup = std::function<UINT(HWND window, HMENU menu, TPoint at)>;
void SetSystemMenuPopup(TSystemMenuPopup popup);
// Opens the window's system menu at `at` (screen) and sends the chosen
// command as WM_SYSCOMMAND. False when no popup is installed.
bool TrackSystemMenu(HWND window, TPoint at);
