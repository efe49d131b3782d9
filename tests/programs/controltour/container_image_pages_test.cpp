// The image bar page: its element list shows and hides the bar's buttons,
// and the size edit shows the width the bar took.
#include "container_page_fixture.h"
#include "lib/controls/check_box.h"
#include "lib/controls/image.h"
#include "lib/controls/image_bar.h"
#include "lib/controls/image_host.h"
#include "lib/foundation/graphics/picture_holder.h"
#include "lib/entry/edit.h"
#include "lib/groups/shape_groups.h"
#include "lib/panels/navigator_groups.h"
#include "programs/controltour/pages/wd_image1.h"
#include "programs/controltour/pages/wd_image_bar1.h"

namespace {

// Opens the image bar and image pages, works their option controls through the driver and compares
// the page's edits and lists with what the control itself holds. Size edits are checked both ways:
// a width typed in reaches the control, and a width the bar takes by itself comes back into the
// edit. Each test opens its page first, and several checks depend on the state the page starts in.
TEST_F(ContainerPageTest, UncheckingAnElementHidesItAndTheSizeShowsTheNarrowerBar) {
    auto& page = OpenPage<TFrImageBar1>();
    const Integer wide = page.ImageBar->Width();
    ASSERT_EQ(page.EdSize->Value().AsInteger(), wide);
    ASSERT_TRUE(page.ImageBar->ElementsShow().Contains(iesLoadImage));
    // Row 1 of the list has to be the entry for iesLoadImage. Asserting the row's own state next
    // tells a click that missed the row from a check that did not reach the bar.
    ClickListCheck("FrImageBar1/LBEleShow", 1);
    ASSERT_EQ(page.LBEleShow->Items()->Items(1)->State(), cksUnChecked);
    EXPECT_FALSE(page.ImageBar->ElementsShow().Contains(iesLoadImage));
    EXPECT_TRUE(page.ImageBar->ElementsShow().Contains(iesType)) << "the other elements stay";
    EXPECT_LT(page.ImageBar->Width(), wide);
    EXPECT_EQ(page.EdSize->Value().AsInteger(), page.ImageBar->Width());
    // Far enough apart not to count as a double click.
    TDriver::Settle();
    ClickListCheck("FrImageBar1/LBEleShow", 1);
    ASSERT_EQ(page.LBEleShow->Items()->Items(1)->State(), cksChecked);
    EXPECT_TRUE(page.ImageBar->ElementsShow().Contains(iesLoadImage));
    EXPECT_EQ(page.EdSize->Value().AsInteger(), page.ImageBar->Width());
}

TEST_F(ContainerPageTest, TheSizeEditShowsTheWidthTheBarTook) {
    auto& page = OpenPage<TFrImageBar1>();
    Retype("FrImageBar1/EdSize", "400");
    // Compared with the bar's own width and not with 400, so the test also holds when the bar
    // settles on another width than the one typed.
    EXPECT_EQ(page.EdSize->Value().AsInteger(), page.ImageBar->Width());
}

TEST_F(ContainerPageTest, ImageBarLookOptions) {
    auto& page = OpenPage<TFrImageBar1>();
    ChooseNumber("FrImageBar1/CBShape", shaEllipse);
    EXPECT_EQ(page.ImageBar->Buttons()->Shape()->Shape(), shaEllipse);
    // The starting state is read first because the click toggles it. The shadow box below gets no
    // such reading, so that check relies on the shadow starting off.
    const bool flat = page.ImageBar->Buttons()->Flat();
    Driver->Click("FrImageBar1/CBFlat");
    EXPECT_EQ(page.ImageBar->Buttons()->Flat(), !flat);
    Driver->Click("FrImageBar1/CBShadow");
    EXPECT_TRUE(page.ImageBar->Shadow());
}

}  // namespace

namespace {

TEST_F(ContainerPageTest, ImageOptionsReachTheControlAndItsPicture) {
    auto& page = OpenPage<TFrImage1>();
    // The edits start from the size of the loaded graphic, so this has to be checked before a new
    // width is typed.
    EXPECT_EQ(page.EdWidth->Value().AsInteger(), page.Image->Picture()->Graphic()->Width());
    EXPECT_EQ(page.EdHeight->Value().AsInteger(), page.Image->Picture()->Graphic()->Height());
    Retype("FrImage1/EdWidth", "200");
    EXPECT_EQ(page.Image->Image()->Width(), 200);
    ChooseNumber("FrImage1/CBImageQuality", qugLow);
    EXPECT_EQ(page.Image->Image()->Quality(), qugLow);
    ChooseNumber("FrImage1/CBBorderStyle", ibsSingle);
    EXPECT_EQ(page.Image->BorderStyle(), ibsSingle);
    // One click has to turn each option on, so all four must start off. The path is built from a
    // String because two plain character pointers cannot be added.
    for (const char* name : {"CBStretch", "CBImageTransparent", "CBShadow", "CBTransparent"})
        Driver->Click(String("FrImage1/") + name);
    EXPECT_TRUE(page.Image->Image()->Stretch());
    EXPECT_TRUE(page.Image->Image()->Transparent());
    EXPECT_TRUE(page.Image->Shadow());
    EXPECT_TRUE(page.Image->Transparent());
}

}  // namespace
