/*
 * One customer is laid out as a card with a row per field, and the editor of the value column
 * depends on the row. Two paths lead to another customer: the navigator moves the customer table
 * and its data source reports the change, or the chooser's validation looks the code up in that
 * table. Either way FillRecordCard rewrites the grid. The chooser lists customers from a second
 * table, so browsing its list does not move the card's record.
 */
#include "programs/gridtour/forms/ex_grid4.h"

#include "lib/controls/check_box.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/entry/edit.h"
#include "lib/grid/memory_grid.h"
#include "platform/data/data_source.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/rtl/scope_exit.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/forms/example_form.h"
#include "programs/gridtour/forms/grid_switches.h"
#include "programs/gridtour/forms/gt_controls.h"

QZ_DEFINE_CLASS(TFrExGrid4)

namespace {

constexpr Integer CardValueId = 1;
// These row numbers count from 0 and must follow the order in which FillRecordCard writes the
// card; if a field is added above them, both have to move.
constexpr Integer CardActiveRow = 9;
constexpr Integer CardNotesRow = 10;
constexpr Integer CardNotesHeight = 50;

}  // namespace

TFrExGrid4::TFrExGrid4(TComponent* owner) : TGtForm(owner) {
    SetUpExampleForm(this, "FrExGrid4", 251, "Example 4 TQzGrid");
    CForm()->SetRegisterOptions(reoAllNoPos);

    FDSCustomers = NewNamed<TDataSource>(this, "DSCustomers");
    // The handler is attached before the module exists, which is why CustomersDataChange checks
    // FModule.
    FDSCustomers->OnDataChange = [this](TObject*, TField* field) { CustomersDataChange(field); };
    FDSCustomers1 = NewNamed<TDataSource>(this, "DSCustomers1");
    FLCBCustomer = NewCustomerChooser(this, FDSCustomers1, {80, 34, 196, 56});
    FLCBCustomer->OnValidate = [this](TObject*) { LCBCustomerValidate(); };
    // Its buttons in one row beside the chooser, clear of the grid below: the
    // card itself says which customer is shown.
    FNavigator = PlaceOn<TQzDbNavigator>(this, this, "QzDbNavigator1", {202, 34, 470, 58});
    FNavigator->SetElementsShow(
        {dnbFirst, dnbPrior, dnbNext, dnbLast, dnbInsert, dnbDelete, dnbEdit, dnbPost, dnbCancel, dnbRefresh});
    FNavigator->SetDataSource(FDSCustomers);
    // Focus is taken off the card after each navigator click, so no row stays focused while the
    // record changes.
    FNavigator->OnAfterClick = [this](TObject*, TQzDbNavigatorButton) { FGrid->FocusNode(nullptr); };

    FEdit = PlaceOn<TQzEdit>(this, this, "Edit", {0, 0, 100, 22});
    // The edit and the check box start hidden, and their position hardly matters: the grid borrows
    // them as editors through OnInplaceType.
    FEdit->SetVisible(false);
    FCheckBox = PlaceOn<TQzCheckBox>(this, this, "CheckBox", {0, 0, 100, 22});
    FCheckBox->SetVisible(false);

    FGrid = new TQzGrid(this);
    PlaceExampleGrid(this, FGrid, "QzGrid");
    FGrid->SetOptions(FGrid->Options() + TQzGridOptions{gopNullSelect});
    FGrid->SetAdjustGrid(true);
    AddExampleColumns(FGrid, {{0, "Field", dtyString, 120}, {CardValueId, "Value", dtyString, 300}});
    // Only the notes row is made 50 high; other rows keep the height passed in.
    FGrid->OnItemHeight = [](TObject*, Integer row, Integer& height) {
        if (row == CardNotesRow) height = CardNotesHeight;
    };
    // A column normally has one in-place type, but here each row is a different field, so the type
    // is chosen per node. In the value column row 9 gets the check box, row 10 a memo, and a row
    // such as 3 the shared edit. The caption column returns early and keeps its default.
    FGrid->OnInplaceType = [this](TObject*, TQzGridNode* node, TQzGridColumn* column, TQzGridInplaceType& type,
                                  TComponent*& editor) {
        if (column->Id() != CardValueId) return;
        const Integer row = node->Index();
        if (row == CardActiveRow) {
            type = gitCheckBox;
            editor = FCheckBox;
        } else if (row == CardNotesRow) {
            type = gitMemo;
            // No control of the form is supplied for the memo, unlike the other two types.
            editor = nullptr;
        } else {
            type = gitEdit;
            editor = FEdit;
        }
    };
}

void TFrExGrid4::DoCreate() {
    FModule = new TFrCustomer1DM(this);
    FDSCustomers->SetDataSet(FModule->TaCustomers());
    FDSCustomers1->SetDataSet(FModule->TaCustomers1());
    // The card names the customer's places through them.
    for (TTable* places : {FModule->TaCities1(), FModule->TaCities2(), FModule->TaCountries()}) places->Open();
    FModule->TaCustomers()->Open();
    FModule->TaCustomers1()->Open();
    // Opening moves to no record as far as the data source tells.
    CustomersDataChange(nullptr);
    TGtForm::DoCreate();
}

void TFrExGrid4::CustomersDataChange(TField* field) {
    // A field is passed when just that field changed; nil means the record as a whole may have.
    // Only the latter rewrites the card, so editing a single value does not rebuild the grid under
    // the user.
    if (field || !FModule) return;
    {
        // The chooser is brought into line with the record while checks are locked. The scope exit
        // unlocks them at the end of this block, before the card is filled, and also if SetValue
        // throws.
        CForm()->LockChecks();
        TScopeExit unlock([this] { CForm()->UnlockChecks(); });
        FLCBCustomer->SetValue(FModule->TaCustomers()->FieldByName("Code")->AsVariant());
    }
    FModule->FillRecordCard(FGrid);
}

void TFrExGrid4::LCBCustomerValidate() {
    const Variant customer = FLCBCustomer->Value();
    // With nothing chosen the card keeps the customer it shows.
    if (VarIsNull(customer) || VarIsEmpty(customer)) return;
    // FindKey moves the customer table itself, so the navigator goes on from the customer found.
    // If no record has the code, the card is not refilled.
    if (FModule->TaCustomers()->FindKey({customer})) FModule->FillRecordCard(FGrid);
}
