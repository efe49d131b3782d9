#pragma once
// TFrConfig1: the hint style: the standard hint window or one of two skins.
// A choice shows at the next hint and holds for the next start.
#include "programs/controltour/forms/ct_form.h"

class TQzBitBtn;
class TQzLabel;
class TQzRadioGroup;

class TFrConfig1 : public TCtForm {
    QZ_OBJECT(TFrConfig1, TCtForm)
public:
    explicit TFrConfig1(TComponent* owner);

    TQzLabel* Title;
    TQzRadioGroup* RGHint;
    TQzBitBtn* BtnClose;

    void RGHintValidate(TObject* sender);

protected:
    void DoCreate() override;
};
