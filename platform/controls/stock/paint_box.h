#pragma once
// TPaintBox: a windowless area whose owner draws it in OnPaint, on a canvas
// that starts with the box's font and colour.
#include "platform/controls/core/graphic_control.h"

class TPaintBox : public TGraphicControl {
    QZ_OBJECT(TPaintBox, TGraphicControl)
public:
    explicit TPaintBox(TComponent* owner);

    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};
