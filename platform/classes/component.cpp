/*
 * Builds and tears down the tree of owned components and keeps what is derived from it in step:
 * the owner's list, its name index, its published fields and the list of children that hear
 * inserts. A component joins through InsertComponent and leaves through RemoveComponent, which
 * announce the change by Notification around the bare list work of Insert and Remove. Destruction
 * marks the whole subtree csDestroying first, then settles free notifications and waiting
 * references, then deletes the children. The tree has no lock of its own; the mutex here guards
 * the list of global finders, which are called outside it.
 */
#include "platform/classes/component.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/rtl/exceptions.h"

QZ_PUBLISHED(TComponent, TPersistent) {
    // The name travels in the component's header, not as a property.
    prop("Name", &T::Name, &T::SetName).stored(false);
    prop("Tag", &T::Tag, &T::SetTag).def(0);
}

namespace {
bool IsValidIdent(const String& s) {
    auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    // The empty test must come first, since s[0] and begin() + 1 below need a character. Button1
    // passes; 1Button does not.
    if (s.empty() || !alpha(s[0])) return false;
    return std::all_of(s.begin() + 1, s.end(), [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

void EraseOne(std::vector<TComponent*>& list, TComponent* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// Component names are ASCII identifiers, so folding A-Z is all the letter
// case there is.
String NameKey(const String& name) {
    String key = name;
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

void AddOnce(std::vector<TComponent*>& list, TComponent* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
}  // namespace

struct TComponent::TNameIndex {
    // Keyed by NameKey, so Button1 and BUTTON1 share one slot. Unnamed components have no entry.
    std::unordered_map<String, TComponent*> Components;
};

TComponent::TComponent(TComponent* owner) {
    // The object is still a bare TComponent here, without a name or a wish to hear inserts, so
    // whoever is told of it can't count on its final class.
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Already done when the component goes through delete; this covers one destroyed in another
    // way, such as a local variable.
    Destroying();
    RemoveNotifications();
    // The flag saves taking the global lock when no reference of this component waits.
    if (FComponentState.Contains(csFixups)) RemoveFixupReferences(this);
    // While an owner goes, only a component others watch needs its
    // notification; the rest go quietly, whoever frees them (a parent control
    // frees its children before their owner does). Telling every component
    // of each one going would cost the square of their count.
    auto release = [](TComponent* owner, TComponent* component) {
        if (owner->FComponentState.Contains(csDestroying) && !component->FComponentState.Contains(csFreeNotification))
            owner->Remove(component);
        else owner->RemoveComponent(component);
    };
    // Looks at the list afresh each time, because deleting one component may take others out of
    // it. release clears the child's FOwner before the delete, so the child's destructor does not
    // come back to this list.
    while (!FComponents.empty()) {
        TComponent* instance = FComponents.back();
        release(this, instance);
        delete instance;
    }
    if (FOwner) release(FOwner, this);
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FComponents[index];
}

void TComponent::SetName(const String& newName) {
    // An exact comparison, so a change of letter case alone still goes through.
    if (FName == newName) return;
    if (!newName.empty() && !IsValidIdent(newName))
        throw EComponentError("'" + newName + "' is not a valid component name");
    // With no owner the default check returns at once for the null component; an override still
    // gets the call.
    if (FOwner) FOwner->ValidateRename(this, FName, newName);
    else ValidateRename(nullptr, FName, newName);
    // The published field and the index entry are both found through FName, so the old name leaves
    // both before FName changes and the new one enters after.
    SetReference(false);
    if (FOwner) FOwner->IndexName(this, false);
    FName = newName;
    if (FOwner) FOwner->IndexName(this, true);
    SetReference(true);
}

void TComponent::IndexName(TComponent* component, bool add) {
    if (component->FName.empty()) return;
    if (!FNameIndex) FNameIndex = std::make_unique<TNameIndex>();
    auto& map = FNameIndex->Components;
    const String key = NameKey(component->FName);
    if (add) {
        // emplace leaves an entry that is already there, and the removal below checks whose entry
        // it is, so a component can't push out or erase another's.
        map.emplace(key, component);
        return;
    }
    auto it = map.find(key);
    if (it != map.end() && it->second == component) map.erase(it);
}

void TComponent::ValidateRename(TComponent* component, const String& curName, const String& newName) {
    if (!component || newName.empty()) return;
    // Renaming button1 to Button1 keeps the same key and so can't clash.
    if (component->FOwner == this && NameKey(curName) == NameKey(newName)) return;
    TComponent* existing = FindComponent(newName);
    if (existing && existing != component) throw EComponentError("A component named " + newName + " already exists");
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->FOwner == this) return;
    // Checked first, so that a name clash raises while the component still sits with its old
    // owner.
    ValidateRename(component, String(), component->FName);
    if (component->FOwner) component->FOwner->RemoveComponent(component);
    Insert(component);
    component->SetReference(true);
    if (FComponentState.Contains(csDesigning)) component->SetDesigning(true);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component || component->FOwner != this) return;
    // Told while the component is still listed and owned, so it hears of its own removal too.
    Notification(component, opRemove);
    component->SetReference(false);
    Remove(component);
}

void TComponent::Insert(TComponent* component) {
    FComponents.push_back(component);
    component->FOwner = this;
    IndexName(component, true);
    if (component->HearsInserts()) AddInsertListener(component);
}

void TComponent::Remove(TComponent* component) {
    if (component->HearsInserts()) DropInsertListener(component);
    if (!FComponents.empty() && FComponents.back() == component) FComponents.pop_back();
    else EraseOne(FComponents, component);
    component->FOwner = nullptr;
    IndexName(component, false);
}

void TComponent::ListenForInserts() {
    if (FListensForInserts) return;
    // Read before the flag is set: the owner lists this component once, so only the step from deaf
    // to hearing is passed up.
    const bool heard = HearsInserts();
    FListensForInserts = true;
    if (!heard && FOwner) FOwner->AddInsertListener(this);
}

// An owner that starts or stops hearing inserts tells its own owner, up the
// chain, so news of a newcomer reaches a listener however deep it is owned.
void TComponent::AddInsertListener(TComponent* component) {
    const bool heard = HearsInserts();
    FInsertListeners.push_back(component);
    if (!heard && FOwner) FOwner->AddInsertListener(this);
}

void TComponent::DropInsertListener(TComponent* component) {
    const auto it = std::find(FInsertListeners.begin(), FInsertListeners.end(), component);
    if (it == FInsertListeners.end()) return;
    FInsertListeners.erase(it);
    if (!HearsInserts() && FOwner) FOwner->DropInsertListener(this);
}

void TComponent::SetReference(bool enable) {
    // An owner on its way out has already lost the fields of its own class.
    if (!FOwner || FName.empty() || FOwner->FComponentState.Contains(csDestroying)) return;
    const TPublishedField* field = FindPublishedField(FOwner->ClassType(), FName);
    if (!field) return;
    // Clearing needs no class test, which a component being destroyed would
    // fail: it has already lost its own class.
    if (!enable) field->Set(FOwner, nullptr);
    else if (InheritsFrom(field->FieldClass)) field->Set(FOwner, this);
}

TComponent* TComponent::FindComponent(const String& name) const {
    if (name.empty() || !FNameIndex) return nullptr;
    const auto it = FNameIndex->Components.find(NameKey(name));
    return it == FNameIndex->Components.end() ? nullptr : it->second;
}

void TComponent::Destroying() {
    // Operator delete, the destructor and an owner's walk all come here; the first one does the
    // work.
    if (FComponentState.Contains(csDestroying)) return;
    StopWorkers();
    FComponentState.Include(csDestroying);
    for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    AddOnce(FFreeNotifies, component);
    AddOnce(component->FFreeNotifies, this);
    // RemoveFreeNotification leaves the flag set. A flag that outlives its links only makes the
    // destructor send a notification that could have been spared.
    FComponentState.Include(csFreeNotification);
    component->FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    EraseOne(FFreeNotifies, component);
    EraseOne(component->FFreeNotifies, this);
}

void TComponent::RemoveNotifications() {
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        // Both sides of the link are cut before the other component is told, so its handler may
        // change either list.
        FFreeNotifies.pop_back();
        EraseOne(other->FFreeNotifies, this);
        other->Notification(this, opRemove);
    }
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    // Forgets the link however the news arrived, so a component that left the owner is not told
    // again when this one goes.
    if (operation == opRemove && component) RemoveFreeNotification(component);
    const std::vector<TComponent*>& told = operation == opInsert ? FInsertListeners : FComponents;
    // A notified component may free others; walk down and re-check the bound.
    for (size_t i = told.size(); i-- > 0;)
        if (i < told.size()) told[i]->Notification(component, operation);
}

void TComponent::GetChildren(const TGetChildProc& proc, TComponent* root) {}

void TComponent::SetDesigning(bool value, bool setChildren) {
    if (value) FComponentState.Include(csDesigning);
    else FComponentState.Exclude(csDesigning);
    // The nested call uses the default setChildren, so the whole subtree follows.
    if (setChildren)
        for (TComponent* c : FComponents) c->SetDesigning(value);
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::ReadState(TReader& reader) { reader.ReadData(this); }

void TComponent::WriteState(TWriter& writer) { writer.WriteData(this); }

TComponent* CreateComponent(TClass c, TComponent* owner) {
    if (!c || !c->InheritsFrom(TComponent::StaticClass())) throw EInvalidCast("Invalid class typecast");
    if (!c->Construct) throw EAbstractError("Abstract Error");
    return static_cast<TComponent*>(c->Construct(owner));
}

namespace {
struct TGlobalFinders {
    std::mutex Lock;
    std::vector<TFindGlobalComponent> Procs;
};

TGlobalFinders& GlobalFinders() {
    // Made at first use, so a registration that runs during static initialization finds it ready.
    static TGlobalFinders finders;
    return finders;
}
}  // namespace

void RegisterFindGlobalComponentProc(TFindGlobalComponent proc) {
    TGlobalFinders& f = GlobalFinders();
    std::lock_guard<std::mutex> guard(f.Lock);
    if (std::find(f.Procs.begin(), f.Procs.end(), proc) == f.Procs.end()) f.Procs.push_back(proc);
}

void UnregisterFindGlobalComponentProc(TFindGlobalComponent proc) {
    TGlobalFinders& f = GlobalFinders();
    std::lock_guard<std::mutex> guard(f.Lock);
    f.Procs.erase(std::remove(f.Procs.begin(), f.Procs.end(), proc), f.Procs.end());
}

TComponent* FindGlobalComponent(const String& name) {
    std::vector<TFindGlobalComponent> procs;
    {
        TGlobalFinders& f = GlobalFinders();
        std::lock_guard<std::mutex> guard(f.Lock);
        // The finders run on a copy, outside the lock, so one may register or unregister finders
        // without a deadlock. They are asked in order of registration and the first hit wins.
        procs = f.Procs;
    }
    for (TFindGlobalComponent proc : procs)
        if (TComponent* c = proc(name)) return c;
    return nullptr;
}
