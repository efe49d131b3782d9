/*
 * Holds menus as a tree of items, each with a command number unique among living items. A parent
 * deletes its children, and sibling group indexes never decrease from first to last; inserting,
 * moving and regrouping all go through the same check to keep that so. An item tied to an action
 * copies the action's properties and runs it on a click, while form files store only what the
 * action does not supply.
 */
#include "platform/controls/core/menu_item.h"

#include <algorithm>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/action_links.h"
#include "platform/controls/core/menus.h"

namespace {

// Registered during static initialization, so the class can be found by name when a form file
// mentions it.
const bool menuItemRegistered = [] {
    RegisterClass(TMenuItem::StaticClass());
    return true;
}();

// Commands in use; an item takes the lowest free one above 0.
std::vector<bool>& CommandsInUse() {
    // Slot 0 is taken from the start, so 0 can stand for no command.
    static std::vector<bool> used(1, true);
    return used;
}

// With slots 0, 1 and 3 taken the result is 2; with 0 to 3 all taken a slot is added and the
// result is 4. Once 1 to 65535 are all in use, the item gets 0.
Word AllocateCommand() {
    auto& used = CommandsInUse();
    auto it = std::find(used.begin(), used.end(), false);
    if (it == used.end()) {
        if (used.size() > 0xFFFF) return 0;
        used.push_back(true);
        return static_cast<Word>(used.size() - 1);
    }
    *it = true;
    return static_cast<Word>(it - used.begin());
}

// The number may go to the next item created, so nothing should keep a command longer than its
// item lives.
void ReleaseCommand(Word command) {
    if (command != 0 && command < CommandsInUse().size()) CommandsInUse()[command] = false;
}

}  // namespace

void TMenuActionLinkDeleter::operator()(TMenuActionLink* link) const { delete link; }

// Each stored function asks the action link whether the value still comes from the action. If it
// does, the value stays out of the form file, and ActionChange fills it in again after loading.
QZ_PUBLISHED(TMenuItem, TComponent) {
    prop("Action", &T::Action, &T::SetAction);
    prop("AutoCheck", &T::AutoCheck, &T::SetAutoCheck).def(false).stored(&T::IsAutoCheckStored);
    prop("Caption", &T::Caption, &T::SetCaption).def("").stored(&T::IsCaptionStored);
    prop("Checked", &T::Checked, &T::SetChecked).def(false).stored(&T::IsCheckedStored);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true).stored(&T::IsEnabledStored);
    prop("GroupIndex", &T::GroupIndex, &T::SetGroupIndex).def(0).stored(&T::IsGroupIndexStored);
    prop("HelpContext", &T::HelpContext, &T::SetHelpContext).def(0).stored(&T::IsHelpContextStored);
    prop("Hint", &T::Hint, &T::SetHint).def("").stored(&T::IsHintStored);
    prop("ImageIndex", &T::ImageIndex, &T::SetImageIndex).def(-1).stored(&T::IsImageIndexStored);
    prop("RadioItem", &T::RadioItem, &T::SetRadioItem).def(false);
    prop("ShortCut", &T::ShortCut, &T::SetShortCut).def(0).stored(&T::IsShortCutStored);
    prop("Visible", &T::Visible, &T::SetVisible).def(true).stored(&T::IsVisibleStored);
    prop("OnClick", &T::OnClick).stored(&T::IsOnClickStored);
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), FCommand(AllocateCommand()) {}

TMenuItem::~TMenuItem() {
    Destroying();
    // Takes the item out of its parent's list, which would otherwise keep a pointer to a deleted
    // item.
    if (FParent) FParent->Remove(this);
    while (!FItems.empty()) {
        TMenuItem* child = FItems.back();
        FItems.pop_back();
        // The child is already off the list, so its destructor must not see a parent: Remove would
        // not find it and would throw.
        child->FParent = nullptr;
        delete child;
    }
    FActionLink.reset();
    ReleaseCommand(FCommand);
}

void TMenuItem::SetCaption(const String& value) { FCaption = value; }

void TMenuItem::SetChecked(bool value) {
    if (value == FChecked) return;
    FChecked = value;
    // The siblings are switched off through SetChecked(false), which does not come back here, so
    // the calls end after one level.
    if (value && FRadioItem) TurnSiblingsOff();
}

void TMenuItem::SetRadioItem(bool value) {
    if (value == FRadioItem) return;
    FRadioItem = value;
    if (FChecked && FRadioItem) TurnSiblingsOff();
}

// A radio group is the radio items under one parent with equal GroupIndex. The default 0 counts as
// a group like any other.
void TMenuItem::TurnSiblingsOff() {
    if (!FParent) return;
    for (TMenuItem* sibling : FParent->FItems)
        if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex) sibling->SetChecked(false);
}

