/*
 * These tests check how references to named colour, font and background sets find their set in the
 * active display package, and what they show when no set has their name. A reference looks for its
 * own name first and then goes to a default set, which can in turn be redefined by a package set
 * of the default's name. Adding, changing, freeing or renaming sets must reach the references
 * concerned through OnChange, and the others must stay quiet. The fixture supplies the package and
 * the active host, and TChangeCounter counts the events. The later tests cover copying, streaming
 * of the name and a first use in a fresh process.
 */
#include "lib/foundation/packages/display_fixture.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/library_startup.h"
#include "platform/classes/filer.h"
#include "platform/graphics/graphics_objects.h"

namespace {

// The display package of the active application holds the sets the
// references resolve to.
class SetReferences : public DisplayTest {
protected:
    TTestDisplayHost FHost{FDisplay};

    // The set joins the package before it gets its colour, so a reference that was waiting for the
    // name hears of two changes. The counts of 2 in the tests below rest on this order.
    TQzPkgDisplaySetColor* AddColor(const String& name, TColor color) {
        TQzPkgDisplaySetColor* set = FDisplay->SetsColor().Add(name);
        set->SetColor(color);
        return set;
    }
};

// Counts the OnChange events of a reference.
struct TChangeCounter {
    // The handler replaces the one the reference had and keeps the counter's address, so a counter
    // must not move while its reference can still fire.
    explicit TChangeCounter(TQzSetReference& ref) {
        ref.OnChange = [this](TObject*) { ++Count; };
    }
    int Count = 0;
};

TEST_F(SetReferences, NamesResolveWithoutRegardToCaseAndFallBackOtherwise) {
    AddColor("sc01", clRed);
    // This set is here to be missed: if "<Default>" were looked up like another name, the last
    // three cases would show lime instead of black.
    AddColor("<Default>", clLime);
    struct TCase {
        const char* name;
        TColor expected;
    };
    const TCase cases[] = {
        {"sc01", clRed},        {"SC01", clRed}, {"Sc01", clRed},  {" sc01", clBlack},  // blanks belong to the name
        {"sc02", clBlack},      {"", clBlack},   {"   ", clBlack}, {"<Default>", clBlack}, {" <default> ", clBlack},
        {"<DEFAULT>", clBlack},  // never the set of that name
    };
    for (const TCase& c : cases) {
        TQzSetColor ref;
        ref.SetName(c.name);
        EXPECT_EQ(ref.GetColor(), c.expected) << '"' << c.name << '"';
    }
}

TEST_F(SetReferences, AFallbackThatThePackageRedefinesShowsTheRedefinition) {
    // The reference gets a default set of its own here, so an unknown name shows that set's white
    // and not the black of a reference made without one.
    TQzSetColor ref(FindDefaultSetColor("Dft_ColLight"));
    ref.SetName("missing");
    EXPECT_EQ(ref.GetColor(), clWhite);
    TChangeCounter counter(ref);
    // The name is written in capitals to show that a default set, too, is matched without regard
    // to case. The one event comes from the addition alone, as no colour has been set yet.
    TQzPkgDisplaySetColor* redefinition = FDisplay->SetsColor().Add("DFT_COLLIGHT");
    EXPECT_EQ(counter.Count, 1);
    EXPECT_EQ(ref.GetSet(), redefinition);
    redefinition->SetColor(clAqua);
    EXPECT_EQ(counter.Count, 2);  // the redefinition's colour reaches it too
    EXPECT_EQ(ref.GetColor(), clAqua);
    EXPECT_EQ(FindDefaultSetColor("Dft_ColLight")->GetColor(), clAqua);
}

TEST_F(SetReferences, ColoursFoundByIndexFollowTheirNamedSetsAndRedefinitions) {
    struct TCase {
        TDefaultColorId id;
        const char* name;
        TColor redefined;
    };
    const TCase cases[] = {
        {dciColShadow, "Dft_ColShadow", clRed},          {dciColBox, "Dft_ColBox", clLime},
        {dci3DMLight, "Dft_3DMLight", clBlue},           {dci3DLight, "Dft_3DLight", clYellow},
        {dci3DShadow, "Dft_3DShadow", clFuchsia},        {dciTextDisLight, "Dft_TextDisLight", clAqua},
        {dciTextDisShadow, "Dft_TextDisShadow", clTeal},
    };
    for (const TCase& c : cases) {
        // Each default is compared before its own redefinition but after those of the cases above
        // it. When "Dft_ColBox" is checked, "Dft_ColShadow" is already red, so a redefinition that
        // leaked into other defaults would fail here.
        EXPECT_EQ(DefaultColor(c.id), FindDefaultSetColor(c.name)->OwnColor()) << c.name;
        AddColor(c.name, c.redefined);
    }
    for (const TCase& c : cases) {
        EXPECT_EQ(DefaultColor(c.id), c.redefined) << c.name;
        // The second argument must not win over a redefinition; clBlack is none of the redefined
        // colours, so a mix-up would show.
        EXPECT_EQ(DefaultColor(c.id, clBlack), c.redefined) << c.name;
    }
}

TEST_F(SetReferences, ADisplayFontSetNamedDftFontChangesEveryFallingBackFont) {
    // The second argument true gives the reference the name "<Default>", which leaves it on its
    // default set.
    TQzSetFont ref(nullptr, true);
    EXPECT_EQ(ref.GetFont(), LibraryFont());
    TQzPkgDisplaySetFont* set = FDisplay->SetsFont().Add("Dft_Font");
    set->Font().SetName("Courier New");
    EXPECT_EQ(ref.GetFont(), &set->Font());
    EXPECT_EQ(ref.GetFont()->Name(), "Courier New");
    // Deleting a set also takes it out of its package. The reference must let go of the set's font
    // at that moment, or the next GetFont would return a pointer into freed memory.
    delete set;
    EXPECT_EQ(ref.GetFont(), LibraryFont());
}

TEST_F(SetReferences, WithoutAnActiveApplicationTheDefaultsOwnValuesAreUsed) {
    AddColor("sc01", clRed);
    TQzSetColor ref;
    ref.SetName("sc01");
    EXPECT_TRUE(ref.IsDefined());
    // Without an active host there is no package to search, so even a name that was just resolved
    // counts as undefined and GetSet gives null.
    SetActiveDisplayHost(nullptr);
    EXPECT_FALSE(ref.IsDefined());
    EXPECT_EQ(ref.GetSet(), nullptr);
    EXPECT_EQ(ref.GetColor(), clBlack);
    TQzSetBackGround back;
    EXPECT_EQ(back.GetColor(), clBtnFace);  // "Dft_BackGround"
    EXPECT_TRUE(back.IsPlain());
    // The reference finds its set again without a new SetName, so a change of host has to make the
    // existing references look again.
    SetActiveDisplayHost(&FHost);
    EXPECT_EQ(ref.GetColor(), clRed);
}

TEST_F(SetReferences, RenamingInOtherCaseKeepsTheResolutionQuietly) {
    TQzPkgDisplaySetColor* set = AddColor("sc01", clRed);
    TQzSetColor ref;
    ref.SetName("sc01");
    TChangeCounter counter(ref);
    EXPECT_EQ(ref.GetSet(), set);
    // A name that differs only in case finds the same set. The new spelling is kept, but there is
    // nothing to report, so the counter stays at 0.
    ref.SetName("SC01");
    EXPECT_EQ(ref.Name(), "SC01");
    EXPECT_TRUE(ref.Resolved());
    EXPECT_EQ(counter.Count, 0);
    // No set is called "sc02", so the reference drops from red to its fallback, and that is the
    // one change counted.
    ref.SetName("sc02");
    EXPECT_FALSE(ref.Resolved());
    EXPECT_EQ(counter.Count, 1);
}

TEST_F(SetReferences, AnAddedSetIsPickedUpAndOnlyItsReferencesHearOfIt) {
    TQzSetColor wanted;
    wanted.SetName("sc05");
    TQzSetColor other;
    other.SetName("sc06");
    EXPECT_EQ(wanted.GetColor(), clBlack);
    EXPECT_EQ(other.GetColor(), clBlack);
    TChangeCounter wantedChanges(wanted);
    TChangeCounter otherChanges(other);
    AddColor("sc05", clYellow);
    EXPECT_EQ(wantedChanges.Count, 2);  // the set added, then its colour
    EXPECT_EQ(otherChanges.Count, 0);
    EXPECT_EQ(wanted.GetColor(), clYellow);
}

// Freeing most of a form's references, in any order, leaves the others
// registered: they still hear of their set, as does one made afterwards.
TEST_F(SetReferences, ReferencesLeftWhenMostAreFreedStillHearOfTheirSet) {
    // Holding the references by pointer keeps each at its address while the vector grows and lets
    // the test free them one by one.
    std::vector<std::unique_ptr<TQzSetColor>> refs;
    for (int i = 0; i < 12; ++i) {
        refs.push_back(std::make_unique<TQzSetColor>());
        // Indexes 0, 3, 6 and 9 wait for "sc07" and the other eight for "sc08".
        refs.back()->SetName(i % 3 == 0 ? "sc07" : "sc08");
    }
    // This frees exactly the eight references to "sc08", jumping between both ends, so that
    // removal from the middle of the registrations is covered as well as removal at the edges.
    for (int i : {1, 10, 4, 7, 2, 11, 5, 8}) refs[i].reset();
    TQzSetColor later;
    later.SetName("sc07");
    // The counters are on the heap because each handler holds its counter's address, which a
    // vector of plain counters would change as it grows.
    std::vector<std::unique_ptr<TChangeCounter>> counters;
    for (int i : {0, 3, 6, 9}) counters.push_back(std::make_unique<TChangeCounter>(*refs[i]));
    TChangeCounter laterChanges(later);
    AddColor("sc07", clYellow);
    for (int i : {0, 3, 6, 9}) EXPECT_EQ(refs[i]->GetColor(), clYellow) << i;
    for (const auto& counter : counters) EXPECT_EQ(counter->Count, 2);
    EXPECT_EQ(laterChanges.Count, 2);
    EXPECT_EQ(later.GetColor(), clYellow);
}

// A fallback that the package redefines is a set as well; the reference
// still looks for its own name when sets are added.
TEST_F(SetReferences, AReferenceOnARedefinedFallbackPicksUpItsOwnSetWhenAdded) {
    // "Dft_ColBox" is the default set of colour references made without one, so both references
    // below land on this redefinition.
    TQzPkgDisplaySetColor* redefinition = AddColor("Dft_ColBox", clPurple);
    TQzSetColor ref;
    ref.SetName("sc07");
    TQzSetColor named(nullptr, true);
    EXPECT_EQ(ref.GetSet(), redefinition);
    EXPECT_EQ(named.GetSet(), redefinition);
    TChangeCounter changes(ref);
    TChangeCounter namedChanges(named);
    // The addition may make the reference look for "sc07" again, but the answer is still the
    // redefinition, and an unchanged result must not fire.
    AddColor("sc08", clGreen);
    EXPECT_EQ(changes.Count, 0);  // its set stays the same
    EXPECT_TRUE(ref.Resolved());
    // The reference already counts as resolved through its fallback. If that were enough to stop
    // looking, its own set would be missed.
    TQzPkgDisplaySetColor* own = AddColor("SC07", clYellow);
    EXPECT_EQ(changes.Count, 2);  // the set added, then its colour
    EXPECT_EQ(ref.GetSet(), own);
    EXPECT_EQ(ref.GetColor(), clYellow);
    AddColor("<Default>", clLime);
    EXPECT_EQ(namedChanges.Count, 0);  // "<Default>" never names a set
    EXPECT_EQ(named.GetSet(), redefinition);
}

TEST_F(SetReferences, ARemovedSetLetsItsReferencesFallBack) {
    TQzPkgDisplaySetBackGround* set = FDisplay->SetsBackGround().Add("sb01");
    set->SetColor(clNavy);
    set->SetStyle(5);
    // The fallback is the hint background, whose own colour is clInfoBk and whose style is plain.
    // Both differ from the navy and style 5 of the set, so the fallback can be told from the set.
    TQzSetBackGround ref(FindDefaultSetBackGround("Dft_HintBG"));
    ref.SetName("sb01");
    EXPECT_EQ(ref.GetColor(), clNavy);
    EXPECT_FALSE(ref.IsPlain());
    TChangeCounter counter(ref);
    // Deleting the set causes one event, and by then the reference must already have left the set.
    delete set;
    EXPECT_EQ(counter.Count, 1);
    EXPECT_EQ(ref.GetColor(), clInfoBk);
    EXPECT_TRUE(ref.IsPlain());
}

// A default set that loses its redefinition takes the references that fall
// back on it along.
TEST_F(SetReferences, InvalidatingADefaultSetReachesItsDependents) {
    TQzPkgDisplaySetColor* redefinition = AddColor("Dft_ColBox", clPurple);
    TQzSetColor ref;
    EXPECT_EQ(ref.GetColor(), clPurple);
    EXPECT_EQ(ref.GetSet(), redefinition);
    TQzSetColor* fallback = ref.DefaultSet();
    ASSERT_EQ(fallback, GlobalDefaultSetColor());
    // The redefinition still exists here, so the reference loses its resolution through this call
    // alone, passed on from the default set it depends on.
    fallback->SetResolved(false);
    EXPECT_FALSE(ref.Resolved());
    // With the redefinition gone, the next lookup finds neither a set of the reference's name nor
    // one for the default, and the default's own black is left.
    delete redefinition;
    EXPECT_EQ(ref.GetColor(), clBlack);
}

TEST_F(SetReferences, DefaultSetsAndDefaultNames) {
    TQzSetBackGround ref(nullptr, true);
    EXPECT_EQ(ref.Name(), "<Default>");
    EXPECT_EQ(ref.DefaultSet(), GlobalDefaultSetBackGround());
    TChangeCounter counter(ref);
    ref.SetDefaultSet(FindDefaultSetBackGround("Dft_BGBlack"));
    EXPECT_EQ(counter.Count, 1);
    EXPECT_EQ(ref.GetColor(), clBlack);
    // Null does not leave the reference without a fallback; it selects the global default set
    // again.
    ref.SetDefaultSet(nullptr);
    EXPECT_EQ(ref.DefaultSet(), GlobalDefaultSetBackGround());
    ref.SetDefaultName(false);
    EXPECT_EQ(ref.Name(), "");
    ref.SetDefaultName(true);
    EXPECT_EQ(ref.Name(), "<Default>");
    // One event was counted after the first SetDefaultSet, so the three calls since then have
    // added just one.
    EXPECT_EQ(counter.Count, 2);
}

TEST_F(SetReferences, AssignCopiesNameAndResolution) {
    AddColor("sc01", clRed);
    TQzSetFont source;
    source.SetName("sf01");
    source.SetScaleNum(3);
    source.SetScaleDen(2);
    TQzSetFont copy(FindDefaultSetFont("Dft_Font"));
    TChangeCounter counter(copy);
    // The name and both scale values change in this call, yet the reference reports them as a
    // single change.
    copy.Assign(&source);
    EXPECT_EQ(copy.Name(), "sf01");
    EXPECT_EQ(copy.ScaleNum(), 3);
    EXPECT_EQ(copy.ScaleDen(), 2);
    EXPECT_EQ(counter.Count, 1);
    // Only the case differs now, so the second Assign copies the spelling without an event, as
    // SetName does.
    source.SetName("SF01");
    copy.Assign(&source);
    EXPECT_EQ(copy.Name(), "SF01");
    EXPECT_EQ(counter.Count, 1);
    TQzSetColor color;
    // The source must be a reference of a matching class; a colour reference is refused with an
    // exception.
    EXPECT_THROW(copy.Assign(&color), Exception);
}

TEST_F(SetReferences, CreateForSetDrawsThatSet) {
    TQzPkgDisplaySetFont* set = FDisplay->SetsFont().Add("sf09");
    // The reference takes its name from the set and is resolved at once. GetFont gives the set's
    // own font object, not a copy, so the set has to outlive its use.
    const std::unique_ptr<TQzSetFont> ref = TQzSetFont::CreateForSet(set);
    EXPECT_EQ(ref->Name(), "sf09");
    EXPECT_TRUE(ref->Resolved());
    EXPECT_EQ(ref->GetFont(), &set->Font());
    EXPECT_EQ(ref->DefaultSet(), GlobalDefaultSetFont());
}

// The filer sees "Name" and whether it would be written.
class TNameFiler : public TFiler {
public:
    // Nothing passes through the buffer or the stream: the overrides below ignore the read and
    // write callbacks and only note whether "Name" has data.
    explicit TNameFiler(TStream& stream) : TFiler(stream, 16) {}
    void DefineProperty(const String& name, std::function<void(TReader&)>, std::function<void(TWriter&)>,
                        bool hasData) override {
        if (name == "Name") Stored = hasData;
    }
    void DefineBinaryProperty(const String&, std::function<void(TStream&)>, std::function<void(TStream&)>,
                              bool) override {}
    void FlushBuffer() override {}
    bool Stored = false;
};

class TStreamedSetColor : public TQzSetColor {
public:
    using TQzSetColor::TQzSetColor;
    // This runs the reference's own DefineProperties against the recording filer. The result is
    // also false when "Name" is never offered, and a null ancestor stands for streaming without
    // one.
    bool NameStored(TPersistent* ancestor = nullptr) {
        TMemoryStream stream;
        TNameFiler filer(stream);
        filer.SetAncestor(ancestor);
        DefineProperties(filer);
        return filer.Stored;
    }
};

TEST_F(SetReferences, NameIsStoredOnlyWhenItDiffersFromItsDefault) {
    struct TCase {
        bool useDefaultName;
        const char* name;
        bool stored;
    };
    // The flag decides which name counts as the default: "<Default>" when true, the empty name
    // when false. The comparison minds case, so "<default>" is stored although lookups ignore
    // case.
    const TCase cases[] = {
        {true, "<Default>", false}, {true, "<default>", true}, {true, "", true},
        {false, "", false},         {false, "sc01", true},     {false, "<Default>", true},
    };
    for (const TCase& c : cases) {
        TStreamedSetColor ref(nullptr, c.useDefaultName);
        ref.SetName(c.name);
        EXPECT_EQ(ref.NameStored(), c.stored) << c.useDefaultName << " '" << c.name << "'";
    }
    TStreamedSetColor ref;
    ref.SetName("sc01");
    TQzSetColor sameName;
    sameName.SetName("sc01");
    TQzSetColor otherCase;
    otherCase.SetName("SC01");
    TQzSetBackGround otherClass;
    otherClass.SetName("sc01");
    // With an ancestor of the same class, the ancestor's name takes the place of the default,
    // again compared with case. A background reference is no such ancestor, so "sc01" is stored
    // although both names are equal.
    EXPECT_FALSE(ref.NameStored(&sameName));
    EXPECT_TRUE(ref.NameStored(&otherCase));
    EXPECT_TRUE(ref.NameStored(&otherClass));
}

}  // namespace

namespace {

// In a process of its own in which nothing of the library exists yet, a
// reference made first still falls back on its default set.
TEST(SetReferencesFirstUse, AReferenceMadeBeforeAnyComponentFallsBackOnItsDefault) {
    // In this style the child starts the test program anew and runs only this test, so nothing
    // that earlier tests initialised is carried over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reads QzMainInitialized before it makes the first reference, since that may itself
    // start the library. It exits with 0 only if the library was untouched and both fallbacks
    // hold; _Exit then skips the destructors of static objects.
    EXPECT_EXIT(
        {
            const bool fresh = !QzMainInitialized();
            TQzSetColor color;
            TQzSetBackGround back;
            const bool fallsBack = color.DefaultSet() == GlobalDefaultSetColor() && color.GetColor() == clBlack &&
                                   back.GetColor() == clBtnFace;
            std::fprintf(stderr, "fresh %d, falls back %d\n", fresh, fallsBack);
            std::_Exit(fresh && fallsBack ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
