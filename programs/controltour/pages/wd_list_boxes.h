#pragma once
// The list-box and combo-box pages. Each has CBCustomSB, which switches the
// whole program's horizontal scroll bars between the self-drawn ones and
// the system's: the style lives in the application, so every page of the
// family shows the current one when it opens.
#include "programs/controltour/pages/edit_page_kit.h"

class TQzCheckBox;
class TQzComboBox;
class TQzListBox;

class TCtScrollBarPage : public TCtEditPage {
    QZ_OBJECT(TCtScrollBarPage, TCtEditPage)
public:
    TCtScrollBarPage(TComponent* owner, const String& caption);

    TQzCheckBox* CBCustomSB;

protected:
    void DoCreate() override;
    // A list box or combo box of `count` sample items with pictures.
    TQzListBox* AddSampleList(const String& name, Integer count, TRect bounds);
    TQzComboBox* AddSampleCombo(const String& name, Integer count, TRect bounds);

private:
    void CBCustomSBValidate(TObject* sender);
};

class TFrListBox1 : public TCtScrollBarPage {
    QZ_OBJECT(TFrListBox1, TCtScrollBarPage)
public:
    explicit TFrListBox1(TComponent* owner);
};

class TFrListBox2 : public TCtScrollBarPage {
    QZ_OBJECT(TFrListBox2, TCtScrollBarPage)
public:
    explicit TFrListBox2(TComponent* owner);
};

class TFrListBox3 : public TCtScrollBarPage {
    QZ_OBJECT(TFrListBox3, TCtScrollBarPage)
public:
    explicit TFrListBox3(TComponent* owner);
};

class TFrListBox4 : public TCtScrollBarPage {
    QZ_OBJECT(TFrListBox4, TCtScrollBarPage)
public:
    explicit TFrListBox4(TComponent* owner);
};

class TFrListBox5 : public TCtScrollBarPage {
    QZ_OBJECT(TFrListBox5, TCtScrollBarPage)
public:
    explicit TFrListBox5(TComponent* owner);
};

class TFrComboBox1 : public TCtScrollBarPage {
    QZ_OBJECT(TFrComboBox1, TCtScrollBarPage)
public:
    explicit TFrComboBox1(TComponent* owner);
};

class TFrComboBox2 : public TCtScrollBarPage {
    QZ_OBJECT(TFrComboBox2, TCtScrollBarPage)
public:
    explicit TFrComboBox2(TComponent* owner);

    TQzComboBox* QzComboBox1;
    TQzComboBox* QzComboBox2;
    TQzComboBox* QzComboBox3;
    TQzComboBox* QzComboBox4;
    TQzComboBox* QzComboBox5;
    TQzCheckBox* CBSelectBorder;

protected:
    void DoCreate() override;

private:
    void CBSelectBorderValidate(TObject* sender);
};
