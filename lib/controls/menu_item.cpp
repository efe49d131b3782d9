/*
 * Keeps a menu's tree of items consistent while properties, form loading and linked actions change
 * it. Insert and Delete are where items join and leave a parent: they keep groups ascending, move
 * the subtree's shortcuts into or out of the engine's list and end in Rebuild. Setters reach the
 * screen by ParentRebuild, which closes the parent's grid, or by Repaint, which redraws one place.
 * While the engine or its owner loads or dies, Rebuild does nothing, and during a global update
 * both only mark the engine's link as changed. The engine pointer sits on the root alone, so
 * Menu() works only while the parent chain is intact.
 */
#include "lib/controls/menu_item.h"

#include <algorithm>

#include "lib/controls/menu_action_link.h"
#include "lib/controls/menu_engine.h"
#include "lib/controls/menu_grid.h"
#include "lib/controls/menu_hooks.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/foundation/runtime/system_ids.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/control.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"

namespace {

// Exists only for its initializer, which registers the class during static initialization so that
// form files can create items by class name.
const bool menuItemRegistered = [] {
    RegisterClass(TQzMenuItem::StaticClass());
    return true;
}();

// Items have no link object of their own, which would start the library:
// their default sets must exist before the item's groups are made.
TComponent* LibraryStarted(TComponent* owner) {
    // The owner is handed back unchanged so that this call can stand inside the TComponent
    // initializer, which runs before the members are built.
    InitializeQzMain();
    return owner;
}

}  // namespace

TQzMenuItem* TQzMenuItem::FBeingClicked = nullptr;

// Each def value has to match what the constructor leaves in the field: a property equal to its
// default is not written, so after loading it simply keeps the constructor's value. Changing one
// side alone would silently alter menus already stored in forms.
QZ_PUBLISHED(TQzMenuItem, TComponent) {
    prop("Action", &T::Action, &T::SetAction);
    prop("AutoCheck", &T::AutoCheck, &T::SetAutoCheck).def(false).stored(&T::IsAutoCheckStored);
    prop("Image", &T::Image, &T::SetImage);
    prop("ImageSelected", &T::ImageSelected, &T::SetImageSelected);
    prop("Caption", &T::Caption, &T::SetCaption).def("").stored(&T::IsCaptionStored);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("Checked", &T::Checked, &T::SetChecked).def(false).stored(&T::IsCheckedStored);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true).stored(&T::IsEnabledStored);
    prop("RadioItem", &T::RadioItem, &T::SetRadioItem).def(false);
    prop("Visible", &T::Visible, &T::SetVisible).def(true).stored(&T::IsVisibleStored);
    prop("GroupIndex", &T::GroupIndex, &T::SetGroupIndex).def(0);
    prop("Break", &T::Break, &T::SetBreak).def(mbrNone);
    prop("HelpContext", &T::HelpContext, &T::SetHelpContext).def(0).stored(&T::IsHelpContextStored);
    prop("Hint", &T::Hint, &T::SetHint).def("").stored(&T::IsHintStored);
    prop("ShortCut", &T::ShortCut, &T::SetShortCut).def(0).stored(&T::IsShortCutStored);
    // The order of the items in a form file already gives each its place.
    prop("MenuIndex", &T::MenuIndex, &T::SetMenuIndex).stored(false);
    prop("Command", &T::Command, &T::SetCommand).def(0);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("SetBGSelected", &T::SetBGSelected, &T::SetSetBGSelected);
    prop("SubMenu", &T::SubMenu);
    prop("DefaultAction", &T::DefaultAction, &T::SetDefaultAction);
    prop("CheckValuesPending", &T::CheckValuesPending, &T::SetCheckValuesPending).def(true);
    prop("CheckRequireds", &T::CheckRequireds, &T::SetCheckRequireds).def(true);
    prop("OnClick", &T::OnClick).stored(&T::IsOnClickStored);
    prop("OnRightClick", &T::OnRightClick);
    prop("OnNotifyCommand", &T::OnNotifyCommand);
}

