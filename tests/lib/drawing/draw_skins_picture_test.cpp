// The picture of a nine-part skin at three sizes, and a plain image with its
// soft shadow on the background set.
#include "appearance_fixture.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_skins.h"
#include "picture_compare.h"

namespace {

class SkinPicture : public DrawingTest {};

TEST_F(SkinPicture, ThreeSizesAndShadow) {
    // A 48 x 48 bevelled panel: light and dark rims, a dotted centre, 12-pixel corners.
    auto skin = MakeBitmap(48, 48, [](int x, int y) -> uint32_t {
        const int rim = std::min({x, y, 47 - x, 47 - y});
        if (rim == 0) return 0x303850;
        if (rim < 4) return (x < y && x < 47 - y) || (y < x && y < 47 - x) ? 0xC8D4F0 : 0x6070A0;
        if (rim < 12) return 0x98A8D8 + rim;
        return ((x / 4 + y / 4) % 2) ? 0xB0C0E8 : 0xA8B8E0;
    });
    TTestImage image(*skin);
    image.Image().SetSkin(true);
    for (int i = 0; i < TQzPkgImagesImage::SkinCornerCount; ++i)
        image.Image().SetSkinCorner(static_cast<TQzPkgImagesImage::TSkinCorner>(i), 12);
    auto badge = MakeBitmap(40, 28, [](int x, int y) -> uint32_t { return (x + y) % 9 < 5 ? 0xD04040 : 0xE07050; });
    TTestImage plain(*badge);
    AddBackGround("Paper")->SetColor(RGB(245, 245, 240));
    TQzSetBackGround paper;
    paper.SetName("Paper");

    TPaper picture(420, 200, 0xFFFFFF);
    FillBackGround(picture.Canvas(), Rect(0, 0, 420, 200), &paper);
    DrawSkin(Rect(10, 10, 70, 60), picture.Canvas(), image.Ref(), nullptr, &paper, false, 0, 0);
    DrawSkin(Rect(90, 10, 230, 110), picture.Canvas(), image.Ref(), nullptr, &paper, false, 0, 0);
    DrawSkin(Rect(250, 10, 410, 190), picture.Canvas(), image.Ref(), nullptr, &paper, false, 0, 0);
    DrawSkin(Rect(20, 120, 100, 190), picture.Canvas(), plain.Ref(), nullptr, &paper, true, 60, 6);
    DrawSkin(Rect(120, 120, 200, 190), picture.Canvas(), plain.Ref(), nullptr, &paper, true, 85, 3);
    EXPECT_TRUE(MatchesReferencePicture(picture.Bitmap(), "skins"));
}

}  // namespace
