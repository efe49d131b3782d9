// Background fills: gradient band tables, every style's pixels, shape
// clipping with the pressed shift, sets, and images that cannot be decoded.
#include "appearance_fixture.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_colors.h"
#include "lib/foundation/packages/image_package.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/palettes.h"

namespace {

// Checks background fills at two levels: first the tables of gradient bands and colours, then the
// pixels that painting leaves on a small canvas. GradientBandCount says how many colours a
// gradient has, GradientBands spreads them over the extent, and the style tests look for the
// result on paper. Tests of sets register a set under a name and paint through a reference holding
// that name. The table near the end compares the answer of FillsEveryPixel with real paint over
// black and over white. Colours go in as RGB() values with red in the lowest byte, but pixels are
// read back as 0xRRGGBB.
struct TBandCase {
    int Style;
    int Extent;
    int MaxBands;
    int Bands;   // colour entries
    int Pieces;  // bands painted
    int FirstWidth;
};

class GradientBandTable : public ::testing::TestWithParam<TBandCase> {};

TEST_P(GradientBandTable, CountsAndWidths) {
    const TBandCase c = GetParam();
    // Without a limit the count is the extent, but at most 100: 300 pixels give 100 colours and 50
    // pixels would give 50. A positive MaxBands replaces that when it does not exceed the extent.
    const int n = GradientBandCount(c.Extent, c.MaxBands);
    EXPECT_EQ(n, c.Bands);
    const std::vector<TQzGradientBand> bands = GradientBands(c.Style, c.Extent, n);
    // This must stop the test on a mismatch, because front() and back() below are undefined on an
    // empty vector.
    ASSERT_EQ(static_cast<int>(bands.size()), c.Pieces);
    EXPECT_EQ(bands.front().From, 0);
    EXPECT_EQ(bands.front().To, c.FirstWidth);
    EXPECT_EQ(bands.back().To, c.Extent);
    // With the first band starting at 0 and the last ending at the extent, equal neighbouring
    // edges prove that the bands cover everything without gap or overlap.
    for (size_t i = 1; i < bands.size(); ++i) EXPECT_EQ(bands[i].From, bands[i - 1].To) << "gap before band " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Bands, GradientBandTable,
    ::testing::Values(TBandCase{1, 300, 0, 100, 100, 3},  // capped at 100 bands of 3 pixels
                      TBandCase{3, 50, 10, 10, 10, 5},    // MaxBands taken when the extent reaches it
                      TBandCase{3, 50, 80, 50, 50, 1},    // MaxBands above the extent: one band per pixel
                      TBandCase{2, 7, 0, 7, 7, 1}, TBandCase{5, 40, 0, 40, 40, 1},  // mirrored: 2n bands
                      TBandCase{7, 41, 0, 41, 40, 1},  // odd entry count: 2 x 20 bands over 41 pixels
                      TBandCase{6, 1, 0, 1, 1, 1},     // a mirrored single band fills with the first colour
                      TBandCase{8, 30, 1, 1, 1, 30},
                      TBandCase{1, 10, -5, 10, 10, 1}));  // a negative MaxBands counts as none

// The step is the difference divided by the count, here 200 / 100 = 2 for red and 1 for green, so
// entry 99 holds 198 and 99. The end colour itself is not reached.
TEST(GradientColorsTest, FirstIsStartLastIsOneStepShortOfEnd) {
    const std::vector<TColor> colors = GradientColors(RGB(0, 0, 0), RGB(200, 100, 0), 100);
    ASSERT_EQ(colors.size(), 100u);
    // The top byte 0x02 marks a palette-relative colour, which is why black is not simply 0 here.
    EXPECT_EQ(colors.front(), 0x02000000);
    EXPECT_EQ(colors.back(), PaletteColor(RGB(198, 99, 0)));
}

TEST(GradientColorsTest, HalvesRoundToEven) {
    // Steps of 127.5 and 0.5: 127.5 -> 128, 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
    EXPECT_EQ(GradientColors(RGB(0, 0, 0), RGB(255, 0, 0), 2)[1], PaletteColor(RGB(128, 0, 0)));
    // Adding a half and cutting off would give 1 for 0.5 and 3 for 2.5, so c[1] and d[1] tell the
    // two ways of rounding apart; the other values come out the same in both.
    const std::vector<TColor> c = GradientColors(RGB(0, 0, 0), RGB(0, 2, 0), 4);
    EXPECT_EQ(c[1], PaletteColor(RGB(0, 0, 0)));
    EXPECT_EQ(c[3], PaletteColor(RGB(0, 2, 0)));
    const std::vector<TColor> d = GradientColors(RGB(0, 0, 0), RGB(0, 0, 5), 2);
    EXPECT_EQ(d[1], PaletteColor(RGB(0, 0, 2)));
}

TEST(ColorFunctionsTest, PaletteColorAndMix) {
    // A system colour must pass unchanged, since its low byte is an index and not a red value.
    // Plain colours, and clNone too, get 0x02 as their top byte.
    EXPECT_EQ(PaletteColor(clBtnFace), clBtnFace);
    EXPECT_EQ(PaletteColor(RGB(1, 2, 3)), 0x02030201);
    EXPECT_EQ(PaletteColor(clNone), 0x02FFFFFF);
    // Half of 255 is 127.5, which rounds to 128, or 0x80.
    EXPECT_EQ(MixColors(clWhite, clBlack, 1, 2), 0x02808080);
}

TEST(CheckerTest, SameParityWhiteOthersColour) {
    // A pixel is white when x + y is even: (0, 0) and (5, 3) are white, (1, 0) has the colour.
    TBitmap* checker = GetCheckerBitmap(clRed);
    ASSERT_EQ(checker->Width(), 8);
    EXPECT_EQ(checker->ScanLine(0)[0] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(checker->ScanLine(3)[5] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(checker->ScanLine(0)[1] & 0xFFFFFF, 0xFF0000u);
    // Each call repaints and returns the same bitmap, so a pointer kept from an earlier call shows
    // the latest colour. The caller must use the pattern before asking for another one.
    EXPECT_EQ(GetCheckerBitmap(clBlue), checker);
    EXPECT_EQ(checker->ScanLine(1)[0] & 0xFFFFFF, 0x0000FFu);
}

class BackGroundTest : public DrawingTest {};

TEST_F(BackGroundTest, VerticalGradientBandsTopToBottom) {
    TPaper paper(20, 300);
    PaintBackGroundStyle(paper.Canvas(), Rect(0, 0, 20, 300), 1, RGB(0, 0, 200), RGB(200, 0, 0), clWhite, nullptr,
                         false, 0);
    EXPECT_EQ(paper.Pixel(5, 0), 0xC80000u);  // Color2 at the top
    EXPECT_EQ(paper.Pixel(5, 2), 0xC80000u);  // the first band is 3 pixels
    // One step on is 200 / 100 = 2: red falls to 198 (0xC6) and blue rises to 2. The last of the
    // 100 bands has them the other way round.
    EXPECT_EQ(paper.Pixel(5, 3), 0xC60002u);
    EXPECT_EQ(paper.Pixel(19, 299), 0x0200C6u);  // one step short of Color1
}

TEST_F(BackGroundTest, HorizontalAndMirroredStyles) {
    TPaper paper(40, 10);
    PaintBackGroundStyle(paper.Canvas(), Rect(0, 0, 40, 10), 4, RGB(0, 0, 0), RGB(0, 160, 0), clWhite, nullptr, false,
                         0);
    EXPECT_EQ(paper.Pixel(0, 5), 0x000000u);
    // 40 pixels give 40 steps of 160 / 40 = 4, so the last column holds 39 * 4 = 156, or 0x9C.
    EXPECT_EQ(paper.Pixel(39, 5), 0x009C00u);
    PaintBackGroundStyle(paper.Canvas(), Rect(0, 0, 40, 10), 5, RGB(0, 0, 0), RGB(0, 160, 0), clWhite, nullptr, false,
                         0);
    EXPECT_EQ(paper.Pixel(0, 5), 0x00A000u);  // Color2 at both sides
    EXPECT_EQ(paper.Pixel(39, 5), 0x00A000u);
    // Each half of 20 bands takes every second of the 40 entries. Pixel 19 has entry 38, and
    // counting down from Color2 that is 160 - 38 * 4 = 8.
    EXPECT_EQ(paper.Pixel(19, 5), paper.Pixel(20, 5));  // the middle shows entry 2(n-1) twice
    EXPECT_EQ(paper.Pixel(19, 5), 0x000800u);
}

// A gradient painted again is the same gradient wherever it goes: moved,
// clipped, on another canvas; and a system colour in it is read at each paint.
TEST_F(BackGroundTest, AGradientPaintedAgainKeepsItsPixelsPlaceAndClip) {
    TPaper first(30, 40);
    PaintBackGroundStyle(first.Canvas(), Rect(0, 0, 30, 40), 2, RGB(10, 20, 200), RGB(220, 30, 0), clWhite, nullptr,
                         false, 0);
    TPaper second(50, 60);
    // The clip ends at y 25 while the gradient starts at y 8, so only its first 17 rows may
    // appear. Size, style and colours equal those of the first paint; only place, canvas and clip
    // differ.
    IntersectClipRect(second.Canvas().Handle(), 0, 0, 50, 25);
    PaintBackGroundStyle(second.Canvas(), Rect(12, 8, 42, 48), 2, RGB(10, 20, 200), RGB(220, 30, 0), clWhite, nullptr,
                         false, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 30; ++x) {
            const uint32_t expected = 8 + y < 25 ? first.Pixel(x, y) : 0xFFFFFFu;
            ASSERT_EQ(second.Pixel(12 + x, 8 + y), expected) << x << "," << y;
        }
    EXPECT_EQ(second.Pixel(11, 10), 0xFFFFFFu) << "nothing left of the rectangle";
    EXPECT_EQ(second.Pixel(42, 10), 0xFFFFFFu) << "nothing right of it";
}

TEST_F(BackGroundTest, AGradientOfASystemColourFollowsTheSystemColour) {
    const COLORREF before = GetSysColor(COLOR_BTNFACE);
    const int index = COLOR_BTNFACE;
    TPaper paper(20, 20);
    // Both ends are the same system colour, so the gradient is flat and one pixel is enough to see
    // which value was read.
    PaintBackGroundStyle(paper.Canvas(), Rect(0, 0, 20, 20), 1, clBtnFace, clBtnFace, clWhite, nullptr, false, 0);
    EXPECT_EQ(paper.Pixel(5, 5), Px(before));
    const COLORREF changed = RGB(12, 140, 70);
    SetSysColors(1, &index, &changed);
    PaintBackGroundStyle(paper.Canvas(), Rect(0, 0, 20, 20), 1, clBtnFace, clBtnFace, clWhite, nullptr, false, 0);
    const uint32_t after = paper.Pixel(5, 5);
    // The pixel is already saved in after, so the system colour can be put back before the check;
    // it would otherwise stay changed beyond this test.
    SetSysColors(1, &index, &before);
    EXPECT_EQ(after, Px(changed));
}

TEST_F(BackGroundTest, MirroredSingleBandFillsWithFirstColour) {
    TPaper paper(1, 10);
    // An extent of 1 gives one colour, and halving that leaves no band for either side. The fill
    // then has to be a single band in Color2, which mirrored styles begin with.
    ASSERT_NO_THROW(
        PaintBackGroundStyle(paper.Canvas(), Rect(0, 0, 1, 10), 5, clBlack, clRed, clWhite, nullptr, false, 0));
    EXPECT_EQ(paper.Pixel(0, 9), 0xFF0000u);
    TPaper wide(30, 10);
    PaintBackGroundStyle(wide.Canvas(), Rect(0, 0, 30, 10), 7, clBlack, clRed, clWhite, nullptr, false, 1);
    EXPECT_EQ(wide.Pixel(15, 9), 0xFF0000u);
}

TEST_F(BackGroundTest, PlainCheckerAndUnknownStyles) {
    TPaper paper(16, 16, 0x123456);
    // A style number outside the known ones leaves the paper untouched, not even filled with the
    // plain colour.
    PaintBackGroundStyle(paper.Canvas(), Rect(0, 0, 16, 16), 25, clRed, clRed, clRed, nullptr, false, 0);
    EXPECT_EQ(paper.Pixel(8, 8), 0x123456u);
    PaintBackGroundStyle(paper.Canvas(), Rect(0, 0, 8, 16), 0, clRed, clRed, clLime, nullptr, false, 0);
    EXPECT_EQ(paper.Pixel(7, 15), 0x00FF00u);
    PaintBackGroundStyle(paper.Canvas(), Rect(8, 0, 16, 16), 20, clRed, clRed, clBlue, nullptr, false, 0);
    EXPECT_NE(paper.Pixel(8, 0), paper.Pixel(9, 0));
    // Which of the two neighbours is white depends on where the pattern starts. The XOR of white
    // and blue is the same either way, so the check does not depend on it.
    EXPECT_EQ(paper.Pixel(9, 0) ^ paper.Pixel(8, 0), 0xFFFFFFu ^ 0x0000FFu);
}

TEST_F(BackGroundTest, CanvasLeftAsFound) {
    TPaper paper(10, 10);
    TCanvas& c = paper.Canvas();
    // Every setting here differs from what the fills below would use, so anything a fill forgets
    // to restore shows up. The checker and the gradient are both run because they paint in
    // different ways.
    c.Brush()->SetColor(clYellow);
    c.Brush()->SetStyle(bsClear);
    c.Pen()->SetColor(clGreen);
    c.SetCopyMode(cmSrcInvert);
    PaintBackGroundStyle(c, Rect(0, 0, 10, 10), 20, clRed, clRed, clRed, nullptr, false, 0);
    PaintBackGroundStyle(c, Rect(0, 0, 10, 10), 3, clRed, clBlue, clRed, nullptr, false, 0);
    EXPECT_EQ(c.Brush()->Color(), clYellow);
    EXPECT_EQ(c.Brush()->Style(), bsClear);
    // A pattern left on the brush would go on tiling into the caller's next fills.
    EXPECT_EQ(c.Brush()->Bitmap(), nullptr);
    EXPECT_EQ(c.Pen()->Color(), clGreen);
    EXPECT_EQ(c.CopyMode(), cmSrcInvert);
}

// A 6 x 4 image: the left half red, the right half blue, its bottom-left pixel green.
std::unique_ptr<TBitmap> HalvesImage() {
    return DrawingTest::MakeBitmap(6, 4, [](int x, int y) -> uint32_t {
        // Transparent drawing takes the bottom-left pixel as the colour to leave out. A green
        // found nowhere else keeps both halves visible.
        if (x == 0 && y == 3) return 0x00FF00;
        return x < 3 ? 0xFF0000 : 0x0000FF;
    });
}

TEST_F(BackGroundTest, ImagePlacedAtNinePositions) {
    auto bitmap = HalvesImage();
    TTestImage image(*bitmap);
    struct TPlace {
        int Style;
        int X;
        int Y;
    };
    // Styles 11 to 19 run down the left column, then the middle, then the right. The free space is
    // 20 - 6 = 14 across and 10 - 4 = 6 down, so centred means x 7 and y 3.
    for (const TPlace p : {TPlace{11, 0, 0}, TPlace{12, 0, 3}, TPlace{13, 0, 6}, TPlace{14, 7, 0}, TPlace{15, 7, 3},
                           TPlace{16, 7, 6}, TPlace{17, 14, 0}, TPlace{18, 14, 3}, TPlace{19, 14, 6}}) {
        TPaper paper(20, 10, 0);
        PaintBackGroundStyle(paper.Canvas(), Rect(0, 0, 20, 10), p.Style, clBlack, clBlack, clWhite, image.Ref(), false,
                             0);
        EXPECT_EQ(paper.Pixel(p.X, p.Y), 0xFF0000u) << "style " << p.Style;
        EXPECT_EQ(paper.Pixel(p.X + 5, p.Y), 0x0000FFu) << "style " << p.Style;
        // Probes a corner of the paper that the image does not reach: style 12 at (0, 3) looks at
        // (19, 0), style 15 at (7, 3) looks at (0, 0). It must show the plain colour.
        EXPECT_EQ(paper.Pixel(p.X == 0 ? 19 : 0, p.Y == 0 ? 9 : 0), 0xFFFFFFu) << "style " << p.Style;
    }
}

TEST_F(BackGroundTest, LargerImageCentredShowsItsMiddle) {
    auto bitmap = HalvesImage();
    TTestImage image(*bitmap);
    TPaper paper(2, 2, 0);
    // The source row is (4 - 2) / 2 = 1, so the two rows shown are 1 and 2 and the green pixel in
    // row 3 stays out. Columns 2 and 3 lie on either side of the colour change.
    PaintBackGroundStyle(paper.Canvas(), Rect(0, 0, 2, 2), 15, clBlack, clBlack, clWhite, image.Ref(), false, 0);
    EXPECT_EQ(paper.Pixel(0, 0), 0xFF0000u);  // source x (6 - 2) div 2 = 2
    EXPECT_EQ(paper.Pixel(1, 0), 0x0000FFu);
}

TEST_F(BackGroundTest, TiledAndStretchedImages) {
    auto bitmap = HalvesImage();
    TTestImage image(*bitmap);
    TPaper paper(14, 9, 0);
    // Tiles start at the corner of the rectangle and not of the canvas: columns at x 1, 7 and 13,
    // rows at y 1 and 5. The last column is cut to one pixel, and (1, 8) is the bottom row of the
    // lower tile.
    PaintBackGroundStyle(paper.Canvas(), Rect(1, 1, 14, 9), 10, clBlack, clBlack, clWhite, image.Ref(), false, 0);
    EXPECT_EQ(paper.Pixel(0, 0), 0u);
    EXPECT_EQ(paper.Pixel(1, 1), 0xFF0000u);
    EXPECT_EQ(paper.Pixel(7, 1), 0xFF0000u);   // second column of tiles
    EXPECT_EQ(paper.Pixel(13, 5), 0xFF0000u);  // the cut tile shows its top-left part
    EXPECT_EQ(paper.Pixel(1, 8), 0x00FF00u);   // the bottom-left pixel of the first row's tile
    TPaper stretched(12, 8, 0);
    // The image is doubled, so its green pixel covers x 0 to 1 and y 6 to 7. The true argument
    // makes that colour transparent.
    PaintBackGroundStyle(stretched.Canvas(), Rect(0, 0, 12, 8), 9, clBlack, clBlack, clWhite, image.Ref(), true, 0);
    EXPECT_EQ(stretched.Pixel(0, 7), 0xFFFFFFu);  // the transparent colour shows Color
    EXPECT_EQ(stretched.Pixel(11, 0), 0x0000FFu);
}

TEST_F(BackGroundTest, DamagedImagePaintsThePlainColourAndNeverRaises) {
    auto bitmap = HalvesImage();
    TTestImage image(*bitmap);
    image.Damage();
    // Stretched, tiled and placed images are painted in different ways, and each has to fall back
    // to the plain colour.
    for (int style : {9, 10, 15}) {
        TPaper paper(10, 10, 0);
        ASSERT_NO_THROW(PaintBackGroundStyle(paper.Canvas(), Rect(0, 0, 10, 10), style, clBlack, clBlack, clLime,
                                             image.Ref(), false, 0));
        EXPECT_EQ(paper.Pixel(5, 5), 0x00FF00u) << "style " << style;
    }
}

TEST_F(BackGroundTest, ShapeClipsTheFillAndKeepsTheCanvasOutside) {
    TPaper paper(30, 30, 0x123456);
    FillShapeBackGround(paper.Canvas(), Rect(0, 0, 30, 30), 3, clRed, clBlue, clWhite, shaEllipse, false, sorDefault,
                        nullptr, false, 1, pesSolid, false, 0);
    EXPECT_EQ(paper.Pixel(0, 0), 0x123456u);
    EXPECT_EQ(paper.Pixel(29, 29), 0x123456u);
    EXPECT_NE(paper.Pixel(15, 15), 0x123456u);
    TPaper rect(30, 30, 0x123456);
    PaintBackGroundStyle(rect.Canvas(), Rect(0, 0, 30, 30), 3, clRed, clBlue, clWhite, nullptr, false, 0);
    // The shape only cuts the fill and does not squeeze it: inside the ellipse a pixel has the
    // colour it would have in the full rectangle.
    EXPECT_EQ(paper.Pixel(15, 15), rect.Pixel(15, 15));
}

TEST_F(BackGroundTest, DownShiftsTheFillOnePixelAndWrapsTheLastColumn) {
    // A rectangle with a 2-pixel pen goes through the mask, and the mask covers it whole.
    TPaper down(30, 30, 0);
    FillShapeBackGround(down.Canvas(), Rect(0, 0, 30, 30), 3, clRed, clBlue, clWhite, shaRectangle, false, sorUp,
                        nullptr, false, 2, pesSolid, true, 0);
    TPaper plain(30, 30, 0);
    PaintBackGroundStyle(plain.Canvas(), Rect(0, 0, 30, 30), 3, clRed, clBlue, clWhite, nullptr, false, 0);
    for (int x = 1; x < 30; ++x) EXPECT_EQ(down.Pixel(x, 15), plain.Pixel(x - 1, 15)) << "x " << x;
    EXPECT_EQ(down.Pixel(0, 15), plain.Pixel(29, 15));
    // Columns 0 and 1 now hold the two ends of the gradient. The check also rules out a flat fill,
    // which would pass the comparisons above without any shift.
    EXPECT_NE(down.Pixel(0, 15), down.Pixel(1, 15));
}

TEST_F(BackGroundTest, SetsPaintTheirStyleOrColour) {
    TQzPkgDisplaySetBackGround* gradient = AddBackGround("Bands");
    gradient->SetStyle(2);
    gradient->SetColor1(clRed);
    gradient->SetColor2(clBlue);
    TQzSetBackGround ref;
    ref.SetName("Bands");
    TPaper paper(10, 10, 0);
    FillBackGround(paper.Canvas(), Rect(0, 0, 10, 10), &ref);
    // Style 2 starts with Color1 at the top, the reverse of style 1.
    EXPECT_EQ(paper.Pixel(5, 0), 0xFF0000u);
    TQzPkgDisplaySetBackGround* plain = AddBackGround("Plain");
    plain->SetColor(clLime);
    ref.SetName("Plain");
    FillBackGround(paper.Canvas(), Rect(0, 0, 10, 10), &ref);
    EXPECT_EQ(paper.Pixel(5, 9), 0x00FF00u);
    ref.SetName("Missing");
    FillBackGround(paper.Canvas(), Rect(0, 0, 10, 10), &ref);
    // A name without a set falls back to the colour the reference itself gives.
    EXPECT_EQ(paper.Pixel(5, 9), Px(ColorRgb(ref.GetColor())));
    // The paper gets a fresh colour first, so that a null reference can be seen to paint nothing.
    paper.Fill(0x123456);
    FillBackGround(paper.Canvas(), Rect(0, 0, 10, 10), nullptr);
    EXPECT_EQ(paper.Pixel(5, 5), 0x123456u);
}

}  // namespace

namespace {

TEST_F(BackGroundTest, EightBitDisplayStillClipsToTheShape) {
    SetPaletteDisplay(true);
    TPaper paper(30, 30, 0x123456);
    FillShapeBackGround(paper.Canvas(), Rect(0, 0, 30, 30), 3, clRed, clBlue, clWhite, shaEllipse, false, sorDefault,
                        nullptr, false, 1, pesSolid, false, 0);
    // Palette mode is on for the one fill only and goes off before the pixels are read.
    SetPaletteDisplay(false);
    EXPECT_EQ(paper.Pixel(0, 0), 0x123456u);
    EXPECT_NE(paper.Pixel(15, 15), 0x123456u);
}

}  // namespace

namespace {

// A set counted on to paint every pixel paints the same over black as over
// white.
struct TCase {
    const char* Name;
    int Style;  // -1: a set the package does not hold
    // The answer expected of FillsEveryPixel; only where it is true is the painting compared as
    // well.
    bool Fills;
    bool Picture = false;  // a picture with a transparent colour, else none
};

class FillsEveryPixelTable : public DrawingTest, public ::testing::WithParamInterface<TCase> {};

TEST_P(FillsEveryPixelTable, ASetCountedOnPaintsOverWhateverLayThere) {
    const TCase& c = GetParam();
    if (c.Style >= 0) {
        TQzPkgDisplaySetBackGround* set = AddBackGround(c.Name);
        set->SetStyle(Byte(c.Style));
        set->SetColor(clLime);
        set->SetColor1(clRed);
        set->SetColor2(clBlue);
        if (c.Picture) {
            // Bands of red and of the transparent colour, the bottom-left pixel's.
            const auto bitmap = MakeBitmap(5, 4, [](int x, int) { return x % 2 ? 0xFF0000u : 0x0000FFu; });
            TMemoryStream stream;
            bitmap->SaveToStream(stream);
            // Saving leaves the position at the end of the stream, so it has to be rewound or
            // loading would find no data.
            stream.SetPosition(0);
            FDisplay->UserImages().Images().Add(7)->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
            set->Image().SetImage("User", 7);
            set->SetTransparent(true);
        }
    }
    TQzSetBackGround ref;
    ref.SetName(c.Name);
    EXPECT_EQ(FillsEveryPixel(&ref), c.Fills) << c.Name;
    if (!c.Fills) return;
    // 12 x 9 is not a multiple of the 5 x 4 picture, so the tiles are cut at the edges and the
    // stretching is uneven.
    TPaper black(12, 9, 0), white(12, 9, 0xFFFFFF);
    FillBackGround(black.Canvas(), Rect(0, 0, 12, 9), &ref);
    FillBackGround(white.Canvas(), Rect(0, 0, 12, 9), &ref);
    // A pixel the fill left alone would still be black on one paper and white on the other, so
    // equality proves that every pixel was painted.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(black.Pixel(x, y), white.Pixel(x, y)) << c.Name << " at " << x << "," << y;
    if (!c.Picture) return;
    int red = 0, lime = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) {
            red += black.Pixel(x, y) == 0xFF0000u;
            lime += black.Pixel(x, y) == 0x00FF00u;
        }
    // Equal papers would also come from a fill that ignored the picture. Red shows that the
    // picture was drawn, lime that the set's colour lies under its transparent columns.
    EXPECT_GT(red, 0) << c.Name;
    EXPECT_GT(lime, 0) << c.Name;  // the set's colour where the picture is transparent
}

// Only the placed style may leave pixels alone. A stretched or tiled set counts as filling even
// without a picture, and so does a missing set, because its colour is painted instead.
INSTANTIATE_TEST_SUITE_P(Styles, FillsEveryPixelTable,
                         ::testing::Values(TCase{"Plain", 0, true}, TCase{"Vertical", 1, true},
                                           TCase{"Horizontal", 4, true}, TCase{"Mirrored", 8, true},
                                           TCase{"Stretched", 9, true}, TCase{"Tiled", 10, true},
                                           TCase{"Stretched picture", 9, true, true},
                                           TCase{"Tiled picture", 10, true, true}, TCase{"Placed", 15, false},
                                           TCase{"Checker", 20, true}, TCase{"Missing", -1, true}));

TEST(FillsEveryPixelTest, NoSetPaintsNothing) { EXPECT_FALSE(FillsEveryPixel(nullptr)); }

}  // namespace
