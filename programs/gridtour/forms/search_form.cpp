#include "programs/gridtour/forms/search_form.h"

#include "lib/controls/button.h"
#include "lib/controls/label_caption.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "platform/data/table.h"
#include "programs/gridtour/forms/caption_labels.h"
#include "programs/gridtour/forms/module_form.h"
#include "programs/gridtour/forms/record_exchange.h"

QZ_DEFINE_CLASS(TFrSearch1)

namespace {

constexpr Integer CustomerCodeLabel = 50;
constexpr Integer NoSuchCodeMessage = 9;

TQzBitBtn* NewSearchButton(TGtForm* form, const String& name, TQzButtonKind kind, TRect bounds) {
    auto* button = new TQzBitBtn(form);
    button->SetName(name);
    button->SetParent(form);
    button->SetBoundsRect(bounds);
    button->SetKind(kind);
    button->SetModalResult(mrNone);
    return button;
}

}  // namespace

TFrSearch1::TFrSearch1(TComponent* owner) : TGtForm(owner) {
    SetName("FrSearch1");
    SetCaption("Search");
    CForm()->CaptionId()->SetLabel("User", GtCaptionLabel(Caption()));
    SetBounds(0, 0, 300, 150);
    CForm()->SetStyle(fmsNoSizeable);
    NewGtLabel(this, "LaTitle", "Search", {10, 6, 250, 28});
    NewGtCloseButton(this, {268, 6, 292, 28})->OnClick = [this](TObject*) { CForm()->CloseForm(mrCancel); };
    FEdCode = new TQzEdit(this);
    FEdCode->SetName("EdCode");
    FEdCode->SetParent(this);
    FEdCode->SetBounds(120, 44, 120, 24);
    FEdCode->SetDataType(dtyInteger);
    SetGtEditCaption(FEdCode, "Code", CustomerCodeLabel);
    FBtOk = NewSearchButton(this, "BtOk", bkiOK, {96, 100, 192, 137});
    FBtCancel = NewSearchButton(this, "BtCancel", bkiCancel, {196, 100, 292, 137});
    // The code is typed as soon as the form shows, over the one offered.
    CForm()->OnInitExec = [this](TObject*) { FocusCode(); };
    // Set before the form's load, whose companion set-up chains it.
    OnCloseQuery = [this](TObject*, bool& canClose) { canClose = CanCloseForm(CForm(), FEdCode) && CodeExists(); };
    FBtOk->SetDefault(true);
    // An embedded form closes through its companion: a button's modal
    // result (and so the companion's OK and Cancel roles, which give one)
    // would reach the main form that hosts it.
    FBtOk->OnClick = [this](TObject*) {
        CForm()->SetReturnValue(FEdCode->Value());
        CForm()->CloseForm(mrOk);
    };
    FBtCancel->OnClick = [this](TObject*) { CForm()->CloseForm(mrCancel); };
}

void TFrSearch1::DoCreate() {
    CForm()->OnPrevCForm = [this](TObject*, TQzCForm* below) { PrevCForm(below); };
    CForm()->OnActiveQueryClose = [this](TObject*, bool& query) {
        query = ModalResult() == mrOk && (VarIsNull(FEdCode->Value()) || VarIsEmpty(FEdCode->Value()));
    };
    TGtForm::DoCreate();
}

void TFrSearch1::PrevCForm(TQzCForm* below) {
    const TGtForm* caller = GtFormOf(below);
    if (!caller) return;
    if (const auto* moduleForm = dynamic_cast<const TGtModuleForm*>(caller)) FSearched = moduleForm->MasterTable();
    const Variant labelId = OfferedElement(caller->CForm()->ReturnValue(), 1);
    // The caption follows its label through a change of language.
    if (!VarIsNull(labelId)) SetGtEditCaption(FEdCode, "Code", labelId.AsInteger());
    const Variant code = OfferedElement(caller->CForm()->ReturnValue(), 0);
    if (!VarIsNull(code) && code.AsInteger() >= 0) FEdCode->SetValue(code);
    FEdCode->SelectAll();
}

void TFrSearch1::FocusCode() {
    if (FEdCode->CanFocus()) FEdCode->SetFocus();
    FEdCode->SelectAll();
}

bool TFrSearch1::CodeExists() {
    const Variant code = FEdCode->Value();
    if (ModalResult() != mrOk || !FSearched || VarIsNull(code) || VarIsEmpty(code)) return true;
    // Moving to the nearest code would show another record as if it were
    // the one asked for: the user is told, and the form below stays.
    if (!VarIsNull(FSearched->Lookup("Code", code, "Code"))) return true;
    MessageBoxId(1, "User", NoSuchCodeMessage, {bkiOK}, bkiOK);
    FocusCode();
    return false;
}
