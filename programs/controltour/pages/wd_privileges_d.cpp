#include "programs/controltour/pages/wd_privileges_d.h"

#include "lib/application/form_companion.h"
#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/groups/shape_groups.h"
#include "lib/lists/privileges_list.h"
#include "lib/groups/text_groups.h"
#include "lib/groups/control_groups.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/text.h"
#include "programs/controltour/pages/privileges_users.h"
#include "programs/controltour/pages/record_buttons.h"
#include "programs/controltour/pages/name_captions.h"
#include "programs/common/language_follower.h"
#include "programs/controltour/pages/cont_page.h"

QZ_DEFINE_CLASS(TFrPrivilegesD)

namespace {

constexpr const char* EditorTitle = "Privileges Form";
// The "User" labels of the title and of the three levels.
constexpr Integer EditorTitleLabel = 810;
constexpr Integer ReadLabel = 811;
constexpr Integer ReadWriteLabel = 812;
constexpr Integer NoneLabel = 813;

TQzSpeedButton* NewEditorButton(TFrPrivilegesD* form, const char* name, TQzShapes shape, Integer systemLabel,
                                const char* hint, int left) {
    auto* button = new TQzSpeedButton(form);
    button->SetName(name);
    button->SetParent(form);
    button->SetBounds(left, 268, 60, 26);
    button->Shape()->SetShape(shape);
    // The shape says what the button does; its caption would not fit in it:
    // the label gives the hint in the language.
    FollowLanguage(*form, [button, hint = String(hint)] { button->SetHint(UserCaption(-1, hint)); });
    button->Text()->SetVisible(false);
    button->CaptionId()->SetLabel("System", systemLabel);
    // Filled in the theme's strong colour and outlined in its ink, so that
    // an enabled arrow stands out from the dimmed ones.
    button->Shape()->SetBorderStyle(bos3D);
    button->Shape()->Brush()->SetBackGround()->SetName("sb0014");
    button->Shape()->Pen()->SetColor()->SetName("sc1");
    return button;
}

}  // namespace

