#include "x11_screen.h"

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