// An item made this way has no engine of its own; Menu() answers nil until Insert puts it below a
// root that has one.
TQzMenuItem::TQzMenuItem(TComponent* owner) : TQzMenuItem(owner, nullptr, false) {}

TQzMenuItem::TQzMenuItem(TComponent* owner, TQzCustomMenu* menu, bool barRoot)
    : TComponent(LibraryStarted(owner)),
      FImage(new TQzMemoryImage("", false, -1)),
      FImageSelected(new TQzMemoryImage("", false, -1)),
      FCaptionId(new TQzMemoryLabel("", false, -1)),
      FPrivilege(new TQzPrivilege),
      FSetBGSelected(new TQzSetBackGround(FindDefaultSetBackGround("Dft_EdSelectedBG"), false)),
      FSubMenu(new TQzMenuSubMenu(barRoot)),
      FOwnerMenu(menu) {
    // The handlers are attached once all groups exist, and may capture `this` because the item
    // owns the groups. Changes that matter only to the selected look repaint the item's place,
    // while image, caption and privilege rebuild the parent's grid; the privilege, for one,
    // decides through IsShown whether the item appears at all.
    FImage->OnChange = [this](TObject*) { ParentRebuild(); };
    FImageSelected->OnChange = [this](TObject*) { Repaint(); };
    FCaptionId->OnChange = [this](TObject*) {
        ReloadCaption();
        ParentRebuild();
    };
    FPrivilege->OnChange = [this](TObject*) { ParentRebuild(); };
    FSetBGSelected->OnChange = [this](TObject*) { Repaint(); };
    // The submenu settings concern the grid of the item's own children, so this one rebuilds the
    // item itself and not its parent.
    FSubMenu->OnChange = [this](TObject* sender) { SubMenuChanged(sender); };
}

TQzMenuItem::~TQzMenuItem() {
    Destroying();
    if (FBeingClicked == this) FBeingClicked = nullptr;
    // Posted actions and open grids refer to the item by pointer, so they go first, while the item
    // and its children are still linked.
    ForgetMenuActions(this);
    CloseChildren(this);
    CloseGrid(this);
    // Goes through the parent's Delete, which can still reach the engine and takes the shortcuts
    // of the whole subtree out of its list.
    if (FParentItem) FParentItem->Remove(this);
    while (!FChildList.empty()) {
        TQzMenuItem* child = FChildList.back();
        FChildList.pop_back();
        // With the parent link cut first, the child's destructor skips its own Remove and does not
        // call back into this half-destroyed item.
        child->FParentItem = nullptr;
        delete child;
    }
}

// ---- tree ----

int TQzMenuItem::IndexOf(const TQzMenuItem* item) const {
    auto it = std::find(FChildList.begin(), FChildList.end(), item);
    return it == FChildList.end() ? -1 : static_cast<int>(it - FChildList.begin());
}

TQzMenuItem* TQzMenuItem::RootItem() {
    TQzMenuItem* item = this;
    while (item->FParentItem) item = item->FParentItem;
    return item;
}

TQzCustomMenu* TQzMenuItem::Menu() { return RootItem()->FOwnerMenu; }

bool TQzMenuItem::IsBarRoot() { return FOwnerMenu && FOwnerMenu->IsBar(); }

TCustomForm* TQzMenuItem::MenuForm() {
    TQzCustomMenu* menu = Menu();
    return menu ? menu->MenuForm() : Screen->ActiveForm();
}

// Keeps group numbers from decreasing along the siblings: a larger group in front of the position
// is refused, smaller ones from the position on are raised. With groups 1, 1, 3, giving the second
// item 2 yields 1, 2, 3; giving it 0 raises the error, because the first item has 1. The refusing
// loop runs first, so an error leaves all groups as they were.
void TQzMenuItem::VerifyGroupIndex(int position, Byte value, const TQzMenuItem& item) {
    for (int i = 0; i < position && i < Count(); ++i)
        if (FChildList[i]->FGroupIndex > value) RaiseErrorId(item.Name(), "System", SystemMessageId::GroupIndexTooLow);
    for (int i = position; i < Count(); ++i)
        if (FChildList[i]->FGroupIndex < value) FChildList[i]->FGroupIndex = value;
}

