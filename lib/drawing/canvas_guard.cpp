#include "lib/drawing/canvas_guard.h"

#include "platform/graphics/dc.h"

TCanvasGuard::TCanvasGuard(TCanvas& canvas, bool keepDeviceState)
    : FCanvas(canvas),
      FBrushColor(canvas.Brush()->Color()),
      FBrushStyle(canvas.Brush()->Style()),
      FBrushBitmap(canvas.Brush()->Bitmap()),
      FPenColor(canvas.Pen()->Color()),
      FPenWidth(canvas.Pen()->Width()),
      FPenStyle(canvas.Pen()->Style()),
      FPenMode(canvas.Pen()->Mode()),
      FCopyMode(canvas.CopyMode()) {
    if (keepDeviceState) FSavedDC = SaveDC(canvas.Handle());
}

TCanvasGuard::~TCanvasGuard() {
    if (FSavedDC > 0) {
        RestoreDC(FCanvas.Handle(), FSavedDC);
        // The context now holds what was selected at the save; let the canvas select its own again.
        FCanvas.Refresh();
    }
    // An object given back unchanged stays selected with its handle, as
    // assigning it would make and select it again. A brush with a bitmap never
    // counts as the same: the bitmap may hold new pixels.
    TBrush& brush = *FCanvas.Brush();
    if (brush.Bitmap() || FBrushBitmap || brush.Color() != FBrushColor || brush.Style() != FBrushStyle) {
        // One assignment, so the canvas hears of one change and makes one handle.
        TBrush saved;
        saved.SetColor(FBrushColor);
        saved.SetStyle(FBrushStyle);
        if (FBrushBitmap) saved.SetBitmap(FBrushBitmap);
        brush.Assign(&saved);
    }
    TPen& pen = *FCanvas.Pen();
    if (pen.Color() != FPenColor || pen.Width() != FPenWidth || pen.Style() != FPenStyle || pen.Mode() != FPenMode) {
        TPen saved;
        saved.SetColor(FPenColor);
        saved.SetWidth(FPenWidth);
        saved.SetStyle(FPenStyle);
        saved.SetMode(FPenMode);
        pen.Assign(&saved);
    }
    FCanvas.SetCopyMode(FCopyMode);
}
