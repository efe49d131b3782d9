/*
 * Ties the form for single cities to its data module, whose table it opens by a plain Open.
 */
#include "programs/gridtour/forms/cities_record.h"

#include "platform/data/data_source.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/data/unit_table.h"

QZ_DEFINE_CLASS(TFrCities1)

TFrCities1::TFrCities1(TComponent* owner)
    : TGtRecordForm(owner, {"FrCities1", "Cities and States", 71, 72, "DSCities", 480, 200}, "TFrCities1T") {}

TTable* TFrCities1::MasterTable() const { return FModule->TaCities(); }

// MasterTable reads through FModule, so it may be called only after this.
void TFrCities1::MakeModule() {
    FModule = new TFrCities1DM(this);
    MasterSource()->SetDataSet(FModule->TaCities());
    FModule->TaCities()->Open();
}
