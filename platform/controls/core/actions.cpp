/*
 * Runs actions and keeps their clients and lists in step. Executing a TCustomAction first updates
 * it, then offers it to its list, the application, the inherited Execute and the application's
 * dispatch until one takes it. Property setters go through ChangeProperty, which tells the links
 * before the field changes. A list and its actions point at each other without owning each other,
 * so AddAction and RemoveAction change both sides together and each destructor detaches the other
 * side.
 */
#include "platform/controls/core/actions.h"

#include <algorithm>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/text.h"

namespace {

// The constant exists for its initializer, which registers both classes during static
// initialization.
const bool actionClassesRegistered = [] {
    RegisterClass(TAction::StaticClass());
    RegisterClass(TActionList::StaticClass());
    return true;
}();

String WithoutAccelMarks(const String& caption) {
    String result;
    result.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        // A single mark is dropped and the character after it kept, so "&Open" gives "Open". A
        // doubled mark stands for a literal one, so "A&&B" gives "A&B". A mark at the very end
        // vanishes.
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') result += '&';
            ++i;
            if (i < caption.size() && caption[i] != '&') result += caption[i];
            continue;
        }
        result += caption[i];
    }
    return result;
}

}  // namespace

bool SameCaption(const String& a, const String& b) { return AnsiSameText(WithoutAccelMarks(a), WithoutAccelMarks(b)); }

// ---------------------------------------------------------------- links

QZ_DEFINE_CLASS_EX(
    TActionLink, [](TObject* client) -> TObject* { return new TActionLink(client); }, nullptr)

bool TActionLink::IsCustomAction() const { return Is<TCustomAction>(FAction); }

TCustomAction* TActionLink::CustomAction() const { return As<TCustomAction>(FAction); }

// ---------------------------------------------------------------- TContainedAction

QZ_PUBLISHED(TContainedAction, TBasicAction) { prop("Category", &T::Category, &T::SetCategory).def(""); }

// A list destroyed earlier has already set FActionList to null, so RemoveAction is called only on
// a list that still exists.
TContainedAction::~TContainedAction() {
    if (FActionList) FActionList->RemoveAction(this);
}

bool TContainedAction::Execute() {
    // The order is the precedence: evaluation stops at the first handler that answers true, and
    // later ones are not asked. Application must exist unless the list handles the action.
    return (FActionList && FActionList->ExecuteAction(this)) || Application->ExecuteAction(this) ||
           inherited::Execute() || Application->DispatchAction(true, this);
}

bool TContainedAction::Update() {
    return (FActionList && FActionList->UpdateAction(this)) || Application->UpdateAction(this) || inherited::Update() ||
           Application->DispatchAction(false, this);
}

void TContainedAction::SetActionList(TCustomActionList* value) {
    if (value == FActionList) return;
    if (FActionList) FActionList->RemoveAction(this);
    if (value) value->AddAction(this);
}

int TContainedAction::Index() const { return FActionList ? FActionList->IndexOfAction(this) : -1; }

void TContainedAction::SetIndex(int value) {
    if (!FActionList) return;
    auto& list = FActionList->FActions;
    const int current = Index();
    // The list holds this action, so the upper bound is at least 0. The target is the final index:
    // in A, B, C, D, moving A to 2 erases it first and then inserts it before D, giving B, C, A,
    // D.
    const int target = std::clamp(value, 0, static_cast<int>(list.size()) - 1);
    if (current < 0 || target == current) return;
    list.erase(list.begin() + current);
    list.insert(list.begin() + target, this);
}

TComponent* TContainedAction::GetParentComponent() const { return FActionList; }

void TContainedAction::SetParentComponent(TComponent* value) {
    if (auto* list = As<TCustomActionList>(value)) SetActionList(list);
}

// ---------------------------------------------------------------- TCustomAction

QZ_DEFINE_CLASS(TCustomAction)

QZ_PUBLISHED(TAction, TCustomAction) {
    // The defaults repeat the initial values of the fields in TCustomAction, such as true for
    // Enabled and -1 for ImageIndex, so a change to one side calls for the same change to the
    // other.
    prop("AutoCheck", &T::AutoCheck, &T::SetAutoCheck).def(false);
    prop("Caption", &T::Caption, &T::SetCaption).def("");
    prop("Checked", &T::Checked, &T::SetChecked).def(false);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("GroupIndex", &T::GroupIndex, &T::SetGroupIndex).def(0);
    prop("HelpContext", &T::HelpContext, &T::SetHelpContext).def(0);
    prop("Hint", &T::Hint, &T::SetHint).def("");
    prop("ImageIndex", &T::ImageIndex, &T::SetImageIndex).def(-1);
    prop("ShortCut", &T::ShortCut, &T::SetShortCut).def(0);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
}

bool TCustomAction::Execute() {
    // An OnUpdate handler may change FEnabled, so the flag is read only after the update.
    Update();
    return FEnabled && inherited::Execute();
}

// Each link passes the new value on to its client only while the client's
// property still equals the old one, so the links hear of the change before
// the action stores it.
template <class V, class S>
void TCustomAction::ChangeProperty(V& field, const V& value, S linkSetter) {
    if (field == value) return;
    // The loop walks a copy of the vector, so a setter that links or unlinks a client does not
    // invalidate the iteration.
    for (TBasicActionLink* client : std::vector<TBasicActionLink*>(Clients()))
        if (auto* link = As<TActionLink>(client)) (link->*linkSetter)(value);
    // Stored last because the links compare with this field. When Enabled goes from true to false,
    // a client at true still matches here; with false already stored it would look unlinked and
    // miss the change.
    field = value;
}