// The item must be detached; the index is clamped, so a too large one appends.
void TQzMenuItem::Insert(int index, TQzMenuItem* item) {
    if (item->FParentItem) RaiseErrorId(Name(), "System", SystemMessageId::MenuItemReinserted);
    index = std::clamp(index, 0, Count());
    // A new item adopts the group of the sibling before it when its own is lower: group 0 inserted
    // after group 2 becomes 2. With siblings already in order, the check that follows then finds
    // nothing to refuse in front and only raises those behind.
    if (index > 0 && FChildList[index - 1]->FGroupIndex > item->FGroupIndex)
        item->FGroupIndex = FChildList[index - 1]->FGroupIndex;
    VerifyGroupIndex(index, item->FGroupIndex, *item);
    FChildList.insert(FChildList.begin() + index, item);
    item->FParentItem = this;
    // Needs the parent link set just above, since the engine is found by walking up from here. In
    // a detached tree nothing is registered; that happens when the tree's top is inserted under an
    // engine's root.
    if (TQzCustomMenu* menu = Menu()) item->RegisterShortCuts(menu);
    Rebuild();
}

// Only unlinks the item; the object stays alive and the caller decides about freeing it.
void TQzMenuItem::Delete(int index) {
    if (index < 0 || index >= Count()) RaiseErrorId(Name(), "System", SystemMessageId::MenuItemIndexIncorrect);
    TQzMenuItem* item = FChildList[index];
    // The whole subtree leaves the menu: none of its shortcuts may stay behind.
    if (TQzCustomMenu* menu = Menu()) item->UnregisterShortCuts(menu);
    // The grids are closed while the item is still in the child list, before the indexes of later
    // siblings shift.
    CloseChildren(item);
    CloseGrid(item);
    FChildList.erase(FChildList.begin() + index);
    item->FParentItem = nullptr;
    // The hot index may now point past the end: with three children and index 2 hot, deleting any
    // of them leaves Count() at 2, so it is reset.
    if (FGrid.HotIndex >= Count()) FGrid.HotIndex = -1;
    Rebuild();
}

void TQzMenuItem::Remove(TQzMenuItem* item) {
    const int index = IndexOf(item);
    if (index < 0) RaiseErrorId(Name(), "System", SystemMessageId::MenuItemNotFound);
    Delete(index);
}

// Frees the children, unlike Delete. The loop ends because each child's destructor removes itself
// from this list.
void TQzMenuItem::Clear() {
    while (!FChildList.empty()) delete FChildList.back();
}

int TQzMenuItem::MenuIndex() const { return FParentItem ? FParentItem->IndexOf(this) : -1; }

void TQzMenuItem::SetMenuIndex(int value) {
    if (!FParentItem) return;
    TQzMenuItem* parent = FParentItem;
    // The item itself is counted, so the last valid place is Count() - 1 and the range is never
    // empty.
    value = std::clamp(value, 0, parent->Count() - 1);
    if (value == MenuIndex()) return;
    // The target is the place after removal: moving A in A, B, C to 2 leaves B, C and then gives
    // B, C, A. Insert may change groups on the way: an item of group 2 moved to the front lifts
    // the lower groups behind it to 2.
    parent->Remove(this);
    parent->Insert(value, this);
}

void TQzMenuItem::RegisterShortCuts(TQzCustomMenu* menu) {
    if (FShortCut) menu->RegisterShortCut(this);
    for (TQzMenuItem* child : FChildList) child->RegisterShortCuts(menu);
}

void TQzMenuItem::UnregisterShortCuts(TQzCustomMenu* menu) {
    menu->UnregisterShortCut(this);
    for (TQzMenuItem* child : FChildList) child->UnregisterShortCuts(menu);
}

// ---- streaming ----

TComponent* TQzMenuItem::GetParentComponent() const {
    // Items directly below an engine's root name the engine's owner as parent, since the root is
    // internal to the menu. SetParentComponent makes the reverse step when a form is read.
    if (FParentItem && FParentItem->FOwnerMenu) return FParentItem->FOwnerMenu->Owner();
    return FParentItem;
}

