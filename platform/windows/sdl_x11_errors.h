#pragma once
// X protocol errors under SDL's X11 video driver: logged and let pass
// instead of ending the program, as Xlib's own handler does. A lost
// connection to the display still ends it, noted for the way out.

// Takes over X errors and the loss of the display when SDL's video runs on
// X11; nothing on another driver.
void PassX11Errors();
// The X errors let pass since the program started.
unsigned long PassedX11Errors();
// Whether the connection to the X display was lost: the program is ending,
// and SDL's video must not be asked anything more.
bool X11DisplayLost();
