/*
 * Runs a small address book window that holds the records of one letter in memory and leaves the
 * rest in the notebook package. Choosing a tab runs PCValidate, which saves the old letter, then
 * loads and shows the new one. Typing moves EditState from 0 to 1 or 2, and PostRecord later
 * copies the fields into Records, or hands the record to another letter when the surname calls for
 * it. The handlers share Records, RecordIndex, EditState and LetterModified, so an open edit must
 * be posted or dropped before the index moves or the list is cleared.
 */
#include "programs/controltour/pages/wd_ex1.h"

#include <algorithm>

#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/controls/label.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/panels/image_form.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"
#include "platform/rtl/variant.h"
#include "programs/controltour/pages/record_buttons.h"
#include "programs/controltour/pages/name_captions.h"
#include "lib/panels/move_form.h"
#include "programs/common/system_menu.h"
#include "lib/controls/menu_components.h"

QZ_DEFINE_CLASS(TFrEx1)

namespace {

constexpr Integer LetterTabCount = 27;
constexpr Integer NotebookWidth = 530;
constexpr Integer NotebookHeight = 300;
// The caption band, above the index and the fields, moves the notebook.
constexpr Integer CaptionBandHeight = 30;
// What stays between the index and the frame's right and bottom edges, and
// between the fields and the index.
constexpr Integer IndexRightGap = 6;
constexpr Integer IndexBottomGap = 6;
constexpr Integer FieldsIndexGap = 20;
constexpr Integer FilledTabImage = 45;
constexpr Integer EmptyTabImage = 46;

// Tab 0 gives 'A', tab 25 gives 'Z' and tab 26, the last, gives '+'.
char TabLetter(Integer tab) { return tab == LetterTabCount - 1 ? '+' : char('A' + tab); }
// The inverse of TabLetter: 'C' gives 2 and '+' gives 26. It checks nothing, so a letter from
// outside must pass IsTabLetter first.
Integer LetterTab(char letter) { return letter == '+' ? LetterTabCount - 1 : letter - 'A'; }
bool IsTabLetter(char letter) { return letter == '+' || (letter >= 'A' && letter <= 'Z'); }

// Builds the package paths: LetterPath('B', "Count") is "B/Count", and RecordPrefix('B', 2) is
// "B/2/", to which the field name is appended.
String LetterPath(char letter, const String& rest) { return String(1, letter) + "/" + rest; }
String RecordPrefix(char letter, Integer n) { return LetterPath(letter, std::to_string(n) + "/"); }

// Makes one field of the record. All fields made here report to the same EdLastNameChange, so a
// change in any of them opens the edit of the whole record, not just one in the surname.
TQzEdit* NewNotebookEdit(TFrEx1* form, TWinControl* parent, const char* name, const char* caption, Integer labelId,
                         int top) {
    auto* edit = new TQzEdit(form);
    edit->SetName(name);
    edit->SetParent(parent);
    edit->SetBounds(130, top, 220, 24);
    edit->ILabel()->SetCaption(caption);
    edit->CaptionId()->SetLabel("User", labelId);
    edit->OnChange = [form](TObject* sender) { form->EdLastNameChange(sender); };
    return edit;
}

TQzSpeedButton* NewNotebookButton(TFrEx1* form, TWinControl* parent, const char* name, TQzShapes shape, int left,
                                  int width) {
    auto* button = new TQzSpeedButton(form);
    button->SetName(name);
    button->SetParent(parent);
    button->SetBounds(left, 210, width, 26);
    button->Shape()->SetShape(shape);
    return button;
}

// Gives null when there is no application object. Both callers test for that, and the notebook
// then opens at "A" and does not remember its letter.
TQzPkgVars* ApplicationVariables() {
    TQzCApplication* application = GetCApplication();
    return application ? application->PkgVars() : nullptr;
}

}  // namespace

// Spaces around the surname do not count: " Smith" is filed under 'S'. The test covers capital A
// to Z only, so "smith" and "4 Winds" both go to '+'. PostRecord reads '\0' as a reason to leave
// the record where it is.
char NotebookLetter(const String& lastName) {
    const String trimmed = Trim(lastName);
    if (trimmed.empty()) return '\0';
    return trimmed[0] >= 'A' && trimmed[0] <= 'Z' ? trimmed[0] : '+';
}

