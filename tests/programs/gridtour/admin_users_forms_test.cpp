// The keeping of administrators, users and groups, reached from the login
// list as a person reaches it: an administrator's password opens his users,
// the super-user button (after an administrator's password) the
// administrators; their table forms choose a person or a group, and what
// the forms post lands in the database.
#include <functional>
#include <memory>

#include "gridtour_program.h"
#include "lib/application/application.h"
#include "lib/application/windows_lists.h"
#include "lib/controls/label.h"
#include "lib/controls/radio_button.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/panels/scroll_box.h"
#include "platform/controls/core/screen.h"
#include "platform/data/query.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "programs/gridtour/data/module_parts.h"
#include "programs/gridtour/data/passwords.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/groups_form.h"
#include "programs/gridtour/forms/groups_table.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/password_form.h"
#include "programs/gridtour/forms/users_form.h"
#include "programs/gridtour/forms/users_login.h"
#include "programs/gridtour/forms/users_table.h"

namespace {

// Works the keeping forms one over the other in the main form's scroll box, where Hosted gives the
// one on top. The table forms are modal and run their own loop, so ChooseWhenShown arranges
// beforehand what happens in them. What the forms have stored is read with Stored, through a query
// of its own and not through the forms' tables.
class GridTourAdmin : public GridTourProgram {
protected:
    void TearDown() override {
        // The handler set by ChooseWhenShown captures the fixture, and the callers' lambdas refer
        // to locals of a test that has already returned. It is cleared before the base closes the
        // program, since closing forms can change the active form and would call it.
        Screen->OnActiveFormChange = {};
        GridTourProgram::TearDown();
    }
    TCustomForm* Hosted() const { return Main->ScrollBox()->HostedForm(); }
    template <class T>
    T* HostedAs() const {
        // Null both when nothing is hosted and when the hosted form is of another class, so one
        // call serves as a check and as access.
        return dynamic_cast<T*>(Hosted());
    }
    // The administrator's login, which leads to the keeping of his users.
    TFrUsers2& OpenOwnUsers() {
        // Choosing the person brings up the password form, which GivePassword then answers.
        ChoosePerson(SampleAdminCode, true);
        GivePassword(SampleAdminPassword);
        auto* users = HostedAs<TFrUsers2>();
        EXPECT_NE(users, nullptr) << "the administrator's password opens his users";
        return *users;
    }
    // The table forms are modal: as soon as one of class T becomes the
    // active form, `act` looks at it and moves it to a row, and its OK is
    // clicked, which its modal loop then handles as a user's click.
    template <class T>
    void ChooseWhenShown(std::function<void(T&)> act) {
        // Cleared for each use, so that a second table form in the same test is handled too and a
        // flag left from the first cannot pass for it.
        Shown = false;
        // The handler runs after this call has returned, so it holds its own copy of `act`. The
        // lambda a test passes in may refer to the test's locals, which live until the test ends.
        Screen->OnActiveFormChange = [this, act](TObject*) {
            auto* form = dynamic_cast<T*>(Screen->ActiveForm());
            // Other forms become active too and are passed over. The flag keeps a second
            // activation of the same form from running `act` and clicking again.
            if (!form || Shown) return;
            // Set before `act` runs, so that a change of active form caused by `act` itself finds
            // the work already taken.
            Shown = true;
            act(*form);
            const TPoint ok = Driver->Centre(form->Name() + "/BtOk");
            Driver->Display().Click(ok.X, ok.Y);
        };
    }
    static String Stored(const String& sql) {
        // The query has no owner, so the unique_ptr alone frees it.
        std::unique_ptr<TQuery> query(MakeGridTourQuery(nullptr, "QuAdminCheck", sql));
        query->Open();
        // Gives the first column of the first row as text. No row and a NULL both come back as an
        // empty string, so tests that must see that a record is gone ask for count(*), which gives
        // "0".
        return query->Eof() || query->Fields(0)->IsNull() ? String() : query->Fields(0)->AsString();
    }
    String Title(const String& form) const { return Driver->Find<TQzLabel>(form + "/LaTitle").Value().AsString(); }
    // Shows every record of `table` the form lists, as "admin:keeper:code".
    static String Listed(TGtTable* table) {
        String text;
        // Walks the form's own table and leaves it at its end. A caller that needs the row the
        // form started on reads it before, and one that needs a certain row finds it afterwards.
        // Each entry ends with a space, the last one too, as the expected strings do.
        for (table->First(); !table->Eof(); table->Next())
            text += table->FieldByName("ADMIN")->AsString() + ":" + table->FieldByName("CREATEADMIN")->AsString() +
                    ":" + table->FieldByName("CODE")->AsString() + " ";
        return text;
    }

