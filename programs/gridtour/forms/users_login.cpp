#include "programs/gridtour/forms/gt_controls.h"
#include "programs/gridtour/forms/users_login.h"

#include "lib/application/windows_lists.h"
#include "lib/controls/label.h"
#include "lib/controls/radio_button.h"
#include "lib/controls/speed_button.h"
#include "lib/data_aware/db_grid.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/panel_skins.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/sets_group.h"
#include "lib/grid/grid_geometry.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/scroll_box.h"
#include "lib/panels/splitter.h"
#include "platform/data/data_source.h"
#include "platform/data/dataset.h"
#include "platform/data/fields.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/password_form.h"
#include "programs/gridtour/forms/users_form.h"

QZ_DEFINE_CLASS(TFrUsers1T)

namespace {

// The form above tells by the list tag it was opened with what it hands back.
constexpr Integer RecordFormTag = 0;
constexpr Integer PasswordFormTag = 1;
constexpr UINT OpenUsersFormMessage = WM_APP + 2;

const char UsersFilter[] = "ADMIN = 'N'";
const char AdminsFilter[] = "ADMIN = 'Y'";
constexpr Integer UsersTitleLabel = 208;
constexpr Integer AdminsTitleLabel = 213;
constexpr Integer NoUsersLabel = 5;
constexpr Integer UserColumnLabel = 220;
constexpr Integer ClickNameImage = 98;
// The title's pictures: a person for the users, people for the administrators.
constexpr Integer UsersTitleImage = 68;
constexpr Integer AdminsTitleImage = 21;
constexpr Integer ChoicesSkinImage = 1;
constexpr Integer LoginPictureColumn = 1;
constexpr Integer CodeColumn = 3;
// The choices beside the list, and the least room the splitter leaves them
// and the list.
constexpr Integer ChoicesWidth = 175;
constexpr Integer ChoicesMinWidth = 170;
constexpr Integer ListMinWidth = 300;
constexpr const char* CodeFontSet = "sf08";

TQzRadioButton* NewLoginRadio(TGtForm* form, TWinControl* parent, const String& name, const String& caption,
                              Integer labelId, TRect bounds) {
    auto* radio = new TQzRadioButton(form);
    radio->SetName(name);
    radio->SetParent(parent);
    radio->SetBoundsRect(bounds);
    SetGtCaption(radio, caption, labelId);
    return radio;
}

struct TLoginColumn {
    const char* FieldName;
    Integer Id;
    Integer Width;
    TQzGridInplaceType Kind;
};

// The person's picture, code and name, and his group's picture.
constexpr TLoginColumn LoginColumns[] = {
    {"IMAGE", 1, 44, gitImage},
    {"CODE", 3, 110, gitEdit},
    {"COMPLETENAME", 4, 230, gitEdit},
    {"GROUPIMAGE", 6, 44, gitPkgImage},
};

// Opens the administrators' and users' record form over the login list.
void OpenUsersRecordForm(TQzCForm* caller) {
    // Nothing opens while the main form and its lists are going.
    if (TQzScrollBox* scrollBox = TFrDemoMain::FormScrollBox(caller); scrollBox && scrollBox->WindowsLists())
        scrollBox->WindowsLists()->ShowForm(-1, nullptr, TFrUsers2::StaticClass(), true, RecordFormTag, bttSelect);
}

void OpenPasswordForm(TQzCForm* caller) {
    if (TQzScrollBox* scrollBox = TFrDemoMain::FormScrollBox(caller))
        scrollBox->WindowsLists()->ShowForm(-1, nullptr, TFrPassword1::StaticClass(), true, PasswordFormTag, bttSelect);
}

}  // namespace

