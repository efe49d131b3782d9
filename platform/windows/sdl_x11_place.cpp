// Apart from the window system's headers: Xlib's macros clash with their names.
#include "platform/windows/sdl_x11_place.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

using TTranslateCoordinates = Bool (*)(Display*, ::Window, ::Window, int, int, int*, int*, ::Window*);
using TQueryPointer = Bool (*)(Display*, ::Window, ::Window*, ::Window*, int*, int*, int*, int*, unsigned*);

// SDL loads Xlib itself, so the functions are taken from where SDL put them.
template <typename TFunction>
TFunction XlibFunctionOfSdl(const char* name) {
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    return xlib ? reinterpret_cast<TFunction>(dlsym(xlib, name)) : nullptr;
}

Display* X11DisplayOf(SDL_Window* window, ::Window& x11Window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    x11Window = info.info.x11.window;
    return info.info.x11.display;
}

}  // namespace

bool X11WindowOrigin(SDL_Window* window, int& left, int& top) {
    ::Window x11Window = 0;
    Display* display = X11DisplayOf(window, x11Window);
    if (!display) return false;
    static const auto translateCoordinates = XlibFunctionOfSdl<TTranslateCoordinates>("XTranslateCoordinates");
    if (!translateCoordinates) return false;
    const ::Window root = DefaultRootWindow(display);
    ::Window child = 0;
    return translateCoordinates(display, x11Window, root, 0, 0, &left, &top, &child) != 0;
}

// SDL's own answer is what it last heard of the pointer's raw motion, which
// a pointer moved by warping (as input tools and remote desktops do) never
// sends: the server is asked.
bool X11PointerPosition(SDL_Window* window, int& x, int& y) {
    ::Window x11Window = 0;
    Display* display = X11DisplayOf(window, x11Window);
    if (!display) return false;
    static const auto queryPointer = XlibFunctionOfSdl<TQueryPointer>("XQueryPointer");
    if (!queryPointer) return false;
    ::Window root = 0, child = 0;
    int windowX = 0, windowY = 0;
    unsigned mask = 0;
    return queryPointer(display, x11Window, &root, &child, &x, &y, &windowX, &windowY, &mask) != 0;
}
