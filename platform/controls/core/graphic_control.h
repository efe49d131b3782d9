#pragma once
// TGraphicControl: a control without a window of its own, painted by its
// parent into the parent's window, and TControlCanvas, the canvas that draws
// on a control's part of the screen.
#include <memory>

#include "platform/controls/core/control.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/canvas_lock.h"

class TControlCanvas : public TCanvas {
    QZ_OBJECT(TControlCanvas, TCanvas)
public:
    TControlCanvas() = default;
    ~TControlCanvas() override;

    TControl* Control() const { return FControl; }
    void SetControl(TControl* value);
    // Lets go of the context made for drawing outside of painting.
    void FreeHandle();

protected:
    // A context on the control's window, or on its part of the parent's window.
    void CreateHandle() override;

private:
    TControl* FControl = nullptr;
    HDC FDeviceContext = nullptr;
    HWND FWindowHandle = nullptr;
};

// A control's canvas drawing on the context a paint message lends it: locked,
// on that context for the scope, then off it again (the context stays the
// caller's) and unlocked, also when painting throws.
class TCanvasOnPaintDC {
public:
    TCanvasOnPaintDC(TControlCanvas& canvas, HDC dc) : FLock(canvas), FCanvas(canvas) {
        FCanvas.FreeHandle();
        FCanvas.SetHandle(dc);
    }
    ~TCanvasOnPaintDC() { FCanvas.SetHandle(nullptr); }
    TCanvasOnPaintDC(const TCanvasOnPaintDC&) = delete;
    TCanvasOnPaintDC& operator=(const TCanvasOnPaintDC&) = delete;

private:
    TCanvasLock FLock;
    TControlCanvas& FCanvas;
};

// Lets go of the contexts canvases took for drawing outside of painting, so
// that no window DC outlives the message during which it was taken (a held
// window DC keeps worker threads from painting). A canvas locked by another
// thread keeps its context.
void FreeDeviceContexts();

class TGraphicControl : public TControl {
    QZ_OBJECT(TGraphicControl, TControl)
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;

    TCanvas* Canvas() const { return FCanvas.get(); }
    void Dispatch(TMessage& message) override;

protected:
    virtual void Paint() {}

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

// DrawText in `font` and `color` with a transparent background, leaving the
// context as it was.
int DrawTextInFont(HDC dc, const String& text, TRect& rect, unsigned format, const TFont* font, TColor color);
