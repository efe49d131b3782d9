/*
 * Lists the customers in a grid whose columns stand under four bands. The constructor describes
 * each column by id, field and band, then adds the bands and chooses the in-place editors of three
 * columns. The data comes with MakeModule, which creates the module and opens the lookup tables
 * before the customers.
 */
#include "programs/gridtour/forms/customer_table.h"

#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_inplace_settings.h"
#include "platform/data/data_source.h"
#include "platform/data/table.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/forms/caption_labels.h"
#include "programs/gridtour/forms/gt_db_grid.h"

QZ_DEFINE_CLASS(TFrCustomer1T)

namespace {

// The values serve as band numbers in the column list and have to match the positions of the
// captions below, because the bands are added in that order.
enum TCustomerBand { CustomerGeneralBand, CustomerAuxiliaryBand, CustomerNotesBand, CustomerImageBand };

const char* const CustomerBandCaptions[] = {"General Info", "Auxiliary Info", "Notes", "Image"};

}  // namespace

TFrCustomer1T::TFrCustomer1T(TComponent* owner)
    : TGtTableForm(owner, {"FrCustomer1T", "Customers Table", -1, 50, "DsCustomers", 480, 336}, "QzDbGrid1",
                   {{11, "Code", CustomerGeneralBand},
                    {12, "Name", CustomerGeneralBand},
                    {15, "TaCityName", CustomerGeneralBand},
                    {13, "TaStateName", CustomerGeneralBand},
                    {2, "TaCountryName", CustomerGeneralBand},
                    {16, "Active", CustomerGeneralBand},
                    {14, "Zip", CustomerAuxiliaryBand},
                    {9, "Address", CustomerAuxiliaryBand},
                    {3, "Vat", CustomerAuxiliaryBand},
                    {0, "Phone", CustomerAuxiliaryBand},
                    {1, "Fax", CustomerAuxiliaryBand},
                    {7, "Web", CustomerAuxiliaryBand},
                    {6, "Mail", CustomerAuxiliaryBand},
                    {4, "Memo", CustomerNotesBand},
                    {5, "Picture", CustomerImageBand}},
                   {}) {
    TGtDbGrid* grid = Grid();
    for (const char* caption : CustomerBandCaptions) AddGtBand(grid->Bands(), caption);
    // Columns are found by the id in the list above (16 Active, 4 Memo, 5 Picture), not by their
    // place, so the list can be reordered freely.
    TQzDbGridColumn* active = grid->GetColumns()->ColumnById(16);
    active->SetInplaceType(gitCheckBox);
    active->InpCheckBox()->SetValueChecked("1");
    active->InpCheckBox()->SetValueUnChecked("0");
    grid->GetColumns()->ColumnById(4)->SetInplaceType(gitMemo);
    grid->GetColumns()->ColumnById(5)->SetInplaceType(gitImage);
}

TTable* TFrCustomer1T::MasterTable() const { return FModule->TaCustomers(); }

void TFrCustomer1T::MakeModule() {
    FModule = new TFrCustomer1DM(this);
    MasterSource()->SetDataSet(FModule->TaCustomers());
    // The names of the city, state and country are looked up in these.
    for (TTable* names : {FModule->TaCities1(), FModule->TaCities2(), FModule->TaCountries()}) names->Open();
    // Opened last, once the tables that supply the names are open.
    OpenReadOnly();
}
