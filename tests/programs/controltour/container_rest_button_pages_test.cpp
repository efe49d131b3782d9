// The second bit-button and the third speed-button pages: the options reach
// the buttons they name, and the options that depend on each other (pen
// style and width, text layout and margin, free form) keep in step.
#include "container_page_fixture.h"
#include "lib/controls/button.h"
#include "lib/controls/check_box.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "programs/controltour/pages/wd_bit_btn2.h"
#include "programs/controltour/pages/wd_speed_button3.h"

namespace {

TEST_F(ContainerPageTest, TheFocusStyleAndShadowReachEveryBitButtonTheDefaultStyleOnlyTheDefault) {
    auto& page = OpenPage<TFrBitBtn2>();
    // The loop below would pass without checking anything on an empty list, so the count is made
    // sure of first.
    ASSERT_EQ(page.BitButtons().size(), 8u);
    // The three options are set before the loop, so each button is checked once with all of them
    // in force.
    ChooseNumber("FrBitBtn2/CBFocusStyle", fcsDouble);
    ChooseNumber("FrBitBtn2/CBDefaultStyle", fcsInLine);
    Driver->Click("FrBitBtn2/CBShadow");
    for (TQzBitBtn* button : page.BitButtons()) {
        EXPECT_EQ(button->FocusStyle(), fcsDouble) << button->Name();
        EXPECT_TRUE(button->Shadow()) << button->Name();
        // The default style must land on QzBitBtn17 alone: there fcsInLine is expected, on the
        // other seven fcsNone.
        EXPECT_EQ(button->DefaultStyle(), button == page.QzBitBtn17 ? fcsInLine : fcsNone) << button->Name();
    }
    // Pressing the sample buttons leaves the page open.
    Driver->Click("FrBitBtn2/QzBitBtn17");
    Driver->Click("FrBitBtn2/QzBitBtn16");
    EXPECT_TRUE(page.Visible());
    // A sample button that closed the form would have left its own result here.
    EXPECT_EQ(page.ModalResult(), mrNone);
}

TEST_F(ContainerPageTest, SpeedButtonOptionsReachTheButton) {
    auto& page = OpenPage<TFrSpeedButton3>();
    TQzSpeedButton& button = *page.SB1;
    ChooseNumber("FrSpeedButton3/CBShape", shaEllipse);
    ChooseNumber("FrSpeedButton3/CBFontStyle", fos3D);
    ChooseNumber("FrSpeedButton3/CBImageLayout", iclRight);
    // Retype goes to the end of the edit, presses Backspace eight times, types the new text and
    // confirms it with Enter. An old text longer than eight characters would keep its beginning.
    Retype("FrSpeedButton3/EdTextAngle", "90");
    Retype("FrSpeedButton3/EdImageWidth", "24");
    Driver->Click("FrSpeedButton3/CBShadow");
    Driver->Click("FrSpeedButton3/CBImageStretch");
    Driver->Click("FrSpeedButton3/CBShapeColor");
    EXPECT_EQ(button.Shape()->Shape(), shaEllipse);
    EXPECT_EQ(button.Text()->FontStyle(), fos3D);
    EXPECT_EQ(button.Image()->Layout(), iclRight);
    EXPECT_EQ(button.Text()->Angle(), 90);
    EXPECT_EQ(button.Image()->Width(), 24);
    EXPECT_TRUE(button.Shadow());
    EXPECT_TRUE(button.Image()->Stretch());
    EXPECT_EQ(button.Shape()->Brush()->SetBackGround()->Name(), "") << "unchecked, the shape has no colour set";
    // These backgrounds belong to the button's own states, up and over, and are separate from the
    // background of the shape's brush checked above.
    Driver->Click("FrSpeedButton3/CBBackGrounds");
    EXPECT_EQ(button.BGsButton()->SetBGUp()->Name(), "sb0017");
    EXPECT_EQ(button.BGsButton()->SetBGOver()->Name(), "sb0039");
}

TEST_F(ContainerPageTest, ADashedPenIsOnePixelWide) {
    auto& page = OpenPage<TFrSpeedButton3>();
    // The width is made 4 first, so that the 1 found later can only come from the change of style.
    Retype("FrSpeedButton3/EdPenWidth", "4");
    ASSERT_EQ(page.SB1->Shape()->Pen()->Width(), 4);
    ChooseNumber("FrSpeedButton3/CBPenStyle", pesDash);
    EXPECT_EQ(page.SB1->Shape()->Pen()->Style(), pesDash);
    EXPECT_EQ(page.SB1->Shape()->Pen()->Width(), 1);
    // The edit has to follow the pen; otherwise it would still show 4 beside a line one pixel
    // wide.
    EXPECT_EQ(page.EdPenWidth->Value().AsInteger(), 1);
}

TEST_F(ContainerPageTest, TheAutomaticMarginLocksTheMarginEditAndATextLayoutEndsIt) {
    auto& page = OpenPage<TFrSpeedButton3>();
    // The test needs the automatic margin as its start. While it is on, the margin reads -1 and
    // the edit is locked.
    ASSERT_TRUE(page.CBAutoMargin->Checked()) << "the button starts with an automatic margin";
    EXPECT_FALSE(page.EdMargin->Enabled());
    EXPECT_EQ(page.EdMargin->Value().AsInteger(), -1);
    // Choosing a text layout must end the automatic margin by itself: the check box clears, the
    // edit unlocks and the margin goes from -1 to 0.
    ChooseNumber("FrSpeedButton3/CBTextLayout", layTop);
    EXPECT_EQ(page.SB1->Text()->Layout(), layTop);
    EXPECT_FALSE(page.CBAutoMargin->Checked());
    EXPECT_TRUE(page.EdMargin->Enabled());
    EXPECT_EQ(page.EdMargin->Value().AsInteger(), 0);
    EXPECT_EQ(page.SB1->Margin(), 0);
    // This can work only after the layout choice has unlocked the edit.
    Retype("FrSpeedButton3/EdMargin", "6");
    EXPECT_EQ(page.SB1->Margin(), 6);
    // Checking the box again discards the typed 6: the margin returns to -1 and the edit locks.
    Driver->Click("FrSpeedButton3/CBAutoMargin");
    EXPECT_EQ(page.SB1->Margin(), -1);
    EXPECT_FALSE(page.EdMargin->Enabled());
}

TEST_F(ContainerPageTest, AFreeFormButtonDropsItsPenAndBackground) {
    auto& page = OpenPage<TFrSpeedButton3>();
    // Free form touches three settings at once: the button's style, the shape's pen and the
    // background of its brush.
    Driver->Click("FrSpeedButton3/CBFreeForm");
    EXPECT_EQ(page.SB1->Style(), btsImage);
    EXPECT_EQ(page.SB1->Shape()->Pen()->Style(), pesClear);
    EXPECT_EQ(page.SB1->Shape()->Brush()->SetBackGround()->Name(), "");
    // The second click must undo all three. The values it brings back are spelled out here, since
    // the test doesn't record those the button had on opening.
    Driver->Click("FrSpeedButton3/CBFreeForm");
    EXPECT_EQ(page.SB1->Style(), btsShape);
    EXPECT_EQ(page.SB1->Shape()->Pen()->Style(), pesSolid);
    EXPECT_EQ(page.SB1->Shape()->Brush()->SetBackGround()->Name(), "sb0082");
}

}  // namespace