    // True once the awaited table form has been handled. Tests assert it before they look at
    // values captured in `act`, which would otherwise still be empty.
    bool Shown = false;
};

TEST_F(GridTourAdmin, TheSuperUserReachesTheAdministratorsOnlyWithTheRightPassword) {
    Driver->Click("FrUsers1T/SBSuperUser");
    TDriver::Settle();
    ASSERT_NE(HostedAs<TFrPassword1>(), nullptr);
    GivePassword("wrong");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(HostedAs<TFrPassword1>(), nullptr) << "a wrong password opens nothing";

    // The refused password is selected: the next one typed replaces it.
    GivePassword(SampleAdminPassword);
    // Still the one message of the wrong password: the second try adds none.
    EXPECT_EQ(Messages.size(), 1u);
    auto* people = HostedAs<TFrUsers2>();
    ASSERT_NE(people, nullptr) << "the right password opens the administrators";
    // The super-user is no logged-in user: the flag is set while the program stays in login mode.
    EXPECT_TRUE(Main->SuperUser);
    EXPECT_FALSE(Main->LoggedIn);
    EXPECT_TRUE(Main->LoginMode);
    EXPECT_EQ(Title("FrUsers2"), "Administrators");
    // Administrators carry "Y" and the keeper "*"; the users listed in the other tests carry "N"
    // and their administrator's code.
    EXPECT_EQ(Listed(people->Module()->TaUsers()), "Y:*:Admin Y:*:Boss ");
    // The login list and the administrators' form make two, so the password form has gone from the
    // list.
    EXPECT_EQ(Main->ScrollBox()->WindowsLists()->ActiveList()->Count(), 2) << "over the login list";
}

// The super-user button shows the administrators only for the password it
// asks: a visit left without a choice, at the password or at the
// administrators' form, lists the users again, as before the button.
TEST_F(GridTourAdmin, ASuperUserVisitLeftWithoutAChoiceListsTheUsersAgain) {
    // Both ways run in one session, so the second visit starts from the state the first has left.
    for (const char* cancel : {"FrPassword1/BtnCancel", "FrUsers2/BtCancel"}) {
        SCOPED_TRACE(cancel);
        Driver->Click("FrUsers1T/SBSuperUser");
        TDriver::Settle();
        // The administrators' form lies behind the password, so only this way has to give it; the
        // other cancels at the password itself.
        if (String(cancel).starts_with("FrUsers2")) {
            GivePassword(SampleAdminPassword);
            ASSERT_NE(HostedAs<TFrUsers2>(), nullptr);
        }
        Driver->Click(cancel);
        TDriver::Settle();
        auto* list = HostedAs<TFrUsers1T>();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(Driver->Find<TQzRadioButton>("FrUsers1T/RBUsers").Checked());
        EXPECT_FALSE(Driver->Find<TQzRadioButton>("FrUsers1T/RBAdmins").Checked());
        // The buttons alone could be right over the wrong records, so the record the list stands
        // on is checked as well.
        EXPECT_EQ(list->Module()->TaUsers()->FieldByName("ADMIN")->AsString(), "N");
    }
}

TEST_F(GridTourAdmin, AnAdministratorKeepsOnlyHisOwnUsersAndTheyCarryHisCode) {
    TFrUsers2& people = OpenOwnUsers();
    ASSERT_FALSE(Main->SuperUser);
    EXPECT_EQ(Title("FrUsers2"), "Users (Admin: Admin)");
    // Only people whose keeper is Admin appear, and no administrators.
    EXPECT_EQ(Listed(people.Module()->TaUsers()), "N:Admin:John N:Admin:Mary ");

    // The navigator's Insert, then the person typed in and confirmed.
    people.Module()->TaUsers()->Insert();
    Driver->TypeInto("FrUsers2/EdCodeName", "lucy");
    Driver->TypeInto("FrUsers2/EdName", "Lucy Clerk");
    Driver->TypeInto("FrUsers2/EdPassword", "pw");
    Driver->TypeInto("FrUsers2/EdPasswordRe", "pw");
    // The group is set in the field, without the drop-down; 2 is one of the two groups this
    // administrator has.
    people.Module()->TaUsers()->FieldByName("CODEGROUP")->SetAsInteger(2);
    // "Update record" stores the person (the code's mask writes it in proper
    // case) and the form stays; its OK then closes it.
    Driver->Click("FrUsers2/BtOk");
    TDriver::Settle();
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    // Neither the "N" nor the keeper was entered above, so both must have been filled in for the
    // new person.
    EXPECT_EQ(Stored("SELECT ADMIN || ':' || CREATEADMIN || ':' || CODEGROUP FROM Users WHERE CODE = 'Lucy'"),
              "N:Admin:2");
    EXPECT_TRUE(PasswordMatches(Stored("SELECT PASSWORD FROM Users WHERE CODE = 'Lucy'"), "pw"));
    // The same form object, not another of its class: the first OK only stores.
    EXPECT_EQ(Hosted(), &people);
    Driver->Click("FrUsers2/BtOk");
    TDriver::Settle();

    // Back in the login list, the users are listed and the new one chosen.
    auto* list = HostedAs<TFrUsers1T>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Driver->Find<TQzRadioButton>("FrUsers1T/RBUsers").Checked());
    EXPECT_EQ(list->Module()->TaUsers()->FieldByName("CODE")->AsString(), "Lucy");
}

