// Nine-part skins: the tiles of the layout, the painted pieces, regions, the
// soft shadow, and damaged skin images.
#include "appearance_fixture.h"
#include "lib/drawing/draw_skins.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"

namespace {

// Gives all eight corner measures one value, so the strip between two corners is the image side
// less twice that value: 40 - 2 * 10 = 20 pixels.
TQzSkinCorners Corners(int size) { return {size, size, size, size, size, size, size, size}; }

TEST(SkinLayoutTest, FortyPixelSkinOverHundredBySixty) {
    std::map<TQzSkinPart, std::vector<TQzSkinTile>> parts;
    // The layout is pure arithmetic on sizes and needs neither an image nor a canvas; the callback
    // sorts the tiles by part, keeping the order in which they arrive.
    ForEachSkinTile(40, 40, Corners(10), Rect(0, 0, 100, 60), true,
                    [&](TQzSkinPart part, const TQzSkinTile& t) { parts[part].push_back(t); });
    ASSERT_EQ(parts[skpCorner].size(), 4u);
    EXPECT_EQ(parts[skpCorner][3].Dest, Rect(90, 50, 100, 60));
    EXPECT_EQ(parts[skpCorner][3].Source, Rect(30, 30, 40, 40));
    ASSERT_EQ(parts[skpTop].size(), 4u);  // the 20-pixel strip 4 times over 80 pixels
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(parts[skpTop][i].Dest, Rect(10 + 20 * i, 0, 30 + 20 * i, 10));
        EXPECT_EQ(parts[skpTop][i].Source, Rect(10, 0, 30, 10));
    }
    // Inside the corners the target leaves 80 by 40 pixels, and the centre tile is 20 by 20, which
    // gives 4 columns and 2 rows. The left and right edges repeat twice for the same reason.
    ASSERT_EQ(parts[skpCentre].size(), 8u);  // 2 rows of 4
    EXPECT_EQ(parts[skpCentre][0].Dest, Rect(10, 10, 30, 30));
    EXPECT_EQ(parts[skpCentre][7].Dest, Rect(70, 30, 90, 50));
    EXPECT_EQ(parts[skpLeft].size(), 2u);
    EXPECT_EQ(parts[skpRight][1].Dest, Rect(90, 30, 100, 50));
    EXPECT_EQ(parts[skpBottom][0].Dest, Rect(10, 50, 30, 60));
}

// Between the corners there are 95 - 20 = 75 pixels, so three full strips of 20 are followed by
// one of 15. Its source is cut to 15 as well, so that the pixels are copied one to one and not
// squeezed. The centre's second row keeps its full height and reaches 50, 5 pixels into the bottom
// edge, so the bottom edge has to be painted after the centre.
TEST(SkinLayoutTest, LastRepetitionCutAndCentreRowNot) {
    std::vector<TQzSkinTile> top, centre;
    ForEachSkinTile(40, 40, Corners(10), Rect(0, 0, 95, 55), true, [&](TQzSkinPart part, const TQzSkinTile& t) {
        if (part == skpTop) top.push_back(t);
        if (part == skpCentre) centre.push_back(t);
    });
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top.back().Dest, Rect(70, 0, 85, 10));
    EXPECT_EQ(top.back().Source, Rect(10, 0, 25, 10));
    EXPECT_EQ(centre.back().Dest, Rect(70, 30, 85, 50));  // below 45 - 10, not cut at the bottom
}

TEST(SkinLayoutTest, DegenerateStripsMakeNoTiles) {
    int count = 0;
    // The corners take up the whole 20-pixel image, and 20 - 10 - 10 leaves a strip of 0. Stepping
    // along the target by that length would not advance, so such strips have to be skipped before
    // the repetition starts.
    ForEachSkinTile(20, 20, Corners(10), Rect(0, 0, 300, 300), true, [&](TQzSkinPart, const TQzSkinTile&) { ++count; });
    EXPECT_EQ(count, 4);  // only the corners: every strip is 0 pixels long
}

