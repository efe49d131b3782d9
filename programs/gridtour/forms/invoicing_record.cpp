/*
 * Edits an invoice on three pages: its customer and payment, its lines in a grid, and its totals.
 * The constructor builds the controls against data sources that are still empty; MakeModule
 * connects those to the module's tables and opens invoice and lines with cached updates. The
 * buttons in the customer, payment and product edits open another form under a return field
 * number, and NextCForm uses that number on closing to decide where the chosen value goes.
 * DoCreate adds the lines to what the inherited form knows of unsaved changes and cancelling.
 */
#include "programs/gridtour/forms/invoicing_record.h"

#include "lib/controls/label.h"
#include "lib/controls/label_caption.h"
#include "lib/data_aware/db_buttons.h"
#include "lib/data_aware/db_combo_box.h"
#include "lib/data_aware/db_edit.h"
#include "lib/data_aware/db_label.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/data_aware/list_data_sources.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/data_aware/lookup_display_fields.h"
#include "lib/foundation/masks/mask.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/groups/sets_group.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_sheet.h"
#include "platform/data/data_source.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "programs/gridtour/data/invoicing_module.h"
#include "programs/gridtour/forms/caption_labels.h"
#include "programs/gridtour/forms/gt_controls.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/invoicing_table.h"
#include "programs/gridtour/forms/record_exchange.h"

QZ_DEFINE_CLASS(TFrInvoicing1)

namespace {

constexpr Integer InvoiceFormWidth = 480;
constexpr Integer InvoiceFormHeight = 336;
constexpr Integer InvoicePagesTop = 96;
// The colour sets of the lines' sets group: a negative amount, any other.
constexpr Integer NegativeColorIndex = 0;
constexpr Integer OtherColorIndex = 1;
// The background of the lines' worked-out amounts.
constexpr char ComputedBackground[] = "sb06";
// Ids of the grid's columns, not their places: the order of the AddColumn calls puts Product, id
// 6, first. Code that needs a place asks the column for its Index.
enum TInvoiceLineColumn {
    LineProductColumn = 6,
    LineProductNameColumn = 7,
    LineQtyColumn = 0,
    LineSellPriceColumn = 3,
    LineDiscountColumn = 1,
    LineExtPriceColumn = 2
};

TQzDbLabel* NewInvoiceLabel(TWinControl* parent, TComponent* owner, TDataSource* source, const String& field,
                            TRect bounds) {
    auto* label = PlaceOn<TQzDbLabel>(parent, owner, "La" + field, bounds);
    label->SetDataSource(source);
    label->SetDataField(field);
    return label;
}

}  // namespace

TFrInvoicing1::TFrInvoicing1(TComponent* owner)
    : TGtRecordForm(owner, {"FrInvoicing1", "Invoicing", 94, 122, "DSInvoicing", InvoiceFormWidth, InvoiceFormHeight},
                    "TFrInvoicing1T", "") {
    // MakeModule passes this number on to the module, so it has to be set before the module is
    // made.
    CForm()->SetMaskDecimals(2);
    FDSInvoicingL = NewNamed<TDataSource>(this, "DSInvoicingL");
    FDSCustomers = NewNamed<TDataSource>(this, "DSCustomers");
    FEdDate = NewFieldEdit("EdDate", "DateI", "Date", {260, ToolsBottom + 4, 380, ToolsBottom + 26});
    FEdDate->SetRequired(true);
    FEdDate->Buttons()->SetButtons({edbCalendar});

    FPageControl = PlaceOn<TQzPageControl>(this, this, "PageControl",
                                           {10, InvoicePagesTop, InvoiceFormWidth - 10, InvoiceFormHeight - 8});
    FPageControl->BeginUpdate();
    BuildHeaderPage(NewGtPage(this, FPageControl, 0, "Customer"));
    BuildLinesPage(NewGtPage(this, FPageControl, 1, "Lines"));
    BuildTotalsPage(NewGtPage(this, FPageControl, 2, "Totals"));
    FPageControl->EndUpdate();
    // The first page is chosen before OnChange is set, so PageChange does not try to move the
    // focus while the form is being built.
    FPageControl->SetValue(String("0"));
    FPageControl->OnChange = [this](TObject*) { PageChange(); };
}

