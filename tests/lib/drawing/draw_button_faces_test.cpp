// Shaped and image buttons: grown regions, regions with their border, faces
// with 3D borders, pressed and shifted, image faces.
#include "appearance_fixture.h"
#include "lib/drawing/draw_button_faces.h"
#include "lib/drawing/draw_colors.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"

namespace {

// Checks shaped and image buttons through the regions built for them and the pixels painted on a
// small paper. Regions are compared as a whole with EqualRgn, while faces and borders are probed
// at single pixels on either side of an edge. Expected border colours are looked up among the
// default sets by name, so the tests follow those sets and hold no colour values of their own for
// them. The paper starts in a colour that no face uses, which makes untouched pixels easy to tell.
class ButtonFaceTest : public DrawingTest {
protected:
    // There is one FSet for the whole test, so a second call also changes what the pointer
    // returned by the first one refers to.
    TQzSetBackGround* Fill(const String& name, TColor color) {
        AddBackGround(name)->SetColor(color);
        FSet.SetName(name);
        return &FSet;
    }
    uint32_t DefaultPixel(const char* name) { return Px(ColorRgb(FindDefaultSetColor(name)->GetColor())); }
    TQzSetBackGround FSet;
};

TEST_F(ButtonFaceTest, GrownRectangleRegion) {
    HRGN region =
        CreateShapedButtonRegion(Rect(10, 10, 30, 20), btsShape, false, 2, 0, sorDefault, false, shaRectangle, nullptr);
    // Growing by 2 moves each side outwards: 10 - 2 = 8 at the left and top, 30 + 2 = 32 and 20 +
    // 2 = 22 at the right and bottom.
    HRGN expected = CreateRectRgn(8, 8, 32, 22);
    EXPECT_TRUE(EqualRgn(region, expected));
    DeleteObject(expected);
    // The caller owns the returned region and has to delete it before the variable is used again.
    DeleteObject(region);
    // A border grows it by one more pixel and the offset moves it.
    region =
        CreateShapedButtonRegion(Rect(10, 10, 30, 20), btsShape, true, 0, 3, sorDefault, false, shaRectangle, nullptr);
    expected = CreateRectRgn(13, 13, 33, 23);  // inset by 1 for the border, grown by 1, moved by 3
    EXPECT_TRUE(EqualRgn(region, expected));
    DeleteObject(expected);
    DeleteObject(region);
    // An image button takes its outline from the image, so without one there is no region and the
    // result is null.
    EXPECT_EQ(
        CreateShapedButtonRegion(Rect(0, 0, 20, 20), btsImage, false, 0, 0, sorDefault, false, shaRectangle, nullptr),
        nullptr);
}

TEST_F(ButtonFaceTest, RegionWithItsBorderAndNothingPainted) {
    HRGN region = nullptr;
    // With a null canvas only the region is worked out and handed back through the pointer.
    DrawShapedButtonFace(nullptr, Rect(0, 0, 20, 20), btsShape, &region, nullptr, nullptr, nullptr, sorDefault, false,
                         shaRectangle, nullptr, false, false, bos3D);
    ASSERT_NE(region, nullptr);
    // The inset rectangle and its six neighbours: all but the top-right and bottom-left corners.
    HRGN expected = CreateRectRgn(0, 0, 20, 20);
    // One region serves for both missing corners: the pixel at (19, 0) first, then SetRectRgn
    // moves it to (0, 19).
    HRGN corner = CreateRectRgn(19, 0, 20, 1);
    CombineRgn(expected, expected, corner, RGN_DIFF);
    SetRectRgn(corner, 0, 19, 1, 20);
    CombineRgn(expected, expected, corner, RGN_DIFF);
    DeleteObject(corner);
    EXPECT_TRUE(EqualRgn(region, expected));
    DeleteObject(expected);
    DeleteObject(region);
}

TEST_F(ButtonFaceTest, ThreeDFaceAndPressedShift) {
    TQzSetBackGround* face = Fill("Face", clYellow);
    const uint32_t light = DefaultPixel("Dft_3DLight"), shadow = DefaultPixel("Dft_3DShadow");
    TPaper up(20, 20, 0x123456);
    DrawShapedButtonFace(&up.Canvas(), Rect(0, 0, 20, 20), btsShape, nullptr, nullptr, nullptr, face, sorDefault, false,
                         shaRectangle, nullptr, false, false, bos3D);
    EXPECT_EQ(up.Pixel(10, 10), 0xFFFF00u);
    EXPECT_EQ(up.Pixel(0, 10), light);
    EXPECT_EQ(up.Pixel(19, 10), shadow);
    TPaper pressed(20, 20, 0x123456);
    // The second of the two flags alone swaps the light and dark sides of the border and leaves
    // the face in place.
    DrawShapedButtonFace(&pressed.Canvas(), Rect(0, 0, 20, 20), btsShape, nullptr, nullptr, nullptr, face, sorDefault,
                         false, shaRectangle, nullptr, false, true, bos3D);
    EXPECT_EQ(pressed.Pixel(0, 10), shadow);
    EXPECT_EQ(pressed.Pixel(19, 10), light);
    TPaper down(20, 20, 0x123456);
    // With both flags set the face moves as well. Inside the border it covers columns 1 to 18;
    // moved by one it covers 2 to 19, which uncovers column 1 and hides the right border.
    DrawShapedButtonFace(&down.Canvas(), Rect(0, 0, 20, 20), btsShape, nullptr, nullptr, nullptr, face, sorDefault,
                         false, shaRectangle, nullptr, true, true, bos3D);
    EXPECT_EQ(down.Pixel(0, 10), shadow);
    EXPECT_EQ(down.Pixel(1, 10), 0u);  // the black left behind by the shifted face
    EXPECT_EQ(down.Pixel(2, 10), 0xFFFF00u);
    EXPECT_EQ(down.Pixel(19, 10), 0xFFFF00u);  // the moved face covers the right border
}

TEST_F(ButtonFaceTest, ImageFaceAndPenFrame) {
    auto bitmap = MakeBitmap(12, 12, [](int, int) -> uint32_t { return 0x0000FF; });
    TTestImage image(*bitmap);
    // The pen has no colour of its own, so the frame is expected in the default box colour.
    TQzPenLook pen{nullptr, pesSolid, 1};
    TPaper paper(30, 30, 0x123456);
    DrawShapedButtonFace(&paper.Canvas(), Rect(5, 5, 30, 30), btsImage, nullptr, &pen, nullptr, nullptr, sorDefault,
                         false, shaRectangle, image.Ref(), false, false, bosNone);
    EXPECT_EQ(paper.Pixel(10, 10), 0x0000FFu);
    EXPECT_EQ(paper.Pixel(5, 10), DefaultPixel("Dft_ColBox"));  // the pen frames the image's outline
    // The 12 x 12 image starts at (5, 5) and ends at 16, so this pixel is inside the rectangle
    // passed in but outside the button.
    EXPECT_EQ(paper.Pixel(20, 20), 0x123456u);                  // outside the 12 x 12 image
}

}  // namespace

