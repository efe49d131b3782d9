#pragma once
// The X server's own picture, read apart from the window system's headers
// (Xlib's macros clash with their names).

// False when no X display can be opened.
bool OpenX11Screen();
void CloseX11Screen();
// 0xRRGGBB of the screen's pixel on a true-colour screen, or 0xFFFFFFFF
// when it cannot be read.
unsigned long X11ScreenPixel(int x, int y);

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
