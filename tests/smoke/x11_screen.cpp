#include "x11_screen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

Display* display = nullptr;

}  // namespace

bool OpenX11Screen() {
    if (!display) display = XOpenDisplay(nullptr);
    return display != nullptr;
}

void CloseX11Screen() {
    if (display) XCloseDisplay(display);
    display = nullptr;
}

unsigned long X11ScreenPixel(int x, int y) {
    if (!display) return 0xFFFFFFFF;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xFFFFFFFF;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

unsigned long X11WindowOfSdl(unsigned sdlWindowId) {
    SDL_Window* window = SDL_GetWindowFromID(sdlWindowId);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

bool X11WindowManagerRuns() {
    if (!display) return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success &&
                       count == 1;
    if (data) XFree(data);
    return found;
}

bool X11WindowIsIconic(unsigned long window) {
    if (!display) return false;
    const Atom state = XInternAtom(display, "WM_STATE", True);
    if (state == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool iconic = false;
    if (XGetWindowProperty(display, window, state, 0, 2, False, state, &type, &format, &count, &after, &data) == Success &&
        data && count >= 1)
        iconic = reinterpret_cast<long*>(data)[0] == IconicState;
    if (data) XFree(data);
    return iconic;
}

bool X11WindowOverridesRedirect(unsigned long window) {
    XWindowAttributes attributes;
    return display && XGetWindowAttributes(display, window, &attributes) && attributes.override_redirect;
}

unsigned long X11TransientFor(unsigned long window) {
    ::Window owner = 0;
    if (!display || !XGetTransientForHint(display, window, &owner)) return 0;
    return owner;
}
