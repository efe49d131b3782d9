// A child of MdiSample as a person sees it, compared with a reviewed picture:
// its check box, the combo box's arrow and the bit buttons' glyphs are the
// packages' "System" pictures.
#include "lib/controls/menu_item.h"
#include "mdi_sample_fixture.h"
#include "platform/graphics/bitmap.h"
#include "tests/lib/drawing/picture_compare.h"

TEST_F(MdiSampleTest, PictureOfTheCustomersChild) {
    // Room for the whole child above the status bar, whose clock would differ.
    Main->SetClientWidth(640);
    Main->SetClientHeight(520);
    dynamic_cast<TQzMenuItem&>(*Main->FindComponent("miCustomers")).Click();
    TDriver::Settle();
    ASSERT_NE(Main->Form2, nullptr);
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("Form2"), "mdisample_customers"));
}
