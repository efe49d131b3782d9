// Administrators, users and groups: ownership, numbering, refusals,
// the cascades that follow an administrator, and hashed passwords.
#include <gtest/gtest.h>

#include "gridtour_fixture.h"
#include "lib/entry/edit.h"
#include "platform/data/fields.h"
#include "platform/rtl/exceptions.h"
#include "programs/gridtour/data/passwords.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"

namespace {

// Drives the users module's tables through appends, edits, posts and deletes, then mostly reads
// the stored rows back with SQL of its own, so that what reached the database is checked and not
// only what a dataset shows. Each seeded row belongs to a keeper, its CREATEADMIN: an
// administrator's code for ordinary rows, '*' for the administrators and their group. One derived
// fixture renumbers ana's groups; the other holds a module open with a confirmation edit tied to
// it. Refusals show as EAbort together with a number in UserMessages.
class UsersModule : public GridTourDatabase {
protected:
    void SetUp() override {
        GridTourDatabase::SetUp();
        // Two administrators, each with users and groups of his own.
        Exec(R"(
INSERT INTO "UsersGroups" ("ADMIN", "CREATEADMIN", "CODE", "DESCRIPTION", "IMAGE") VALUES
  ('Y', '*', 1, 'Administrators', 101),
  ('N', 'ana', 1, 'Accounting', 99), ('N', 'ana', 2, 'Invoicing', 100), ('N', 'ana', 5, 'Staff', 101),
  ('N', 'bob', 1, 'Store', 102);
INSERT INTO "Users" ("ADMIN", "CREATEADMIN", "CODE", "COMPLETENAME", "CODEGROUP", "PASSWORD") VALUES
  ('Y', '*', 'ana', 'Ana', 1, ''), ('Y', '*', 'bob', 'Bob', 1, ''),
  ('N', 'ana', 'john', 'John', 1, ''), ('N', 'ana', 'mary', 'Mary', 2, ''),
  ('N', 'bob', 'pete', 'Pete', 1, '');
)");
    }
    // Lists the ordinary rows as keeper:code pairs. The inner query sorts by the table's first
    // three columns, by position, before the outer one joins the pairs, so the expected strings
    // rest on the table's column order.
    String Keepers(const char* table) {
        return Scalar(String("SELECT group_concat(\"CREATEADMIN\" || ':' || \"CODE\", ' ') FROM (SELECT * FROM \"") +
                      table + "\" WHERE \"ADMIN\" = 'N' ORDER BY 1, 2, 3)");
    }
    // ADMIN and CODE are enough to find a user, since two keepers cannot share a user code. A
    // failed assertion returns from this helper alone; the caller goes on with whatever row is
    // current.
    static void GoTo(TGtTable* table, const char* admin, const char* code) {
        table->Open();
        ASSERT_TRUE(table->Locate("ADMIN;CODE", VarArrayOf({Variant(admin), Variant(code)}), {}));
    }
    // The new code goes through Edit and Post rather than SQL, because the post through the module
    // is what carries the kept users and groups along.
    static void Rename(TFrUsers1DM& users, const char* from, const char* to) {
        GoTo(users.TaUsers(), "Y", from);
        users.TaUsers()->Edit();
        users.TaUsers()->FieldByName("CODE")->SetAsString(to);
        users.TaUsers()->Post();
    }
};

TEST_F(UsersModule, RenamingAnAdministratorMovesHisUsersAndGroups) {
    TFrUsers1DM users(nullptr);
    Rename(users, "ana", "anna");
    EXPECT_EQ(Keepers("Users"), "anna:john anna:mary bob:pete");
    EXPECT_EQ(Keepers("UsersGroups"), "anna:1 anna:2 anna:5 bob:1");
    // Saved unchanged: nothing moves.
    Rename(users, "bob", "bob");
    EXPECT_EQ(Keepers("Users"), "anna:john anna:mary bob:pete");
}

TEST_F(UsersModule, DeletingAnAdministratorDeletesHisUsersAndGroupsEvenWhileEdited) {
    TFrUsers1DM users(nullptr);
    GoTo(users.TaUsers(), "Y", "ana");
    users.TaUsers()->Edit();
    // This code is never posted. The cascade has to go by the stored "ana"; looking for rows kept
    // by "changed" would find none and leave john, mary and three groups behind.
    users.TaUsers()->FieldByName("CODE")->SetAsString("changed");
    users.TaUsers()->Delete();
    EXPECT_EQ(Keepers("Users"), "bob:pete");
    EXPECT_EQ(Keepers("UsersGroups"), "bob:1");
    // Keepers reads ordinary rows only, so the administrator's own row needs a query of its own.
    EXPECT_EQ(Scalar("SELECT group_concat(\"CODE\") FROM \"Users\" WHERE \"ADMIN\" = 'Y'"), "bob");
}

TEST_F(UsersModule, DeletingAnOrdinaryUserTouchesNoGroup) {
    TFrUsers1DM users(nullptr);
    GoTo(users.TaUsers(), "N", "mary");
    // mary is the only member of ana's group 2, and the group must stay even when it is left
    // empty.
    users.TaUsers()->Delete();
    EXPECT_EQ(Keepers("Users"), "ana:john bob:pete");
    EXPECT_EQ(Keepers("UsersGroups"), "ana:1 ana:2 ana:5 bob:1");
}

TEST_F(UsersModule, AnAdministratorsDeleteThatFailsAnywhereLeavesEverything) {
    const int writes = ExpectEachFailureLeavesDatabase([] {
        TFrUsers1DM users(nullptr);
        GoTo(users.TaUsers(), "Y", "ana");
        users.TaUsers()->Delete();
    });
    // Two users, three groups and the administrator.
    EXPECT_EQ(writes, 6);
    // The last run goes through, so the deletion is seen complete here.
    EXPECT_EQ(Keepers("Users"), "bob:pete");
}

TEST_F(UsersModule, ARenameThatFailsAnywhereLeavesEverything) {
    ExpectEachFailureLeavesDatabase([] {
        TFrUsers1DM users(nullptr);
        Rename(users, "ana", "anna");
    });
    EXPECT_EQ(Keepers("UsersGroups"), "anna:1 anna:2 anna:5 bob:1");
}

TEST_F(UsersModule, GroupsAreNumberedPerKeeper) {
    TFrUsers1DM users(nullptr);
    struct TCase {
        const char* Admin;
        const char* Keeper;
        Integer Next;
    };
    // The next number is the keeper's highest plus one: ana's 1, 2, 5 give 6 and not the free 3,
    // bob's 1 gives 2, and carl, who has no groups, starts at 1.
    for (const TCase& c : {TCase{"N", "ana", 6}, TCase{"N", "bob", 2}, TCase{"N", "carl", 1}, TCase{"Y", "*", 2}}) {
        users.NewAdmin = c.Admin;
        users.NewCreateAdmin = c.Keeper;
        EXPECT_EQ(users.NextGroupCode(), c.Next) << c.Keeper;
    }
    // These values must be set before Append, which fills the new row's keeper, number and image
    // from them.
    users.NewAdmin = "N";
    users.NewCreateAdmin = "bob";
    users.NewGroupImage = 100;
    TGtTable* groups = users.TaUsersGroups();
    groups->Open();
    groups->Append();
    EXPECT_EQ(groups->FieldByName("CODE")->AsInteger(), 2);
    EXPECT_EQ(groups->FieldByName("CREATEADMIN")->AsString(), "bob");
    EXPECT_EQ(groups->FieldByName("IMAGE")->AsInteger(), 100);
    // Another form takes number 2 meanwhile: this one is stored as 3, silently.
    Exec("INSERT INTO \"UsersGroups\" (\"ADMIN\", \"CREATEADMIN\", \"CODE\") VALUES ('N', 'bob', 2)");
    // A number proposed by the module is replaced when taken; one typed over an existing group's
    // number is refused instead, with message 6.
    groups->Post();
    EXPECT_EQ(groups->FieldByName("CODE")->AsInteger(), 3);
    EXPECT_TRUE(UserMessages.empty());
}

TEST_F(UsersModule, AGroupWithMembersOfItsOwnKeeperIsNotDeleted) {
    TFrUsers1DM users(nullptr);
    TGtTable* groups = users.TaUsersGroups();
    groups->Open();
    // bob's group 1 has pete; ana's group 5 has nobody, though ana's group 1 has john.
    ASSERT_TRUE(groups->Locate("ADMIN;CREATEADMIN;CODE", VarArrayOf({Variant("N"), Variant("bob"), Variant(1)}), {}));
    EXPECT_THROW(groups->Delete(), EAbort);
    EXPECT_EQ(UserMessages, std::vector<Integer>{4});
    // The table stays usable after the refusal, and the delete that follows raises no message to
    // mix with the first.
    ASSERT_TRUE(groups->Locate("ADMIN;CREATEADMIN;CODE", VarArrayOf({Variant("N"), Variant("ana"), Variant(5)}), {}));
    groups->Delete();
    EXPECT_EQ(Keepers("UsersGroups"), "ana:1 ana:2 bob:1");
}

// Adds a view of each user's group number, so that both sides of a renumbering, the group and its
// members, can be compared.
class UsersGroupCodes : public UsersModule {
protected:
    // ana's group `from` given the number `to` and stored.
    static void Renumber(TFrUsers1DM& users, Integer from, Integer to) {
        TGtTable* groups = users.TaUsersGroups();
        groups->Open();
        ASSERT_TRUE(
            groups->Locate("ADMIN;CREATEADMIN;CODE", VarArrayOf({Variant("N"), Variant("ana"), Variant(from)}), {}));
        groups->Edit();
        groups->FieldByName("CODE")->SetAsInteger(to);
        groups->Post();
    }
    // Unlike Keepers, this includes the administrators. Sorting by ADMIN puts the 'N' rows first,
    // so the '*' pairs come last.
    String Members() {
        return Scalar(
            "SELECT group_concat(\"CREATEADMIN\" || ':' || \"CODE\" || ':' || \"CODEGROUP\", ' ') FROM (SELECT * "
            "FROM \"Users\" ORDER BY \"ADMIN\", \"CODE\")");
    }
};

TEST_F(UsersGroupCodes, AGroupsNewNumberCarriesItsOwnMembersAlong) {
    TFrUsers1DM users(nullptr);
    Renumber(users, 1, 7);
    // john follows; bob's pete and the administrators' group 1 are other groups.
    EXPECT_EQ(Members(), "ana:john:7 ana:mary:2 bob:pete:1 *:ana:1 *:bob:1");
    EXPECT_EQ(Keepers("UsersGroups"), "ana:2 ana:5 ana:7 bob:1");
    EXPECT_TRUE(UserMessages.empty());
}

TEST_F(UsersGroupCodes, ARenumberingThatFailsAnywhereLeavesGroupAndMembers) {
    // The group and its members are rows of different tables, so a failure between their writes
    // must undo both.
    ExpectEachFailureLeavesDatabase([] {
        TFrUsers1DM users(nullptr);
        Renumber(users, 1, 7);
    });
    EXPECT_EQ(Members(), "ana:john:7 ana:mary:2 bob:pete:1 *:ana:1 *:bob:1");
}

TEST_F(UsersGroupCodes, ANumberAnotherGroupHasIsRefusedWithTheMessage) {
    TFrUsers1DM users(nullptr);
    EXPECT_THROW(Renumber(users, 1, 2), EAbort);
    EXPECT_EQ(UserMessages, std::vector<Integer>{6});
    EXPECT_EQ(users.TaUsersGroups()->State(), dsEdit) << "the number stays to be corrected";
    EXPECT_EQ(Keepers("UsersGroups"), "ana:1 ana:2 ana:5 bob:1");
    // john is still in group 1: had the cascade gone ahead of the refusal, he would have joined
    // mary in group 2.
    EXPECT_EQ(Members(), "ana:john:1 ana:mary:2 bob:pete:1 *:ana:1 *:bob:1");
}

TEST_F(UsersModule, AKeepersFilterMatchesHisWholeCodeWhateverItHolds) {
    Exec(
        "INSERT INTO \"Users\" (\"ADMIN\", \"CREATEADMIN\", \"CODE\", \"CODEGROUP\") VALUES ('N', 'o''neil', "
        "'olga', 1)");
    TFrUsers1DM users(nullptr);
    TGtTable* table = users.TaUsers();
    struct TCase {
        const char* Admin;
        const char* Keeper;
        const char* Codes;
    };
    // The keeper is compared as literal text. A quote inside it must not end the value, or the
    // third case would list the administrators; a star is no wildcard, so "a*" does not find ana,
    // while '*' finds the administrators, whose keeper is exactly that.
    for (const TCase& c :
         {TCase{"N", "ana", "john mary"}, TCase{"N", "o'neil", "olga"}, TCase{"N", "ana' OR ADMIN = 'Y", ""},
          TCase{"N", "*", ""}, TCase{"N", "a*", ""}, TCase{"Y", "*", "ana bob"}}) {
        SCOPED_TRACE(c.Keeper);
        users.NewAdmin = c.Admin;
        users.NewCreateAdmin = c.Keeper;
        // FilterByKeeper takes the keeper from the two fields just set, so they come first; the
        // table is reopened to read its rows under the new filter.
        table->Close();
        users.FilterByKeeper(table);
        table->Open();
        String codes;
        for (table->First(); !table->Eof(); table->Next())
            codes += (codes.empty() ? "" : " ") + table->FieldByName("CODE")->AsString();
        EXPECT_EQ(codes, c.Codes);
    }
}

class UsersPasswords : public UsersModule {
protected:
    void SetUp() override {
        UsersModule::SetUp();
        Users = std::make_unique<TFrUsers1DM>(nullptr);
        Confirm = std::make_unique<TQzEdit>(nullptr);
        // The module gets a plain pointer; the fixture keeps ownership and must keep the edit
        // alive as long as the module.
        Users->PasswordConfirmEdit = Confirm.get();
        Users->NewAdmin = "N";
        Users->NewCreateAdmin = "ana";
        Users->TaUsers()->Open();
    }
    // The module goes first, as it points to the edit, and both go before the base fixture is torn
    // down, because the module's table is still open.
    void TearDown() override {
        Users.reset();
        Confirm.reset();
        UsersModule::TearDown();
    }
    // ADMIN and CREATEADMIN come from the module's New fields. The confirmation must be set before
    // Post, which compares it; when Post throws, the row stays in insert state.
    void AppendUser(const char* code, const char* password, const char* confirmation) {
        Users->TaUsers()->Append();
        Users->TaUsers()->FieldByName("CODE")->SetAsString(code);
        Users->TaUsers()->FieldByName("CODEGROUP")->SetAsInteger(1);
        Users->TaUsers()->FieldByName("PASSWORD")->SetAsString(password);
        Confirm->SetValue(Variant(confirmation));
        Users->TaUsers()->Post();
    }
    String StoredPassword(const char* code) {
        return Scalar(String("SELECT \"PASSWORD\" FROM \"Users\" WHERE \"CODE\" = '") + code + "'");
    }
    std::unique_ptr<TFrUsers1DM> Users;
    std::unique_ptr<TQzEdit> Confirm;
};

TEST_F(UsersPasswords, APasswordIsStoredAsASaltedHash) {
    AppendUser("sue", "secret", "secret");
    AppendUser("tom", "secret", "secret");
    const String sue = StoredPassword("sue");
    EXPECT_EQ(sue.find("secret"), String::npos);
    // The same password gives two different stored texts, as each has its own salt.
    EXPECT_NE(sue, StoredPassword("tom"));
    EXPECT_TRUE(PasswordMatches(sue, "secret"));
    EXPECT_FALSE(PasswordMatches(sue, "Secret"));
    EXPECT_FALSE(PasswordMatches(sue, ""));
    // A person's own password costs a guesser 64 MB and two passes a try.
    EXPECT_NE(sue.find("$m=65536,t=2,"), String::npos) << sue;
    // No password: nothing to hash, and only an empty one matches.
    AppendUser("ned", "", "");
    EXPECT_EQ(StoredPassword("ned"), "");
    EXPECT_TRUE(PasswordMatches("", ""));
    EXPECT_FALSE(PasswordMatches("", "x"));
    EXPECT_TRUE(UserMessages.empty());
}

TEST_F(UsersPasswords, AConfirmationThatDiffersStoresNothing) {
    EXPECT_THROW(AppendUser("sue", "secret", "secrte"), EAbort);
    EXPECT_EQ(UserMessages, std::vector<Integer>{3});
    EXPECT_EQ(Users->TaUsers()->State(), dsInsert);
    EXPECT_EQ(Scalar("SELECT count(*) FROM \"Users\" WHERE \"CODE\" = 'sue'"), "0");
}

TEST_F(UsersPasswords, EditingKeepsTheStoredHashUnlessANewPasswordIsTyped) {
    AppendUser("sue", "secret", "secret");
    const String hash = StoredPassword("sue");
    TGtTable* table = Users->TaUsers();
    ASSERT_TRUE(table->Locate("ADMIN;CODE", VarArrayOf({Variant("N"), Variant("sue")}), {}));
    table->Edit();
    table->FieldByName("COMPLETENAME")->SetAsString("Susan");
    // With the password field untouched, an empty confirmation must not count as a mismatch.
    Confirm->SetValue(Variant());
    table->Post();
    // Equality proves the hash was left alone: hashing again, even the same password, would bring
    // a new salt and another text.
    EXPECT_EQ(StoredPassword("sue"), hash);

    table->Edit();
    table->FieldByName("PASSWORD")->SetAsString("other");
    Confirm->SetValue(Variant("other"));
    table->Post();
    EXPECT_TRUE(PasswordMatches(StoredPassword("sue"), "other"));
}

TEST_F(UsersPasswords, ACodeAnotherAdministratorsUserHasIsRefused) {
    // pete is bob's user; ana cannot have a user of that code.
    EXPECT_THROW(AppendUser("pete", "", ""), EAbort);
    EXPECT_EQ(UserMessages, std::vector<Integer>{6});
    EXPECT_EQ(Users->TaUsers()->State(), dsInsert);
    EXPECT_EQ(Keepers("Users"), "ana:john ana:mary bob:pete");
}

}  // namespace
