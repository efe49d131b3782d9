// The tree of privilege definitions: Ids, parents, visibility up and down,
// and the notifications of a package.
#include "privileges_fixture.h"

namespace {

// Holds one package per test, empty until the test fills it; most tests start with BuildTree and
// then check parents, flags or notifications. The tree it builds is deep enough to tell a change
// at a child, a grandchild and a sibling apart.
class PrivilegesTreeTest : public PrivilegesTest {
protected:
    // 1 > (2 > 4, 3): a root with two children, the first with one child.
    void BuildTree() {
        // All four items must exist before any parent is set, because Item looks each one up by id
        // and gives null for an id not yet added.
        for (Integer id : {1, 2, 3, 4}) Package.AddItem(id);
        Item(2)->SetParent(Item(1));
        Item(3)->SetParent(Item(1));
        Item(4)->SetParent(Item(2));
    }
    TQzPkgPrivilegesItem* Item(Integer id) { return Package.FindById(id); }
    // Gives the visible flags in id order 1, 2, 3, 4. It dereferences every lookup, so it may only
    // be called while all four items exist.
    std::vector<bool> Flags() {
        std::vector<bool> flags;
        for (Integer id : {1, 2, 3, 4}) flags.push_back(Item(id)->Visible());
        return flags;
    }

    TQzPkgPrivileges& Package = *new TQzPkgPrivileges(&FForm);
};

TEST_F(PrivilegesTreeTest, NewIdsAreCheckedInTheOwnersName) {
    Package.AddItem(7);
    struct TCase {
        Integer id;
        const char* message;
    };
    // The three refusals are below the range, just above it and a duplicate. 9999 is accepted
    // further down, which puts the upper limit between 9999 and 10000.
    const TCase cases[] = {{-1, "(Form1) Id number '-1' incorrect."},
                           {10000, "(Form1) Id number '10000' too high."},
                           {7, "(Form1) Id number '7' already exists."}};
    for (const TCase& c : cases) EXPECT_EQ(RaisedText([&] { Package.AddItem(c.id); }), c.message) << c.id;
    EXPECT_EQ(Package.Count(), 1);
    EXPECT_NE(Package.AddItem(9999), nullptr);
    // Lookups are more lenient than AddItem: an id outside the permitted range gives null instead
    // of raising.
    EXPECT_EQ(Package.FindById(-5), nullptr);
    EXPECT_EQ(Package.FindById(12000), nullptr);
}

TEST_F(PrivilegesTreeTest, HidingAChildHidesItsParentOnlyWhenNoOtherChildShows) {
    BuildTree();
    // Item 1 keeps its flag because its other child, 2, still shows.
    Item(3)->SetVisible(false);
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true, false, true}));
    Item(4)->SetVisible(false);  // 2 loses its only child, then 1 its last visible one
    EXPECT_EQ(Flags(), (std::vector<bool>{false, false, false, false}));
    // Showing goes up to the parent but not sideways: 3 brings back 1, while 2 and its child 4
    // stay hidden.
    Item(3)->SetVisible(true);
    EXPECT_EQ(Flags(), (std::vector<bool>{true, false, true, false}));
}

TEST_F(PrivilegesTreeTest, HidingAParentHidesEveryDescendantAndShowingShowsThem) {
    BuildTree();
    Item(1)->SetVisible(false);
    EXPECT_EQ(Flags(), (std::vector<bool>{false, false, false, false}));
    // Showing item 2 works in both directions, up to 1 and down to 4. Its sibling 3 is on neither
    // path and stays hidden.
    Item(2)->SetVisible(true);
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true, false, true}));
}

TEST_F(PrivilegesTreeTest, RemovingTheLastChildHidesTheParentAndAttachingShowsIt) {
    BuildTree();
    // Item 2 has no child left and hides, but the change stops there because 1 still has the
    // visible child 3.
    Package.DeleteItem(Item(4));
    EXPECT_FALSE(Item(2)->Visible());
    EXPECT_TRUE(Item(1)->Visible());
    Package.DeleteItem(Item(2));
    EXPECT_EQ(Item(1)->Count(), 1);
    EXPECT_EQ(Package.Count(), 2);
    // This hides 3 as well, so only the arrival of the new item 5, which nobody shows explicitly,
    // can turn item 1 visible again.
    Item(1)->SetVisible(false);
    Package.AddItem(5)->SetParent(Item(1));
    EXPECT_TRUE(Item(1)->Visible());
}

