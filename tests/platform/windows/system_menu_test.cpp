/*
 * Checks the system menu that a window hands out: its standard items, how their states follow the
 * window, the calls that read, insert and delete items, and how the menu is opened. GetSystemMenu
 * gives a window's own menu, which the tests then read or change through MENUITEMINFO records. The
 * record's mask says which fields take part in a call, and a flag says whether an item is named by
 * position or by command. Opening goes through a popup function that the test installs and removes
 * again; the command it returns is carried out on the window.
 */
#include <gtest/gtest.h>

#include "frame_fixture.h"
#include "platform/rtl/keys.h"
#include "platform/windows/system_menu.h"

namespace {

// One menu item copied out of its record, so that it can be compared after the text buffer is
// gone.
struct TItem {
    UINT Id = 0;
    UINT Type = 0;
    UINT State = 0;
    String Text;
    HBITMAP Bitmap = nullptr;
};

// Reads by position, which also reaches the separator, whose identifier is 0. The text goes into a
// local buffer and is copied into the String on return. A failed read marks the test as failed but
// still returns an item.
TItem ReadItem(HMENU menu, UINT position) {
    char text[256] = {};
    MENUITEMINFO info;
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_BITMAP;
    info.dwTypeData = text;
    info.cch = sizeof text;
    EXPECT_TRUE(GetMenuItemInfo(menu, position, true, &info)) << position;
    return {info.wID, info.fType, info.fState, text, info.hbmpItem};
}

// Looks the item up by command, not position, so it holds when items are inserted or removed.
// Enabled means that the grayed bit is clear.
bool Enabled(HMENU menu, UINT id) {
    MENUITEMINFO info;
    info.fMask = MIIM_STATE;
    EXPECT_TRUE(GetMenuItemInfo(menu, id, false, &info)) << std::hex << id;
    return (info.fState & MFS_GRAYED) == 0;
}

class SystemMenu : public TFrameTest {};

}  // namespace

TEST_F(SystemMenu, HoldsTheSevenStandardItems) {
    HWND window = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(50, 50, 300, 200));
    HMENU menu = GetSystemMenu(window, false);
    ASSERT_NE(menu, nullptr);
    // Asking twice gives the same handle, so changes made through one stay visible through the
    // other.
    EXPECT_EQ(GetSystemMenu(window, false), menu);
    ASSERT_EQ(GetMenuItemCount(menu), 7);
    struct TExpected {
        UINT Id;
        UINT Type;
        const char* Text;
        HBITMAP Bitmap;
    };
    const TExpected expected[] = {
        {SC_RESTORE, MFT_STRING, "&Restore", HBMMENU_POPUP_RESTORE},
        {SC_MOVE, MFT_STRING, "&Move", nullptr},
        {SC_SIZE, MFT_STRING, "&Size", nullptr},
        {SC_MINIMIZE, MFT_STRING, "Mi&nimize", HBMMENU_POPUP_MINIMIZE},
        {SC_MAXIMIZE, MFT_STRING, "Ma&ximize", HBMMENU_POPUP_MAXIMIZE},
        {0, MFT_SEPARATOR, "", nullptr},
        {SC_CLOSE, MFT_STRING, "&Close\tAlt+F4", HBMMENU_POPUP_CLOSE},
    };
    for (UINT i = 0; i < 7; ++i) {
        const TItem item = ReadItem(menu, i);
        EXPECT_EQ(item.Id, expected[i].Id) << i;
        EXPECT_EQ(item.Type, expected[i].Type) << i;
        EXPECT_EQ(item.Text, expected[i].Text) << i;
        EXPECT_EQ(item.Bitmap, expected[i].Bitmap) << i;
    }
}

