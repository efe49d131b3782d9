#include "programs/gridtour/forms/ex_grid1.h"

#include "lib/grid/memory_grid.h"
#include "lib/lists/combo_box.h"
#include "programs/gridtour/data/grid_example_module.h"
#include "programs/gridtour/forms/grid_switches.h"
#include "programs/gridtour/forms/module_form.h"

QZ_DEFINE_CLASS(TFrExGrid1)

namespace {

constexpr Integer ExGrid1Width = 480;
constexpr Integer ExGrid1Height = 336;

}  // namespace

TFrExGrid1::TFrExGrid1(TComponent* owner) : TGtForm(owner) {
    SetName("FrExGrid1");
    SetCaption(ModuleLabelText(31, "Example 1 TQzGrid"));
    SetBounds(0, 0, ExGrid1Width, ExGrid1Height);
    CForm()->SetRegisterOptions(reoAllNoPos);
    NewGtLabel(this, "LaTitle", Caption(), {10, 6, 400, 28});

    FGrid = new TQzGrid(this);
    FGrid->SetName("QzGrid");
    FGrid->SetParent(this);
    FGrid->SetBounds(10, 64, ExGrid1Width - 20, ExGrid1Height - 74);
    FCBPayments = new TQzComboBox(this);
    FCBPayments->SetName("CBPayments");
    FCBPayments->SetParent(this);
    FCBPayments->SetVisible(false);
    AddExampleColumns(FGrid,
                      // In the order they stand; the Ids are the cells FillInvoiceLines fills.
                      {{0, "Invoice", dtyInteger, 55},
                       {1, "Date", dtyDateTime, 75},
                       {5, "Payment", dtyInteger, 80},
                       {2, "Customer", dtyString, 110},
                       {3, "Product", dtyString, 100},
                       {4, "Total", dtyDouble, 70}});
    TQzGridColumn* invoice = static_cast<TQzGridColumn*>(FGrid->Columns()->ColumnById(0));
    invoice->SetSummaryType(gstCount);
    TQzGridColumn* total = static_cast<TQzGridColumn*>(FGrid->Columns()->ColumnById(4));
    total->SetSummaryType(gstSum);
    for (TQzGridColumn* column : {invoice, total}) {
        column->SetGroupSummary(true);
        column->SetTotalSummary(true);
    }
    static_cast<TQzGridColumn*>(FGrid->Columns()->ColumnById(5))->SetInplaceEdit(FCBPayments);
}

void TFrExGrid1::DoCreate() {
    AddGridSwitches(this, FGrid, "General/GridExample1/",
                    {{gswHeaders, true},
                     {gswBands, true},
                     {gswIndicator, true},
                     {gswAdjustGrid, true},
                     {gswRowHor, true},
                     {gswRowVer, true},
                     {gswHeaderHor, true},
                     {gswHeaderVer, true},
                     {gswGrouping, true},
                     {gswTotalSummary, true},
                     {gswGroupSummary, true},
                     {gswTreeLines, true}},
                    true, 10, 34);
    FModule = new TFrExGridDM(this);
    FModule->FillPaymentItems(FCBPayments);
    FModule->FillInvoiceLines(FGrid);
    TGtForm::DoCreate();
}
