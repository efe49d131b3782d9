// A control's privilege: its level is the lowest along its item's ancestors
// in the active application's package, and 2 wherever nothing applies.
#include <memory>

#include "lib/foundation/privileges/privileges_fixture.h"
#include "lib/foundation/privileges/privileges_reference.h"

namespace {

// Checks how a TQzPrivilege turns an Id into a level. The package belongs to FApp and holds the
// chain 1, 2, 3, but references see it only after UseApplication has installed the host. From then
// on they follow its changes, and the tests compare the levels they report, including after a
// reload, an assignment and with duplicate Ids.
class PrivilegeReferenceTest : public PrivilegesTest {
protected:
    PrivilegeReferenceTest() {
        // 1 > 2 > 3, all levels 2.
        for (Integer id : {1, 2, 3}) Package.AddItem(id);
        Package.FindById(2)->SetParent(Package.FindById(1));
        Package.FindById(3)->SetParent(Package.FindById(2));
    }

    TQzPkgPrivileges& Package = *new TQzPkgPrivileges(&FApp);
};

TEST_F(PrivilegeReferenceTest, NothingToResolveGivesLevelTwo) {
    Package.FindById(3)->SetLevel(0);
    TQzPrivilege unbound;
    TQzPrivilege noApplication;
    noApplication.SetId(3);  // no host installed yet
    EXPECT_EQ(unbound.Id(), -1);
    EXPECT_EQ(unbound.Level(), 2);
    EXPECT_FALSE(noApplication.IsAssigned());
    EXPECT_EQ(noApplication.Level(), 2);

    UseApplication(&Package);
    TQzPrivilege unknown;
    unknown.SetId(55);
    // Being assigned needs an Id and an application, not an item with that Id. 55 has none, so the
    // level stays 2.
    EXPECT_TRUE(unknown.IsAssigned());
    EXPECT_EQ(unknown.Level(), 2);
    // This reference got its Id before there was a host. UpdateLevel resolves it again and now
    // finds item 3 at level 0.
    noApplication.UpdateLevel();
    EXPECT_EQ(noApplication.Level(), 0);
}

TEST_F(PrivilegeReferenceTest, TheLevelIsTheLowestAlongTheAncestors) {
    UseApplication(&Package);
    TQzPrivilege leaf;
    leaf.SetId(3);
    int changes = 0;
    // Set after SetId, so only changes made from here on are counted.
    leaf.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &leaf);
        ++changes;
    };
    Package.FindById(2)->SetLevel(1);
    EXPECT_EQ(leaf.Level(), 1);
    Package.FindById(1)->SetLevel(0);
    EXPECT_EQ(leaf.Level(), 0);
    Package.FindById(3)->SetLevel(1);  // still 0 through the root
    EXPECT_EQ(leaf.Level(), 0);
    // The lowest level went from 2 to 1 and then to 0. Lowering item 3 to 1 left it at 0, so the
    // third change gave no event.
    EXPECT_EQ(changes, 2);
    Package.FindById(1)->SetLevel(2);
    Package.FindById(2)->SetLevel(2);
    // With both ancestors back at 2, the leaf's own level 1 is the lowest.
    EXPECT_EQ(leaf.Level(), 1);
}

TEST_F(PrivilegeReferenceTest, EveryReferenceFollowsAReloadOfThePackage) {
    UseApplication(&Package);
    std::vector<std::unique_ptr<TQzPrivilege>> refs;
    // The -1 is a reference bound to nothing; it must stay at 2 while the reset takes the others
    // to 0.
    for (Integer id : {1, 2, 3, -1}) {
        refs.push_back(std::make_unique<TQzPrivilege>());
        refs.back()->SetId(id);
    }
    Package.ResetAccess();
    std::vector<int> levels;
    for (const auto& r : refs) levels.push_back(r->Level());
    EXPECT_EQ(levels, (std::vector<int>{0, 0, 0, 2}));
}

TEST_F(PrivilegeReferenceTest, AssignCopiesTheIdAndResolvesIt) {
    UseApplication(&Package);
    Package.FindById(2)->SetLevel(1);
    TQzPrivilege from;
    from.SetId(2);
    TQzPrivilege to;
    to.Assign(&from);
    EXPECT_EQ(to.Id(), 2);
    EXPECT_EQ(to.Level(), 1);
}

// Duplicate Ids come only from definitions files; the later item holds the slot.
TEST_F(PrivilegeReferenceTest, FreeingAnEarlierDuplicateKeepsTheLaterOneFound) {
    TMemoryStream stream;
    TBodyBytes body(Header("QzPrivileges", 5));
    body.Str("").Int(2);
    // Both items have Id 4, with levels 2 and 0, so the level of a reference tells which of them
    // it found.
    body.Int(4).Int(-1).Str("first").Str("").Int(-1).Int(2).Bool(true).Str("").Int(-1);
    body.Int(4).Int(-1).Str("second").Str("").Int(-1).Int(0).Bool(true).Str("").Int(-1);
    Fill(stream, body.Get());
    Package.LoadDefinitionsFromStream(stream);
    UseApplication(&Package);
    ASSERT_EQ(Package.Count(), 2);
    TQzPkgPrivilegesItem* first = Package.Items(0);
    TQzPkgPrivilegesItem* second = Package.Items(1);
    EXPECT_EQ(Package.FindById(4), second);
    TQzPrivilege ref;
    ref.SetId(4);
    EXPECT_EQ(ref.Level(), 0);
    // Removing the first must not empty the slot that the second holds. If it did, Id 4 would be
    // unknown and the reference would go back to 2.
    Package.DeleteItem(first);
    EXPECT_EQ(Package.FindById(4), second);
    EXPECT_EQ(ref.Level(), 0);
}

// A package that follows one with duplicate Ids copies what each Id finds
// there, and stays a tree: the later 4 hangs below 5, which hung below the
// earlier 4.
TEST_F(PrivilegeReferenceTest, ACopyOfDuplicateIdsTakesTheItemEachIdFinds) {
    TMemoryStream stream;
    TBodyBytes body(Header("QzPrivileges", 5));
    body.Str("").Int(3);
    body.Int(4).Int(-1).Str("first").Str("").Int(-1).Int(2).Bool(true).Str("").Int(-1);
    body.Int(5).Int(4).Str("middle").Str("").Int(-1).Int(2).Bool(true).Str("").Int(-1);
    body.Int(4).Int(5).Str("second").Str("").Int(-1).Int(1).Bool(true).Str("").Int(-1);
    Fill(stream, body.Get());
    Package.LoadDefinitionsFromStream(stream);
    TQzPkgPrivileges copy(&FForm);
    // Id 4 finds "second", whose parent is 5. Item 5 names 4 as its parent, which in the copy
    // would be that same "second" and close a loop, so 5 becomes a root. Three items give two, one
    // for each Id.
    copy.Assign(&Package);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.FindById(4)->Caption(), "second");
    EXPECT_EQ(copy.FindById(4)->Parent(), copy.FindById(5));
    EXPECT_EQ(copy.FindById(5)->Parent(), nullptr);
}

}  // namespace
