#pragma once
// The X connection SDL's X11 video driver reads its events from, which a
// wait for them watches.
struct SDL_Window;

class TX11EventSource {
public:
    // The connection of the display `window` is on; none on another driver.
    explicit TX11EventSource(SDL_Window* window);

    // The connection's descriptor, -1 when there is none.
    int Descriptor() const { return FDescriptor; }
    // Hands the server the requests Xlib holds back, and answers whether
    // events it has read already wait in its queue, where no wait on the
    // descriptor sees them.
    bool FlushAndCheckQueued() const;

private:
    void* FDisplay = nullptr;  // SDL's Display
    int FDescriptor = -1;
};
