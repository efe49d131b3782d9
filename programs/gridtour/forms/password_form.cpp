/*
 * Asks for the password of the person picked in the login list and lets the form close with OK
 * only when it matches. DoCreate opens the users table; PrevCForm then takes the key offered by
 * the form below, moves the table to that person and tells whether a password is needed. OK sets
 * the return value and asks the companion to close, which brings CheckClose to compare the typed
 * text with the stored hash. OkClick and CheckClose both read the table's current row, so nothing
 * may move it after PrevCForm has placed it.
 */
#include "programs/gridtour/forms/password_form.h"

#include "lib/application/windows_lists.h"
#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/data_aware/db_image.h"
#include "lib/data_aware/db_label.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/groups/image_groups.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "programs/gridtour/data/passwords.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "platform/data/data_source.h"
#include "platform/rtl/keys.h"
#include "platform/windows/messages.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/gt_controls.h"

QZ_DEFINE_CLASS(TFrPassword1)

namespace {

constexpr Integer NoPasswordLabel = 256;
constexpr Integer PasswordLabel = 216;
constexpr Integer UserImage = 104;
constexpr Integer WrongPasswordMessage = 2;
constexpr Integer OkLabel = 3;
constexpr Integer CancelLabel = 4;

// `systemLabel` names the caption in the language of the moment.
TQzBitBtn* NewPasswordButton(TGtForm* form, const String& name, const String& caption, Integer systemLabel,
                             TRect bounds) {
    auto* button = new TQzBitBtn(form);
    button->SetName(name);
    button->SetParent(form);
    button->SetBoundsRect(bounds);
    button->SetCaption(caption);
    TQzMemoryLabel text(String(), false, -1);
    text.SetLabel("System", systemLabel);
    button->SetCaptionId(&text);
    return button;
}

}  // namespace

TFrPassword1::TFrPassword1(TComponent* owner) : TGtForm(owner) {
    SetName("FrPassword1");
    SetCaption("Password");
    CForm()->CaptionId()->SetLabel("User", PasswordLabel);
    SetBounds(0, 0, 360, 170);
    CForm()->SetStyle(fmsNoSizeable);
    CForm()->SetConfirmCancel(true);
    // The picture and the code label both follow this source's current row, so moving the table in
    // PrevCForm is enough to show the chosen person.
    FDSUsers = NewNamed<TDataSource>(this, "DSUsers");
    auto* picture = PlaceOn<TQzDbImage>(this, this, "QzDbImage1", {16, 12, 80, 76});
    picture->ILabel()->SetVisible(false);
    picture->SetDataSource(FDSUsers);
    picture->SetDataField("IMAGE");
    FLabUser = PlaceOn<TQzDbLabel>(this, this, "LabUser", {96, 12, 344, 36});
    FLabUser->SetDataSource(FDSUsers);
    FLabUser->SetDataField("CODE");
    FLabUser->Image()->Image()->SetImage("FixImages", UserImage);
    // Left empty until PrevCForm knows the person and whether a password is needed.
    FLabPassword = NewGtLabel(this, "LabPassword", "", {96, 44, 344, 64});
    FEdPassword = PlaceOn<TQzEdit>(this, this, "EdPassword", {174, 84, 344, 108});
    FEdPassword->Mask()->SetText("<sadw*");
    SetGtEditCaption(FEdPassword, "Password", PasswordLabel);
    FBtnOk = NewPasswordButton(this, "BtnOk", "OK", OkLabel, {174, 128, 254, 154});
    FBtnCancel = NewPasswordButton(this, "BtnCancel", "Cancel", CancelLabel, {264, 128, 344, 154});
    // The password is typed as soon as the page shows.
    CForm()->OnInitExec = [this](TObject*) {
        if (FEdPassword->CanFocus()) FEdPassword->SetFocus();
    };
    FBtnOk->SetDefault(true);
    // An embedded form is closed through its companion, not by a button's
    // modal result, which reaches only the form that hosts it.
    FBtnOk->OnClick = [this](TObject*) {
        // The return value is set before CloseForm, so that it is in place by the time the form
        // below can read it.
        OkClick();
        CForm()->CloseForm(mrOk);
    };
    // CheckClose lets this result through without looking at the password.
    FBtnCancel->OnClick = [this](TObject*) { CForm()->CloseForm(mrCancel); };
    // Set before the form's load, whose companion set-up chains it.
    OnCloseQuery = [this](TObject*, bool& canClose) { CheckClose(canClose); };
}

void TFrPassword1::DoCreate() {
    FModule = new TFrUsers1DM(this);
    FDSUsers->SetDataSet(FModule->TaUsers());
    FModule->TaUsers()->Open();
    // PrevCForm searches the users table, so the table is opened first; the handler is connected
    // before the inherited DoCreate so that it is there for whatever that sets off.
    CForm()->OnPrevCForm = [this](TObject*, TQzCForm* below) { PrevCForm(below); };
    TGtForm::DoCreate();
}

void TFrPassword1::PrevCForm(TQzCForm* below) {
    const TGtForm* list = GtFormOf(below);
    // With no form of this program below there is no person to look up, and the table and the
    // label stay as they are.
    if (!list) return;
    TGtTable* users = FModule->TaUsers();
    // The two elements serve as the two key parts, in that order: an offered value of {"N", "ANA"}
    // seeks the row with "N" in the first key field and "ANA" in the second.
    users->FindKey({OfferedElement(list->CForm()->ReturnValue(), 0), OfferedElement(list->CForm()->ReturnValue(), 1)});
    // Only whether a password is needed is shown, never the stored one.
    FLabPassword->SetValue(Variant(users->FieldByName("PASSWORD")->AsString().empty()
                                       ? GtUserLabel(NoPasswordLabel, "No password: press OK")
                                       : String()));
}

void TFrPassword1::OkClick() {
    TGtTable* users = FModule->TaUsers();
    if (FrDemoMain) FrDemoMain->UserCode = users->FieldByName("CODE")->AsString();
    // A pair in the order ADMIN, CODE. Whoever reads it does so by position, as PrevCForm reads
    // the value of the form below, so the order must hold.
    CForm()->SetReturnValue(
        VarArrayOf({users->FieldByName("ADMIN")->AsString(), users->FieldByName("CODE")->AsString()}));
}

void TFrPassword1::CheckClose(bool& canClose) {
    // Only OK needs a password; with another result canClose keeps the value it came with.
    if (ModalResult() != mrOk) return;
    TGtTable* users = FModule->TaUsers();
    if (!PasswordMatches(users->FieldByName("PASSWORD")->AsString(), FEdPassword->Text())) {
        // Clearing canClose is what keeps the form open. The return further down then skips the
        // login steps, so a refused password changes neither LoggedIn nor the lists.
        canClose = false;
        MessageBoxId(1, "User", WrongPasswordMessage, {bkiOK}, bkiOK);
        // The next try replaces the refused one instead of adding to it.
        if (FEdPassword->CanFocus()) FEdPassword->SetFocus();
        FEdPassword->SelectAll();
        return;
    }
    // The login list is not shown again: it ends for a user, and leads on for an administrator.
    if (TQzWindowsList* list = CForm()->WindowsList()) list->SkipPriorActivation();
    // Both kinds of person have passed the password test here. With "N" in ADMIN the main form is
    // marked as logged in and told to end the login list; with another value both are left alone.
    if (users->FieldByName("ADMIN")->AsString() == "N" && FrDemoMain) {
        FrDemoMain->LoggedIn = true;
        FrDemoMain->EndLoginListSoon();
    }
}
