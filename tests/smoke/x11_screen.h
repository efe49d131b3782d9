#pragma once
// The X server's own picture, read apart from the window system's headers
// (Xlib's macros clash with their names).

// False when no X display can be opened.
bool OpenX11Screen();
void CloseX11Screen();
// 0xRRGGBB of the screen's pixel on a true-colour screen, or 0xFFFFFFFF
// when it cannot be read.
unsigned long X11ScreenPixel(int x, int y);
