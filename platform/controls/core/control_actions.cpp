// A control's link to its action: assigning it, copying the action's
// properties, clicks that run the action, and the stored predicates of the
// linked properties.
#include "platform/controls/core/action_links.h"
#include "platform/controls/core/control.h"
#include "platform/controls/core/menus.h"

void TControlActionLinkDeleter::operator()(TControlActionLink* link) const { delete link; }

TBasicAction* TControl::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

// Assigning another action reuses the link object, and null destroys it. The link is built from
// the class that GetActionLinkClass names.
void TControl::SetAction(TBasicAction* value) {
    if (!value) {
        FActionLink.reset();
        return;
    }
    if (!FActionLink) {
        TObject* link = GetActionLinkClass()->Construct(this);
        FActionLink.reset(static_cast<TControlActionLink*>(link));
    }
    FActionLink->SetAction(value);
    ActionChange(value, value->ComponentState().Contains(csLoading));
    // Asks to be told when the action goes away; Notification then drops the link before its
    // pointer can dangle.
    value->FreeNotification(this);
}

TClass TControl::GetActionLinkClass() const { return TControlActionLink::StaticClass(); }

// With checkDefaults set, as when the action is still loading, only properties that look untouched
// are overwritten: a caption equal to the control's name is replaced, while a caption of "Save" on
// Button1 or an Enabled of false stays. Without it all five are copied.
void TControl::ActionChange(TObject* sender, bool checkDefaults) {
    auto* action = As<TCustomAction>(sender);
    if (!action) return;
    if (!checkDefaults || Caption().empty() || Caption() == Name()) SetCaption(action->Caption());
    if (!checkDefaults || Enabled()) SetEnabled(action->Enabled());
    if (!checkDefaults || Hint().empty()) SetHint(action->Hint());
    if (!checkDefaults || Visible()) SetVisible(action->Visible());
    if (!checkDefaults || !OnClick) OnClick = action->OnExecute();
}

void TControl::InitiateAction() {
    if (FActionLink) FActionLink->Update();
}

bool TControl::ExecuteAction(TBasicAction* action) { return action->ExecuteOn(this); }

bool TControl::UpdateAction(TBasicAction* action) { return action->UpdateOn(this); }

void TControl::Click() {
    TBasicAction* action = Action();
    // A handler of the control's own, different from the action's, runs in place of the action. A
    // handler equal to the action's goes through the link instead, except at design time, where it
    // is called directly.
    if (OnClick && action && !(OnClick == action->OnExecute())) OnClick(this);
    else if (!ComponentState().Contains(csDesigning) && FActionLink) FActionLink->Execute();
    else if (OnClick) OnClick(this);
}

void TControl::SetPopupMenu(TPopupMenu* value) {
    FPopupMenu = value;
    if (value) value->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FPopupMenu) FPopupMenu = nullptr;
    if (FActionLink && component == FActionLink->Action()) SetAction(nullptr);
}

// A property still linked to the action answers false here, as its value comes from the action;
// without a link the answer is true.
bool TControl::IsCaptionStored() const { return !FActionLink || !FActionLink->IsCaptionLinked(); }
bool TControl::IsEnabledStored() const { return !FActionLink || !FActionLink->IsEnabledLinked(); }
bool TControl::IsHintStored() const { return !FActionLink || !FActionLink->IsHintLinked(); }
bool TControl::IsVisibleStored() const { return !FActionLink || !FActionLink->IsVisibleLinked(); }
bool TControl::IsOnClickStored() const { return !FActionLink || !FActionLink->IsOnExecuteLinked(); }
