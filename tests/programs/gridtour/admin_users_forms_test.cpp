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

class GridTourAdmin : public GridTourProgram {
protected:
    void TearDown() override {
        Screen->OnActiveFormChange = {};
        GridTourProgram::TearDown();
    }
    TCustomForm* Hosted() const { return Main->ScrollBox()->HostedForm(); }
    template <class T>
    T* HostedAs() const {
        return dynamic_cast<T*>(Hosted());
    }
    // The administrator's login, which leads to the keeping of his users.
    TFrUsers2& OpenOwnUsers() {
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
        Shown = false;
        Screen->OnActiveFormChange = [this, act](TObject*) {
            auto* form = dynamic_cast<T*>(Screen->ActiveForm());
            if (!form || Shown) return;
            Shown = true;
            act(*form);
            const TPoint ok = Driver->Centre(form->Name() + "/BtOk");
            Driver->Display().Click(ok.X, ok.Y);
        };
    }
    static String Stored(const String& sql) {
        std::unique_ptr<TQuery> query(MakeGridTourQuery(nullptr, "QuAdminCheck", sql));
        query->Open();
        return query->Eof() || query->Fields(0)->IsNull() ? String() : query->Fields(0)->AsString();
    }
    String Title(const String& form) const { return Driver->Find<TQzLabel>(form + "/LaTitle").Value().AsString(); }
    // Shows every record of `table` the form lists, as "admin:keeper:code".
    static String Listed(TGtTable* table) {
        String text;
        for (table->First(); !table->Eof(); table->Next())
            text += table->FieldByName("ADMIN")->AsString() + ":" + table->FieldByName("CREATEADMIN")->AsString() +
                    ":" + table->FieldByName("CODE")->AsString() + " ";
        return text;
    }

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
    EXPECT_EQ(Messages.size(), 1u);
    auto* people = HostedAs<TFrUsers2>();
    ASSERT_NE(people, nullptr) << "the right password opens the administrators";
    EXPECT_TRUE(Main->SuperUser);
    EXPECT_FALSE(Main->LoggedIn);
    EXPECT_TRUE(Main->LoginMode);
    EXPECT_EQ(Title("FrUsers2"), "Administrators");
    EXPECT_EQ(Listed(people->Module()->TaUsers()), "Y:*:admin Y:*:boss ");
    EXPECT_EQ(Main->ScrollBox()->WindowsLists()->ActiveList()->Count(), 2) << "over the login list";
}

// The super-user button shows the administrators only for the password it
// asks: a visit left without a choice, at the password or at the
// administrators' form, lists the users again, as before the button.
TEST_F(GridTourAdmin, ASuperUserVisitLeftWithoutAChoiceListsTheUsersAgain) {
    for (const char* cancel : {"FrPassword1/BtnCancel", "FrUsers2/BtCancel"}) {
        SCOPED_TRACE(cancel);
        Driver->Click("FrUsers1T/SBSuperUser");
        TDriver::Settle();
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
        EXPECT_EQ(list->Module()->TaUsers()->FieldByName("ADMIN")->AsString(), "N");
    }
}

TEST_F(GridTourAdmin, AnAdministratorKeepsOnlyHisOwnUsersAndTheyCarryHisCode) {
    TFrUsers2& people = OpenOwnUsers();
    ASSERT_FALSE(Main->SuperUser);
    EXPECT_EQ(Title("FrUsers2"), "Users (Admin: admin)");
    EXPECT_EQ(Listed(people.Module()->TaUsers()), "N:admin:john N:admin:mary ");

    // The navigator's Insert, then the person typed in and confirmed.
    people.Module()->TaUsers()->Insert();
    Driver->TypeInto("FrUsers2/EdCodeName", "lucy");
    Driver->TypeInto("FrUsers2/EdName", "Lucy Clerk");
    Driver->TypeInto("FrUsers2/EdPassword", "pw");
    Driver->TypeInto("FrUsers2/EdPasswordRe", "pw");
    people.Module()->TaUsers()->FieldByName("CODEGROUP")->SetAsInteger(2);
    // "Update record" stores the person (the code's mask writes it in proper
    // case) and the form stays; its OK then closes it.
    Driver->Click("FrUsers2/BtOk");
    TDriver::Settle();
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    EXPECT_EQ(Stored("SELECT ADMIN || ':' || CREATEADMIN || ':' || CODEGROUP FROM Users WHERE CODE = 'Lucy'"),
              "N:admin:2");
    EXPECT_TRUE(PasswordMatches(Stored("SELECT PASSWORD FROM Users WHERE CODE = 'Lucy'"), "pw"));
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
    EXPECT_EQ(Listed(people.Module()->TaUsersGroups1()), "N:admin:1 N:admin:2 ");
    EXPECT_EQ(people.Module()->TaUsers()->FieldByName("GROUPDESC")->AsString(), "Accounting");
}

