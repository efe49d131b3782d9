/*
 * These tests cover two duties of the links that components carry: the common load pass and the
 * reporting of changes. A link registers when it is made and waits for loading; the first Loaded
 * call on some link then loads the waiting ones, ordered by kind, with application hooks around
 * them. Changes reach OnChange at once, or are held while a global update on QzScreen is open and
 * delivered when the last one closes. The load log, the hooks and the screen's update count are
 * shared by the whole process, so the fixture puts the load state back around each test.
 */
#include <memory>

#include "lib/foundation/runtime/qz_screen.h"
#include "link_test_components.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/clock.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TLinkedComponent)

namespace {

using TStdStringVector = std::vector<std::string>;

class LinkObjects : public ::testing::Test {
protected:
    // The log and the load sequence are global, so each test starts as if no pass had run yet.
    void SetUp() override {
        InitializeQzMain();
        ResetLoadSequence();
        LoadLog().clear();
    }
    // The hooks and the exception handler often capture a test's local variables by reference, so
    // they must not stay installed for the next test.
    void TearDown() override {
        SetLoadSequenceHooks({});
        Application->OnException = nullptr;
    }

    // The component has no owner; the fixture keeps it. The returned pointer stays valid while the
    // vector grows, because only the unique_ptr moves, and it ends when a test erases the entry.
    TLinkedComponent* Make(const String& name, Integer kind) {
        Owned.push_back(std::make_unique<TLinkedComponent>(nullptr, kind));
        Owned.back()->SetName(name);
        return Owned.back().get();
    }

