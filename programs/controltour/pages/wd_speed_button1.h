#pragma once
// The first speed-button page: one button of every shape, made at run
// time, whose look every option switches at once.
#include <vector>

#include "programs/controltour/pages/cont_page.h"

class TQzCheckBox;
class TQzComboBox;
class TQzRadioGroup;
class TQzScrollBox;
class TQzSpeedButton;

class TFrSpeedButton1 : public TContPage {
    QZ_OBJECT(TFrSpeedButton1, TContPage)
public:
    explicit TFrSpeedButton1(TComponent* owner);

    TQzScrollBox* QzScrollBox;
    TQzCheckBox* CBShadow;
    TQzRadioGroup* RGBackGround;
    TQzComboBox* CBBorderStyle;
    TQzComboBox* CBOrientation;
    TQzCheckBox* CBReflection;
    TQzComboBox* CBPenStyle;
    TQzCheckBox* CBMouseRgn;

    // The buttons in the scroll box, one per shape, in shape order.
    std::vector<TQzSpeedButton*> Buttons() const;

private:
    void ForEachButton(const std::function<void(TQzSpeedButton&)>& apply);
};

// The fifth speed-button page: shaped buttons whose mouse region and
// shadow the options switch, on thirteen of the sixteen.
class TFrSpeedButton5 : public TContPage {
    QZ_OBJECT(TFrSpeedButton5, TContPage)
public:
    explicit TFrSpeedButton5(TComponent* owner);

    TQzCheckBox* CBMouseRgn;
    TQzCheckBox* CBShadow;

    // QzSpeedButton1 to QzSpeedButton10 and QzSpeedButton13 to QzSpeedButton15.
    std::vector<TQzSpeedButton*> SwitchedButtons() const;
};
