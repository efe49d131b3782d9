// GridTour as a person goes through it: the login list and the password
// form, the main form with every form its menu and tools open, its two
// pickers, and an administrator's keeping of his users.
#include "lib/application/form_companion.h"
#include "lib/controls/menu_item.h"
#include "lib/panels/scroll_box.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/gridtour_program.h"
#include "programs/layout/layout_report.h"

namespace {

// The entries of the main form's menu, each opening its form.
constexpr const char* MenuEntries[] = {
    "miExDbGrid1",         "miExDbGrid2",   "miExDbGrid3",   "miExDbGrid4", "miExDbGrid5", "miExDbGrid6",
    "miExGrid1",           "miExGrid2",     "miExGrid3",     "miExGrid4",   "miExTree1",   "miExTree2",
    "miExTreePrivileges1", "miExDbLookup1", "miExDbLookup2", "miExample1",  "miExample2",  "miCities",
    "miCountries",         "miPayments",    "miInvoicing",   "miProducts"};

class GridTourLayout : public GridTourProgram {
protected:
    TCustomForm* Hosted() const { return Main->ScrollBox()->HostedForm(); }
    void LogInAsUser() {
        LogIn(SampleUserCode, SampleUserPassword);
        ASSERT_TRUE(Main->LoggedIn);
    }
    // Drops the picker of `button` down, reports it from inside its own
    // loop and leaves it with Escape.
    void ReportPicker(TLayoutReport& report, const String& button) {
        bool reported = false;
        Application->OnIdle = [&](TObject*, bool&) {
            TCustomForm* picker = TopPaletteForm();
            if (!picker || reported) return;
            reported = true;
            report.Check(*picker, "the picker of " + button);
            Driver->Display().KeyDown(VK_ESCAPE);
            Driver->Display().KeyUp(VK_ESCAPE);
        };
        Driver->Click("FrDemoMain/" + button);
        Application->OnIdle = nullptr;
        TDriver::Settle();
        EXPECT_TRUE(reported) << button;
    }
};

TEST_F(GridTourLayout, TheLoginAndThePasswordFormAreLaidOutCleanly) {
    TLayoutReport Report;
    Report.Check(*Main, "the login list");
    ChoosePerson(SampleUserCode);
    Report.Check(*Main, "the password form");
}

TEST_F(GridTourLayout, EveryFormOfTheMenuIsLaidOutCleanly) {
    TLayoutReport Report;
    LogInAsUser();
    Report.Check(*Main, "the main form");
    for (const char* entry : MenuEntries) {
        SCOPED_TRACE(entry);
        static_cast<TQzMenuItem&>(Driver->FindComponent(String("FrDemoMain/") + entry)).Click();
        TDriver::Settle();
        ASSERT_NE(Hosted(), nullptr) << entry;
        Report.Check(*Main, String("the form of ") + entry);
    }
}

TEST_F(GridTourLayout, TheToolFormsAndPickersAreLaidOutCleanly) {
    TLayoutReport Report;
    LogInAsUser();
    for (const char* tool : {"SBOptions", "SBAbout"}) {
        Driver->Click(String("FrDemoMain/") + tool);
        ASSERT_NE(Hosted(), nullptr) << tool;
        Report.Check(*Main, String("the form of ") + tool);
    }
    ReportPicker(Report, "SBConfig");
    ReportPicker(Report, "SBLanguage");
}

TEST_F(GridTourLayout, AnAdministratorsUsersFormIsLaidOutCleanly) {
    TLayoutReport Report;
    ChoosePerson(SampleAdminCode, true);
    GivePassword(SampleAdminPassword);
    ASSERT_NE(Hosted(), nullptr);
    Report.Check(*Main, "an administrator's users");
}

}  // namespace
