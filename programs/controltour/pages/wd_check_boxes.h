/*
 * Declares three sibling pages that share a pattern: public pointers to samples and option
 * controls, set up partly in the constructor and partly in the DoCreate override.
 */
#pragma once
// The check box pages: image marks, shaped marks and text marks.
#include "programs/controltour/pages/edit_page_kit.h"

class TQzCheckBox;
class TQzComboBox;
class TQzEdit;

class TFrCheckBox1 : public TCtEditPage {
    QZ_OBJECT(TFrCheckBox1, TCtEditPage)
public:
    explicit TFrCheckBox1(TComponent* owner);

    // Counted from 0, while the component names count from 1: QzCheckBox[0] is named
    // "QzCheckBox1".
    TQzCheckBox* QzCheckBox[6];
    TQzCheckBox* CBAllowGrayed;
    TQzCheckBox* CBShadow;

protected:
    void DoCreate() override;
};

class TFrCheckBox2 : public TCtEditPage {
    QZ_OBJECT(TFrCheckBox2, TCtEditPage)
public:
    explicit TFrCheckBox2(TComponent* owner);

    TQzCheckBox* QzCheckBox1;
    TQzCheckBox* QzCheckBox2;
    TQzCheckBox* QzCheckBox5;
    // The four combos stay null until DoCreate makes them, so code that runs between construction
    // and DoCreate must not use them.
    TQzComboBox* CBShape = nullptr;
    TQzComboBox* CBOrientation = nullptr;
    TQzComboBox* CBBorderStyle = nullptr;
    TQzComboBox* CBPenStyle = nullptr;
    TQzEdit* EdPenWidth;
    TQzCheckBox* CBReflection;
    TQzCheckBox* CBAllowGrayed;
    TQzCheckBox* CBShadow;

protected:
    void DoCreate() override;
};

class TFrCheckBox3 : public TCtEditPage {
    QZ_OBJECT(TFrCheckBox3, TCtEditPage)
public:
    explicit TFrCheckBox3(TComponent* owner);

    TQzCheckBox* QzCheckBox[3];
    TQzCheckBox* CBAllowGrayed;
    TQzCheckBox* CBShadow;
    TQzCheckBox* CBBox;

protected:
    void DoCreate() override;
};
