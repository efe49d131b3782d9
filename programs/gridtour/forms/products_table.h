#pragma once
// TFrProducts1T: the products listed whole, to look through and to choose one from.
#include "programs/gridtour/forms/table_form.h"

class TFrProducts1DM;

class TFrProducts1T : public TGtTableForm {
    QZ_OBJECT(TFrProducts1T, TGtTableForm)
public:
    explicit TFrProducts1T(TComponent* owner);
    TFrProducts1DM* Module() const { return FModule; }
    TTable* MasterTable() const override;

protected:
    void MakeModule() override;

private:
    TFrProducts1DM* FModule = nullptr;
};