TEST_F(SystemMenu, ItemStatesFollowTheWindowsStylesAndState) {
    // Show is the command passed to ShowWindow; the flags after it tell which items must be
    // enabled. A maximised window offers Restore and Minimize but not Move or Size, and a plain
    // dialog offers Move alone. Close is expected in every case and has no column.
    struct TCase {
        DWORD Style;
        int Show;
        bool Restore, Move, Size, Minimize, Maximize;
    };
    const TCase cases[] = {
        {WS_OVERLAPPEDWINDOW, SW_SHOWNORMAL, false, true, true, true, true},
        {WS_OVERLAPPEDWINDOW, SW_MAXIMIZE, true, false, false, true, false},
        {WS_OVERLAPPEDWINDOW, SW_MINIMIZE, true, false, false, false, true},
        {WS_CAPTION | WS_SYSMENU, SW_SHOWNORMAL, false, true, false, false, false},
        {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, SW_SHOWNORMAL, false, true, false, true, false},
    };
    for (const TCase& c : cases) {
        HWND window = MakeWindow(c.Style, Bounds(60, 60, 300, 200));
        ShowWindow(window, c.Show);
        ProcessPendingMessages();
        HMENU menu = GetSystemMenu(window, false);
        // Brings the item states into line with the window, so it has to come after the window is
        // shown in its new state.
        UpdateSystemMenu(window);
        SCOPED_TRACE(testing::Message() << std::hex << c.Style << " show " << c.Show);
        EXPECT_EQ(Enabled(menu, SC_RESTORE), c.Restore);
        EXPECT_EQ(Enabled(menu, SC_MOVE), c.Move);
        EXPECT_EQ(Enabled(menu, SC_SIZE), c.Size);
        EXPECT_EQ(Enabled(menu, SC_MINIMIZE), c.Minimize);
        EXPECT_EQ(Enabled(menu, SC_MAXIMIZE), c.Maximize);
        EXPECT_TRUE(Enabled(menu, SC_CLOSE));
        DestroyWindow(window);
    }
}

TEST_F(SystemMenu, TextIsCutToTheCallersBufferWithoutSplittingACharacter) {
    HWND window = MakeWindow(WS_OVERLAPPEDWINDOW, Bounds(0, 0, 200, 100));
    HMENU menu = GetSystemMenu(window, false);
    MENUITEMINFO info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<char*>("Fermer \xC3\xA9l\xC3\xA9gamment");  // "é" is two bytes
    ASSERT_TRUE(SetMenuItemInfo(menu, SC_CLOSE, false, &info));

    MENUITEMINFO ask;
    ask.fMask = MIIM_STRING;
    ASSERT_TRUE(GetMenuItemInfo(menu, SC_CLOSE, false, &ask));
    // Seven bytes for "Fermer " and twelve for the rest, in which each é counts as two: 19,
    // without the closing zero.
    EXPECT_EQ(ask.cch, 19u) << "a null buffer asks for the length in bytes";

    char buffer[9];
    // The filler shows that the call ends the text with a zero itself.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    ask.dwTypeData = buffer;
    // The length query left 19 in cch, so the real buffer size has to be put back before the text
    // is fetched.
    ask.cch = sizeof buffer;
    ASSERT_TRUE(GetMenuItemInfo(menu, SC_CLOSE, false, &ask));
    EXPECT_STREQ(buffer, "Fermer ") << "the cut falls before the two-byte character";
    // Nine bytes leave room for eight and a zero. "Fermer " takes seven, and the next character
    // would need bytes eight and nine, so seven are copied and cch reports that number.
    EXPECT_EQ(ask.cch, 7u);
}