TFrPrivilegesD::TFrPrivilegesD(TComponent* owner) : TForm(owner) {
    SetName("FrPrivilegesD");
    // The window says what it edits, as its title does, not the form's name.
    SetCaption(EditorTitle);
    SetClientWidth(440);
    SetClientHeight(348);
    SetKeyPreview(true);
    CForm = new TQzCForm(this);
    CForm->SetName("CForm");
    CForm->SetStyle(fmsSizeable);
    CForm->SetFormDestroy(true);
    CForm->SetCaption(EditorTitle);

    LabTitle = new TQzLabel(this);
    LabTitle->SetName("LabTitle");
    LabTitle->SetParent(this);
    LabTitle->SetBounds(10, 8, 420, 24);
    // The window's caption already names the editor: a second row saying
    // the same would only take room.
    LabTitle->SetVisible(false);
    FollowLanguage(*this, [this] {
        const String title = UserCaption(EditorTitleLabel, EditorTitle);
        SetCaption(title);
        CForm->SetCaption(title);
        LabTitle->SetValue(Variant(title));
    });

    EdUser = new TQzEdit(this);
    EdUser->SetName("EdUser");
    EdUser->SetParent(this);
    EdUser->SetBounds(90, 12, 240, 24);
    EdUser->ILabel()->SetCaption("Name");
    EdUser->CaptionId()->SetLabel("User", 416);
    EdUser->OnChange = [this](TObject* sender) { EdUserChange(sender); };

    PkgPrivi = new TQzPkgPrivileges(this);
    PkgPrivi->SetName("PkgPrivi");
    PkgPrivi->SetDefaultExt(PrivilegesUserExt);
    DefinePagePrivileges(*PkgPrivi);

    QzLBPrivileges1 = new TQzLBPrivileges(this);
    QzLBPrivileges1->SetName("QzLBPrivileges1");
    QzLBPrivileges1->SetParent(this);
    QzLBPrivileges1->SetBounds(10, 48, 420, 200);
    QzLBPrivileges1->SetPkgPrivileges(PkgPrivi);
    // Each level said in words: a bare three-state mark does not tell read from read and write.
    QzLBPrivileges1->Checks()->SetStyle(cksText);
    TQzCheckText& levels = *QzLBPrivileges1->Checks()->Text();
    // Without the packages the English words show.
    const bool packaged = !UserLabel(NoneLabel)->GetCaption().empty();
    if (!packaged)
        for (TQzMemoryLabel* id : {levels.UnCheckedId(), levels.GrayedId(), levels.CheckedId()}) id->SetId(-1);
    levels.SetUnChecked("None");
    levels.SetGrayed("Read");
    levels.SetChecked("Read/Write");
    if (packaged) {
        levels.UnCheckedId()->SetLabel("User", NoneLabel);
        levels.GrayedId()->SetLabel("User", ReadLabel);
        levels.CheckedId()->SetLabel("User", ReadWriteLabel);
    }
    levels.SetBox(true);
    // A selected row is framed, not filled: its level box stays readable.
    QzLBPrivileges1->SetSelectBorder(true);
    QzLBPrivileges1->OnValidateState = [this](TObject* sender, TQzStateItem* item) {
        QzLBPrivileges1ValidateState(sender, item);
    };

    SBPrior = NewEditorButton(this, "SBPrior", shaTriangle, 83, "Go to the previous record", 10);
    SBNext = NewEditorButton(this, "SBNext", shaTriangle, 84, "Go to the next record", 72);
    SBPrior->Shape()->SetOrientation(sorLeft);
    SBNext->Shape()->SetOrientation(sorRight);
    SBAdd = NewEditorButton(this, "SBAdd", shaPlus, 86, "Insert record", 134);
    SBDelete = NewEditorButton(this, "SBDelete", shaMinus, 87, "Erase record", 196);
    SBOk = NewEditorButton(this, "SBOk", shaOk, 13, "Update Changes", 258);
    SBOk->SetCaption("&Upd.Changes");
    SBCancel = NewEditorButton(this, "SBCancel", shaCancel, 14, "Cancel Changes", 320);
    SBCancel->SetCaption("Can.Chan&ges");
    SBPrior->OnClick = [this](TObject* sender) { SBPriorClick(sender); };
    SBNext->OnClick = [this](TObject* sender) { SBNextClick(sender); };
    SBAdd->OnClick = [this](TObject* sender) { SBAddClick(sender); };
    SBDelete->OnClick = [this](TObject* sender) { SBDeleteClick(sender); };
    SBOk->OnClick = [this](TObject* sender) { SBOkClick(sender); };
    SBCancel->OnClick = [this](TObject* sender) { SBCancelClick(sender); };

    SBClose = new TQzSpeedButton(this);
    SBClose->SetName("SBClose");
    SBClose->SetParent(this);
    SBClose->SetBounds(414, 15, 18, 18);
    SBClose->SetDefaultAction(btaClose);
    SBClose->Image()->Image()->SetImage("System", 96);

    BtnOk = new TQzBitBtn(this);
    BtnOk->SetName("BtnOk");
    BtnOk->SetParent(this);
    BtnOk->SetBounds(340, 308, 90, 28);
    BtnOk->SetKind(bkiOK);
    BtnOk->SetModalResult(mrOk);
    // OK keeps the record being edited; when it cannot be kept the editor stays open.
    BtnOk->OnClick = [this](TObject*) {
        if (EditState != 0 && !PostRecord()) SetModalResult(mrNone);
    };

    QzLabel2 = new TQzLabel(this);
    QzLabel2->SetName("QzLabel2");
    QzLabel2->SetParent(this);
    QzLabel2->SetBounds(10, 312, 200, 24);

    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
    OnKeyDown = [this](TObject* sender, Word& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
    OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
}

String TFrPrivilegesD::UserFile(const String& name) const { return PkgPrivi->GetFullFileName(name); }

void TFrPrivilegesD::RemoveUserFile(const String& name) const {
    const String file = UserFile(name);
    if (!DeleteFile(file) && FileExists(file)) throw Exception("Cannot delete file \"" + file + "\"");
}

TFrPrivilegesD::~TFrPrivilegesD() {
    // The companion saves the settings and the controls give up the focus
    // when the window goes: it goes while this form still exists to hear them.
    Destroying();
    if (HandleAllocated()) DestroyHandle();
}

void TFrPrivilegesD::FormCreate(TObject*) {
    EditState = 0;
    Users = ListPrivilegesUsers(PkgPrivi->GetPath());
    // Without users no record is shown, so that typing starts a new one.
    RecordIndex = Users.empty() ? -1 : 0;
    ShowRecord();
}

void TFrPrivilegesD::FormDestroy(TObject*) { QzLBPrivileges1->SetPkgPrivileges(nullptr); }

void TFrPrivilegesD::FormKeyDown(TObject*, Word& key, TShiftState) {
    if (key == VK_ESCAPE) Close();
}

void TFrPrivilegesD::FormCloseQuery(TObject*, bool& canClose) {
    // A change is dropped only when the user agrees, and then the editor
    // closes as asked; otherwise it stays open with the change.
    if (EditState != 0) canClose = CancelChanges();
}

void TFrPrivilegesD::UpdateButtons() {
    ShowRecordButtons({SBPrior, SBNext, SBDelete, SBOk, SBCancel, QzLabel2}, RecordIndex, Integer(Users.size()),
                      EditState != 0);
}

void TFrPrivilegesD::ShowRecord() {
    if (ValidRecord()) {
        EdUser->SetValue(Variant(Users[RecordIndex]));
        // The record's own file, read again even when it was the last one read.
        if (PkgPrivi->FileName() == Users[RecordIndex]) PkgPrivi->LoadFile();
        else PkgPrivi->SetFileName(Users[RecordIndex]);
    } else {
        EdUser->SetValue(Variant(String()));
        PkgPrivi->SetFileName("");
        PkgPrivi->ResetAccess();
    }
    UpdateButtons();
}

void TFrPrivilegesD::EdUserChange(TObject*) {
    if (EditState != 0) return;
    if (!ValidRecord()) BeginInsert();
    else EditState = 2;
    UpdateButtons();
}

void TFrPrivilegesD::QzLBPrivileges1ValidateState(TObject* sender, TQzStateItem*) { EdUserChange(sender); }

void TFrPrivilegesD::BeginInsert() {
    if (EditState != 0 && !PostRecord()) return;
    RecordIndex = Integer(Users.size());
    EditState = 1;
}

void TFrPrivilegesD::SBAddClick(TObject*) {
    BeginInsert();
    if (EditState != 1) return;
    ShowRecord();
    if (EdUser->CanFocus()) EdUser->SetFocus();
}

bool TFrPrivilegesD::PostRecord() {
    const String name = Trim(EdUser->Text());
    if (name.empty()) {
        StyledMessageBoxId(1, "User", 1, {bkiOK}, bkiOK);
        return false;
    }
    if (EditState == 1 || (EditState == 2 && name != Users[RecordIndex])) {
        // A user's file is never overwritten by another user's record, and
        // never written outside the data folder.
        CheckPlainUserName(name);
        if (FileExists(UserFile(name))) throw Exception("The user '" + name + "' exists already");
        PkgPrivi->SaveToFile(UserFile(name));
        if (EditState == 1) {
            Users.push_back(name);
        } else {
            // Only once the new file is written is the old one given up.
            RemoveUserFile(Users[RecordIndex]);
            Users[RecordIndex] = name;
        }
    } else if (EditState == 2) {
        PkgPrivi->SaveToFile(UserFile(name));
    }
    EditState = 0;
    UpdateButtons();
    return true;
}

void TFrPrivilegesD::SBOkClick(TObject*) { PostRecord(); }

void TFrPrivilegesD::SBPriorClick(TObject*) {
    if (!SBPrior->Enabled()) return;
    if (EditState != 0 && !PostRecord()) return;
    --RecordIndex;
    ShowRecord();
}

void TFrPrivilegesD::SBNextClick(TObject*) {
    if (!SBNext->Enabled()) return;
    if (EditState != 0 && !PostRecord()) return;
    ++RecordIndex;
    ShowRecord();
}

void TFrPrivilegesD::SBDeleteClick(TObject*) {
    if (!ValidRecord()) return;
    if (StyledMessageBoxId(3, "System", 79, {bkiYes, bkiNo}, bkiYes) == bkiYes) DeleteRecord();
}

void TFrPrivilegesD::DeleteRecord() {
    // The record's own user, whatever file the package read last.
    RemoveUserFile(Users[RecordIndex]);
    Users.erase(Users.begin() + RecordIndex);
    if (RecordIndex >= Integer(Users.size())) RecordIndex = Integer(Users.size()) - 1;
    EditState = 0;
    ShowRecord();
}

bool TFrPrivilegesD::CancelChanges() {
    if (StyledMessageBoxId(3, "System", 75, {bkiYes, bkiNo}, bkiYes) != bkiYes) return false;
    RecordIndex = Integer(Users.size()) - 1;
    ShowRecord();
    EditState = 0;
    UpdateButtons();
    return true;
}

void TFrPrivilegesD::SBCancelClick(TObject*) { CancelChanges(); }

void TFrPrivilegesD::AfterConstruction() {
    TForm::AfterConstruction();
    HideNameCaptions(*this);
}
