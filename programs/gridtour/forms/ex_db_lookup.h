#pragma once
// TFrExDbLookup1 and TFrExDbLookup2: the lookup combo box with drop-down
// lists of different looks: a customer's city and country chosen twice over
// (example 1), and an invoice's customer, whose two lists' headers,
// indicator and lines are switched on and off (example 2). The side buttons
// open the table and record forms to choose from.
#include "lib/groups/control_groups.h"
#include "programs/gridtour/forms/module_form.h"

class TFrCustomer1DM;
class TFrInvoicing1DM;
class TQzDbLookupComboBox;

class TFrExDbLookup1 : public TGtModuleForm {
    QZ_OBJECT(TFrExDbLookup1, TGtModuleForm)
public:
    explicit TFrExDbLookup1(TComponent* owner);
    TTable* MasterTable() const override;
    TFrCustomer1DM* Module() const { return FModule; }

protected:
    void MakeModule() override;
    TWinControl* CloseFocus() const override;

private:
    // A side button of a lookup on `field` ("City" or "Country").
    void CodeButton(const String& field, TQzEditButton button);
    TQzDbLookupComboBox* NewCodeLookup(const String& name, const String& field, TDataSource* list, Integer top);

    TFrCustomer1DM* FModule = nullptr;
    TDataSource* FDSCities1;
    TDataSource* FDSCountries;
    TQzDbLookupComboBox* FEdCountry;
};

class TFrExDbLookup2 : public TGtModuleForm {
    QZ_OBJECT(TFrExDbLookup2, TGtModuleForm)
public:
    explicit TFrExDbLookup2(TComponent* owner);
    TTable* MasterTable() const override;

protected:
    void MakeModule() override;
    void DoCreate() override;
    TWinControl* CloseFocus() const override;

private:
    TQzDbLookupComboBox* NewCustomerLookup(const String& name, Integer top, bool full);
    // One row of toggle buttons, named with `suffix`, for `lookup`'s list.
    void AddListSwitches(TQzDbLookupComboBox* lookup, const String& suffix, Integer top);

    TFrInvoicing1DM* FModule = nullptr;
    TDataSource* FDSCustomers;
    TQzDbLookupComboBox* FEdCustomer;
};