TEST_F(GridTourAdmin, EditingAndDeletingAUserReachTheDatabase) {
    TFrUsers2& people = OpenOwnUsers();
    TGtTable* users = people.Module()->TaUsers();
    ASSERT_TRUE(users->FindKey({Variant(String("N")), Variant(String("mary"))}));
    Driver->TypeInto("FrUsers2/EdName", "Mary Smith");
    users->Post();
    EXPECT_EQ(Stored("SELECT COMPLETENAME FROM Users WHERE CODE = 'mary'"), "Mary Smith");

    users->Delete();
    EXPECT_EQ(Stored("SELECT count(*) FROM Users WHERE CODE = 'mary'"), "0");
    EXPECT_EQ(Stored("SELECT count(*) FROM Users WHERE CODE = 'john'"), "1");
}

TEST_F(GridTourAdmin, TheUserTableListsTheSamePeopleAndMovesTheFormToTheOneChosen) {
    TFrUsers2& people = OpenOwnUsers();
    TGtTable* users = people.Module()->TaUsers();
    ASSERT_TRUE(users->FindKey({Variant(String("N")), Variant(String("john"))}));
    String listed, startedOn, title, group;
    bool namesWhole = false;
    ChooseWhenShown<TFrUsers2T>([&](TFrUsers2T& table) {
        TGtTable* rows = table.Module()->TaUsers();
        startedOn = rows->FieldByName("CODE")->AsString();
        group = rows->FieldByName("GROUPDESC")->AsString();
        const TQzDbGridColumn* name = table.Grid()->GetColumns()->ColumnById(6);
        namesWhole = name->Width() > table.Grid()->Canvas()->TextWidth("Mary Accountant") + 8;
        title = Title("FrUsers2T");
        listed = Listed(rows);
        ASSERT_TRUE(rows->FindKey({Variant(String("N")), Variant(String("mary"))}));
    });
    Driver->Click("FrUsers2/SBTable");
    TDriver::Settle();
    ASSERT_TRUE(Shown);
    EXPECT_EQ(startedOn, "john") << "the table starts on the person of the form below";
    EXPECT_EQ(group, "Accounting") << "each row names its group";
    EXPECT_TRUE(namesWhole);
    EXPECT_EQ(title, "Users Table (Admin: admin)");
    EXPECT_EQ(listed, "N:admin:john N:admin:mary ");
    EXPECT_EQ(HostedAs<TFrUsers2>(), &people);
    EXPECT_EQ(users->FieldByName("CODE")->AsString(), "mary");
    EXPECT_EQ(users->State(), dsBrowse);
}

TEST_F(GridTourAdmin, AGroupChosenInTheGroupTableLandsInThePersonBeingEdited) {
    TFrUsers2& people = OpenOwnUsers();
    TGtTable* users = people.Module()->TaUsers();
    ASSERT_TRUE(users->FindKey({Variant(String("N")), Variant(String("john"))}));
    ASSERT_EQ(users->FieldByName("CODEGROUP")->AsInteger(), 1);
    String listed;
    ChooseWhenShown<TFrGroups1T>([&](TFrGroups1T& table) {
        TGtTable* rows = table.Module()->TaUsersGroups();
        listed = Listed(rows);
        ASSERT_TRUE(rows->Locate("CODE", Variant(2), {}));
    });
    Driver->Find<TQzDbLookupComboBox>("FrUsers2/LCBGroup").OnButtons(nullptr, edbRelation);
    TDriver::Settle();
    ASSERT_TRUE(Shown);
    EXPECT_EQ(listed, "N:admin:1 N:admin:2 ") << "only the administrator's own groups";
    EXPECT_EQ(users->State(), dsEdit);
    EXPECT_EQ(users->FieldByName("CODEGROUP")->AsInteger(), 2);
    Driver->Click("FrUsers2/BtOk");
    TDriver::Settle();
    EXPECT_EQ(Stored("SELECT CODEGROUP FROM Users WHERE CODE = 'john'"), "2");
}

