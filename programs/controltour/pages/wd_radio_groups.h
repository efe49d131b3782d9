#pragma once
// The radio group pages and the radio button page.
#include "programs/controltour/pages/edit_page_kit.h"

class TQzCheckBox;
class TQzComboBox;
class TQzRadioButton;
class TQzRadioGroup;

class TFrRadioGroup1 : public TCtEditPage {
    QZ_OBJECT(TFrRadioGroup1, TCtEditPage)
public:
    explicit TFrRadioGroup1(TComponent* owner);
};

class TFrRadioGroup2 : public TCtEditPage {
    QZ_OBJECT(TFrRadioGroup2, TCtEditPage)
public:
    explicit TFrRadioGroup2(TComponent* owner);

    TQzRadioGroup* QzRadioGroup1;
    TQzComboBox* CBBorderStyle = nullptr;

protected:
    void DoCreate() override;
};

class TFrRadioGroup3 : public TCtEditPage {
    QZ_OBJECT(TFrRadioGroup3, TCtEditPage)
public:
    explicit TFrRadioGroup3(TComponent* owner);

    TQzRadioGroup* QzRadioGroup1;
    TQzRadioButton* QzRadioButton1;
    TQzRadioButton* QzRadioButton2;
    TQzCheckBox* CBTextAngle;
    TQzCheckBox* CBSelectBG;

protected:
    void DoCreate() override;

private:
    // Size first, then the images, so that the group lays out once for the new look.
    void UseRadioImages(Integer size, Integer checkedId, Integer uncheckedId);
};

class TFrRadioButton1 : public TCtEditPage {
    QZ_OBJECT(TFrRadioButton1, TCtEditPage)
public:
    explicit TFrRadioButton1(TComponent* owner);
};
