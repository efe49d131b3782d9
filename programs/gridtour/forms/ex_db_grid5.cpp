/*
 * Builds the multiple-selection example over the invoices and the borderless window that lists the
 * chosen rows. Each constructor lays out controls and wires handlers before there is any data.
 * TFrExDbGrid5::DoCreate then creates the module and opens the table, so the handlers that go
 * through FModule work only after it. The second window has no module of its own: it goes back
 * through its Owner to the first form, and its rows are a copy made once, when it is created.
 */
#include "programs/gridtour/forms/ex_db_grid5.h"

#include "lib/application/application_services.h"
#include "lib/bars/status_bar.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/grid/grid_settings.h"
#include "lib/groups/sets_group.h"
#include "lib/lists/combo_box.h"
#include "platform/data/data_source.h"
#include "platform/data/table.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"
#include "programs/gridtour/data/grid_examples_module.h"
#include "programs/gridtour/forms/caption_labels.h"
#include "programs/gridtour/forms/db_grid_switches.h"
#include "programs/gridtour/forms/grid_switches.h"
#include "programs/gridtour/forms/gt_controls.h"
#include "programs/gridtour/forms/example_form.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/module_form.h"

QZ_DEFINE_CLASS(TFrExDbGrid5)
QZ_DEFINE_CLASS(TFrExDbGrid51)

namespace {

constexpr Integer InvoiceCodeId = 6;
constexpr Integer SelectionOpenMessage = 7;
constexpr Integer SelectionTitleLabel = 353;
// After the count of the rows chosen.
constexpr Integer RecordsLabel = 601;

struct TInvoiceOrder {
    const char* Field;
    const char* Ascending;
    const char* Descending;
};

// Pairs a field with the table index for each direction of its title's order: DateI descending
// gives idxDateIDesc. Payment and Total have no entry, so ordering by them leaves the index as it
// was.
constexpr TInvoiceOrder InvoiceOrders[] = {
    {"Code", "", "idxCodeDesc"}, {"DateI", "idxDateI", "idxDateIDesc"}, {"CustName", "idxCustomer", "idxCustomerDesc"}};

// Text colour set 0 for the invoice number: the program's plain figures
// ("sc18"), not the red of negative amounts ("sc17"), which no invoice
// number is.
TQzSetsGroup* NewInvoiceSets(TComponent* owner) { return NewExampleSetsGroup(owner, {"sc18"}, {}, {}); }

// Hidden because it serves only as the in-place editor of a payment column. Its items are filled
// in DoCreate, when a module is at hand.
TQzComboBox* NewHiddenPayments(TCustomForm* form) {
    auto* payments = PlaceOn<TQzComboBox>(form, form, "CBPayments", {0, 0, 80, 21});
    payments->SetVisible(false);
    return payments;
}

}  // namespace

TFrExDbGrid5::TFrExDbGrid5(TComponent* owner) : TGtForm(owner) {
    SetUpExampleForm(this, "FrExDbGrid5", 190, "Example 5 (Multiselection)");
    CForm()->SetRegisterOptions(reoAllNoPos);
    FSource = NewNamed<TDataSource>(this, "DSInvoicing");
    FCBPayments = NewHiddenPayments(this);

    FGrid = NewExampleDbGrid(this);
    FGrid->SetOptions({gopMultiSelect, gopRowSelect, gopAlwaysShowSelection, gopTracking});
    FGrid->SetSetsGroup(NewInvoiceSets(this));
    FGrid->Order()->SetVisible(true);
    FGrid->AddColumn(InvoiceCodeId, "Code");
    FGrid->AddColumn(5, "DateI");
    FGrid->AddColumn(9, "CustName");
    FGrid->AddColumn(8, "Payment")->SetInplaceEdit(FCBPayments);
    FGrid->AddColumn(3, "Total");
    // The 3 is the id given to Total above, not a position; Total is the fifth column.
    FGrid->ShowCents(3);
    FGrid->OnOrderChanged = [this](TObject*, TQzDbGridColumn* column) { OrderChanged(column); };
    FGrid->OnCellAttributes = [](TObject*, TQzSetsGroup*, TQzDbGridNode*, TQzDbGridColumn* column, Integer& colIndex,
                                 Integer&, Integer&) {
        // Index 0 is the first colour that NewInvoiceSets registers, so its list and this index
        // must change together. Other columns keep the indexes the grid passed in.
        if (column->Id() == InvoiceCodeId) colIndex = 0;
    };

    TQzSpeedButton* customOrder = NewCustomOrderToggle(this, 1, {10, 34, 34, 58});
    customOrder->OnClick = [this, customOrder](TObject*) { ApplyCustomOrder(*FGrid, customOrder->Down()); };
    NewGtButton(this, "SBInvesSel", "Invert Selection", -1, {40, 34, 150, 58})->OnClick = [this](TObject*) {
        InvertSelection();
    };
    NewGtButton(this, "SBSelectDel", "Clear Selection", -1, {154, 34, 260, 58})->OnClick = [this](TObject*) {
        FGrid->ClearSelection();
    };
    NewGtButton(this, "SBSelectAll", "Select All", -1, {264, 34, 366, 58})->OnClick = [this](TObject*) {
        FGrid->SelectedBookmarks()->SelectAll();
    };
    NewGtButton(this, "SBViewSel", "View Selection", -1, {370, 34, ExampleWidth - 10, 58})->OnClick = [this](TObject*) {
        TCustomForm* view = nullptr;
        ShowModalForm(this, view, TFrExDbGrid51::StaticClass(), ceoMainWindow);
    };
    // Selected rows count as pending through the OnActiveQueryClose handler set in DoCreate. With
    // even one row selected the message appears and the close is refused; clearing the selection
    // lets the form go.
    OnCloseQuery = [this](TObject*, bool& canClose) {
        if (!CForm()->HasPendingChanges()) return;
        MessageBoxId(2, "User", SelectionOpenMessage, {bkiOK}, bkiOK);
        canClose = false;
    };
}

