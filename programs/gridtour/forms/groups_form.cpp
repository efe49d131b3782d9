/*
 * Edits one group at a time: its code, description, picture and privileges tree hang on a single
 * data source, which has no data set until the data module exists. The constructor makes the
 * controls, DoCreate makes the module and hooks the companion's events, and PrevCForm then settles
 * whose groups are kept, opens the table and moves to the group offered. OK leaves the group's
 * code as the return value, and a code returned by the table form opened from here moves the
 * record to that group.
 */
#include "programs/gridtour/forms/groups_form.h"

#include "lib/application/application.h"
#include "lib/application/windows_lists.h"
#include "lib/controls/label_caption.h"
#include "lib/data_aware/db_buttons.h"
#include "lib/controls/label.h"
#include "lib/data_aware/db_combo_box.h"
#include "lib/data_aware/db_edit.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/foundation/masks/mask.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/grid/tree_privileges.h"
#include "lib/panels/scroll_box.h"
#include "platform/data/data_source.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/group_pictures.h"
#include "programs/gridtour/forms/groups_table.h"
#include "programs/gridtour/forms/gt_controls.h"
#include "programs/gridtour/forms/keeper_mode.h"

QZ_DEFINE_CLASS(TFrGroups1)

namespace {

constexpr Integer AdministratorsGroupImage = 99;
constexpr const char* GroupCodeMask = ">0";

// The form above tells by the return field it was opened with what it hands back.
constexpr Integer GroupTableField = 1;

TQzDbEdit* NewGroupEdit(TFrGroups1* form, TDataSource* source, const String& name, const String& field, TRect bounds) {
    auto* edit = new TQzDbEdit(form);
    edit->SetName(name);
    edit->SetParent(form);
    edit->SetBoundsRect(bounds);
    edit->SetDataSource(source);
    edit->SetDataField(field);
    return edit;
}

}  // namespace

// Runs before the data module exists: FModule is still null here, so the handlers set below may
// use it but the constructor itself may not.
TFrGroups1::TFrGroups1(TComponent* owner) : TGtForm(owner) {
    SetName("FrGroups1");
    SetCaption("Groups");
    SetBounds(0, 0, 600, 366);
    CForm()->SetStyle(fmsNoSizeable);
    CForm()->SetConfirmCancel(true);
    FDSGroups = NewNamed<TDataSource>(this, "DSGroups");
    FPkgPri = NewNamed<TQzPkgPrivileges>(this, "PkgPri");
    FTitle = NewGtLabel(this, "LaTitle", "", {12, 8, 456, 30});
    BuildEdits();
    // While a group is edited they store or drop the change and the form
    // stays; otherwise they close it.
    FBtOk = NewGtRecordButton(this, "BtOk", "Update record", dbaPost, FDSGroups, {340, 330, 460, 356});
    FBtCancel = NewGtRecordButton(this, "BtCancel", "Cancel changes", dbaCancel, FDSGroups, {468, 330, 588, 356});
    FBtOk->SetDefault(true);
    FBtOk->SetCheckRequireds(true);
    FBtOk->OnClick = [this](TObject*) { OkClick(); };
    FBtCancel->OnClick = [this](TObject*) { CForm()->CloseForm(mrCancel); };
    // No accelerator: it would answer the letters typed into the edits.
    NewGtButton(this, "SBTable", "Table", -1, {480, 40, 588, 64})->OnClick = [this](TObject*) { OpenTable(); };
    // Set before the form's load, whose companion set-up chains it.
    OnCloseQuery = [this](TObject*, bool& canClose) { CheckClose(canClose); };
}

void TFrGroups1::BuildEdits() {
    FEdGroup = NewGroupEdit(this, FDSGroups, "EdGroup", "CODE", {110, 40, 180, 64});
    // An integer edit before its module is open, so that the mask reads as
    // a number's: six digits, padded with zeros.
    FEdGroup->SetDataType(dtyInteger);
    FEdGroup->Mask()->SetSize(CodeDigits);
    FEdGroup->Mask()->SetText(GroupCodeMask);
    SetGtEditCaption(FEdGroup, "Group", 215);
    FEdName = NewGroupEdit(this, FDSGroups, "EdName", "DESCRIPTION", {110, 70, 450, 94});
    FEdName->Mask()->SetText("<sadwf");
    FEdName->SetRequired(true);
    SetGtEditCaption(FEdName, "Description", 81);
    auto* picture = new TQzDbComboBox(this);
    picture->SetName("CBImage");
    picture->SetParent(this);
    picture->SetBounds(110, 100, 200, 24);
    SetGtEditCaption(picture, "Image", 98);
    FillGroupPictures(*picture->Items());
    picture->SetDataSource(FDSGroups);
    picture->SetDataField("IMAGE");

    // The package sits between record and tree: it is tied to the PRIVILEGES field through the
    // data source, and the tree, which is given no data source of its own, works on the package.
    FPkgPri->SetDataSource(FDSGroups);
    FPkgPri->SetDataField("PRIVILEGES");
    FTree = new TQzTreePrivileges(this);
    FTree->SetName("QzTreePrivileges1");
    FTree->SetParent(this);
    FTree->SetBounds(12, 132, 576, 188);
    FTree->SetPkgPrivileges(FPkgPri);

    auto* navigator = new TQzDbNavigator(this);
    navigator->SetName("Navigator");
    navigator->SetParent(this);
    navigator->SetBounds(12, 330, 330, 356 - 330);
    navigator->SetDataSource(FDSGroups);
    // An insert from the bar puts the cursor in the description. CanFocus is asked first because a
    // hidden or disabled control cannot take the focus.
    navigator->OnAfterClick = [this](TObject*, TQzDbNavigatorButton button) {
        if (button == dnbInsert && FEdName->CanFocus()) FEdName->SetFocus();
    };
}