TFrUsers1T::TFrUsers1T(TComponent* owner) : TGtForm(owner) {
    SetName("FrUsers1T");
    SetCaption("Select User");
    CForm()->CaptionId()->SetLabel("User", UsersTitleLabel);
    SetBounds(0, 0, 630, 360);
    CForm()->SetStyle(fmsNoBorder);
    // The choices on the left, the list beside them, the splitter between.
    auto* choices = PlaceOn<TQzPanel>(this, this, "PanelChoices", {0, 0, ChoicesWidth, 360});
    choices->SetAlign(alLeft);
    choices->SetTransparent(true);
    // The display package's skin, whose title band holds the list's title.
    choices->Skin()->Image()->SetImage("User", ChoicesSkinImage);
    auto* splitter = PlaceOn<TQzSplitter>(this, this, "QzSplitter1", {ChoicesWidth, 0, ChoicesWidth + 5, 360});
    splitter->SetAlign(alLeft);
    splitter->SetMinSizeMain(ChoicesMinWidth);
    splitter->SetMinSizeSlave(ListMinWidth);

    FTitle = NewGtLabel(this, "QzLabel2", "Select User", {10, 8, 165, 30}, UsersTitleLabel);
    FTitle->Image()->Image()->SetImage("FixImages", UsersTitleImage);
    TQzSpeedButton* superUser = NewGtButton(this, "SBSuperUser", "SuperUser", 209, {10, 40, 160, 64});
    superUser->OnClick = [this](TObject*) { SuperUserClick(); };
    TQzSpeedButton* leave = NewGtButton(this, "SBClose", "Leave the application", 244, {10, 320, 160, 344});
    leave->OnClick = [](TObject*) {
        if (FrDemoMain) FrDemoMain->Close();
    };
    FRBUsers = NewLoginRadio(this, choices, "RBUsers", "Users", 211, {10, 80, 30, 100});
    FRBAdmins = NewLoginRadio(this, choices, "RBAdmins", "Administrators", 212, {10, 104, 30, 124});
    FRBUsers->SetChecked(true);
    FRBUsers->OnClick = [this](TObject*) { ShowPeople(); };
    FRBAdmins->OnClick = [this](TObject*) { ShowPeople(); };
    TQzLabel* clickName = NewGtLabel(this, "LabClickName", "Click on your name to start", {10, 140, 170, 180}, 210);
    clickName->Image()->Image()->SetImage("FixImages", ClickNameImage);
    // Longer languages break the text onto more lines beside the picture,
    // within the panel.
    clickName->Text()->SetWordWrap(true);
    clickName->Text()->SetWidth(136);
    clickName->SetWidth(160);
    for (TControl* control : std::initializer_list<TControl*>{FTitle, superUser, leave, clickName})
        control->SetParent(choices);
    BuildGrid();
}

void TFrUsers1T::BuildGrid() {
    FGrid = new TQzDbGrid(this);
    FGrid->SetName("dbGrid");
    FGrid->SetParent(this);
    FGrid->SetBounds(ChoicesWidth + 5, 0, 440, 360);
    FGrid->SetAlign(alClient);
    FGrid->HeaderCfg()->SetVisible(false);
    FGrid->Indicator()->SetVisible(false);
    FGrid->SetOptions(FGrid->Options().Exclude(gopEditing).Include(gopRowSelect));
    for (const TLoginColumn& entry : LoginColumns) {
        TQzDbGridColumn* column = FGrid->GetColumns()->Add();
        column->SetFieldName(entry.FieldName);
        column->SetId(entry.Id);
        column->SetWidth(entry.Width);
        column->SetInplaceType(entry.Kind);
        column->SetReadOnly(true);
        if (entry.Kind == gitPkgImage) column->InpPkgImage()->SetPkgName("FixImages");
        // The person's picture shows at once, and nothing for one without.
        if (entry.Kind == gitImage) column->InpImage()->SetAutoDisplay(true);
    }
    TQzDbGridColumn* code = FGrid->GetColumns()->ColumnById(CodeColumn);
    code->SetCaption("User");
    TQzMemoryLabel user(String(), false, -1);
    user.SetLabel("User", UserColumnLabel);
    code->SetCaptionId(&user);
    // The codes stand out in a font of their own, the sets group's first.
    auto* sets = NewNamed<TQzSetsGroup>(this, "QzSetsGroup1");
    sets->SetsFont()->Add()->SetFont()->SetName(CodeFontSet);
    FGrid->SetSetsGroup(sets);
    FGrid->OnCellAttributes = [](TObject*, TQzSetsGroup*, TQzDbGridNode*, TQzDbGridColumn* column, Integer&, Integer&,
                                 Integer& fontIndex) {
        if (column->Id() == CodeColumn) fontIndex = 0;
    };
    FGrid->OnClick = [this](TObject*) { GridClick(); };
    LeaveEmptyPicturesBlank(*FGrid, LoginPictureColumn, "IMAGE");
}

void TFrUsers1T::DoCreate() {
    FModule = new TFrUsers1DM(this);
    FDSUsers = NewNamed<TDataSource>(this, "DSUsers");
    FDSUsers->SetDataSet(FModule->TaUsers());
    TGtTable* users = FModule->TaUsers();
    users->Close();
    users->SetReadOnly(true);
    users->SetFilter(UsersFilter);
    users->SetFiltered(true);
    // The groups' pictures are looked up in it.
    FModule->TaUsersGroups1()->Open();
    users->Open();
    FGrid->TextEmpty()->SetText(GtUserLabel(NoUsersLabel, "No Users"));
    FGrid->SetDataSource(FDSUsers);
    CForm()->OnNextCForm = [this](TObject*, TQzCForm* closed) { NextCForm(closed); };
    TGtForm::DoCreate();
}

