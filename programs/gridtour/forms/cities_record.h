#pragma once
// TFrCities1: the cities (which are also the customers' states), one at a time.
#include "programs/gridtour/forms/record_form.h"

class TFrCities1DM;

class TFrCities1 : public TGtRecordForm {
    QZ_OBJECT(TFrCities1, TGtRecordForm)
public:
    explicit TFrCities1(TComponent* owner);
    TFrCities1DM* Module() const { return FModule; }
    TTable* MasterTable() const override;

protected:
    void MakeModule() override;

private:
    TFrCities1DM* FModule = nullptr;
};
