// The size field of a .bmp file header: writers leave it small or wrong, and
// the bitmap reads what the file holds regardless; when it covers the image
// it still tells where a stream holding more goes on.
#include <gtest/gtest.h>

#include "image_fixture.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "surface_fixture.h"
#include "tests/platform/graphics/pixel_colors.h"

namespace {

// A 2 x 2, 24-bit file with a `headerSize` header (fields past the 40-byte
// part zero) and `sizeField` in its file header (0: the true size). Top row
// red, green; bottom row blue, white.
std::vector<Byte> TwoByTwo(uint32_t headerSize, uint32_t sizeField) {
    TFileBytes f;
    const uint32_t offBits = 14 + headerSize, total = offBits + 16;
    f.Text("BM").U32(sizeField ? sizeField : total).U32(0).U32(offBits);
    f.U32(headerSize)
        .I32(2)
        .I32(2)
        .U16(1)
        .U16(24)
        .U32(0)
        .U32(16)
        .I32(2835)
        .I32(2835)
        .U32(0)
        .U32(0)
        .Zeros(headerSize - 40);
    f.Bytes({0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0}).Bytes({0, 0, 0xFF, 0, 0xFF, 0, 0, 0});
    return f.data();
}

std::vector<uint32_t> DrawnPixels(TBitmap& bitmap) {
    TTestSurface surface(2, 2);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.Draw(0, 0, &bitmap);
    canvas.SetHandle(nullptr);
    return {surface.Pixel(0, 0), surface.Pixel(1, 0), surface.Pixel(0, 1), surface.Pixel(1, 1)};
}

TEST(BitmapSizeField, FilesWhoseSizeFieldIsTooSmallLoadAsTheirCodecReadsThem) {
    const struct {
        uint32_t HeaderSize;
        uint32_t SizeField;
        const char* Kind;
    } cases[] = {
        {124, 54, "V5, the size of an info-header file"},
        {124, 14, "V5, the file header alone"},
        {64, 1, "OS/2 2.x, one byte"},
        {40, 0x7FFFFFFF, "info, far too large"},
    };
    for (const auto& c : cases) {
        TBitmap bitmap;
        LoadBytes(bitmap, TwoByTwo(c.HeaderSize, c.SizeField));
        EXPECT_EQ(DrawnPixels(bitmap), (std::vector<uint32_t>{Red, Green, Blue, White})) << c.Kind;
    }
}

TEST(BitmapSizeField, ARightSizeFieldStillEndsTheImageInALongerStream) {
    std::vector<Byte> both = TwoByTwo(40, 0);
    std::vector<Byte> second = TwoByTwo(124, 0);
    second[14 + 124] = 0x00;  // the second image's bottom-left turns black
    second[14 + 125] = 0x00;
    both.insert(both.end(), second.begin(), second.end());
    TMemoryStream stream;
    WriteTo(stream, both);
    TBitmap first, next;
    first.LoadFromStream(stream);
    EXPECT_EQ(stream.Position(), Int64(14 + 40 + 16));
    next.LoadFromStream(stream);
    EXPECT_EQ(DrawnPixels(first)[2], Blue);
    EXPECT_EQ(DrawnPixels(next)[2], 0u);
}

}  // namespace