// The group drop-down lists only the administrator's own groups: choosing
// another keeper's group (or the administrators') would hand the person over.
TEST_F(GridTourAdmin, TheGroupListOffersOnlyTheAdministratorsOwnGroups) {
    TFrUsers2& people = OpenOwnUsers();
    // Groups print like people: the flag, the keeper and the group's number.
    EXPECT_EQ(Listed(people.Module()->TaUsersGroups1()), "N:Admin:1 N:Admin:2 ");
    // The walk above went through the table of groups, so the people's table still stands on its
    // person, whose group is named here.
    EXPECT_EQ(people.Module()->TaUsers()->FieldByName("GROUPDESC")->AsString(), "Accounting");
}

TEST_F(GridTourAdmin, EditingAndDeletingAUserReachTheDatabase) {
    TFrUsers2& people = OpenOwnUsers();
    TGtTable* users = people.Module()->TaUsers();
    // The key is the flag and then the code, so an administrator of the same code would not be
    // found.
    ASSERT_TRUE(users->FindKey({Variant(String("N")), Variant(String("Mary"))}));
    // Typing puts the table into edit, which Post then ends by storing the record.
    Driver->TypeInto("FrUsers2/EdName", "Mary Smith");
    users->Post();
    EXPECT_EQ(Stored("SELECT COMPLETENAME FROM Users WHERE CODE = 'Mary'"), "Mary Smith");

    // Mary is still the current record after the post, so she is the one deleted. The count for
    // John shows that nobody else went with her.
    users->Delete();
    EXPECT_EQ(Stored("SELECT count(*) FROM Users WHERE CODE = 'Mary'"), "0");
    EXPECT_EQ(Stored("SELECT count(*) FROM Users WHERE CODE = 'John'"), "1");
}

TEST_F(GridTourAdmin, TheUserTableListsTheSamePeopleAndMovesTheFormToTheOneChosen) {
    TFrUsers2& people = OpenOwnUsers();
    TGtTable* users = people.Module()->TaUsers();
    ASSERT_TRUE(users->FindKey({Variant(String("N")), Variant(String("John"))}));
    // What the table form shows is gathered here while it is open and checked after it has closed.
    String listed, startedOn, title, group;
    bool namesWhole = false;
    ChooseWhenShown<TFrUsers2T>([&](TFrUsers2T& table) {
        TGtTable* rows = table.Module()->TaUsers();
        // Read first, because Listed moves the cursor away from the row the table started on.
        startedOn = rows->FieldByName("CODE")->AsString();
        group = rows->FieldByName("GROUPDESC")->AsString();
        const TQzDbGridColumn* name = table.Grid()->GetColumns()->ColumnById(6);
        // Mary's full name must fit in its column with more than 8 pixels to spare, measured with
        // the grid's own canvas.
        namesWhole = name->Width() > table.Grid()->Canvas()->TextWidth("Mary Accountant") + 8;
        title = Title("FrUsers2T");
        listed = Listed(rows);
        // Comes last, since the row the table stands on when OK is clicked is the one chosen.
        // ASSERT_TRUE leaves only this lambda, not the test.
        ASSERT_TRUE(rows->FindKey({Variant(String("N")), Variant(String("Mary"))}));
    });
    Driver->Click("FrUsers2/SBTable");
    TDriver::Settle();
    ASSERT_TRUE(Shown);
    EXPECT_EQ(startedOn, "John") << "the table starts on the person of the form below";
    EXPECT_EQ(group, "Accounting") << "each row names its group";
    EXPECT_TRUE(namesWhole);
    EXPECT_EQ(title, "Users Table (Admin: Admin)");
    EXPECT_EQ(listed, "N:Admin:John N:Admin:Mary ");
    EXPECT_EQ(HostedAs<TFrUsers2>(), &people);
    EXPECT_EQ(users->FieldByName("CODE")->AsString(), "Mary");
    // Choosing a person only moves the form to the record; it starts no edit.
    EXPECT_EQ(users->State(), dsBrowse);
}

