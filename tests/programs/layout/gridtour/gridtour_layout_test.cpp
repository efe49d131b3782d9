// GridTour as a person goes through it: the login list and the password
// form, the main form with every form its menu and tools open, the forms
// those open, its two pickers, and an administrator's keeping of his users.
#include <functional>

#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/panels/scroll_box.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/ex_db_grid6.h"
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
    // Runs `open`: a form it shows on its own is reported as soon as it is
    // active and then cancelled; otherwise the main form is reported with
    // what `open` embedded in it.
    void ReportOpened(TLayoutReport& report, const std::function<void()>& open, const String& where) {
        TCustomForm* shown = nullptr;
        Screen->OnActiveFormChange = [&](TObject*) {
            TCustomForm* form = Screen->ActiveForm();
            if (shown || !form || form == Main || form->Parent()) return;
            shown = form;
            report.Check(*form, where);
            form->SetModalResult(mrCancel);
        };
        open();
        Screen->OnActiveFormChange = {};
        TDriver::Settle();
        if (!shown) report.Check(*Main, where);
    }
    void ChooseMenu(const char* entry) {
        static_cast<TQzMenuItem&>(Driver->FindComponent(String("FrDemoMain/") + entry)).Click();
        TDriver::Settle();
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
    // The longer German and Spanish texts of the login list must fit too.
    for (const char* language : {"German", "Spanish", "English"}) {
        Main->CApplication->PkgSetup()->SetLanguageFileName(language);
        TDriver::Settle();
        Report.Check(*Main, String("the login list in ") + language);
    }
    ChoosePerson(SampleUserCode);
    Report.Check(*Main, "the password form");
}

// Every form of the menu in English and the colourful scheme, and again in
// each other language and the gray one, whose longer texts must fit too.
TEST_F(GridTourLayout, EveryFormOfTheMenuIsLaidOutCleanly) {
    TLayoutReport Report;
    LogInAsUser();
    Report.Check(*Main, "the main form");
    for (const char* language : {"English", "Spanish", "French", "German", "Italian"}) {
        Main->CApplication->PkgSetup()->SetLanguageFileName(language);
        Main->CApplication->PkgSetup()->SetDisplayFileName(String(language) == "English" ? "Display1" : "Display2");
        TDriver::Settle();
        for (const char* entry : MenuEntries) {
            SCOPED_TRACE(entry);
            ChooseMenu(entry);
            ASSERT_NE(Hosted(), nullptr) << entry;
            Report.Check(*Main, String("the form of ") + entry + " in " + language);
        }
    }
}

// The forms the example and record forms open: a record form's table and
// search, the selection of example 5 and the record of example 6.
TEST_F(GridTourLayout, TheFormsOpenedFromOtherFormsAreLaidOutCleanly) {
    TLayoutReport Report;
    LogInAsUser();
    ChooseMenu("miExample1");
    ReportOpened(
        Report, [this] { Driver->Click("FrCustomer1/SBTable"); }, "the customers' table");
    ChooseMenu("miProducts");
    ReportOpened(
        Report, [this] { Driver->Click("FrProducts1/SBSearch"); }, "the search of the products");
    ChooseMenu("miExDbGrid5");
    ReportOpened(
        Report, [this] { Driver->Click("FrExDbGrid5/SBViewSel"); }, "the selection of example 5");
    ChooseMenu("miExDbGrid6");
    ReportOpened(
        Report, [this] { Driver->Find<TFrExDbGrid6>("FrExDbGrid6").ShowRecord(); }, "the record of example 6");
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
    ReportOpened(
        Report, [this] { Driver->Click("FrUsers2/SBTable"); }, "the table of an administrator's users");
}

}  // namespace