// The customer edit stores a code and shows a name: Code is the key of the list, Name the
// displayed field, and the invoice's Customer field takes the key.
void TFrInvoicing1::BuildHeaderPage(TQzTabSheet* page) {
    FEdCustomer = PlaceOn<TQzDbLookupComboBox>(page, this, "EdCustomer", {80, 6, 400, 28});
    SetGtEditCaption(FEdCustomer, "Customer");
    FEdCustomer->SetRequired(true);
    FEdCustomer->ListDisplayFields()->Add()->SetFieldName("Code");
    TQzDbLookupComboBoxListDisplayField* name = FEdCustomer->ListDisplayFields()->Add();
    name->SetFieldName("Name");
    name->SetDisplay(true);
    FEdCustomer->SetListSource(FDSCustomers);
    FEdCustomer->SetListKeyFields("Code");
    FEdCustomer->SetDataSource(MasterSource());
    FEdCustomer->SetDataFields("Customer");
    FEdCustomer->Buttons()->SetButtons({edbRelation, edbMaint});
    FEdCustomer->OnButtons = [this](TObject*, TQzEditButton button) { CustomerButton(button); };

    // Made without items: the module fills them in MakeModule, and again in NextCForm after a
    // payment form returns a choice.
    FCBPayments = PlaceOn<TQzDbComboBox>(page, this, "CBPayments", {80, 32, 400, 54});
    SetGtEditCaption(FCBPayments, "Payment");
    FCBPayments->SetDataType(dtyInteger);
    FCBPayments->SetDataSource(MasterSource());
    FCBPayments->SetDataField("Payment");
    FCBPayments->Buttons()->SetButtons({edbRelation, edbMaint});
    FCBPayments->OnButtons = [this](TObject*, TQzEditButton button) { PaymentButton(button); };

    Integer top = 60;
    for (const char* field :
         {"CustVat", "CustAddress", "CustZip", "CustCityName", "CustStateName", "CustCountryName"}) {
        NewInvoiceLabel(page, this, MasterSource(), field, {80, top, 440, top + 18});
        top += 20;
    }
}

