#pragma once
// The X server's own picture, read apart from the window system's headers
// (Xlib's macros clash with their names).
#include <cstdint>
#include <vector>

// False when no X display can be opened.
bool OpenX11Screen();
void CloseX11Screen();
// 0xRRGGBB of the screen's pixel on a true-colour screen, or 0xFFFFFFFF
// when it cannot be read.
unsigned long X11ScreenPixel(int x, int y);
// A part of the screen, 0xRRGGBB row by row, read at once (a read a pixel
// takes a round trip to the server each); empty when it cannot be read.
std::vector<uint32_t> X11ScreenPixels(int x, int y, int width, int height);

// The X window of an SDL window (by SDL's window id), 0 when there is none.
unsigned long X11WindowOfSdl(unsigned sdlWindowId);
// Whether a window manager runs (it announces itself on the root window).
bool X11WindowManagerRuns();
// Whether the window manager takes in a window mapped now, within `ms`:
// announced is not yet ready, a window it starts managing is.
bool X11WindowManagerTakesNewWindows(int ms);
// The window's WM_STATE says it is iconified.
bool X11WindowIsIconic(unsigned long window);
// Whether the window manager leaves the window alone (override-redirect).
bool X11WindowOverridesRedirect(unsigned long window);
// The window the window is transient for, 0 for none.
unsigned long X11TransientFor(unsigned long window);
// Names a window that is gone in a request and waits for the server's
// answer, an X error; false without a display.
bool X11RequestOnGoneWindow();
// Destroys the window, as any client of the server may, and waits until the
// server has; false without a display.
bool X11DestroyWindow(unsigned long window);
// Where the window is on the screen and its size; false when it is gone.
bool X11WindowPlace(unsigned long window, int& left, int& top, int& width, int& height);
