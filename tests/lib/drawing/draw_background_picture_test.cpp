// The picture of every background style: the eight gradients, the image
// placements, the checker, and fills clipped to shapes, pressed and not.
#include "appearance_fixture.h"
#include "lib/drawing/draw_background.h"
#include "picture_compare.h"

namespace {

class BackGroundPicture : public DrawingTest {};

TEST_F(BackGroundPicture, EveryStyle) {
    constexpr int cw = 96, ch = 64, gap = 6, columns = 6;
    TPaper paper(columns * (cw + gap) + gap, 4 * (ch + gap) + gap, 0xF0F0F0);
    // A 24 x 16 image: four coloured quarters with a dark frame, magenta at the bottom-left.
    auto bitmap = MakeBitmap(24, 16, [](int x, int y) -> uint32_t {
        if (x == 0 && y == 15) return 0xFF00FF;
        if (x == 0 || y == 0 || x == 23 || y == 15) return 0x202060;
        return (x < 12 ? (y < 8 ? 0xE04040 : 0x40A040) : (y < 8 ? 0x4060E0 : 0xE0C040));
    });
    TTestImage image(*bitmap);
    auto cell = [&](int index) {
        const int x = gap + (index % columns) * (cw + gap), y = gap + (index / columns) * (ch + gap);
        return Rect(x, y, x + cw, y + ch);
    };
    int index = 0;
    for (int style = 1; style <= 20; ++style)
        PaintBackGroundStyle(paper.Canvas(), cell(index++), style, RGB(250, 250, 255), RGB(40, 80, 160),
                             RGB(200, 220, 250), image.Ref(), style == 9, 0);
    bool down = false;
    for (TQzShapes shape : {shaEllipse, shaStar, shaArrow, shaDonut}) {
        FillShapeBackGround(paper.Canvas(), cell(index++), 3, RGB(255, 220, 120), RGB(200, 40, 40), clWhite, shape,
                            false, sorDefault, nullptr, false, 1, pesSolid, down, 0);
        down = !down;
    }
    EXPECT_TRUE(MatchesReferencePicture(paper.Bitmap(), "fills"));
}

}  // namespace
