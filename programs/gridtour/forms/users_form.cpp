/*
 * Edits the people of one keeper, a record at a time, and opens the forms from which a person or a
 * group is picked. The constructor ties the edits to a data source that gets its table only in
 * DoCreate, and PrevCForm opens that table once the keeper is known. Before another form is
 * opened, the current choice is put in ReturnValue; when it closes, NextCForm tells it by its
 * return field and takes its answer. OK replaces ReturnValue with the person's own key.
 */
#include "programs/gridtour/forms/users_form.h"

#include <map>
#include <utility>
#include <vector>

#include "programs/gridtour/forms/gt_controls.h"

#include "lib/application/windows_lists.h"
#include "lib/controls/image_bar.h"
#include "lib/controls/label_caption.h"
#include "lib/data_aware/db_buttons.h"
#include "lib/data_aware/db_focus_image.h"
#include "lib/controls/label.h"
#include "lib/data_aware/db_edit.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/data_aware/lookup_display_fields.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/groups/control_groups.h"
#include "lib/panels/scroll_box.h"
#include "platform/data/data_source.h"
#include "platform/data/fields.h"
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
    const char* Mask;
    // The characters the edit takes; 0 for as many as the field holds.
    Integer Size;
    bool Required;
};

// BuildEdits assigns its members by position from this table, so adding or moving a row here means
// changing those assignments too.
constexpr TPersonEdit PersonEdits[] = {
    {"EdCodeName", "CODE", "Code", 214, "<sadwf", 6, false},
    {"EdName", "COMPLETENAME", "Name", 69, "<sadwf", 0, true},
    {"EdPassword", "PASSWORD", "Password", 216, "<sadw*", 0, false},
};

constexpr Integer EditsLeft = 290;
constexpr Integer EditsWidth = 190;
constexpr Integer RowHeight = 30;
constexpr Integer GroupLabel = 215;
constexpr Integer PasswordAgainLabel = 217;

}  // namespace

TFrUsers2::TFrUsers2(TComponent* owner) : TGtForm(owner) {
    SetName("FrUsers2");
    SetCaption("Users");
    SetBounds(0, 0, 600, 300);
    CForm()->SetStyle(fmsNoSizeable);
    CForm()->SetConfirmCancel(true);
    FDSUsers = NewNamed<TDataSource>(this, "DSUsers");
    FTitle = NewGtLabel(this, "LaTitle", "", {12, 8, 588, 30});
    BuildEdits();
    // While a person is edited they store or drop the change and the form
    // stays; otherwise they close it.
    FBtOk = NewGtRecordButton(this, "BtOk", "Update record", dbaPost, FDSUsers, {340, 256, 460, 282});
    FBtCancel = NewGtRecordButton(this, "BtCancel", "Cancel changes", dbaCancel, FDSUsers, {468, 256, 588, 282});
    FBtOk->SetDefault(true);
    FBtOk->SetCheckRequireds(true);
    FBtOk->OnClick = [this](TObject*) { OkClick(); };
    FBtCancel->OnClick = [this](TObject*) { CForm()->CloseForm(mrCancel); };
    // No accelerator: it would answer the letters typed into the edits.
    NewGtButton(this, "SBTable", "Table", -1, {EditsLeft, 214, EditsLeft + 90, 238})->OnClick = [this](TObject*) {
        OpenTable();
    };
    // Set before the form's load, whose companion set-up chains it.
    OnCloseQuery = [this](TObject*, bool& canClose) { CheckClose(canClose); };
}

