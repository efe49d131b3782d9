/*
 * Lays out one product record as data-aware controls and connects them to the products table. The
 * constructor binds the edits and the picture to the master source before MakeModule gives that
 * source a table; MakeModule then creates the module, attaches its table and opens it. MasterTable
 * goes through FModule, so it may be called only after MakeModule.
 */
#include "programs/gridtour/forms/products_record.h"

#include "lib/data_aware/db_edit.h"
#include "lib/data_aware/db_focus_image.h"
#include "platform/data/data_source.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/forms/gt_controls.h"

QZ_DEFINE_CLASS(TFrProducts1)

namespace {

// The decimals of a price and a discount.
constexpr Integer ProductDecimals = 2;

// The "User" label that names a picture.
constexpr Integer ProductImageLabel = 98;

}  // namespace

TFrProducts1::TFrProducts1(TComponent* owner)
    : TGtRecordForm(owner, {"FrProducts1", "Products", 89, 93, "DSProducts", 480, 300}, "TFrProducts1T") {
    // Together with the check that the base form sets on its OK button, this refuses a record
    // without a code before posting.
    EdCode()->SetRequired(true);
    CForm()->SetMaskDecimals(ProductDecimals);
    const TRect boxes[] = {{110, FieldsTop, 220, FieldsTop + 24}, {110, FieldsTop + 30, 220, FieldsTop + 54}};
    const std::pair<const char*, const char*> fields[] = {{"SellPrice", "Sell price"}, {"Discount", "Discount"}};
    for (size_t i = 0; i < std::size(fields); ++i)
        NewAmountEdit(String("Ed") + fields[i].first, fields[i].first, fields[i].second, boxes[i]);
    // Its caption stands above it, clear of the name.
    auto* picture = PlaceOn<TQzDbFocusImage>(this, this, "FiPicture", {260, FieldsTop + 16, 460, FieldsTop + 160});
    picture->SetDataSource(MasterSource());
    picture->SetDataField("Picture");
    SetGtCaption(picture, "Image", ProductImageLabel);
}

TTable* TFrProducts1::MasterTable() const { return FModule->TaProducts(); }

void TFrProducts1::MakeModule() {
    FModule = new TFrProducts1DM(this);
    MasterSource()->SetDataSet(FModule->TaProducts());
    FModule->TaProducts()->Open();
}
