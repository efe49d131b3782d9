// Pictures of the menu, first page-control, second bit-button and third and
// fourth speed-button pages as a person sees them, each with an option or
// two switched.
#include "container_page_fixture.h"
#include "lib/bars/radio_group.h"
#include "lib/controls/button.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "platform/graphics/bitmap.h"
#include "programs/controltour/pages/wd_bit_btn2.h"
#include "programs/controltour/pages/wd_main_menu1.h"
#include "programs/controltour/pages/wd_page_control1.h"
#include "programs/controltour/pages/wd_panel_menu1.h"
#include "programs/controltour/pages/wd_speed_button3.h"
#include "programs/controltour/pages/wd_speed_button4.h"
#include "tests/lib/drawing/picture_compare.h"

namespace {

// The options are reached in three ways here: a click on a radio entry, a value set in code and a
// click on a check box. The picture is taken once all of them are in place.
TEST_F(ContainerPageTest, PictureOfTheMainMenuPageDockedLeft) {
    auto& page = OpenPage<TFrMainMenu1>();
    // The menu and its banner both on the left.
    for (const char* group : {"RGAlignMainMenu", "RGAlignBanner"}) {
        const String path = String("FrMainMenu1/PanelOptions/") + group;
        // Entries count from 0, so this is the second one. The click goes to its centre: an entry
        // reaching from 10 to 30 is hit at 20.
        const TRect left = Driver->Find<TQzRadioGroup>(path).ItemRect(1);
        Driver->Click(path, {(left.Left + left.Right) / 2, (left.Top + left.Bottom) / 2});
    }
    page.Options()[0]->SetChecked(true);
    Driver->Click("FrMainMenu1/PanelOptions/CBItemsLines");
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("FrMainMenu1"), "controltour_main_menu"));
}

TEST_F(ContainerPageTest, PictureOfThePanelMenuPage) {
    // No option is switched, so the picture shows the page just as it opens.
    OpenPage<TFrPanelMenu1>();
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("FrPanelMenu1"), "controltour_panel_menu"));
}

TEST_F(ContainerPageTest, PictureOfTheFirstPageControlPage) {
    OpenPage<TFrPageControl1>();
    // ChooseNumber leaves the combo box with Tab, so no default button is pressed and the page
    // stays open for the capture.
    ChooseNumber("FrPageControl1/CBBShapes", shaRoundRect);
    Driver->Click("FrPageControl1/CBMultiLine");
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("FrPageControl1"), "controltour_page_control1"));
}

TEST_F(ContainerPageTest, PictureOfTheSecondBitButtonPage) {
    OpenPage<TFrBitBtn2>();
    ChooseNumber("FrBitBtn2/CBFocusStyle", fcsDouble);
    Driver->Click("FrBitBtn2/CBShadow");
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("FrBitBtn2"), "controltour_bit_btn2"));
}

// SpeedButtonOptionsReachTheButton checks that these two options arrive as property values; this
// test checks what the button then looks like.
TEST_F(ContainerPageTest, PictureOfTheThirdSpeedButtonPage) {
    OpenPage<TFrSpeedButton3>();
    ChooseNumber("FrSpeedButton3/CBShape", shaEllipse);
    Driver->Click("FrSpeedButton3/CBShadow");
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("FrSpeedButton3"), "controltour_speed_button3"));
}

TEST_F(ContainerPageTest, PictureOfTheFourthSpeedButtonPage) {
    auto& page = OpenPage<TFrSpeedButton4>();
    // The colour and the pen width are written straight to the page, with no picker opened. That
    // is why the page is invalidated and settled before the capture: the picture might otherwise
    // show what was drawn before.
    page.ChosenColor = clNavy;
    page.PenWidth = 4;
    page.QzSpeedButton3->Shape()->SetShape(shaArrow);
    page.Invalidate();
    TDriver::Settle();
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("FrSpeedButton4"), "controltour_speed_button4"));
}

}  // namespace