// Keeps the groups in ascending order around position. With groups 0, 1, 2, 5, position 2 and
// value 4, the result is 0, 1, 4, 5; value 0 there throws, because 1 comes before it. The throw
// comes before anything has changed.
void TMenuItem::VerifyGroupIndex(int position, int value) const {
    for (int i = 0; i < position && i < Count(); ++i)
        if (FItems[i]->FGroupIndex > value)
            throw EMenuError("GroupIndex cannot be less than a previous menu item's GroupIndex");
    for (int i = position; i < Count(); ++i)
        if (FItems[i]->FGroupIndex < value) FItems[i]->FGroupIndex = value;
}

void TMenuItem::SetGroupIndex(int value) {
    if (value == FGroupIndex) return;
    // May throw, so it runs before the item's own group changes. Raising a group pulls later
    // siblings with lower groups up with it.
    if (FParent) FParent->VerifyGroupIndex(FParent->IndexOf(this), value);
    FGroupIndex = value;
    // A checked radio item that joins another group becomes the checked one there.
    if (FChecked && FRadioItem) TurnSiblingsOff();
}

// ---------------------------------------------------------------- the tree

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count()) throw EMenuError("Menu index out of range");
    return FItems[index];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
    // An item has one parent at a time; to move it, remove it from the old one first.
    if (item->FParent) throw EMenuError("Menu inserted twice");
    if (index < 0 || index > Count()) throw EMenuError("Menu index out of range");
    // A new item takes at least the group of the item before it.
    if (index > 0 && FItems[index - 1]->FGroupIndex > item->FGroupIndex)
        item->FGroupIndex = FItems[index - 1]->FGroupIndex;
    // The item is now no lower than the one before it, so this only raises later items: a group 2
    // item put between 0 and 1 gives 0, 2, 2.
    VerifyGroupIndex(index, item->FGroupIndex);
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
}

// Only unlinks: the item lives on and belongs to the caller, whereas Clear deletes.
void TMenuItem::Delete(int index) {
    if (index < 0 || index >= Count()) throw EMenuError("Menu index out of range");
    TMenuItem* item = FItems[index];
    FItems.erase(FItems.begin() + index);
    item->FParent = nullptr;
}

void TMenuItem::Remove(TMenuItem* item) {
    const int index = IndexOf(item);
    if (index < 0) throw EMenuError("Sub-menu is not in menu");
    Delete(index);
}

// Each deleted item takes itself off FItems through Remove in its destructor, which is what ends
// the loop.
void TMenuItem::Clear() {
    while (!FItems.empty()) delete FItems.back();
}

int TMenuItem::MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }

// The index is the place after the move: with A, B, C, D, moving A to 2 gives B, C, A, D. Values
// out of range are clamped to the ends. Reinserting applies the group rule, so with groups 0, 1, 2
// moving the last item to the front makes all three 2.
void TMenuItem::SetMenuIndex(int value) {
    if (!FParent) return;
    // Remove clears FParent, so the parent is kept here for the insertion.
    TMenuItem* parent = FParent;
    const int target = std::clamp(value, 0, parent->Count() - 1);
    if (target == MenuIndex()) return;
    parent->Remove(this);
    parent->Insert(target, this);
}

// Looks at direct children only, not at submenus, and returns the first match or null.
TMenuItem* TMenuItem::Find(const String& caption) const {
    for (TMenuItem* item : FItems)
        if (SameCaption(item->FCaption, caption)) return item;
    return nullptr;
}

// ---------------------------------------------------------------- clicks and actions

void TMenuItem::Click() {
    if (!FEnabled) return;
    // When the link reports AutoCheck as linked, the check mark is left to the action.
    if (FAutoCheck && !(FActionLink && FActionLink->IsAutoCheckLinked())) SetChecked(!FChecked);
    TBasicAction* action = Action();
    // ActionChange copies the action's OnExecute into OnClick. An equal handler therefore means
    // the action's own, which runs through the link below; a different one was set on the item and
    // takes precedence.
    if (OnClick && action && !(OnClick == action->OnExecute())) OnClick(this);
    else if (!ComponentState().Contains(csDesigning) && FActionLink) FActionLink->Execute();
    else if (OnClick) OnClick(this);
}

void TMenuItem::InitiateAction() {
    if (FActionLink) FActionLink->Update();
}

