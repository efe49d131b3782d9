// ControlTour read as a person reads it in each language: the start view,
// every page of its menu, the forms its scroll box page stacks, the
// dialogs of its panel menu and the common dialogs its rich edit opens, each
// compared text by text with the same form in English.
#include <algorithm>

#include "lib/application/application.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/panels/scroll_box.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/dialogs/color_dialog_form.h"
#include "platform/controls/dialogs/find_dialogs.h"
#include "platform/controls/dialogs/font_dialog_form.h"
#include "programs/common/wd_splash.h"
#include "programs/controltour/forms/demo_util.h"
#include "programs/controltour/forms/page_menu.h"
#include "programs/controltour/forms/wd_about.h"
#include "programs/controltour/forms/wd_config1.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "programs/controltour/forms/wd_images_view.h"
#include "programs/controltour/forms/wd_sel_conf.h"
#include "programs/controltour/forms/wd_sel_lang.h"
#include "programs/controltour/pages/wd_scroll_box3.h"
#include "programs/controltour/pages/wd_scroll_box_simple_da.h"
#include "programs/controltour/shell_program.h"
#include "programs/language/language_report.h"

namespace {

// Texts that read the same in English and in the language.
const std::vector<TAllowedText> AllowedTexts = {
    {"Lumatrix Suite", nullptr, "the product's name"},
    {"Lumatrix Demo Standard", nullptr, "the program's name"},
    {"Biolife", nullptr, "the table's name"},
    {"FontSampleBox Visible", nullptr, "the property's name"},
    {"FontStyleBox Visible", nullptr, "the property's name"},
    {"Shape.Brush BackGround", nullptr, "the property's name"},
    {"www.orvanta.example", nullptr, "the maker's address"},
    {"info@orvanta.example", nullptr, "the maker's address"},
    {"support@orvanta.example", nullptr, "the maker's address"},
    {"sales@orvanta.example", nullptr, "the maker's address"},
    {"BMP", nullptr, "a picture format's name"},
    {"EMF", nullptr, "a picture format's name"},
    {"ICO", nullptr, "a picture format's name"},
    {"JPG", nullptr, "a picture format's name"},
    {"WMF", nullptr, "a picture format's name"},
    {"Zoom", nullptr, "written alike"},
    {"Demo", "Spanish", "written alike"},
    {"Demo", "German", "written alike"},
    {"Demo", "Italian", "written alike"},
    {"DEMO", "Spanish", "written alike"},
    {"DEMO", "German", "written alike"},
    {"DEMO", "Italian", "written alike"},
    {"Editor", "Spanish", "written alike"},
    {"Editor", "German", "written alike"},
    {"Editor", "Italian", "written alike"},
    {"Standard", "French", "written alike"},
    {"Standard", "German", "written alike"},
    {"Standard", "Italian", "written alike"},
    {"Transparent", "French", "written alike"},
    {"Transparent", "German", "written alike"},
    {"No", "Spanish", "written alike"},
    {"No", "Italian", "written alike"},
    {"Color", "Spanish", "written alike"},
    {"Color:", "Spanish", "written alike"},
    {"Panel", nullptr, "the panel's own caption, too narrow for a longer word"},
    {"Panel 1", "Spanish", "written alike"},
    {"Panel 2", "Spanish", "written alike"},
    {"Panel 3", "Spanish", "written alike"},
    {"Panel 4", "Spanish", "written alike"},
    {"Panel 5", "Spanish", "written alike"},
    {"Panel 6", "Spanish", "written alike"},
    {"Timer 1", "Italian", "written alike"},
    {"Timer 2", "Italian", "written alike"},
    {"Timer 3", "Italian", "written alike"},
    {"Visible", "Spanish", "written alike"},
    {"Visible", "French", "written alike"},
    {"Image visible", "French", "written alike"},
    {"Date", "French", "written alike"},
    {"Angle", "French", "written alike"},
    {"Configuration", "French", "written alike"},
    {"Fuchsia", "French", "written alike"},
    {"Image", "French", "written alike"},
    {"Images", "French", "written alike"},
    {"Messages", "French", "written alike"},
    {"Olive", "French", "written alike"},
    {"Options", "French", "written alike"},
    {"Orientation", "French", "written alike"},
    {"Style", "French", "written alike"},
    {"Start", "German", "written alike"},
    {"Text", "German", "written alike"},
    {"File", "Italian", "written alike"},
    {"Lime", "Italian", "written alike"},
};

// Places whose texts are names or data.
const std::vector<TAllowedPlace> AllowedPlaces = {
    {"FrCBPkgImages1/CBPkgImages#item", "the image package's entries: number, size and format"},
    {"FrLBPkgImages1/LBPkgImages#item", "the image package's entries: number, size and format"},
    {"FrCBPkgImages1/CBPackages#item", "the names of the packages"},
    {"FrLBPkgImages1/CBPackages#item", "the names of the packages"},
    {"FrFontComboBox1/QzFontComboBox1#item", "the names of the fonts"},
    {"FrFontListBox1/QzFontListBox1#item", "the names of the fonts"},
    {"FrScrollBoxSimple2da/LB#item", "the species stored in the Biolife table"},
    {"FrCBSetsBackGround1/CBSetsBackGround#item", "the display package's sets, named as it names them"},
    {"FrLBSetsBackGround1/LBSetsBackGround#item", "the display package's sets, named as it names them"},
    {"FrCBSetsColor1/CBSetsColor#item", "the display package's sets, named as it names them"},
    {"FrLBSetsColor1/LBSetsColor#item", "the display package's sets, named as it names them"},
    {"FrCBSetsFont1/CBSetsFont#item", "the display package's sets, named as it names them"},
    {"FrLBSetsFont1/LBSetsFont#item", "the display package's sets, named as it names them"},
    {"TFontDialogForm/FamilyList#item", "the names of the fonts"},
};

// Texts still shown in English, each waiting for its fix; the test counts
// them apart and fails on every other text left in English.
const std::vector<TAllowedText> LeftInEnglish = {};

// One test for each language: the program's folder is named after the test.
class ControlTourLanguage : public ControlTourProgram {
protected:
    // The base fixture is set up first, then the program is started. The helpers below use Main
    // without checking it, so it has to exist by the time this returns.
    void SetUp() override {
        ControlTourProgram::SetUp();
        Start();
    }
    // Changes the language of the running program, so forms already open have to follow too.
    // Settling before the return keeps a caller from reading texts while the change is still being
    // worked through.
    void Use(const String& language) {
        Main->CApplication->PkgSetup()->SetLanguageFileName(language);
        TDriver::Settle();
    }
    // The start view, every page, the stacked forms and the dialogs, each
    // compared in English and in `language`.
    void ReadEveryForm(const String& language);
    // Goes through the menu by position: entry n of CtPageEntries and item n of PageList have to
    // be the same page. Otherwise a page would be read under another page's name.
    void ReadPages(TLanguageReport& report, const String& language) {
        for (int index = 0; index < CtPageCount; ++index) {
            const char* page = CtPageEntries[index].PageClass;
            SCOPED_TRACE(page);
            Main->PageList()[static_cast<size_t>(index)]->Click();
            TDriver::Settle();
            // A failed ASSERT leaves only this helper. The remaining pages of this language go
            // unread, but ReadEveryForm carries on with the stacked forms and the dialogs.
            ASSERT_NE(Main->PageForm(), nullptr) << page;
            // The whole main window is read, so the texts around the page are covered along with
            // the page itself. The place's name is built from the class and not from a caption, so
            // it is the same in both languages.
            report.Read(*Main, String("page ") + page, language);
        }
    }
    // Finds the scroll box page by its class name, so its place in the menu may change. It then
    // shows the stacked forms one after another and ends with the search of the last one.
    void ReadStackedForms(TLanguageReport& report, const String& language) {
        const auto entry = std::find_if(std::begin(CtPageEntries), std::end(CtPageEntries),
                                        [](const TCtPageEntry& e) { return String(e.PageClass) == "TFrScrollBox3"; });
        // Has to come before the subtraction below, which turns the entry into an index: the
        // fourth entry gives 3 and so PageList()[3], while a class not found would give an index
        // past the last entry.
        ASSERT_NE(entry, std::end(CtPageEntries));
        Main->PageList()[static_cast<size_t>(entry - std::begin(CtPageEntries))]->Click();
        TDriver::Settle();
        auto* page = dynamic_cast<TFrScrollBox3*>(Main->PageForm());
        ASSERT_NE(page, nullptr);
        // The order matters: the form of key 2 is still hosted after the loop, and the search
        // below is opened on that one.
        for (Integer key : {0, 1, 2}) {
            page->StackItem(key)->Click();
            TDriver::Settle();
            ASSERT_NE(page->SB1->HostedForm(), nullptr) << key;
            report.Read(*Main, "stack " + std::to_string(key) + " of the scroll box page", language);
        }
        // Null if the last stack item hosts a form of another class, so a change in the order of
        // the stack stops here and not in the call below.
        auto* records = dynamic_cast<TFrScrollBoxSimple1da*>(page->SB1->HostedForm());
        ASSERT_NE(records, nullptr);
        // The handler is called directly, without a click on a button. The main window is then
        // read a second time with the search open, under a name of its own.
        records->SBSearchClick();
        TDriver::Settle();
        report.Read(*Main, "the Biolife search", language);
    }
    // Reads five dialogs straight after opening them. The screenshot viewer needs another way,
    // because the call that shows it does not return until the viewer is closed.
    void ReadDialogs(TLanguageReport& report, const String& language) {
        report.Read(OpenDialog<TFrSelConf>(), "the themes dialog", language);
        report.Read(OpenDialog<TFrSelLang>(), "the language dialog", language);
        report.Read(OpenDialog<TFrConfig1>(), "the hints dialog", language);
        report.Read(OpenDialog<TFrAbout>(), "the about box", language);
        report.Read(OpenDialog<TFrSplash>(), "the splash", language);
        // The fixture's driver and dialog are let go, in that order, before the modal viewer comes
        // up.
        DialogDriver.reset();
        Dialog.reset();
        // The screenshot viewer runs modally: it is read once it is active.
        bool viewed = false;
        // Runs from inside ShowImagesView whenever the active form changes. It captures local
        // variables by reference, so it must be taken off the screen before this method returns.
        Screen->OnActiveFormChange = [&](TObject*) {
            auto* viewer = dynamic_cast<TFrImagesView*>(Screen->ActiveForm());
            if (!viewer || viewed) return;
            // Set before the reading starts, so that a further change of the active form finds it
            // true and the viewer is read once only.
            viewed = true;
            report.Read(*viewer, "the screenshot viewer", language);
            // Ends the modal run. Without a result here ShowImagesView would keep waiting and the
            // test would hang.
            viewer->SetModalResult(mrCancel);
        };
        ShowImagesView(Main, "PkgSetup", 0, 359);
        Screen->OnActiveFormChange = {};
        // Fails when the viewer never became the active form; without this check its texts could
        // go unread unnoticed.
        EXPECT_TRUE(viewed);
    }
    // The common dialogs the rich edit's commands open.
    void ReadCommonDialogs(TLanguageReport& report, const String& language) {
        // The find and replace dialogs leave the caller running, so each is read right after its
        // command and closed before the next opens. The font and colour dialogs hold the caller
        // until they are answered.
        const auto entry = std::find_if(std::begin(CtPageEntries), std::end(CtPageEntries),
                                        [](const TCtPageEntry& e) { return String(e.PageClass) == "TFrRichEdit1"; });
        ASSERT_NE(entry, std::end(CtPageEntries));
        Main->PageList()[static_cast<size_t>(entry - std::begin(CtPageEntries))]->Click();
        TDriver::Settle();
        ASSERT_NE(Main->PageForm(), nullptr);
        // Looked up by component name and then cast, so the pointer is null both when the name is
        // missing and when the control is of another class.
        auto* rich = dynamic_cast<TQzCustomRichEditOle*>(Main->PageForm()->FindComponent("QzRichEdit1"));
        ASSERT_NE(rich, nullptr);
        rich->ExecuteFindDialog();
        ASSERT_NE(rich->FindDialog()->Form(), nullptr);
        report.Read(*rich->FindDialog()->Form(), "the find dialog", language);
        rich->FindDialog()->CloseDialog();
        rich->ExecuteReplaceDialog();
        ASSERT_NE(rich->ReplaceDialog()->Form(), nullptr);
        report.Read(*rich->ReplaceDialog()->Form(), "the replace dialog", language);
        rich->ReplaceDialog()->CloseDialog();
        TDriver::Settle();
        // The font and colour dialogs wait: each is read once it is active.
        int read = 0;
        Screen->OnActiveFormChange = [&](TObject*) {
            TCustomForm* form = Screen->ActiveForm();
            // With no active form both casts give null and so does the name, which makes the next
            // line return before it touches the form.
            const char* where = dynamic_cast<TFontDialogForm*>(form)    ? "the font dialog"
                                : dynamic_cast<TColorDialogForm*>(form) ? "the colour dialog"
                                                                        : nullptr;
            // A dialog that already has its result is on its way out, and a change of the active
            // form at that point must not read it again. A single flag as for the viewer would not
            // do, since two dialogs pass through here.
            if (!where || form->ModalResult() != mrNone) return;
            ++read;
            report.Read(*form, where, language);
            form->SetModalResult(mrCancel);
        };
        // False is the answer expected, as the handler cancels each dialog. The count goes from 0
        // to 1 with the font dialog and to 2 with the colour dialog.
        EXPECT_FALSE(rich->ExecuteFontDialog());
        EXPECT_FALSE(rich->ExecuteColorDialog());
        // The handler refers to the count and the report of this call, so it goes before they do.
        Screen->OnActiveFormChange = {};
        EXPECT_EQ(read, 2);
    }
};

// One report takes the texts of both languages. English is read first each time, and each form
// gets the same place name in both passes, which is what lets the two be set side by side.
void ControlTourLanguage::ReadEveryForm(const String& language) {
    TLanguageReport report(AllowedTexts, AllowedPlaces, LeftInEnglish);
    // The start view has a loop of its own because it is gone once a page has been opened. For
    // Spanish the order is: start view in English, start view in Spanish, then everything else in
    // English and everything else in Spanish.
    for (const String& shown : {String("English"), language}) {
        Use(shown);
        report.Read(*Main, "the start view", shown);
    }
    for (const String& shown : {String("English"), language}) {
        // Needed for English as well, since the loop above ended with the program in the other
        // language.
        Use(shown);
        ReadPages(report, shown);
        ReadStackedForms(report, shown);
        ReadDialogs(report, shown);
        ReadCommonDialogs(report, shown);
    }
}

// Each test has its own fixture, so the program starts afresh for each language. The name passed
// both selects the language and goes to the report, so it has to be spelled as in AllowedTexts.
TEST_F(ControlTourLanguage, EveryFormInSpanish) { ReadEveryForm("Spanish"); }
TEST_F(ControlTourLanguage, EveryFormInFrench) { ReadEveryForm("French"); }
TEST_F(ControlTourLanguage, EveryFormInGerman) { ReadEveryForm("German"); }
TEST_F(ControlTourLanguage, EveryFormInItalian) { ReadEveryForm("Italian"); }

}  // namespace
