#pragma once
// TComponent: an object with an owner, a name and a place in a form file. An
// owner frees the components it owns; components that point at each other ask
// to be told when the other goes (FreeNotification), so no pointer dangles.
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "platform/classes/persistent.h"
#include "platform/rtl/set.h"

class TReader;
class TWriter;

enum TComponentStateItem {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance
};
using TComponentState = TSet<TComponentStateItem, 16>;

enum TOperation { opInsert, opRemove };

class TComponent;
using TGetChildProc = std::function<void(TComponent* child)>;

class TComponent : public TPersistent {
    QZ_OBJECT(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* owner);
    // Tells the components that asked (FreeNotification) and the owner's
    // components that this one goes, then frees the components it owns.
    ~TComponent() override;

    // `delete component` (Free) marks the component and those it owns as
    // going away before any destructor runs, so that whatever it frees on
    // the way sees csDestroying. A component's class should have TComponent
    // as its first base.
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* memory) { ::operator delete(memory); }
    static void operator delete(TComponent* component, std::destroying_delete_t) {
        component->Destroying();
        component->BeforeDestruction();
        void* memory = dynamic_cast<void*>(component);
        component->~TComponent();
        ::operator delete(memory);
    }

    // Runs on `delete`, while the whole object (its most derived class
    // included) still exists: where OnDestroy handlers of a form's own methods fire.
    virtual void BeforeDestruction() {}

    TComponent* Owner() const { return FOwner; }
    // Raises EListError "List index out of bounds (%d)" for a bad index.
    TComponent* Components(int index) const;
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }

    const String& Name() const { return FName; }
    // An identifier or empty; unique among the owner's components in any
    // letter case. Raises EComponentError "'%s' is not a valid component name"
    // or "A component named %s already exists".
    virtual void SetName(const String& newName);
    Integer Tag() const { return FTag; }
    void SetTag(Integer value) { FTag = value; }
    TComponentState ComponentState() const { return FComponentState; }

    // Takes `component` from its owner, if any, into this one's components.
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    // An owned component by name (any letter case); null when there is none.
    TComponent* FindComponent(const String& name) const;

    // Marks this component and those it owns as going away.
    void Destroying();
    // Runs once, just before the component is marked as going away: a
    // component whose own thread reads its state stops that thread here.
    virtual void StopWorkers() {}
    // Asks that `component` be told (Notification opRemove) when this one goes.
    // The link works both ways: whichever goes first is forgotten by the other.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Calls `proc` for each component to be written as a child of this one in
    // a form file whose root is `root`. None by default; a form lists the
    // components it owns that have no parent, a control its child controls.
    virtual void GetChildren(const TGetChildProc& proc, TComponent* root);
    // The component this one sits in (a control's parent), if it has one.
    virtual TComponent* GetParentComponent() const { return nullptr; }
    // True for components that sit in a parent component, which form files
    // then write as children of that parent.
    virtual bool HasParent() const { return false; }
    virtual void SetParentComponent(TComponent* value) {}
    // Turns design mode on or off, for the components it owns too by default.
    void SetDesigning(bool value, bool setChildren = true);

    String GetNamePath() const override { return FName; }

    // Writes this component (prefix, class, name, properties, children).
    virtual void WriteState(TWriter& writer);

protected:
    // Called once the whole form this component was read with is read.
    virtual void Loaded();
    // `component` was inserted into or is leaving the owner of this one, or
    // goes away after asking FreeNotification. The default passes the news on
    // to the components this one owns: of a removal to all of them, of an
    // insert to those that listen for inserts.
    virtual void Notification(TComponent* component, TOperation operation);
    // A component whose Notification reads opInsert asks for it here (in its
    // constructor). Its owners tell only such components, and those that own
    // one, of each newcomer: telling every component would cost the square of
    // their count while a form is made.
    void ListenForInserts();
    // Reads this component's properties and children from `reader`.
    virtual void ReadState(TReader& reader);
    // Moves a child (as GetChildren lists it) to position `order`.
    virtual void SetChildOrder(TComponent* child, int order) {}
    // Raises when this component, as owner, would get two components of one name.
    virtual void ValidateRename(TComponent* component, const String& curName, const String& newName);
    TPersistent* GetOwner() const override { return FOwner; }
    void Updating() { FComponentState.Include(csUpdating); }
    void Updated() { FComponentState.Exclude(csUpdating); }

private:
    friend class TReader;
    friend class TWriter;
    friend class TComponentStreaming;

    void Insert(TComponent* component);
    void Remove(TComponent* component);
    // Points (or stops pointing) the owner's published field of this
    // component's name at it.
    void SetReference(bool enable);
    void RemoveNotifications();
    // True when this component or one it owns listens for inserts.
    bool HearsInserts() const { return FListensForInserts || !FInsertListeners.empty(); }
    void AddInsertListener(TComponent* component);
    void DropInsertListener(TComponent* component);
    // Keeps the owned components' names findable without a walk of the list.
    void IndexName(TComponent* component, bool add);

    struct TNameIndex;
    TComponent* FOwner = nullptr;
    String FName;
    Integer FTag = 0;
    TComponentState FComponentState;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    // The owned components that hear inserts, in the order they began to.
    std::vector<TComponent*> FInsertListeners;
    bool FListensForInserts = false;
    std::unique_ptr<TNameIndex> FNameIndex;
};

// Makes a component of class `c` through its virtual constructor. Raises
// EInvalidCast "Invalid class typecast" for a class that is not a component,
// EAbstractError "Abstract Error" for one that cannot be made.
TComponent* CreateComponent(TClass c, TComponent* owner);

// The components known by name outside any owner (forms, data modules), which
// references such as "Form2.Button1" in form files start from. Whoever keeps
// such components registers a function that finds one by name.
using TFindGlobalComponent = TComponent* (*)(const String& name);
void RegisterFindGlobalComponentProc(TFindGlobalComponent proc);
void UnregisterFindGlobalComponentProc(TFindGlobalComponent proc);
TComponent* FindGlobalComponent(const String& name);

// References read from form files that name a component of another root
// ("Form2.Button1") wait until a root of that name is read; a component that
// goes drops its waiting ones.
void RemoveFixupReferences(TComponent* instance);

class TStream;
// Reads `root` from the binary form streams of its class and its ancestors,
// the most distant ancestor's first, each descendant's stream holding only
// what differs ("inherited" components). Loaded runs once on every
// component, after the last stream.
void ReadInheritedComponent(TComponent* root, const std::vector<TStream*>& streams);
