#pragma once
// X protocol errors under SDL's X11 video driver: logged and let pass
// instead of ending the program, as Xlib's own handler does.

// Takes over X errors when SDL's video runs on X11; nothing on another driver.
void PassX11Errors();
// The X errors let pass since the program started.
unsigned long PassedX11Errors();
