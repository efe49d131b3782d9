// Apart from the window system's headers: Xlib's macros clash with their names.
#include "platform/windows/sdl_x11_place.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

using TTranslateCoordinates = Bool (*)(Display*, ::Window, ::Window, int, int, int*, int*, ::Window*);

// SDL loads Xlib itself, so the function is taken from where SDL put it.
TTranslateCoordinates TranslateCoordinatesOfSdl() {
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    return xlib ? reinterpret_cast<TTranslateCoordinates>(dlsym(xlib, "XTranslateCoordinates")) : nullptr;
}

}  // namespace

bool X11WindowOrigin(SDL_Window* window, int& left, int& top) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    static const TTranslateCoordinates translateCoordinates = TranslateCoordinatesOfSdl();
    if (!translateCoordinates) return false;
    Display* display = info.info.x11.display;
    const ::Window root = DefaultRootWindow(display);
    ::Window child = 0;
    return translateCoordinates(display, info.info.x11.window, root, 0, 0, &left, &top, &child) != 0;
}
