#pragma once
// The back end without a display: an in-memory screen on which the visible
// top-level windows are composed in z-order when someone looks, and input
// injected as a user would give it, through the same raw-input path a
// display back end uses. Tests run on it; so does a program when
// QZ_BACKEND=headless or no display can be opened.
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/graphics/gdi_types.h"
#include "platform/windows/backend.h"

class THeadlessBackend : public TBackend {
public:
    // One monitor of 1920 x 1080 at 96 pixels per inch unless monitors are
    // given (primary first, whose density a test sets as the screen's).
    THeadlessBackend();
    explicit THeadlessBackend(std::vector<TMonitor> monitors);
    ~THeadlessBackend() override;

    String Name() const override { return "headless"; }
    std::vector<TMonitor> Monitors() const override { return FMonitors; }
    void CreateNativeWindow(HWND window) override;
    void DestroyNativeWindow(HWND window) override;
    void MoveNativeWindow(HWND window, const TRect& bounds) override;
    void ShowNativeWindow(HWND window, bool visible) override;
    void RestackNativeWindows(const std::vector<HWND>& topToBottom) override;
    void SetNativeWindowShape(HWND window, HRGN shape) override;
    void SetNativeWindowTitle(HWND window, const String& title) override;
    void Present(HWND window, HBITMAP buffer, const TRect& dirty) override;
    void SetPointerShape(int shape) override { FPointerShape = shape; }
    // The pointer is wherever the window system last heard it was.
    void WarpPointer(TPoint) override {}
    void SetPointerGrab(bool grab) override { FPointerGrab = grab; }
    void WaitForEvents(int timeoutMs) override;
    void Wake() override;
    HBITMAP CaptureScreen() override;

    // What a test looks at. The screen is composed afresh for each call.
    COLORREF GetScreenPixel(int x, int y);
    void SaveScreenPng(const String& fileName);
    // The window's own back buffer (a top-level window's, or the part of its
    // top-level window's buffer a child covers).
    void SaveWindowPng(HWND window, const String& fileName);
    int PointerShape() const { return FPointerShape; }
    bool PointerGrabbed() const { return FPointerGrab; }
    // How often a window's painted pixels were handed over since the back end was installed.
    int PresentCount() const { return FPresentCount; }

    // Input, queued for the window system like real input; the windows see it
    // when messages are next processed (ProcessPendingMessages).
    void MouseMove(int x, int y);
    void MouseDown(TRawMouseButton button = rmbLeft);
    void MouseUp(TRawMouseButton button = rmbLeft);
    // Move there, press and release.
    void Click(int x, int y, TRawMouseButton button = rmbLeft);
    // Two clicks at the same place, well inside the double-click time.
    void DoubleClick(int x, int y, TRawMouseButton button = rmbLeft);
    void Wheel(int delta);
    void KeyDown(Word virtualKey);
    void KeyUp(Word virtualKey);
    // Each character as a user types it: Shift around capitals and shifted
    // symbols, the key down with the character, the key up. Characters with
    // no key of their own come as text.
    void TypeText(const String& text);

private:
    std::vector<TMonitor> FMonitors;
    std::mutex FWakeLock;
    std::condition_variable FWakeSignal;
    bool FWoken = false;
    int FPointerShape = 0;
    bool FPointerGrab = false;
    int FPresentCount = 0;
};

// Installs a new headless back end (a fresh window system, see SetBackend)
// and returns it.
THeadlessBackend& UseHeadlessBackend();
THeadlessBackend& UseHeadlessBackend(std::vector<TMonitor> monitors);
