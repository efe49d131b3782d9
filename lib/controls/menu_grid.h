#pragma once
// Opening and closing of menu grids, the library-wide menu state that the
// keyboard, the mouse and the hooks share, selection and scrolling inside a
// grid, and its hit tests.
#include "platform/rtl/geometry.h"
#include "platform/windows/window_types.h"

class TQzCustomMenu;
class TQzMenuItem;

// One set per program, main thread only.
struct TQzMenuState {
    // The menu in menu mode: a popup is open, or a bar has a selection.
    TQzCustomMenu* ActiveMenu = nullptr;
    // The grid that receives the keyboard; nil until the menu is entered by keyboard.
    TQzMenuItem* CurrentLevel = nullptr;
    // Re-activated when the menu closes.
    HWND PreviousActiveWindow = nullptr;
    // Set whenever a popup's root closes; cleared when its Popup call returns.
    bool PopupClosed = false;
};
TQzMenuState& MenuState();

// Lays out a submenu or popup grid for the desktop; the size its window
// takes (shorter than the content when it scrolls).
TSize LayoutDropGrid(TQzMenuItem* g);
// Opens the grid of `g` with child `index` selected (-1: none). Without
// `animate` a submenu window is made and laid out but not shown.
bool OpenGrid(TQzMenuItem* g, int index, bool animate);
void CloseGrid(TQzMenuItem* g);
// Every open level below `g`, deepest first.
void CloseChildren(TQzMenuItem* g);
// Closes `g` and makes its parent the current level.
void CloseLevel(TQzMenuItem* g);
// Ends menu mode and closes every submenu.
void CloseMenu(TQzCustomMenu* menu, bool restoreFocus);
// Ends menu mode of a bar without closing it.
void LeaveMenuMode(TQzCustomMenu* menu);
void OpenBar(TQzCustomMenu* menu, int index);

void SetHotIndex(TQzMenuItem* g, int index, bool scrollIntoView);
void SetHoverIndex(TQzMenuItem* g, int index);
// Whether the scroll position changed.
bool ScrollIntoView(TQzMenuItem* g, int index);
void ScrollBack(TQzMenuItem* g);
void ScrollForward(TQzMenuItem* g);
void UpdatePanelButtons(TQzMenuItem* g);
// Repaints one child's place (shifted by the scroll position) at once.
void InvalidateChild(TQzMenuItem* g, int index);
void InvalidateButton(TQzMenuItem* g, int button);

// The shown child under a client point, or -1.
int ItemAt(TQzMenuItem* g, TPoint point);
// 4 or 5 for a scroll button, 1 to 3 for an MDI button, else 0.
int ButtonAt(TQzMenuItem* g, TPoint point);
// The first shown child spanning the inner area's start (end) line along the
// grid's direction; `exact` tells whether its start (end) lies on it.
int EdgeItem(TQzMenuItem* g, bool atStart, bool& exact);
// The client area less the insets.
TRect InnerRect(TQzMenuItem* g);
// A child's rectangle shifted by the grid's scroll position.
TRect ShiftedItemRect(TQzMenuItem* g, int index);
