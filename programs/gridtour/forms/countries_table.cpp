/*
 * Lists the countries by code and name in a grid; MakeModule creates the data module and binds its
 * table to the master source before OpenReadOnly, and MasterTable relies on that module existing.
 */
#include "programs/gridtour/forms/countries_table.h"

#include "platform/data/data_source.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/data/unit_table.h"

QZ_DEFINE_CLASS(TFrCountries1T)

TFrCountries1T::TFrCountries1T(TComponent* owner)
    : TGtTableForm(owner, {"FrCountries1T", "Countries Table", -1, 77, "DSCountries", 480, 336}, "QzDbGrid1",
                   {{1, "Code"}, {0, "Name"}}, CodeAndNameOrders()) {}

TTable* TFrCountries1T::MasterTable() const { return FModule->TaCountries(); }

void TFrCountries1T::MakeModule() {
    FModule = new TFrCountries1DM(this);
    MasterSource()->SetDataSet(FModule->TaCountries());
    OpenReadOnly();
}