class SkinTest : public DrawingTest {
protected:
    // A 40 x 40 skin: corners red, edges green, the centre blue.
    static std::unique_ptr<TBitmap> SkinBitmap() {
        return MakeBitmap(40, 40, [](int x, int y) -> uint32_t {
            // The limits 10 and 30 match the corner size of 10 that the tests set, so each part
            // has one colour and a pixel tells which part painted it.
            const bool edgeX = x < 10 || x >= 30, edgeY = y < 10 || y >= 30;
            if (edgeX && edgeY) return 0xFF0000;
            if (edgeX || edgeY) return 0x00FF00;
            return 0x0000FF;
        });
    }
    // Registers a white background set on the display and returns a reference to it by name. The
    // reference is a member of the fixture, so the pointer stays valid until the end of the test.
    TQzSetBackGround* White() {
        AddBackGround("White")->SetColor(clWhite);
        FWhite.SetName("White");
        return &FWhite;
    }
    TQzSetBackGround FWhite;
};

TEST_F(SkinTest, PaintsTheNineParts) {
    auto bitmap = SkinBitmap();
    TTestImage image(*bitmap);
    // Without this flag the image is treated as a plain picture and the corner sizes play no part.
    image.Image().SetSkin(true);
    for (int i = 0; i < TQzPkgImagesImage::SkinCornerCount; ++i)
        image.Image().SetSkinCorner(static_cast<TQzPkgImagesImage::TSkinCorner>(i), 10);
    TPaper paper(120, 80, 0);
    // The target covers columns 10 to 109 and rows 10 to 69, so the corner samples are its first
    // and last pixels, and columns 9 and 110 lie just outside. No background set is passed.
    DrawSkin(Rect(10, 10, 110, 70), paper.Canvas(), image.Ref(), nullptr, nullptr, false, 0, 0);
    EXPECT_EQ(paper.Pixel(10, 10), 0xFF0000u);
    EXPECT_EQ(paper.Pixel(109, 69), 0xFF0000u);
    EXPECT_EQ(paper.Pixel(60, 12), 0x00FF00u);
    EXPECT_EQ(paper.Pixel(12, 40), 0x00FF00u);
    EXPECT_EQ(paper.Pixel(107, 40), 0x00FF00u);
    EXPECT_EQ(paper.Pixel(60, 67), 0x00FF00u);  // the bottom edge over the centre row's overflow
    EXPECT_EQ(paper.Pixel(60, 40), 0x0000FFu);
    EXPECT_EQ(paper.Pixel(9, 40), 0u);  // nothing outside the rectangle
    EXPECT_EQ(paper.Pixel(110, 40), 0u);
}

TEST_F(SkinTest, SoftShadowFadesOutsideTheImage) {
    auto bitmap = MakeBitmap(20, 20, [](int, int) -> uint32_t { return 0x000080; });
    TTestImage image(*bitmap);
    TPaper paper(40, 40, 0x123456);
    // The image is not a skin, so it stays 20 by 20 at the top left. Offsets count from its last
    // pixel, 19: (21, 21) is at offset 2. Strength 70 leaves a darkening of 30 that fades to
    // nothing over twice the size, 10 pixels: at offset 4 it is 30 * 6 / 10 = 18, and 255 - 18 =
    // 237, or 0xED.
    DrawSkin(Rect(0, 0, 40, 40), paper.Canvas(), image.Ref(), nullptr, White(), true, 70, 5);
    EXPECT_EQ(paper.Pixel(10, 10), 0x000080u);
    EXPECT_EQ(paper.Pixel(21, 21), 0xE7E7E7u);  // offset 2: darkened by 30 x 4 / 5 = 24
    EXPECT_EQ(paper.Pixel(23, 23), 0xEDEDEDu);  // offset 4: by 18
    EXPECT_EQ(paper.Pixel(27, 27), 0xF9F9F9u);  // offset 8: by 6
    EXPECT_EQ(paper.Pixel(29, 29), 0xFFFFFFu);  // offset 10: the background colour
    EXPECT_EQ(paper.Pixel(35, 5), 0xFFFFFFu);   // the set around the image
    EXPECT_EQ(paper.Pixel(31, 31), 0xFFFFFFu);
}

