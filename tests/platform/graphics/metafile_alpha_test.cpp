// EMR_ALPHABLEND: a bitmap blended over the picture by its own
// (premultiplied) alpha and the record's constant alpha.
#include <gtest/gtest.h>

#include <cstdlib>

#include "metafile_fixture.h"
#include "tests/platform/graphics/pixel_colors.h"

namespace {

// EMR_ALPHABLEND of the DIB (40-byte header, then `rows`) onto (x, y) w x h.
void AlphaBlend(TEmfBytes& emf, int x, int y, int w, int h, int constantAlpha, bool perPixel, int dibWidth, int bits,
                const TFileBytes& rows) {
    TFileBytes dib;
    dib.U32(40)
        .I32(dibWidth)
        .I32(1)
        .U16(1)
        .U16(uint32_t(bits))
        .U32(0)
        .U32(0)
        .I32(0)
        .I32(0)
        .U32(0)
        .U32(0)
        .Append(rows.data());
    const int blend = constantAlpha << 16 | (perPixel ? 1 : 0) << 24;
    const int one = 0x3F800000;
    emf.Record(
        114, {0,        0, -1, -1, x, y, w, h, blend, 0, 0, one, 0, 0, one, 0, 0, 0, 0, 108, 40, 148, int(rows.size()),
              dibWidth, 1},
        dib.data());
}

bool Near(uint32_t pixel, uint32_t expected) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((pixel >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 2) return false;
    return true;
}

TEST(MetafileAlphaBlend, PremultipliedPixelsAndTheConstantAlphaBlendOverThePicture) {
    TEmfBytes emf(100, 100);
    // Red at half alpha (premultiplied: 128, 0, 0, alpha 128), then opaque blue.
    AlphaBlend(emf, 0, 0, 100, 40, 255, true, 2, 32, TFileBytes().Bytes({0, 0, 128, 128, 255, 0, 0, 255}));
    // Green without alpha of its own, a quarter strong.
    AlphaBlend(emf, 0, 60, 100, 40, 64, false, 1, 24, TFileBytes().Bytes({0, 255, 0, 0}));
    const TPlayedMetafile played(emf.File(), 100, 100, White, "metafile_alpha_blend");
    EXPECT_TRUE(Near(played.Pixel(20, 20), 0xFF7F7F)) << std::hex << played.Pixel(20, 20);
    EXPECT_EQ(played.Pixel(80, 20), Blue);
    EXPECT_TRUE(Near(played.Pixel(50, 80), 0xBFFFBF)) << std::hex << played.Pixel(50, 80);
    EXPECT_EQ(played.Pixel(50, 50), White);
}

}  // namespace
