/*
 * Shows a menu whose items open stacks of forms inside one scroll box. The constructor builds the
 * menu from tables of key, caption and class name, and a click passes these to OpenStack, which
 * finds the class by its name. The data-aware sample has its own path through OpenBiolife. When
 * forms are added or lists deleted, FitPanelMenu adjusts the menu's width, and two small buttons
 * list the open stacks or close the active one.
 */
#include "programs/controltour/pages/wd_scroll_box3.h"

#include "lib/application/form_companion.h"
#include "lib/application/windows_lists.h"
#include "lib/controls/label.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/panels/scroll_box.h"
#include "platform/classes/class_registry.h"
#include "programs/common/language_follower.h"
#include "programs/controltour/pages/wd_scroll_box_simple_da.h"

QZ_DEFINE_CLASS(TFrScrollBox3)

namespace {

// Fills the gap between samples 0 and 1 and the tables, which start at 3. Keys identify the stacks
// and form the item names, so a new entry needs one that is not in use.
constexpr Integer BiolifeStackKey = 2;
constexpr Integer MenuGap = 7;
constexpr Integer WindowsListTitleLabel = 549;

struct TStackEntry {
    Integer Key;
    const char* Caption;
    const char* ClassName;
};

constexpr TStackEntry ControlEntries[] = {
    {3, "TQzCApplication", "TFrCApplication1"}, {4, "TQzCForm", "TFrCForm1"},
    {5, "TQzImageForm (1)", "TFrImageForm1"},   {6, "TQzImageForm (2)", "TFrImageForm2"},
    {7, "TQzMoveForm (1)", "TFrMoveForm1"},     {8, "TQzMoveForm (2)", "TFrMoveForm2"}};
constexpr TStackEntry PackageEntries[] = {{9, "TQzPkgImages", "TFrPkgImages1"},
                                          {10, "TQzPkgStrings", "TFrPkgStrings1"},
                                          {11, "TQzPkgVars", "TFrPkgVars1"},
                                          {12, "TQzPkgPrivileges", "TFrPrivileges1"}};
constexpr TStackEntry ButtonEntries[] = {
    {13, "TQzBitBtn (1)", "TFrBitBtn1"},           {14, "TQzBitBtn (2)", "TFrBitBtn2"},
    {15, "TQzSpeedButton (1)", "TFrSpeedButton1"}, {16, "TQzSpeedButton (2)", "TFrSpeedButton2"},
    {17, "TQzSpeedButton (3)", "TFrSpeedButton3"}, {18, "TQzSpeedButton (4)", "TFrSpeedButton4"},
    {19, "TQzSpeedButton (5)", "TFrSpeedButton5"}, {20, "TQzUpDown", "TFrUpDown1"}};

}  // namespace

TFrScrollBox3::TFrScrollBox3(TComponent* owner) : TContPage(owner, "FrScrollBox3", "TQzScrollBox (3)", 600, 360) {
    PanelMenu = Add<TQzPanelMenu>(this, "PanelMenu", {30, 4, 594, 30});
    PanelMenu->SetAlignHor(alhLeftRight);
    // The stacks lie left of the two list buttons, and so does the menu as wide as they are.
    SB1 = Add<TQzScrollBox>(this, "SB1", {30, 34, 530, 356});
    // Both events lead to the same method, which looks at the number of stacks itself and so need
    // not know what happened.
    SB1->OnAddForm = [this](TObject*, TQzCForm*) { FitPanelMenu(); };
    SB1->OnDeleteList = [this](TObject*, TQzWindowsList*) { FitPanelMenu(); };
    SBWindowsList = Add<TQzSpeedButton>(this, "SBWindowsList", {536, 4, 562, 30});
    FollowLanguage(*this, [this] { SBWindowsList->SetHint(UserCaption(-1, "Active Lists")); });
    CaptionByUserLabel(*SBWindowsList, "", 197);
    // Pictures say what the two small buttons do: list the stacks, close the active one.
    SBWindowsList->Image()->Image()->SetImage("System", 168);
    SBWindowsList->OnClick = [this](TObject*) { SBWindowsListClick(); };
    SBCloseListActive = Add<TQzSpeedButton>(this, "SBCloseListActive", {566, 4, 592, 30});
    CaptionByUserLabel(*SBCloseListActive, "", 200);
    SBCloseListActive->Image()->Image()->SetImage("System", 96);
    SBCloseListActive->OnClick = [this](TObject*) { SBCloseListActiveClick(); };
    PMWindowsList = new TQzPopupMenu(this);
    PMWindowsList->SetName("PMWindowsList");
    PMWindowsList->Banner()->SetVisible(true);
    FollowLanguage(*this, [this] { PMWindowsList->Banner()->SetText(UserCaption(-1, "Active Lists")); });
    TQzLabel* title = AddLabel(this, "QzLabelTitle", {2, 34, 26, 356}, "Multilists System");
    // The strip is 24 pixels wide and 322 high, so the text is turned upright and kept on one
    // line.
    title->Text()->SetAngle(90);
    title->Text()->SetWordWrap(false);

    TQzMenuItem* samples = AddGroup("opSamples", "Samples", 551);
    AddStackItem(samples, 0, "Simple Form", 553, "TFrScrollBoxSimple1", bttNone);
    AddStackItem(samples, 1, "Nested Forms", 552, "TFrScrollBoxSimple2", bttNoSelect);
    // Built by hand and not with AddStackItem, because its click must create a form and not just
    // name a class. It is therefore absent from FStackItems, and StackItem finds it by its
    // component name.
    auto* biolife = new TQzMenuItem(this);
    biolife->SetName("opBiolife");
    CaptionByUserLabel(*biolife, "Nested Forms ( data-aware )", 560);
    biolife->OnClick = [this](TObject*) { OpenBiolife(); };
    samples->Add(biolife);
    TQzMenuItem* controls = AddGroup("opControls", "Control components", 2);
    for (const TStackEntry& entry : ControlEntries)
        AddStackItem(controls, entry.Key, entry.Caption, -1, entry.ClassName, bttNone);
    TQzMenuItem* packages = AddGroup("opPackages", "Components for packages", 3);
    for (const TStackEntry& entry : PackageEntries)
        AddStackItem(packages, entry.Key, entry.Caption, -1, entry.ClassName, bttNone);
    TQzMenuItem* buttons = AddGroup("opButtons", "Button components", 6);
    for (const TStackEntry& entry : ButtonEntries)
        AddStackItem(buttons, entry.Key, entry.Caption, -1, entry.ClassName, bttNone);
}

