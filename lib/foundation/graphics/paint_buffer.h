#pragma once
// Saving a device context around drawing, and the off-screen buffer through
// which edits and the grid paint: one shared bitmap that grows to the largest
// area painted, and a private one for a paint that starts while the shared
// one is in use.
#include <memory>

#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

class TCanvas;

struct TQzCanvasState {
    HDC DC = nullptr;
    int Index = 0;
};

// Saves the canvas's device context (its pen, brush and font deselected
// first, so that a restore brings back the context's own objects).
void SaveCanvasState(TCanvas* canvas, TQzCanvasState& state);
void RestoreCanvasState(TCanvas* canvas, const TQzCanvasState& state);

struct TQzOffscreenPaint {
    bool Shared = false;
    // The memory context; the marker 1 while the shared buffer is used.
    HDC DC = nullptr;
    Integer Width = 0;
    Integer Height = 0;
    TRect Rect;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ OldBitmap = nullptr;
    // The canvas to draw on, in Rect's coordinates.
    TCanvas* Canvas = nullptr;
    // The canvas a buffer owns.
    std::shared_ptr<TCanvas> OwnCanvas;
};

// Starts painting `rect` off-screen on paint.Canvas.
void BeginPaintBuffer(TQzOffscreenPaint& paint, const TRect& rect);
// Copies the painted area to `dest` (when given) at rect's place and ends the paint.
void EndPaintBuffer(TQzOffscreenPaint& paint, TCanvas* dest);
bool PaintBufferIsShared(const TQzOffscreenPaint& paint);
// Grows the buffer's bitmap to at least w x h (never shrinks it).
void SizePaintBuffer(TQzOffscreenPaint& buffer, Integer w, Integer h);
void FreePaintBuffer(TQzOffscreenPaint& buffer);

// The shared buffer, for tests and diagnostics: its bitmap size, and whether
// a paint holds it now.
TSize SharedPaintBufferSize();
bool SharedPaintBufferFree();
// Made by the first paint; freed at process exit.
void InitializePaintBuffer();
void FinalizePaintBuffer();

// The larger of the two.
inline Integer MaxOf(Integer a, Integer b) { return a > b ? a : b; }
