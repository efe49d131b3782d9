#include "programs/gridtour/forms/password_form.h"

#include "lib/application/application.h"
#include "lib/application/windows_lists.h"
#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "programs/gridtour/data/passwords.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/demo_main.h"

QZ_DEFINE_CLASS(TFrPassword1)

namespace {

constexpr Integer NoPasswordLabel = 256;
constexpr Integer WrongPasswordMessage = 2;

TQzButton* NewPasswordButton(TGtForm* form, const String& name, const String& caption, TRect bounds) {
    auto* button = new TQzButton(form);
    button->SetName(name);
    button->SetParent(form);
    button->SetBoundsRect(bounds);
    button->SetCaption(caption);
    return button;
}

// The access levels of the user's group become the program's: the controls
// follow what his administrator allows his group. A user without a group
// gets no access.
void TakeGroupAccess(TFrUsers1DM& module, TDataSet& user) {
    TQzCApplication* application = GetCApplication();
    if (!application) return;
    TGtTable* groups = module.TaUsersGroups2();
    groups->Open();
    const bool found = groups->FindKey({Variant(String("N")), Variant(user.FieldByName("CREATEADMIN")->AsString()),
                                        Variant(user.FieldByName("CODEGROUP")->AsInteger())});
    application->Privileges()->LoadAccessFromField(found ? groups->FieldByName("PRIVILEGES") : nullptr);
    groups->Close();
}

}  // namespace

TFrPassword1::TFrPassword1(TComponent* owner) : TGtForm(owner) {
    SetName("FrPassword1");
    SetCaption("Password");
    SetBounds(0, 0, 300, 170);
    CForm()->SetStyle(fmsNoSizeable);
    CForm()->SetConfirmCancel(true);
    FLabUser = NewGtLabel(this, "LabUser", "", {16, 12, 280, 32});
    FLabPassword = NewGtLabel(this, "LabPassword", "", {16, 40, 280, 60});
    FEdPassword = new TQzEdit(this);
    FEdPassword->SetName("EdPassword");
    FEdPassword->SetParent(this);
    FEdPassword->SetBounds(16, 66, 260, 24);
    FEdPassword->Mask()->SetText("<sadw*");
    FBtnOk = NewPasswordButton(this, "BtnOk", "OK", {100, 120, 180, 146});
    FBtnCancel = NewPasswordButton(this, "BtnCancel", "Cancel", {190, 120, 270, 146});
    FBtnOk->SetDefault(true);
    // An embedded form is closed through its companion, not by a button's
    // modal result, which reaches only the form that hosts it.
    FBtnOk->OnClick = [this](TObject*) {
        OkClick();
        CForm()->CloseForm(mrOk);
    };
    FBtnCancel->OnClick = [this](TObject*) { CForm()->CloseForm(mrCancel); };
    // Set before the form's load, whose companion set-up chains it.
    OnCloseQuery = [this](TObject*, bool& canClose) { CheckClose(canClose); };
}

void TFrPassword1::DoCreate() {
    FModule = new TFrUsers1DM(this);
    FModule->TaUsers()->Open();
    CForm()->OnPrevCForm = [this](TObject*, TQzCForm* below) { PrevCForm(below); };
    TGtForm::DoCreate();
}

void TFrPassword1::PrevCForm(TQzCForm* below) {
    const TGtForm* list = GtFormOf(below);
    if (!list) return;
    TGtTable* users = FModule->TaUsers();
    users->FindKey({OfferedElement(list->ReturnValue, 0), OfferedElement(list->ReturnValue, 1)});
    FLabUser->SetValue(Variant(users->FieldByName("CODE")->AsString()));
    // Only whether a password is needed is shown, never the stored one.
    FLabPassword->SetValue(Variant(users->FieldByName("PASSWORD")->AsString().empty()
                                       ? GtUserLabel(NoPasswordLabel, "No password: press OK")
                                       : String("Password:")));
}

void TFrPassword1::OkClick() {
    TGtTable* users = FModule->TaUsers();
    if (FrDemoMain) FrDemoMain->UserCode = users->FieldByName("CODE")->AsString();
    ReturnValue = VarArrayOf({users->FieldByName("ADMIN")->AsString(), users->FieldByName("CODE")->AsString()});
}

void TFrPassword1::CheckClose(bool& canClose) {
    if (ModalResult() != mrOk) return;
    TGtTable* users = FModule->TaUsers();
    if (!PasswordMatches(users->FieldByName("PASSWORD")->AsString(), FEdPassword->Text())) {
        canClose = false;
        MessageBoxId(1, "User", WrongPasswordMessage, {bkiOK}, bkiOK);
        return;
    }
    // The login list is not shown again: it ends for a user, and leads on for an administrator.
    if (TQzWindowsList* list = CForm()->WindowsList()) list->SkipPriorActivation();
    if (users->FieldByName("ADMIN")->AsString() == "N" && FrDemoMain) {
        TakeGroupAccess(*FModule, *users);
        FrDemoMain->LoggedIn = true;
        FrDemoMain->EndLoginListSoon();
    }
}
