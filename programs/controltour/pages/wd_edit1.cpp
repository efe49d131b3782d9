#include "programs/controltour/pages/wd_edit1.h"

#include "lib/controls/label_caption.h"
#include "lib/entry/edit.h"
#include "lib/foundation/masks/mask.h"
#include "lib/foundation/runtime/placement.h"
#include "platform/rtl/datetime.h"

QZ_DEFINE_CLASS(TFrEdit1)

namespace {

struct TEdit1Field {
    const char* Name;
    const char* Caption;
    TQzDataType DataType;
    const char* Mask;
};

constexpr TEdit1Field Edit1Fields[] = {
    {"EdString", "String", dtyString, ""},
    {"EdInteger", "Integer", dtyInteger, "%"},
    {"EdCurrency", "Currency", dtyCurrency, "%"},
    {"EdDouble", "Double", dtyDouble, "%"},
    {"EdDate", "Date", dtyDateTime, "%dmy"},
    {"EdTime", "Time", dtyDateTime, "%hns"},
    {"EdDateTime", "Date and time", dtyDateTime, "%dmyhns"},
    {"EdUpper", "Upper case", dtyString, ">"},
};

}  // namespace

TFrEdit1::TFrEdit1(TComponent* owner) : TCtEditPage(owner, "TQzEdit") {
    Integer top = 30;
    for (const TEdit1Field& field : Edit1Fields) {
        auto* edit = Add<TQzEdit>(field.Name, {150, top, 370, top + 24});
        edit->SetDataType(field.DataType);
        edit->Mask()->SetText(field.Mask);
        edit->ILabel()->SetExtLayout(eclLeftCenter);
        edit->ILabel()->SetCaption(field.Caption);
        top += 40;
    }
    EdDate = static_cast<TQzEdit*>(FindComponent("EdDate"));
    EdTime = static_cast<TQzEdit*>(FindComponent("EdTime"));
    AddHelpButton(96, 2, {590, 10, 620, 40});
}

void TFrEdit1::DoCreate() {
    EdDate->SetValue(VarFromDateTime(Date()));
    EdTime->SetValue(VarFromDateTime(Time()));
    TCtEditPage::DoCreate();
}
