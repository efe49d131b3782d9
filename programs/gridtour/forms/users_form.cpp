#include "programs/gridtour/forms/gt_controls.h"
#include "programs/gridtour/forms/users_form.h"

#include "lib/application/windows_lists.h"
#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/data_aware/db_edit.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/groups/control_groups.h"
#include "lib/panels/scroll_box.h"
#include "platform/data/data_source.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/groups_form.h"
#include "programs/gridtour/forms/groups_table.h"
#include "programs/gridtour/forms/keeper_mode.h"
#include "programs/gridtour/forms/users_table.h"

QZ_DEFINE_CLASS(TFrUsers2)

namespace {

// The form above tells by the return field it was opened with what it hands back.
constexpr Integer UserTableField = 0;
constexpr Integer GroupFormField = 1;

struct TPersonEdit {
    const char* Name;
    const char* Field;
    const char* Caption;
    Integer Label;
    Integer Top;
};

constexpr TPersonEdit PersonEdits[] = {
    {"EdCodeName", "CODE", "User", 214, 40},
    {"EdName", "COMPLETENAME", "Name", 69, 70},
    {"EdPassword", "PASSWORD", "Password", 216, 100},
};

}  // namespace

TFrUsers2::TFrUsers2(TComponent* owner) : TGtForm(owner) {
    SetName("FrUsers2");
    SetCaption("Users");
    SetBounds(0, 0, 470, 280);
    CForm()->SetStyle(fmsNoSizeable);
    CForm()->SetConfirmCancel(true);
    FDSUsers = NewNamed<TDataSource>(this, "DSUsers");
    FTitle = NewGtLabel(this, "LaTitle", "", {12, 8, 456, 30});
    BuildEdits();
    FBtOk = NewGtKindButton(this, "BtOk", bkiOK, {270, 240, 356, 270});
    FBtCancel = NewGtKindButton(this, "BtCancel", bkiCancel, {366, 240, 452, 270});
    FBtOk->SetDefault(true);
    // An embedded form is closed through its companion.
    FBtOk->OnClick = [this](TObject*) { OkClick(); };
    FBtCancel->OnClick = [this](TObject*) {
        FModule->TaUsers()->Cancel();
        CForm()->CloseForm(mrCancel);
    };
    // No accelerator: it would answer the letters typed into the edits.
    NewGtButton(this, "SBTable", "Table", -1, {12, 206, 100, 230})->OnClick = [this](TObject*) { OpenTable(); };
    // Set before the form's load, whose companion set-up chains it.
    OnCloseQuery = [this](TObject*, bool& canClose) { CheckClose(canClose); };
}

void TFrUsers2::BuildEdits() {
    TQzDbEdit* edits[std::size(PersonEdits)];
    Integer index = 0;
    for (const TPersonEdit& entry : PersonEdits) {
        auto* edit = new TQzDbEdit(this);
        edit->SetName(entry.Name);
        edit->SetParent(this);
        edit->SetBounds(150, entry.Top, 200, 24);
        edit->SetDataSource(FDSUsers);
        edit->SetDataField(entry.Field);
        NewGtLabel(this, String("Lab") + entry.Name, entry.Caption, {12, entry.Top + 2, 146, entry.Top + 22},
                   entry.Label);
        edits[index++] = edit;
    }
    FEdCodeName = edits[0];
    FEdName = edits[1];
    FEdPassword = edits[2];
    FEdPassword->Mask()->SetText("<sadw*");
    FEdPasswordRe = new TQzEdit(this);
    FEdPasswordRe->SetName("EdPasswordRe");
    FEdPasswordRe->SetParent(this);
    FEdPasswordRe->SetBounds(150, 130, 200, 24);
    FEdPasswordRe->Mask()->SetText("<sadw*");
    NewGtLabel(this, "LabPasswordRe", "Password (Type again)", {12, 132, 146, 152}, 217);

    FLCBGroup = new TQzDbLookupComboBox(this);
    FLCBGroup->SetName("LCBGroup");
    FLCBGroup->SetParent(this);
    FLCBGroup->SetBounds(150, 160, 250, 24);
    FLCBGroup->SetDataSource(FDSUsers);
    FLCBGroup->SetDataFields("GROUPDESC");
    FLCBGroup->Buttons()->SetButtons(TQzEditButtons{edbRelation, edbMaint});
    FLCBGroup->OnButtons = [this](TObject*, TQzEditButton button) {
        if (button == edbMaint) OpenGroupForm();
        else if (button == edbRelation) OpenGroupTable();
    };
    NewGtLabel(this, "LabGroup", "Group", {12, 162, 146, 182}, 215);

    auto* navigator = new TQzDbNavigator(this);
    navigator->SetName("Navigator");
    navigator->SetParent(this);
    navigator->SetBounds(12, 240, 240, 28);
    navigator->SetDataSource(FDSUsers);
}

