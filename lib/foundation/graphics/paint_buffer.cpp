/*
 * Lends out a memory bitmap to draw on and copies the result to its destination in one go.
 * BeginPaintBuffer hands out the shared buffer when it is free and otherwise builds a private one;
 * EndPaintBuffer gives the shared one back or destroys the private one. Each begun paint therefore
 * needs its matching end, or the shared buffer stays taken and later paints all allocate their
 * own.
 */
#include "lib/foundation/graphics/paint_buffer.h"

#include <cstdlib>

#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/raster_ops.h"

namespace {

// The marker DC of a paint that works on the shared buffer.
HDC const SharedMarker = reinterpret_cast<HDC>(1);

struct TSharedBuffer {
    Integer Users = 0;
    bool Free = false;
    TQzOffscreenPaint Buffer;
};

TSharedBuffer& Shared() {
    static TSharedBuffer shared;
    return shared;
}

}  // namespace

void SaveCanvasState(TCanvas* canvas, TQzCanvasState& state) {
    state.DC = canvas->Handle();
    canvas->SetHandle(nullptr);
    state.Index = SaveDC(state.DC);
    canvas->SetHandle(state.DC);
}

void RestoreCanvasState(TCanvas* canvas, const TQzCanvasState& state) {
    canvas->SetHandle(nullptr);
    // Restoring to a recorded index also discards states saved after it and left unrestored.
    RestoreDC(state.DC, state.Index);
    canvas->SetHandle(state.DC);
}

void SizePaintBuffer(TQzOffscreenPaint& buffer, Integer w, Integer h) {
    // An empty rectangle still gets a 1 x 1 bitmap, so there is a context to work with.
    w = MaxOf(w, 1);
    h = MaxOf(h, 1);
    if (buffer.DC && buffer.Width >= w && buffer.Height >= h) return;
    FreePaintBuffer(buffer);
    buffer.Bitmap = CreateCompatibleBitmap(nullptr, w, h);
    buffer.DC = CreateCompatibleDC(nullptr);
    buffer.OldBitmap = SelectObject(buffer.DC, buffer.Bitmap);
    buffer.Width = w;
    buffer.Height = h;
}

void FreePaintBuffer(TQzOffscreenPaint& buffer) {
    if (!buffer.DC) return;
    if (buffer.OwnCanvas) buffer.OwnCanvas->SetHandle(nullptr);
    // The bitmap must be out of the context before it can be deleted, so the original one is
    // selected back first.
    SelectObject(buffer.DC, buffer.OldBitmap);
    DeleteDC(buffer.DC);
    DeleteObject(buffer.Bitmap);
    buffer.DC = nullptr;
    buffer.Bitmap = nullptr;
    buffer.OldBitmap = nullptr;
    buffer.Width = 0;
    buffer.Height = 0;
}

void InitializePaintBuffer() {
    TSharedBuffer& shared = Shared();
    if (shared.Users++ > 0) return;
    // Opened once and never closed until finalisation: its canvas stays
    // locked by this thread, so that no other thread can draw with it.
    shared.Free = false;
    // Users is already 1 and Free is false, so this call neither initialises again nor takes the
    // shared route: the shared buffer is set up like a private one, 1 x 1 in size.
    BeginPaintBuffer(shared.Buffer, TRect{});
    shared.Free = true;
    static bool exitHandler = false;
    if (!exitHandler) {
        exitHandler = true;
        // Registered after the static buffer was constructed, so at exit it runs before that
        // buffer is destroyed.
        std::atexit([] {
            while (Shared().Users > 0) FinalizePaintBuffer();
        });
    }
}

void FinalizePaintBuffer() {
    TSharedBuffer& shared = Shared();
    if (shared.Users == 0 || --shared.Users > 0) return;
    shared.Free = false;
    EndPaintBuffer(shared.Buffer, nullptr);
}

void BeginPaintBuffer(TQzOffscreenPaint& paint, const TRect& rect) {
    TSharedBuffer& shared = Shared();
    if (shared.Users == 0) InitializePaintBuffer();
    // Overwrites whatever the paint held, so a paint still open must be ended before it is begun
    // again.
    paint = TQzOffscreenPaint{};
    TQzOffscreenPaint* buffer = &paint;
    if (shared.Free) {
        shared.Free = false;
        paint.Shared = true;
        paint.DC = SharedMarker;
        buffer = &shared.Buffer;
    }
    SizePaintBuffer(*buffer, rect.Width(), rect.Height());
    // Lets painters keep their own coordinates: for a rectangle starting at 50,20 the point 50,20
    // lands on the bitmap's pixel 0,0.
    SetWindowOrgEx(buffer->DC, rect.Left, rect.Top, nullptr);
    buffer->Rect = rect;
    paint.Rect = rect;
    // A canvas of its own for each painter: the font, pen and brush another
    // painter left on the shared buffer's canvas must not show in this one.
    if (!buffer->OwnCanvas || paint.Shared) buffer->OwnCanvas = std::make_shared<TCanvas>();
    buffer->Canvas = buffer->OwnCanvas.get();
    buffer->Canvas->Lock();
    buffer->Canvas->SetHandle(buffer->DC);
    paint.Canvas = buffer->Canvas;
}

void EndPaintBuffer(TQzOffscreenPaint& paint, TCanvas* dest) {
    TSharedBuffer& shared = Shared();
    TQzOffscreenPaint& buffer = paint.Shared ? shared.Buffer : paint;
    if (!buffer.Canvas) return;
    buffer.Canvas->SetHandle(nullptr);
    buffer.Canvas->Unlock();
    // Undoes the shifted origin, so that 0,0 in the copy below means the bitmap's corner.
    SetWindowOrgEx(buffer.DC, 0, 0, nullptr);
    if (dest)
        BitBlt(dest->Handle(), buffer.Rect.Left, buffer.Rect.Top, buffer.Rect.Width(), buffer.Rect.Height(), buffer.DC,
               0, 0, SRCCOPY);
    if (paint.Shared) {
        // The shared bitmap and its context survive for the next paint; only the borrower's
        // references are cleared.
        paint.DC = nullptr;
        paint.Canvas = nullptr;
        shared.Free = true;
    } else {
        FreePaintBuffer(paint);
        paint.Canvas = nullptr;
        paint.OwnCanvas.reset();
    }
}

bool PaintBufferIsShared(const TQzOffscreenPaint& paint) { return paint.Shared; }

TSize SharedPaintBufferSize() { return TSize{Shared().Buffer.Width, Shared().Buffer.Height}; }

bool SharedPaintBufferFree() { return Shared().Free; }
