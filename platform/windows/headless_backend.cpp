/*
 * Runs the window system without a real display: native window calls do nothing, and a picture of
 * the screen is put together from the windows' own buffers only when one is asked for. Code that
 * reads those buffers holds the paint lock, because another thread may be painting into them.
 * Simulated mouse and keyboard actions are passed to the Raw input functions, and the event loop
 * sleeps in WaitForEvents until Wake or a timeout. UseHeadlessBackend installs the backend and
 * hands back a reference for driving it.
 */
#include "platform/windows/headless_backend.h"

#include <chrono>
#include <cstring>

#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/png_snapshot.h"
#include "platform/graphics/surface_scope.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/unicode.h"
#include "platform/windows/input.h"
#include "platform/windows/window_system.h"
#include "platform/windows/windows.h"

namespace {

// The smallest rectangle around all monitors. Its origin can be negative: monitors {0, 0, 1920,
// 1080} and {-1280, 0, 0, 1024} give {-1280, 0, 1920, 1080}. Gaps between monitors count as part
// of it.
TRect VirtualScreen(const std::vector<TMonitor>& monitors) {
    TRect all;
    for (const TMonitor& m : monitors) UnionRect(all, all, m.Bounds);
    return all;
}

// A COLORREF keeps red in its low byte, a surface pixel keeps blue there, so the channels are
// swapped: RGB(58, 110, 165) is 0x00A56E3A as a COLORREF and becomes 0x003A6EA5.
uint32_t DesktopPixel() {
    const COLORREF c = GetSysColor(COLOR_BACKGROUND);
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

// The window's shape in window coordinates, as rectangles.
std::vector<TRect> WindowShapeRects(HWND window, int width, int height) {
    const TRegionHandle shape(CreateRectRgn(0, 0, 0, 0));
    // ERROR means that no region is set, so the window is its full rectangle.
    if (GetWindowRgn(window, shape.Get()) == ERROR) return {TRect{0, 0, width, height}};
    wnd::TRgn r = wnd::TRgn::CopyOf(shape.Get());
    // Clipping to the given size keeps callers from copying pixels beyond the buffer when the
    // region is larger.
    r.Intersect(TRect{0, 0, width, height});
    return r.Rects();
}

}  // namespace

THeadlessBackend::THeadlessBackend() : THeadlessBackend({TMonitor{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true}}) {}

THeadlessBackend::THeadlessBackend(std::vector<TMonitor> monitors) : FMonitors(std::move(monitors)) {
    // An empty list would leave a screen of no size, so one default monitor takes its place.
    if (FMonitors.empty()) FMonitors.push_back(TMonitor{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true});
}

THeadlessBackend::~THeadlessBackend() = default;

// The headless screen is composed from the windows' buffers when someone
// looks, so native windows need no bookkeeping of their own.
void THeadlessBackend::CreateNativeWindow(HWND) {}
void THeadlessBackend::DestroyNativeWindow(HWND) {}
void THeadlessBackend::MoveNativeWindow(HWND, const TRect&) {}
void THeadlessBackend::ShowNativeWindow(HWND, bool) {}
void THeadlessBackend::RestackNativeWindows(const std::vector<HWND>&) {}
void THeadlessBackend::SetNativeWindowShape(HWND, HRGN) {}
void THeadlessBackend::SetNativeWindowTitle(HWND, const String&) {}

// Nothing is copied, since a capture reads the window buffers directly; only the number of calls
// is kept.
void THeadlessBackend::Present(HWND, HBITMAP, const TRect&) { ++FPresentCount; }

// A negative timeout waits without limit, and zero only clears the flag. A Wake that came before
// the call is not lost, because FWoken is still set and the wait ends at once. Several wakes
// before one wait count as one.
void THeadlessBackend::WaitForEvents(int timeoutMs) {
    std::unique_lock lock(FWakeLock);
    if (timeoutMs < 0) FWakeSignal.wait(lock, [this] { return FWoken; });
    else if (timeoutMs > 0) FWakeSignal.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return FWoken; });
    FWoken = false;
}