void TQzMenuItem::SetParentComponent(TComponent* value) {
    TQzMenuItem* parent = nullptr;
    if (auto* item = dynamic_cast<TQzMenuItem*>(value)) parent = item;
    else if (value) {
        // A menu component stands for its root item: it is the owner of an engine.
        for (int i = 0; i < value->ComponentCount() && !parent; ++i)
            if (auto* engine = dynamic_cast<TQzCustomMenu*>(value->Components(i))) parent = engine->Root();
    }
    // A component that owns no engine, or nil, leaves the item where it is.
    if (!parent) return;
    if (FParentItem) FParentItem->Remove(this);
    parent->Add(this);
}

void TQzMenuItem::GetChildren(const TGetChildProc& proc, TComponent* root) {
    // Items the menu made itself (the windows list) are not the form's to store.
    for (TQzMenuItem* child : FChildList)
        if (child->Owner() == root) proc(child);
}

void TQzMenuItem::SetChildOrder(TComponent* child, int order) {
    if (auto* item = dynamic_cast<TQzMenuItem*>(child)) item->SetMenuIndex(order);
}

// ---- state ----

bool TQzMenuItem::IsShown() const { return FVisible && FPrivilege->Level() >= 1; }

// Privilege level 1 passes IsShown but fails here, so such an item is visible and cannot run.
// Parent items are not asked; beyond the item itself only the engine's enabled state counts, and a
// detached item has none to ask.
bool TQzMenuItem::CanExecute() {
    if (!FEnabled || FPrivilege->Level() < 2) return false;
    TQzCustomMenu* menu = Menu();
    return !menu || menu->IsEnabled();
}

// Separators and hidden children do not count: an item holding only "-" and an invisible child has
// no submenu. Disabled children do count, since IsShown ignores Enabled.
bool TQzMenuItem::HasSubMenu() {
    if (FChildList.empty() || !CanExecute()) return false;
    return std::any_of(FChildList.begin(), FChildList.end(),
                       [](const TQzMenuItem* c) { return c->IsShown() && !c->IsSeparator(); });
}

bool TQzMenuItem::MenuLoadingOrDestroying() {
    if (ComponentState().Contains(csDestroying)) return true;
    TQzCustomMenu* menu = Menu();
    if (!menu) return false;
    if (menu->ComponentState().Contains(csLoading) || menu->ComponentState().Contains(csDestroying)) return true;
    // The engine is itself owned by a menu component, whose loading or destruction must hold back
    // rebuilding just as the engine's own does.
    TComponent* owner = menu->Owner();
    return owner && (owner->ComponentState().Contains(csLoading) || owner->ComponentState().Contains(csDestroying));
}

// After closing, only a bar is opened again, and only if its window handle exists. Any other grid
// stays closed until it is next opened, and just the item's place is redrawn.
void TQzMenuItem::Rebuild() {
    if (MenuLoadingOrDestroying()) return;
    CloseChildren(this);
    CloseGrid(this);
    TQzCustomMenu* menu = Menu();
    // The grids are already closed by now; the redraw is left to the engine's link.
    if (QzScreen && !QzScreen->CanUpdate()) {
        if (menu) menu->Link().Change();
        return;
    }
    if (IsBarRoot()) {
        if (TWinControl* bar = menu->BarWindow(); bar && bar->HandleAllocated()) {
            OpenGrid(this, -1, false);
            bar->Invalidate();
        }
    } else if (FParentItem) {
        // The parent's own place is redrawn too, in the grid one level up, then this item's place
        // in the parent's grid.
        FParentItem->Repaint();
        const int index = FParentItem->IndexOf(this);
        if (index >= 0) InvalidateChild(FParentItem, index);
    }
}

void TQzMenuItem::ParentRebuild() {
    if (FParentItem) FParentItem->Rebuild();
}

void TQzMenuItem::Repaint() {
    if (QzScreen && !QzScreen->CanUpdate()) {
        if (TQzCustomMenu* menu = Menu()) menu->Link().Change();
        return;
    }
    if (FParentItem) {
        const int index = FParentItem->IndexOf(this);
        if (index >= 0) InvalidateChild(FParentItem, index);
    }
}