// The group table, opened over the group form, hides it whole: no second row
// of buttons shows below the table's own.
TEST_F(GridTourAdmin, TheGroupTableCoversTheGroupFormItIsOpenedOver) {
    OpenOwnUsers();
    Driver->Find<TQzDbLookupComboBox>("FrUsers2/LCBGroup").OnButtons(nullptr, edbMaint);
    TDriver::Settle();
    auto* groupForm = HostedAs<TFrGroups1>();
    ASSERT_NE(groupForm, nullptr);
    const TPoint below = groupForm->ClientToScreen({0, 0});
    TRect table;
    ChooseWhenShown<TFrGroups1T>([&](TFrGroups1T& shown) {
        const TPoint origin = shown.ClientToScreen({0, 0});
        table = {origin.X, origin.Y, origin.X + shown.ClientWidth(), origin.Y + shown.ClientHeight()};
    });
    Driver->Click("FrGroups1/SBTable");
    TDriver::Settle();
    ASSERT_TRUE(Shown);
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
    EXPECT_EQ(Title("FrGroups1"), "Groups of Users (Admin: admin)");
    TGtTable* groups = groupForm->Module()->TaUsersGroups();

    groups->Insert();
    Driver->TypeInto("FrGroups1/EdName", "Shipping");
    groups->Post();
    EXPECT_EQ(Stored("SELECT ADMIN || ':' || CREATEADMIN || ':' || CODE FROM UsersGroups WHERE DESCRIPTION = "
                     "'Shipping'"),
              "N:admin:3");

    groups->Edit();
    Driver->TypeInto("FrGroups1/EdName", "Shipping Dept");
    groups->Post();
    EXPECT_EQ(Stored("SELECT DESCRIPTION FROM UsersGroups WHERE CREATEADMIN = 'admin' AND CODE = 3"), "Shipping Dept");

    groups->Delete();
    EXPECT_EQ(Stored("SELECT count(*) FROM UsersGroups WHERE CREATEADMIN = 'admin' AND CODE = 3"), "0");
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
    EXPECT_EQ(Stored("SELECT CODE FROM UsersGroups WHERE DESCRIPTION = 'Shipping'"), "7");
    EXPECT_EQ(code.Text(), "000007");

    String listed;
    ChooseWhenShown<TFrGroups1T>([&](TFrGroups1T& table) {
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
        size_t MessagesShown;
    };
    for (const TCase& c : {TCase{"2", "1", 1}, TCase{"9", "9", 1}}) {
        SCOPED_TRACE(c.Typed);
        Driver->TypeInto("FrGroups1/EdGroup", c.Typed);
        Driver->Click("FrGroups1/BtOk");
        TDriver::Settle();
        EXPECT_EQ(Stored("SELECT CODEGROUP FROM Users WHERE CODE = 'john'"), c.JohnsGroup);
        EXPECT_EQ(Stored("SELECT count(*) FROM UsersGroups WHERE CREATEADMIN = 'admin' AND CODE = " + String(c.Typed)),
                  "1");
        ASSERT_EQ(Messages.size(), c.MessagesShown) << (Messages.empty() ? String() : Messages.back());
    }
    EXPECT_NE(Messages.front().find(UserMessage(6)), String::npos) << Messages.front();
    EXPECT_EQ(Stored("SELECT count(*) FROM UsersGroups WHERE CREATEADMIN = 'admin' AND CODE = 1"), "0");
}

// A password refused after Enter is selected in its field: the next one
// typed replaces it instead of adding to it.
TEST_F(GridTourAdmin, APasswordRefusedIsReplacedByTheNextOneTyped) {
    ChoosePerson(SampleAdminCode, true);
    ASSERT_NE(HostedAs<TFrPassword1>(), nullptr);
    Driver->TypeInto("FrPassword1/EdPassword", "wrong");
    Driver->Press(VK_RETURN);
    ASSERT_EQ(Messages.size(), 1u);
    Driver->Display().TypeText(SampleAdminPassword);
    Driver->Press(VK_RETURN);
    EXPECT_EQ(Messages.size(), 1u) << Messages.back();
    EXPECT_NE(HostedAs<TFrUsers2>(), nullptr) << "the password typed after the refused one opens the users";
}

// The login code takes six characters at most.
TEST_F(GridTourAdmin, ALoginCodeTakesSixCharacters) {
    TFrUsers2& people = OpenOwnUsers();
    people.Module()->TaUsers()->Insert();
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
    EXPECT_EQ(Stored("SELECT ADMIN || ':' || CREATEADMIN || ':' || IMAGE FROM UsersGroups WHERE DESCRIPTION = "
                     "'Auditors'"),
              "Y:*:99");
}

TEST_F(GridTourAdmin, EveryWindowOfTheKeepingIsNamedInTheLanguageAndFollowsAChange) {
    const auto choose = [this](const char* language) {
        Main->CApplication->PkgSetup()->SetLanguageFileName(language);
        TDriver::Settle();
    };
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
    ASSERT_TRUE(Shown);
    EXPECT_EQ(tableCaption, "Tabla de grupos de administradores");

    choose("English");
    EXPECT_EQ(groupForm->Caption(), "Groups of Administrators") << "the open form follows the language";
}

}  // namespace
