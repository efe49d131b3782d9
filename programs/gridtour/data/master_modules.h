#pragma once
// The five modules of GridTour's master data. A form creates the one it
// needs with itself as owner and binds its data sources to the master table.
#include "programs/gridtour/data/master_module.h"

class TQzGrid;
class TTable;

// Customers: their codes live on in invoices and customer statistics.
class TFrCustomer1DM : public TGtMasterModule {
    QZ_OBJECT(TFrCustomer1DM, TGtMasterModule)
public:
    explicit TFrCustomer1DM(TComponent* owner);
    TGtTable* TaCustomers() const { return Master(); }
    // Read-only lookup copies by name, and the fishes of the pictures example.
    TTable* TaCities1() const { return FTaCities1; }
    TTable* TaCities2() const { return FTaCities2; }
    TTable* TaCountries() const { return FTaCountries; }
    TTable* TaBiolife() const { return FTaBiolife; }
    // The customers by name, for the choosers of the forms.
    TTable* TaCustomers1() const { return FTaCustomers1; }
    // The current customer as eleven rows of caption and value.
    void FillRecordCard(TQzGrid* grid);

protected:
    void InitNewRecord(TDataSet* dataSet) override;

private:
    TTable* FTaCities1;
    TTable* FTaCities2;
    TTable* FTaCountries;
    TTable* FTaBiolife;
    TTable* FTaCustomers1;
};

// Cities, which are also the customers' states.
class TFrCities1DM : public TGtMasterModule {
    QZ_OBJECT(TFrCities1DM, TGtMasterModule)
public:
    explicit TFrCities1DM(TComponent* owner);
    TGtTable* TaCities() const { return Master(); }
};

class TFrCountries1DM : public TGtMasterModule {
    QZ_OBJECT(TFrCountries1DM, TGtMasterModule)
public:
    explicit TFrCountries1DM(TComponent* owner);
    TGtTable* TaCountries() const { return Master(); }
};

class TFrPayments1DM : public TGtMasterModule {
    QZ_OBJECT(TFrPayments1DM, TGtMasterModule)
public:
    explicit TFrPayments1DM(TComponent* owner);
    TGtTable* TaPayments() const { return Master(); }
};

// Products: their codes live on in invoice lines and product statistics.
class TFrProducts1DM : public TGtMasterModule {
    QZ_OBJECT(TFrProducts1DM, TGtMasterModule)
public:
    explicit TFrProducts1DM(TComponent* owner);
    TGtTable* TaProducts() const { return Master(); }
};
