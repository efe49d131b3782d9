#pragma once
// TFrExGridDM: what the in-memory grid examples read from the invoicing
// database: every invoice line with its invoice's date, payment type and
// customer and its product's name; the customers with their places and
// pictures; and what one customer bought in a year, product by product.
#include "platform/controls/core/data_module.h"

class TQuery;
class TQzCustomComboBox;
class TQzGrid;
class TTable;

class TFrExGridDM : public TDataModule {
    QZ_OBJECT(TFrExGridDM, TDataModule)
public:
    explicit TFrExGridDM(TComponent* owner);

    TTable* TaCustomers1() const { return FTaCustomers1; }

    void FillPaymentItems(TQzCustomComboBox* comboBox);
    // One root row per invoice line: 0 invoice, 1 date, 2 customer,
    // 3 product, 4 amount, 5 payment type.
    void FillInvoiceLines(TQzGrid* grid);
    // One root row per customer whose city, state and country are known:
    // 0 code, 1 name, 2 zip, 3 address, 4 city, 5 state, 6 country,
    // 7 active, 8 Vat, 9 web, 10 mail, 11 notes, 12 picture.
    void FillCustomers(TQzGrid* grid);
    // The years in which `customer` was invoiced; the list is disabled and
    // its value cleared when there are none, else it stands on the first.
    void FillCustomerYears(TQzCustomComboBox* comboBox, Integer customer);
    // The root holds one row per product `customer` bought in `year`:
    // 0 code, 1 name, 2 quantity, 3 amount, 4 picture, 5 the amount's
    // share of the year's total in whole percent.
    void FillCustomerProducts(TQzGrid* grid, Integer customer, Integer year);
    Integer FirstCustomerCode();

private:
    TQuery* FQuCustProd;
    TQuery* FQuCustomers;
    TQuery* FQuCustomersYears;
    TQuery* FQuCustomersProducts;
    TQuery* FQuFirstCustomer;
    TTable* FTaPayments;
    TTable* FTaCustomers1;
    TTable* FTaProducts;
};

// The share of `amount` in `total` in whole percent, truncated; 0 when the
// total is 0, as a year whose lines all cost nothing has no shares.
Integer AmountShare(double amount, double total);