void TCustomAction::SetCaption(const String& value) { ChangeProperty(FCaption, value, &TActionLink::SetCaption); }

void TCustomAction::SetChecked(bool value) {
    if (value == FChecked) return;
    ChangeProperty(FChecked, value, &TActionLink::SetChecked);
    // Checking B in group 1 while A is checked calls A.SetChecked(false), which returns at this
    // test, so the recursion ends one level down. A group index of 0 or less means no group.
    if (!value || FGroupIndex <= 0 || !ActionList()) return;
    for (int i = 0; i < ActionList()->ActionCount(); ++i) {
        auto* other = As<TCustomAction>(ActionList()->Actions(i));
        if (other && other != this && other->FGroupIndex == FGroupIndex) other->SetChecked(false);
    }
}

void TCustomAction::SetAutoCheck(bool value) { ChangeProperty(FAutoCheck, value, &TActionLink::SetAutoCheck); }

void TCustomAction::SetGroupIndex(int value) { ChangeProperty(FGroupIndex, value, &TActionLink::SetGroupIndex); }

void TCustomAction::SetEnabled(bool value) { ChangeProperty(FEnabled, value, &TActionLink::SetEnabled); }

void TCustomAction::SetHelpContext(THelpContext value) {
    ChangeProperty(FHelpContext, value, &TActionLink::SetHelpContext);
}

void TCustomAction::SetHint(const String& value) { ChangeProperty(FHint, value, &TActionLink::SetHint); }

void TCustomAction::SetImageIndex(int value) { ChangeProperty(FImageIndex, value, &TActionLink::SetImageIndex); }

void TCustomAction::SetShortCut(TShortCut value) { ChangeProperty(FShortCut, value, &TActionLink::SetShortCut); }

void TCustomAction::SetVisible(bool value) { ChangeProperty(FVisible, value, &TActionLink::SetVisible); }

// ---------------------------------------------------------------- action lists

QZ_DEFINE_CLASS(TCustomActionList)

QZ_PUBLISHED(TActionList, TCustomActionList) {
    prop("OnChange", &T::OnChange);
    prop("OnExecute", &T::OnExecute);
    prop("OnUpdate", &T::OnUpdate);
}

// Without this loop an action destroyed after the list would call RemoveAction on a list that no
// longer exists.
TCustomActionList::~TCustomActionList() {
    // The actions belong to their owner; they only leave the list.
    for (TContainedAction* action : FActions) action->FActionList = nullptr;
}

TContainedAction* TCustomActionList::Actions(int index) const {
    if (index < 0 || index >= ActionCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FActions[index];
}

void TCustomActionList::AddAction(TContainedAction* action) {
    if (!action || action->FActionList == this) return;
    // Leaving the old list first keeps an action in at most one list.
    if (action->FActionList) action->FActionList->RemoveAction(action);
    FActions.push_back(action);
    action->FActionList = this;
    // Asks for word of the action's destruction, which Notification answers by taking it out of
    // the list.
    action->FreeNotification(this);
    if (OnChange) OnChange(this);
}

void TCustomActionList::RemoveAction(TContainedAction* action) {
    auto it = std::find(FActions.begin(), FActions.end(), action);
    // Notification passes in removed actions without checking their list, so those of other lists
    // end here.
    if (it == FActions.end()) return;
    FActions.erase(it);
    action->FActionList = nullptr;
    if (OnChange && !ComponentState().Contains(csDestroying)) OnChange(this);
}

int TCustomActionList::IndexOfAction(const TContainedAction* action) const {
    auto it = std::find(FActions.begin(), FActions.end(), action);
    return it == FActions.end() ? -1 : static_cast<int>(it - FActions.begin());
}

bool TCustomActionList::ExecuteAction(TBasicAction* action) {
    bool handled = false;
    // Without a handler, or with one that leaves handled alone, the answer is false and the action
    // goes on to the application.
    if (OnExecute) OnExecute(action, handled);
    return handled;
}

bool TCustomActionList::UpdateAction(TBasicAction* action) {
    bool handled = false;
    if (OnUpdate) OnUpdate(action, handled);
    return handled;
}

bool TCustomActionList::IsShortCut(TShortCut shortCut) {
    // 0 is the value of an action without a shortcut, so it would otherwise match the first such
    // action.
    if (shortCut == 0) return false;
    // The first match decides: if its Execute returns false, as for a disabled action, later
    // actions with the same shortcut are not tried.
    for (TContainedAction* action : FActions)
        if (auto* custom = As<TCustomAction>(action); custom && custom->ShortCut() == shortCut)
            return custom->Execute();
    return false;
}

void TCustomActionList::GetChildren(const TGetChildProc& proc, TComponent* root) {
    // Actions that have another owner than root are left out; the rest go out in list order.
    for (TContainedAction* action : FActions)
        if (action->Owner() == root) proc(action);
}

void TCustomActionList::SetChildOrder(TComponent* child, int order) {
    if (auto* action = As<TContainedAction>(child); action && action->FActionList == this) action->SetIndex(order);
}

void TCustomActionList::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove)
        if (auto* action = As<TContainedAction>(component)) RemoveAction(action);
}
