#include "programs/gridtour/forms/record_form.h"

#include "lib/controls/label_caption.h"
#include "lib/controls/speed_button.h"
#include "lib/data_aware/db_buttons.h"
#include "lib/data_aware/db_edit.h"
#include "lib/foundation/masks/mask.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "programs/gridtour/forms/record_exchange.h"

QZ_DEFINE_CLASS(TGtRecordForm)

TGtRecordForm::TGtRecordForm(TComponent* owner, const TGtModuleLook& look, const char* tableFormClass,
                             const char* nameField)
    : TGtModuleForm(owner, look), FTableFormClass(tableFormClass), FEdName(nullptr) {
    NewGtButton(this, "SBTable", "Table", -1, {74, 34, 134, 58})->OnClick = [this](TObject*) { TableClick(); };
    // "Update record" refuses a record whose required values are missing,
    // with the control's own message and focus, before anything is posted.
    FBtOk->SetCheckRequireds(true);
    FEdCode = NewFieldEdit("EdCode", "Code", "Code", {110, ToolsBottom + 4, 190, ToolsBottom + 26});
    if (*nameField)
        FEdName =
            NewFieldEdit("EdName", nameField, nameField, {110, ToolsBottom + 30, look.Width - 20, ToolsBottom + 52});
}

TQzDbEdit* TGtRecordForm::NewFieldEdit(const String& name, const String& field, const String& caption, TRect bounds,
                                       TWinControl* parent) {
    auto* edit = new TQzDbEdit(this);
    edit->SetName(name);
    edit->SetParent(parent ? parent : this);
    edit->SetBoundsRect(bounds);
    edit->SetDataSource(MasterSource());
    edit->SetDataField(field);
    SetGtEditCaption(edit, caption);
    return edit;
}

TQzDbEdit* TGtRecordForm::NewAmountEdit(const String& name, const String& field, const String& caption, TRect bounds,
                                        TWinControl* parent) {
    TQzDbEdit* edit = NewFieldEdit(name, field, caption, bounds, parent);
    // The type the field gives once the module is open: the mask is read
    // as a number's now.
    edit->SetDataType(dtyDouble);
    edit->Mask()->SetTake(mtaForm);
    // The default number mask without its trimming of trailing zeros.
    edit->Mask()->SetText(">.-");
    return edit;
}

TWinControl* TGtRecordForm::CloseFocus() const { return FEdName; }

bool TGtRecordForm::NothingToReturn() const {
    return CForm()->StateButtons() == bttSelect && TGtModuleForm::NothingToReturn();
}

void TGtRecordForm::TableClick() {
    OfferValue(*this, MasterTable()->FieldByName("Code"), -1);
    OpenOver(FTableFormClass, -1, false);
}