void TFrUsers2::BuildEdits() {
    TQzDbEdit* edits[std::size(PersonEdits)];
    // The rows start at 40, 70 and 100; `top` runs on after the loop, which puts the second
    // password at 130 and the group at 160.
    Integer index = 0, top = 40;
    for (const TPersonEdit& entry : PersonEdits) {
        auto* edit = PlaceOn<TQzDbEdit>(this, this, entry.Name, {EditsLeft, top, EditsLeft + EditsWidth, top + 24});
        edit->SetDataSource(FDSUsers);
        edit->SetDataField(entry.Field);
        edit->Mask()->SetText(entry.Mask);
        edit->Mask()->SetSize(entry.Size);
        edit->SetRequired(entry.Required);
        SetGtEditCaption(edit, entry.Caption, entry.Label);
        edits[index++] = edit;
        top += RowHeight;
    }
    FEdCodeName = edits[0];
    FEdName = edits[1];
    FEdPassword = edits[2];
    // A plain edit bound to no field, so what is typed here is not stored in the record. DoCreate
    // hands it to the module as PasswordConfirmEdit.
    FEdPasswordRe = PlaceOn<TQzEdit>(this, this, "EdPasswordRe", {EditsLeft, top, EditsLeft + EditsWidth, top + 24});
    FEdPasswordRe->Mask()->SetText("<sadw*");
    SetGtEditCaption(FEdPasswordRe, "Password (Type again)", PasswordAgainLabel);
    top += RowHeight;

    FLCBGroup = PlaceOn<TQzDbLookupComboBox>(this, this, "LCBGroup", {EditsLeft, top, EditsLeft + 250, top + 24});
    SetGtEditCaption(FLCBGroup, "Group", GroupLabel);
    // Both fields belong to the list, but only the description is displayed; the code is there
    // without being shown.
    for (const auto& [field, display] : {std::pair{"CODE", false}, std::pair{"DESCRIPTION", true}}) {
        TQzDbLookupComboBoxListDisplayField* shown = FLCBGroup->ListDisplayFields()->Add();
        shown->SetFieldName(field);
        shown->SetDisplay(display);
    }
    FLCBGroup->SetDropDownCount(4);
    FLCBGroup->SetRequired(true);
    FLCBGroup->SetDataSource(FDSUsers);
    FLCBGroup->SetDataFields("GROUPDESC");
    // The list's key is the keeper's two fields followed by the group's own code. OfferGroup
    // builds its value in the same order.
    FLCBGroup->SetListKeyFields("ADMIN;CREATEADMIN;CODE");
    FLCBGroup->Buttons()->SetButtons(TQzEditButtons{edbRelation, edbMaint});
    FLCBGroup->OnButtons = [this](TObject*, TQzEditButton button) {
        if (button == edbMaint) OpenGroupForm();
        else if (button == edbRelation) OpenGroupTable();
    };

    auto* picture = PlaceOn<TQzDbFocusImage>(this, this, "ImImage", {12, 40, 140, 168});
    // The picture needs no caption.
    if (auto* caption = dynamic_cast<TQzCustomILabel*>(picture->ILabel())) caption->SetVisible(false);
    picture->SetDataSource(FDSUsers);
    picture->SetDataField("IMAGE");
    auto* bar = PlaceOn<TQzImageBar>(this, this, "QzImageBar1", {12, 172, 190, 196});
    bar->SetImage(picture);

    auto* navigator = PlaceOn<TQzDbNavigator>(this, this, "Navigator", {12, 256, 330, 282});
    navigator->SetDataSource(FDSUsers);
    navigator->OnAfterClick = [this](TObject*, TQzDbNavigatorButton button) {
        // A new person starts at the code. The test comes first because SetFocus raises an error
        // on a control that cannot take the focus.
        if (button == dnbInsert && FEdCodeName->CanFocus()) FEdCodeName->SetFocus();
    };
}

void TFrUsers2::DoCreate() {
    FModule = new TFrUsers1DM(this);
    FModule->PasswordConfirmEdit = FEdPasswordRe;
    FDSUsers->SetDataSet(FModule->TaUsers());
    // Kept closed until PrevCForm has entered the keeper's mode; opened now, it would be read
    // before the keeper is known.
    FModule->TaUsers()->Close();
    // The groups' names are looked up in it.
    FModule->TaUsersGroups1()->Open();
    CForm()->OnPrevCForm = [this](TObject*, TQzCForm* below) { PrevCForm(below); };
    CForm()->OnNextCForm = [this](TObject*, TQzCForm* closed) { NextCForm(closed); };
    // The companion knows no data source of the form's own module: a
    // change not stored counts as pending, so that no close drops it.
    CForm()->OnActiveQueryClose = [this](TObject*, bool& query) {
        // The second case is OK in a form opened for selecting when the current person has no code
        // yet: there is no complete key to hand back, so the close counts as pending.
        query = ((Parent() || Showing()) && FModule->TaUsers()->Modified()) ||
                (ModalResult() == mrOk && FModule->TaUsers()->FieldByName("CODE")->IsNull() &&
                 CForm()->StateButtons() == bttSelect);
    };
    TGtForm::DoCreate();
}

