#pragma once
// TFrCities1T: the cities listed whole, to look through and to choose one from.
#include "programs/gridtour/forms/table_form.h"

class TFrCities1DM;

class TFrCities1T : public TGtTableForm {
    QZ_OBJECT(TFrCities1T, TGtTableForm)
public:
    explicit TFrCities1T(TComponent* owner);
    TFrCities1DM* Module() const { return FModule; }
    TTable* MasterTable() const override;

protected:
    void MakeModule() override;

private:
    TFrCities1DM* FModule = nullptr;
};
