// The panel and group box pages: each option changes its demonstrated control.
#include "container_page_fixture.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label_caption.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/ilabel_text.h"
#include "lib/groups/panel_skins.h"
#include "lib/groups/shape_groups.h"
#include "lib/panels/group_box.h"
#include "programs/controltour/pages/wd_group_box1.h"
#include "programs/controltour/pages/wd_panel1.h"

namespace {

// The test drives the pen option off and on again and checks two things at each stop: the pen of
// the box and whether the width choice can be used. The width is tried last because it needs a
// drawn pen.
TEST_F(ContainerPageTest, GroupBoxPenSwitchesTheFrameLineAndItsWidthChoice) {
    auto& page = OpenPage<TFrGroupBox1>();
    // The option starts from the box's own pen.
    EXPECT_EQ(page.CBPenActive->Checked(), page.QzGroupBox1->Pen()->Style() != pesClear);
    EXPECT_EQ(page.CBPenWidth->Enabled(), page.CBPenActive->Checked());
    // Brings the page to the unchecked state from either start, so the click further down is sure
    // to be the one that switches the pen on. A box that opens with a clear pen skips this click.
    if (page.CBPenActive->Checked()) Driver->Click("FrGroupBox1/CBPenActive");
    ASSERT_FALSE(page.CBPenActive->Checked());
    EXPECT_EQ(page.QzGroupBox1->Pen()->Style(), pesClear);
    EXPECT_FALSE(page.CBPenWidth->Enabled());
    Driver->Click("FrGroupBox1/CBPenActive");
    EXPECT_EQ(page.QzGroupBox1->Pen()->Style(), pesSolid);
    // ChooseNumber works with key presses in this combo box, so the test stops here if the box is
    // still disabled.
    ASSERT_TRUE(page.CBPenWidth->Enabled());
    ChooseNumber("FrGroupBox1/CBPenWidth", 3);
    EXPECT_EQ(page.QzGroupBox1->Pen()->Width(), 3);
}

TEST_F(ContainerPageTest, GroupBoxOptionsReachTheBox) {
    auto& page = OpenPage<TFrGroupBox1>();
    // ChooseNumber looks an entry up by its value, not its row, so the enum constant can be passed
    // as it is. A value the box doesn't offer ends only the helper; the test goes on and the next
    // check fails too.
    ChooseNumber("FrGroupBox1/CBBorderStyle", bbsSingle);
    EXPECT_EQ(page.QzGroupBox1->BorderStyle(), bbsSingle);
    // The target is worked out from the current layout, so the choice is sure to change something:
    // a box starting at 0 is asked for 2. The combo box must offer that value.
    ChooseNumber("FrGroupBox1/CBTitleLayout", page.QzGroupBox1->Title()->Layout() + 2);
    EXPECT_EQ(page.QzGroupBox1->Title()->Layout(), page.CBTitleLayout->Value().AsInteger());
    // One click each, so the checks below count on all three options starting switched off.
    for (const char* name : {"CBShadow", "CBTransparent", "CBBackGround"}) Driver->Click(String("FrGroupBox1/") + name);
    EXPECT_TRUE(page.QzGroupBox1->Shadow());
    EXPECT_TRUE(page.QzGroupBox1->Transparent());
    EXPECT_EQ(page.QzGroupBox1->SetBackGround()->Name(), "sb0102");
    Driver->Click("FrGroupBox1/CBBackGround");
    EXPECT_EQ(page.QzGroupBox1->SetBackGround()->Name(), "");
}

TEST_F(ContainerPageTest, PanelOptionsReachBothPanelsAndTheCaptionLabel) {
    auto& page = OpenPage<TFrPanel1>();
    // The page has one set of options for two sample panels, so the shadow and the inner bevel are
    // checked on both.
    Driver->Click("FrPanel1/CBShadow");
    EXPECT_TRUE(page.QzPanel2->Shadow());
    EXPECT_TRUE(page.QzPanel3->Shadow());
    ChooseNumber("FrPanel1/CBBevelInner", bes3DBottom);
    EXPECT_EQ(page.QzPanel2->BevelInner(), bes3DBottom);
    EXPECT_EQ(page.QzPanel3->BevelInner(), bes3DBottom);
    ChooseNumber("FrPanel1/CBBevelOuter", besNone);
    EXPECT_EQ(page.QzPanel3->BevelOuter(), besNone);
    ChooseNumber("FrPanel1/CBilAngle", 45);
    EXPECT_EQ(page.Panel3Label()->Text()->Angle(), 45);
    ChooseNumber("FrPanel1/CBilWidth", 100);
    EXPECT_EQ(page.Panel3Label()->Text()->Width(), 100);
    // The list box offers the places around the panel; a click moves the caption there.
    EXPECT_TRUE(page.Panel3Label()->Visible());
    // ClickListNumber scrolls before it clicks: a value in row 5 makes row 4 the top one, and the
    // click falls on the centre of row 5.
    ClickListNumber("FrPanel1/LBilExtLayout", eclBottomLeft);
    EXPECT_EQ(page.Panel3Label()->ExtLayout(), eclBottomLeft);
}

}  // namespace

namespace {

TEST_F(ContainerPageTest, TheSkinnedPanelTakesShadowMarginSoftnessAndRegion) {
    auto& page = OpenPage<TFrPanel2>();
    // The note has to be hidden at first, or finding it visible after the click would prove
    // nothing.
    EXPECT_FALSE(page.QzPanel1->Visible());
    Driver->Click("FrPanel2/QzCheckBox1");
    EXPECT_TRUE(page.QzPanel2->Skin()->Shadow());
    EXPECT_TRUE(page.QzPanel1->Visible()) << "the note shows with the shadow";
    ChooseNumber("FrPanel2/QzComboBox2", 15);
    EXPECT_EQ(page.QzPanel2->Skin()->MarginSh(), 15);
    // The softness takes a typed number too.
    Retype("FrPanel2/QzComboBox1", "33");
    EXPECT_EQ(page.QzPanel2->Skin()->SmoothSh(), 33);
    // A single click flips the option, so the region must be on beforehand for the last check to
    // mean anything.
    ASSERT_TRUE(page.QzPanel2->Skin()->WinRgn());
    Driver->Click("FrPanel2/QzCheckBox2");
    EXPECT_FALSE(page.QzPanel2->Skin()->WinRgn());
}

}  // namespace
