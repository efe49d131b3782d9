#pragma once
// The display back end: one borderless SDL window per visible top-level
// window, showing that window's back buffer, and SDL's events turned into the
// raw input of the window system. CF_TEXT of the clipboard is bridged to the
// desktop clipboard while it runs.
#include <cstdint>
#include <memory>

#include "platform/windows/backend.h"

class TSdlBackend : public TBackend {
public:
    // Needs a display: DISPLAY or WAYLAND_DISPLAY set (unless QZ_BACKEND is
    // "sdl") and SDL's video up. Null otherwise, or while another SDL back
    // end runs.
    static std::unique_ptr<TSdlBackend> Create();
    // On the video driver SDL is told to use, display or not (SDL's
    // "offscreen" driver runs without one). Null when SDL's video does not start.
    static std::unique_ptr<TSdlBackend> CreateWithDriver(const String& videoDriver);
    ~TSdlBackend() override;

    String Name() const override { return "sdl"; }
    std::vector<TMonitor> Monitors() const override;
    void CreateNativeWindow(HWND window) override;
    void DestroyNativeWindow(HWND window) override;
    void MoveNativeWindow(HWND window, const TRect& bounds) override;
    void ShowNativeWindow(HWND window, bool visible) override;
    void RestackNativeWindows(const std::vector<HWND>& topToBottom) override;
    void SetNativeWindowShape(HWND window, HRGN shape) override;
    void SetNativeWindowTitle(HWND window, const String& title) override;
    void Present(HWND window, HBITMAP buffer, const TRect& dirty) override;
    void SetPointerShape(int shape) override;
    void WarpPointer(TPoint screen) override;
    void SetPointerGrab(bool grab) override;
    void WaitForEvents(int timeoutMs) override;
    void Wake() override;
    HBITMAP CaptureScreen() override;

    // SDL's id of the window showing `window`, 0 when there is none.
    uint32_t NativeWindowId(HWND window) const;

private:
    struct TState;
    explicit TSdlBackend(std::unique_ptr<TState> state);
    std::unique_ptr<TState> FState;
};

// The virtual key of an SDL key: `keycode` (SDL_Keycode) as the layout
// names it, `scancode` (SDL_Scancode) for the position when the layout's
// name is not one the keys have; keypad keys follow NumLock. 0 when the key
// has none.
Word VirtualKeyFromSdl(int32_t keycode, int scancode, bool numLock);