void TFrUsers2::DoCreate() {
    FModule = new TFrUsers1DM(this);
    FModule->PasswordConfirmEdit = FEdPasswordRe;
    FDSUsers->SetDataSet(FModule->TaUsers());
    FModule->TaUsers()->Close();
    CForm()->OnPrevCForm = [this](TObject*, TQzCForm* below) { PrevCForm(below); };
    CForm()->OnNextCForm = [this](TObject*, TQzCForm* closed) { NextCForm(closed); };
    CForm()->OnActiveQueryClose = [this](TObject*, bool& query) {
        query = ModalResult() == mrOk && FModule->TaUsers()->FieldByName("CODE")->IsNull() &&
                CForm()->StateButtons() == bttSelect;
    };
    TGtForm::DoCreate();
}

void TFrUsers2::PrevCForm(TQzCForm* below) {
    const TGtForm* caller = GtFormOf(below);
    EnterKeeperMode(*FModule, FModule->TaUsers(), FTitle, caller ? caller->ReturnValue.AsString() : String(),
                    {212, "Administrators", 211, "Users"});
    FModule->TaUsers()->Open();
}

void TFrUsers2::NextCForm(TQzCForm* closed) {
    const TGtForm* form = GtFormOf(closed);
    if (!form || form->ModalResult() != mrOk || VarIsNull(form->ReturnValue) || VarIsEmpty(form->ReturnValue)) return;
    TGtTable* users = FModule->TaUsers();
    if (closed->ListTag() == UserTableField) {
        users->FindNearest({Variant(FModule->NewAdmin), form->ReturnValue});
    } else if (closed->ListTag() == GroupFormField &&
               users->FieldByName("CODEGROUP")->AsInteger() != form->ReturnValue.AsInteger()) {
        users->Edit();
        users->FieldByName("CODEGROUP")->SetAsInteger(form->ReturnValue.AsInteger());
    }
}

void TFrUsers2::OfferGroup() {
    TGtTable* users = FModule->TaUsers();
    ReturnValue = VarArrayOf({FModule->NewAdmin, FModule->NewCreateAdmin,
                              users->IsEmpty() ? Variant() : Variant(users->FieldByName("CODEGROUP")->AsInteger())});
}

void TFrUsers2::OpenGroupForm() {
    OfferGroup();
    if (TQzScrollBox* scrollBox = TFrDemoMain::FormScrollBox(CForm()))
        scrollBox->WindowsLists()->ShowForm(-1, nullptr, TFrGroups1::StaticClass(), true, GroupFormField, bttSelect);
}

void TFrUsers2::OpenGroupTable() {
    OfferGroup();
    if (TQzScrollBox* scrollBox = TFrDemoMain::FormScrollBox(CForm()))
        scrollBox->WindowsLists()->ShowFormModal(-1, nullptr, TFrGroups1T::StaticClass(), GroupFormField, bttSelect);
}

void TFrUsers2::OpenTable() {
    TGtTable* users = FModule->TaUsers();
    ReturnValue = VarArrayOf(
        {FModule->NewCreateAdmin, users->IsEmpty() ? Variant() : Variant(users->FieldByName("CODE")->AsString())});
    if (TQzScrollBox* scrollBox = TFrDemoMain::FormScrollBox(CForm()))
        scrollBox->WindowsLists()->ShowFormModal(-1, nullptr, TFrUsers2T::StaticClass(), UserTableField, bttSelect);
}

void TFrUsers2::OkClick() {
    TGtTable* users = FModule->TaUsers();
    if (users->State() == dsEdit || users->State() == dsInsert) users->Post();
    ReturnValue = users->IsEmpty()
                      ? Variant()
                      : VarArrayOf({users->FieldByName("ADMIN")->AsString(), users->FieldByName("CODE")->AsString()});
    CForm()->CloseForm(mrOk);
}

void TFrUsers2::CheckClose(bool& canClose) { canClose = GtRecordFormMayClose(*this, FEdCodeName); }
