// GridTour read as a person reads it in each language: the login list and
// the password form, the main form with every form its menu and tools open,
// the forms those open, its two pickers and an administrator's users, each
// compared text by text with the same form in English.
#include <functional>

#include "lib/application/application.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/masks/value_format.h"
#include "lib/foundation/values/default_mask.h"
#include "lib/foundation/values/format_locale.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/panels/scroll_box.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/ex_db_grid6.h"
#include "programs/gridtour/gridtour_program.h"
#include "programs/language/language_report.h"

namespace {

// Texts that read the same in English and in the language.
const std::vector<TAllowedText> AllowedTexts = {
    {"Lumatrix Library Suite", nullptr, "the product's name"},
    {"Lumatrix Grid", nullptr, "the product's name"},
    {"( Grid )", nullptr, "the product's name"},
    {"Orvanta", nullptr, "the maker's name"},
    {"www.orvanta.example", nullptr, "the maker's address"},
    {"info@orvanta.example", nullptr, "the maker's address"},
    {"support@orvanta.example", nullptr, "the maker's address"},
    {"sales@orvanta.example", nullptr, "the maker's address"},
    {"TQzTreePrivileges ( Mode File )", nullptr, "the component's name and the mode's"},
    {"Cash", nullptr, "a payment type stored in the database"},
    {"Cheque", nullptr, "a payment type stored in the database"},
    {"Credit card", nullptr, "a payment type stored in the database"},
    {"Bank transfer", nullptr, "a payment type stored in the database"},
    {"30 days", nullptr, "a payment type stored in the database"},
    {"Fax", nullptr, "written alike"},
    {"Web", nullptr, "written alike"},
    {"Total", "Spanish", "written alike"},
    {"Total", "French", "written alike"},
    {"Visibles", "Spanish", "written alike"},
    {"Visibles", "French", "written alike"},
    {"Code", "French", "written alike"},
    {"Contact", "French", "written alike"},
    {"Date", "French", "written alike"},
    {"Description", "French", "written alike"},
    {"Image", "French", "written alike"},
    {"Notes", "French", "written alike"},
    {"Options", "French", "written alike"},
    {"Table", "French", "written alike"},
    {"Details", "German", "written alike"},
    {"Name", "German", "written alike"},
    {"Text", "German", "written alike"},
    {"Password", "Italian", "written alike"},
};

// Places whose texts are the user's data.
const std::vector<TAllowedPlace> AllowedPlaces = {
    {"FrDemoMain/QzStatusBar1#panel 5", "the code of the user logged in"},
};

// Texts still shown in English, each waiting for its fix; the test counts
// them apart and fails on every other text left in English. None is left.
const std::vector<TAllowedText> LeftInEnglish = {};

// The entries of the main form's menu, each opening its form.
constexpr const char* MenuEntries[] = {
    "miExDbGrid1",         "miExDbGrid2",   "miExDbGrid3",   "miExDbGrid4", "miExDbGrid5", "miExDbGrid6",
    "miExGrid1",           "miExGrid2",     "miExGrid3",     "miExGrid4",   "miExTree1",   "miExTree2",
    "miExTreePrivileges1", "miExDbLookup1", "miExDbLookup2", "miExample1",  "miExample2",  "miCities",
    "miCountries",         "miPayments",    "miInvoicing",   "miProducts"};

// One test for each language: the program's folder is named after the test.
class GridTourLanguage : public GridTourProgram {
protected:
    TCustomForm* Hosted() const { return Main->ScrollBox()->HostedForm(); }
    void Use(const String& language) {
        Main->CApplication->PkgSetup()->SetLanguageFileName(language);
        TDriver::Settle();
    }
    // Runs `open`: a form it shows on its own is read as soon as it is
    // active and then cancelled; otherwise the main form is read with what
    // `open` embedded in it.
    void ReadOpened(TLanguageReport& report, const std::function<void()>& open, const String& where,
                    const String& language) {
        TCustomForm* shown = nullptr;
        Screen->OnActiveFormChange = [&](TObject*) {
            TCustomForm* form = Screen->ActiveForm();
            if (shown || !form || form == Main || form->Parent()) return;
            shown = form;
            report.Read(*form, where, language);
            form->SetModalResult(mrCancel);
        };
        open();
        Screen->OnActiveFormChange = {};
        TDriver::Settle();
        if (!shown) report.Read(*Main, where, language);
    }
    void ChooseMenu(const char* entry) {
        static_cast<TQzMenuItem&>(Driver->FindComponent(String("FrDemoMain/") + entry)).Click();
        TDriver::Settle();
    }
    // Drops the picker of `button` down, reads it from inside its own loop
    // and leaves it with Escape.
    void ReadPicker(TLanguageReport& report, const String& button, const String& language) {
        bool read = false;
        Application->OnIdle = [&](TObject*, bool&) {
            TCustomForm* picker = TopPaletteForm();
            if (!picker || read) return;
            read = true;
            report.Read(*picker, "the picker of " + button, language);
            Driver->Display().KeyDown(VK_ESCAPE);
            Driver->Display().KeyUp(VK_ESCAPE);
        };
        Driver->Click("FrDemoMain/" + button);
        Application->OnIdle = nullptr;
        TDriver::Settle();
        EXPECT_TRUE(read) << button;
    }
    void ReadMenuForms(TLanguageReport& report, const String& language) {
        report.Read(*Main, "the main form", language);
        for (const char* entry : MenuEntries) {
            SCOPED_TRACE(entry);
            ChooseMenu(entry);
            ASSERT_NE(Hosted(), nullptr) << entry;
            report.Read(*Main, String("the form of ") + entry, language);
        }
    }
    void ReadFormsOpenedFromForms(TLanguageReport& report, const String& language) {
        ChooseMenu("miExample1");
        ReadOpened(
            report, [this] { Driver->Click("FrCustomer1/SBTable"); }, "the customers' table", language);
        ChooseMenu("miProducts");
        ReadOpened(
            report, [this] { Driver->Click("FrProducts1/SBSearch"); }, "the search of the products", language);
        ChooseMenu("miExDbGrid5");
        ReadOpened(
            report, [this] { Driver->Click("FrExDbGrid5/SBViewSel"); }, "the selection of example 5", language);
        ChooseMenu("miExDbGrid6");
        ReadOpened(
            report, [this] { Driver->Find<TFrExDbGrid6>("FrExDbGrid6").ShowRecord(); }, "the record of example 6",
            language);
    }
    // Each form compared in English and in `language`.
    void ReadLogin(const String& language);
    void ReadUserForms(const String& language);
    void ReadAdministratorForms(const String& language);
    void ReadTools(TLanguageReport& report, const String& language) {
        for (const char* tool : {"SBOptions", "SBAbout"}) {
            Driver->Click(String("FrDemoMain/") + tool);
            ASSERT_NE(Hosted(), nullptr) << tool;
            report.Read(*Main, String("the form of ") + tool, language);
        }
        ReadPicker(report, "SBConfig", language);
        ReadPicker(report, "SBLanguage", language);
    }
};

void GridTourLanguage::ReadLogin(const String& language) {
    TLanguageReport report(AllowedTexts, AllowedPlaces, LeftInEnglish);
    for (const String& shown : {String("English"), language}) {
        Use(shown);
        report.Read(*Main, "the login list", shown);
    }
    ChoosePerson(SampleUserCode);
    for (const String& shown : {String("English"), language}) {
        Use(shown);
        report.Read(*Main, "the password form", shown);
    }
}

void GridTourLanguage::ReadUserForms(const String& language) {
    TLanguageReport report(AllowedTexts, AllowedPlaces, LeftInEnglish);
    LogIn(SampleUserCode, SampleUserPassword);
    ASSERT_TRUE(Main->LoggedIn);
    for (const String& shown : {String("English"), language}) {
        Use(shown);
        ReadMenuForms(report, shown);
        ReadFormsOpenedFromForms(report, shown);
        ReadTools(report, shown);
    }
}

void GridTourLanguage::ReadAdministratorForms(const String& language) {
    TLanguageReport report(AllowedTexts, AllowedPlaces, LeftInEnglish);
    ChoosePerson(SampleAdminCode, true);
    GivePassword(SampleAdminPassword);
    ASSERT_NE(Hosted(), nullptr);
    for (const String& shown : {String("English"), language}) {
        Use(shown);
        report.Read(*Main, "an administrator's users", shown);
        ReadOpened(
            report, [this] { Driver->Click("FrUsers2/SBTable"); }, "the table of an administrator's users", shown);
    }
}

TEST_F(GridTourLanguage, TheLoginAndThePasswordFormInSpanish) { ReadLogin("Spanish"); }
TEST_F(GridTourLanguage, TheLoginAndThePasswordFormInFrench) { ReadLogin("French"); }
TEST_F(GridTourLanguage, TheLoginAndThePasswordFormInGerman) { ReadLogin("German"); }
TEST_F(GridTourLanguage, TheLoginAndThePasswordFormInItalian) { ReadLogin("Italian"); }
TEST_F(GridTourLanguage, EveryFormOfAUserInSpanish) { ReadUserForms("Spanish"); }
TEST_F(GridTourLanguage, EveryFormOfAUserInFrench) { ReadUserForms("French"); }
TEST_F(GridTourLanguage, EveryFormOfAUserInGerman) { ReadUserForms("German"); }
TEST_F(GridTourLanguage, EveryFormOfAUserInItalian) { ReadUserForms("Italian"); }
TEST_F(GridTourLanguage, AnAdministratorsUsersInSpanish) { ReadAdministratorForms("Spanish"); }
TEST_F(GridTourLanguage, AnAdministratorsUsersInFrench) { ReadAdministratorForms("French"); }
TEST_F(GridTourLanguage, AnAdministratorsUsersInGerman) { ReadAdministratorForms("German"); }
TEST_F(GridTourLanguage, AnAdministratorsUsersInItalian) { ReadAdministratorForms("Italian"); }

using GridTourLocale = GridTourProgram;

// A session in another language writes dates and numbers as that language
// does, whatever the system's own settings.
TEST_F(GridTourLocale, DatesAndNumbersFollowTheLanguageOfTheSession) {
    struct TCase {
        const char* Language;
        const char* Date;
        const char* Number;
    };
    const TCase cases[] = {{"Spanish", "16/12/2026", "2.691,24"},
                           {"French", "16/12/2026", "2 691,24"},
                           {"German", "16.12.2026", "2.691,24"},
                           {"Italian", "16/12/2026", "2.691,24"}};
    for (const TCase& c : cases) {
        Main->CApplication->PkgSetup()->SetLanguageFileName(c.Language);
        TDriver::Settle();
        const TQzFormatLocale locale = ActiveFormatLocale();
        EXPECT_EQ(FormatDateTimeShow(DefaultMask(dtyDateTime), dyeYear4, EncodeDate(2026, 12, 16), locale), c.Date)
            << c.Language;
        EXPECT_EQ(FormatFloatShow(2691.24, DefaultMask(dtyDouble), 0, 2, locale), c.Number) << c.Language;
    }
}

}  // namespace
