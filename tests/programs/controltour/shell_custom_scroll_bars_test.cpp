// The "Custom scroll bars" check box of a list page switches the program's
// self-drawn bars at once, on the page it sits on too.
#include "lib/controls/check_box.h"
#include "lib/controls/menu_item.h"
#include "lib/lists/list_box.h"
#include "lib/panels/scroll_bars.h"
#include "programs/controltour/forms/page_menu.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "shell_program.h"

namespace {

class ControlTourCustomScrollBars : public ControlTourProgram {};

TEST_F(ControlTourCustomScrollBars, TheCheckBoxSwitchesTheBarsOfTheOpenPage) {
    Start();
    // Tall enough for the check box at the foot of the page.
    Main->SetClientWidth(1000);
    Main->SetClientHeight(720);
    for (Integer index = 0; index < CtPageCount; ++index)
        if (String(CtPageEntries[index].PageClass) == "TFrListBox1") Main->PageList()[size_t(index)]->Click();
    TDriver::Settle();
    ASSERT_NE(Main->PageForm(), nullptr);
    auto* list = dynamic_cast<TQzListBox*>(Main->PageForm()->FindComponent("QzListBox2"));
    ASSERT_NE(list, nullptr);
    for (TQzScrollBarStyle expected : {sbsCustom, sbsWindows}) {
        Driver->Click("FrListBox1/CBCustomSB");
        TDriver::Settle();
        EXPECT_EQ(list->Bars()->Style(), expected);
    }
}

}  // namespace
