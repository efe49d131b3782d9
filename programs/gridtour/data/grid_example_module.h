#pragma once
// TFrExGridDM: what the in-memory grid examples read from the invoicing
// database: every invoice line with its invoice's date, payment type and
// customer and its product's name, as rows of a grid.
#include "platform/controls/core/data_module.h"

class TQuery;
class TQzCustomComboBox;
class TQzGrid;
class TTable;

class TFrExGridDM : public TDataModule {
    QZ_OBJECT(TFrExGridDM, TDataModule)
public:
    explicit TFrExGridDM(TComponent* owner);

    void FillPaymentItems(TQzCustomComboBox* comboBox);
    // One root row per invoice line: 0 invoice, 1 date, 2 customer,
    // 3 product, 4 amount, 5 payment type.
    void FillInvoiceLines(TQzGrid* grid);

private:
    TQuery* FQuCustProd;
    TTable* FTaPayments;
};
