// GridTour's administrators as the super user keeps them, with real mouse
// and keys, and what was stored read back from the database file
// afterwards: the administrator the login list stands on, deleted with the
// record form's navigator, and the form left with OK or Cancel.
#include <string>
#include <vector>

#include "journeys/journey_fixture.h"
#include "journeys/gridtour_steps.h"

namespace {

class GridTourSuperUserJourney : public JourneyTest {
protected:
    void SetUp() override {
        Open("QZ_JOURNEY_GRIDTOUR", "gridtour");
        Program->Start("FrUsers1T");
        // The login list shows the administrators, on the first, Admin; the
        // super-user button asks his password.
        Program->Click("FrUsers1T/RBAdmins");
        Program->WaitFor("the administrators listed",
                         [&] { return Program->Control("FrUsers1T/RBAdmins").Checked == "1"; });
        Program->Click("FrUsers1T/SBSuperUser");
        Program->WaitForForm("FrPassword1");
        Program->WaitFor("the password edit to take the focus",
                         [&] { return Program->Control("FrPassword1/EdPassword").Focused; });
        Program->Type("admin");
        Program->Key("Return");
        Program->WaitForForm("FrUsers2");
        WaitForCode("Admin");
    }

    void WaitForCode(const std::string& code) {
        Program->WaitFor(code + " in the administrators' form",
                         [&] { return Program->Control("FrUsers2/EdCodeName").Text == code; });
    }

    // The navigator's Delete button, the sixth of the ten that share the bar
    // beside its state label, and Yes to the question it asks.
    void DeleteWithTheNavigator() {
        constexpr int StateWidth = 70;
        const TJourneyRect bar = Program->Control("FrUsers2/Navigator").Rect;
        Program->SetBoxesAllowed(true);
        Program->ClickAt(bar.Left + StateWidth + (bar.Width - StateWidth) * 11 / 20, bar.CentreY());
        std::string asked;
        Program->WaitFor("the question before the delete", [&] {
            asked = Program->ErrorBox().value_or("");
            return !asked.empty();
        });
        EXPECT_NE(asked.find("delete this record"), std::string::npos) << asked;
        Program->Key("Return");
        Program->WaitFor("the question to go", [&] { return !Program->ErrorBox().has_value(); });
        Program->SetBoxesAllowed(false);
    }

    // Admin deletes his own record, which the login list below stands on;
    // the form then shows Boss and is left with `button`. The login list
    // comes back without a box, listing the administrators left, Boss alone;
    // Admin, his users and his groups are gone from the database.
    void LeaveAfterDeletingAdmin(const std::string& button) {
        DeleteWithTheNavigator();
        WaitForCode("Boss");
        Program->Step("admin_deleted");
        Program->Click("FrUsers2/" + button);
        Program->WaitForNoForm("FrUsers2");
        Program->WaitForForm("FrUsers1T");
        Program->Step("login_list");
        Program->CheckHealthy("the login list after " + button);
        std::vector<std::string> codes;
        for (const TJourneyCell& cell : Program->Cells("FrUsers1T/dbGrid"))
            if (cell.Field == "CODE") codes.push_back(cell.Text);
        EXPECT_EQ(Program->Control("FrUsers1T/RBAdmins").Checked, "1");
        EXPECT_EQ(codes, std::vector<std::string>{"Boss"});
        EXPECT_EQ(StoredRows(*Program, "Select CODE from Users where ADMIN = 'Y' order by CODE"), "Boss");
        EXPECT_EQ(StoredRows(*Program, "Select count(*) from Users where CREATEADMIN = 'Admin'"), "0");
        EXPECT_EQ(StoredRows(*Program, "Select count(*) from UsersGroups where CREATEADMIN = 'Admin'"), "0");
    }
};

// OK confirms Boss, an administrator: the login list stays on the administrators.
TEST_F(GridTourSuperUserJourney, TheAdministratorDeletedThenOkListsTheOthers) { LeaveAfterDeletingAdmin("BtOk"); }

// Cancel confirms nothing: the login list lists again what it listed before.
TEST_F(GridTourSuperUserJourney, TheAdministratorDeletedThenCancelListsTheOthers) {
    LeaveAfterDeletingAdmin("BtCancel");
}

}  // namespace