TEST_F(GridTourAdmin, AGroupChosenInTheGroupTableLandsInThePersonBeingEdited) {
    TFrUsers2& people = OpenOwnUsers();
    TGtTable* users = people.Module()->TaUsers();
    ASSERT_TRUE(users->FindKey({Variant(String("N")), Variant(String("John"))}));
    // Makes sure that John starts in another group, so that the 2 found later is a change.
    ASSERT_EQ(users->FieldByName("CODEGROUP")->AsInteger(), 1);
    String listed;
    ChooseWhenShown<TFrGroups1T>([&](TFrGroups1T& table) {
        TGtTable* rows = table.Module()->TaUsersGroups();
        listed = Listed(rows);
        // Listed has left the cursor at the end, so the wanted group is looked up after it.
        ASSERT_TRUE(rows->Locate("CODE", Variant(2), {}));
    });
    // Calls the handler of the drop-down's buttons directly. edbRelation opens the group table to
    // choose from; edbMaint, used in the tests below, opens the group form.
    Driver->Find<TQzDbLookupComboBox>("FrUsers2/LCBGroup").OnButtons(nullptr, edbRelation);
    TDriver::Settle();
    ASSERT_TRUE(Shown);
    EXPECT_EQ(listed, "N:Admin:1 N:Admin:2 ") << "only the administrator's own groups";
    // The number chosen is in the person's record but not yet stored; the OK that follows posts
    // it.
    EXPECT_EQ(users->State(), dsEdit);
    EXPECT_EQ(users->FieldByName("CODEGROUP")->AsInteger(), 2);
    Driver->Click("FrUsers2/BtOk");
    TDriver::Settle();
    EXPECT_EQ(Stored("SELECT CODEGROUP FROM Users WHERE CODE = 'John'"), "2");
}

// The group table, opened over the group form, hides it whole: no second row
// of buttons shows below the table's own.
TEST_F(GridTourAdmin, TheGroupTableCoversTheGroupFormItIsOpenedOver) {
    OpenOwnUsers();
    Driver->Find<TQzDbLookupComboBox>("FrUsers2/LCBGroup").OnButtons(nullptr, edbMaint);
    TDriver::Settle();
    auto* groupForm = HostedAs<TFrGroups1>();
    ASSERT_NE(groupForm, nullptr);
    // Both forms are measured in screen coordinates, because their client coordinates start at
    // different points.
    const TPoint below = groupForm->ClientToScreen({0, 0});
    TRect table;
    ChooseWhenShown<TFrGroups1T>([&](TFrGroups1T& shown) {
        const TPoint origin = shown.ClientToScreen({0, 0});
        table = {origin.X, origin.Y, origin.X + shown.ClientWidth(), origin.Y + shown.ClientHeight()};
    });
    Driver->Click("FrGroups1/SBTable");
    TDriver::Settle();
    ASSERT_TRUE(Shown);
    // The four checks together say that the group form's client area lies wholly within the
    // table's; equal edges pass.
    EXPECT_LE(table.Left, below.X) << table.Left << "," << table.Top << " " << below.X << "," << below.Y;
    EXPECT_LE(table.Top, below.Y);
    EXPECT_GE(table.Right, below.X + groupForm->ClientWidth());
    EXPECT_GE(table.Bottom, below.Y + groupForm->ClientHeight());
}

TEST_F(GridTourAdmin, GroupsAreAddedEditedAndDeletedThroughTheGroupForm) {
    OpenOwnUsers();
    Driver->Find<TQzDbLookupComboBox>("FrUsers2/LCBGroup").OnButtons(nullptr, edbMaint);
    TDriver::Settle();
    auto* groupForm = HostedAs<TFrGroups1>();
    ASSERT_NE(groupForm, nullptr);
    EXPECT_EQ(Title("FrGroups1"), "Groups of Users (Admin: Admin)");
    TGtTable* groups = groupForm->Module()->TaUsersGroups();

    groups->Insert();
    Driver->TypeInto("FrGroups1/EdName", "Shipping");
    groups->Post();
    // Only the name was typed. The flag and the keeper come from the administrator, and the number
    // is the one after his groups 1 and 2.
    EXPECT_EQ(Stored("SELECT ADMIN || ':' || CREATEADMIN || ':' || CODE FROM UsersGroups WHERE DESCRIPTION = "
                     "'Shipping'"),
              "N:Admin:3");

    // The new group is still the current record after the post, so the edit and the delete below
    // both act on number 3.
    groups->Edit();
    Driver->TypeInto("FrGroups1/EdName", "Shipping Dept");
    groups->Post();
    EXPECT_EQ(Stored("SELECT DESCRIPTION FROM UsersGroups WHERE CREATEADMIN = 'Admin' AND CODE = 3"), "Shipping Dept");

    groups->Delete();
    EXPECT_EQ(Stored("SELECT count(*) FROM UsersGroups WHERE CREATEADMIN = 'Admin' AND CODE = 3"), "0");
}

