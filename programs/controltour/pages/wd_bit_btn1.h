#pragma once
// The first bit-button page: kind, image and text placement, shadow and
// border of the sample buttons.
#include "programs/controltour/pages/cont_page.h"

class TQzBitBtn;
class TQzCheckBox;
class TQzComboBox;

class TFrBitBtn1 : public TContPage {
    QZ_OBJECT(TFrBitBtn1, TContPage)
public:
    explicit TFrBitBtn1(TComponent* owner);

    TQzBitBtn* QzBitBtn1;
    TQzBitBtn* QzBitBtn2;
    TQzBitBtn* QzBitBtn3;
    TQzBitBtn* QzBitBtn4;
    TQzComboBox* CBKind;
    TQzComboBox* CBImageLayout;
    TQzComboBox* CBTextAlignment;
    TQzCheckBox* CBShadow;
    TQzComboBox* CBBorderStyle;
    TQzComboBox* CBTextAngle;
    TQzComboBox* CBTextWidth;

private:
    void CBKindValidate(Integer kind);
};
