#pragma once
// Moving and sizing a window with the mouse (or the keyboard) in a modal
// loop, as WM_SYSCOMMAND SC_MOVE and SC_SIZE do by default.
#include "platform/windows/window_types.h"

// Edges of WM_SIZING, and the low bits of SC_SIZE that name the edge dragged.
enum : WPARAM {
    WMSZ_LEFT = 1,
    WMSZ_RIGHT = 2,
    WMSZ_TOP = 3,
    WMSZ_TOPLEFT = 4,
    WMSZ_TOPRIGHT = 5,
    WMSZ_BOTTOM = 6,
    WMSZ_BOTTOMLEFT = 7,
    WMSZ_BOTTOMRIGHT = 8,
};

// `command` is the WM_SYSCOMMAND wParam: SC_MOVE or SC_SIZE, whose low four
// bits say how it started (SC_MOVE + HTCAPTION or SC_SIZE + a WMSZ_ edge:
// with the left button down, which drags until it comes up; 0: from the
// keyboard, where the pointer drives the window until a click or Enter).
// `screen` is where the pointer was. WM_ENTERSIZEMOVE, then WM_MOVING or
// WM_SIZING (lParam a TRect* in screen coordinates the window may change)
// before each step, WM_EXITSIZEMOVE at the end; Esc puts the window back.
// Nothing happens for a minimized or maximized window.
void SizeMoveLoop(HWND window, WPARAM command, TPoint screen);
