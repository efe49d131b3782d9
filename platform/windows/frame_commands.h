#pragma once
// What the frame does by default: a press on the caption, a border, a
// caption button, the system-menu icon or a scroll bar becomes the matching
// system command or scroll-bar drag, and the system commands move, size,
// minimise, maximise, restore and close the window. DefWindowProc asks
// FrameDefWindowProc first.
#include "platform/graphics/gdi_types.h"
#include "platform/windows/window_types.h"

// WM_SYSCOMMAND values beside the SC_ ones of messages.h: the system menu
// opened with the mouse (lParam the screen point).
enum : WPARAM { SC_MOUSEMENU = 0xF090 };

// True when the message was handled, with its answer in `result`.
bool FrameDefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The caption button held down (HTMINBUTTON, HTMAXBUTTON, HTCLOSE, HTHELP)
// while the pointer is on it, else HTNOWHERE: the frame draws it pushed.
LRESULT PressedCaptionButton(HWND window);

// The frame draws the caption's icon through this: the picture of a window,
// in `place` (window coordinates of a DC on the whole window).
void PaintCaptionIcon(HWND window, HDC windowDC, const TRect& place);
