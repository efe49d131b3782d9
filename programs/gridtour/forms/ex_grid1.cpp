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

struct TExGrid1Column {
    Integer Id;
    const char* Caption;
    TQzDataType Type;
    Integer Width;
};

// In the order they stand; the Ids are the cells FillInvoiceLines fills.
constexpr TExGrid1Column ExGrid1Columns[] = {
    {0, "Invoice", dtyInteger, 70},  {1, "Date", dtyDateTime, 90},   {5, "Payment", dtyInteger, 120},
    {2, "Customer", dtyString, 150}, {3, "Product", dtyString, 140}, {4, "Total", dtyDouble, 90},
};

}  // namespace

TFrExGrid1::TFrExGrid1(TComponent* owner) : TGtForm(owner) {
    SetName("FrExGrid1");
    SetCaption(GtUserLabel(31, "Example 1 TQzGrid"));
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
    for (const TExGrid1Column& entry : ExGrid1Columns) {
        TQzGridColumn* column = FGrid->Columns()->Add();
        column->SetId(entry.Id);
        column->SetCaption(entry.Caption);
        column->SetDataType(entry.Type);
        column->SetWidth(entry.Width);
    }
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
