#pragma once
// TFrExGrid4: one customer as a record card, a caption and a value per row,
// following the customer the navigator or the chooser stands on.
#include "programs/gridtour/forms/gt_form.h"

class TDataSource;
class TField;
class TFrCustomer1DM;
class TQzCheckBox;
class TQzDbLookupComboBox;
class TQzDbNavigator;
class TQzEdit;
class TQzGrid;

class TFrExGrid4 : public TGtForm {
    QZ_OBJECT(TFrExGrid4, TGtForm)
public:
    explicit TFrExGrid4(TComponent* owner);
    TQzGrid* Grid() const { return FGrid; }

protected:
    void DoCreate() override;

private:
    void CustomersDataChange(TField* field);
    void LCBCustomerValidate();

    TQzGrid* FGrid;
    TQzDbLookupComboBox* FLCBCustomer;
    TQzDbNavigator* FNavigator;
    TQzEdit* FEdit;
    TQzCheckBox* FCheckBox;
    TDataSource* FDSCustomers;
    TDataSource* FDSCustomers1;
    TFrCustomer1DM* FModule = nullptr;
};
