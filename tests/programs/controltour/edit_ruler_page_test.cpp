// The ruler page: the picture follows the zoom, the hair lines the pointer.
#include <cmath>

#include "edit_page_fixture.h"
#include "lib/bars/ruler.h"
#include "lib/controls/label.h"
#include "lib/controls/pkg_image.h"
#include "lib/lists/combo_box.h"
#include "platform/windows/headless_backend.h"
#include "programs/controltour/pages/wd_ruler1.h"

namespace {

// Drives the ruler page through its zoom box, pointer and units box, and reads the results back
// from the picture, the four rulers and the two position labels. Sizes are compared with those
// read before the first zoom, and hair lines with the pointer's place inside the picture.
TEST_F(EditPageTest, RulerZoomSizesThePictureFromItsSizeAtCreation) {
    auto& page = OpenPage<TFrRuler1>();
    const Integer width = page.Image->Width();
    const Integer height = page.Image->Height();
    // The zooms go down and up so that scaling from the current size would show: 150 after 10
    // would then give 15 percent of the original width, not 150.
    for (Integer zoom : {10, 150, 25, 100}) {
        SCOPED_TRACE(zoom);
        page.CBZoom->SetValue(Variant(zoom));
        EXPECT_EQ(page.Image->Width(), Integer(std::lround(width * zoom / 100.0)));
        EXPECT_EQ(page.Image->Height(), Integer(std::lround(height * zoom / 100.0)));
    }
}

// The hair lines follow the pointer over the picture, and the position
// labels show the rulers' values there.
TEST_F(EditPageTest, RulerHairLinesFollowThePointerOverThePicture) {
    auto& page = OpenPage<TFrRuler1>();
    const TPoint at = Driver->ScreenPoint(Path("Image"), TPoint{40, 75});
    Driver->Display().MouseMove(at.X, at.Y);
    TDriver::Settle();
    // The top and bottom rulers take the pointer's X, 40, and the left and right ones its Y, 75.
    EXPECT_EQ(page.QzRulerTop->HairLinePos(), 40);
    EXPECT_EQ(page.QzRulerBottom->HairLinePos(), 40);
    EXPECT_EQ(page.QzRulerLeft->HairLinePos(), 75);
    EXPECT_EQ(page.QzRulerRight->HairLinePos(), 75);
    EXPECT_FALSE(page.QzLabelPos1->Value().AsString().empty());
    EXPECT_NE(page.QzLabelPos1->Value().AsString(), page.QzLabelPos2->Value().AsString());

    page.CBUnits->SetValue(Variant(Integer(ruuPixel)));
    EXPECT_EQ(page.QzRulerLeft->Units(), ruuPixel);
    // The labels held values just before and the pointer has not moved, so the change to pixels
    // alone must have emptied them.
    EXPECT_TRUE(VarIsNull(page.QzLabelPos1->Value()));
    EXPECT_TRUE(VarIsNull(page.QzLabelPos2->Value()));
}

}  // namespace
