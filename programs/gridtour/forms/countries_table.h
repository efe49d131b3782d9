#pragma once
// TFrCountries1T: the countries listed whole, to look through and to choose one from.
#include "programs/gridtour/forms/table_form.h"

class TFrCountries1DM;

class TFrCountries1T : public TGtTableForm {
    QZ_OBJECT(TFrCountries1T, TGtTableForm)
public:
    explicit TFrCountries1T(TComponent* owner);
    TFrCountries1DM* Module() const { return FModule; }
    TTable* MasterTable() const override;

protected:
    void MakeModule() override;

private:
    TFrCountries1DM* FModule = nullptr;
};
