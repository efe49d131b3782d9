// The picture of images in every state: a four-frame strip (up, disabled,
// down, exclusive) and a single image up, with shadow, disabled (the
// generated embossed look) and stretched.
#include "appearance_fixture.h"
#include "lib/drawing/draw_images.h"
#include "picture_compare.h"

namespace {

class ImagesPicture : public DrawingTest {};

// A 24 x 24 glyph: a ring in `ink` on magenta (the transparent colour), white highlights.
uint32_t Glyph(int x, int y, uint32_t ink) {
    const int dx = x - 12, dy = y - 12, d = dx * dx + dy * dy;
    if (d < 30) return 0xFFFFFF;
    if (d < 110) return ink;
    if (d < 125) return 0x808080;
    return 0xFF00FF;
}

TEST_F(ImagesPicture, EveryState) {
    auto strip = MakeBitmap(96, 24, [](int x, int y) -> uint32_t {
        static const uint32_t inks[4] = {0x2060C0, 0x000000, 0x103070, 0xC06020};
        return Glyph(x % 24, y, inks[x / 24]);
    });
    auto single = MakeBitmap(24, 24, [](int x, int y) -> uint32_t { return Glyph(x, y, 0x20A040); });
    TTestImage strips(*strip), singles(*single);
    TPaper paper(8 * 44 + 8, 56, 0xD4D0C8);
    int i = 0;
    auto cell = [&]() {
        const TRect r = Rect(8 + i * 44, 8, 8 + i * 44 + 40, 48);
        ++i;
        return r;
    };
    TRect out;
    for (TQzImageState state : {istUp, istDisabled, istDown, istExclusive})
        DrawMemoryImage(paper.Canvas(), cell(), strips.Ref(), out, false, 0, 0, false, true, state, false);
    DrawMemoryImage(paper.Canvas(), cell(), singles.Ref(), out, false, 0, 0, false, true, istUp, false);
    DrawMemoryImage(paper.Canvas(), cell(), singles.Ref(), out, true, 0, 0, false, true, istUp, false);
    DrawMemoryImage(paper.Canvas(), cell(), singles.Ref(), out, false, 0, 0, false, true, istDisabled, false);
    DrawMemoryImage(paper.Canvas(), cell(), singles.Ref(), out, false, 0, 0, true, true, istUp, false);
    EXPECT_TRUE(MatchesReferencePicture(paper.Bitmap(), "images"));
}

}  // namespace