TEST_F(GridTourAdmin, AGroupCodeShowsItsSixDigitsAndIsTypedAsANumber) {
    OpenOwnUsers();
    Driver->Find<TQzDbLookupComboBox>("FrUsers2/LCBGroup").OnButtons(nullptr, edbMaint);
    TDriver::Settle();
    auto* groupForm = HostedAs<TFrGroups1>();
    ASSERT_NE(groupForm, nullptr);
    auto& code = Driver->Find<TQzCustomEdit>("FrGroups1/EdGroup");
    EXPECT_EQ(code.DataType(), dtyInteger);
    EXPECT_EQ(code.Text(), "000001") << "zeros up to the six characters";

    TGtTable* groups = groupForm->Module()->TaUsersGroups();
    groups->Insert();
    Driver->TypeInto("FrGroups1/EdGroup", "7");
    Driver->TypeInto("FrGroups1/EdName", "Shipping");
    groups->Post();
    // The zeros belong to the display only: 7 is stored as 7 and shown as "000007".
    EXPECT_EQ(Stored("SELECT CODE FROM UsersGroups WHERE DESCRIPTION = 'Shipping'"), "7");
    EXPECT_EQ(code.Text(), "000007");

    String listed;
    ChooseWhenShown<TFrGroups1T>([&](TFrGroups1T& table) {
        // Takes the value of the focused row and passes it through the column's mask, which gives
        // the text the grid shows. The table opens on the group the form stands on, so 7 is
        // expected as "000007".
        auto* column = table.Grid()->GetColumns()->ColumnById(3);
        Variant value;
        column->GetValue(table.Grid()->GetFocusedNode(), value);
        listed = column->MaskValueText(value);
    });
    Driver->Click("FrGroups1/SBTable");
    TDriver::Settle();
    ASSERT_TRUE(Shown);
    EXPECT_EQ(listed, "000007") << "the table pads the codes alike";
}

// A group's number typed over in the group form: a number another group
// has is refused with the message and nothing moves; corrected, the group is
// stored under it and its members go along.
TEST_F(GridTourAdmin, AGroupNumberTypedOverIsRefusedWhenTakenAndElseTakesItsMembersAlong) {
    OpenOwnUsers();
    Driver->Find<TQzDbLookupComboBox>("FrUsers2/LCBGroup").OnButtons(nullptr, edbMaint);
    TDriver::Settle();
    auto* groupForm = HostedAs<TFrGroups1>();
    ASSERT_NE(groupForm, nullptr);
    ASSERT_EQ(groupForm->Module()->TaUsersGroups()->FieldByName("CODE")->AsInteger(), 1) << "john's group";
    struct TCase {
        const char* Typed;
        const char* JohnsGroup;
        // Counted over the whole test, not for each case: the refusal of 2 gives the one message,
        // and the accepted 9 must leave the count at 1.
        size_t MessagesShown;
    };
    // Group 2 exists, so John stays in group 1. The form stays open on the group, and 9 typed over
    // the refused number is free, so John moves to 9.
    for (const TCase& c : {TCase{"2", "1", 1}, TCase{"9", "9", 1}}) {
        SCOPED_TRACE(c.Typed);
        Driver->TypeInto("FrGroups1/EdGroup", c.Typed);
        Driver->Click("FrGroups1/BtOk");
        TDriver::Settle();
        EXPECT_EQ(Stored("SELECT CODEGROUP FROM Users WHERE CODE = 'John'"), c.JohnsGroup);
        // One group under the typed number in both cases: for 2 it is the group that had it
        // already, for 9 the renumbered one.
        EXPECT_EQ(Stored("SELECT count(*) FROM UsersGroups WHERE CREATEADMIN = 'Admin' AND CODE = " + String(c.Typed)),
                  "1");
        ASSERT_EQ(Messages.size(), c.MessagesShown) << (Messages.empty() ? String() : Messages.back());
    }
    EXPECT_NE(Messages.front().find(UserMessage(6)), String::npos) << Messages.front();
    // Number 1 is gone, so the group was moved and not copied.
    EXPECT_EQ(Stored("SELECT count(*) FROM UsersGroups WHERE CREATEADMIN = 'Admin' AND CODE = 1"), "0");
}