TEST_F(SkinTest, RegionsOfSkinsAndPlainImages) {
    auto bitmap = SkinBitmap();
    TTestImage image(*bitmap);
    HRGN region = CreateSkinRegion(Rect(5, 5, 100, 60), image.Ref(), false);
    ASSERT_NE(region, nullptr);
    TRect box;
    GetRgnBox(region, &box);
    EXPECT_EQ(box, Rect(5, 5, 45, 45));  // not a skin: the image's bounds, unscaled
    DeleteObject(region);
    image.Image().SetSkin(true);
    for (int i = 0; i < TQzPkgImagesImage::SkinCornerCount; ++i)
        image.Image().SetSkinCorner(static_cast<TQzPkgImagesImage::TSkinCorner>(i), 10);
    // This skin has no outline of its own, so the region is the full target rectangle with either
    // value of the last argument.
    for (bool solid : {false, true}) {
        region = CreateSkinRegion(Rect(5, 5, 105, 65), image.Ref(), solid);
        ASSERT_NE(region, nullptr);
        HRGN whole = CreateRectRgn(5, 5, 105, 65);
        EXPECT_TRUE(EqualRgn(region, whole)) << solid;
        DeleteObject(whole);
        DeleteObject(region);
    }
    // An empty rectangle or a missing image gives no region at all, so there is no handle to
    // delete in these two cases.
    EXPECT_EQ(CreateSkinRegion(Rect(5, 5, 5, 60), image.Ref(), true), nullptr);
    EXPECT_EQ(CreateSkinRegion(Rect(5, 5, 50, 60), nullptr, true), nullptr);
}

TEST_F(SkinTest, DamagedSkinDrawsNothingAndNeverRaises) {
    auto bitmap = SkinBitmap();
    TTestImage image(*bitmap);
    image.Damage();
    TPaper paper(60, 60, 0x123456);
    // With a damaged image even the white background set is not painted: the pixel checked below
    // keeps the canvas colour, although a set and a shadow were asked for.
    ASSERT_NO_THROW(DrawSkin(Rect(0, 0, 60, 60), paper.Canvas(), image.Ref(), nullptr, White(), true, 50, 3));
    EXPECT_EQ(paper.Pixel(30, 30), 0x123456u);
}

}  // namespace

namespace {

// A 40 x 40 skin whose 4 x 4 corners are cut out of its outline.
HRGN CutCorners() {
    HRGN outline = CreateRectRgn(0, 0, 40, 40);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{36, 0}, std::pair{0, 36}, std::pair{36, 36}}) {
        HRGN corner = CreateRectRgn(x, y, x + 4, y + 4);
        // CombineRgn may write into one of its sources, so the outline loses one corner after
        // another; the corner region is deleted as soon as it has been subtracted.
        CombineRgn(outline, outline, corner, RGN_DIFF);
        DeleteObject(corner);
    }
    // The caller owns the region and has to delete it.
    return outline;
}

TEST_F(SkinTest, TransparentCornersShowTheSetAndLeaveTheWindowRegion) {
    auto bitmap = SkinBitmap();
    TTestImage image(*bitmap);
    HRGN outline = CutCorners();
    image.MakeSkin(10, outline);
    // The test's handle is gone before the first drawing, so what follows has to work without it.
    DeleteObject(outline);
    ASSERT_TRUE(image.Image().HasRegion());
    ASSERT_TRUE(image.Image().Skin());

    // The cuts keep their 4-pixel size and move to the corners of the larger target. (98, 58) is
    // in the lower right cut, columns 96 to 99 and rows 56 to 59, while (5, 5) is just past the
    // upper left one.
    HRGN region = CreateSkinRegion(Rect(0, 0, 100, 60), image.Ref(), true);
    ASSERT_NE(region, nullptr);
    EXPECT_FALSE(PtInRegion(region, 1, 1));
    EXPECT_FALSE(PtInRegion(region, 98, 58));
    EXPECT_TRUE(PtInRegion(region, 5, 5));
    EXPECT_TRUE(PtInRegion(region, 50, 30));  // the centre stays solid
    DeleteObject(region);

    // The canvas starts in neither white nor a skin colour, so white in a corner can come only
    // from the background set.
    TPaper paper(100, 60, 0x123456);
    DrawSkin(Rect(0, 0, 100, 60), paper.Canvas(), image.Ref(), nullptr, White(), false, 0, 0);
    EXPECT_EQ(paper.Pixel(1, 1), 0xFFFFFFu);  // the named set shows in the corner
    EXPECT_EQ(paper.Pixel(98, 58), 0xFFFFFFu);
    EXPECT_EQ(paper.Pixel(5, 5), 0xFF0000u);
    EXPECT_EQ(paper.Pixel(50, 30), 0x0000FFu);
}

}  // namespace