void TFrInvoicing1::BuildLinesPage(TQzTabSheet* page) {
    // One bar moves through the lines and says their state, the other
    // changes them.
    auto* states = PlaceOn<TQzDbNavigator>(page, this, "NavigatorLines1", {6, 4, 214, 26});
    states->SetElementsShow({dnbState, dnbFirst, dnbPrior, dnbNext, dnbLast, dnbRefresh});
    states->SetDataSource(FDSInvoicingL);
    auto* edits = PlaceOn<TQzDbNavigator>(page, this, "NavigatorLines2", {220, 4, 440, 26});
    edits->SetElementsShow({dnbInsert, dnbDelete, dnbEdit, dnbPost, dnbCancel, dnbRefresh});
    edits->SetDataSource(FDSInvoicingL);
    // Insert is taken over by AppendLine, which adds the line at the end and opens the product's
    // editor; handled keeps the bar from inserting as well. The other buttons keep their own
    // action.
    edits->OnCustomClick = [this](TObject*, TQzDbNavigatorButton button, bool& handled) {
        if (button != dnbInsert) return;
        handled = true;
        AppendLine();
    };

    FSetsGroup = NewNamed<TQzSetsGroup>(this, "QzSetsGroup1");
    // The order counts: sc17 gets index 0, used for negative amounts, and sc18 index 1, used for
    // the rest, as the two colour constants expect.
    for (const char* color : {"sc17", "sc18"}) FSetsGroup->SetsColor()->Add()->SetColor()->SetName(color);

    FGridLines = PlaceOn<TGtDbGrid>(page, this, "GridLines", {6, 30, InvoiceFormWidth - 30, 200});
    // Escape gives up the line being entered or changed, as it does in the
    // other data grids.
    FGridLines->SetOptions({gopEditing, gopCanAppend, gopCanInsert, gopCanDelete, gopConfirmDelete, gopEscapeCancel});
    FGridLines->SetAdjustGrid(true);
    FGridLines->TextEmpty()->SetText("(No record)");
    FGridLines->SetSetsGroup(FSetsGroup);

    FEdGridProduct = PlaceOn<TQzEdit>(page, this, "EdGridProduct", {0, 0, 80, 21});
    FEdGridProduct->SetVisible(false);
    FEdGridProduct->SetDataType(dtyInteger);
    // Not marked required: the hidden editor would be checked with the
    // main form's controls whenever another list opens; the module refuses
    // a line without product itself.
    FEdGridProduct->Buttons()->SetButtons({edbRelation, edbMaint});
    FEdGridProduct->OnButtons = [this](TObject*, TQzEditButton button) { ProductButton(button); };
    FEdQty = PlaceOn<TQzEdit>(page, this, "EdQty", {0, 0, 80, 21});
    FEdQty->SetVisible(false);
    FEdQty->SetDataType(dtyDouble);
    FEdQty->Buttons()->SetButtons({edbCalculator});

    // The product chosen by its name from a list of the products with
    // their prices and discounts, which stores its code in the product
    // column.
    FDSProducts = NewNamed<TDataSource>(this, "DSProducts");
    auto* productNames = PlaceOn<TQzDbLookupComboBox>(page, this, "LookupProducts", {0, 0, 120, 21});
    productNames->SetVisible(false);
    for (const char* field : {"Code", "Name", "SellPrice", "Discount"}) {
        TQzDbLookupComboBoxListDisplayField* shown = productNames->ListDisplayFields()->Add();
        shown->SetFieldName(field);
        shown->SetDisplay(String(field) == "Name");
    }
    productNames->SetListSource(FDSProducts);
    productNames->SetListKeyFields("Code");
    // Here the data field is the text 6, a column id, where the customer's edit names a table
    // field. Built from the enum, it follows a renumbering.
    productNames->SetDataFields(std::to_string(LineProductColumn));
    productNames->SetOptions({looAutoHeight});

    TQzDbGridColumn* productCode = FGridLines->AddColumn(LineProductColumn, "Product");
    productCode->SetInplaceEdit(FEdGridProduct);
    // The product's code, beside the column of its name.
    SetGtColumnCaption(productCode, "Code");
    FGridLines->AddColumn(LineProductNameColumn, "ProductName")->SetInplaceEdit(productNames);
    for (const auto& [id, field] : {std::pair{LineQtyColumn, "Qty"}, std::pair{LineSellPriceColumn, "SellPrice"},
                                    std::pair{LineDiscountColumn, "Discount"}})
        FGridLines->AddColumn(id, field)->SetInplaceEdit(FEdQty);
    TQzDbGridColumn* amount = FGridLines->AddColumn(LineExtPriceColumn, "ExtPrice");
    // The grid fits these to its width: the name takes what the code does
    // not need, and the price keeps room for its longest one-word title.
    for (const auto& [id, width] :
         {std::pair{LineProductColumn, 56}, std::pair{LineProductNameColumn, 76}, std::pair{LineSellPriceColumn, 72}})
        FGridLines->GetColumns()->ColumnById(id)->SetWidth(width);
    // Marked before the tables open, since the binding on open reads the marks.
    for (Integer money : {LineSellPriceColumn, LineExtPriceColumn}) FGridLines->ShowCents(money);
    amount->SetReadOnly(true);
    // A figure worked out, not typed: on a background of its own.
    amount->SetBGColumn()->SetName(ComputedBackground);
    FGridLines->SetDataSource(FDSInvoicingL);
    FGridLines->OnCellAttributes = [](TObject*, TQzSetsGroup*, TQzDbGridNode* node, TQzDbGridColumn* column,
                                      Integer& colIndex, Integer&, Integer&) {
        if (column->Id() != LineExtPriceColumn && column->Id() != LineQtyColumn) return;
        Variant value;
        column->GetValue(node, value);
        // Null and empty are tested before the conversion to a number. A quantity of -2 gets index
        // 0; 0, 5 and a blank cell get 1.
        const bool negative = !VarIsNull(value) && !VarIsEmpty(value) && value.AsDouble() < 0;
        colIndex = negative ? NegativeColorIndex : OtherColorIndex;
    };
}