TBasicAction* TMenuItem::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TMenuItem::SetAction(TBasicAction* value) {
    if (!value) {
        // Only the link goes; the caption, state and handler copied from the action stay.
        FActionLink.reset();
        return;
    }
    if (!FActionLink) FActionLink.reset(static_cast<TMenuActionLink*>(GetActionLinkClass()->Construct(this)));
    FActionLink->SetAction(value);
    // While the action is still loading, only properties at their defaults are filled in.
    ActionChange(value, value->ComponentState().Contains(csLoading));
    // Asks to be told when the action is destroyed; Notification then drops the link.
    value->FreeNotification(this);
}

TClass TMenuItem::GetActionLinkClass() const { return TMenuActionLink::StaticClass(); }

// With checkDefaults, a property is taken over only while it has its default value: a caption
// "Open" stays, an empty one is replaced, and a disabled item stays disabled. Without it the
// action's values replace the item's, except that GroupIndex goes to radio items only.
void TMenuItem::ActionChange(TObject* sender, bool checkDefaults) {
    auto* action = As<TCustomAction>(sender);
    if (!action) return;
    if (!checkDefaults || !FAutoCheck) SetAutoCheck(action->AutoCheck());
    if (!checkDefaults || FCaption.empty()) SetCaption(action->Caption());
    if (!checkDefaults || !FChecked) SetChecked(action->Checked());
    if (!checkDefaults || FEnabled) SetEnabled(action->Enabled());
    if (!checkDefaults || FHelpContext == 0) SetHelpContext(action->HelpContext());
    if (!checkDefaults || FHint.empty()) SetHint(action->Hint());
    if (FRadioItem && (!checkDefaults || FGroupIndex == 0)) SetGroupIndex(action->GroupIndex());
    if (!checkDefaults || FImageIndex == -1) SetImageIndex(action->ImageIndex());
    if (!checkDefaults || FShortCut == 0) SetShortCut(action->ShortCut());
    if (!checkDefaults || FVisible) SetVisible(action->Visible());
    if (!checkDefaults || !OnClick) OnClick = action->OnExecute();
}

void TMenuItem::Loaded() {
    inherited::Loaded();
    // The action may have been read after this item, so its values are taken once more now,
    // without replacing what the form file set.
    if (TBasicAction* action = Action()) ActionChange(action, true);
}

void TMenuItem::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove && FActionLink && component == FActionLink->Action()) SetAction(nullptr);
}

bool TMenuItem::IsCaptionStored() const { return !FActionLink || !FActionLink->IsCaptionLinked(); }
bool TMenuItem::IsCheckedStored() const { return !FActionLink || !FActionLink->IsCheckedLinked(); }
bool TMenuItem::IsEnabledStored() const { return !FActionLink || !FActionLink->IsEnabledLinked(); }
bool TMenuItem::IsHelpContextStored() const { return !FActionLink || !FActionLink->IsHelpContextLinked(); }
bool TMenuItem::IsHintStored() const { return !FActionLink || !FActionLink->IsHintLinked(); }
bool TMenuItem::IsImageIndexStored() const { return !FActionLink || !FActionLink->IsImageIndexLinked(); }
bool TMenuItem::IsShortCutStored() const { return !FActionLink || !FActionLink->IsShortCutLinked(); }
bool TMenuItem::IsVisibleStored() const { return !FActionLink || !FActionLink->IsVisibleLinked(); }
bool TMenuItem::IsOnClickStored() const { return !FActionLink || !FActionLink->IsOnExecuteLinked(); }
bool TMenuItem::IsAutoCheckStored() const { return !FActionLink || !FActionLink->IsAutoCheckLinked(); }
bool TMenuItem::IsGroupIndexStored() const { return !FActionLink || !FActionLink->IsGroupIndexLinked(); }

// ---------------------------------------------------------------- form files

TComponent* TMenuItem::GetParentComponent() const {
    // The items of a menu's root name the menu itself as their parent.
    if (FParent && FParent->FMenu) return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* value) {
    // Insert refuses an item that has a parent, so the old one lets go first. A value that is
    // neither a menu nor a menu item leaves the item without a parent.
    if (FParent) FParent->Remove(this);
    if (auto* menu = As<TMenu>(value)) menu->Items()->Add(this);
    else if (auto* item = As<TMenuItem>(value)) item->Add(this);
}

void TMenuItem::GetChildren(const TGetChildProc& proc, TComponent* root) {
    // Items that root does not own, such as those made in code without an owner, are not passed
    // on.
    for (TMenuItem* item : FItems)
        if (item->Owner() == root) proc(item);
}

void TMenuItem::SetChildOrder(TComponent* child, int order) {
    if (auto* item = As<TMenuItem>(child); item && item->FParent == this) item->SetMenuIndex(order);
}
