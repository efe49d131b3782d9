/*
 * Looks at the X server through a display connection of its own, so that a test can compare what
 * really reached the screen with what the program believes it drew. OpenX11Screen comes first: the
 * connection it keeps is shared by the functions below, and those that talk through it report
 * failure while it is null. Pixel reads go to the root window, while window queries take plain X
 * ids, which X11WindowOfSdl supplies for SDL windows. Functions that change something on the
 * server end with XSync, so that the effect and any error have arrived before the caller goes on.
 */
#include "x11_screen.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

Display* display = nullptr;
// The handler that was installed before ours. It is also the mark that ours is in place, so it
// stays set when the display is closed.
XErrorHandler defaultErrorHandler = nullptr;

// A window can go between the moment its id is read and the request that
// names it (a splash or drop-down closing while the test looks); Xlib's
// default handler would end the program for that.
int IgnoreVanishedWindow(Display* from, XErrorEvent* error) {
    // These two codes mean that the named window or drawable no longer exists. Other errors go on
    // to the earlier handler, so real mistakes in a request still show.
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    return defaultErrorHandler ? defaultErrorHandler(from, error) : 0;
}

// The state in the window's WM_STATE, which only a window manager sets, and
// only on the windows it manages.
std::optional<long> WindowManagerState(::Window window) {
    // With True the atom is looked up and not created; None means that no client has named
    // WM_STATE so far, so no window can carry it.
    const Atom state = XInternAtom(display, "WM_STATE", True);
    if (state == None) return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<long> found;
    // Xlib hands over 32-bit property items as an array of long, even where long has 64 bits,
    // hence the cast below. A property of another type gives a count of 0 and leaves the result
    // empty.
    if (XGetWindowProperty(display, window, state, 0, 2, False, state, &type, &format, &count, &after, &data) ==
            Success &&
        data && count >= 1)
        found = reinterpret_cast<long*>(data)[0];
    if (data) XFree(data);
    return found;
}

}  // namespace

bool OpenX11Screen() {
    if (!display) display = XOpenDisplay(nullptr);
    // Xlib has one error handler for the whole process. Installing it a second time, after a close
    // and reopen, would save our own handler as the earlier one, and it would then call itself
    // without end.
    if (display && !defaultErrorHandler) defaultErrorHandler = XSetErrorHandler(IgnoreVanishedWindow);
    return display != nullptr;
}

void CloseX11Screen() {
    if (display) XCloseDisplay(display);
    display = nullptr;
}

unsigned long X11ScreenPixel(int x, int y) {
    // The failure value cannot be mistaken for a colour, since real pixels are masked to 24 bits.
    if (!display) return 0xFFFFFFFF;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xFFFFFFFF;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

std::vector<uint32_t> X11ScreenPixels(int x, int y, int width, int height) {
    if (!display || width <= 0 || height <= 0) return {};
    // Only what lies on the screen is read; the rest stays black.
    const int screen = DefaultScreen(display);
    // XGetImage on the root window fails with BadMatch when the area reaches past the screen, and
    // the error handler does not swallow that code, so the area is clipped first.
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, DisplayWidth(display, screen));
    const int bottom = std::min(y + height, DisplayHeight(display, screen));
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0);
    if (right <= left || bottom <= top) return pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), left, top, unsigned(right - left),
                              unsigned(bottom - top), AllPlanes, ZPixmap);
    if (!image) return {};
    // Rows and columns are screen coordinates, and the result is indexed from the requested
    // corner. With x = -2 and width 4, screen column 0 lands at index 2 of its row, and the two
    // entries before it stay 0.
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column)
            pixels[size_t(row - y) * size_t(width) + size_t(column - x)] =
                uint32_t(XGetPixel(image, column - left, row - top) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

unsigned long X11WindowOfSdl(unsigned sdlWindowId) {
    SDL_Window* window = SDL_GetWindowFromID(sdlWindowId);
    SDL_SysWMinfo info;
    // SDL reads the version in the structure to learn which layout the caller was built with, so
    // it has to be filled in before the query.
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

// Maps 1 x 1 probe windows until one of them is given a WM_STATE or the time is up. With ms = 1000
// and no answer, probes go out at about 0, 300, 600 and 900 ms, the last wait being cut short at
// 1000. With ms = 0 no probe is made and the result is false.
bool X11WindowManagerTakesNewWindows(int ms) {
    if (!display) return false;
    using TClock = std::chrono::steady_clock;
    const auto end = TClock::now() + std::chrono::milliseconds(ms);
    std::vector<::Window> probes;
    bool managed = false;
    while (!managed && TClock::now() < end) {
        // A window manager that is still starting can read a map request into
        // its queue and then sleep on its connection until something else
        // arrives; the next probe's request is that something.
        const ::Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        probes.push_back(probe);
        XMapWindow(display, probe);
        XFlush(display);
        const auto retry = std::min(end, TClock::now() + std::chrono::milliseconds(300));
        while (!managed && TClock::now() < retry) {
            // Earlier probes are asked again too, since the window manager may get to any of them
            // first.
            for (const ::Window each : probes) managed = managed || WindowManagerState(each).has_value();
            if (!managed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // The probes live until here because destroying one early would take away a window the manager
    // may be about to accept.
    for (const ::Window probe : probes) XDestroyWindow(display, probe);
    XSync(display, False);
    return managed;
}

// An empty state compares unequal to IconicState, so a window without WM_STATE counts as not
// iconified.
bool X11WindowIsIconic(unsigned long window) { return display && WindowManagerState(window) == IconicState; }

bool X11WindowOverridesRedirect(unsigned long window) {
    XWindowAttributes attributes;
    return display && XGetWindowAttributes(display, window, &attributes) && attributes.override_redirect;
}

unsigned long X11TransientFor(unsigned long window) {
    ::Window owner = 0;
    if (!display || !XGetTransientForHint(display, window, &owner)) return 0;
    return owner;
}

bool X11RequestOnGoneWindow() {
    if (!display) return false;
    const ::Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display, gone);
    XMapWindow(display, gone);
    // The map request names a destroyed window, so the server answers BadWindow. XSync makes that
    // error reach the handler before the function returns, and not during some later call.
    XSync(display, False);
    return true;
}

bool X11DestroyWindow(unsigned long window) {
    if (!display) return false;
    XDestroyWindow(display, window);
    XSync(display, False);
    return true;
}

bool X11WindowPlace(unsigned long window, int& left, int& top, int& width, int& height) {
    XWindowAttributes attributes;
    if (!display || !XGetWindowAttributes(display, window, &attributes)) return false;
    ::Window child = 0;
    // The position in the attributes is relative to the parent, which may be a window manager's
    // frame. Translating the window's own origin to the root gives the place on the screen.
    if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}