void TFrInvoicing1::BuildTotalsPage(TQzTabSheet* page) {
    Integer top = 10;
    for (const auto& [field, caption] :
         {std::pair{"SubTotal", "Subtotal"}, std::pair{"Total", "Total"}, std::pair{"TaxImport", "Tax amount"}}) {
        auto* name = PlaceOn<TQzLabel>(page, this, String("LaCaption") + field, {10, top, 100, top + 20});
        SetGtUserLabel(name, caption, GtCaptionLabel(caption));
        TQzDbLabel* figure = NewInvoiceLabel(page, this, MasterSource(), field, {110, top, 220, top + 20});
        // The type the field gives once the module is open: the mask is read
        // as a number's now, the default one without its trimming of
        // trailing zeros, so that both cents show.
        figure->SetDataType(dtyDouble);
        figure->Mask()->SetTake(mtaForm);
        figure->Mask()->SetText(">.-");
        top += 26;
    }
    // With top at 88 after three rows of 26, tax runs from 88 to 112 and freight from 118 to 142.
    // FEdTax is kept because PageChange focuses it.
    FEdTax = NewAmountEdit("EdTax", "Tax", "Tax", {110, top, 220, top + 24}, page);
    NewAmountEdit("EdFreight", "Freight", "Freight", {110, top + 30, 220, top + 54}, page);
}

TTable* TFrInvoicing1::MasterTable() const { return FModule->TaInvoicing(); }

TWinControl* TFrInvoicing1::CloseFocus() const { return FEdDate; }

// Decimals and payment items come first, then the data sets, then the opening, so the tables open
// with their data sources attached. The module belongs to the form and is freed with it.
void TFrInvoicing1::MakeModule() {
    FModule = new TFrInvoicing1DM(this);
    FModule->Decimals = CForm()->MaskDecimals();
    FModule->FillPaymentItems(FCBPayments);
    MasterSource()->SetDataSet(FModule->TaInvoicing());
    FDSInvoicingL->SetDataSet(FModule->TaInvoicingL());
    FDSCustomers->SetDataSet(FModule->TaCustomers1());
    FDSProducts->SetDataSet(FModule->TaProducts());
    OpenInvoiceLookups(FModule);
    for (TTable* table : {FModule->TaInvoicing(), FModule->TaInvoicingL()}) {
        // Set before opening, so that posts go to the cache from the first one: they reach the
        // database when the updates are applied.
        table->SetCachedUpdates(true);
        table->Open();
    }
}

void TFrInvoicing1::DoCreate() {
    // Called first, so that clearing OnPrevCForm and chaining OnActiveQueryClose below act on what
    // it assigned.
    TGtRecordForm::DoCreate();
    // The form below offers nothing this form moves to.
    CForm()->OnPrevCForm = {};
    CForm()->OnNextCForm = [this](TObject*, TQzCForm* closed) { NextCForm(closed); };
    // A line being entered, or a value typed into a line's cell, is as
    // unsaved as the invoice itself: no close drops it.
    TQzActiveQueryCloseEvent invoicePending = CForm()->OnActiveQueryClose;
    CForm()->OnActiveQueryClose = [this, invoicePending](TObject* sender, bool& query) {
        // The inherited answer is asked first and a yes stands. The lines are looked at only while
        // the form is embedded or showing.
        if (invoicePending) invoicePending(sender, query);
        if (query || (!Parent() && !Showing())) return;
        // Two places can hold unsaved work: the lines' table, and an open cell editor whose text
        // has not reached the table, such as a quantity typed but not entered.
        query = FModule->TaInvoicingL()->Modified() || (FGridLines->IsEditorOpen() && FGridLines->EditorModified());
    };
    // Cancelling the invoice gives up the line being entered first: the
    // invoice would otherwise have it posted, product or not.
    FBtCancel->DataSources()->Add()->SetDataSource(FDSInvoicingL);
    // The invoice bar's Cancel gives up the invoice as "Cancel changes" does.
    FNavigator->OnCustomClick = [this](TObject*, TQzDbNavigatorButton button, bool& handled) {
        if (button != dnbCancel) return;
        handled = true;
        // Goes through the button so that its added data source for the lines is cancelled too.
        FBtCancel->Click();
    };
}