// A group renumbered in the group form opened from the users form: the users
// form follows the new number whatever was under way there, so "Update
// record" stores the person, with what was typed, without a box.
TEST_F(GridTourAdmin, APersonFollowsHisGroupRenumberedFromTheUsersForm) {
    TFrUsers2& people = OpenOwnUsers();
    TGtTable* users = people.Module()->TaUsers();
    struct TCase {
        const char* What;
        const char* Code;
        // Null when nothing is typed before the group form opens; NameAfter is null likewise when
        // nothing is typed after it has closed.
        const char* NameBefore;
        // Chooses the button that closes the group form once the new number is stored. The person
        // must follow in either case.
        bool GroupFormOk;
        const char* NameAfter;
    };
    // The last closes the users form: nothing is left to store there.
    const TCase cases[] = {
        {"a new person entered in the group, the group form cancelled", "Lucy", "Lucy Lane", false, nullptr},
        {"the name typed first, the group form closed with OK", "John", "John Typed First", true, nullptr},
        {"the group form cancelled, the name typed then", "John", nullptr, false, "John Typed After"},
        {"the group form closed with OK, nothing typed", "John", nullptr, true, nullptr},
    };
    // Raised before each use, so the cases take 21 to 24. None of these is in use, so no
    // renumbering is refused as taken.
    Integer number = 20;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Messages.clear();
        ASSERT_EQ(HostedAs<TFrUsers2>(), &people);
        // Every case starts on John again, whose group number is the one the case before has given
        // him: 21 when the second begins.
        ASSERT_TRUE(users->FindKey({Variant(String("N")), Variant(String("John"))}));
        const Integer group = users->FieldByName("CODEGROUP")->AsInteger();
        // Needed by the last case, where no name is typed: he must keep the name the case before
        // has stored, "John Typed After".
        const String johnsName = users->FieldByName("COMPLETENAME")->AsString();
        if (String(c.Code) != "John") {
            users->Insert();
            Driver->TypeInto("FrUsers2/EdCodeName", c.Code);
            // The new person joins John's group, so the renumbering also meets a record that is
            // not in the database yet.
            users->FieldByName("CODEGROUP")->SetAsInteger(group);
        }
        if (c.NameBefore) Driver->TypeInto("FrUsers2/EdName", c.NameBefore);

        Driver->Find<TQzDbLookupComboBox>("FrUsers2/LCBGroup").OnButtons(nullptr, edbMaint);
        TDriver::Settle();
        ASSERT_NE(HostedAs<TFrGroups1>(), nullptr);
        ++number;
        Driver->TypeInto("FrGroups1/EdGroup", std::to_string(number));
        Driver->Click("FrGroups1/BtOk");
        TDriver::Settle();
        // The first OK stores the number and leaves the form open. John's stored record already
        // follows, before the group form is closed below.
        ASSERT_EQ(Stored("SELECT CODEGROUP FROM Users WHERE CODE = 'John'"), std::to_string(number));
        // The second click closes the form. Cancel must not take back the number, which is already
        // stored.
        Driver->Click(c.GroupFormOk ? "FrGroups1/BtOk" : "FrGroups1/BtCancel");
        TDriver::Settle();
        ASSERT_EQ(HostedAs<TFrUsers2>(), &people);
        EXPECT_EQ(users->FieldByName("CODEGROUP")->AsInteger(), number) << "the form shows the new number";
        if (c.NameAfter) Driver->TypeInto("FrUsers2/EdName", c.NameAfter);

        Driver->Click("FrUsers2/BtOk");
        TDriver::Settle();
        EXPECT_TRUE(Messages.empty()) << Messages.front();
        const String where = " FROM Users WHERE ADMIN = 'N' AND CODE = '" + String(c.Code) + "'";
        EXPECT_EQ(Stored("SELECT CODEGROUP" + where), std::to_string(number));
        // No case has both names. With neither, the name read at the start of the case is
        // expected.
        const char* name = c.NameBefore ? c.NameBefore : c.NameAfter;
        EXPECT_EQ(Stored("SELECT COMPLETENAME" + where), name ? String(name) : johnsName);
        // The hosted form is compared first: in the last case OK has closed the users form, and
        // its table must then not be touched. Elsewhere a record still in edit is dropped, so that
        // the next case can move.
        if (HostedAs<TFrUsers2>() == &people && users->State() != dsBrowse) users->Cancel();
    }
}

