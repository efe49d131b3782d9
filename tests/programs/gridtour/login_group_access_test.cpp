// An ordinary user's login leaves his group's access where it is stored:
// the group's record keeps what his administrator gave it, and the program's
// own access, with the menu that follows it, stays as it was before the
// login. The group's access is read only where the groups are kept.
#include "gridtour_program.h"
#include "lib/application/application.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "platform/data/fields.h"
#include "programs/gridtour/data/gridtour_privileges.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/demo_main.h"

namespace {

class GridTourLoginGroupAccess : public GridTourProgram {
protected:
    // Runs `act` on the stored record of the sample user's group.
    template <class TAct>
    static void OnUsersGroup(TAct act) {
        TFrUsers1DM users(nullptr);
        TGtTable* people = users.TaUsers1();
        TGtTable* groups = users.TaUsersGroups2();
        people->Open();
        groups->Open();
        ASSERT_TRUE(people->FindKey({Variant(String("N")), Variant(String(SampleUserCode))}));
        ASSERT_TRUE(groups->FindKey({Variant(String("N")), Variant(people->FieldByName("CREATEADMIN")->AsString()),
                                     Variant(people->FieldByName("CODEGROUP")->AsInteger())}));
        act(*groups);
    }
    static void StoreGroupLevel(Byte level) {
        OnUsersGroup([level](TGtTable& groups) {
            groups.Edit();
            WriteGroupPrivileges(groups.FieldByName("PRIVILEGES"), false, level);
            groups.Post();
        });
    }
    static String StoredGroupAccess() {
        String stored;
        OnUsersGroup([&stored](TGtTable& groups) { stored = groups.FieldByName("PRIVILEGES")->AsString(); });
        return stored;
    }
    // The program's access level of each of its items, as "id:level ".
    String ProgramLevels() const {
        String levels;
        const TQzPkgPrivileges& package = *Main->CApplication->Privileges();
        for (Integer i = 0; i < package.Count(); ++i)
            levels += std::to_string(package.Items(i)->Id()) + ":" + std::to_string(package.Items(i)->Level()) + " ";
        return levels;
    }
    // Each group of the menu as "name:shown:runs ".
    String MenuGroups() const {
        String groups;
        TQzMenuItem* root = Driver->Find<TQzPanelMenu>("FrDemoMain/PanelMenu").Items();
        for (int i = 0; i < root->Count(); ++i) {
            TQzMenuItem* group = root->Items(i);
            groups += group->Name() + ":" + (group->IsShown() ? "shown" : "hidden") + ":" +
                      (group->CanExecute() ? "runs" : "stopped") + " ";
        }
        return groups;
    }
};

// The group is stored with less access than the program has: taken over at
// the login, it would hide the menu's groups or stop them.
TEST_F(GridTourLoginGroupAccess, AUsersLoginNeitherTakesNorRewritesHisGroupsAccess) {
    const String programLevels = ProgramLevels();
    ASSERT_NE(programLevels.find(std::to_string(gpvDbGrid) + ":2 "), String::npos) << programLevels;
    struct TCase {
        const char* Name;
        Byte Level;
    };
    for (const TCase& entry : {TCase{"no access", 0}, TCase{"read only", 1}}) {
        SCOPED_TRACE(entry.Name);
        StoreGroupLevel(entry.Level);
        const String stored = StoredGroupAccess();
        LogIn(SampleUserCode, SampleUserPassword);
        ASSERT_TRUE(Main->LoggedIn);
        EXPECT_EQ(ProgramLevels(), programLevels);
        EXPECT_EQ(MenuGroups(),
                  "miTQzDbGrid:shown:runs miTQzGrid:shown:runs miTQzTree:shown:runs "
                  "miTQzDbLookupComboBox:shown:runs miForm:shown:runs ");
        EXPECT_EQ(StoredGroupAccess(), stored) << "the group's record is left as stored";
        Driver->Click("FrDemoMain/SBCloseSession");
        TDriver::Settle();
        ASSERT_TRUE(Main->LoginMode);
    }
}

}  // namespace
