/*
 * Gives a windowed control its own canvas: PaintWindow prepares it for the incoming DC and then
 * calls Paint, which descendants override to draw; the base draws nothing.
 */
#pragma once
// TCustomControl: a windowed control that paints itself on a canvas.
#include <memory>

#include "platform/controls/core/graphic_control.h"
#include "platform/controls/core/win_control.h"

class TCustomControl : public TWinControl {
    QZ_OBJECT(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;

    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    virtual void Paint() {}
    void PaintWindow(HDC dc) override;

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};