void TFrExDbGrid5::DoCreate() {
    FModule = new TFrExDbGridDM(this);
    FModule->OpenLookups();
    FModule->FillPaymentItems(FCBPayments);
    TTable* invoices = FModule->TaInvoicing1();
    FSource->SetDataSet(invoices);
    FGrid->SetDataSource(FSource);
    // Set before Open, so the table is read-only from its first row on.
    invoices->SetReadOnly(true);
    invoices->Open();
    CForm()->OnActiveQueryClose = [this](TObject*, bool& query) { query = FGrid->GetSelectedCount() > 0; };
    TGtForm::DoCreate();
}

// The selection is toggled through the table's current row, so the cursor has to visit each
// invoice in turn. With five invoices and two selected, the other three end up selected.
void TFrExDbGrid5::InvertSelection() {
    TTable* invoices = FModule->TaInvoicing1();
    TQzBookmarkList* selection = FGrid->SelectedBookmarks();
    const TBookmark position = invoices->GetBookmark();
    invoices->DisableControls();
    // Runs however the loop ends, an exception included. The bookmark is restored before the
    // controls are enabled again, so the bound grid wakes on the row the user left and does not
    // follow the walk.
    TScopeExit backToPosition([invoices, position] {
        invoices->GotoBookmark(position);
        invoices->EnableControls();
    });
    for (invoices->First(); !invoices->Eof(); invoices->Next())
        selection->SetCurrentRowSelected(!selection->CurrentRowSelected());
}

// Called by the grid with the column whose order changed, or with null, which is ignored. Field
// names are matched without regard to case, and any order type other than gotDescending takes the
// ascending index.
void TFrExDbGrid5::OrderChanged(const TQzDbGridColumn* column) {
    if (!column) return;
    for (const TInvoiceOrder& order : InvoiceOrders) {
        if (!SameText(column->FieldName(), order.Field)) continue;
        FModule->TaInvoicing1()->SetIndexName(column->OrderType() == gotDescending ? order.Descending
                                                                                   : order.Ascending);
        return;
    }
}

TFrExDbGrid51::TFrExDbGrid51(TComponent* owner) : TGtForm(owner) {
    SetName("FrExDbGrid51");
    SetCaption("Selection of Invoices");
    SetBounds(0, 0, 440, 300);
    CForm()->SetStyle(fmsNoBorder);
    CForm()->CaptionId()->SetLabel("User", SelectionTitleLabel);
    // Without a frame of its own, the window names itself and closes from
    // inside.
    NewGtLabel(this, "LaTitle", Caption(), {8, 6, 400, 26}, SelectionTitleLabel);
    NewGtCloseButton(this, {408, 4, 432, 26})->OnClick = [this](TObject*) { CForm()->CloseForm(mrOk); };
    FCBPayments = NewHiddenPayments(this);
    FGrid = PlaceOn<TQzGrid>(this, this, "QzGrid", {8, 30, 432, 266});
    FGrid->SetSetsGroup(NewInvoiceSets(this));
    AddGtBand(FGrid->Bands(), "Sales analysis");
    // The leading numbers are ids, not positions: the payment type stands fourth but has id 5, by
    // which it is looked up below. They also differ from the first form's ids, where the invoice
    // number is 6 and not 0, so the two cell handlers test different values.
    AddExampleColumns(FGrid, {{0, "Invoice", dtyInteger, 60},
                              {1, "Invoice date", dtyDateTime, 80},
                              {2, "Customer", dtyString, 130},
                              {5, "Payment type", dtyInteger, 90},
                              {4, "Total", dtyDouble, 70, true}});
    FGrid->Columns()->ColumnById(5)->SetInplaceEdit(FCBPayments);
    FGrid->OnCellAttributes = [](TObject*, TQzSetsGroup*, TQzGridNode*, TQzGridColumn* column, Integer& colIndex,
                                 Integer&, Integer&) {
        if (column->Id() == 0) colIndex = 0;
    };
    FStatusBar = PlaceOn<TQzStatusBar>(this, this, "QzStatusBar1", {8, 270, 432, 292});
    // DoCreate writes the count into this panel as item 0, so it has to stay the first one added.
    FStatusBar->Panels()->Add()->SetWidth(200);
}

// Needs a TFrExDbGrid5 as Owner, with its module already created. The count is read after the
// copy, from the nodes directly under the grid's root: three copied invoices give "3 " followed by
// the label.
void TFrExDbGrid51::DoCreate() {
    auto* example = As<TFrExDbGrid5>(Owner());
    example->Module()->FillPaymentItems(FCBPayments);
    example->Module()->CopySelection(example->Grid(), FGrid);
    FStatusBar->Panels()->Items(0)->SetValue(
        Variant(std::to_string(FGrid->Root()->Count()) + " " + GtUserLabel(RecordsLabel, "Record/s")));
    TGtForm::DoCreate();
}
