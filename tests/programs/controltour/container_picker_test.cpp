// The drop-down pickers: a button's choice closes with OK, closing without
// one reports cancel, and the shape picker moves its shadow with the mouse.
#include "container_page_fixture.h"
#include "lib/controls/speed_button.h"
#include "lib/groups/shape_groups.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "programs/controltour/pages/wd_tool1.h"

namespace {

// Nothing is clicked between opening a picker and reading its result, so this is the value each
// one starts with. The tests below see it turn into mrOk through a click.
TEST_F(ContainerPageTest, PickersReportCancelUntilAButtonIsChosen) {
    EXPECT_EQ(OpenPage<TFrTool1>().ModalResult(), mrCancel);
    EXPECT_EQ(OpenPage<TFrTool2>().ModalResult(), mrCancel);
    EXPECT_EQ(OpenPage<TFrTool3>().ModalResult(), mrCancel);
}

TEST_F(ContainerPageTest, TheColourPickerOffersSixteenColoursAndPicksOne) {
    auto& picker = OpenPage<TFrTool1>();
    // Stops the test on a wrong count, because entries 4 and 15 are indexed next.
    ASSERT_EQ(picker.Buttons().size(), 16u);
    // The tag holds the colour itself, so it compares directly with the colour constant.
    EXPECT_EQ(picker.Buttons()[4]->Tag(), clNavy);
    EXPECT_EQ(picker.Buttons()[15]->Tag(), clWhite);
    // Each button shows its colour inside a margin of its face.
    const auto picture = Driver->Capture("FrTool1/QzSpeedButton10");
    EXPECT_EQ(picture->Canvas()->Pixels(picture->Width() / 2, picture->Height() / 2), clRed);
    Driver->Click("FrTool1/QzSpeedButton10");
    EXPECT_EQ(picker.ChosenColor, clRed);
    EXPECT_EQ(picker.ModalResult(), mrOk);
}

TEST_F(ContainerPageTest, TheShapePickerPicksShapeAndOrientation) {
    auto& picker = OpenPage<TFrTool2>();
    // The mouse is moved without a press, so only the hover reaction is tested. Buttons() counts
    // from 0, which makes QzSpeedButton3 entry 2.
    Driver->Display().MouseMove(Driver->Centre("FrTool2/QzSpeedButton3").X, Driver->Centre("FrTool2/QzSpeedButton3").Y);
    TDriver::Settle();
    EXPECT_FALSE(picker.Buttons()[2]->Shadow()) << "the button under the mouse loses its shadow";
    // The mouse goes straight from one button to the next, so this single move must both give the
    // third its shadow back and take the fourth's away.
    Driver->Display().MouseMove(Driver->Centre("FrTool2/QzSpeedButton4").X, Driver->Centre("FrTool2/QzSpeedButton4").Y);
    TDriver::Settle();
    EXPECT_TRUE(picker.Buttons()[2]->Shadow()) << "and gets it back when the mouse leaves for another";
    EXPECT_FALSE(picker.Buttons()[3]->Shadow());
    Driver->Click("FrTool2/QzSpeedButton4");
    // One click settles two fields: the button stands for a shape together with its direction.
    EXPECT_EQ(picker.ChosenShape, shaArrow);
    EXPECT_EQ(picker.ChosenOrientation, sorRight);
    EXPECT_EQ(picker.ModalResult(), mrOk);
}

TEST_F(ContainerPageTest, TheWidthPickerPicksItsTag) {
    auto& picker = OpenPage<TFrTool3>();
    Driver->Click("FrTool3/QzSpeedButton4");
    EXPECT_EQ(picker.ChosenWidth, 4);
    EXPECT_EQ(picker.ModalResult(), mrOk);
}

}  // namespace
