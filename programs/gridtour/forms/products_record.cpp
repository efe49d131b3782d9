#include "programs/gridtour/forms/products_record.h"

#include "lib/data_aware/db_edit.h"
#include "lib/data_aware/db_focus_image.h"
#include "platform/data/data_source.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/data/unit_table.h"

QZ_DEFINE_CLASS(TFrProducts1)

TFrProducts1::TFrProducts1(TComponent* owner)
    : TGtRecordForm(owner, {"FrProducts1", "Products", 89, 93, "DSProducts", 480, 300}, "TFrProducts1T") {
    EdCode()->SetRequired(true);
    NewFieldEdit("EdSellPrice", "SellPrice", "Sell price", {110, FieldsTop, 220, FieldsTop + 24});
    NewFieldEdit("EdDiscount", "Discount", "Discount", {110, FieldsTop + 30, 220, FieldsTop + 54});
    auto* picture = new TQzDbFocusImage(this);
    picture->SetName("FiPicture");
    picture->SetParent(this);
    picture->SetBounds(260, FieldsTop, 200, 160);
    picture->SetDataSource(MasterSource());
    picture->SetDataField("Picture");
}

TTable* TFrProducts1::MasterTable() const { return FModule->TaProducts(); }

void TFrProducts1::MakeModule() {
    FModule = new TFrProducts1DM(this);
    MasterSource()->SetDataSet(FModule->TaProducts());
    FModule->TaProducts()->Open();
}
