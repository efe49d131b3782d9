#pragma once
// TQzRadioButton: a check box whose checked state excludes every other radio
// button of its parent. A user cannot uncheck it; checking another one does.
#include "lib/controls/check_box.h"

class TQzRadioButton : public TQzCustomCheckBox {
    QZ_OBJECT(TQzRadioButton, TQzCustomCheckBox)
public:
    explicit TQzRadioButton(TComponent* owner) : TQzCustomCheckBox(owner) { MakeCheck(); }

    bool CanModify() override;

protected:
    void ValueChanged() override;
    void WndProc(TMessage& message) override;

private:
    bool FSuppressBroadcast = false;
};
