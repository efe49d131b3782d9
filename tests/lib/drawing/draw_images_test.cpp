// Images in their states: frames of a strip, fitting into a box, the shadow,
// the embossed and recoloured disabled looks, measuring, damaged images.
#include "appearance_fixture.h"
#include "lib/drawing/draw_colors.h"
#include "lib/drawing/draw_images.h"

namespace {

TEST(ImageFramesTest, CountAndIndex) {
    // Square frames are counted by dividing width by height. 50 is no multiple of 16, and 80 would
    // give five squares; both count as one whole image. A height of 0 also gives 1 instead of a
    // division by zero.
    EXPECT_EQ(ImageFrameCount(64, 16), 4);
    EXPECT_EQ(ImageFrameCount(50, 16), 1);
    EXPECT_EQ(ImageFrameCount(80, 16), 1);
    EXPECT_EQ(ImageFrameCount(32, 16), 2);
    EXPECT_EQ(ImageFrameCount(16, 0), 1);
    EXPECT_EQ(ImageFrameIndex(istDown, 4), 2);
    EXPECT_EQ(ImageFrameIndex(istExclusive, 2), 0);  // beyond the frames: the first
    EXPECT_EQ(ImageFrameIndex(istAll, 4), 0);
    EXPECT_EQ(ImageFrameIndex(istDisabled, 2), 1);
}

TEST(ImageFramesTest, FittedIntoTheBox) {
    // Halved to 16 x 16 to fit the width, then centred in the height: (24 - 16) / 2 = 4.
    EXPECT_EQ(FitImageRect(32, 32, Rect(0, 0, 16, 24)), Rect(0, 4, 16, 20));
    // An image smaller than the box is centred but not enlarged: (30 - 10) / 2 = 10 and (30 - 4) /
    // 2 = 13.
    EXPECT_EQ(FitImageRect(10, 4, Rect(0, 0, 30, 30)), Rect(10, 13, 20, 17));
    EXPECT_EQ(FitImageRect(100, 1, Rect(0, 0, 10, 10)), Rect(0, 4, 10, 6));  // kept 2 pixels high
    // Height is the tighter limit here. A third of 40 x 30 is 13 x 10 after rounding, and (20 -
    // 13) / 2 gives a left edge of 3.
    EXPECT_EQ(FitImageRect(40, 30, Rect(0, 0, 20, 10)), Rect(3, 0, 16, 10));
}

class ImageStateTest : public DrawingTest {
protected:
    // Four 16 x 16 frames in red, green, blue and yellow, each with a white
    // one-pixel border; the bottom-left pixel (the transparent colour) is magenta.
    static std::unique_ptr<TBitmap> Strip() {
        // The corner has to be tested first, or the colour table would make it red like the rest
        // of the first frame. For the other pixels x / 16 picks the frame.
        return MakeBitmap(64, 16, [](int x, int y) -> uint32_t {
            if (x == 0 && y == 15) return 0xFF00FF;
            static const uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
            return colours[x / 16];
        });
    }
};

TEST_F(ImageStateTest, StatesShowTheirFrames) {
    auto bitmap = Strip();
    TTestImage image(*bitmap);
    // The expected colours are those of frames 0, 2 and 3. The disabled state is left to its own
    // test because its frame is recoloured on the way.
    for (auto [state, colour] :
         {std::pair{istUp, 0xFF0000u}, std::pair{istDown, 0x0000FFu}, std::pair{istExclusive, 0xFFFF00u}}) {
        TPaper paper(16, 16, 0);
        TRect r;
        // The arguments after r are the shadow, the box height and width, stretching,
        // transparency, the state and measuring only. With a box of 0 x 0 the frame keeps its own
        // size.
        DrawMemoryImage(paper.Canvas(), Rect(0, 0, 16, 16), image.Ref(), r, false, 0, 0, false, false, state, false);
        EXPECT_EQ(paper.Pixel(8, 8), colour) << GetEnumName(state);
        EXPECT_EQ(r, Rect(0, 0, 16, 16));
    }
    TPaper all(64, 16, 0);
    TRect r;
    // For istAll the strip is drawn whole instead of one frame, so x 40 falls into the third
    // frame, columns 32 to 47, which is blue.
    DrawMemoryImage(all.Canvas(), Rect(0, 0, 64, 16), image.Ref(), r, false, 0, 0, false, false, istAll, false);
    EXPECT_EQ(all.Pixel(40, 8), 0x0000FFu);
}

TEST_F(ImageStateTest, SingleFrameImageShowsWholeInEveryState) {
    // 50 x 16 does not divide into squares, so there is one frame for all states. The two halves
    // differ in colour so that a cut or shifted image would be noticed.
    auto bitmap = MakeBitmap(50, 16, [](int x, int) -> uint32_t { return x < 25 ? 0x112233 : 0x445566; });
    TTestImage image(*bitmap);
    for (TQzImageState state : {istUp, istDown, istExclusive}) {
        TPaper paper(50, 16, 0);
        TRect r;
        DrawMemoryImage(paper.Canvas(), Rect(0, 0, 50, 16), image.Ref(), r, false, 0, 0, false, false, state, false);
        EXPECT_EQ(paper.Pixel(10, 8), 0x112233u);
        EXPECT_EQ(paper.Pixel(40, 8), 0x445566u);
    }
}

TEST_F(ImageStateTest, TransparentColourLeftOut) {
    auto bitmap = Strip();
    TTestImage image(*bitmap);
    TPaper paper(16, 16, 0x123456);
    TRect r;
    // Transparency is on here. The magenta corner lets the paper through, while its red neighbour
    // at (1, 15) is drawn as usual.
    DrawMemoryImage(paper.Canvas(), Rect(0, 0, 16, 16), image.Ref(), r, false, 0, 0, false, true, istUp, false);
    EXPECT_EQ(paper.Pixel(0, 15), 0x123456u);
    EXPECT_EQ(paper.Pixel(1, 15), 0xFF0000u);
}

TEST_F(ImageStateTest, DisabledSingleImageIsEmbossed) {
    // A 10 x 10 image has a single frame, hence no disabled one of its own, and the grey look must
    // be generated from the picture.
    auto bitmap = MakeBitmap(10, 10, [](int x, int y) -> uint32_t {
        return x >= 3 && x < 6 && y >= 3 && y < 6 ? 0x000000 : 0xFFFFFF;  // a black square on white
    });
    TTestImage image(*bitmap);
    TPaper paper(10, 10, 0x123456);
    TRect r;
    // The Ex form takes the shadow and light colours from the caller. Red and lime cannot be
    // mistaken for the button face or the paper.
    DrawMemoryImageEx(paper.Canvas(), Rect(0, 0, 10, 10), image.Ref(), r, false, 0, 0, false, false, istDisabled, false,
                      clRed, clLime);
    EXPECT_EQ(paper.Pixel(3, 3), 0xFF0000u);  // the silhouette in the shadow colour
    // The silhouette covers 3 to 5 and the light copy 4 to 6 in both directions. This pixel
    // belongs to both and shows red, so the silhouette is drawn on top.
    EXPECT_EQ(paper.Pixel(5, 5), 0xFF0000u);
    EXPECT_EQ(paper.Pixel(6, 6), 0x00FF00u);  // the light copy one pixel right and below
    EXPECT_EQ(paper.Pixel(6, 4), 0x00FF00u);
    // The white surroundings turn into the button face colour, since transparency is off.
    EXPECT_EQ(paper.Pixel(0, 0), Px(ColorRgb(clBtnFace)));
}

TEST_F(ImageStateTest, DisabledFrameOfAStripIsRecoloured) {
    // Two frames of 16 x 16: the first is plain black, the second holds white in its upper half,
    // and grey beside magenta below. In the second frame x < 24 means its left eight columns.
    auto bitmap = MakeBitmap(32, 16, [](int x, int y) -> uint32_t {
        if (x == 0 && y == 15) return 0xFF00FF;
        if (x < 16) return 0x000000;
        return y < 8 ? 0xFFFFFF : (x < 24 ? 0x808080 : 0xFF00FF);
    });
    TTestImage image(*bitmap);
    TPaper paper(16, 16, 0);
    TRect r;
    DrawMemoryImageEx(paper.Canvas(), Rect(0, 0, 16, 16), image.Ref(), r, false, 0, 0, false, false, istDisabled, false,
                      clRed, clLime);
    // White becomes the light colour, grey the shadow colour, and the transparent magenta the
    // button face.
    EXPECT_EQ(paper.Pixel(4, 4), 0x00FF00u);
    EXPECT_EQ(paper.Pixel(4, 12), 0xFF0000u);
    EXPECT_EQ(paper.Pixel(12, 12), Px(ColorRgb(clBtnFace)));
}

TEST_F(ImageStateTest, ShadowOnePixelRightAndBelow) {
    // The corner needs a colour of its own: it sets the transparent colour, and an all-blue image
    // would be left out entirely.
    auto bitmap = MakeBitmap(8, 8, [](int x, int y) -> uint32_t { return x == 0 && y == 7 ? 0xFFFFFF : 0x0000FF; });
    TTestImage image(*bitmap);
    TPaper paper(20, 20, 0xFFFFFF);
    TRect r;
    // The image moves to 5 to 12 and its shadow covers 6 to 13, so the shadow stays visible only
    // in the last row and column. Pixel (14, 14) is past both.
    DrawMemoryImage(paper.Canvas(), Rect(6, 6, 14, 14), image.Ref(), r, true, 0, 0, false, true, istUp, false);
    const uint32_t shadow = Px(ColorRgb(FindDefaultSetColor("Dft_ColShadow")->GetColor()));
    EXPECT_EQ(paper.Pixel(5, 5), 0x0000FFu);  // the image moved by (-1, -1)
    EXPECT_EQ(paper.Pixel(13, 13), shadow);   // the shadow shows below and right
    EXPECT_EQ(paper.Pixel(13, 8), shadow);
    EXPECT_EQ(paper.Pixel(14, 14), 0xFFFFFFu);
}

TEST_F(ImageStateTest, StretchAndBoxSize) {
    auto bitmap = Strip();
    TTestImage image(*bitmap);
    TPaper paper(40, 40, 0);
    TRect r;
    // The 30 x 30 box is centred in 40 x 40 and covers 5 to 34. Stretching fills it from corner to
    // corner with the 16 x 16 frame, and column 4 stays black.
    DrawMemoryImage(paper.Canvas(), Rect(0, 0, 40, 40), image.Ref(), r, false, 30, 30, true, false, istDown, false);
    EXPECT_EQ(paper.Pixel(5, 5), 0x0000FFu);
    EXPECT_EQ(paper.Pixel(34, 34), 0x0000FFu);
    EXPECT_EQ(paper.Pixel(4, 20), 0u);
}

TEST_F(ImageStateTest, Measuring) {
    auto bitmap = Strip();
    TTestImage image(*bitmap);
    TPaper paper(1, 1);
    TRect r;
    // Measuring returns a rectangle at the origin, whatever the target's position. The box is
    // passed as height, then width, so 20, 30 comes back 30 wide and 20 high.
    DrawMemoryImage(paper.Canvas(), Rect(5, 5, 50, 50), image.Ref(), r, false, 20, 30, false, false, istUp, true);
    EXPECT_EQ(r, Rect(0, 0, 30, 20));
    // Without a box the size is that of one frame, or of the whole strip for istAll. A null image
    // measures as empty.
    DrawMemoryImage(paper.Canvas(), Rect(5, 5, 50, 50), image.Ref(), r, false, 0, 0, false, false, istUp, true);
    EXPECT_EQ(r, Rect(0, 0, 16, 16));
    DrawMemoryImage(paper.Canvas(), Rect(5, 5, 50, 50), image.Ref(), r, false, 0, 0, false, false, istAll, true);
    EXPECT_EQ(r, Rect(0, 0, 64, 16));
    DrawMemoryImage(paper.Canvas(), Rect(5, 5, 50, 50), nullptr, r, false, 0, 0, false, false, istUp, true);
    EXPECT_EQ(r, Rect(0, 0, 0, 0));
}

TEST_F(ImageStateTest, DamagedImageDrawsNothingAndNeverRaises) {
    auto bitmap = Strip();
    TTestImage image(*bitmap);
    image.Damage();
    for (TQzImageState state : {istUp, istDisabled, istDown}) {
        TPaper paper(16, 16, 0x123456);
        TRect r;
        // Shadow, stretching and transparency are all switched on, so the damaged image meets
        // those options too. Neither an exception nor ink in the centre is accepted.
        ASSERT_NO_THROW(
            DrawMemoryImage(paper.Canvas(), Rect(0, 0, 16, 16), image.Ref(), r, true, 0, 0, true, true, state, false));
        EXPECT_EQ(paper.Pixel(8, 8), 0x123456u);
    }
}

}  // namespace

#include "lib/drawing/draw_label_image.h"

namespace {

// Unnamed namespaces within one source file are the same namespace, so the fixture declared
// further up can be used here.
TEST_F(ImageStateTest, LabelImageUpOrDisabled) {
    auto bitmap = Strip();
    TTestImage image(*bitmap);
    TQzLabelImageLook look;
    look.Image = image.Ref();
    look.Transparent = false;
    TPaper paper(16, 16, 0);
    TRect r;
    // The last two arguments are enabled and measuring only.
    DrawLabelImage(paper.Canvas(), Rect(0, 0, 16, 16), look, r, true, false);
    EXPECT_EQ(paper.Pixel(8, 8), 0xFF0000u);
    DrawLabelImage(paper.Canvas(), Rect(0, 0, 16, 16), look, r, false, false);
    EXPECT_EQ(paper.Pixel(8, 8), 0x00FF00u);  // the second frame, green has no white or grey to recolour
    DrawLabelImage(paper.Canvas(), Rect(0, 0, 16, 16), look, r, true, true);
    EXPECT_EQ(r, Rect(0, 0, 16, 16));
}

}  // namespace
