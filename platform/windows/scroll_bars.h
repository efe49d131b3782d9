#pragma once
// The standard scroll bars of a window (WS_HSCROLL, WS_VSCROLL): a range, a
// page and a position per bar, drawn in the non-client area beside the
// client area, and the mouse work on them. A press on a bar sends WM_HSCROLL
// or WM_VSCROLL to the window (lParam 0, the window's own bar): the scroll
// code in the low word and, for SB_THUMBTRACK and SB_THUMBPOSITION, the
// position in the high word; SB_ENDSCROLL when the button comes up.
#include "platform/graphics/gdi_types.h"
#include "platform/windows/window_types.h"

// Which bar.
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_BOTH = 3 };

// Scroll codes, the low word of WM_HSCROLL and WM_VSCROLL.
enum : Word {
    SB_LINEUP = 0,
    SB_LINELEFT = 0,
    SB_LINEDOWN = 1,
    SB_LINERIGHT = 1,
    SB_PAGEUP = 2,
    SB_PAGELEFT = 2,
    SB_PAGEDOWN = 3,
    SB_PAGERIGHT = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_LEFT = 6,
    SB_BOTTOM = 7,
    SB_RIGHT = 7,
    SB_ENDSCROLL = 8,
};

enum : UINT {
    SIF_RANGE = 0x0001,
    SIF_PAGE = 0x0002,
    SIF_POS = 0x0004,
    // A bar left with nothing to scroll is shown disabled instead of hidden.
    SIF_DISABLENOSCROLL = 0x0008,
    SIF_TRACKPOS = 0x0010,
    SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS,
};

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;  // where a dragged thumb stands; read only
};

// Arrows of EnableScrollBar.
enum : UINT {
    ESB_ENABLE_BOTH = 0,
    ESB_DISABLE_LEFT = 1,
    ESB_DISABLE_UP = 1,
    ESB_DISABLE_RIGHT = 2,
    ESB_DISABLE_DOWN = 2,
    ESB_DISABLE_BOTH = 3,
};

// The page is cut to the range (nMax - nMin + 1) and the position to
// [nMin, nMax - max(nPage - 1, 0)]. A change of range or page shows the bar
// when there is something to scroll and hides it (or, with
// SIF_DISABLENOSCROLL, disables it) when there is not. Returns the position.
int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, bool redraw);
// Fills the fields fMask asks for; false for an unknown window or bar.
bool GetScrollInfo(HWND window, int bar, SCROLLINFO* info);
// Returns the previous position.
int SetScrollPos(HWND window, int bar, int position, bool redraw);
int GetScrollPos(HWND window, int bar);
bool GetScrollRange(HWND window, int bar, int* minimum, int* maximum);
// Sets or clears WS_HSCROLL / WS_VSCROLL and lets the frame follow.
bool ShowScrollBar(HWND window, int bar, bool show);
// `bar` SB_HORZ, SB_VERT or SB_BOTH; `arrows` an ESB_ value. False when
// nothing changed.
bool EnableScrollBar(HWND window, UINT bar, UINT arrows);

// For the frame: paints the window's bars and the corner between them, in
// window coordinates of a DC on the whole window.
void PaintScrollBars(HWND window, HDC windowDC);
// For the frame: the button went down at `screen` on the bar of the hit
// code (HTHSCROLL or HTVSCROLL). Runs until the button comes up, sending the
// scroll messages.
void TrackScrollBar(HWND window, LRESULT hitCode, TPoint screen);
