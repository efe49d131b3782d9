#include "programs/gridtour/forms/products_table.h"

#include "lib/application/form_companion.h"
#include "lib/grid/grid_inplace_settings.h"
#include "platform/data/data_source.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/forms/gt_db_grid.h"

QZ_DEFINE_CLASS(TFrProducts1T)

namespace {

constexpr Integer ProductTableDecimals = 2;
constexpr Integer ProductPriceColumn = 3;
constexpr Integer ProductDiscountColumn = 4;
constexpr Integer ProductPictureColumn = 2;

}  // namespace

TFrProducts1T::TFrProducts1T(TComponent* owner)
    : TGtTableForm(owner, {"FrProducts1T", "Products Table", -1, 93, "DSProducts", 480, 336}, "QzDbGrid1",
                   {{1, "Code"},
                    {ProductPriceColumn, "SellPrice"},
                    {ProductDiscountColumn, "Discount"},
                    {0, "Name"},
                    {ProductPictureColumn, "Picture"}},
                   CodeAndNameOrders()) {
    // A price and a discount read as on the product's own form: with both
    // their decimals.
    CForm()->SetMaskDecimals(ProductTableDecimals);
    for (Integer amount : {ProductPriceColumn, ProductDiscountColumn}) Grid()->ShowCents(amount);
    // The pictures shown, not named: the grid's picture settings are what
    // the column takes once bound to its field.
    Grid()->GetColumns()->ColumnById(ProductPictureColumn)->SetInplaceType(gitImage);
    Grid()->InpImage()->SetAutoDisplay(true);
}

TTable* TFrProducts1T::MasterTable() const { return FModule->TaProducts(); }

void TFrProducts1T::MakeModule() {
    FModule = new TFrProducts1DM(this);
    MasterSource()->SetDataSet(FModule->TaProducts());
    OpenReadOnly();
}