// Append leaves the table in insert state with an empty line at the end. The product column is
// chosen even if the grid cannot take the focus, as when another page shows; the editor opens just
// when it can.
void TFrInvoicing1::AppendLine() {
    TTable* lines = FModule->TaInvoicingL();
    lines->Append();
    // A line starts with its product.
    FGridLines->FocusColumn(FGridLines->GetColumns()->ColumnById(LineProductColumn)->Index());
    if (!FGridLines->CanFocus()) return;
    FGridLines->SetFocus();
    FGridLines->ShowEditorAtFocus();
}

void TFrInvoicing1::PageChange() {
    TWinControl* focus = nullptr;
    // The value is the page id as text, from NewGtPage: 0 and 1 have their own control, and 2
    // falls to the tax edit.
    const String page = VarToStr(FPageControl->Value());
    if (page == "0") focus = FEdCustomer;
    else if (page == "1") focus = FGridLines;
    else focus = FEdTax;
    if (focus->CanFocus()) focus->SetFocus();
}

// The edbRelation button opens the first form and edbMaint the second; keepMaintSize concerns the
// second alone. The return field comes back through NextCForm as the place for the answer, so an
// invoice field and a line field must not share a number.
void TFrInvoicing1::OpenForField(TField* field, TQzEditButton button, const char* relationForm, const char* maintForm,
                                 Integer returnField, bool keepMaintSize) {
    if (button != edbRelation && button != edbMaint) return;
    OfferValue(*this, field, -1);
    if (button == edbRelation) OpenOver(relationForm, returnField, false);
    else OpenOver(maintForm, returnField, keepMaintSize);
}

void TFrInvoicing1::CustomerButton(TQzEditButton button) {
    TField* customer = MasterTable()->FieldByName("Customer");
    // The field's index serves as return field, which NextCForm turns back into the field with
    // Fields.
    OpenForField(customer, button, "TFrCustomer1T", "TFrCustomer2", customer->Index(), false);
}

void TFrInvoicing1::PaymentButton(TQzEditButton button) {
    TField* payment = MasterTable()->FieldByName("Payment");
    OpenForField(payment, button, "TFrPayments1T", "TFrPayments1", payment->Index(), true);
}

void TFrInvoicing1::ProductButton(TQzEditButton button) {
    TField* product = FModule->TaInvoicingL()->FieldByName("Product");
    // Line fields start at LineFieldBase: a product at index 2 returns as LineFieldBase + 2 and
    // cannot be taken for invoice field 2.
    OpenForField(product, button, "TFrProducts1T", "TFrProducts1", LineFieldBase + product->Index(), false);
}

void TFrInvoicing1::NextCForm(TQzCForm* closed) {
    const TGtForm* form = GtFormOf(closed);
    if (!form) return;
    const Integer returnField = closed->ReturnField();
    TTable* invoices = FModule->TaInvoicing();
    TTable* lines = FModule->TaInvoicingL();
    // The range is tested first, since subtracting the base from a smaller number would give a
    // negative field index.
    const bool productField =
        returnField >= LineFieldBase && lines->Fields(returnField - LineFieldBase) == lines->FieldByName("Product");
    if (form->ModalResult() != mrOk) {
        if (productField && FGridLines->CanFocus()) FGridLines->ShowEditorAtFocus();
        return;
    }
    // Below 0 the answer is an invoice to move to, from 0 up to LineFieldBase an invoice field,
    // and from there on a line field.
    if (returnField < 0) {
        PositionOnValue(form, invoices);
        invoices->SetCachedUpdates(false);
        invoices->SetCachedUpdates(true);
    } else if (returnField < LineFieldBase) {
        // Edit leaves a record that is being inserted in that state, so a new invoice takes the
        // value as well as a stored one.
        invoices->Edit();
        TField* field = invoices->Fields(returnField);
        // A payment type may have been added meanwhile.
        if (field == invoices->FieldByName("Payment")) FModule->FillPaymentItems(FCBPayments);
        // Comes after the items are filled again, so that the combo box already has an item for a
        // payment just added.
        field->SetValue(form->CForm()->ReturnValue());
    } else {
        lines->Edit();
        lines->Fields(returnField - LineFieldBase)->SetValue(form->CForm()->ReturnValue());
        // The lines' page may not be the one shown.
        if (productField && FGridLines->CanFocus()) FGridLines->ShowEditorAtFocus();
    }
}
