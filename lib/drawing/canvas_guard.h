#pragma once
// Puts back what a drawing primitive changes on a canvas (brush colour, style
// and bitmap, pen, copy mode and, when asked, the device context's clip and
// modes), also when an exception passes.
#include <memory>

#include "platform/graphics/canvas.h"

class TCanvasGuard {
public:
    // With `keepDeviceState` the device context is saved too (SaveDC).
    explicit TCanvasGuard(TCanvas& canvas, bool keepDeviceState = false);
    ~TCanvasGuard();
    TCanvasGuard(const TCanvasGuard&) = delete;
    TCanvasGuard& operator=(const TCanvasGuard&) = delete;

private:
    TCanvas& FCanvas;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TPen> FPen;
    TCopyMode FCopyMode;
    int FSavedDC = 0;
};
