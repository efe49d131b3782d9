/*
 * Turns the raw pixel rows of a picture from rich text into a 32-bit bitmap. DecodeDeviceBitmap
 * first checks depth, size and data length, returning null when one does not fit, then walks the
 * rows and has PixelOf unpack each pixel. PixelOf checks nothing itself and relies on those tests
 * for its row and palette bounds.
 */
#include "platform/controls/rich/rich_bitmap.h"

#include <cstdint>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/codecs/bmp_codec.h"

namespace {

// The colour of pixel x of a row of `bits` bits per pixel.
uint32_t PixelOf(const unsigned char* row, int x, int bits, const std::vector<uint32_t>& palette) {
    switch (bits) {
        // The leftmost pixel is in the highest bit: x = 10 reads byte 1, shifted right by 5.
        case 1: return palette[(row[x / 8] >> (7 - x % 8)) & 1];
        case 4: return palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 15];
        case 8: return palette[row[x]];
        default: {
            const unsigned char* p = row + 3 * x;
            return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
    }
}

}  // namespace

std::shared_ptr<TBitmap> DecodeDeviceBitmap(const TRichPicture& picture) {
    const int bits = picture.BitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return nullptr;
    if (picture.Planes != 1 || picture.Width <= 0 || picture.Height <= 0 || picture.BitmapWidthBytes < 0)
        return nullptr;
    const int64_t width = picture.Width;
    const int64_t height = picture.Height;
    const int64_t rowBits = width * bits;
    // Whole bytes a row takes: 17 pixels of one bit need 3, while word padding makes the stride 4.
    const int64_t needed = (rowBits + 7) / 8;
    // Without \wbmwidthbytes the rows are padded to whole words, as devices kept them.
    const int64_t stride = picture.BitmapWidthBytes > 0 ? picture.BitmapWidthBytes : (rowBits + 15) / 16 * 2;
    if (stride < needed) return nullptr;
    // Dividing avoids the overflow that stride * height could reach; the test above has made
    // stride at least 1.
    if (static_cast<int64_t>(picture.Data.size()) / stride < height) return nullptr;

    const std::vector<uint32_t> palette = bits <= 8 ? StandardPalette(bits) : std::vector<uint32_t>();
    if (bits <= 8 && palette.size() < (size_t(1) << bits)) return nullptr;
    auto bitmap = std::make_shared<TBitmap>();
    bitmap->SetSize(picture.Width, picture.Height);
    const auto* data = reinterpret_cast<const unsigned char*>(picture.Data.data());
    for (int y = 0; y < picture.Height; ++y) {
        uint32_t* out = bitmap->ScanLine(y);
        const unsigned char* row = data + y * stride;
        for (int x = 0; x < picture.Width; ++x) out[x] = PixelOf(row, x, bits, palette);
    }
    return bitmap;
}