// A code another person has already, typed in another case, is that
// person's code: refused with the message, on a new person and on one being
// changed, and nothing is stored.
TEST_F(GridTourAdmin, AnExistingCodeInAnyCaseIsRefused) {
    // A code stored in lower case, as an earlier version wrote them.
    std::unique_ptr<TQuery> lower(
        MakeGridTourQuery(nullptr, "QuLower", "Update Users.db set CODE = 'mary' where CODE = 'Mary'"));
    // Runs before the users form opens, so that the form's table reads the code in lower case from
    // the start.
    lower->ExecSQL();
    TFrUsers2& people = OpenOwnUsers();
    TGtTable* users = people.Module()->TaUsers();
    // The number of people before any case; it must be the same after each refusal.
    const String before = Stored("SELECT count(*) FROM Users");
    struct TCase {
        const char* What;
        bool Insert;
        const char* Typed;
    };
    const TCase cases[] = {
        {"a new person", true, "Mary"},
        {"John's code changed", false, "Mary"},
        {"John's code changed, the other's case", false, "MARY"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Messages.clear();
        ASSERT_TRUE(users->FindKey({Variant(String("N")), Variant(String("John"))}));
        if (c.Insert) {
            users->Insert();
            Driver->TypeInto("FrUsers2/EdName", "Another Mary");
            users->FieldByName("CODEGROUP")->SetAsInteger(1);
        }
        Driver->TypeInto("FrUsers2/EdCodeName", c.Typed);
        // The code's mask puts typed text in proper case, which would turn "MARY" into "Mary".
        // Setting the field as well brings the case's own spelling to the check.
        users->FieldByName("CODE")->SetAsString(c.Typed);
        Driver->Click("FrUsers2/BtOk");
        TDriver::Settle();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_NE(Messages.front().find(UserMessage(6)), String::npos) << Messages.front();
        EXPECT_NE(users->State(), dsBrowse) << "the person stays for correction";
        EXPECT_EQ(Stored("SELECT count(*) FROM Users"), before);
        // John keeps his code and Mary her record and her name, so the refused post has changed
        // neither of them.
        EXPECT_EQ(Stored("SELECT count(*) FROM Users WHERE CODE = 'John'"), "1");
        EXPECT_EQ(Stored("SELECT COMPLETENAME FROM Users WHERE CODE = 'mary'"), "Mary Accountant");
        // Drops the refused record, so that the next case can move to John.
        users->Cancel();
    }
}

// A change typed into the users or the group form is not dropped by a close:
// the form stays with it and says so.
TEST_F(GridTourAdmin, AChangeNotStoredKeepsTheUsersAndGroupFormsOpen) {
    TFrUsers2& people = OpenOwnUsers();
    Driver->TypeInto("FrUsers2/EdName", "John Unsaved");
    // As a close button of the form does.
    people.CForm()->CloseForm(mrCancel);
    TDriver::Settle();
    EXPECT_EQ(HostedAs<TFrUsers2>(), &people);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages.front().find(UserMessage(0)), String::npos) << Messages.front();
    // The text has reached the field and is kept there, not only shown in the edit.
    EXPECT_EQ(people.Module()->TaUsers()->FieldByName("COMPLETENAME")->AsString(), "John Unsaved");
    // Drops the change, so that the group form below is tested with nothing pending in the users
    // form.
    people.Module()->TaUsers()->Cancel();

    Messages.clear();
    Driver->Find<TQzDbLookupComboBox>("FrUsers2/LCBGroup").OnButtons(nullptr, edbMaint);
    TDriver::Settle();
    auto* groupForm = HostedAs<TFrGroups1>();
    ASSERT_NE(groupForm, nullptr);
    Driver->TypeInto("FrGroups1/EdName", "Accounting Unsaved");
    groupForm->CForm()->CloseForm(mrCancel);
    TDriver::Settle();
    EXPECT_EQ(HostedAs<TFrGroups1>(), groupForm);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages.front().find(UserMessage(0)), String::npos) << Messages.front();
    // The typed name waits in the form; the database still has the old one.
    EXPECT_EQ(Stored("SELECT DESCRIPTION FROM UsersGroups WHERE CREATEADMIN = 'Admin' AND CODE = 1"), "Accounting");
}

// A password refused after Enter is selected in its field: the next one
// typed replaces it instead of adding to it.
TEST_F(GridTourAdmin, APasswordRefusedIsReplacedByTheNextOneTyped) {
    ChoosePerson(SampleAdminCode, true);
    ASSERT_NE(HostedAs<TFrPassword1>(), nullptr);
    Driver->TypeInto("FrPassword1/EdPassword", "wrong");
    Driver->Press(VK_RETURN);
    ASSERT_EQ(Messages.size(), 1u);
    // Types where the focus is, without entering the field first as TypeInto would. Had the
    // refused text not been left selected, the field would now hold "wrong" followed by the
    // password, and a second message would come.
    Driver->Display().TypeText(SampleAdminPassword);
    Driver->Press(VK_RETURN);
    EXPECT_EQ(Messages.size(), 1u) << Messages.back();
    EXPECT_NE(HostedAs<TFrUsers2>(), nullptr) << "the password typed after the refused one opens the users";
}

// The login code takes six characters at most.
TEST_F(GridTourAdmin, ALoginCodeTakesSixCharacters) {
    TFrUsers2& people = OpenOwnUsers();
    people.Module()->TaUsers()->Insert();
    // Ten letters are typed and the first six stay: "bernad". It is checked in the edit before
    // anything is posted.
    Driver->TypeInto("FrUsers2/EdCodeName", "bernadette");
    EXPECT_EQ(Driver->Find<TQzCustomEdit>("FrUsers2/EdCodeName").Text(), "bernad");
}

