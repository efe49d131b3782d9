/*
 * Declares a record form that supplies its base class with the countries table through two
 * overrides.
 */
#pragma once
// TFrCountries1: the countries, one at a time.
#include "programs/gridtour/forms/record_form.h"

class TFrCountries1DM;

class TFrCountries1 : public TGtRecordForm {
    QZ_OBJECT(TFrCountries1, TGtRecordForm)
public:
    explicit TFrCountries1(TComponent* owner);
    TFrCountries1DM* Module() const { return FModule; }
    TTable* MasterTable() const override;

protected:
    void MakeModule() override;

private:
    // Null until MakeModule runs; Module() then answers null too.
    TFrCountries1DM* FModule = nullptr;
};
