#include "lib/drawing/canvas_guard.h"

#include "platform/graphics/dc.h"

namespace {

// A brush with a bitmap never counts as the same: the bitmap may hold new pixels.
bool SameBrush(const TBrush& a, const TBrush& b) {
    return !a.Bitmap() && !b.Bitmap() && a.Color() == b.Color() && a.Style() == b.Style();
}

bool SamePen(const TPen& a, const TPen& b) {
    return a.Color() == b.Color() && a.Width() == b.Width() && a.Style() == b.Style() && a.Mode() == b.Mode();
}

}  // namespace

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
    // An object given back unchanged stays selected with its handle, as
    // assigning it would make and select it again.
    if (!SameBrush(*FCanvas.Brush(), *FBrush)) FCanvas.Brush()->Assign(FBrush.get());
    if (!SamePen(*FCanvas.Pen(), *FPen)) FCanvas.Pen()->Assign(FPen.get());
    FCanvas.SetCopyMode(FCopyMode);
}