    std::vector<std::unique_ptr<TLinkedComponent>> Owned;
};

TEST_F(LinkObjects, TheFirstLoadedLoadsEveryWaitingLinkKindByKindNewestFirst) {
    // The kinds are deliberately mixed, so the order of creation cannot pass for the load order.
    // The expected order is 2, 3, 1, 4, 5, 6, 7, 8, 0, and within a kind the newer one comes
    // first, as with s2b before s2a.
    for (const auto& [name, kind] : std::vector<std::pair<String, Integer>>{{"p0a", 0},
                                                                            {"c7a", 7},
                                                                            {"s2a", 2},
                                                                            {"a1", 1},
                                                                            {"i3a", 3},
                                                                            {"s2b", 2},
                                                                            {"t8", 8},
                                                                            {"f6", 6},
                                                                            {"r5", 5},
                                                                            {"v4", 4},
                                                                            {"i3b", 3},
                                                                            {"p0b", 0},
                                                                            {"c7b", 7}})
        Make(name, kind);
    // The call comes from "c7a", which gets no priority: it sets off the pass for all the links
    // and is itself loaded only when kind 7 has its turn.
    Owned[1]->Link().Loaded();

    // Kind 0 packages are loaded by their owners' own order: no load callback.
    const TStdStringVector expected = {"loaded s2b", "fire s2b", "loaded s2a", "fire s2a", "loaded i3b", "fire i3b",
                                       "loaded i3a", "fire i3a", "loaded a1",  "fire a1",  "loaded v4",  "fire v4",
                                       "loaded r5",  "fire r5",  "loaded f6",  "fire f6",  "loaded c7b", "fire c7b",
                                       "loaded c7a", "fire c7a", "loaded t8",  "fire t8",  "loaded p0b", "loaded p0a"};
    EXPECT_EQ(LoadLog(), expected);
    for (const auto& c : Owned) EXPECT_FALSE(IsLinkWaitingForLoad(&c->Link())) << c->Name();

    LoadLog().clear();
    // Nobody is waiting any more, so a further call loads nothing twice.
    Owned[0]->Link().Loaded();
    EXPECT_TRUE(LoadLog().empty());
}

TEST_F(LinkObjects, AComponentMadeLaterWaitsForTheNextLoadedOfAnyLink) {
    TLinkedComponent* first = Make("first", lnkControl);
    first->Link().Loaded();
    TLinkedComponent* later = Make("later", lnkControl);
    EXPECT_TRUE(IsLinkWaitingForLoad(&later->Link()));
    LoadLog().clear();
    // The link that calls is already loaded and only sets off the pass; the log shows the newcomer
    // alone.
    first->Link().Loaded();
    EXPECT_EQ(LoadLog(), (TStdStringVector{"loaded later", "fire later"}));
}

TEST_F(LinkObjects, ReactivatingOrChangingTheKindMakesALinkWaitAgain) {
    TLinkedComponent* a = Make("a", lnkControl);
    TLinkedComponent* b = Make("b", lnkControl);
    a->Link().Loaded();
    ASSERT_FALSE(IsLinkWaitingForLoad(&a->Link()));

    a->Link().SetActive(false);
    EXPECT_FALSE(IsLinkRegistered(&a->Link()));
    // Activating registers the link anew, so it waits again although it was loaded before.
    a->Link().SetActive(true);
    EXPECT_TRUE(IsLinkWaitingForLoad(&a->Link()));

    // On an active link, a change of kind also means a new registration, and with it a new load.
    b->Link().SetKind(lnkStrings);
    EXPECT_TRUE(IsLinkWaitingForLoad(&b->Link()));
    const std::vector<TQzLinkEvt*> links = AllLinks();
    // Other links may exist in the process, so only a minimum is required, and it also makes the
    // call to back() valid.
    ASSERT_GE(links.size(), 2u);
    EXPECT_EQ(links.back(), &b->Link());  // registered again at the end

    LoadLog().clear();
    b->Link().Loaded();
    // The strings kind comes before the control kind, so "b" leads; "a" is loaded a second time
    // because of its reactivation.
    EXPECT_EQ(LoadLog(), (TStdStringVector{"loaded b", "fire b", "loaded a", "fire a"}));
}

TEST_F(LinkObjects, AnInactiveLinkHearsNothingAndWaitsForNoLoad) {
    TLinkedComponent* c = Make("c", lnkControl);
    c->Link().SetActive(false);
    EXPECT_FALSE(IsLinkRegistered(&c->Link()));
    EXPECT_FALSE(IsLinkWaitingForLoad(&c->Link()));
    c->Link().SetKind(lnkTimer);  // an inactive link only takes the kind
    EXPECT_EQ(c->Link().Kind(), lnkTimer);
    EXPECT_FALSE(IsLinkRegistered(&c->Link()));
}

TEST_F(LinkObjects, CancelFirstLoadTakesTheLinkOutOfTheNextPass) {
    TLinkedComponent* a = Make("a", lnkControl);
    TLinkedComponent* b = Make("b", lnkControl);
    // Only the waiting ends. The link stays registered and so keeps its place among the links.
    b->Link().CancelFirstLoad();
    a->Link().Loaded();
    EXPECT_EQ(LoadLog(), (TStdStringVector{"loaded a", "fire a"}));
    EXPECT_TRUE(IsLinkRegistered(&b->Link()));
}

TEST_F(LinkObjects, TheFirstTimeEventsFireOncePerStartSequence) {
    int initLoaded = 0;
    int beforeLoaded = 0;
    int applications = 0;
    // The first hook runs at every pass, whereas the last two run once per sequence: "init" before
    // the first component is loaded and "before" after the last one.
    SetLoadSequenceHooks({[&](TCustomForm*) { ++applications; }, nullptr,
                          [&](bool&) {
                              ++initLoaded;
                              LoadLog().push_back("init");
                          },
                          [&](bool&) {
                              ++beforeLoaded;
                              LoadLog().push_back("before");
                          }});
    UInt64 now = 5000;
    // A clock under the test's control makes the finish tick predictable: the first pass records
    // 5000, and the second pass at 9000 must not overwrite it.
    SetTickCountSource([&] { return now; });

    Make("x", lnkControl)->Link().Loaded();
    EXPECT_EQ(LoadLog(), (TStdStringVector{"init", "loaded x", "fire x", "before"}));
    EXPECT_EQ(LoadFinishTick(), 5000u);

    now = 9000;
    Make("y", lnkControl)->Link().Loaded();
    EXPECT_EQ(initLoaded, 1);
    EXPECT_EQ(beforeLoaded, 1);
    EXPECT_EQ(applications, 2);  // asked at every pass; it makes one only when none exists
    EXPECT_EQ(LoadFinishTick(), 5000u);

    // After the reset, the next pass counts as a first one again: both events fire a second time
    // and the tick moves to 9000.
    ResetLoadSequence();  // the last application component went
    Make("z", lnkControl)->Link().Loaded();
    EXPECT_EQ(initLoaded, 2);
    EXPECT_EQ(beforeLoaded, 2);
    EXPECT_EQ(LoadFinishTick(), 9000u);
    // The source refers to the local variable now, and TearDown does not remove it, so it has to
    // go before the test returns.
    SetTickCountSource(nullptr);
}

TEST_F(LinkObjects, AtDesignTimeNoApplicationStepRunsButTheLinksStillLoadInOrder) {
    bool anyHook = false;
    SetLoadSequenceHooks({[&](TCustomForm*) { anyHook = true; }, [&](TCustomForm*) { anyHook = true; },
                          [&](bool&) { anyHook = true; }, [&](bool&) { anyHook = true; }});
    TLinkedComponent* control = Make("control", lnkControl);
    TLinkedComponent* strings = Make("strings", lnkStrings);
    // Both components are marked before the pass starts, because the pass decides by this state
    // whether the hooks run.
    control->SetDesigning(true);
    strings->SetDesigning(true);
    control->Link().Loaded();
    EXPECT_FALSE(anyHook);
    EXPECT_EQ(LoadLog(), (TStdStringVector{"loaded strings", "fire strings", "loaded control", "fire control"}));
}

TEST_F(LinkObjects, AnErrorOfOneComponentIsReportedAndTheOthersStillLoad) {
    std::vector<String> reported;
    Application->OnException = [&](TObject* sender, Exception* e) {
        reported.push_back(static_cast<TComponent*>(sender)->Name() + ": " + e->Message());
    };
    TLinkedComponent* a = Make("a", lnkControl);
    TLinkedComponent* b = Make("b", lnkControl);
    // "b" is newer and so loads first, which puts the error ahead of "a". Its "loaded" entry is
    // written before the error, but "fire b" never follows.
    b->WhileLoading = [] { throw Exception("broken"); };
    a->Link().Loaded();
    EXPECT_EQ(reported, (std::vector<String>{"b: broken"}));
    EXPECT_EQ(LoadLog(), (TStdStringVector{"loaded b", "loaded a", "fire a"}));
    // The failed component is not kept for another try; it counts as done with this pass.
    EXPECT_FALSE(IsLinkWaitingForLoad(&b->Link()));
}

TEST_F(LinkObjects, AComponentFreedByAnotherOneWhileLoadingIsSkipped) {
    TLinkedComponent* victim = Make("victim", lnkControl);
    TLinkedComponent* killer = Make("killer", lnkControl);
    // The first entry is the victim, whose own Loaded call is still running further up the stack.
    // The pass must therefore check that a link still exists before each use, including the one
    // that started it.
    killer->WhileLoading = [&] { Owned.erase(Owned.begin()); };
    victim->Link().Loaded();
    EXPECT_EQ(LoadLog(), (TStdStringVector{"loaded killer", "fire killer"}));
}

TEST_F(LinkObjects, AnErrorOfTheFirstTimeEventEndsThePassAndTravelsOn) {
    SetLoadSequenceHooks({nullptr, nullptr, [](bool&) { throw Exception("no start"); }, nullptr});
    TLinkedComponent* c = Make("c", lnkControl);
    EXPECT_THROW(c->Link().Loaded(), Exception);
    EXPECT_TRUE(LoadLog().empty());
    // The pass is over: the next Loaded runs one.
    c->Link().Loaded();
    EXPECT_EQ(LoadLog(), (TStdStringVector{"loaded c", "fire c"}));
}

using LinkObjectsDeathTest = LinkObjects;

TEST_F(LinkObjectsDeathTest, TerminatingInInitLoadedLoadsNothingSilencesTheOpenFormsAndEndsEveryLaterLoad) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The child exits with 0 only if all of this holds: nothing was loaded in either pass, "c"
    // still waits, the form's OnDestroy did not run, and a WM_QUIT message is queued.
    // ResetLoadSequence in between shows that the request to terminate survives a new sequence.
    EXPECT_EXIT(
        {
            UseHeadlessBackend();
            TForm* open = CreateNewForm<TForm>(nullptr);
            bool handlerRan = false;
            open->OnDestroy = [&](TObject*) { handlerRan = true; };
            SetLoadSequenceHooks({nullptr, nullptr, [](bool& terminate) { terminate = true; }, nullptr});
            TLinkedComponent* c = Make("c", lnkControl);
            c->Link().Loaded();
            const bool nothingLoaded = LoadLog().empty() && LoadTerminateRequested();
            ResetLoadSequence();
            c->Link().Loaded();
            delete open;
            MSG quit;
            const bool terminating = PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
            std::exit(nothingLoaded && LoadLog().empty() && IsLinkWaitingForLoad(&c->Link()) && !handlerRan &&
                              terminating
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Changes and global updates.

class LinkChanges : public LinkObjects {
protected:
    // The base setup has to come first, since it starts the library before a component is made.
    // The handler also checks that the sender is the link and not its component.
    void SetUp() override {
        LinkObjects::SetUp();
        Component = Make("c", lnkControl);
        Component->Link().OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, &Component->Link());
            ++Changes;
        };
    }
    TLinkedComponent* Component = nullptr;
    int Changes = 0;
};

TEST_F(LinkChanges, AChangeFiresAtOnceOutsideAnyUpdate) {
    Component->Link().Change();
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Component->Link().ChangePending());
}

// A link's own update discards changes, unlike a global one, which keeps them for later. Nothing
// is pending after EndUpdate, so FlushChange has nothing to deliver either.
TEST_F(LinkChanges, AChangeDuringTheLinksOwnUpdateIsDropped) {
    TQzLinkEvt& link = Component->Link();
    link.BeginUpdate();
    link.Changed(nullptr);
    EXPECT_TRUE(link.IsUpdating());
    link.EndUpdate();
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(link.ChangePending());
    link.FlushChange();
    EXPECT_EQ(Changes, 0);
}

TEST_F(LinkChanges, ChangesDuringGlobalUpdatesFireOnceWhenTheLastCloses) {
    QzScreen->BeginUpdate();
    // Updates nest: the first EndUpdate takes the count from 2 to 1 and must not deliver. The
    // second brings it to 0, and the two changes arrive as one event.
    QzScreen->BeginUpdate();
    Component->Link().Change();
    Component->Link().Change();
    EXPECT_TRUE(Component->Link().ChangePending());
    QzScreen->EndUpdate();
    EXPECT_EQ(Changes, 0);
    QzScreen->EndUpdate();
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Component->Link().ChangePending());
}

