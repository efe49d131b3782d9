#pragma once
// TFrInvoicing1DM: an invoice and its lines edited as one unit of work. Both
// tables keep their changes in their caches (the form switches cached
// updates on); every line change joins the invoice's edit and moves its
// totals; posting the invoice writes the invoice, its lines and the yearly
// statistics they contribute to in one transaction, and cancelling it drops
// them all. An invoice renumbered while it is written takes its lines along.
#include <map>

#include "platform/controls/core/data_module.h"
#include "platform/data/dataset.h"

class TDataSource;
class TDBDataSet;
class TField;
class TQuery;
class TQzCustomComboBox;
class TTable;
class TUpdateSQL;

class TFrInvoicing1DM : public TDataModule {
    QZ_OBJECT(TFrInvoicing1DM, TDataModule)
public:
    // Opens the three statistics tables: the database must be open.
    explicit TFrInvoicing1DM(TComponent* owner);

    // The highest stored invoice code plus 1; 1 for none.
    Integer NextCode();
    // The highest stored line of the current invoice plus 1; 1 for none.
    Integer NextLineNumber();
    void FillPaymentItems(TQzCustomComboBox* comboBox);

    TTable* TaInvoicing() const { return FTaInvoicing; }
    TDataSource* DSInvoicing() const { return FDSInvoicing; }
    TTable* TaInvoicingL() const { return FTaInvoicingL; }
    TTable* TaCustomers() const { return FTaCustomers; }
    TTable* TaCustomers1() const { return FTaCustomers1; }
    TTable* TaPayments() const { return FTaPayments; }
    TTable* TaProducts() const { return FTaProducts; }
    TTable* TaInvoicingI() const { return FTaInvoicingI; }
    TTable* TaCustomersI() const { return FTaCustomersI; }
    TTable* TaProductsI() const { return FTaProductsI; }

    // The decimals amounts are rounded to; the form sets its mask's.
    Integer Decimals = 0;

private:
    void AddInvoiceFields();
    void AddLineFields();
    void WireInvoiceEvents();
    void WireLineEvents();
    void InvoiceAfterPost(TDataSet* dataSet);
    void InvoiceBeforeDelete(TDataSet* dataSet);
    void InvoiceAfterDelete(TDataSet* dataSet);
    void ApplyInvoiceUnit(const std::vector<TDBDataSet*>& order);
    void CopyDateToLines();
    // A line names a product there is, a quantity and a discount of 0 to
    // 100; any other is refused with its "User" message.
    void CheckLine(TDataSet* dataSet);
    void LineBeforePost(TDataSet* dataSet);
    void RoundPrice(TField* price);
    void LineProductChanged();
    void ComputeLineAmount();
    // SubTotal moved by what the changed line contributed before and now,
    // then the tax and the rounded total.
    void RecomputeTotals();
    void StoreInvoiceChange(TDataSet* dataSet, TUpdateKind updateKind);
    void StoreLineChange(TDataSet* dataSet, TUpdateKind updateKind);
    void RenumberInsertedInvoice(TDataSet* dataSet);

    TTable* FTaInvoicing;
    TDataSource* FDSInvoicing;
    TTable* FTaInvoicingL;
    TTable* FTaCustomers;
    TTable* FTaCities1;
    TTable* FTaCities2;
    TTable* FTaCountries;
    TTable* FTaPayments;
    TTable* FTaProducts;
    TTable* FTaCustomers1;
    TTable* FTaInvoicingI;
    TTable* FTaCustomersI;
    TTable* FTaProductsI;
    TQuery* FQuNextInvoicing;
    TQuery* FQuNextLine;
    TUpdateSQL* FUpdateInvoicing;
    TUpdateSQL* FUpdateInvoicingL;

    Integer FNextLine = 0;
    double FOldExtPrice = 0;
    double FNewExtPrice = 0;
    bool FDeletingLines = false;
    // Invoice codes renumbered by the apply under way, old to new: their
    // cached lines are stored under the new one.
    std::map<Integer, Integer> FRenumbered;
};
