#pragma once
// TFrSearch1: asks for a code. The form below names what the code is (its
// label) and offers the code it stands on; OK hands the typed code back.
#include "programs/gridtour/forms/gt_form.h"

class TQzBitBtn;
class TQzEdit;

class TFrSearch1 : public TGtForm {
    QZ_OBJECT(TFrSearch1, TGtForm)
public:
    explicit TFrSearch1(TComponent* owner);
    TQzEdit* EdCode() const { return FEdCode; }

protected:
    void DoCreate() override;

private:
    void PrevCForm(TQzCForm* below);

    TQzEdit* FEdCode;
    TQzBitBtn* FBtOk;
    TQzBitBtn* FBtCancel;
};
