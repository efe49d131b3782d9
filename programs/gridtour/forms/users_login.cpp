#include "programs/gridtour/forms/users_login.h"

#include "lib/application/windows_lists.h"
#include "lib/controls/label.h"
#include "lib/controls/radio_button.h"
#include "lib/controls/speed_button.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/scroll_box.h"
#include "platform/classes/class_registry.h"
#include "platform/data/data_source.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/password_form.h"

QZ_DEFINE_CLASS(TFrUsers1T)

namespace {

// The form above tells by the list tag it was opened with what it hands back.
constexpr Integer RecordFormTag = 0;
constexpr Integer PasswordFormTag = 1;

const char UsersFilter[] = "ADMIN = 'N'";
const char AdminsFilter[] = "ADMIN = 'Y'";

TQzRadioButton* NewLoginRadio(TGtForm* form, const String& name, const String& caption, TRect bounds) {
    auto* radio = new TQzRadioButton(form);
    radio->SetName(name);
    radio->SetParent(form);
    radio->SetBoundsRect(bounds);
    radio->SetCaption(caption);
    return radio;
}

// Opens the administrators' and users' record form over the login list; it
// is a later part of the program and comes in by its class name.
void OpenUsersRecordForm(TQzCForm* caller) {
    TQzScrollBox* scrollBox = TFrDemoMain::FormScrollBox(caller);
    if (TClass usersForm = GetClass("TFrUsers2"); scrollBox && usersForm)
        scrollBox->WindowsLists()->ShowForm(-1, nullptr, usersForm, true, RecordFormTag, bttSelect);
}

void OpenPasswordForm(TQzCForm* caller) {
    if (TQzScrollBox* scrollBox = TFrDemoMain::FormScrollBox(caller))
        scrollBox->WindowsLists()->ShowForm(-1, nullptr, TFrPassword1::StaticClass(), true, PasswordFormTag, bttSelect);
}

}  // namespace

TFrUsers1T::TFrUsers1T(TComponent* owner) : TGtForm(owner) {
    SetName("FrUsers1T");
    SetCaption("Select User");
    SetBounds(0, 0, 640, 380);
    CForm()->SetStyle(fmsNoBorder);
    FTitle = NewGtLabel(this, "QzLabel2", "Select User", {10, 8, 300, 30});
    NewGtButton(this, "SBSuperUser", "SuperUser", 209, {10, 40, 160, 64})->OnClick = [this](TObject*) {
        SuperUserClick();
    };
    NewGtButton(this, "SBClose", "Leave the application", 244, {10, 330, 160, 354})->OnClick = [](TObject*) {
        if (FrDemoMain) FrDemoMain->Close();
    };
    FRBUsers = NewLoginRadio(this, "RBUsers", "Users", {10, 80, 160, 100});
    FRBAdmins = NewLoginRadio(this, "RBAdmins", "Administrators", {10, 104, 160, 124});
    FRBUsers->SetChecked(true);
    FRBUsers->OnClick = [this](TObject*) { ShowPeople(); };
    FRBAdmins->OnClick = [this](TObject*) { ShowPeople(); };
    NewGtLabel(this, "LabClickName", "Click on your name to start", {10, 140, 160, 180});
    FListPlace = new TQzPanel(this);
    FListPlace->SetName("ListPlace");
    FListPlace->SetParent(this);
    FListPlace->SetBounds(180, 40, 450, 330);
}

void TFrUsers1T::DoCreate() {
    FModule = new TFrUsers1DM(this);
    FDSUsers = new TDataSource(this);
    FDSUsers->SetName("DSUsers");
    FDSUsers->SetDataSet(FModule->TaUsers());
    TGtTable* users = FModule->TaUsers();
    users->Close();
    users->SetReadOnly(true);
    users->SetFilter(UsersFilter);
    users->SetFiltered(true);
    users->Open();
    CForm()->OnNextCForm = [this](TObject*, TQzCForm* closed) { NextCForm(closed); };
    TGtForm::DoCreate();
}

void TFrUsers1T::ShowPeople() {
    const bool admins = FRBAdmins->Checked();
    FTitle->SetValue(Variant(String(admins ? "Administrators" : "Select User")));
    FModule->TaUsers()->SetFilter(admins ? AdminsFilter : UsersFilter);
}

void TFrUsers1T::UserCellClick() {
    TGtTable* users = FModule->TaUsers();
    if (users->IsEmpty()) return;
    if (FRBAdmins->Checked() && FrDemoMain) FrDemoMain->SuperUser = false;
    ReturnValue = VarArrayOf({users->FieldByName("ADMIN")->AsString(), users->FieldByName("CODE")->AsString()});
    OpenPasswordForm(CForm());
}

void TFrUsers1T::SuperUserClick() {
    // The administrators are kept only by one of them who gives his password.
    if (!FRBAdmins->Checked()) {
        FRBAdmins->SetChecked(true);
        ShowPeople();
    }
    TGtTable* admins = FModule->TaUsers();
    if (admins->IsEmpty()) return;
    if (FrDemoMain) FrDemoMain->SuperUser = true;
    ReturnValue = VarArrayOf({String("Y"), admins->FieldByName("CODE")->AsString()});
    OpenPasswordForm(CForm());
}

void TFrUsers1T::NextCForm(TQzCForm* closed) {
    const TGtForm* closedForm = GtFormOf(closed);
    if (!closedForm) return;
    const bool ok = closedForm->ModalResult() == mrOk;
    TGtTable* users = FModule->TaUsers();
    if (closed->ListTag() == RecordFormTag) {
        if (!ok) {
            users->Refresh();
            return;
        }
        const String admin = OfferedElement(closedForm->ReturnValue, 0).AsString();
        const bool usersBefore = FRBUsers->Checked();
        FRBUsers->SetChecked(admin == "N");
        FRBAdmins->SetChecked(admin == "Y");
        if (FRBUsers->Checked() == usersBefore) users->Refresh();
        else ShowPeople();
        users->FindKey({OfferedElement(closedForm->ReturnValue, 0), OfferedElement(closedForm->ReturnValue, 1)});
    } else if (closed->ListTag() == PasswordFormTag && ok) {
        ReturnValue = OfferedElement(closedForm->ReturnValue, 1);
        OpenUsersRecordForm(CForm());
    }
}
