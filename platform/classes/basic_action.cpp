/*
 * Ties actions to the links of their clients and runs an action's handlers. The tie is held at
 * both ends, the link's FAction and the action's FClients, and RegisterChanges and
 * UnRegisterChanges change the two together. Whichever side is destroyed first takes itself out of
 * the other, so neither is left with a dangling pointer.
 */
#include "platform/classes/basic_action.h"

#include <algorithm>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"

QZ_DEFINE_CLASS_EX(
    TBasicActionLink, [](TObject* client) -> TObject* { return new TBasicActionLink(client); }, nullptr)

// Each kind of link takes its client in its own constructor, where AssignClient is its own.
TBasicActionLink::TBasicActionLink(TObject*) {}

TBasicActionLink::~TBasicActionLink() {
    if (FAction) FAction->UnRegisterChanges(this);
}

void TBasicActionLink::SetAction(TBasicAction* value) {
    if (value == FAction) return;
    if (FAction) FAction->UnRegisterChanges(this);
    FAction = value;
    if (FAction) FAction->RegisterChanges(this);
}

// True means that a handler was there and ran, not that it achieved anything; a link without an
// action answers false.
bool TBasicActionLink::Execute() { return FAction && FAction->Execute(); }

bool TBasicActionLink::Update() { return FAction && FAction->Update(); }

// ---------------------------------------------------------------- TBasicAction

QZ_PUBLISHED(TBasicAction, TComponent) {
    prop("OnExecute", &T::OnExecute, &T::SetOnExecute);
    prop("OnUpdate", &T::OnUpdate);
}

TBasicAction::TBasicAction(TComponent* owner) : TComponent(owner) {}

TBasicAction::~TBasicAction() {
    // The clients keep their links; the links forget the action.
    for (TBasicActionLink* link : FClients) link->FAction = nullptr;
    FClients.clear();
}

bool TBasicAction::Execute() {
    if (!FOnExecute) return false;
    FOnExecute(this);
    return true;
}

bool TBasicAction::Update() {
    if (!OnUpdate) return false;
    OnUpdate(this);
    return true;
}

bool TBasicAction::ExecuteOn(TObject* target) {
    // HandlesTarget refuses every target unless a descendant overrides it, so a plain action
    // returns false here.
    if (!target || !HandlesTarget(target)) return false;
    ExecuteTarget(target);
    return true;
}

bool TBasicAction::UpdateOn(TObject* target) {
    if (!target || !HandlesTarget(target)) return false;
    UpdateTarget(target);
    return true;
}

void TBasicAction::SetOnExecute(const TNotifyEvent& value) {
    if (value == FOnExecute) return;
    // The loop walks a copy of the list, because a link may register or unregister while it is
    // told. The links hear of the new handler before it is stored, so OnExecute still returns the
    // old one during these calls.
    for (TBasicActionLink* link : std::vector<TBasicActionLink*>(FClients)) link->SetOnExecute(value);
    FOnExecute = value;
}

void TBasicAction::RegisterChanges(TBasicActionLink* link) {
    link->FAction = this;
    // SetAction has already set the link's pointer when it comes here, so the list alone decides
    // whether the link is new. A second registration adds no duplicate.
    if (std::find(FClients.begin(), FClients.end(), link) == FClients.end()) FClients.push_back(link);
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* link) {
    auto it = std::find(FClients.begin(), FClients.end(), link);
    if (it == FClients.end()) return;
    FClients.erase(it);
    link->FAction = nullptr;
}
