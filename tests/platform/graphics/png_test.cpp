/*
 * Checks PNG files on two levels: encoding and decoding of rasters, and TPNGImage when it loads,
 * draws, saves and refuses data. Several tests encode the small picture from WithAlpha(), whose
 * pixels are 0xAARRGGBB; the damage tests then patch the bytes at fixed offsets in the header
 * chunk. The last two tests build files with TPngBytes and expect an interlaced file to decode to
 * the same pixels as its plain twin.
 */
#include <gtest/gtest.h>

#include "image_fixture.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/png_image.h"
#include "png_fixture.h"
#include "surface_fixture.h"

namespace {

TRaster WithAlpha() {
    TRaster image(3, 2, 0xFF102030);
    // White under zero alpha: the exact round trip needs the colour kept although it can't be
    // seen.
    image.Row(0)[1] = 0x00FFFFFF;  // see-through
    image.Row(1)[2] = 0x80FF0000;  // half red
    return image;
}

TEST(PngFile, PixelsAndAlphaRoundTripExactly) {
    const TRaster image = WithAlpha();
    const std::vector<Byte> file = EncodePng(image);
    const TRaster back = DecodePng(TByteView(file.data(), file.size(), InvalidPng));
    EXPECT_EQ(back.Width, 3);
    EXPECT_EQ(back.Pixels, image.Pixels);
    TRaster opaque(2, 2, 0xFF123456);
    const std::vector<Byte> rgb = EncodePng(opaque);
    // The header chunk's data starts at 16, after the signature, length and type; width and height
    // take 8 bytes and the depth one, which puts the colour type at 25.
    EXPECT_EQ(rgb[25], 2);  // colour type: RGB without alpha
    EXPECT_EQ(DecodePng(TByteView(rgb.data(), rgb.size(), InvalidPng)).Pixels, opaque.Pixels);
}

TEST(PNGImage, AlphaMakesItTransparentAndBlendsWhenDrawn) {
    TPNGImage png;
    LoadBytes(png, EncodePng(WithAlpha()));
    EXPECT_TRUE(png.Transparent());
    EXPECT_EQ(png.Width(), 3);
    TTestSurface surface(3, 2, sfRGB, 0x0000FF);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.Draw(0, 0, &png);
    EXPECT_EQ(surface.Pixel(0, 0), 0x102030u);
    EXPECT_EQ(surface.Pixel(1, 0), 0x0000FFu);
    // Alpha 0x80 is 128 of 255, so red gives 128 (0x80) and the blue behind it keeps 127 (0x7F).
    EXPECT_EQ(surface.Pixel(2, 1), 0x80007Fu);
    // The canvas lets go of the surface's DC while both objects still exist.
    canvas.SetHandle(nullptr);
}

TEST(PNGImage, AHugeStretchBlendsOnlyWhatTheClipShows) {
    TRaster image(2, 2, 0x80FF0000);
    image.Row(0)[0] = 0x8000FF00;
    TPNGImage png;
    LoadBytes(png, EncodePng(image));
    // All 100 visible pixels lie just past the middle, on one source pixel, half over black.
    const struct {
        TRect Dest;
        uint32_t Expected;
    } cases[] = {
        {Rect(-20000, -20000, 20000, 20000), 0x800000},                      // 1.6 billion pixels: the bottom-right one
        {Rect(20000, 20000, -20000, -20000), 0x008000},                      // mirrored: the top-left one
        {Rect(-2000000000, -2000000000, 2000000000, 2000000000), 0x800000},  // wider than an int reaches
    };
    for (const auto& c : cases) {
        TTestSurface surface(10, 10, sfRGB, 0x000000);
        TCanvas canvas;
        canvas.SetHandle(surface.DC());
        canvas.StretchDraw(c.Dest, &png);
        canvas.SetHandle(nullptr);
        EXPECT_EQ(surface.Pixel(0, 0), c.Expected) << c.Dest.Left;
        EXPECT_EQ(surface.Pixel(9, 9), c.Expected) << c.Dest.Left;
    }
}

TEST(PNGImage, TheFileIsSavedUnchangedUntilOtherPixelsAreAssigned) {
    const std::vector<Byte> file = EncodePng(WithAlpha());
    TPNGImage png;
    LoadBytes(png, file);
    // Compared byte for byte: saving must hand back the loaded file, not an equivalent encoding.
    EXPECT_EQ(SavedBytes(png), file);
    TBitmap bitmap;
    bitmap.SetSize(2, 1);
    // Only the first pixel is set; the second keeps the white of a newly sized bitmap, which the
    // last check looks for.
    bitmap.ScanLine(0)[0] = 0x00FF00;
    png.Assign(&bitmap);
    TPNGImage back;
    LoadBytes(back, SavedBytes(png));
    EXPECT_FALSE(back.Transparent());
    TBitmap drawn;
    drawn.Assign(&back);
    EXPECT_EQ(drawn.ScanLine(0)[0], 0x00FF00u);
    EXPECT_EQ(drawn.ScanLine(0)[1], 0xFFFFFFu);
}

// The checksum PNG chunks end with.
uint32_t Crc32(const Byte* data, size_t size) {
    // Gives the same value as the private Crc of TPngBytes, but over a raw range inside a file.
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

TEST(PNGImage, DamagedFilesAreRefused) {
    std::vector<Byte> badCrc = EncodePng(WithAlpha());
    // Bytes 29 to 32 hold the stored checksum, after 8 bytes of signature, 8 of length and type
    // and 13 of data. The header fields themselves stay intact.
    badCrc[30] ^= 0xFF;  // inside the header chunk: its checksum no longer matches
    std::vector<Byte> huge = EncodePng(WithAlpha());
    huge[18] = 0x7F, huge[19] = 0xFF, huge[22] = 0x7F, huge[23] = 0xFF;  // 32767 x 32767, then a fresh checksum
    // The checksum covers the 4 type bytes from offset 12 and the 13 data bytes. With it matching
    // again, the file has to be refused for its size and not for its checksum.
    const uint32_t crc = Crc32(huge.data() + 12, 17);
    for (int i = 0; i < 4; ++i) huge[29 + i] = Byte(crc >> (24 - 8 * i));
    for (const auto& file : {badCrc, huge, std::vector<Byte>{0x89, 'P', 'N', 'G'}}) {
        TPNGImage png;
        try {
            LoadBytes(png, file);
            ADD_FAILURE() << "a damaged file loaded";
        } catch (const EInvalidGraphic& e) {
            EXPECT_NE(std::string(e.what()).find("PNG image is not valid"), std::string::npos) << e.what();
        }
    }
}

TEST(PNGImage, EveryTruncationIsRefusedOrLoads) {
    TRaster image(12, 9, 0xFF336699);
    // One pixel that is not opaque makes the encoder write an alpha channel, which it leaves out
    // for opaque images.
    image.Row(4)[4] = 0x20FFFFFF;
    CheckEveryPrefix<TPNGImage>(EncodePng(image), EncodePng(WithAlpha()));
}

}  // namespace

namespace {

// 16 bits per sample, RGBA, every pixel different, alpha from opaque to a quarter.
std::array<uint32_t, 4> Sample16(int x, int y) {
    // The largest value in an 8 by 8 image is 7 * 8000 + 300 = 56300, so nothing overflows 16
    // bits. Alpha repeats every four columns: 65535, 53535, 41535, 29535.
    return {uint32_t(x * 8000 + 300), uint32_t(y * 8000 + 200), uint32_t((x + y) * 4000 + 100),
            uint32_t(65535 - (x % 4) * 12000)};
}

TEST(PngFile, AnInterlacedSixteenBitFileDecodesLikeItsPlainTwin) {
    const std::vector<Byte> plain = TPngBytes::Make(8, 8, 16, 6, false, Sample16);
    // At 8 by 8 none of the seven passes is empty.
    const std::vector<Byte> interlaced = TPngBytes::Make(8, 8, 16, 6, true, Sample16);
    const TRaster a = DecodePng(TByteView(plain.data(), plain.size(), InvalidPng));
    const TRaster b = DecodePng(TByteView(interlaced.data(), interlaced.size(), InvalidPng));
    ASSERT_EQ(b.Width, 8);
    EXPECT_EQ(b.Pixels, a.Pixels);
    // Untagged 16-bit samples count as linear light (as libpng takes them),
    // shown in sRGB; alpha follows the file.
    EXPECT_EQ(a.At(0, 3) >> 24, 0xFFu);
    EXPECT_NEAR(int((a.At(0, 3) >> 8) & 0xFF), 163, 1);  // 24200 / 65535 linear
    // Alpha gets no gamma curve, only its high byte is kept: 53535 >> 8 = 209.
    EXPECT_NEAR(int(a.At(1, 3) >> 24), (65535 - 12000) >> 8, 1);
    EXPECT_NEAR(int((b.At(5, 2) >> 16) & 0xFF), 206, 1);  // 40300 / 65535 linear
    EXPECT_NEAR(int((b.At(5, 2) >> 8) & 0xFF), 136, 1);   // 16200, straight at alpha 53535 of 65535
}

TEST(PngFile, InterlacedFilesOfEveryDepthMatchTheirPlainTwins) {
    // Colour types: 0 is grey, 2 RGB, 4 grey with alpha and 6 RGBA.
    const struct { int Depth, ColourType; } cases[] = {{8, 6}, {8, 2}, {16, 2}, {16, 0}, {16, 4}, {8, 0}};
    for (const auto& c : cases) {
        auto samples = [&](int x, int y) {
            const int channels = c.ColourType == 6 ? 4 : c.ColourType == 2 ? 3 : c.ColourType == 4 ? 2 : 1;
            const uint32_t max = c.Depth == 16 ? 65535 : 255;
            std::vector<uint32_t> s;
            // The factor max / 255 is 1 or 257, so 8-bit values are spread over the 16-bit range:
            // x = 1, y = 0, k = 0 gives 37 or 9509. The remainder wraps larger sums back into
            // range.
            for (int k = 0; k < channels; ++k)
                s.push_back((uint32_t(x * 37 + y * 11 + k * 53) * (max / 255)) % (max + 1));
            if (c.ColourType == 4 || c.ColourType == 6) s.back() = max;
            return s;
        };
        // Neither 9 nor 7 is a multiple of 8, so the passes end in incomplete steps at the right
        // and bottom edges.
        const std::vector<Byte> plain = TPngBytes::Make(9, 7, c.Depth, c.ColourType, false, samples);
        const std::vector<Byte> interlaced = TPngBytes::Make(9, 7, c.Depth, c.ColourType, true, samples);
        EXPECT_EQ(DecodePng(TByteView(interlaced.data(), interlaced.size(), InvalidPng)).Pixels,
                  DecodePng(TByteView(plain.data(), plain.size(), InvalidPng)).Pixels)
            << c.Depth << " bits, colour type " << c.ColourType;
    }
}

}  // namespace
