// The splitter page: moving the splitter leaves the client side's edits and
// help button whole, however narrow it gets.
#include "edit_page_fixture.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/splitter.h"
#include "programs/controltour/pages/wd_splitter1.h"

namespace {

// Drags the splitter right and then left, and after each move checks that the edits and the help
// button still end inside the client panel.
TEST_F(EditPageTest, TheClientSideFollowsTheSplitter) {
    auto& page = OpenPage<TFrSplitter1>();
    for (Integer moved : {150, -100}) {
        // Measured afresh for each move, as the second starts where the first ended: a panel 400
        // wide would go to 250, then 350.
        const Integer middle = page.QzSplitter1->Height() / 2;
        const Integer before = page.PanelClient->Width();
        Driver->Drag("FrSplitter1/QzSplitter1", {3, middle}, {3 + moved, middle});
        TDriver::Settle();
        const Integer width = page.PanelClient->Width();
        // Stops here if nothing moved, since the edge checks below would then prove nothing.
        ASSERT_EQ(width, before - moved) << "the splitter did not move";
        for (const char* name : {"FrSplitter1/QzEdit1", "FrSplitter1/QzEdit2", "FrSplitter1/SBHelp"}) {
            const TControl& control = Driver->FindControl(name);
            EXPECT_LE(control.Left() + control.Width(), width) << name << " cut after a move of " << moved;
        }
        EXPECT_GT(Driver->Find<TQzEdit>("FrSplitter1/QzEdit1").Width(), 100) << moved;
    }
}

}  // namespace
