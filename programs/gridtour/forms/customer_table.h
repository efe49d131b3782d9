#pragma once
// TFrCustomer1T: the customers, with their cities' and countries' names listed whole, to look through and to choose one
// from.
#include "programs/gridtour/forms/table_form.h"

class TFrCustomer1DM;

class TFrCustomer1T : public TGtTableForm {
    QZ_OBJECT(TFrCustomer1T, TGtTableForm)
public:
    explicit TFrCustomer1T(TComponent* owner);
    TFrCustomer1DM* Module() const { return FModule; }
    TTable* MasterTable() const override;

protected:
    void MakeModule() override;

private:
    TFrCustomer1DM* FModule = nullptr;
};
