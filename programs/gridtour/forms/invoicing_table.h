#pragma once
// TFrInvoicing1T: the invoices listed whole with the lines of the current
// one below them; a double click on either grid chooses the invoice.
#include "programs/gridtour/forms/table_form.h"

class TFrInvoicing1DM;
class TGtDbGrid;
class TQzComboBox;

class TFrInvoicing1T : public TGtTableForm {
    QZ_OBJECT(TFrInvoicing1T, TGtTableForm)
public:
    explicit TFrInvoicing1T(TComponent* owner);
    TFrInvoicing1DM* Module() const { return FModule; }
    TTable* MasterTable() const override;

protected:
    void MakeModule() override;
    void StretchGrids() override;

private:
    TFrInvoicing1DM* FModule = nullptr;
    TDataSource* FDSInvoicingL;
    TGtDbGrid* FDbGridLines;
    TQzComboBox* FCBPayments;
};

// Opens the tables the lookups of `module`'s invoices and lines read.
void OpenInvoiceLookups(TFrInvoicing1DM* module);
