/*
 * Ties a canvas to the control for life and readies it with the control's font and colour before
 * each Paint.
 */
#include "platform/controls/core/custom_control.h"

QZ_DEFINE_CLASS(TCustomControl)

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), FCanvas(std::make_unique<TControlCanvas>()) {
    FCanvas->SetControl(this);
}

TCustomControl::~TCustomControl() { FCanvas->FreeHandle(); }

void TCustomControl::PaintWindow(HDC dc) {
    TCanvasOnPaintDC onDC(*FCanvas, dc);
    FCanvas->Font()->Assign(Font());
    FCanvas->Brush()->SetColor(Color());
    Paint();
}
