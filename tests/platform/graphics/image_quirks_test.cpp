// Image files other readers open although they bend the format: a GIF with
// no colour table at all, a cursor whose directory states too small a size.
#include <gtest/gtest.h>

#include "image_fixture.h"
#include "platform/graphics/codecs/bmp_codec.h"
#include "platform/graphics/codecs/gif_codec.h"
#include "platform/graphics/codecs/ico_codec.h"
#include "platform/graphics/gif_image.h"
#include "platform/graphics/icon.h"

namespace {

// A GIF89a of `width` x `height` with neither a global nor a local colour
// table; the pixel indexes (below 4) are coded with a 2-bit LZW code size,
// a clear code before every pair so that codes stay 3 bits wide.
std::vector<Byte> GifWithoutTable(int width, int height, const std::vector<int>& indexes) {
    std::vector<int> codes;
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (i % 2 == 0) codes.push_back(4);  // clear
        codes.push_back(indexes[i]);
    }
    codes.push_back(5);  // end of information
    std::vector<Byte> packed;
    uint32_t bits = 0;
    int count = 0;
    for (int code : codes) {
        bits |= uint32_t(code) << count;
        count += 3;
        while (count >= 8) {
            packed.push_back(Byte(bits));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0) packed.push_back(Byte(bits));
    TFileBytes f;
    f.Text("GIF89a").U16(uint32_t(width)).U16(uint32_t(height)).U8(0).U8(0).U8(0);  // no global table
    f.U8(0x2C).U16(0).U16(0).U16(uint32_t(width)).U16(uint32_t(height)).U8(0);      // no local table
    f.U8(2).U8(uint32_t(packed.size())).Append(packed).U8(0).U8(0x3B);
    return f.data();
}

TEST(ImageQuirks, AGifWithoutAnyColourTableUsesTheDefaultPalette) {
    const std::vector<Byte> file = GifWithoutTable(4, 2, {0, 1, 0, 1, 1, 1, 2, 3});
    const TGifDecoded decoded = DecodeGif(TByteView(file.data(), file.size(), InvalidGif));
    const TRaster& image = decoded.Image;
    ASSERT_EQ(image.Width, 4);
    const std::vector<uint32_t> standard = StandardPalette(8);
    EXPECT_EQ(image.At(0, 0), 0xFF000000u);  // black and white first
    EXPECT_EQ(image.At(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(image.At(3, 0), 0xFFFFFFFFu);
    EXPECT_EQ(image.At(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(image.At(2, 1), standard[2] | 0xFF000000u);
    EXPECT_EQ(image.At(3, 1), standard[3] | 0xFF000000u);
    TGIFImage gif;
    LoadBytes(gif, file);
    EXPECT_EQ(gif.Width(), 4);
}

// A cursor (type 2) with one 2 x 2 32-bit image whose directory entry states
// `sizeField` bytes; top row red and blue, bottom row green and see-through.
std::vector<Byte> Cursor(uint32_t sizeField) {
    TFileBytes f;
    f.U16(0).U16(2).U16(1);
    f.U8(2).U8(2).U8(0).U8(0).U16(1).U16(1).U32(sizeField).U32(22);  // hot spot (1, 1)
    f.U32(40).I32(2).I32(4).U16(1).U16(32).U32(0).U32(0).I32(0).I32(0).U32(0).U32(0);
    f.Bytes({0, 255, 0, 255, 0, 0, 0, 0});      // bottom row: green, clear
    f.Bytes({0, 0, 255, 255, 255, 0, 0, 255});  // top row: red, blue
    f.Bytes({0, 0, 0, 0}).Bytes({0, 0, 0, 0});  // the AND mask
    return f.data();
}

TEST(ImageQuirks, ACursorWhoseDirectoryStatesTooSmallASizeIsReadByItsImageHeader) {
    for (uint32_t sizeField : {40u, 8u, 0u, 64u}) {
        const std::vector<Byte> file = Cursor(sizeField);
        const std::vector<TIconImage> images = DecodeIco(TByteView(file.data(), file.size(), InvalidIcon));
        ASSERT_EQ(images.size(), 1u) << sizeField;
        const TRaster& image = images[0].Image;
        EXPECT_EQ(image.At(0, 0), 0xFFFF0000u) << sizeField;
        EXPECT_EQ(image.At(1, 0), 0xFF0000FFu) << sizeField;
        EXPECT_EQ(image.At(0, 1), 0xFF00FF00u) << sizeField;
        EXPECT_EQ(image.At(1, 1) >> 24, 0u) << sizeField;
        TIcon icon;
        LoadBytes(icon, file);
        EXPECT_EQ(icon.Width(), 2) << sizeField;
    }
    // A size reaching past the end still means a file cut short.
    std::vector<Byte> cut = Cursor(64);
    cut.resize(cut.size() - 4);
    TIcon icon;
    EXPECT_THROW(LoadBytes(icon, cut), EInvalidGraphic);
}

}  // namespace