TEST_F(LinkChanges, AnInactiveLinkFiresEvenDuringAGlobalUpdate) {
    // An inactive link is not registered, so its change is delivered at once and not held, and
    // closing the update adds no second event.
    Component->Link().SetActive(false);
    QzScreen->BeginUpdate();
    Component->Link().Change();
    EXPECT_EQ(Changes, 1);
    QzScreen->EndUpdate();
    EXPECT_EQ(Changes, 1);
}

TEST_F(LinkChanges, EndUpdateWithoutBeginUpdateLeavesTheCountsAtZero) {
    // A count that went down to -1 would make the next BeginUpdate bring it only to 0, and changes
    // would no longer be held back.
    Component->Link().EndUpdate();
    EXPECT_EQ(Component->Link().UpdateCount(), 0);
    QzScreen->EndUpdate();
    EXPECT_EQ(QzScreen->UpdateCount(), 0);
    EXPECT_TRUE(QzScreen->CanUpdate());
    Component->Link().Change();
    EXPECT_EQ(Changes, 1);
}

TEST_F(LinkChanges, ARaisingChangeCallbackEndsTheFlushCleanly) {
    Component->Link().OnChange = [](TObject*) { throw Exception("bad change"); };
    QzScreen->BeginUpdate();
    Component->Link().Change();
    // The error passes through EndUpdate to the caller. The flushing state must be cleared on the
    // way out, because updates opened during a flush are ignored and later ones would then never
    // hold anything back.
    EXPECT_THROW(QzScreen->EndUpdate(), Exception);
    EXPECT_FALSE(QzScreen->Flushing());
    EXPECT_EQ(QzScreen->UpdateCount(), 0);
    // Still pending: the callback did not complete.
    EXPECT_TRUE(Component->Link().ChangePending());
}

