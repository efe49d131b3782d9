// The package image pickers in the running program: the combo opens on a
// click and the list takes a chosen row, as the other lists of their pages do.
#include "lib/controls/menu_item.h"
#include "lib/lists/pkg_image_pickers.h"
#include "programs/controltour/forms/page_menu.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "shell_program.h"

namespace {

// Drives the two image pickers with mouse and keyboard in the started program. OpenPageOf brings
// up the page a test needs, and the driver then finds the picker by its form and control path.
class ControlTourImagePickers : public ControlTourProgram {
protected:
    void SetUp() override {
        ControlTourProgram::SetUp();
        Start();
    }
    void OpenPageOf(const String& pageClass) {
        // A position in CtPageEntries serves as the index into PageList, so both must keep the
        // same order.
        for (Integer index = 0; index < CtPageCount; ++index)
            if (CtPageEntries[index].PageClass == pageClass) Main->PageList()[static_cast<size_t>(index)]->Click();
        TDriver::Settle();
        ASSERT_NE(Main->PageForm(), nullptr);
        ASSERT_EQ(Main->PageForm()->ClassName(), pageClass);
    }
};

TEST_F(ControlTourImagePickers, TheImageComboOpensOnAClick) {
    OpenPageOf("TFrCBPkgImages1");
    auto& picker = Driver->Find<TQzCBPkgImages>("FrCBPkgImages1/CBPkgImages");
    ASSERT_TRUE(picker.Enabled());
    // The qualified call reads TControl's own state, past whatever the picker's class declares.
    EXPECT_TRUE(picker.TControl::Enabled());
    // Six pixels in from the right edge at half height: a 120 by 22 client area gives (114, 11).
    Driver->Click("FrCBPkgImages1/CBPkgImages", TPoint{picker.ClientWidth() - 6, picker.ClientHeight() / 2});
    EXPECT_TRUE(picker.IsDroppedDown());
}

TEST_F(ControlTourImagePickers, TheImageListTakesTheUsersChoice) {
    OpenPageOf("TFrLBPkgImages1");
    auto& picker = Driver->Find<TQzLBPkgImages>("FrLBPkgImages1/LBPkgImages");
    ASSERT_GE(picker.Items()->Count(), 2);
    EXPECT_TRUE(picker.TControl::Enabled());
    Driver->Click("FrLBPkgImages1/LBPkgImages", TPoint{10, 10});
    ASSERT_TRUE(picker.Focused());
    // Puts the choice on row 0 whichever row the click took, so one Down must land on row 1.
    picker.SetValue(Variant(picker.Items()->Items(0)->Value()));
    Driver->Press(VK_DOWN);
    EXPECT_EQ(picker.Value().AsString(), picker.Items()->Items(1)->Value());
}

}  // namespace
