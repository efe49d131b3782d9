#pragma once
// The sample forms the third scroll-box page stacks: a simple form, and
// nested forms that pass the last confirmed option up to the form they open
// and get the chosen one back when it closes with OK.
#include "programs/controltour/pages/cont_page.h"

class TQzBitBtn;
class TQzComboBox;
class TQzLabel;
class TQzRadioGroup;
class TQzSpeedButton;

class TFrScrollBoxSimple1 : public TContPage {
    QZ_OBJECT(TFrScrollBoxSimple1, TContPage)
public:
    explicit TFrScrollBoxSimple1(TComponent* owner);
};

// What the nested forms are made of; each form takes the parts it shows.
class TNestedForm : public TContPage {
    QZ_OBJECT(TNestedForm, TContPage)
public:
    TNestedForm(TComponent* owner, const String& name, const String& caption, Integer labelId);

    // The opener's parts.
    TQzSpeedButton* QzSpeedButton1 = nullptr;
    TQzRadioGroup* RG = nullptr;
    TQzLabel* QzLabel2 = nullptr;
    TQzLabel* QzLabel3 = nullptr;
    // The chooser's part.
    TQzComboBox* CBSelected = nullptr;
    TQzBitBtn* BtOk = nullptr;
    TQzBitBtn* BtCancel = nullptr;

    // The option confirmed last in the forms this one opened; -1 before any.
    Integer LastChoice = -1;

    void QzSpeedButton1Click();

protected:
    // A button that opens `nextClass` over this form, embedded or floating as
    // RG says, and shows what it handed back.
    void AddOpener(TClass nextClass, Integer returnField);
    // The options to choose from, preselected with what the form below offers.
    void AddChoice();
    void AddOkCancel();

private:
    void CFormNextCForm(TQzCForm* closed);
    void CFormPrevCForm(TQzCForm* below);

    TClass FNextClass = nullptr;
    Integer FReturnField = 0;
};

class TFrScrollBoxSimple2 : public TNestedForm {
    QZ_OBJECT(TFrScrollBoxSimple2, TNestedForm)
public:
    explicit TFrScrollBoxSimple2(TComponent* owner);
};

class TFrScrollBoxSimple3 : public TNestedForm {
    QZ_OBJECT(TFrScrollBoxSimple3, TNestedForm)
public:
    explicit TFrScrollBoxSimple3(TComponent* owner);

protected:
    void DoShow() override;
};

class TFrScrollBoxSimple4 : public TNestedForm {
    QZ_OBJECT(TFrScrollBoxSimple4, TNestedForm)
public:
    explicit TFrScrollBoxSimple4(TComponent* owner);
};

// The caption of "User" label `id` when it is one of the options (English
// while no package has it); of "System" label 4 for a cancelled choice.
String ChosenOptionCaption(Integer id);
String CancelledChoiceCaption();
