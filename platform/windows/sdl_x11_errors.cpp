// Apart from the window system's headers: Xlib's macros clash with their names.
#include "platform/windows/sdl_x11_errors.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

std::atomic<unsigned long> passedX11Errors{0};
std::atomic<bool> displayLost{false};
using TGetXErrorText = int (*)(Display*, int, char*, int);
TGetXErrorText getXErrorText = nullptr;

// A request can name a window that is gone by the time the server reads it
// (one the window manager still takes in as the program drops it, the
// owner a closed box was transient for). That is no reason to end the
// program, which is what Xlib's own handler does.
int PassX11Error(Display* display, XErrorEvent* error) {
    ++passedX11Errors;
    char text[160] = "";
    if (getXErrorText) getXErrorText(display, error->error_code, text, int(sizeof text));
    std::fprintf(stderr, "X error let pass: %s (request %d.%d, resource 0x%lx)\n", text, int(error->request_code),
                 int(error->minor_code), error->resourceid);
    return 0;
}

// The server has gone (it ended, or the connection to it broke). Xlib ends
// the program once this returns; the window system's teardown on the way
// out must not ask SDL anything more, since SDL would wait for the dead
// server's answers for ever.
int NoteX11DisplayLost(Display*) {
    displayLost = true;
    std::fprintf(stderr, "The connection to the X display was lost; the program ends.\n");
    return 0;
}

}  // namespace

// SDL loads Xlib itself, so its functions are taken from where SDL put them.
void PassX11Errors() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;
    using TSetErrorHandler = XErrorHandler (*)(XErrorHandler);
    auto setErrorHandler = reinterpret_cast<TSetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
    getXErrorText = reinterpret_cast<TGetXErrorText>(dlsym(xlib, "XGetErrorText"));
    if (setErrorHandler) setErrorHandler(PassX11Error);
    using TSetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);
    auto setIOErrorHandler = reinterpret_cast<TSetIOErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    if (setIOErrorHandler) setIOErrorHandler(NoteX11DisplayLost);
}

unsigned long PassedX11Errors() { return passedX11Errors; }

bool X11DisplayLost() { return displayLost; }
