#pragma once
// TFrExGrid3: what one customer bought in a year, product by product, with
// each product's picture and its share of the year's amount as a bar.
#include "programs/gridtour/forms/gt_form.h"

class TDataSource;
class TFrExGridDM;
class TQzComboBox;
class TQzDbLookupComboBox;
class TQzGrid;

class TFrExGrid3 : public TGtForm {
    QZ_OBJECT(TFrExGrid3, TGtForm)
public:
    explicit TFrExGrid3(TComponent* owner);
    TQzGrid* Grid() const { return FGrid; }

protected:
    void DoCreate() override;

private:
    void LCBCustomerValidate();
    void CBYearValidate();

    TQzGrid* FGrid;
    TQzDbLookupComboBox* FLCBCustomer;
    TQzComboBox* FCBYear;
    TDataSource* FDSCustomers1;
    TFrExGridDM* FModule = nullptr;
};
