/*
 * Ties the list of cities to a data module of its own, separate from the record form's.
 */
#include "programs/gridtour/forms/cities_table.h"

#include "platform/data/data_source.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/data/unit_table.h"

QZ_DEFINE_CLASS(TFrCities1T)

TFrCities1T::TFrCities1T(TComponent* owner)
    : TGtTableForm(owner, {"FrCities1T", "Cities Table", -1, 72, "DSCities", 480, 336}, "dbGrid",
                   {{1, "Code"}, {0, "Name"}}, CodeAndNameOrders()) {}

TTable* TFrCities1T::MasterTable() const { return FModule->TaCities(); }

// The source gets its table before OpenReadOnly is called, and FModule must be set before
// MasterTable is used.
void TFrCities1T::MakeModule() {
    FModule = new TFrCities1DM(this);
    MasterSource()->SetDataSet(FModule->TaCities());
    OpenReadOnly();
}
