#pragma once
// TFrProducts1: the products, one at a time, with their prices and picture.
#include "programs/gridtour/forms/record_form.h"

class TFrProducts1DM;

class TFrProducts1 : public TGtRecordForm {
    QZ_OBJECT(TFrProducts1, TGtRecordForm)
public:
    explicit TFrProducts1(TComponent* owner);
    TFrProducts1DM* Module() const { return FModule; }
    TTable* MasterTable() const override;

protected:
    void MakeModule() override;

private:
    TFrProducts1DM* FModule = nullptr;
};
