/*
 * Declares the page class with its sample button, a pointer to each option control and the
 * handlers for options that do more than set one property. The pointers have no initial value of
 * their own: the constructor fills them one after another, so a handler may use a control only
 * once it has been created.
 */
#pragma once
// The third speed-button page: one button and every part of its look (shape,
// pen, picture, text, margin, free form, backgrounds) behind an option.
#include "programs/controltour/pages/cont_page.h"

class TQzCheckBox;
class TQzComboBox;
class TQzEdit;
class TQzSpeedButton;

class TFrSpeedButton3 : public TContPage {
    QZ_OBJECT(TFrSpeedButton3, TContPage)
public:
    explicit TFrSpeedButton3(TComponent* owner);

    TQzSpeedButton* SB1;
    TQzComboBox* CBShape;
    TQzComboBox* CBBorderStyle;
    TQzComboBox* CBOrientation;
    TQzCheckBox* CBReflection;
    TQzComboBox* CBPenStyle;
    TQzEdit* EdPenWidth;
    TQzCheckBox* CBShadow;
    TQzCheckBox* CBShapeColor;
    TQzCheckBox* CBImageVisible;
    TQzCheckBox* CBImageTransparent;
    TQzCheckBox* CBImageStretch;
    TQzEdit* EdImageWidth;
    TQzEdit* EdImageHeight;
    TQzComboBox* CBImageLayout;
    TQzCheckBox* CBTextVisible;
    TQzComboBox* CBTextAlign;
    TQzComboBox* CBTextLayout;
    TQzComboBox* CBFontStyle;
    TQzEdit* EdTextWidth;
    TQzEdit* EdTextAngle;
    TQzCheckBox* CBAutoMargin;
    TQzEdit* EdMargin;
    TQzCheckBox* CBMouseRgn;
    TQzCheckBox* CBFreeForm;
    TQzCheckBox* CBBackGrounds;

private:
    // Each handler receives the new value of its option and applies it to SB1. The first three
    // also update other controls.
    void CBPenStyleValidate(Integer style);
    void CBTextLayoutValidate(Integer layout);
    void CBAutoMarginValidate(bool automatic);
    void CBFreeFormValidate(bool freeForm);
    void CBBackGroundsValidate(bool shown);
};
