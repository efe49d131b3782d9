/*
 * Ties the form for single countries to its data module and opens the table there.
 */
#include "programs/gridtour/forms/countries_record.h"

#include "platform/data/data_source.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/data/unit_table.h"

QZ_DEFINE_CLASS(TFrCountries1)

TFrCountries1::TFrCountries1(TComponent* owner)
    : TGtRecordForm(owner, {"FrCountries1", "Countries", 21, 77, "DSCountries", 480, 200}, "TFrCountries1T") {}

TTable* TFrCountries1::MasterTable() const { return FModule->TaCountries(); }

// The form owns the module it makes here; until then FModule is null and MasterTable must not be
// called.
void TFrCountries1::MakeModule() {
    FModule = new TFrCountries1DM(this);
    MasterSource()->SetDataSet(FModule->TaCountries());
    FModule->TaCountries()->Open();
}