TFrEx1::TFrEx1(TComponent* owner) : TForm(owner) {
    SetName("FrEx1");
    SetCaption("Example 1: Mini-notebook");
    SetClientWidth(NotebookWidth);
    SetClientHeight(NotebookHeight);
    SetKeyPreview(true);
    CForm = new TQzCForm(this);
    CForm->SetName("CForm");
    CForm->SetStyle(fmsSizeable);
    CForm->SetFormDestroy(true);
    CForm->SetCaption("Example 1: Mini-notebook");
    CForm->CaptionId()->SetLabel("User", 409);
    CForm->OnSaveRegistry = [this](TObject* sender) { CFormSaveRegistry(sender); };
    CForm->OnActivate = [this](TObject* sender) { CFormActivate(sender); };

    QzPkgVars = new TQzPkgVars(this);
    QzPkgVars->SetName("QzPkgVars");
    QzPkgVars->SetPkgName("notebook1");
    QzPkgVars->SetInitMode(rimFILE);
    QzPkgVars->SetDefaultExt("pva");
    {
        // Only named here: the form reads the file once it is made, and only when it exists.
        QzPkgVars->BeginUpdate();
        // Closes the update when the block is left, after the file name is set, even if setting it
        // throws.
        const TScopeExit endUpdate([this] { QzPkgVars->EndUpdate(); });
        QzPkgVars->SetFileName("Notebook");
    }

    ImF = new TQzImageForm(this);
    ImF->SetName("ImF");
    ImF->SetParent(this);
    ImF->SetAlign(alClient);
    // The look of ControlTour's other windows, edged, so the notebook stands
    // out from the page it opens over.
    ImF->SetBackGround()->SetName("sb0015");
    ImF->SetBevelOuter(bes3DTop);
    Title = new TQzLabel(this);
    Title->SetName("Title");
    Title->SetParent(ImF);
    Title->SetBounds(10, 6, 400, 22);
    // The frame's caption buttons, its system menu and a handle to move it by:
    // the frame is the window's border.
    struct TNotebookCaptionButton {
        const char* Name;
        TQzDefaultAction Action;
        Integer Image;
        Integer Left;
    };
    // Restore takes Maximize's place while the window is maximised.
    static constexpr TNotebookCaptionButton CaptionButtons[] = {{"SBMinimize", btaMinimize, 93, 466},
                                                                {"SBMaximize", btaMaximize, 95, 486},
                                                                {"SBRestore", btaRestore, 94, 486},
                                                                {"SBClose", btaClose, 96, 506}};
    // The form owns the buttons, and only the close button is kept in a field. LayOut reaches them
    // all through FFromRight instead.
    for (const TNotebookCaptionButton& entry : CaptionButtons) {
        auto* button = new TQzSpeedButton(this);
        button->SetName(entry.Name);
        button->SetParent(ImF);
        button->SetBounds(entry.Left, 6, 18, 18);
        button->SetDefaultAction(entry.Action);
        button->Image()->Image()->SetImage("System", entry.Image);
        if (entry.Action == btaClose) SBClose = button;
    }
    auto* menuButton = new TQzSpeedButton(this);
    menuButton->SetName("SBSystemMenu");
    menuButton->SetParent(ImF);
    menuButton->SetBounds(446, 6, 18, 18);
    menuButton->SetDefaultAction(btaMenu);
    menuButton->Image()->Image()->SetImage("FixImages", 142);
    menuButton->SetPopupMenu(NewSystemMenu(this, "PM"));
    MoveTop = new TQzMoveForm(this);
    MoveTop->SetName("MoveTop");
    MoveTop->SetParent(ImF);
    MoveTop->SetBounds(0, 0, 444, CaptionBandHeight);
    // The size is set once more after the border goes, because the positions in this constructor
    // are written for a client area of 530 by 300.
    SetBorderStyle(bsNone);
    SetClientWidth(NotebookWidth);
    SetClientHeight(NotebookHeight);

    PC = new TQzPageControl(this);
    PC->SetName("PC");
    PC->SetParent(ImF);
    PC->SetBounds(370, 34, 154, 260);
    PC->SetStyle(pcsButton);
    PC->SetMode(pmoTabs);
    PC->SetTabsPosition(tapRight);
    // The 27 letters in columns, all within reach.
    PC->SetMultiLine(true);
    PC->SetDataType(dtyString);
    // Each tab's picture says whether its letter holds records.
    PC->Images()->SetVisible(true);
    // Tabs are added in TabLetter order, so a tab's index equals LetterTab of its letter;
    // SetTabImage depends on that. The one-letter value is what PCValidate reads back when a tab
    // is chosen.
    for (Integer tab = 0; tab < LetterTabCount; ++tab) {
        TQzTabControl* item = PC->Tabs()->Add();
        item->SetValue(String(1, TabLetter(tab)));
        item->SetDescription(String(1, TabLetter(tab)));
    }
    PC->OnValidate = [this](TObject* sender) { PCValidate(sender); };

    EdLastName = NewNotebookEdit(this, ImF, "EdLastName", "Surname", 415, 50);
    EdFirstName = NewNotebookEdit(this, ImF, "EdFirstName", "Name", 416, 88);
    EdAddress = NewNotebookEdit(this, ImF, "EdAddress", "Address", 417, 126);
    EdTelephones = NewNotebookEdit(this, ImF, "EdTelephones", "Telephone numbers", 418, 164);
    for (TQzEdit* edit : {EdLastName, EdFirstName, EdAddress}) edit->Mask()->SetText("<sadwf");

    SBAdd = NewNotebookButton(this, ImF, "SBAdd", shaPlus, 10, 34);
    SBDelete = NewNotebookButton(this, ImF, "SBDelete", shaMinus, 48, 34);
    SBPrior = NewNotebookButton(this, ImF, "SBPrior", shaTriangle, 86, 34);
    SBNext = NewNotebookButton(this, ImF, "SBNext", shaTriangle, 124, 34);
    SBPrior->Shape()->SetOrientation(sorLeft);
    SBNext->Shape()->SetOrientation(sorRight);
    SBPrior->Repeats()->SetActive(true);
    SBNext->Repeats()->SetActive(true);
    SBOk = NewNotebookButton(this, ImF, "SBOk", shaOk, 170, 90);
    SBOk->SetCaption("Update record");
    SBOk->CaptionId()->SetLabel("System", 89);
    SBCancel = NewNotebookButton(this, ImF, "SBCancel", shaCancel, 266, 96);
    SBCancel->SetCaption("Cancel changes");
    SBCancel->CaptionId()->SetLabel("System", 90);
    SBAdd->OnClick = [this](TObject* sender) { SBAddClick(sender); };
    SBDelete->OnClick = [this](TObject* sender) { SBDeleteClick(sender); };
    SBPrior->OnClick = [this](TObject* sender) { SBPriorClick(sender); };
    SBNext->OnClick = [this](TObject* sender) { SBNextClick(sender); };
    SBOk->OnClick = [this](TObject* sender) { SBOkClick(sender); };
    SBCancel->OnClick = [this](TObject* sender) { SBCancelClick(sender); };

    QzLabel2 = new TQzLabel(this);
    QzLabel2->SetName("QzLabel2");
    QzLabel2->SetParent(ImF);
    QzLabel2->SetBounds(10, 250, 200, 24);

    // Whatever sizes the window, maximising too, the caption's buttons and
    // the index keep to the right edge and the fields widen up to the index.
    FFromRight.clear();
    // Must run after the caption buttons exist and before LayOut is hooked up. The height test
    // leaves out the record buttons, which sit at 210. A button at left 506 is stored with 530 -
    // 506 = 24, and LayOut takes that distance off the current width.
    for (int i = 0; i < ImF->ControlCount(); ++i)
        if (auto* button = dynamic_cast<TQzSpeedButton*>(ImF->Controls(i)); button && button->Top() < CaptionBandHeight)
            FFromRight.emplace_back(button, NotebookWidth - button->Left());
    ImF->OnResize = [this](TObject*) { LayOut(); };

    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
    OnKeyDown = [this](TObject* sender, Word& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
}

Integer TFrEx1::ActiveTab() const { return LetterTab(ActiveLetter); }

// Repeats the constructor's layout for the current size. At 530 by 300 the leftmost caption button
// is at 446, so the move handle is 444 wide; the index starts at 530 - 6 - 154 = 370 and is 260
// high; the fields are 370 - 20 - 130 = 220 wide. The clamps to 0 keep a very small window from
// producing negative sizes.
void TFrEx1::LayOut() {
    const Integer width = ImF->Width(), height = ImF->Height();
    Integer captionLeft = width;
    for (const auto& [button, fromRight] : FFromRight) {
        button->SetLeft(width - fromRight);
        captionLeft = std::min(captionLeft, button->Left());
    }
    MoveTop->SetWidth(std::max<Integer>(captionLeft - 2, 0));
    const Integer indexLeft = width - IndexRightGap - PC->Width();
    PC->SetBounds(indexLeft, PC->Top(), PC->Width(), std::max<Integer>(height - IndexBottomGap - PC->Top(), 0));
    for (TQzEdit* edit : {EdLastName, EdFirstName, EdAddress, EdTelephones})
        edit->SetWidth(std::max<Integer>(indexLeft - FieldsIndexGap - edit->Left(), 0));
}

TFrEx1::~TFrEx1() {
    // The companion saves the settings and the controls give up the focus
    // when the window goes: it goes while this form still exists to hear them.
    Destroying();
    if (HandleAllocated()) DestroyHandle();
}

// The package is loaded first because the letter's records and the tab pictures are both read from
// it. The letter to open comes from the application's variables, not from the notebook's package.
void TFrEx1::FormCreate(TObject*) {
    QzPkgVars->LoadInitial();
    RecordIndex = 0;
    {
        CForm->LockChecks();
        const TScopeExit unlock([this] { CForm->UnlockChecks(); });
        TQzPkgVars* vars = ApplicationVariables();
        const String stored = vars ? vars->ReadString(ActiveLetterPath, "A") : String("A");
        // A letter no tab has (edited by hand) opens the first tab.
        ActiveLetter = !stored.empty() && IsTabLetter(stored[0]) ? stored[0] : 'A';
        PC->SetValue(Variant(String(1, ActiveLetter)));
        // PCValidate below begins by saving. With both flags clear that save does nothing;
        // otherwise the still empty Records would be written over the stored letter.
        LetterModified = false;
        EditState = 0;
    }
    PCValidate(PC);
    UpdateTabImages();
}

// Saving comes first, since clearing empties the list that SaveLetter writes.
void TFrEx1::FormDestroy(TObject*) {
    SaveLetter();
    ClearRecords();
}

// The old letter must be saved before ActiveLetter changes, because SaveLetter builds its paths
// from ActiveLetter. A value that names no tab falls back to 'A'. A letter without a stored Count
// loads as empty.
void TFrEx1::PCValidate(TObject*) {
    SaveLetter();
    ClearRecords();
    const String value = VarToStr(PC->Value());
    ActiveLetter = !value.empty() && IsTabLetter(value[0]) ? value[0] : 'A';
    const Integer count = QzPkgVars->ReadInteger(LetterPath(ActiveLetter, "Count"), 0);
    for (Integer n = 0; n < count; ++n) {
        const String prefix = RecordPrefix(ActiveLetter, n);
        Records.push_back(
            {QzPkgVars->ReadString(prefix + "LastName", ""), QzPkgVars->ReadString(prefix + "FirstName", ""),
             QzPkgVars->ReadString(prefix + "Address", ""), QzPkgVars->ReadString(prefix + "Telephones", "")});
    }
    // For an empty letter the index stays at the -1 that ClearRecords set, which is how
    // EdLastNameChange knows that typing must start a new record.
    if (count > 0) RecordIndex = 0;
    ShowRecord();
}

// Fills the fields from the current record, or blanks them when the index points at none. Text
// typed but not yet posted is overwritten, so callers post it first or mean to drop it.
void TFrEx1::ShowRecord() {
    const TRecList empty;
    const TRecList& shown = ValidRecord() ? Records[RecordIndex] : empty;
    EdLastName->SetValue(Variant(shown.LastName));
    EdFirstName->SetValue(Variant(shown.FirstName));
    EdAddress->SetValue(Variant(shown.Address));
    EdTelephones->SetValue(Variant(shown.Telephones));
    UpdateButtons();
}

void TFrEx1::UpdateButtons() {
    ShowRecordButtons({SBPrior, SBNext, SBDelete, SBOk, SBCancel, QzLabel2}, RecordIndex, Integer(Records.size()),
                      EditState != 0);
}

// Only the first change of an edit matters; later ones return at once. In an empty letter the
// typed text becomes a new record. ShowRecord is not called here, as it would replace that text
// with the blank record.
void TFrEx1::EdLastNameChange(TObject*) {
    if (EditState != 0) return;
    LetterModified = true;
    if (RecordIndex < 0) {
        BeginInsert();
        UpdateTabImages();
    } else {
        EditState = 2;
    }
    UpdateButtons();
}

// The open edit is posted before the list grows, while RecordIndex still points at its record. The
// index is worked out afterwards because posting can move a record away: with 3 records left, the
// new one gets index 3. CancelChanges relies on the new record being the last.
void TFrEx1::BeginInsert() {
    PostRecord();
    Records.push_back({});
    RecordIndex = Integer(Records.size()) - 1;
    EditState = 1;
}

void TFrEx1::SBAddClick(TObject*) {
    LetterModified = true;
    BeginInsert();
    ShowRecord();
    if (EdLastName->CanFocus()) EdLastName->SetFocus();
    // The picture changes only with the first record, when the letter stops being empty.
    if (Records.size() == 1) SetTabImage(ActiveTab(), true);
}

// Ends the open edit by storing the fields in the current record, then files it by surname. With a
// blank surname or an unchanged letter the record stays. Otherwise it leaves Records, so after
// this call the list may be shorter and RecordIndex may point at another record; callers must
// check their bounds again.
void TFrEx1::PostRecord() {
    if (EditState == 0) return;
    if (ValidRecord()) {
        TRecList& record = Records[RecordIndex];
        record = {EdLastName->Text(), EdFirstName->Text(), EdAddress->Text(), EdTelephones->Text()};
    }
    const char letter = ValidRecord() ? NotebookLetter(Records[RecordIndex].LastName) : '\0';
    if (letter == '\0' || letter == ActiveLetter) {
        EditState = 0;
        UpdateButtons();
        return;
    }
    // The record moves straight into the package, at the end of its letter.
    const Integer count = QzPkgVars->ReadInteger(LetterPath(letter, "Count"), 0);
    // With 2 records stored under 'S', the record goes to "S/2/" and Count becomes 3. Count is
    // raised after the fields are written, and RemoveRecord comes last because the record is still
    // read from Records here.
    WriteRecord(RecordPrefix(letter, count), Records[RecordIndex]);
    QzPkgVars->WriteInteger(LetterPath(letter, "Count"), count + 1);
    RemoveRecord();
    UpdateTabImages();
}

// The target letter is worked out before posting, because after a move the fields already show
// another record. It stays '\0' when no edit is open, and nothing further happens then.
void TFrEx1::SBOkClick(TObject*) {
    const char letter = EditState != 0 && ValidRecord() ? NotebookLetter(EdLastName->Text()) : '\0';
    PostRecord();
    if (letter == '\0' || letter == ActiveLetter) return;
    // The record went to the end of its own letter: the notebook shows it
    // there, as a user who just stored it looks for it.
    const Integer position = QzPkgVars->ReadInteger(LetterPath(letter, "Count"), 0) - 1;
    PC->SetValue(Variant(String(1, letter)));
    // The jump is made only if the tab change has loaded the new letter through PCValidate and the
    // position lies within its records.
    if (ActiveLetter != letter || position < 0 || position >= Integer(Records.size())) return;
    RecordIndex = position;
    ShowRecord();
}

void TFrEx1::WriteRecord(const String& prefix, const TRecList& record) {
    QzPkgVars->WriteString(prefix + "LastName", record.LastName);
    QzPkgVars->WriteString(prefix + "FirstName", record.FirstName);
    QzPkgVars->WriteString(prefix + "Address", record.Address);
    QzPkgVars->WriteString(prefix + "Telephones", record.Telephones);
}

// Posting comes before the test because it can set LetterModified itself, by moving a record out.
// The whole letter is rewritten, since a removal shifts the numbers of the records after it. If 5
// were stored and 3 remain, records 0 to 2 are written, "3" and "4" are deleted and Count becomes
// 3.
void TFrEx1::SaveLetter() {
    PostRecord();
    if (!LetterModified) return;
    const Integer stored = QzPkgVars->ReadInteger(LetterPath(ActiveLetter, "Count"), 0);
    const Integer count = Integer(Records.size());
    for (Integer i = 0; i < count; ++i) WriteRecord(RecordPrefix(ActiveLetter, i), Records[i]);
    for (Integer i = count; i < stored; ++i) QzPkgVars->DeletePath(LetterPath(ActiveLetter, std::to_string(i)));
    QzPkgVars->WriteInteger(LetterPath(ActiveLetter, "Count"), count);
    LetterModified = false;
}

// Drops the records in memory only; the package is untouched, so anything to be kept must be saved
// before this.
void TFrEx1::ClearRecords() {
    Records.clear();
    RecordIndex = -1;
    EditState = 0;
}

// Needs a valid RecordIndex, as erase has no check of its own. The record that follows takes over
// the index. Removing the last of 3 moves the index from 2 to 1, and removing the only record
// leaves -1. An open edit is dropped, not posted.
void TFrEx1::RemoveRecord() {
    LetterModified = true;
    Records.erase(Records.begin() + RecordIndex);
    if (RecordIndex >= Integer(Records.size())) RecordIndex = Integer(Records.size()) - 1;
    EditState = 0;
    ShowRecord();
    if (Records.empty()) SetTabImage(ActiveTab(), false);
}

void TFrEx1::SBDeleteClick(TObject*) {
    if (!ValidRecord()) return;
    if (StyledMessageBoxId(3, "System", 79, {bkiYes, bkiNo}, bkiNo) == bkiYes) RemoveRecord();
}

// Typed text reaches Records only through PostRecord, so showing a record again undoes an edit. A
// new record is taken off the end, where BeginInsert put it, and the last remaining one is shown.
bool TFrEx1::CancelChanges() {
    if (StyledMessageBoxId(3, "System", 75, {bkiYes, bkiNo}, bkiNo) != bkiYes) return false;
    if (EditState == 1) {
        Records.pop_back();
        RecordIndex = Integer(Records.size()) - 1;
        ShowRecord();
        UpdateTabImages();
    } else {
        ShowRecord();
    }
    // The state is cleared after ShowRecord has updated the buttons as if still editing, so they
    // are updated once more.
    EditState = 0;
    UpdateButtons();
    return true;
}

void TFrEx1::SBCancelClick(TObject*) { CancelChanges(); }

void TFrEx1::SBPriorClick(TObject*) {
    if (!SBPrior->Enabled()) return;
    PostRecord();
    // Tested after posting, since that may have taken a record out and changed the index.
    if (RecordIndex <= 0) return;
    --RecordIndex;
    ShowRecord();
}

void TFrEx1::SBNextClick(TObject*) {
    if (!SBNext->Enabled()) return;
    PostRecord();
    // The size is made signed before 1 is taken off. In an empty letter both sides are then -1 and
    // the method returns, where an unsigned size would wrap round.
    if (RecordIndex >= Integer(Records.size()) - 1) return;
    ++RecordIndex;
    ShowRecord();
}

void TFrEx1::SetTabImage(Integer tab, bool hasRecords) {
    PC->Tabs()->Items(tab)->Image()->SetImage("FixImages", hasRecords ? FilledTabImage : EmptyTabImage);
}

// The open letter is judged by Records, because its stored Count may be out of date until
// SaveLetter runs. The other letters are judged by the package.
void TFrEx1::UpdateTabImages() {
    PC->Tabs()->BeginUpdate();
    const TScopeExit endUpdate([this] { PC->Tabs()->EndUpdate(); });
    for (Integer tab = 0; tab < LetterTabCount; ++tab) {
        const char letter = TabLetter(tab);
        SetTabImage(tab, letter == ActiveLetter ? !Records.empty()
                                                : QzPkgVars->ReadInteger(LetterPath(letter, "Count"), 0) > 0);
    }
}

// Escape closes the window when nothing is being edited and otherwise offers to cancel the
// changes. If the focus is on no control, or on one that is not an edit, the cast gives null and
// the cancel goes ahead.
void TFrEx1::FormKeyDown(TObject*, Word& key, TShiftState shift) {
    if (key == VK_ESCAPE) {
        if (EditState == 0) {
            CForm->CloseForm(mrOk);
            return;
        }
        // An edit typed into since it took the focus takes its Escape back itself.
        auto* edit = dynamic_cast<TQzCustomEdit*>(ActiveControl());
        if (edit && edit->Modified()) return;
        CancelChanges();
        return;
    }
    if (!shift.Contains(ssCtrl)) return;
    if (key == VK_INSERT) SBAddClick(this);
    else if (key == VK_DELETE) SBDeleteClick(this);
    else if (key == VK_RETURN) SBOkClick(this);
    else return;
    // Reached only after one of the three Ctrl shortcuts has run. Clearing the key keeps the
    // focused control from acting on it too; other keys pass through unchanged.
    key = 0;
}

// The records go to the notebook's package and the open letter to the application's variables,
// where FormCreate looks for it next time.
void TFrEx1::CFormSaveRegistry(TObject*) {
    SaveLetter();
    if (TQzPkgVars* vars = ApplicationVariables()) vars->WriteString(ActiveLetterPath, String(1, ActiveLetter));
}

// The window has no border to show a caption, so the label in the frame repeats the companion's
// caption.
void TFrEx1::CFormActivate(TObject*) { Title->SetValue(Variant(CForm->Caption())); }

void TFrEx1::AfterConstruction() {
    TForm::AfterConstruction();
    HideNameCaptions(*this);
}
