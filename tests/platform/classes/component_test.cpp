#include <gtest/gtest.h>

#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/classes/properties.h"
#include "platform/rtl/exceptions.h"

namespace {

// Remembers the notifications it gets; of inserts only when it listens.
class TWatcher : public TComponent {
    QZ_OBJECT(TWatcher, TComponent)
public:
    explicit TWatcher(TComponent* owner, bool hearInserts = true) : TComponent(owner) {
        if (hearInserts) ListenForInserts();
    }
    std::vector<std::pair<TComponent*, TOperation>> seen;
    TComponent* watched = nullptr;

    void Watch(TComponent* c) {
        watched = c;
        if (c) c->FreeNotification(this);
    }

protected:
    void Notification(TComponent* component, TOperation operation) override {
        inherited::Notification(component, operation);
        seen.emplace_back(component, operation);
        if (operation == opRemove && component == watched) watched = nullptr;
    }
};
QZ_DEFINE_CLASS(TWatcher)

// Records, in a shared log, the state it saw when it went.
class TMortal : public TComponent {
    QZ_OBJECT(TMortal, TComponent)
public:
    TMortal(TComponent* owner, std::vector<String>* log = nullptr) : TComponent(owner), FLog(log) {}
    ~TMortal() override {
        if (FLog) FLog->push_back(Name() + (ComponentState().Contains(csDestroying) ? "" : " alive"));
    }

private:
    std::vector<String>* FLog;
};
QZ_DEFINE_CLASS(TMortal)

// Logs each component it hears going into a log that outlives it.
class TRemovalLogger : public TComponent {
    QZ_OBJECT(TRemovalLogger, TComponent)
public:
    TRemovalLogger(TComponent* owner, std::vector<TComponent*>* heard) : TComponent(owner), FHeard(heard) {}

protected:
    void Notification(TComponent* component, TOperation operation) override {
        inherited::Notification(component, operation);
        if (operation == opRemove) FHeard->push_back(component);
    }

private:
    std::vector<TComponent*>* FHeard;
};
QZ_DEFINE_CLASS(TRemovalLogger)

// Frees components of its owner when it goes, as a parent control frees its
// children before their owner reaches them.
class TChildFreer : public TComponent {
    QZ_OBJECT(TChildFreer, TComponent)
public:
    using TComponent::TComponent;
    ~TChildFreer() override {
        for (TComponent* child : Children) delete child;
    }
    std::vector<TComponent*> Children;
};
QZ_DEFINE_CLASS(TChildFreer)

class TAbstractPart : public TComponent {
    QZ_OBJECT(TAbstractPart, TComponent)
public:
    using TComponent::TComponent;
    virtual void Run() = 0;
};
QZ_DEFINE_CLASS(TAbstractPart)

class TPlainThing : public TPersistent {
    QZ_OBJECT(TPlainThing, TPersistent)
};
QZ_DEFINE_CLASS(TPlainThing)

// A form-like owner with fields that follow its components by name.
class TFieldForm : public TComponent {
    QZ_OBJECT(TFieldForm, TComponent)
public:
    using TComponent::TComponent;
    TWatcher* Watcher1 = nullptr;
    TMortal* Mortal1 = nullptr;
};
QZ_PUBLISHED(TFieldForm, TComponent) {
    field("Watcher1", &T::Watcher1);
    field("Mortal1", &T::Mortal1);
}

TEST(ComponentName, AcceptsIdentifiersOnly) {
    struct TCase {
        const char* name;
        bool valid;
    };
    const TCase cases[] = {
        {"Button1", true},   {"_x", true},        {"a_1_B", true},   {"", true},   {"1Button", false},
        {"Button 1", false}, {"Button.1", false}, {"Bütton", false}, {"-", false},
    };
    for (const TCase& c : cases) {
        TComponent component(nullptr);
        if (c.valid) {
            EXPECT_NO_THROW(component.SetName(c.name)) << c.name;
            EXPECT_EQ(component.Name(), c.name);
            continue;
        }
        try {
            component.SetName(c.name);
            ADD_FAILURE() << "accepted " << c.name;
        } catch (const EComponentError& e) {
            EXPECT_EQ(e.Message(), "'" + String(c.name) + "' is not a valid component name");
            EXPECT_EQ(component.Name(), "");
        }
    }
}

TEST(ComponentName, IsUniqueAmongTheOwnersComponentsInAnyLetterCase) {
    TComponent owner(nullptr);
    TComponent* a = new TComponent(&owner);
    TComponent* b = new TComponent(&owner);
    a->SetName("Edit1");
    try {
        b->SetName("EDIT1");
        FAIL() << "no exception";
    } catch (const EComponentError& e) {
        EXPECT_STREQ(e.what(), "A component named EDIT1 already exists");
    }
    EXPECT_EQ(b->Name(), "");
    a->SetName("edit1");  // a new letter case of its own name is fine
    EXPECT_EQ(a->Name(), "edit1");
    b->SetName("Edit2");
    // Two components without an owner may share a name.
    TComponent lone1(nullptr), lone2(nullptr);
    lone1.SetName("Same");
    EXPECT_NO_THROW(lone2.SetName("Same"));
    // Taking in a component whose name is taken fails and leaves it where it was.
    TComponent other(nullptr);
    TComponent* c = new TComponent(&other);
    c->SetName("Edit2");
    EXPECT_THROW(owner.InsertComponent(c), EComponentError);
    EXPECT_EQ(c->Owner(), &other);
    EXPECT_EQ(owner.ComponentCount(), 2);
}

TEST(ComponentOwnership, OwnerListsFindsAndFreesItsComponents) {
    std::vector<String> log;
    {
        TComponent owner(nullptr);
        TMortal* first = new TMortal(&owner, &log);
        TMortal* second = new TMortal(&owner, &log);
        first->SetName("First");
        second->SetName("Second");
        EXPECT_EQ(owner.ComponentCount(), 2);
        EXPECT_EQ(owner.Components(1), second);
        EXPECT_EQ(owner.FindComponent("second"), second);
        EXPECT_EQ(owner.FindComponent("Third"), nullptr);
        EXPECT_EQ(owner.FindComponent(""), nullptr);
        EXPECT_EQ(first->Owner(), &owner);
        try {
            owner.Components(2);
            FAIL() << "no exception";
        } catch (const EListError& e) {
            EXPECT_STREQ(e.what(), "List index out of bounds (2)");
        }
        delete first;  // Free: leaves its owner's list
        EXPECT_EQ(owner.ComponentCount(), 1);
        EXPECT_EQ(owner.Components(0), second);
    }
    // Each knew it was being destroyed while its own destructor ran.
    EXPECT_EQ(log, (std::vector<String>{"First", "Second"}));
}

TEST(ComponentOwnership, InsertAndRemoveTellTheOwnersComponents) {
    TComponent owner(nullptr);
    TWatcher* watcher = new TWatcher(&owner);
    TComponent* part = new TComponent(&owner);
    ASSERT_EQ(watcher->seen.size(), 1u);
    EXPECT_EQ(watcher->seen[0], std::make_pair(part, opInsert));
    TComponent elsewhere(nullptr);
    elsewhere.InsertComponent(part);  // moves it: removed here first
    EXPECT_EQ(part->Owner(), &elsewhere);
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(watcher->seen.back(), std::make_pair(part, opRemove));
    elsewhere.RemoveComponent(part);
    EXPECT_EQ(part->Owner(), nullptr);
    delete part;
}

// A component that does not listen for inserts is told only of removals; one
// that listens hears of every newcomer to its owner, and to its owner's owner.
TEST(ComponentOwnership, OnlyListenersHearOfInsertsWhereverTheyAreOwned) {
    using TSeen = std::vector<std::pair<TComponent*, TOperation>>;
    TComponent owner(nullptr);
    TWatcher* deaf = new TWatcher(&owner, false);
    TWatcher* listener = new TWatcher(&owner);
    TComponent* middle = new TComponent(&owner);
    TWatcher* inner = new TWatcher(middle);
    TComponent* newcomer = new TComponent(&owner);
    EXPECT_EQ(deaf->seen, TSeen{});
    EXPECT_EQ(listener->seen, (TSeen{{middle, opInsert}, {newcomer, opInsert}}));
    EXPECT_EQ(inner->seen, (TSeen{{newcomer, opInsert}}));
    delete newcomer;
    EXPECT_EQ(deaf->seen, (TSeen{{newcomer, opRemove}}));
    EXPECT_EQ(inner->seen.back(), std::make_pair(newcomer, opRemove));

    // Moved away, a listener hears its new owner's newcomers and no longer
    // the old one's; the one it left behind forwards nothing to it.
    TComponent elsewhere(nullptr);
    elsewhere.InsertComponent(inner);
    inner->seen.clear();
    TComponent* here = new TComponent(&owner);
    TComponent* there = new TComponent(&elsewhere);
    EXPECT_EQ(inner->seen, (TSeen{{there, opInsert}}));
    delete inner;
    // The owners forgot it: a newcomer reaches no freed listener.
    TComponent* late = new TComponent(&elsewhere);
    delete middle;
    delete here;
    delete late;
    EXPECT_EQ(listener->seen.back(), std::make_pair(here, opRemove));
    EXPECT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(elsewhere.ComponentCount(), 1);
    delete there;
}

TEST(FreeNotification, WatcherForgetsAComponentThatGoes) {
    TComponent owner(nullptr);
    TWatcher watcher(nullptr);
    TComponent* source = new TComponent(&owner);
    watcher.Watch(source);
    EXPECT_TRUE(source->ComponentState().Contains(csFreeNotification));
    delete source;
    EXPECT_EQ(watcher.watched, nullptr);
    ASSERT_FALSE(watcher.seen.empty());
    EXPECT_EQ(watcher.seen.back().second, opRemove);
}

TEST(FreeNotification, WorksBothWaysSoNeitherSideKeepsADanglingLink) {
    // The watcher goes first: the watched component must not notify it later.
    TComponent source(nullptr);
    TWatcher* watcher = new TWatcher(nullptr);
    watcher->Watch(&source);
    delete watcher;
    source.SetName("StillFine");  // ASan catches a use of the freed watcher

    // Removing the link stops the notification.
    TWatcher stays(nullptr);
    TComponent* quiet = new TComponent(nullptr);
    stays.Watch(quiet);
    quiet->RemoveFreeNotification(&stays);
    const size_t before = stays.seen.size();
    delete quiet;
    EXPECT_EQ(stays.seen.size(), before);
    EXPECT_NE(stays.watched, nullptr);  // it was never told
}

TEST(FreeNotification, ComponentsOfOneOwnerGoingTogetherClearTheirLinks) {
    TWatcher ofWatcher(nullptr), ofWatched(nullptr);
    auto* owner = new TComponent(nullptr);
    auto* watcher = new TWatcher(owner);
    auto* watched = new TComponent(owner);
    watcher->Watch(watched);
    ofWatcher.Watch(watcher);
    ofWatched.Watch(watched);
    delete owner;  // frees watched first (last in the list), then the watcher
    EXPECT_EQ(ofWatched.watched, nullptr);
    EXPECT_EQ(ofWatcher.watched, nullptr);
    // Both heard of exactly the component each watched.
    EXPECT_EQ(ofWatched.seen, (std::vector<std::pair<TComponent*, TOperation>>{{watched, opRemove}}));
    EXPECT_EQ(ofWatcher.seen, (std::vector<std::pair<TComponent*, TOperation>>{{watcher, opRemove}}));
}

TEST(FreeNotification, AGoingOwnerTellsItsComponentsOnlyOfTheWatchedOnesOthersFree) {
    std::vector<TComponent*> heard;
    TWatcher outside(nullptr);
    auto* owner = new TComponent(nullptr);
    new TRemovalLogger(owner, &heard);
    auto* watched = new TComponent(owner);
    auto* unwatched = new TComponent(owner);
    auto* freer = new TChildFreer(owner);  // last, so the owner frees it first
    freer->Children = {watched, unwatched};
    outside.Watch(watched);
    delete owner;
    EXPECT_EQ(outside.watched, nullptr);
    // The unwatched one goes quietly; telling every component of each one
    // going is what made freeing a big form cost the square of its size.
    EXPECT_EQ(heard, std::vector<TComponent*>{watched});
}

TEST(ComponentState, DesigningSpreadsToOwnedComponentsAndNewcomers) {
    TComponent owner(nullptr);
    TComponent* before = new TComponent(&owner);
    owner.SetDesigning(true);
    EXPECT_TRUE(before->ComponentState().Contains(csDesigning));
    TComponent* after = new TComponent(&owner);
    EXPECT_TRUE(after->ComponentState().Contains(csDesigning));
    owner.SetDesigning(false, false);
    EXPECT_FALSE(owner.ComponentState().Contains(csDesigning));
    EXPECT_TRUE(after->ComponentState().Contains(csDesigning));
}

TEST(ComponentFields, FollowTheOwnedComponentsByName) {
    TFieldForm form(nullptr);
    auto* watcher = new TWatcher(&form);
    EXPECT_EQ(form.Watcher1, nullptr);
    watcher->SetName("Watcher1");
    EXPECT_EQ(form.Watcher1, watcher);
    watcher->SetName("Renamed");
    EXPECT_EQ(form.Watcher1, nullptr);
    watcher->SetName("watcher1");
    EXPECT_EQ(form.Watcher1, watcher);
    // A component of another class does not go into the field of that name.
    auto* wrong = new TWatcher(&form);
    wrong->SetName("Mortal1");
    EXPECT_EQ(form.Mortal1, nullptr);
    delete watcher;
    EXPECT_EQ(form.Watcher1, nullptr);
}

TEST(ComponentClass, MakesComponentsThroughTheClassReference) {
    TComponent owner(nullptr);
    TComponent* made = CreateComponent(TWatcher::StaticClass(), &owner);
    EXPECT_EQ(made->ClassName(), "TWatcher");
    EXPECT_EQ(made->Owner(), &owner);
    EXPECT_EQ(owner.GetNamePath(), "");
    made->SetName("W");
    EXPECT_EQ(made->GetNamePath(), "W");

    try {
        CreateComponent(TPlainThing::StaticClass(), &owner);
        FAIL() << "no exception";
    } catch (const EInvalidCast& e) {
        EXPECT_STREQ(e.what(), "Invalid class typecast");
    }
    EXPECT_THROW(CreateComponent(nullptr, &owner), EInvalidCast);
    EXPECT_THROW(CreateComponent(TAbstractPart::StaticClass(), &owner), EAbstractError);
    EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(GlobalComponents, FoundThroughRegisteredFunctions) {
    static TComponent* known = nullptr;
    TComponent form(nullptr);
    form.SetName("MainForm");
    known = &form;
    const TFindGlobalComponent finder = [](const String& name) -> TComponent* {
        return known && name == known->Name() ? known : nullptr;
    };
    EXPECT_EQ(FindGlobalComponent("MainForm"), nullptr);
    RegisterFindGlobalComponentProc(finder);
    EXPECT_EQ(FindGlobalComponent("MainForm"), &form);
    EXPECT_EQ(FindGlobalComponent("Other"), nullptr);
    UnregisterFindGlobalComponentProc(finder);
    EXPECT_EQ(FindGlobalComponent("MainForm"), nullptr);
    known = nullptr;
}

}  // namespace