TEST_F(LinkChanges, AComponentFreedByItsOwnChangeCallbackIsLeftAlone) {
    TLinkedComponent* other = Make("other", lnkControl);
    int otherChanges = 0;
    other->Link().OnChange = [&](TObject*) { ++otherChanges; };
    // The callback frees its own component and the other pending one.
    Component->Link().OnChange = [this](TObject*) {
        ++Changes;
        // This destroys both links, among them the one whose handler is running, so the count goes
        // up first and nothing captured is read afterwards. The flush must likewise not touch
        // either link again.
        Owned.clear();
    };
    QzScreen->BeginUpdate();
    Component->Link().Change();
    other->Link().Change();
    QzScreen->EndUpdate();
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(otherChanges, 0);  // gone before its turn
    EXPECT_FALSE(QzScreen->Flushing());
}

TEST_F(LinkChanges, UpdatesOpenedWhileFlushingAreIgnored) {
    Component->Link().OnChange = [this](TObject*) {
        ++Changes;
        // There is no matching EndUpdate. Were the call counted, the screen would stay in an
        // update after the flush, and the count checked below would be 1.
        QzScreen->BeginUpdate();  // ignored: the flush is running
    };
    QzScreen->BeginUpdate();
    Component->Link().Change();
    QzScreen->EndUpdate();
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(QzScreen->UpdateCount(), 0);
}

TEST(LinkUpdating, ANullLinkCountsAsUpdating) { EXPECT_TRUE(IsLinkUpdating(nullptr)); }

}  // namespace