TQzMenuItem* TFrScrollBox3::AddGroup(const String& name, const String& caption, Integer labelId) {
    auto* group = new TQzMenuItem(this);
    group->SetName(name);
    CaptionByUserLabel(*group, caption, labelId);
    PanelMenu->Items()->Add(group);
    return group;
}

void TFrScrollBox3::AddStackItem(TQzMenuItem* group, Integer key, const String& caption, Integer labelId,
                                 const String& className, Integer stateButtons) {
    auto* item = new TQzMenuItem(this);
    item->SetName("opStack" + std::to_string(key));
    // A negative label id means a fixed caption, used for component names that read the same in
    // every language.
    if (labelId >= 0) CaptionByUserLabel(*item, caption, labelId);
    else item->SetCaption(caption);
    // Everything is captured by value, including a copy of className, since the click comes long
    // after the parameters are gone.
    item->OnClick = [this, key, className, stateButtons](TObject*) { OpenStack(key, className, stateButtons); };
    group->Add(item);
    // Grows the list just enough for the key. Adding key 3 after 0 and 1 takes it from two places
    // to four, and place 2 is left unfilled because that key has its own item.
    if (Integer(FStackItems.size()) <= key) FStackItems.resize(size_t(key) + 1);
    FStackItems[size_t(key)] = item;
}

// Keys below zero or past the end of the list give null, so callers must check the result.
TQzMenuItem* TFrScrollBox3::StackItem(Integer key) const {
    if (key == BiolifeStackKey) return As<TQzMenuItem>(FindComponent("opBiolife"));
    return key >= 0 && key < Integer(FStackItems.size()) ? FStackItems[size_t(key)] : nullptr;
}

void TFrScrollBox3::OpenStack(Integer key, const String& className, Integer stateButtons) {
    // Looking the class up by name spares this page from including every page it can open. A name
    // that is not registered opens nothing.
    TClass formClass = GetClass(className);
    if (!formClass) return;
    SB1->WindowsLists()->ShowForm(key, nullptr, formClass, true, -1, TQzButtonsType(stateButtons));
}

void TFrScrollBox3::OpenBiolife() {
    TQzWindowsLists* lists = SB1->WindowsLists();
    // A stack that exists is only brought forward, with the form it holds.
    if (lists->FindList(BiolifeStackKey)) {
        lists->ShowForm(BiolifeStackKey, nullptr, nullptr, true, -1, bttNoSelect);
        return;
    }
    // Reached only when the stack does not exist yet, so repeated clicks do not create more forms.
    // Here the page hands over a finished form, where OpenStack passes only a class.
    auto* records = CreateNewForm<TFrScrollBoxSimple1da>(this);
    records->CForm()->SetRegisterOptions(reoNone);
    lists->ShowForm(BiolifeStackKey, records, nullptr, true, -1, bttNoSelect);
}

void TFrScrollBox3::DoShow() {
    // Uses the box's width at the time of showing, which may no longer be the 500 pixels from the
    // constructor.
    SetMenuWidth(SB1->Width());
    TContPage::DoShow();
}

// The menu is held on the left side only while its width changes. Two-sided alignment is then put
// back, so that it takes the new width as its starting point.
void TFrScrollBox3::SetMenuWidth(Integer width) {
    PanelMenu->SetAlignHor(alhLeft);
    PanelMenu->SetWidth(width);
    PanelMenu->SetAlignHor(alhLeftRight);
}

void TFrScrollBox3::FitPanelMenu() {
    const bool none = SB1->WindowsLists()->Count() == 0;
    // FMenuIsWide remembers the last state, so only going from no stacks to some, or back, changes
    // the width. A second form added to an open stack stops here.
    if (none == FMenuIsWide) return;
    // With stacks open the menu ends MenuGap pixels before the list button. With the constructor's
    // places that is 536 - 30 - 7 = 499 wide, and without stacks it is as wide as the box.
    SetMenuWidth(none ? SB1->Width() : SBWindowsList->Left() - PanelMenu->Left() - MenuGap);
    FMenuIsWide = none;
}

void TFrScrollBox3::SBWindowsListClick() {
    // Filled on every click, just before it drops down, so the menu shows the stacks open at that
    // moment.
    SB1->WindowsLists()->FillWindowMenu(PMWindowsList->Items(), UserCaption(WindowsListTitleLabel, "Close all"), " / ");
    SBWindowsList->DropDownMenu(PMWindowsList, eclBottomRight);
}

void TFrScrollBox3::SBCloseListActiveClick() { SB1->WindowsLists()->CloseActiveList(); }
