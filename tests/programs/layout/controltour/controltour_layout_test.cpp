// ControlTour as a person goes through it: the start view, every page of
// its menu in the main form, the forms its scroll box page stacks, and the
// dialogs of its panel menu and pages.
#include <algorithm>

#include "lib/application/application.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/panels/scroll_box.h"
#include "platform/controls/core/screen.h"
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
#include "programs/layout/layout_report.h"

namespace {

class ControlTourLayout : public ControlTourProgram {
protected:
    void SetUp() override {
        ControlTourProgram::SetUp();
        Start();
    }
};

// Every page in the language and theme the program starts with, and again
// in German and another theme, whose longer texts must fit too.
TEST_F(ControlTourLayout, TheStartViewAndEveryPageAreLaidOutCleanly) {
    TLayoutReport Report;
    Report.Check(*Main, "the start view");
    for (const char* language : {"", "German", "French", "Italian"}) {
        if (*language) {
            Main->CApplication->PkgSetup()->SetLanguageFileName(language);
            Main->CApplication->PkgSetup()->SetDisplayFileName("Display2");
            TDriver::Settle();
        }
        for (int index = 0; index < CtPageCount; ++index) {
            const char* page = CtPageEntries[index].PageClass;
            SCOPED_TRACE(page);
            Main->PageList()[static_cast<size_t>(index)]->Click();
            TDriver::Settle();
            ASSERT_NE(Main->PageForm(), nullptr) << page;
            Report.Check(*Main, String("page ") + page + (*language ? String(" in ") + language : String()));
        }
    }
}

// The forms the scroll box page stacks: the simple and the nested forms, the
// Biolife record form and its search.
TEST_F(ControlTourLayout, TheStackedFormsAreLaidOutCleanly) {
    TLayoutReport Report;
    const auto entry = std::find_if(std::begin(CtPageEntries), std::end(CtPageEntries),
                                    [](const TCtPageEntry& e) { return String(e.PageClass) == "TFrScrollBox3"; });
    ASSERT_NE(entry, std::end(CtPageEntries));
    Main->PageList()[static_cast<size_t>(entry - std::begin(CtPageEntries))]->Click();
    TDriver::Settle();
    auto* page = dynamic_cast<TFrScrollBox3*>(Main->PageForm());
    ASSERT_NE(page, nullptr);
    for (Integer key : {0, 1, 2}) {
        page->StackItem(key)->Click();
        TDriver::Settle();
        ASSERT_NE(page->SB1->HostedForm(), nullptr) << key;
        Report.Check(*Main, "stack " + std::to_string(key) + " of the scroll box page");
    }
    auto* records = dynamic_cast<TFrScrollBoxSimple1da*>(page->SB1->HostedForm());
    ASSERT_NE(records, nullptr);
    records->SBSearchClick();
    TDriver::Settle();
    Report.Check(*Main, "the Biolife search");
}

TEST_F(ControlTourLayout, TheDialogsAreLaidOutCleanly) {
    TLayoutReport Report;
    Report.Check(OpenDialog<TFrSelConf>(), "the themes dialog");
    Report.Check(OpenDialog<TFrSelLang>(), "the language dialog");
    Report.Check(OpenDialog<TFrConfig1>(), "the hints dialog");
    Report.Check(OpenDialog<TFrAbout>(), "the about box");
    // The screenshot viewer runs modally: it is looked at once it is active.
    bool viewed = false;
    Screen->OnActiveFormChange = [&](TObject*) {
        auto* viewer = dynamic_cast<TFrImagesView*>(Screen->ActiveForm());
        if (!viewer || viewed) return;
        viewed = true;
        Report.Check(*viewer, "the screenshot viewer");
        viewer->SetModalResult(mrCancel);
    };
    ShowImagesView(Main, "PkgSetup", 0, 359);
    Screen->OnActiveFormChange = {};
    EXPECT_TRUE(viewed);
}

}  // namespace
