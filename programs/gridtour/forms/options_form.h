#pragma once
// TFrOptions1: the options of the person logged in: his picture, and how
// the forms open (several windows lists at once; forms opened from forms
// embedded in the list or shown on their own). The options are stored in
// the variables package through OK and apply to the forms opened after it.
#include "programs/gridtour/forms/gt_form.h"

class TDataSource;
class TFrUsers1DM;
class TQzBitBtn;
class TQzCheckBox;

class TFrOptions1 : public TGtForm {
    QZ_OBJECT(TFrOptions1, TGtForm)
public:
    explicit TFrOptions1(TComponent* owner);

    TFrUsers1DM* Module() const { return FModule; }

protected:
    void DoCreate() override;

private:
    // False when the options cannot take effect yet and stay open.
    bool OkClick();
    void CancelClick();

    TFrUsers1DM* FModule = nullptr;
    TDataSource* FDSUsers = nullptr;
    TQzCheckBox* FCBMultiList;
    TQzCheckBox* FCBEmbeddedNivel;
    TQzBitBtn* FBtOk;
    TQzBitBtn* FBtCancel;
};
