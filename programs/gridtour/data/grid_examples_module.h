#pragma once
// TFrExDbGridDM: the data of the data-grid examples: the three yearly
// statistics tables with a sum and an average per row, the invoices and
// lines behind a statistic (filtered by key and year), the year and payment
// lists of their combo boxes, and the rebuild of the statistics.
#include <array>

#include "platform/controls/core/data_module.h"

class TDataSet;
class TQzCustomComboBox;
class TQzDbGrid;
class TQzGrid;
class TTable;

// What the footers of a statistics grid show: the total of each month, of
// SUM and of AVG over the records the table shows.
struct TGtFooterTotals {
    std::array<double, 12> Months{};
    double Sum = 0;
    double Average = 0;
};

class TFrExDbGridDM : public TDataModule {
    QZ_OBJECT(TFrExDbGridDM, TDataModule)
public:
    explicit TFrExDbGridDM(TComponent* owner);

    // One item per payment type: value its code, image its picture in
    // "ImPayments", description its name.
    void FillPaymentItems(TQzCustomComboBox* comboBox);
    // One item per year of the statistics, first to last (only the current
    // year when there are none), image "FixImages" 43; the first is chosen.
    void FillYearItems(TQzCustomComboBox* comboBox);
    // The footer totals of one of the display tables (a year filter limits
    // them); all 0 while it is closed. It is left on its first record.
    TGtFooterTotals FooterTotals(TTable* table);
    // Rebuilds the three statistics tables from the invoices, `shown` (the
    // calling form's table) closed meanwhile and reopened after, also after
    // a failure. A failure leaves the statistics as they were.
    void RegenerateStats(TDataSet* shown);
    // One row of `grid` per invoice of TaInvoicing1 that `selection` has
    // selected, in the selection's order: cells 0 invoice, 1 date,
    // 2 customer, 4 total, 5 payment type. TaInvoicing1 stays where it was.
    void CopySelection(TQzDbGrid* selection, TQzGrid* grid);

    // The tables the lookup fields read names from, opened for the forms
    // that show those names.
    void OpenLookups();

    TTable* TaCustomersI() const { return FTaCustomersI; }
    TTable* TaProductsI() const { return FTaProductsI; }
    TTable* TaInvoicingI() const { return FTaInvoicingI; }
    // The invoices of customer FilterKey in year FilterYear.
    TTable* TaInvoicingTool() const { return FTaInvoicingTool; }
    // The lines of product FilterKey in year FilterYear.
    TTable* TaInvoicingLTool() const { return FTaInvoicingLTool; }
    // The invoices of the year FilterKey.
    TTable* TaInvoicingTool1() const { return FTaInvoicingTool1; }
    TTable* TaInvoicing1() const { return FTaInvoicing1; }
    TTable* TaPayments() const { return FTaPayments; }

    Integer FilterKey = 0;
    Integer FilterYear = 0;

private:
    TTable* FTaCustomers1;
    TTable* FTaProducts;
    TTable* FTaInvoicing;
    TTable* FTaCustomersI;
    TTable* FTaProductsI;
    TTable* FTaInvoicingI;
    TTable* FTaCustomersI1;
    TTable* FTaInvoicingTool;
    TTable* FTaInvoicingLTool;
    TTable* FTaInvoicingTool1;
    TTable* FTaInvoicing1;
    TTable* FTaPayments;
};

// The year of a date field's value; 0 for none.
Integer YearOfField(const TDataSet* dataSet, const char* fieldName);
