#pragma once
// The first panel page: bevels and shadow of two panels, and the caption
// label one of them carries beside itself.
#include "programs/controltour/pages/cont_page.h"

class TQzCheckBox;
class TQzComboBox;
class TQzILabel;
class TQzListBox;
class TQzPanel;

class TFrPanel1 : public TContPage {
    QZ_OBJECT(TFrPanel1, TContPage)
public:
    explicit TFrPanel1(TComponent* owner);

    TQzPanel* QzPanel2;
    TQzPanel* QzPanel3;
    TQzCheckBox* CBShadow;
    TQzComboBox* CBBevelInner;
    TQzComboBox* CBBevelOuter;
    TQzListBox* LBilExtLayout;
    TQzComboBox* CBilWidth;
    TQzComboBox* CBilAngle;
    TQzComboBox* CBilImageLayout;

    // The caption label settings of QzPanel3.
    TQzILabel* Panel3Label() const;
};

// The second panel page: a skinned panel's shadow, its margin and softness,
// and its window region.
class TFrPanel2 : public TContPage {
    QZ_OBJECT(TFrPanel2, TContPage)
public:
    explicit TFrPanel2(TComponent* owner);

    TQzPanel* QzPanel1;
    TQzPanel* QzPanel2;
    TQzCheckBox* QzCheckBox1;
    TQzComboBox* QzComboBox2;
    TQzComboBox* QzComboBox1;
    TQzCheckBox* QzCheckBox2;
};