TEST_F(GridTourAdmin, TheGroupTableOpenedFromTheGroupFormMovesItToTheGroupChosen) {
    OpenOwnUsers();
    Driver->Find<TQzDbLookupComboBox>("FrUsers2/LCBGroup").OnButtons(nullptr, edbMaint);
    TDriver::Settle();
    auto* groupForm = HostedAs<TFrGroups1>();
    ASSERT_NE(groupForm, nullptr);
    TGtTable* groups = groupForm->Module()->TaUsersGroups();
    EXPECT_EQ(groups->FieldByName("CODE")->AsInteger(), 1) << "the form starts on the person's group";
    ChooseWhenShown<TFrGroups1T>(
        [&](TFrGroups1T& table) { ASSERT_TRUE(table.Module()->TaUsersGroups()->Locate("CODE", Variant(2), {})); });
    Driver->Click("FrGroups1/SBTable");
    TDriver::Settle();
    ASSERT_TRUE(Shown);
    // Opened from the group form, the table moves that form to the group chosen and leaves it
    // browsing. Opened from the users form, the same table changes the person's group instead.
    EXPECT_EQ(groups->FieldByName("CODE")->AsInteger(), 2);
    EXPECT_EQ(groups->State(), dsBrowse);
}

TEST_F(GridTourAdmin, TheSuperUsersNewGroupsGetTheStarAndTheAdministratorsPicture) {
    Driver->Click("FrUsers1T/SBSuperUser");
    TDriver::Settle();
    GivePassword(SampleAdminPassword);
    ASSERT_NE(HostedAs<TFrUsers2>(), nullptr);
    Driver->Find<TQzDbLookupComboBox>("FrUsers2/LCBGroup").OnButtons(nullptr, edbMaint);
    TDriver::Settle();
    auto* groupForm = HostedAs<TFrGroups1>();
    ASSERT_NE(groupForm, nullptr);
    EXPECT_EQ(Title("FrGroups1"), "Groups of Administrators");
    TGtTable* groups = groupForm->Module()->TaUsersGroups();
    groups->Insert();
    Driver->TypeInto("FrGroups1/EdName", "Auditors");
    groups->Post();
    // Only the name was typed; the flag, the star as keeper and picture 99 must have been filled
    // in for the super-user.
    EXPECT_EQ(Stored("SELECT ADMIN || ':' || CREATEADMIN || ':' || IMAGE FROM UsersGroups WHERE DESCRIPTION = "
                     "'Auditors'"),
              "Y:*:99");
}

TEST_F(GridTourAdmin, EveryWindowOfTheKeepingIsNamedInTheLanguageAndFollowsAChange) {
    const auto choose = [this](const char* language) {
        Main->CApplication->PkgSetup()->SetLanguageFileName(language);
        TDriver::Settle();
    };
    // Chosen before the windows of the keeping are opened, so this part checks the captions they
    // open with. The change back at the end checks a form that is already open.
    choose("Spanish");
    Driver->Click("FrUsers1T/SBSuperUser");
    TDriver::Settle();
    ASSERT_NE(HostedAs<TFrPassword1>(), nullptr);
    EXPECT_EQ(Hosted()->Caption(), "Contrase\u00f1a");
    EXPECT_EQ(Driver->FindControl("FrPassword1/BtnOk").Caption(), "Aceptar");
    EXPECT_EQ(Driver->FindControl("FrPassword1/BtnCancel").Caption(), "Cancelar");
    GivePassword(SampleAdminPassword);
    ASSERT_NE(HostedAs<TFrUsers2>(), nullptr);
    EXPECT_EQ(Hosted()->Caption(), "Administradores");

    // Each table form is a window of its own over the form that opens it.
    String tableCaption;
    // Only the caption is read; no row is chosen, so the OK that follows takes the one the table
    // starts on.
    ChooseWhenShown<TFrUsers2T>([&](TFrUsers2T& table) { tableCaption = table.Caption(); });
    Driver->Click("FrUsers2/SBTable");
    TDriver::Settle();
    ASSERT_TRUE(Shown);
    EXPECT_EQ(tableCaption, "Tabla de administradores");

    Driver->Find<TQzDbLookupComboBox>("FrUsers2/LCBGroup").OnButtons(nullptr, edbMaint);
    TDriver::Settle();
    auto* groupForm = HostedAs<TFrGroups1>();
    ASSERT_NE(groupForm, nullptr);
    EXPECT_EQ(groupForm->Caption(), "Grupos de administradores");
    ChooseWhenShown<TFrGroups1T>([&](TFrGroups1T& table) { tableCaption = table.Caption(); });
    Driver->Click("FrGroups1/SBTable");
    TDriver::Settle();
    // tableCaption still holds the users table's caption until the second table form is handled,
    // so this check comes before it is read.
    ASSERT_TRUE(Shown);
    EXPECT_EQ(tableCaption, "Tabla de grupos de administradores");

    choose("English");
    EXPECT_EQ(groupForm->Caption(), "Groups of Administrators") << "the open form follows the language";
}

}  // namespace