void TFrGroups1::DoCreate() {
    FModule = new TFrUsers1DM(this);
    FDSGroups->SetDataSet(FModule->TaUsersGroups());
    FModule->TaUsersGroups()->Close();
    CForm()->OnPrevCForm = [this](TObject*, TQzCForm* below) { PrevCForm(below); };
    CForm()->OnNextCForm = [this](TObject*, TQzCForm* closed) {
        // A form closed without OK, or with a Null choice, leaves the record where it is. The
        // table returns just the code, so the two keeper values in front of the key come from the
        // module.
        const TGtForm* form = GtFormOf(closed);
        if (form && form->ModalResult() == mrOk && !VarIsNull(form->CForm()->ReturnValue()))
            FModule->TaUsersGroups()->FindNearest(
                {Variant(FModule->NewAdmin), Variant(FModule->NewCreateAdmin), form->CForm()->ReturnValue()});
    };
    // The companion knows no data source of the form's own module: a
    // change not stored counts as pending, so that no close drops it.
    CForm()->OnActiveQueryClose = [this](TObject*, bool& query) {
        // A change counts as pending while the form is embedded or showing. A selection closed
        // with OK on a record whose CODE is null counts too, though nothing was modified.
        query = ((Parent() || Showing()) && FModule->TaUsersGroups()->Modified()) ||
                (ModalResult() == mrOk && FModule->TaUsersGroups()->FieldByName("CODE")->IsNull() &&
                 CForm()->StateButtons() == bttSelect);
    };
    TGtForm::DoCreate();
}

void TFrGroups1::PrevCForm(TQzCForm* below) {
    const TGtForm* caller = GtFormOf(below);
    const Variant offered = caller ? caller->CForm()->ReturnValue() : Variant();
    TGtTable* groups = FModule->TaUsersGroups();
    // Taken over before the branches below, which set what kind of information the package deals
    // with and, for an administrator, load his own group's visibles.
    if (TQzCApplication* application = GetCApplication()) FPkgPri->Assign(application->Privileges());
    if (EnterKeeperMode(*FModule, groups, CForm(), FTitle, OfferedElement(offered, 1).AsString(),
                        {221, "Groups of Administrators", 222, "Groups of Users"})) {
        FModule->NewGroupImage = AdministratorsGroupImage;
        FPkgPri->SetInfoType(pitVisibles);
    } else {
        FPkgPri->SetInfoType(pitAccess);
        TakeAdministratorsVisibles();
    }
    groups->Open();
    const Variant admin = OfferedElement(offered, 0), keeper = OfferedElement(offered, 1),
                  code = OfferedElement(offered, 2);
    // The three parts form one key, so a single Null leaves the record where Open put it. Offered
    // Y, * and 12, the table moves to group 12, or to the nearest key when there is no such group.
    if (!VarIsNull(admin) && !VarIsNull(keeper) && !VarIsNull(code)) groups->FindNearest({admin, keeper, code});
}

// Follows two keys: the administrator's user record gives CODEGROUP, and that number finds his
// group among those kept under Y and *. With CODEGROUP 7 the second key is Y, *, 7. If either
// search fails, picture and visibles stay as they were.
void TFrGroups1::TakeAdministratorsVisibles() {
    TGtTable* administrators = FModule->TaUsers1();
    TGtTable* theirGroups = FModule->TaUsersGroups2();
    administrators->Open();
    theirGroups->Open();
    if (administrators->FindKey({Variant(String("Y")), Variant(FModule->NewCreateAdmin)}) &&
        theirGroups->FindKey({Variant(String("Y")), Variant(String("*")),
                              Variant(administrators->FieldByName("CODEGROUP")->AsInteger())})) {
        FModule->NewGroupImage = theirGroups->FieldByName("IMAGE")->AsInteger();
        FPkgPri->LoadVisiblesFromField(theirGroups->FieldByName("PRIVILEGES"));
    }
    administrators->Close();
    theirGroups->Close();
}

void TFrGroups1::OkClick() {
    TGtTable* groups = FModule->TaUsersGroups();
    // The return value goes in before the close, so that the form below finds it; an empty table
    // gives an empty value instead of reading a field with no record.
    CForm()->SetReturnValue(groups->IsEmpty() ? Variant() : Variant(groups->FieldByName("CODE")->AsInteger()));
    CForm()->CloseForm(mrOk);
}

void TFrGroups1::OpenTable() {
    TGtTable* groups = FModule->TaUsersGroups();
    // The order admin, keeper, code is what the opened form reads as elements 0, 1 and 2. The
    // offer is set even when no scroll box holds this form and nothing opens.
    CForm()->SetReturnValue(
        VarArrayOf({FModule->NewAdmin, FModule->NewCreateAdmin,
                    groups->IsEmpty() ? Variant() : Variant(groups->FieldByName("CODE")->AsInteger())}));
    if (TQzScrollBox* scrollBox = TFrDemoMain::FormScrollBox(CForm()))
        scrollBox->WindowsLists()->ShowFormModal(-1, nullptr, TFrGroups1T::StaticClass(), GroupTableField, bttSelect);
}

void TFrGroups1::CheckClose(bool& canClose) { canClose = GtRecordFormMayClose(*this, FEdGroup); }