namespace {

class ImageRegionFrameTest : public ButtonFaceTest {
protected:
    std::unique_ptr<TBitmap> Blue() {
        return MakeBitmap(10, 10, [](int, int) -> uint32_t { return 0x0000FF; });
    }
};

TEST_F(ImageRegionFrameTest, BorderAndFaceOfModeZero) {
    auto bitmap = Blue();
    TTestImage image(*bitmap);
    TPaper paper(20, 20, 0x123456);
    // The 10 x 10 face moves to columns 1 to 10, which leaves column 0 for the light side of the
    // border and column 11 for the dark one.
    DrawImageRegionFrame(paper.Canvas(), Rect(0, 0, 20, 20), bos3D, nullptr, 0, nullptr, image.Ref(), nullptr, nullptr,
                         false);
    EXPECT_EQ(paper.Pixel(5, 5), 0x0000FFu);  // the face moved by (1, 1) for the border
    EXPECT_EQ(paper.Pixel(0, 5), DefaultPixel("Dft_3DLight"));
    EXPECT_EQ(paper.Pixel(11, 5), DefaultPixel("Dft_3DShadow"));
    EXPECT_EQ(paper.Pixel(15, 15), 0x123456u);
}

TEST_F(ImageRegionFrameTest, ModesOneToThree) {
    auto bitmap = Blue();
    TTestImage image(*bitmap);
    TPaper shadow(20, 20, 0x123456);
    DrawImageRegionFrame(shadow.Canvas(), Rect(0, 0, 20, 20), bos3D, nullptr, 1, nullptr, image.Ref(), nullptr, nullptr,
                         false);
    // Mode 1 draws the same outline in shadow colours, so nothing of the blue image may be left.
    EXPECT_EQ(shadow.Pixel(5, 5), DefaultPixel("Dft_3DShadow"));
    EXPECT_EQ(shadow.Pixel(0, 5), DefaultPixel("Dft_ColShadow"));
    TPaper raised(20, 20, 0x123456);
    DrawImageRegionFrame(raised.Canvas(), Rect(0, 0, 20, 20), bosNone, nullptr, 2, nullptr, image.Ref(), nullptr,
                         nullptr, false);
    EXPECT_EQ(raised.Pixel(0, 5), DefaultPixel("Dft_3DLight"));    // framed one pixel up and left
    EXPECT_EQ(raised.Pixel(10, 5), DefaultPixel("Dft_3DShadow"));  // framed in place
    EXPECT_EQ(raised.Pixel(5, 5), 0x123456u);                      // mode 2 paints no face
    TPaper sunken(20, 20, 0x123456);
    DrawImageRegionFrame(sunken.Canvas(), Rect(0, 0, 20, 20), bosNone, nullptr, 3, nullptr, image.Ref(), nullptr,
                         nullptr, true);
    EXPECT_EQ(sunken.Pixel(0, 5), DefaultPixel("Dft_3DShadow"));
    EXPECT_EQ(sunken.Pixel(11, 5), DefaultPixel("Dft_3DLight"));
    // The image is one solid blue, so two neighbours can differ only if a pattern was laid over
    // it.
    EXPECT_NE(sunken.Pixel(5, 5), sunken.Pixel(6, 5));  // the checker over the pressed face
}

TEST_F(ImageRegionFrameTest, NothingWithoutAnImage) {
    TPaper paper(20, 20, 0x123456);
    // The 3D border is asked for as well, yet without an image there is no outline to draw it
    // around.
    DrawImageRegionFrame(paper.Canvas(), Rect(0, 0, 20, 20), bos3D, nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                         false);
    EXPECT_EQ(paper.Pixel(0, 0), 0x123456u);
}

}  // namespace
