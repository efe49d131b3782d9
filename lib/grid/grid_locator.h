#pragma once
// The locator: a small borderless popup showing an arrow where a dragged
// column, band or group box would be dropped. The mouse passes through it to
// the grid below, so the drag goes on undisturbed, and it keeps the screen
// under it, so the grid is not repainted when it goes.
#include "platform/controls/core/custom_control.h"

class TQzCustomGrid;

class TLocatorWindow : public TCustomControl {
    QZ_OBJECT(TLocatorWindow, TCustomControl)
public:
    explicit TLocatorWindow(TQzCustomGrid* grid);

    // True for a drop above or below a title: the arrow points at a
    // horizontal line.
    bool Horizontal() const { return FHorizontal; }
    void SetHorizontal(bool value) { FHorizontal = value; }

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    void WndProc(TMessage& message) override;

private:
    TQzCustomGrid* FGrid;
    bool FHorizontal = false;
};
