#pragma once
// The driver under the window system. A back end only shows pixels and
// delivers raw input: one native window per top-level window, whose picture
// is that window's back buffer; all window behaviour (z-order, focus,
// capture, activation, hit testing, timers, painting) stays in the window
// system, so every back end behaves the same.
//
// The window system calls the back end on the GUI thread, except Wake. The
// back end calls the Raw... functions below on the GUI thread, normally from
// inside WaitForEvents.
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"
#include "platform/windows/window_types.h"

struct TMonitor {
    TRect Bounds;    // screen coordinates
    TRect WorkArea;  // the part windows are maximized into
    bool Primary = false;
    // The density of its pixels; the primary monitor's is the screen's.
    int PixelsPerInch = 96;
};

class TBackend {
public:
    TBackend() = default;
    TBackend(const TBackend&) = delete;
    TBackend& operator=(const TBackend&) = delete;
    virtual ~TBackend() = default;

    virtual String Name() const = 0;
    // At least one monitor; the primary one first.
    virtual std::vector<TMonitor> Monitors() const = 0;

    // A top-level window came into being or went away. Style and bounds are
    // read with GetWindowLongPtr and GetWindowRect when needed.
    virtual void CreateNativeWindow(HWND window) = 0;
    virtual void DestroyNativeWindow(HWND window) = 0;
    // Screen coordinates of the whole window, frame included.
    virtual void MoveNativeWindow(HWND window, const TRect& bounds) = 0;
    virtual void ShowNativeWindow(HWND window, bool visible) = 0;
    // The visible top-level windows, topmost first, after any change of their order.
    virtual void RestackNativeWindows(const std::vector<HWND>& topToBottom) = 0;
    // The window region in window coordinates; null: the whole rectangle.
    // The region belongs to the window system.
    virtual void SetNativeWindowShape(HWND window, HRGN shape) = 0;
    virtual void SetNativeWindowTitle(HWND window, const String& title) = 0;
    // `dirty` (window coordinates) of the window's back buffer changed.
    virtual void Present(HWND window, HBITMAP buffer, const TRect& dirty) = 0;

    // A shape id of LoadCursor (IDC_...), 0 to hide the pointer.
    virtual void SetPointerShape(int shape) = 0;
    // Moves the real pointer (SetCursorPos); no event comes back for it.
    virtual void WarpPointer(TPoint screen) = 0;
    // While set, the pointer keeps reporting to the program outside its windows.
    virtual void SetPointerGrab(bool grab) = 0;

    // Delivers what happened through the Raw... calls and returns once
    // something was delivered, Wake was called, or `timeoutMs` passed (-1: no
    // time-out, 0: only what is there already).
    virtual void WaitForEvents(int timeoutMs) = 0;
    // Makes a running or the next WaitForEvents return soon. Any thread.
    virtual void Wake() = 0;

    // The screen as the user sees it, as a new surface the caller deletes.
    virtual HBITMAP CaptureScreen() = 0;
};

// Chooses the back end on first use: QZ_BACKEND names one ("headless" or
// "sdl"); without it the SDL back end is tried first (it runs only where a
// display is there) and the headless one is the fallback.
TBackend& Backend();
// Installs a back end for a fresh window system: every window is destroyed
// and the queue, timers, hooks, capture, focus and key state are cleared.
// Window classes stay registered.
void SetBackend(std::unique_ptr<TBackend> backend);

// What back ends read of the window system.
// The visible top-level windows, topmost first (minimized ones left out).
std::vector<HWND> VisibleTopLevelWindows();
// The back buffer of a top-level window (null for other windows); it keeps
// the window's size and belongs to the window system.
HBITMAP WindowBuffer(HWND window);

// ---------------------------------------------------------------- raw input

enum TRawMouseButton { rmbLeft, rmbRight, rmbMiddle };

// Screen coordinates. Consecutive moves merge into the last one.
void RawMouseMove(TPoint screen);
// At the last position moved to.
void RawMouseButton(TRawMouseButton button, bool down);
// Multiples of WHEEL_DELTA per notch, positive away from the user.
void RawMouseWheel(int delta);
// `text`: the characters this press types under the current layout and
// modifiers (empty: none, or leave it to TranslateMessage's own table);
// scanCode 0 takes the key's usual one.
void RawKey(Word virtualKey, bool down, const String& text = {}, Word scanCode = 0);
// Characters that come without a key (input methods): WM_CHAR to the focus.
void RawText(const String& text);
// The user moved or sized a native window by its own frame.
void RawWindowMoved(HWND window, const TRect& bounds);
// The user asked to close a native window: WM_SYSCOMMAND SC_CLOSE.
void RawCloseRequest(HWND window);
// The user activated a native window, or another program (null).
void RawActivate(HWND window);
// The toggle state of the real keyboard's lock keys.
void RawLockKeys(bool numLock, bool capsLock, bool scrollLock);