void TFrUsers2::PrevCForm(TQzCForm* below) {
    // The keeper is taken from the ReturnValue of the form below. If GtFormOf finds no such form,
    // an empty text is passed on instead.
    const TGtForm* caller = GtFormOf(below);
    EnterKeeperMode(*FModule, FModule->TaUsers(), CForm(), FTitle,
                    caller ? caller->CForm()->ReturnValue().AsString() : String(),
                    {212, "Administrators", 211, "Users"});
    // The group list offers only the groups of the people kept here: a group
    // of another keeper would move the person to that keeper when chosen.
    FModule->FilterByKeeper(FModule->TaUsersGroups1());
    // Opened last, after the keeper's mode and the group filter are set, so that the first rows
    // shown are already the right ones.
    FModule->TaUsers()->Open();
}

void TFrUsers2::NextCForm(TQzCForm* closed) {
    const TGtForm* form = GtFormOf(closed);
    // This comes before the result is tested, so new group numbers are followed even when the
    // group form was closed without OK.
    if (form && closed->ReturnField() == GroupFormField) FollowRenumberedGroups(form);
    if (!form || form->ModalResult() != mrOk || VarIsNull(form->CForm()->ReturnValue()) ||
        VarIsEmpty(form->CForm()->ReturnValue()))
        return;
    TGtTable* users = FModule->TaUsers();
    if (closed->ReturnField() == UserTableField) {
        // The closed form returns only the person's code; the keeper's code is put in front of it
        // to make the search key.
        users->FindNearest({Variant(FModule->NewAdmin), form->CForm()->ReturnValue()});
    } else if (closed->ReturnField() == GroupFormField &&
               users->FieldByName("CODEGROUP")->AsInteger() != form->CForm()->ReturnValue().AsInteger()) {
        // Reached only when the group differs, so picking the group the person already has does
        // not start an edit.
        users->Edit();
        users->FieldByName("CODEGROUP")->SetAsInteger(form->CForm()->ReturnValue().AsInteger());
    }
}

// Brings the person shown into line with groups that got new numbers in the closed form. A new
// record only has its group changed, a record merely shown is read again, and one being edited is
// restarted on the stored row with the typed values put back.
void TFrUsers2::FollowRenumberedGroups(const TGtForm* closed) {
    const auto* groupForm = dynamic_cast<const TFrGroups1*>(closed);
    // Two forms are opened with the group return field, so the cast tells whether the closed one
    // is a form that keeps renumbered groups.
    if (!groupForm || !groupForm->Module() || groupForm->Module()->RenumberedGroups().empty()) return;
    const std::map<Integer, Integer>& renumbered = groupForm->Module()->RenumberedGroups();
    // Each number is looked up once and the result is not looked up again: with 3 to 5 and 5 to 3
    // in the map, group 3 becomes 5 and stays 5. A number not in the map, or no number, comes back
    // unchanged.
    const auto newGroup = [&renumbered](const Variant& group) {
        if (VarIsNull(group) || VarIsEmpty(group)) return group;
        const auto found = renumbered.find(group.AsInteger());
        return found == renumbered.end() ? group : Variant(found->second);
    };
    TGtTable* users = FModule->TaUsers();
    // The lookup table is read again before any group is set, so that the new numbers can be found
    // in it.
    FModule->TaUsersGroups1()->Refresh();
    // A person being inserted has no stored row to read again, and a refresh could lose what was
    // typed, so only the group field is changed.
    if (users->State() == dsInsert) {
        TField* group = users->FieldByName("CODEGROUP");
        const Variant latest = newGroup(group->Value());
        if (VarCompareValue(latest, group->Value()) != vrEqual) group->SetValue(latest);
        return;
    }
    if (users->State() != dsEdit) {
        users->Refresh();
        return;
    }
    // The stored row has changed under the edit (its group's number): the
    // edit starts again on the row as stored, with what was typed put back.
    users->UpdateRecord();
    // Only stored fields are copied, since calculated and lookup fields take their values from
    // others and are not to be written back.
    std::vector<std::pair<TField*, Variant>> typed;
    for (Integer i = 0; i < users->FieldCount(); ++i)
        if (TField* field = users->Fields(i); field->FieldKind() == fkData) typed.emplace_back(field, field->Value());
    // The old values are used because the code itself may have been changed in this edit, and the
    // stored row is still under the former one. They must be read before Cancel ends the edit.
    const Variant key = VarArrayOf({users->FieldByName("ADMIN")->OldValue(), users->FieldByName("CODE")->OldValue()});
    users->Cancel();
    users->Refresh();
    // If the row is no longer there, the method stops with the edit cancelled and nothing put
    // back.
    if (!users->Locate("ADMIN;CODE", key, {})) return;
    users->Edit();
    for (auto& [field, value] : typed) {
        const Variant wanted = field->FieldName() == "CODEGROUP" ? newGroup(value) : value;
        // Only values that differ are set, so fields the user never touched are not written again.
        if (VarCompareValue(wanted, field->Value()) != vrEqual) field->SetValue(wanted);
    }
}

