#pragma once
// Puts back what a drawing primitive changes on a canvas (brush colour, style
// and bitmap, pen, copy mode and, when asked, the device context's clip and
// modes), also when an exception passes.
#include "platform/graphics/canvas.h"

class TCanvasGuard {
public:
    // With `keepDeviceState` the device context is saved too (SaveDC).
    explicit TCanvasGuard(TCanvas& canvas, bool keepDeviceState = false);
    ~TCanvasGuard();
    TCanvasGuard(const TCanvasGuard&) = delete;
    TCanvasGuard& operator=(const TCanvasGuard&) = delete;

private:
    // Plain values rather than copies of the objects: a guard is made for every
    // bevel and face painted, and most give back what they found.
    TCanvas& FCanvas;
    TColor FBrushColor;
    TBrushStyle FBrushStyle;
    HBITMAP FBrushBitmap;
    TColor FPenColor;
    int FPenWidth;
    TPenStyle FPenStyle;
    TPenMode FPenMode;
    TCopyMode FCopyMode;
    int FSavedDC = 0;
};
