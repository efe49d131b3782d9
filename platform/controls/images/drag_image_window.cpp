/*
 * Shows a masked picture in a small pop-up window of its own. SetPicture turns the picture's
 * colours into a bitmap and its Shown flags into the window's region, so painting is a plain copy.
 * MoveTo and SetVisible both go through StayOnTop, which moves, shows or hides the window and
 * raises it in one SetWindowPos call. WindowProc finds the object through the window's user data,
 * which the constructor sets and the destructor clears.
 */
#include "platform/controls/images/drag_image_window.h"

#include <cstdint>

#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/raster_ops.h"
#include "platform/graphics/regions.h"
#include "platform/graphics/surface_scope.h"
#include "platform/windows/windows.h"

namespace {

const char* const DragImageClassName = "QzDragImage";

void RegisterDragImageClass(WNDPROC procedure) {
    WNDCLASS windowClass;
    if (GetClassInfo(DragImageClassName, windowClass)) return;
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = DragImageClassName;
    RegisterClass(windowClass);
}

// The shown pixels as a region, one rectangle per run of a row; null when
// every pixel shows.
HRGN ShownRegion(const TMaskedPicture& picture) {
    bool whole = true;
    for (bool shown : picture.Shown) whole = whole && shown;
    if (whole) return nullptr;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (int y = 0; y < picture.Height; ++y) {
        const size_t row = size_t(y) * size_t(picture.Width);
        for (int x = 0; x < picture.Width;) {
            if (!picture.Shown[row + size_t(x)]) {
                ++x;
                continue;
            }
            // `x` stops at the first pixel not shown, which is the exclusive right edge: a row
            // with the flags 0, 1, 1, 0, 1 gives the runs 1 to 3 and 4 to 5.
            const int start = x;
            while (x < picture.Width && picture.Shown[row + size_t(x)]) ++x;
            HRGN run = CreateRectRgn(start, y, x, y + 1);
            CombineRgn(region, region, run, RGN_OR);
            // CombineRgn has copied the run's area into `region`, so the run must be freed here or
            // each one would leak.
            DeleteObject(run);
        }
    }
    return region;
}

}  // namespace

void TMaskedPicture::Paste(const TMaskedPicture& over, int x, int y) {
    for (int row = 0; row < over.Height; ++row) {
        const int ty = y + row;
        // Rows and columns that fall outside this picture are skipped, so `x` and `y` may be
        // negative and the size stays the same.
        if (ty < 0 || ty >= Height) continue;
        for (int col = 0; col < over.Width; ++col) {
            const int tx = x + col;
            const size_t from = size_t(row) * size_t(over.Width) + size_t(col);
            if (tx < 0 || tx >= Width || !over.Shown[from]) continue;
            const size_t to = size_t(ty) * size_t(Width) + size_t(tx);
            Pixels[to] = over.Pixels[from];
            Shown[to] = true;
        }
    }
}

TDragImageWindow::TDragImageWindow() {
    RegisterDragImageClass(&TDragImageWindow::WindowProc);
    FHandle = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT,
                             DragImageClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr);
    // Messages sent while CreateWindowEx runs arrive before this, which is why WindowProc copes
    // with a null `self`.
    SetWindowLongPtr(FHandle, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TDragImageWindow::~TDragImageWindow() {
    if (IsWindow(FHandle)) {
        // Cleared first, so that messages sent during DestroyWindow no longer reach an object that
        // is going away.
        SetWindowLongPtr(FHandle, GWL_USERDATA, 0);
        DestroyWindow(FHandle);
    }
    if (FPicture) DeleteObject(FPicture);
}

void TDragImageWindow::SetPicture(const TMaskedPicture& picture) {
    HBITMAP surface = CreateBitmapSurface(picture.Width, picture.Height, sfRGB);
    const TSurfacePixels pixels = GetSurfacePixels(surface);
    for (int y = 0; y < pixels.Height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels.Bits + size_t(y) * size_t(pixels.Stride));
        for (int x = 0; x < pixels.Width; ++x) {
            const COLORREF c = COLORREF(ColorToRGB(picture.Pixels[size_t(y) * size_t(picture.Width) + size_t(x)]));
            // COLORREF keeps red in the low byte, the surface keeps blue there: red 0x0000FF is
            // stored as 0xFF0000.
            row[x] = (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
        }
    }
    if (FPicture) DeleteObject(FPicture);
    FPicture = surface;
    SetWindowPos(FHandle, nullptr, 0, 0, picture.Width, picture.Height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The window takes ownership of the region, so it is not deleted here. A null region removes
    // the earlier shape and shows the full rectangle.
    SetWindowRgn(FHandle, ShownRegion(picture), true);
    InvalidateRect(FHandle, nullptr, false);
    UpdateWindow(FHandle);
}

void TDragImageWindow::StayOnTop(UINT flags, TPoint topLeft) {
    // Windows opened during the drag (a hint, a marker) must not cover it.
    const bool onTop = GetTopWindow(nullptr) == FHandle;
    // When the window is already in front its z-order is left alone; otherwise HWND_TOPMOST lifts
    // it above the other top-most ones.
    SetWindowPos(FHandle, onTop ? nullptr : HWND_TOPMOST, topLeft.X, topLeft.Y, 0, 0,
                 flags | SWP_NOSIZE | SWP_NOACTIVATE | (onTop ? UINT(SWP_NOZORDER) : 0u));
}

void TDragImageWindow::MoveTo(TPoint topLeft) { StayOnTop(0, topLeft); }

void TDragImageWindow::SetVisible(bool visible) {
    if (visible == FVisible) return;
    FVisible = visible;
    TRect bounds;
    GetWindowRect(FHandle, &bounds);
    // StayOnTop sets a position on each call, so the present corner is passed to keep the window
    // where it is.
    StayOnTop(visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW, bounds.TopLeft());
    if (visible) UpdateWindow(FHandle);
}

void TDragImageWindow::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(FHandle, &paint);
    if (FPicture) {
        const TSurfacePixels size = GetSurfacePixels(FPicture);
        TSurfaceDC source(FPicture);
        BitBlt(dc, 0, 0, size.Width, size.Height, source.DC(), 0, 0, SRCCOPY);
    }
    EndPaint(FHandle, &paint);
}

LRESULT TDragImageWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TDragImageWindow*>(GetWindowLongPtr(window, GWL_USERDATA));
    switch (message) {
        case WM_NCHITTEST: return HTTRANSPARENT;
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case WM_ERASEBKGND: return 1;
        case WM_PAINT:
            if (!self) break;
            self->Paint();
            return 0;
        default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
