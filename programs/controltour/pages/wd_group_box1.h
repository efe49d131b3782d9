#pragma once
// The group box page: its title's place, border, pen, shadow, transparency
// and background switched at run time.
#include "programs/controltour/pages/cont_page.h"

class TQzCheckBox;
class TQzComboBox;
class TQzGroupBox;

class TFrGroupBox1 : public TContPage {
    QZ_OBJECT(TFrGroupBox1, TContPage)
public:
    explicit TFrGroupBox1(TComponent* owner);

    TQzGroupBox* QzGroupBox1;
    TQzComboBox* CBTitleLayout;
    TQzComboBox* CBBorderStyle;
    TQzCheckBox* CBPenActive;
    TQzComboBox* CBPenWidth;
    TQzCheckBox* CBShadow;
    TQzCheckBox* CBTransparent;
    TQzCheckBox* CBBackGround;

private:
    void CBPenActiveValidate(bool checked);
    void CBBackGroundValidate(bool checked);
};
