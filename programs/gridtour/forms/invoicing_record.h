#pragma once
// TFrInvoicing1: one invoice with its lines, edited as one unit through the
// invoicing module: the header, the lines and the totals on three pages.
// Customer, payment type and product are chosen through side buttons that
// open their table or record forms over this one; the chosen code comes back
// into the invoice or into the current line.
#include "lib/groups/control_groups.h"
#include "programs/gridtour/forms/record_form.h"

class TField;
class TFrInvoicing1DM;
class TGtDbGrid;
class TQzDbComboBox;
class TQzDbEdit;
class TQzDbLookupComboBox;
class TQzEdit;
class TQzPageControl;
class TQzSetsGroup;
class TQzTabSheet;

class TFrInvoicing1 : public TGtRecordForm {
    QZ_OBJECT(TFrInvoicing1, TGtRecordForm)
public:
    explicit TFrInvoicing1(TComponent* owner);
    TFrInvoicing1DM* Module() const { return FModule; }
    TTable* MasterTable() const override;
    TGtDbGrid* GridLines() const { return FGridLines; }
    TQzDbComboBox* CBPayments() const { return FCBPayments; }

    // A side button of the customer, the payment type or a line's product.
    void CustomerButton(TQzEditButton button);
    void PaymentButton(TQzEditButton button);
    void ProductButton(TQzEditButton button);
    // A new line after the others, its product's code to be typed first.
    void AppendLine();

protected:
    void DoCreate() override;
    void MakeModule() override;
    TWinControl* CloseFocus() const override;

private:
    void BuildHeaderPage(TQzTabSheet* page);
    void BuildLinesPage(TQzTabSheet* page);
    void BuildTotalsPage(TQzTabSheet* page);
    // Offers `field`'s code and opens the relation or the maintenance form,
    // which hands a code back into the field with index `returnField`.
    void OpenForField(TField* field, TQzEditButton button, const char* relationForm, const char* maintForm,
                      Integer returnField, bool keepMaintSize);
    void NextCForm(TQzCForm* closed);
    void PageChange();

    TFrInvoicing1DM* FModule = nullptr;
    TDataSource* FDSInvoicingL;
    TDataSource* FDSProducts = nullptr;
    TDataSource* FDSCustomers;
    TQzDbEdit* FEdDate;
    TQzPageControl* FPageControl;
    TQzDbComboBox* FCBPayments;
    TQzDbLookupComboBox* FEdCustomer;
    TGtDbGrid* FGridLines;
    TQzEdit* FEdGridProduct;
    TQzEdit* FEdQty;
    TQzDbEdit* FEdTax;
    TQzSetsGroup* FSetsGroup;
};

// The return field of a line's field: lines count from 100.
inline constexpr Integer LineFieldBase = 100;
