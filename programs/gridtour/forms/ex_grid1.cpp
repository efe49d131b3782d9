/*
 * Invoice lines are loaded into an in-memory grid that can count and sum them by group and in
 * total. The constructor builds the grid, its columns and a hidden combo box that edits payments;
 * DoCreate adds the tool buttons, makes the data module and has it fill the combo box and then the
 * grid. Column Ids, not positions, tie the columns to the cells the module fills.
 */
#include "programs/gridtour/forms/ex_grid1.h"

#include "lib/controls/speed_button.h"
#include "lib/grid/memory_grid.h"
#include "lib/lists/combo_box.h"
#include "programs/gridtour/data/grid_example_module.h"
#include "programs/gridtour/forms/example_form.h"
#include "programs/gridtour/forms/fill_memo.h"
#include "programs/gridtour/forms/grid_image_pickers.h"
#include "programs/gridtour/forms/grid_switches.h"

QZ_DEFINE_CLASS(TFrExGrid1)

TFrExGrid1::TFrExGrid1(TComponent* owner) : TGtForm(owner) {
    SetUpExampleForm(this, "FrExGrid1", 31, "Example 1 TQzGrid");
    CForm()->SetRegisterOptions(reoAllNoPos);
    FGrid = new TQzGrid(this);
    PlaceExampleGrid(this, FGrid, "QzGrid");
    FCBPayments = new TQzComboBox(this);
    FCBPayments->SetName("CBPayments");
    FCBPayments->SetParent(this);
    // The combo box is never shown by itself: it serves as the in-place editor of the payment
    // column, to which it is attached below.
    FCBPayments->SetVisible(false);
    AddExampleColumns(FGrid,
                      // In the order they stand; the Ids are the cells FillInvoiceLines fills.
                      {{0, "Invoice", dtyInteger, 65},
                       {1, "Date", dtyDateTime, 75},
                       {5, "Payment", dtyInteger, 80},
                       {2, "Customer", dtyString, 100},
                       {3, "Product", dtyString, 100},
                       {4, "Total", dtyDouble, 70, true}});
    // Columns are fetched by Id because order and Id differ: Id 4 stands sixth and Id 5 third.
    TQzGridColumn* invoice = static_cast<TQzGridColumn*>(FGrid->Columns()->ColumnById(0));
    invoice->SetSummaryType(gstCount);
    TQzGridColumn* total = static_cast<TQzGridColumn*>(FGrid->Columns()->ColumnById(4));
    total->SetSummaryType(gstSum);
    for (TQzGridColumn* column : {invoice, total}) {
        // The summary type says what is calculated; these two flags turn it on for the group rows
        // and for the footer separately.
        column->SetGroupSummary(true);
        column->SetTotalSummary(true);
    }
    static_cast<TQzGridColumn*>(FGrid->Columns()->ColumnById(5))->SetInplaceEdit(FCBPayments);
}

void TFrExGrid1::DoCreate() {
    AddGridSwitches(this, FGrid, "General/GridExample1/", GridExampleSwitches(true), true, 10, 34);
    AddGridImagePickers(this, FGrid, true, 330, 34);
    AddRowColorButton(this, this, {408, 34, 432, 58});
    NewGtButton(this, "QzSpeedButton2", "Text", -1, {436, 34, 472, 58})->OnClick = [this](TObject*) {
        OpenFilledMemo(*this, [this](TStrings& lines) { ExportGridLines(*FGrid, lines); });
    };
    // The module is needed only from here on. The combo box gets its payment items before the
    // invoice lines arrive.
    FModule = new TFrExGridDM(this);
    FModule->FillPaymentItems(FCBPayments);
    FModule->FillInvoiceLines(FGrid);
    TGtForm::DoCreate();
}

TQzCustomGrid* TFrExGrid1::RowColorGrid() const { return FGrid; }
