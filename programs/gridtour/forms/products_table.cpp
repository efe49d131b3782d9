#include "programs/gridtour/forms/products_table.h"

#include "platform/data/data_source.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/data/unit_table.h"

QZ_DEFINE_CLASS(TFrProducts1T)

TFrProducts1T::TFrProducts1T(TComponent* owner)
    : TGtTableForm(owner, {"FrProducts1T", "Products Table", -1, 93, "DSProducts", 480, 336}, "QzDbGrid1",
                   {{1, "Code"}, {3, "SellPrice"}, {4, "Discount"}, {0, "Name"}, {2, "Picture"}}, CodeAndNameOrders()) {
}

TTable* TFrProducts1T::MasterTable() const { return FModule->TaProducts(); }

void TFrProducts1T::MakeModule() {
    FModule = new TFrProducts1DM(this);
    MasterSource()->SetDataSet(FModule->TaProducts());
    OpenReadOnly();
}
