#pragma once
// TFrPassword1: asks the password of the person chosen in the login list.
// The stored password is never shown: the label only tells whether one is
// needed, and the typed one is checked against the stored hash.
#include "programs/gridtour/forms/gt_form.h"

class TDataSource;
class TFrUsers1DM;
class TQzDbLabel;
class TQzBitBtn;
class TQzEdit;

class TFrPassword1 : public TGtForm {
    QZ_OBJECT(TFrPassword1, TGtForm)
public:
    explicit TFrPassword1(TComponent* owner);

    TFrUsers1DM* Module() const { return FModule; }

protected:
    void DoCreate() override;

private:
    void PrevCForm(TQzCForm* below);
    void OkClick();
    void CheckClose(bool& canClose);

    TFrUsers1DM* FModule = nullptr;
    TDataSource* FDSUsers;
    TQzDbLabel* FLabUser;
    TQzLabel* FLabPassword;
    TQzEdit* FEdPassword;
    TQzBitBtn* FBtnOk;
    TQzBitBtn* FBtnCancel;
};
