// GridTour's people as an administrator keeps them, with real mouse and keys,
// and what was stored read back from the database file afterwards: a group
// renumbered from the users form while a person is being changed there, and
// a code that another person has already.
#include <string>

#include "journeys/journey_fixture.h"
#include "journeys/gridtour_steps.h"

namespace {

class GridTourPeopleJourney : public JourneyTest {
protected:
    void SetUp() override {
        Open("QZ_JOURNEY_GRIDTOUR", "gridtour");
        Program->Start("FrUsers1T");
        // The administrator's own users, after his password.
        Program->Click("FrUsers1T/RBAdmins");
        ChoosePerson(*Program, "Admin");
        Program->WaitFor("the password edit to take the focus",
                         [&] { return Program->Control("FrPassword1/EdPassword").Focused; });
        Program->Type("admin");
        Program->Key("Return");
        Program->WaitForForm("FrUsers2");
        WaitForText("FrUsers2/EdCodeName", "John");
        FIdleCancel = Program->Control("FrUsers2/BtCancel").Text;
    }

    void WaitForText(const std::string& path, const std::string& text) {
        Program->WaitFor(path + " to show \"" + text + "\"", [&] { return Program->Control(path).Text == text; });
    }

    // The person shown is being changed: the Cancel button says so.
    bool Editing() { return Program->Control("FrUsers2/BtCancel").Text != FIdleCancel; }

    // What is typed replaces the edit's text.
    void TypeOver(const std::string& path, const std::string& text) {
        Program->Click(path);
        Program->Key("ctrl+a");
        Program->Type(text);
    }

    std::string Stored(const std::string& sql) { return StoredRows(*Program, sql); }

    std::string FIdleCancel;
};

// John's name is changed, then his group gets another number in the group
// form opened from his group box; "Update record" stores both: no box, the
// name typed, and John in his group under its new number.
TEST_F(GridTourPeopleJourney, APersonChangedWhileHisGroupIsRenumberedIsStored) {
    ASSERT_EQ(Stored("Select CODEGROUP from Users where ADMIN = 'N' and CODE = 'John'"), "1");
    TypeOver("FrUsers2/EdName", "John Changed");
    Program->Key("Tab");
    Program->WaitFor("John being changed", [&] { return Editing(); });
    // F7 opens the group's own form, as the box's maintenance button does.
    Program->Click("FrUsers2/LCBGroup");
    Program->Key("Escape");
    Program->Key("F7");
    Program->WaitForForm("FrGroups1");
    TypeOver("FrGroups1/EdGroup", "21");
    Program->Step("group_renumbered");
    Program->Click("FrGroups1/BtOk");
    WaitForText("FrGroups1/EdGroup", "000021");
    // Nothing is being changed there now: OK closes the group form.
    Program->Click("FrGroups1/BtOk");
    Program->WaitForNoForm("FrGroups1");
    Program->Step("back_on_john");
    EXPECT_EQ(Program->Control("FrUsers2/EdName").Text, "John Changed") << "what was typed stays";

    Program->Click("FrUsers2/BtOk");
    Program->WaitFor("John stored", [&] { return !Editing(); });
    Program->Step("john_stored");
    EXPECT_EQ(Stored("Select COMPLETENAME, CODEGROUP from Users where ADMIN = 'N' and CODE = 'John'"),
              "John Changed:21");
    EXPECT_EQ(Stored("Select DESCRIPTION from UsersGroups where ADMIN = 'N' and CREATEADMIN = 'Admin' and CODE = 21"),
              "Accounting");
    EXPECT_EQ(Program->Control("FrUsers2/LCBGroup").Text, "Accounting");
}

// Mary's code typed over as "john", John's code in lower case: the form says
// the code exists already, and the database keeps both as they were.
TEST_F(GridTourPeopleJourney, AnExistingCodeTypedInLowerCaseIsRefused) {
    const std::string before = Stored("Select CODE, COMPLETENAME from Users where ADMIN = 'N' order by CODE");
    Program->Click("FrUsers2/EdCodeName");
    // The next person, Mary, with the key that moves to the next record.
    Program->Key("ctrl+Page_Down");
    WaitForText("FrUsers2/EdCodeName", "Mary");
    TypeOver("FrUsers2/EdCodeName", "john");
    Program->Key("Tab");
    Program->SetBoxesAllowed(true);
    Program->Click("FrUsers2/BtOk");
    std::string told;
    Program->WaitFor("the form to say the code exists", [&] {
        told = Program->ErrorBox().value_or("");
        return !told.empty();
    });
    Program->Step("code_refused");
    EXPECT_NE(told.find("This code exists already"), std::string::npos) << told;
    Program->Key("Return");
    Program->WaitFor("the box to go", [&] { return !Program->ErrorBox().has_value(); });
    Program->SetBoxesAllowed(false);
    EXPECT_TRUE(Editing()) << "the change stays for correction";
    EXPECT_EQ(Stored("Select CODE, COMPLETENAME from Users where ADMIN = 'N' order by CODE"), before);
}

// The program closed while a person's change is not stored: it says so and
// stays, with the change still in the form; nothing is stored.
TEST_F(GridTourPeopleJourney, ClosingTheProgramKeepsAPersonsChangeNotStored) {
    const std::string before = Stored("Select COMPLETENAME from Users where ADMIN = 'N' and CODE = 'John'");
    TypeOver("FrUsers2/EdName", "John Not Stored");
    Program->Key("Tab");
    Program->WaitFor("John being changed", [&] { return Editing(); });
    Program->SetBoxesAllowed(true);
    Program->Click("FrDemoMain/SBClose");
    std::string told;
    Program->WaitFor("the form to say a change is not stored", [&] {
        told = Program->ErrorBox().value_or("");
        return !told.empty();
    });
    Program->Step("close_refused");
    EXPECT_NE(told.find("There are changes not saved yet"), std::string::npos) << told;
    Program->Key("Return");
    Program->WaitFor("the box to go", [&] { return !Program->ErrorBox().has_value(); });
    Program->SetBoxesAllowed(false);
    EXPECT_TRUE(Program->Running());
    EXPECT_EQ(Program->Control("FrUsers2/EdName").Text, "John Not Stored");
    EXPECT_EQ(Stored("Select COMPLETENAME from Users where ADMIN = 'N' and CODE = 'John'"), before);
}

}  // namespace