TEST_F(SystemMenu, RecordsOfTheWrongSizeOrMaskAreRefused) {
    HWND window = MakeWindow(WS_OVERLAPPEDWINDOW, Bounds(0, 0, 200, 100));
    HMENU menu = GetSystemMenu(window, false);
    MENUITEMINFO info;
    info.fMask = MIIM_STATE;
    // The shorter record is accepted as long as the mask asks for no field beyond its end, so the
    // state can be read but the bitmap cannot.
    info.cbSize = MenuItemInfoShortSize;
    EXPECT_TRUE(GetMenuItemInfo(menu, SC_MOVE, false, &info));
    info.fMask = MIIM_STATE | MIIM_BITMAP;
    EXPECT_FALSE(GetMenuItemInfo(menu, SC_MOVE, false, &info)) << "the short record has no bitmap";
    info.cbSize = 40;
    info.fMask = MIIM_STATE;
    EXPECT_FALSE(GetMenuItemInfo(menu, SC_MOVE, false, &info));
    // With size and mask right again, the refusals that follow come from the item, the menu or the
    // missing record.
    info.cbSize = MenuItemInfoSize;
    EXPECT_FALSE(GetMenuItemInfo(menu, 0x1234, false, &info)) << "unknown identifier";
    // Seven items have the positions 0 to 6.
    EXPECT_FALSE(GetMenuItemInfo(menu, 7, true, &info)) << "position past the end";
    EXPECT_FALSE(GetMenuItemInfo(nullptr, 0, true, &info));
    EXPECT_FALSE(GetMenuItemInfo(menu, 0, true, nullptr));
    // -1 means that the handle names no menu, as distinct from 0 for an empty one.
    EXPECT_EQ(GetMenuItemCount(reinterpret_cast<HMENU>(uintptr_t(0xDEAD))), -1);
}

TEST_F(SystemMenu, ItemsAreInsertedDeletedAndEnabled) {
    HWND window = MakeWindow(WS_OVERLAPPEDWINDOW, Bounds(0, 0, 200, 100));
    HMENU menu = GetSystemMenu(window, false);
    MENUITEMINFO info;
    info.fMask = MIIM_ID | MIIM_TYPE;
    info.fType = MFT_STRING;
    info.wID = 0x100;
    info.dwTypeData = const_cast<char*>("&About");
    // Close stood at position 6; the new item takes that place and Close moves to 7, so the item
    // appended next lands at 8.
    ASSERT_TRUE(InsertMenuItem(menu, SC_CLOSE, false, &info)) << "before Close";
    EXPECT_EQ(ReadItem(menu, 6).Id, 0x100u);
    info.wID = 0x101;
    ASSERT_TRUE(InsertMenuItem(menu, 1000, true, &info)) << "past the end appends";
    EXPECT_EQ(ReadItem(menu, 8).Id, 0x101u);
    EXPECT_FALSE(InsertMenuItem(menu, 0x999, false, &info)) << "unknown identifier";

    EXPECT_TRUE(DeleteMenu(menu, 0x101, MF_BYCOMMAND));
    // Position 0 is Restore. Nine items less two leaves seven, now with Move in front.
    EXPECT_TRUE(DeleteMenu(menu, 0, MF_BYPOSITION));
    EXPECT_FALSE(DeleteMenu(menu, 0x101, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(menu), 7);
    EXPECT_EQ(ReadItem(menu, 0).Id, UINT(SC_MOVE));
}

TEST_F(SystemMenu, RevertThrowsTheCopyAway) {
    HWND window = MakeWindow(WS_OVERLAPPEDWINDOW, Bounds(0, 0, 200, 100));
    HMENU menu = GetSystemMenu(window, false);
    while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
    // Reverting returns null, not the fresh menu; the next plain call makes that one with its
    // seven items.
    EXPECT_EQ(GetSystemMenu(window, true), nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), -1) << "the old handle names no menu any more";
    EXPECT_EQ(GetMenuItemCount(GetSystemMenu(window, false)), 7);
    EXPECT_EQ(GetSystemMenu(reinterpret_cast<HWND>(uintptr_t(0xDEAD)), false), nullptr);
}

