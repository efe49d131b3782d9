#pragma once
// The caret: one for the GUI thread, made by the window that has the focus.
// The window system keeps its owner, place, size and hide count; the owner
// draws it where CaretShownIn says when it paints (and blinks it), so hiding
// and showing it repaint that spot of the owner. Coordinates are the
// owner's client coordinates.
#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"
#include "platform/windows/window_types.h"

// Replaces any caret another window had. `bitmap` is not used: the caret
// is a solid bar. The new caret is hidden until ShowCaret.
bool CreateCaret(HWND window, HBITMAP bitmap, int width, int height);
bool DestroyCaret();
// Hiding counts: the caret shows again once every HideCaret has had its
// ShowCaret. Null means the caret's own window; false for another window.
bool HideCaret(HWND window);
bool ShowCaret(HWND window);
bool SetCaretPos(int x, int y);
bool GetCaretPos(TPoint* point);
UINT GetCaretBlinkTime();
// The caret's rectangle when `window` owns it and it is not hidden.
bool CaretShownIn(HWND window, TRect* rect);
