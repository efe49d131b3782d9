// ControlTour as a person goes through it: the start view, every page of
// its menu in the main form, and the dialogs of its panel menu (the
// screenshot viewer opens only modally, from a page).
#include "lib/controls/menu_item.h"
#include "programs/controltour/forms/page_menu.h"
#include "programs/controltour/forms/wd_about.h"
#include "programs/controltour/forms/wd_config1.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "programs/controltour/forms/wd_sel_conf.h"
#include "programs/controltour/forms/wd_sel_lang.h"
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

TEST_F(ControlTourLayout, TheStartViewAndEveryPageAreLaidOutCleanly) {
    TLayoutReport Report;
    Report.Check(*Main, "the start view");
    for (int index = 0; index < CtPageCount; ++index) {
        const char* page = CtPageEntries[index].PageClass;
        SCOPED_TRACE(page);
        Main->PageList()[static_cast<size_t>(index)]->Click();
        TDriver::Settle();
        ASSERT_NE(Main->PageForm(), nullptr) << page;
        Report.Check(*Main, String("page ") + page);
    }
}

TEST_F(ControlTourLayout, TheDialogsAreLaidOutCleanly) {
    TLayoutReport Report;
    Report.Check(OpenDialog<TFrSelConf>(), "the themes dialog");
    Report.Check(OpenDialog<TFrSelLang>(), "the language dialog");
    Report.Check(OpenDialog<TFrConfig1>(), "the hints dialog");
    Report.Check(OpenDialog<TFrAbout>(), "the about box");
}

}  // namespace