void TFrUsers1T::WndProc(TMessage& message) {
    if (message.Msg != OpenUsersFormMessage) return TGtForm::WndProc(message);
    OpenUsersRecordForm(CForm());
}

void TFrUsers1T::ShowPeople() {
    const bool admins = FRBAdmins->Checked();
    if (admins) SetGtUserLabel(FTitle, "Select Administrator", AdminsTitleLabel);
    else SetGtUserLabel(FTitle, "Select User", UsersTitleLabel);
    FTitle->Image()->Image()->SetImage("FixImages", admins ? AdminsTitleImage : UsersTitleImage);
    FModule->TaUsers()->SetFilter(admins ? AdminsFilter : UsersFilter);
}

void TFrUsers1T::GridClick() {
    // A click beside the rows (below the last one) chooses nobody.
    Integer col = -1, row = -1;
    const TQzGridHitArea area = FGrid->GetCellAtCursor(col, row);
    if ((area == ghaCell || area == ghaRow || area == ghaCellIndent) && row >= 0) UserCellClick();
}

void TFrUsers1T::UserCellClick() {
    TGtTable* users = FModule->TaUsers();
    if (users->IsEmpty()) return;
    if (FRBAdmins->Checked() && FrDemoMain) FrDemoMain->SuperUser = false;
    CForm()->SetReturnValue(
        VarArrayOf({users->FieldByName("ADMIN")->AsString(), users->FieldByName("CODE")->AsString()}));
    OpenPasswordForm(CForm());
}

void TFrUsers1T::SuperUserClick() {
    // The administrators are kept only by one of them who gives his password.
    if (!FRBAdmins->Checked()) {
        FUsersBeforeSuperUser = true;
        FRBAdmins->SetChecked(true);
        ShowPeople();
    }
    TGtTable* admins = FModule->TaUsers();
    if (admins->IsEmpty()) return;
    if (FrDemoMain) FrDemoMain->SuperUser = true;
    CForm()->SetReturnValue(VarArrayOf({String("Y"), admins->FieldByName("CODE")->AsString()}));
    OpenPasswordForm(CForm());
}

void TFrUsers1T::EndSuperUserVisit() {
    FUsersBeforeSuperUser = false;
    FRBAdmins->SetChecked(false);
    FRBUsers->SetChecked(true);
    ShowPeople();
}

void TFrUsers1T::NextCForm(TQzCForm* closed) {
    const TGtForm* closedForm = GtFormOf(closed);
    if (!closedForm) return;
    const bool ok = closedForm->ModalResult() == mrOk;
    TGtTable* users = FModule->TaUsers();
    if (closed->ReturnField() == RecordFormTag) {
        const Variant confirmed = OfferedElement(closedForm->CForm()->ReturnValue(), 0);
        // Nothing confirmed (cancelled, or an empty list left with OK): the list is read again.
        if (!ok || VarIsNull(confirmed)) {
            if (FUsersBeforeSuperUser) EndSuperUserVisit();
            else users->Refresh();
            return;
        }
        FUsersBeforeSuperUser = false;
        const String admin = confirmed.AsString();
        const bool usersBefore = FRBUsers->Checked();
        FRBUsers->SetChecked(admin == "N");
        FRBAdmins->SetChecked(admin == "Y");
        if (FRBUsers->Checked() == usersBefore) users->Refresh();
        else ShowPeople();
        users->FindKey({OfferedElement(closedForm->CForm()->ReturnValue(), 0),
                        OfferedElement(closedForm->CForm()->ReturnValue(), 1)});
    } else if (closed->ReturnField() == PasswordFormTag && !ok && FUsersBeforeSuperUser) {
        EndSuperUserVisit();
    } else if (closed->ReturnField() == PasswordFormTag && ok &&
               OfferedElement(closedForm->CForm()->ReturnValue(), 0) == Variant(String("Y"))) {
        // Only an administrator goes on to his users: an ordinary user's
        // login ends this list instead. The users form opens once the key
        // or click that closed the password form is over, so that an Enter
        // does not go on to the new form's default button.
        CForm()->SetReturnValue(OfferedElement(closedForm->CForm()->ReturnValue(), 1));
        PostMessage(Handle(), OpenUsersFormMessage, 0, 0);
    }
}