// A program copies one window's system menu into another's, renumbering
// the commands, the way a taskbar menu is kept in step with a form.
TEST_F(SystemMenu, OneMenuCopiesIntoAnother) {
    HWND form = MakeWindow(WS_OVERLAPPEDWINDOW, Bounds(0, 0, 200, 100));
    HWND application = MakeWindow(WS_OVERLAPPEDWINDOW, Bounds(0, 0, 200, 100));
    HMENU source = GetSystemMenu(form, false);
    HMENU target = GetSystemMenu(application, false);
    while (GetMenuItemCount(target) > 0) DeleteMenu(target, 0, MF_BYPOSITION);
    for (int i = 0; i < GetMenuItemCount(source); ++i) {
        char text[256];
        MENUITEMINFO info;
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_BITMAP | MIIM_FTYPE;
        info.dwTypeData = text;
        // Goes in as the size of the buffer and comes back as the length of the text, so each
        // round starts with a new record.
        info.cch = sizeof text;
        ASSERT_TRUE(GetMenuItemInfo(source, UINT(i), true, &info));
        if (info.wID == SC_MOVE) info.wID = 0xFFF5;
        // The current count is one past the last position, so the items are appended and keep
        // their order.
        ASSERT_TRUE(InsertMenuItem(target, UINT(GetMenuItemCount(target)), true, &info));
    }
    ASSERT_EQ(GetMenuItemCount(target), 7);
    EXPECT_EQ(ReadItem(target, 1).Id, 0xFFF5u);
    EXPECT_EQ(ReadItem(target, 1).Text, "&Move");
    EXPECT_EQ(ReadItem(target, 5).Type, UINT(MFT_SEPARATOR));
    EXPECT_EQ(ReadItem(target, 6).Bitmap, HBMMENU_POPUP_CLOSE);
    // The gray state was copied along with the item: Restore is disabled for a window that is
    // neither minimised nor maximised.
    EXPECT_FALSE(Enabled(target, SC_RESTORE));
}

TEST_F(SystemMenu, TheIconOpensTheMenuThroughTheInstalledPopup) {
    HWND window = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(100, 100, 300, 200));
    HMENU shown = nullptr;
    // Starts as true so that the false checked below can only come from the popup. The test never
    // calls UpdateSystemMenu, so the states must be refreshed before the popup is called.
    bool restoreEnabled = true;
    SetSystemMenuPopup([&](HWND w, HMENU menu, TPoint) -> UINT {
        EXPECT_EQ(w, window);
        shown = menu;
        restoreEnabled = Enabled(menu, SC_RESTORE);
        return SC_MAXIMIZE;
    });
    Click(FindHit(window, HTSYSMENU));
    // The popup captures local variables by reference and has to be removed before they go out of
    // scope.
    SetSystemMenuPopup(nullptr);
    EXPECT_EQ(shown, GetSystemMenu(window, false));
    EXPECT_FALSE(restoreEnabled);
    EXPECT_TRUE(IsZoomed(window)) << "the chosen command came as WM_SYSCOMMAND";
}

TEST_F(SystemMenu, AltSpaceOpensItBelowTheCaption) {
    HWND window = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(100, 100, 300, 200));
    SetActiveWindow(window);
    TPoint at;
    // Counts the calls, because the Alt release after the space must not open the menu a second
    // time.
    int opened = 0;
    SetSystemMenuPopup([&](HWND, HMENU, TPoint point) -> UINT {
        ++opened;
        at = point;
        // 0 means that nothing was chosen, so no command is sent and the window stays.
        return 0;
    });
    Screen->KeyDown(VK_MENU);
    Screen->TypeText(" ");
    Screen->KeyUp(VK_MENU);
    ProcessPendingMessages();
    SetSystemMenuPopup(nullptr);
    EXPECT_EQ(opened, 1);
    // The client origin turned into screen coordinates: the point just under the caption where the
    // menu is expected.
    TPoint client{0, 0};
    ClientToScreen(window, &client);
    EXPECT_EQ(at, client) << "below the caption, at the client area's left edge";
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(SystemMenu, WithoutAPopupNothingOpens) {
    HWND window = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(100, 100, 300, 200));
    // With no popup installed, tracking reports false, and the click below must return with the
    // window where it was.
    EXPECT_FALSE(TrackSystemMenu(window, {110, 110}));
    const TRect before = WindowRect(window);
    Click(FindHit(window, HTSYSMENU));
    EXPECT_EQ(WindowRect(window), before);
}