void TQzMenuItem::SubMenuChanged(TObject*) {
    Rebuild();
    ReloadBannerText();
}

// Writes the fields directly, past SetCaption, so nothing is redrawn here; the CaptionId handler
// calls ParentRebuild afterwards. An undefined id leaves a caption typed in by hand alone.
void TQzMenuItem::ReloadCaption() {
    if (!FCaptionId->IsDefined()) return;
    FCaption = FCaptionId->GetCaption();
    FHint = FCaptionId->GetHint();
}

void TQzMenuItem::ReloadBannerText() {
    TQzMenuBanner* banner = FSubMenu->Banner();
    if (banner->TextId()->IsDefined()) banner->SetText(banner->TextId()->GetCaption());
}

// ---- setters ----

void TQzMenuItem::SetCaption(const String& value) {
    if (value == FCaption) return;
    FCaption = value;
    ParentRebuild();
}

void TQzMenuItem::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    ParentRebuild();
}

void TQzMenuItem::SetBreak(TQzMenuBreak value) {
    if (value == FBreak) return;
    FBreak = value;
    ParentRebuild();
}

void TQzMenuItem::SetShortCut(TShortCut value) {
    if (value == FShortCut) return;
    TQzCustomMenu* menu = Menu();
    // The item leaves the engine's list while it still holds the old shortcut and joins again once
    // the new one is set. 0 means no shortcut and is not registered.
    if (menu && FShortCut) menu->UnregisterShortCut(this);
    FShortCut = value;
    if (menu && FShortCut) menu->RegisterShortCut(this);
    ParentRebuild();
}

void TQzMenuItem::SetChecked(bool value) {
    if (value == FChecked) return;
    FChecked = value;
    // Only checking clears the others; unchecking a radio item leaves its group with none checked.
    if (value && FRadioItem) TurnSiblingsOff();
    Repaint();
}

void TQzMenuItem::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    Repaint();
}

void TQzMenuItem::SetRadioItem(bool value) {
    if (value == FRadioItem) return;
    FRadioItem = value;
    if (value && FChecked) TurnSiblingsOff();
    Repaint();
}

// Affects checked radio items of the same parent and group only. With A checked and C newly
// checked in group 1, A is cleared, while a checked item of group 2 or one that is no radio item
// stays. The field is set directly, so each cleared sibling just repaints.
void TQzMenuItem::TurnSiblingsOff() {
    if (!FParentItem) return;
    for (TQzMenuItem* sibling : FParentItem->FChildList)
        if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex && sibling->FChecked) {
            sibling->FChecked = false;
            sibling->Repaint();
        }
}

void TQzMenuItem::SetGroupIndex(Byte value) {
    if (value == FGroupIndex) return;
    // May raise an error, so it comes before the item's own change. A detached item has no
    // siblings to check.
    if (FParentItem) FParentItem->VerifyGroupIndex(MenuIndex(), value, *this);
    FGroupIndex = value;
    // The new group may already hold a checked radio item, which has to give way.
    if (FChecked && FRadioItem) TurnSiblingsOff();
}

void TQzMenuItem::SetCommand(Integer value) {
    if (value < 0) return;
    FCommand = value;
}

// The group setters copy the contents and keep the item's own object, so the OnChange handlers
// stay attached and the caller keeps ownership of what was passed in.
void TQzMenuItem::SetImage(TQzMemoryImage* value) { FImage->Assign(value); }
void TQzMenuItem::SetImageSelected(TQzMemoryImage* value) { FImageSelected->Assign(value); }
void TQzMenuItem::SetCaptionId(TQzMemoryLabel* value) { FCaptionId->Assign(value); }
void TQzMenuItem::SetPrivilege(TQzPrivilege* value) { FPrivilege->Assign(value); }
void TQzMenuItem::SetSetBGSelected(TQzSetBackGround* value) { FSetBGSelected->Assign(value); }

// ---- action link ----

