#pragma once
// A canvas on a memory device context of the screen, for measuring text
// before any window of the dialog exists.
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"

class TQzMeasureCanvas {
public:
    TQzMeasureCanvas() : FDC(CreateCompatibleDC(nullptr)) { FCanvas.SetHandle(FDC); }
    ~TQzMeasureCanvas() {
        FCanvas.SetHandle(nullptr);
        DeleteDC(FDC);
    }
    TQzMeasureCanvas(const TQzMeasureCanvas&) = delete;
    TQzMeasureCanvas& operator=(const TQzMeasureCanvas&) = delete;

    TCanvas& Canvas() { return FCanvas; }

private:
    HDC FDC;
    TCanvas FCanvas;
};
