/*
 * A chosen customer and year decide which products fill an in-memory grid. Validating the customer
 * refills the year box and then runs the year's own validation, which loads the products; without
 * a year the grid is emptied. DoCreate starts this chain by hand for the first customer, once the
 * module exists and its customer table is open.
 */
#include "programs/gridtour/forms/ex_grid3.h"

#include "lib/controls/label_caption.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/memory_grid.h"
#include "lib/lists/combo_box.h"
#include "platform/data/data_source.h"
#include "platform/data/table.h"
#include "programs/gridtour/data/grid_example_module.h"
#include "programs/gridtour/forms/example_form.h"
#include "programs/gridtour/forms/grid_switches.h"
#include "programs/gridtour/forms/gt_controls.h"

QZ_DEFINE_CLASS(TFrExGrid3)

namespace {

// The share is a whole number drawn as a progress bar, and it is left out of the footer summaries.
constexpr Integer ExGrid3ShareId = 5;

}  // namespace

TFrExGrid3::TFrExGrid3(TComponent* owner) : TGtForm(owner) {
    SetUpExampleForm(this, "FrExGrid3", 246, "Example 3 TQzGrid");
    CForm()->SetRegisterOptions(reoAllNoPos);

    FDSCustomers1 = NewNamed<TDataSource>(this, "DSCustomers1");
    FLCBCustomer = NewCustomerChooser(this, FDSCustomers1, {80, 34, 300, 56});
    FLCBCustomer->OnValidate = [this](TObject*) { LCBCustomerValidate(); };
    FCBYear = PlaceOn<TQzComboBox>(this, this, "CBYear", {350, 34, 440, 56});
    SetGtEditCaption(FCBYear, "Year");
    FCBYear->OnValidate = [this](TObject*) { CBYearValidate(); };

    FGrid = new TQzGrid(this);
    PlaceExampleGrid(this, FGrid, "QzGrid");
    // In the order they stand; the Ids are the cells FillCustomerProducts fills.
    AddExampleColumns(FGrid, {{4, "Image", dtyBinary, 53},
                              {0, "Code", dtyInteger, 50},
                              {1, "Product", dtyString, 122},
                              {2, "Quantity", dtyDouble, 60},
                              {3, "Total", dtyDouble, 70, true},
                              {ExGrid3ShareId, "Share", dtyInteger, 90}});
    FGrid->SetAdjustGrid(true);
    FGrid->TotalSummary()->SetVisible(true);
    // The picture shows in every row, not only in its open editor.
    TQzCustomGridColumn* picture = FGrid->Columns()->ColumnById(4);
    picture->SetInplaceType(gitImage);
    picture->InpImage()->SetAutoDisplay(true);
    FGrid->Columns()->ColumnById(ExGrid3ShareId)->SetInplaceType(gitProgressBar);
    // Pairs of column Id and summary: the footer counts the rows under "Code" and sums "Quantity"
    // and "Total".
    const std::pair<Integer, TQzGridSummaryType> summaries[] = {{0, gstCount}, {2, gstSum}, {3, gstSum}};
    for (const auto& [id, type] : summaries) {
        TQzCustomGridColumn* column = FGrid->Columns()->ColumnById(id);
        column->SetSummaryType(type);
        column->SetTotalSummary(true);
    }
}

void TFrExGrid3::DoCreate() {
    FModule = new TFrExGridDM(this);
    FDSCustomers1->SetDataSet(FModule->TaCustomers1());
    FModule->TaCustomers1()->Open();
    // The table must be open before this, as the chooser looks the code up in it. The validation
    // is then called directly, so the first fill does not depend on SetValue raising OnValidate.
    FLCBCustomer->SetValue(Variant(FModule->FirstCustomerCode()));
    LCBCustomerValidate();
    TGtForm::DoCreate();
}

void TFrExGrid3::LCBCustomerValidate() {
    const Variant customer = FLCBCustomer->Value();
    // With no customer chosen, code 0 is passed on, so the year box is still refreshed and does
    // not keep the previous customer's years.
    FModule->FillCustomerYears(FCBYear, VarIsNull(customer) ? 0 : customer.AsInteger());
    // A disabled year box is taken to mean there is no year to show. The old products are cleared,
    // since they belong to the customer chosen before.
    if (!FCBYear->Enabled()) {
        FGrid->Root()->Clear();
        return;
    }
    CBYearValidate();
}

void TFrExGrid3::CBYearValidate() {
    const Variant year = FCBYear->Value();
    // Both null and unassigned values count as no year; converting them with AsInteger further
    // down would have no meaning.
    if (VarIsNull(year) || VarIsEmpty(year)) {
        FGrid->Root()->Clear();
        return;
    }
    FModule->FillCustomerProducts(FGrid, FLCBCustomer->Value().AsInteger(), year.AsInteger());
}
