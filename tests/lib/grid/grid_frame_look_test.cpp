// The look of a grid nobody styled: a dark frame round a light ground, the
// ground showing right of the columns and below the rows.
#include "grid_keys_fixture.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"

namespace {

using GridFrameLookTest = GridKeysTest;

TEST_F(GridFrameLookTest, ANewGridIsFramedDarkOnALightGround) {
    ShownGrid({dtyString}, {{"a"}});
    const std::unique_ptr<TBitmap> picture = Driver->Capture("Form1/Grid1");
    const Integer right = picture->Width() - 1, bottom = picture->Height() - 1, middle = bottom / 2;
    EXPECT_EQ(ColorToRGB(picture->Canvas()->Pixels(0, middle)), ColorToRGB(clBtnShadow)) << "the frame";
    EXPECT_EQ(ColorToRGB(picture->Canvas()->Pixels(right, middle)), ColorToRGB(clBtnShadow)) << "the frame";
    EXPECT_EQ(ColorToRGB(picture->Canvas()->Pixels(right - 20, bottom - 20)), ColorToRGB(clWhite))
        << "the ground below the rows and right of the columns";
}

}  // namespace
