#include "lib/drawing/canvas_guard.h"

#include "platform/graphics/dc.h"

TCanvasGuard::TCanvasGuard(TCanvas& canvas, bool keepDeviceState)
    : FCanvas(canvas),
      FBrush(std::make_unique<TBrush>()),
      FPen(std::make_unique<TPen>()),
      FCopyMode(canvas.CopyMode()) {
    FBrush->Assign(canvas.Brush());
    FPen->Assign(canvas.Pen());
    if (keepDeviceState) FSavedDC = SaveDC(canvas.Handle());
}

TCanvasGuard::~TCanvasGuard() {
    if (FSavedDC > 0) {
        RestoreDC(FCanvas.Handle(), FSavedDC);
        // The context now holds what was selected at the save; let the canvas select its own again.
        FCanvas.Refresh();
    }
    FCanvas.Brush()->Assign(FBrush.get());
    FCanvas.Pen()->Assign(FPen.get());
    FCanvas.SetCopyMode(FCopyMode);
}