TBasicAction* TQzMenuItem::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TQzMenuItem::SetAction(TBasicAction* value) {
    if (!value) {
        // Values taken over from the action stay in the item; without a link the Is...Stored
        // methods let them be written again.
        FActionLink.reset();
        return;
    }
    if (!FActionLink) FActionLink.reset(static_cast<TQzMenuActionLink*>(GetActionLinkClass()->Construct(this)));
    FActionLink->SetAction(value);
    // An action that is still loading may not have all its properties yet, so only fields at their
    // defaults are filled; a loaded action overwrites them all.
    ActionChange(value, value->ComponentState().Contains(csLoading));
    // Asks the action to announce its destruction, which Notification needs to drop the link
    // before the pointer goes stale.
    value->FreeNotification(this);
}

TClass TQzMenuItem::GetActionLinkClass() const { return TQzMenuActionLink::StaticClass(); }

// Going through the setters gives redrawing, radio groups and shortcut registration as for a
// direct change. With checkDefaults, an item captioned "Save" keeps that text but takes the
// action's hint if its own is empty. Enabled and Visible default to true, so their tests are the
// other way round: only an item still true follows the action.
void TQzMenuItem::ActionChange(TObject* sender, bool checkDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    if (!checkDefaults || !FAutoCheck) SetAutoCheck(action->AutoCheck());
    if (!checkDefaults || FCaption.empty()) SetCaption(action->Caption());
    if (!checkDefaults || !FChecked) SetChecked(action->Checked());
    if (!checkDefaults || FEnabled) SetEnabled(action->Enabled());
    if (!checkDefaults || FHelpContext == 0) SetHelpContext(action->HelpContext());
    if (!checkDefaults || FHint.empty()) SetHint(action->Hint());
    // The group matters for radio items only, and SetGroupIndex can refuse a value lower than that
    // of an earlier sibling.
    if (FRadioItem && (!checkDefaults || FGroupIndex == 0)) SetGroupIndex(static_cast<Byte>(action->GroupIndex()));
    if (!checkDefaults || FShortCut == 0) SetShortCut(action->ShortCut());
    if (!checkDefaults || FVisible) SetVisible(action->Visible());
    if (!checkDefaults || !OnClick) OnClick = action->OnExecute();
}

void TQzMenuItem::InitiateAction() {
    if (FActionLink) FActionLink->Update();
}

void TQzMenuItem::Loaded() {
    inherited::Loaded();
    // Repeats the copy once everything is read, filling only defaults so that values stored with
    // the item win over the action's.
    if (TBasicAction* action = Action()) ActionChange(action, true);
}

void TQzMenuItem::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // The base class reports removed components of all kinds, so only the linked action itself
    // clears the link.
    if (operation == opRemove && FActionLink && component == FActionLink->Action()) SetAction(nullptr);
}

// This and the methods below share one rule: without a link the value may be stored, with one only
// if the link no longer reports it as linked. A default declared in the published list can still
// keep it out of the form.
bool TQzMenuItem::IsCaptionStored() const { return !FActionLink || !FActionLink->IsCaptionLinked(); }
bool TQzMenuItem::IsCheckedStored() const { return !FActionLink || !FActionLink->IsCheckedLinked(); }
bool TQzMenuItem::IsEnabledStored() const { return !FActionLink || !FActionLink->IsEnabledLinked(); }
bool TQzMenuItem::IsHelpContextStored() const { return !FActionLink || !FActionLink->IsHelpContextLinked(); }
bool TQzMenuItem::IsHintStored() const { return !FActionLink || !FActionLink->IsHintLinked(); }
bool TQzMenuItem::IsShortCutStored() const { return !FActionLink || !FActionLink->IsShortCutLinked(); }
bool TQzMenuItem::IsVisibleStored() const { return !FActionLink || !FActionLink->IsVisibleLinked(); }
bool TQzMenuItem::IsOnClickStored() const { return !FActionLink || !FActionLink->IsOnExecuteLinked(); }
bool TQzMenuItem::IsAutoCheckStored() const { return !FActionLink || !FActionLink->IsAutoCheckLinked(); }