void THeadlessBackend::Wake() {
    {
        // Setting the flag under the lock keeps the signal from falling between a waiter's test of
        // FWoken and its sleep.
        std::lock_guard lock(FWakeLock);
        FWoken = true;
    }
    FWakeSignal.notify_all();
}

// The caller owns the returned bitmap; null means that it could not be created.
HBITMAP THeadlessBackend::CaptureScreen() {
    wnd::TPaintGuard paintGuard(wnd::PaintLock());
    const TRect screen = VirtualScreen(FMonitors);
    HBITMAP picture = CreateBitmapSurface(screen.Width(), screen.Height(), sfRGB);
    if (!picture) return nullptr;
    const TSurfacePixels to = GetSurfacePixels(picture);
    const uint32_t background = DesktopPixel();
    for (int y = 0; y < to.Height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(to.Bits + y * to.Stride);
        for (int x = 0; x < to.Width; ++x) row[x] = background;
    }
    const std::vector<HWND> windows = VisibleTopLevelWindows();
    // The list runs from front to back, so it is painted in reverse and nearer windows cover those
    // behind them.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        HBITMAP buffer = WindowBuffer(*it);
        if (!buffer) continue;
        const TSurfacePixels from = GetSurfacePixels(buffer);
        TRect bounds;
        GetWindowRect(*it, &bounds);
        for (const TRect& part : WindowShapeRects(*it, from.Width, from.Height)) {
            TRect onScreen = part;
            // Window coordinates become picture coordinates: with the screen's left edge at -1280,
            // a window at -1000 starts in column 280.
            OffsetRect(onScreen, bounds.Left - screen.Left, bounds.Top - screen.Top);
            TRect visible;
            if (!IntersectRect(visible, onScreen, TRect{0, 0, to.Width, to.Height})) continue;
            // The first source pixel moves along with the clipping: a window starting 30 pixels
            // left of the picture has visible.Left 0, so copying begins at its column 30.
            const int sx = visible.Left - (bounds.Left - screen.Left), sy = visible.Top - (bounds.Top - screen.Top);
            for (int y = 0; y < visible.Height(); ++y)
                std::memcpy(to.Bits + (visible.Top + y) * to.Stride + visible.Left * 4,
                            from.Bits + (sy + y) * from.Stride + sx * 4, size_t(visible.Width()) * 4);
        }
    }
    return picture;
}

// Gives the colour at a screen point without composing the whole picture, or CLR_INVALID outside
// the virtual screen. Windows are tried from the front, and one whose region leaves the point out
// lets the search go on behind it.
COLORREF THeadlessBackend::GetScreenPixel(int x, int y) {
    const TPoint p{x, y};
    if (!PtInRect(VirtualScreen(FMonitors), p)) return CLR_INVALID;
    // A worker may be painting into the window buffers meanwhile.
    wnd::TPaintGuard paintGuard(wnd::PaintLock());
    uint32_t pixel = DesktopPixel();
    for (HWND window : VisibleTopLevelWindows()) {
        TRect bounds;
        GetWindowRect(window, &bounds);
        if (!PtInRect(bounds, p)) continue;
        HRGN shape = CreateRectRgn(0, 0, 0, 0);
        const bool outside =
            GetWindowRgn(window, shape) != ERROR && !PtInRegion(shape, x - bounds.Left, y - bounds.Top);
        DeleteObject(shape);
        if (outside) continue;
        HBITMAP buffer = WindowBuffer(window);
        const TSurfacePixels from = GetSurfacePixels(buffer);
        const int bx = x - bounds.Left, by = y - bounds.Top;
        // The buffer can be smaller than the window's rectangle, so the point is checked against
        // the buffer's own size before the read.
        if (buffer && bx < from.Width && by < from.Height)
            pixel = reinterpret_cast<const uint32_t*>(from.Bits + by * from.Stride)[bx];
        break;
    }
    return RGB(Byte(pixel >> 16), Byte(pixel >> 8), Byte(pixel));
}

void THeadlessBackend::SaveScreenPng(const String& fileName) {
    TBitmapHandle picture(CaptureScreen());
    if (!picture.Get()) throw EInOutError("Cannot capture the screen");
    SaveBitmapAsPng(picture.Get(), fileName);
}