TEST_F(PrivilegesTreeTest, DeletingAnItemFreesItsDescendants) {
    BuildTree();
    Package.DeleteItem(Item(2));
    EXPECT_EQ(Package.Count(), 2);
    // Ids of freed items must give null, both for the deleted item and for the descendant that
    // went with it. Otherwise a lookup would hand out a dangling pointer.
    EXPECT_EQ(Item(2), nullptr);
    EXPECT_EQ(Item(4), nullptr);
    ASSERT_EQ(Item(1)->Count(), 1);
    // The child list closes up: 3 moves from index 1 to index 0, so index 1 is now out of bounds.
    EXPECT_EQ(Item(1)->Children(0), Item(3));
    EXPECT_THROW(Item(1)->Children(1), EListError);
}

TEST_F(PrivilegesTreeTest, AParentBelowTheItemIsRefusedAndTheTreeStays) {
    BuildTree();
    // Item 4 lies below 1 by way of 2, so this move would close a cycle. An item as its own parent
    // is the shortest such cycle and gets the same message.
    EXPECT_EQ(RaisedText([&] { Item(1)->SetParent(Item(4)); }),
              "(Form1) Privilege 1 cannot be placed under privilege 4.");
    EXPECT_EQ(RaisedText([&] { Item(2)->SetParent(Item(2)); }),
              "(Form1) Privilege 2 cannot be placed under privilege 2.");
    EXPECT_EQ(Item(1)->Parent(), nullptr);
    EXPECT_EQ(Item(2)->Parent(), Item(1));
    EXPECT_EQ(Item(1)->Count(), 2);
    // A move within the tree is fine.
    Item(4)->SetParent(Item(3));
    // The move detaches as well as attaches: 4 is now under 3, and 2 has no children left.
    EXPECT_EQ(Item(3)->Children(0), Item(4));
    EXPECT_EQ(Item(2)->Count(), 0);
}

TEST_F(PrivilegesTreeTest, AParentFromAnotherPackageIsRefused) {
    TQzPkgPrivileges other(&FForm);
    TQzPkgPrivilegesItem* stranger = other.AddItem(1);
    Package.AddItem(2);
    // The refusal must come before the child is attached, so the other package's item still counts
    // no children.
    EXPECT_THROW(Item(2)->SetParent(stranger), Exception);
    EXPECT_EQ(stranger->Count(), 0);
}

TEST_F(PrivilegesTreeTest, ChangesInsideAnItemsUpdateComeOutAsOneNotification) {
    BuildTree();
    // Recording starts after the tree is built, so that the notifications of building it are not
    // in the list.
    Record(Package);
    Package.BeginItemsUpdate();
    // The ids run 1, 2, 3, 4 and round again, so item 3 is last set at i = 6 and ends with the
    // caption "c6". That makes "c9" a real change further down.
    for (Byte i = 0; i < 10; ++i) Item(1 + i % 4)->SetCaption("c" + std::to_string(i));
    EXPECT_TRUE(FNotices.empty());
    Package.EndItemsUpdate();
    EXPECT_EQ(FNotices, (std::vector<TNotice>{{nullptr, opeRebuild}}));

    FNotices.clear();
    Package.BeginItemsUpdate();
    // A single changed item keeps its own pointer and operation when the update ends; only changes
    // to several items are merged into a rebuild without an item.
    Item(3)->SetLevel(1);
    Package.EndItemsUpdate();
    EXPECT_EQ(FNotices, (std::vector<TNotice>{{Item(3), opeModify}}));

    FNotices.clear();
    Item(3)->SetLevel(1);  // unchanged: nothing
    Item(3)->SetCaption("c9");
    Package.AddItem(8);
    EXPECT_EQ(FNotices, (std::vector<TNotice>{{Item(3), opeModify}, {Item(8), opeInsert}}));
}

TEST_F(PrivilegesTreeTest, ARemovalToldLaterBecomesARebuild) {
    BuildTree();
    Record(Package);
    Package.BeginItemsUpdate();
    // Although this is just one change, the item no longer exists when the update ends, so the
    // notification cannot name it.
    Package.DeleteItem(Item(3));
    Package.EndItemsUpdate();
    EXPECT_EQ(FNotices, (std::vector<TNotice>{{nullptr, opeRebuild}}));
    FNotices.clear();
    // Told at once: the parents' new flags from the top down, then the removal.
    TQzPkgPrivilegesItem* removed = Item(4);
    // With 3 gone, the tree is 1 > 2 > 4. Deleting 4 therefore hides 2 and then 1, which gives the
    // two modifications. The pointer is only compared afterwards, never dereferenced.
    Package.DeleteItem(removed);
    EXPECT_EQ(FNotices, (std::vector<TNotice>{{Item(1), opeModify}, {Item(2), opeModify}, {removed, opeRemove}}));
}

TEST_F(PrivilegesTreeTest, ClearEmptiesThePackageInOneRebuild) {
    BuildTree();
    Record(Package);
    Package.Clear();
    EXPECT_EQ(Package.Count(), 0);
    EXPECT_EQ(Package.FindById(1), nullptr);
    EXPECT_EQ(FNotices, (std::vector<TNotice>{{nullptr, opeRebuild}}));
}