void TFrUsers2::OfferGroup() {
    TGtTable* users = FModule->TaUsers();
    // With no people in the table the third value is left empty, because there is no row to take a
    // group from.
    CForm()->SetReturnValue(
        VarArrayOf({FModule->NewAdmin, FModule->NewCreateAdmin,
                    users->IsEmpty() ? Variant() : Variant(users->FieldByName("CODEGROUP")->AsInteger())}));
}

void TFrUsers2::OpenGroupForm() {
    // The value is set before the form is shown, so that the opened form can read it from the one
    // below it, as this form does in PrevCForm.
    OfferGroup();
    if (TQzScrollBox* scrollBox = TFrDemoMain::FormScrollBox(CForm()))
        scrollBox->WindowsLists()->ShowForm(-1, nullptr, TFrGroups1::StaticClass(), true, GroupFormField, bttSelect);
}

void TFrUsers2::OpenGroupTable() {
    OfferGroup();
    // Unlike the group form, the table is shown modally. Both use the same return field, so
    // NextCForm handles a chosen group the same way for either.
    if (TQzScrollBox* scrollBox = TFrDemoMain::FormScrollBox(CForm()))
        scrollBox->WindowsLists()->ShowFormModal(-1, nullptr, TFrGroups1T::StaticClass(), GroupFormField, bttSelect);
}

void TFrUsers2::OpenTable() {
    TGtTable* users = FModule->TaUsers();
    // The keeper's code goes with the person's, so the table can list the same people and start at
    // this one; the code is left empty when there are none.
    CForm()->SetReturnValue(VarArrayOf(
        {FModule->NewCreateAdmin, users->IsEmpty() ? Variant() : Variant(users->FieldByName("CODE")->AsString())}));
    if (TQzScrollBox* scrollBox = TFrDemoMain::FormScrollBox(CForm()))
        scrollBox->WindowsLists()->ShowFormModal(-1, nullptr, TFrUsers2T::StaticClass(), UserTableField, bttSelect);
}

void TFrUsers2::OkClick() {
    TGtTable* users = FModule->TaUsers();
    // Overwrites what OfferGroup or OpenTable may have left in ReturnValue, so the caller gets the
    // person's keeper and code, or an empty value when the table has no rows.
    CForm()->SetReturnValue(users->IsEmpty() ? Variant()
                                             : VarArrayOf({users->FieldByName("ADMIN")->AsString(),
                                                           users->FieldByName("CODE")->AsString()}));
    CForm()->CloseForm(mrOk);
}

void TFrUsers2::CheckClose(bool& canClose) { canClose = GtRecordFormMayClose(*this, FEdCodeName); }
