// Apart from the window system's headers: Xlib's macros clash with their names.
#include "platform/windows/sdl_x11_events.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

struct TXlibQueue {
    int (*Flush)(Display*) = nullptr;
    int (*EventsQueued)(Display*, int) = nullptr;
};

// SDL loads Xlib itself, so its functions are taken from where SDL put them.
const TXlibQueue& XlibQueueOfSdl() {
    // Looked up once and kept for good: the first call has to come after SDL has loaded Xlib, or
    // the pointers stay null for the rest of the run.
    static const TXlibQueue queue = [] {
        TXlibQueue found;
        if (void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD)) {
            found.Flush = reinterpret_cast<decltype(found.Flush)>(dlsym(xlib, "XFlush"));
            found.EventsQueued = reinterpret_cast<decltype(found.EventsQueued)>(dlsym(xlib, "XEventsQueued"));
        }
        return found;
    }();
    return queue;
}

}  // namespace

TX11EventSource::TX11EventSource(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL fills in the info only when told which version of the struct the caller was built with.
    SDL_VERSION(&info.version);
    const TXlibQueue& queue = XlibQueueOfSdl();
    // Each way out here leaves the display null and the descriptor at -1.
    if (!window || !queue.Flush || !queue.EventsQueued || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    FDisplay = info.info.x11.display;
    FDescriptor = ConnectionNumber(info.info.x11.display);
}

bool TX11EventSource::FlushAndCheckQueued() const {
    if (!FDisplay) return false;
    const TXlibQueue& queue = XlibQueueOfSdl();
    Display* display = static_cast<Display*>(FDisplay);
    // A request still held back would get no answer while the caller sleeps on the descriptor.
    queue.Flush(display);
    // QueuedAlready counts without reading from the connection.
    return queue.EventsQueued(display, QueuedAlready) > 0;
}
