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
    // The mask's own decimals: without them a number takes no decimal point.
    Integer Decimals;
};

constexpr TEdit1Field Edit1Fields[] = {
    {"EdString", "String", dtyString, "", 0},
    {"EdInteger", "Integer", dtyInteger, "%", 0},
    {"EdCurrency", "Currency", dtyCurrency, "%", 2},
    {"EdDouble", "Double", dtyDouble, "%", 4},
    {"EdDate", "Date", dtyDateTime, "%dmy", 0},
    {"EdTime", "Time", dtyDateTime, "%hns", 0},
    {"EdDateTime", "Date and time", dtyDateTime, "%dmyhns", 0},
    // Letters, digits, symbols and blanks, raised as they are typed.
    {"EdUpper", "Upper case", dtyString, "sadwu", 0},
};

}  // namespace

TFrEdit1::TFrEdit1(TComponent* owner) : TCtEditPage(owner, "TQzEdit") {
    Integer top = 30;
    for (const TEdit1Field& field : Edit1Fields) {
        auto* edit = Add<TQzEdit>(field.Name, {150, top, 370, top + 24});
        edit->SetDataType(field.DataType);
        edit->Mask()->SetText(field.Mask);
        if (field.Decimals > 0) edit->Mask()->SetDecimals(field.Decimals);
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