TEST_F(PrivilegesTreeTest, AssignCopiesTheTreeAndValuesButNotTheDescriptionOrKey) {
    BuildTree();
    Item(1)->SetCaption("Sales");
    Item(4)->SetLevel(1);
    Item(3)->SetVisible(false);
    Package.SetKey("k");
    Package.SetDefinitionsDescription("defs");
    TQzPkgPrivileges copy(&FForm);
    copy.Assign(&Package);
    ASSERT_EQ(copy.Count(), 4);
    EXPECT_EQ(copy.FindById(1)->Caption(), "Sales");
    // Parents in the copy must be the copy's own items, found by the same ids, not pointers into
    // the source.
    EXPECT_EQ(copy.FindById(4)->Parent(), copy.FindById(2));
    EXPECT_EQ(copy.FindById(3)->Parent(), copy.FindById(1));
    EXPECT_EQ(copy.FindById(4)->Level(), 1);
    EXPECT_FALSE(copy.FindById(3)->Visible());
    EXPECT_TRUE(copy.Key().empty());
    EXPECT_TRUE(copy.DefinitionsDescription().empty());
    // Assigning a package to itself must leave the items in place; clearing the target first would
    // lose all four.
    copy.Assign(&copy);
    EXPECT_EQ(copy.Count(), 4);
}

TEST_F(PrivilegesTreeTest, CopyAccessTakesTheLevelsOfSharedIdsAndZeroForTheRest) {
    BuildTree();
    TQzPkgPrivileges source(&FForm);
    source.AddItem(2)->SetLevel(1);
    source.AddItem(3)->SetLevel(2);
    source.AddItem(77)->SetLevel(2);
    // Ids 2 and 3 take levels 1 and 2. Ids 1 and 4 are missing in the source and drop to 0, and
    // the source's 77 is ignored without being added.
    Package.CopyAccess(source);
    std::vector<int> levels;
    for (Integer id : {1, 2, 3, 4}) levels.push_back(Item(id)->Level());
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(PrivilegesTreeTest, CopyVisiblesTakesTheLeavesAndParentsFollow) {
    BuildTree();
    TQzPkgPrivileges source(&FForm);
    source.AddItem(1)->SetVisible(false);  // a parent here: its flag is not taken
    source.AddItem(3)->SetVisible(true);
    // Leaf 3 is shown. Leaf 4 is missing in the source and hides, which hides 2, while 1 stays
    // visible through 3.
    Package.CopyVisibles(source);
    EXPECT_EQ(Flags(), (std::vector<bool>{true, false, true, false}));
}

TEST_F(PrivilegesTreeTest, ResetsClearEveryLevelOrHideEveryRoot) {
    BuildTree();
    // A second root, without children, shows that the resets do not stop at the first tree.
    Package.AddItem(5);
    Record(Package);
    Package.ResetAccess();
    for (Integer id : {1, 2, 3, 4, 5}) EXPECT_EQ(Item(id)->Level(), 0) << id;
    EXPECT_EQ(FNotices, (std::vector<TNotice>{{nullptr, opeRebuild}}));
    Package.ResetVisibles();
    for (Integer id : {1, 2, 3, 4, 5}) EXPECT_FALSE(Item(id)->Visible()) << id;
}

TEST_F(PrivilegesTreeTest, TheClosingNotificationOfAResetIsValuesOnly) {
    BuildTree();
    std::vector<bool> seen;
    // ValuesOnly is read inside the handler because it holds only during the delivery; after the
    // reset it is false again.
    Package.OnPrivilegesChanged = [&](TObject*, TQzPkgPrivilegesItem*, TQzOperation) {
        seen.push_back(Package.ValuesOnly());
    };
    Package.ResetAccess();
    Item(1)->SetCaption("x");
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Package.ValuesOnly());
}

TEST_F(PrivilegesTreeTest, TheInfoTypeSetsTheDefaultExtension) {
    Record(Package);
    EXPECT_EQ(Package.DefaultExt(), "acc");
    Package.SetInfoType(pitVisibles);
    EXPECT_EQ(Package.DefaultExt(), "vis");
    EXPECT_EQ(FNotices, (std::vector<TNotice>{{nullptr, opeRebuild}}));
    Package.SetInfoType(pitAccess);
    EXPECT_EQ(Package.DefaultExt(), "acc");
}

TEST_F(PrivilegesTreeTest, ThePackageIsFileOnly) {
    EXPECT_EQ(Package.InitMode(), rimFILE);
    // The setter ignores the other mode silently instead of raising.
    Package.SetInitMode(rimDFM);
    EXPECT_EQ(Package.InitMode(), rimFILE);
}

}  // namespace
