/*
 * Builds a browsing form of two stacked grids, invoices above and the current invoice's lines
 * below, and fills them from an invoicing module of its own. The constructor lays out controls
 * with no data behind them; MakeModule, which the base form's DoCreate calls later, creates the
 * module, binds both data sources and opens the tables read-only.
 */
#include "programs/gridtour/forms/gt_controls.h"
#include "programs/gridtour/forms/invoicing_table.h"

#include "lib/application/form_companion.h"
#include "lib/lists/combo_box.h"
#include "platform/data/data_source.h"
#include "platform/data/table.h"
#include "programs/gridtour/data/invoicing_module.h"
#include "programs/gridtour/forms/caption_labels.h"
#include "programs/gridtour/forms/form_stretch.h"
#include "programs/gridtour/forms/gt_db_grid.h"

QZ_DEFINE_CLASS(TFrInvoicing1T)

namespace {

constexpr Integer InvoiceTableWidth = 480;
constexpr Integer InvoiceTableHeight = 336;
constexpr Integer InvoicesBottom = 200;
constexpr Integer InvoicePaymentColumn = 0;

}  // namespace

// Needs a module whose components include the three tables found by name below, since the result
// of FindComponent is cast and used unchecked.
void OpenInvoiceLookups(TFrInvoicing1DM* module) {
    for (TTable* lookup : {module->TaProducts(), module->TaPayments(), module->TaCustomers1()}) lookup->Open();
    for (const char* name : {"TaCities1", "TaCities2", "TaCountries"})
        static_cast<TTable*>(module->FindComponent(name))->Open();
    module->TaCustomers()->Open();
}

TFrInvoicing1T::TFrInvoicing1T(TComponent* owner)
    : TGtTableForm(owner,
                   {"FrInvoicing1T", "Invoicing Table", -1, 122, "DSInvoicing", InvoiceTableWidth, InvoiceTableHeight},
                   "DbGridInvoicing",
                   {{11, "Code"},
                    {13, "CustName"},
                    {12, "DateI"},
                    {InvoicePaymentColumn, "Payment"},
                    {1, "SubTotal"},
                    {4, "Tax"},
                    {7, "TaxImport"},
                    {8, "Freight"},
                    {5, "Total"}},
                   {{"Code", "", "idxCodeDesc"},
                    {"DateI", "idxDateI", "idxDateIDesc"},
                    {"CustName", "idxCustomer", "idxCustomerDesc"}}) {
    // MakeModule reads this value back and passes it to the module as its Decimals.
    CForm()->SetMaskDecimals(2);
    // From 66 down to 200, so 134 high and 460 wide; the lines grid starts 6 lower, at 206, and
    // ends at 328.
    Grid()->SetBounds(10, ToolsBottom, InvoiceTableWidth - 20, InvoicesBottom - ToolsBottom);
    FCBPayments = new TQzComboBox(this);
    FCBPayments->SetName("CBPayments");
    FCBPayments->SetParent(this);
    // Hidden because it serves only as the in-place editor of the payment column; its items come
    // from the module in MakeModule.
    FCBPayments->SetVisible(false);
    Grid()->GetColumns()->ColumnById(InvoicePaymentColumn)->SetInplaceEdit(FCBPayments);
    FDSInvoicingL = NewNamed<TDataSource>(this, "DSInvoicingL");
    FDbGridLines = NewTableGrid(
        "DbGridLines", FDSInvoicingL,
        {{7, "Product"}, {9, "ProductName"}, {1, "Qty"}, {8, "SellPrice"}, {0, "Discount"}, {2, "ExtPrice"}},
        {10, InvoicesBottom + 6, InvoiceTableWidth - 10, InvoiceTableHeight - 8});
    // The product's code, beside the column of its name.
    SetGtColumnCaption(FDbGridLines->GetColumns()->ColumnById(7), "Code");
    // Money shows its cents, as on the invoice form.
    for (Integer money : {1, 7, 8, 5}) Grid()->ShowCents(money);
    for (Integer money : {8, 2}) FDbGridLines->ShowCents(money);
}

void TFrInvoicing1T::StretchGrids() {
    // The invoices widen; the lines below them take the height gained too.
    WidenWithForm(Grid(), InvoiceTableWidth);
    StretchWithForm(FDbGridLines, InvoiceTableWidth, InvoiceTableHeight);
}

// Valid only once MakeModule has run, as FModule is null until then.
TTable* TFrInvoicing1T::MasterTable() const { return FModule->TaInvoicing(); }

void TFrInvoicing1T::MakeModule() {
    FModule = new TFrInvoicing1DM(this);
    FModule->Decimals = CForm()->MaskDecimals();
    FModule->FillPaymentItems(FCBPayments);
    MasterSource()->SetDataSet(FModule->TaInvoicing());
    FDSInvoicingL->SetDataSet(FModule->TaInvoicingL());
    OpenInvoiceLookups(FModule);
    OpenReadOnly();
    TTable* lines = FModule->TaInvoicingL();
    // The read-only flag can change only on a closed table, hence close, set, reopen.
    lines->Close();
    lines->SetReadOnly(true);
    lines->Open();
}