// A top-level window is saved as its whole buffer, without applying its region. A child is cut out
// of its top-level window's buffer, so the picture shows what that buffer holds at the child's
// place.
void THeadlessBackend::SaveWindowPng(HWND window, const String& fileName) {
    wnd::TPaintGuard paintGuard(wnd::PaintLock());
    HWND top = GetAncestor(window, GA_ROOT);
    HBITMAP buffer = WindowBuffer(top);
    if (!buffer) throw EInOutError("Window has no picture to save");
    if (top == window) {
        SaveBitmapAsPng(buffer, fileName);
        return;
    }
    TRect topRect, rect;
    GetWindowRect(top, &topRect);
    GetWindowRect(window, &rect);
    // Both rectangles are in screen coordinates; this makes the child's relative to the top-level
    // window, as the buffer is.
    OffsetRect(rect, -topRect.Left, -topRect.Top);
    const TSurfacePixels from = GetSurfacePixels(buffer);
    TRect part;
    if (!IntersectRect(part, rect, TRect{0, 0, from.Width, from.Height}))
        throw EInOutError("Window has no picture to save");
    TBitmapHandle picture(CreateBitmapSurface(rect.Width(), rect.Height(), sfRGB));
    const TSurfacePixels to = GetSurfacePixels(picture.Get());
    // The picture has the child's full size, but only the part inside the buffer is copied, to its
    // matching place: with rect.Left -10 and part.Left 0, copying starts at column 10.
    for (int y = part.Top; y < part.Bottom; ++y)
        std::memcpy(to.Bits + (y - rect.Top) * to.Stride + (part.Left - rect.Left) * 4,
                    from.Bits + y * from.Stride + part.Left * 4, size_t(part.Width()) * 4);
    SaveBitmapAsPng(picture.Get(), fileName);
}

void THeadlessBackend::MouseMove(int x, int y) { RawMouseMove({x, y}); }

void THeadlessBackend::MouseDown(TRawMouseButton button) { RawMouseButton(button, true); }

void THeadlessBackend::MouseUp(TRawMouseButton button) { RawMouseButton(button, false); }

void THeadlessBackend::Click(int x, int y, TRawMouseButton button) {
    // The button calls carry no position, so the pointer has to be moved first.
    MouseMove(x, y);
    MouseDown(button);
    MouseUp(button);
}

void THeadlessBackend::DoubleClick(int x, int y, TRawMouseButton button) {
    Click(x, y, button);
    Click(x, y, button);
}

void THeadlessBackend::Wheel(int delta) { RawMouseWheel(delta); }

void THeadlessBackend::KeyDown(Word virtualKey) { RawKey(virtualKey, true); }

void THeadlessBackend::KeyUp(Word virtualKey) { RawKey(virtualKey, false); }

// Characters that have a key are typed as key presses, the others are sent as text one at a time.
void THeadlessBackend::TypeText(const String& text) {
    for (char32_t c : Utf8ToUtf32(text)) {
        Word key = 0;
        bool shift = false;
        if (!wnd::KeyForChar(c, key, shift)) {
            String one;
            AppendUtf8(one, c);
            RawText(one);
            continue;
        }
        // A negative GetAsyncKeyState means the key is down. A Shift already held is neither
        // pressed again nor released afterwards, so it stays as the caller left it.
        const bool pressShift = shift && GetAsyncKeyState(VK_SHIFT) >= 0;
        if (pressShift) RawKey(VK_SHIFT, true);
        RawKey(key, true);
        RawKey(key, false);
        if (pressShift) RawKey(VK_SHIFT, false);
    }
}

THeadlessBackend& UseHeadlessBackend() { return UseHeadlessBackend({}); }

THeadlessBackend& UseHeadlessBackend(std::vector<TMonitor> monitors) {
    auto backend = monitors.empty() ? std::make_unique<THeadlessBackend>()
                                    : std::make_unique<THeadlessBackend>(std::move(monitors));
    // The reference is taken before ownership passes to SetBackend; it is valid only as long as
    // that backend exists.
    THeadlessBackend& result = *backend;
    SetBackend(std::move(backend));
    return result;
}
