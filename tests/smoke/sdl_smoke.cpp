// The SDL back end against a real X server: a window shows its painting on
// the screen, a click the X server delivers reaches it and its new painting
// shows too, a window region shapes the native window, and a window dragged
// by its caption follows the pointer, and an owned form is transient for
// its owner. Run under xvfb-run; exit code 0
// passes, 77 skips, 1 fails.
#include <cstdio>
#include <cstdlib>

#include "platform/graphics/colors.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"
#include "platform/windows/sdl_backend.h"
#include "platform/windows/windows.h"
#include "screen_smoke.h"
#include "x11_screen.h"

namespace {

constexpr TPoint Probe{200, 175};  // inside the window's client area, on the screen
COLORREF paintColor = RGB(0, 0, 255);
int clicks = 0;
int keys = 0;

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN: ++keys; return 0;
        case WM_LBUTTONDOWN:
            ++clicks;
            paintColor = RGB(255, 0, 0);
            InvalidateRect(window, nullptr, false);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            TRect client;
            GetClientRect(window, &client);
            HBRUSH brush = CreateSolidBrush(paintColor);
            FillRect(dc, client, brush);
            DeleteObject(brush);
            EndPaint(window, &paint);
            return 0;
        }
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

int ReportFailure(const char* what, unsigned long pixel) {
    std::fprintf(stderr, "sdl_smoke: %s (screen pixel 0x%06lx, clicks %d)\n", what, pixel, clicks);
    return 1;
}

}  // namespace

int main() {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
        std::puts("sdl_smoke: xdotool is not installed; skipped");
        return 77;
    }
    std::unique_ptr<TSdlBackend> sdl = TSdlBackend::Create();
    if (!sdl) return ReportFailure("the SDL back end did not start", 0);
    TSdlBackend* backend = sdl.get();
    SetBackend(std::move(sdl));
    if (!OpenX11Screen()) return ReportFailure("no X display to look at", 0);

    WNDCLASS windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.lpszClassName = "QzSmoke";
    RegisterClass(windowClass);
    HWND window = CreateWindowEx(0, "QzSmoke", "Smoke", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr);
    if (!window) return ReportFailure("no window", 0);

    if (!PumpUntil([] { return X11ScreenPixel(Probe.X, Probe.Y) == 0x0000FF; }, 10000))
        return ReportFailure("the window's blue never reached the screen", X11ScreenPixel(Probe.X, Probe.Y));
    const String command = "xdotool mousemove " + std::to_string(Probe.X) + " " + std::to_string(Probe.Y) + " click 1";
    if (std::system(command.c_str()) != 0) return ReportFailure("xdotool failed", 0);
    if (!PumpUntil([] { return clicks > 0; }, 10000)) return ReportFailure("the click never arrived", 0);
    if (!PumpUntil([] { return X11ScreenPixel(Probe.X, Probe.Y) == 0xFF0000; }, 10000))
        return ReportFailure("the red painted after the click never reached the screen",
                             X11ScreenPixel(Probe.X, Probe.Y));

    // A window region shapes the native window: the corners of an ellipse
    // show what lies behind it.
    HWND shaped = CreateWindowEx(0, "QzSmoke", "Shaped", WS_POPUP, 400, 100, 200, 150, nullptr);
    SetWindowRgn(shaped, CreateEllipticRgn(0, 0, 200, 150), false);
    ShowWindow(shaped, SW_SHOW);
    if (!PumpUntil([] { return X11ScreenPixel(500, 175) == 0xFF0000; }, 10000))
        return ReportFailure("the shaped window never showed", X11ScreenPixel(500, 175));
    if (X11ScreenPixel(402, 102) == 0xFF0000) return ReportFailure("the shaped window covers its corner", 0xFF0000);

    // A captioned window dragged by its caption follows the pointer.
    HWND framed =
        CreateWindowEx(0, "QzSmoke", "Framed", WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 300, 200, 120, nullptr);
    if (!PumpUntil([] { return X11ScreenPixel(200, 380) == 0xFF0000; }, 10000))
        return ReportFailure("the framed window never showed", X11ScreenPixel(200, 380));
    TPoint caption{0, 0};
    ClientToScreen(framed, &caption);
    caption = {200, caption.Y - GetSystemMetrics(SM_CYCAPTION) / 2};
    const String drag = "xdotool mousemove " + std::to_string(caption.X) + " " + std::to_string(caption.Y) +
                        " mousedown 1 mousemove " + std::to_string(caption.X + 50) + " " +
                        std::to_string(caption.Y + 15) + " mousemove " + std::to_string(caption.X + 100) + " " +
                        std::to_string(caption.Y + 30) + " mouseup 1";
    if (std::system(drag.c_str()) != 0) return ReportFailure("xdotool failed", 0);
    TRect moved;
    if (!PumpUntil([&] { return GetWindowRect(framed, &moved) && moved == Bounds(200, 330, 200, 120); }, 10000))
        return ReportFailure("the dragged window did not end where the pointer took it", 0);
    if (!PumpUntil([] { return X11ScreenPixel(300, 410) == 0xFF0000 && X11ScreenPixel(110, 380) != 0xFF0000; }, 10000))
        return ReportFailure("the screen does not show the window where it was dragged", X11ScreenPixel(300, 410));

    // A pop-up that never activates (a hint, a drag image) leaves the keys
    // with the active window, also after it has gone.
    HWND popup =
        CreateWindowEx(WS_EX_NOACTIVATE | WS_EX_TOPMOST, "QzSmoke", "Popup", WS_POPUP, 500, 400, 60, 40, nullptr);
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    PumpUntil([] { return false; }, 300);
    DestroyWindow(popup);
    PumpUntil([] { return false; }, 300);
    if (GetActiveWindow() != framed) return ReportFailure("the pop-up took the activation", 0);
    if (std::system("xdotool key x") != 0) return ReportFailure("xdotool failed", 0);
    if (!PumpUntil([] { return keys > 0; }, 5000)) return ReportFailure("a key after a pop-up never arrived", 0);

    // A form owned by another stays with it: transient for the owner's window.
    HWND owned = CreateWindowEx(0, "QzSmoke", "Owned", WS_POPUP | WS_CAPTION, 150, 320, 120, 80, framed);
    ShowWindow(owned, SW_SHOWNOACTIVATE);
    PumpUntil([] { return false; }, 300);
    const unsigned long ownedWindow = X11WindowOfSdl(backend->NativeWindowId(owned));
    if (!ownedWindow || X11TransientFor(ownedWindow) != X11WindowOfSdl(backend->NativeWindowId(framed)))
        return ReportFailure("the owned form is not transient for its owner", 0);
    DestroyWindow(owned);

    DestroyWindow(framed);
    DestroyWindow(shaped);
    DestroyWindow(window);
    CloseX11Screen();
    std::puts("sdl_smoke: passed");
    return 0;
}
