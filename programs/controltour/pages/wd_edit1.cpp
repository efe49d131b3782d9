#include "programs/controltour/pages/wd_edit1.h"

#include "lib/controls/label_caption.h"
#include "lib/entry/edit.h"
#include "lib/foundation/masks/mask.h"
#include "lib/foundation/runtime/placement.h"
#include "platform/rtl/datetime.h"
#include "programs/controltour/pages/cont_page.h"
#include "programs/common/language_follower.h"
#include "programs/controltour/pages/sample_labels.h"

QZ_DEFINE_CLASS(TFrEdit1)

namespace {

struct TEdit1Field {
    const char* Name;
    const char* Caption;
    // The "User" label that says the caption in the loaded language; the
    // data types' own names stay as they are (-1).
    Integer CaptionLabel;
    TQzDataType DataType;
    const char* Mask;
    // The mask's own decimals: without them a number takes no decimal point.
    Integer Decimals;
};

constexpr TEdit1Field Edit1Fields[] = {
    {"EdString", "String", -1, dtyString, "", 0},
    {"EdInteger", "Integer", -1, dtyInteger, "%", 0},
    {"EdCurrency", "Currency", -1, dtyCurrency, "%", 2},
    {"EdDouble", "Double", -1, dtyDouble, "%", 4},
    {"EdDate", "Date", 272, dtyDateTime, "%dmy", 0},
    {"EdTime", "Time", TimeCaptionLabel, dtyDateTime, "%hns", 0},
    {"EdDateTime", "Date and time", DateTimeCaptionLabel, dtyDateTime, "%dmyhns", 0},
    // Letters, digits, symbols and blanks, raised as they are typed.
    {"EdUpper", "Upper case", UpperCaseCaptionLabel, dtyString, "sadwu", 0},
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
        FollowLanguage(*this,
                       [edit, &field] { edit->ILabel()->SetCaption(UserCaption(field.CaptionLabel, field.Caption)); });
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
