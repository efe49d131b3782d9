/*
 * Reads and writes icon files as a directory of fixed-size entries that point at the images.
 * Reading hands the bytes of each entry to the PNG or the DIB decoder and then settles the alpha
 * of a DIB. Writing reserves the directory, appends the images one after another and goes back to
 * fill in each entry once its offset and length are known.
 */
#include "platform/graphics/codecs/ico_codec.h"

#include <algorithm>

#include "platform/graphics/codecs/bmp_codec.h"
#include "platform/graphics/codecs/png_codec.h"
#include "platform/rtl/exceptions.h"

namespace {

constexpr size_t DirectorySize = 6;
constexpr size_t EntrySize = 16;

TIconImage DecodeEntry(const TByteView& data) {
    TIconImage icon;
    // The data itself decides between PNG and DIB; the directory's depth field is not consulted.
    if (IsPngSignature(data.Data(), data.Size())) {
        icon.Image = DecodePng(TByteView(data.Data(), data.Size(), InvalidIcon));
        icon.Png = true;
        return icon;
    }
    TDib dib = DecodeDib(data, nullptr, true);
    icon.BitCount = dib.Format.BitCount;
    icon.Image = std::move(dib.Image);
    TRaster& image = icon.Image;
    // An alpha channel that is zero throughout is taken as unused. The mask then decides, or the
    // whole image would be invisible.
    const bool alphaUsed = dib.HasAlpha && std::any_of(image.Pixels.begin(), image.Pixels.end(),
                                                       [](uint32_t p) { return (p >> 24) != 0; });
    if (alphaUsed) return icon;

    // The AND mask follows the XOR rows, bottom-up like them.
    const size_t stride = DibStride(image.Width, 1);
    const Byte* mask = data.At(dib.BitsEnd, stride * size_t(image.Height));
    for (int y = 0; y < image.Height; ++y) {
        const Byte* row = mask + stride * size_t(image.Height - 1 - y);
        uint32_t* pixels = image.Row(y);
        // For x = 10 the mask bit is 0x20 of byte 1. A set bit clears alpha but keeps the colour;
        // a clear bit makes the pixel opaque.
        for (int x = 0; x < image.Width; ++x)
            pixels[x] = (row[x / 8] & (0x80 >> (x % 8))) ? pixels[x] & 0xFFFFFF : pixels[x] | Opaque;
    }
    return icon;
}

// Some writers (of cursors above all) state a size too small for the image:
// then the image's own header says how far its data reaches. A size reaching
// past the end of the file still means the file is cut short.
TIconImage DecodeEntry(const TByteView& file, size_t offset, size_t size) {
    try {
        return DecodeEntry(file.Sub(offset, size));
    } catch (const EInvalidGraphic&) {
        // A second try helps only if it can see more bytes. A range that already ends with the
        // file would give the same data again.
        if (!file.Has(offset, size) || size == file.Size() - offset) throw;
    }
    return DecodeEntry(file.From(offset));
}

}  // namespace

std::vector<TIconImage> DecodeIco(const TByteView& file) {
    // Type 1 is an icon, type 2 a cursor.
    if (file.U16(0) != 0 || (file.U16(2) != 1 && file.U16(2) != 2)) file.Fail("not an icon file");
    const int count = file.U16(4);
    if (count == 0) file.Fail("the file holds no image");
    file.At(DirectorySize, EntrySize * count);
    std::vector<TIconImage> images;
    int64_t pixels = 0;
    for (int i = 0; i < count; ++i) {
        const size_t entry = DirectorySize + EntrySize * i;
        const uint32_t size = file.U32(entry + 8), offset = file.U32(entry + 12);
        images.push_back(DecodeEntry(file, offset, size));
        // The limit holds for the running total, since many entries may point at the same data and
        // a small file could otherwise expand without bound.
        pixels += int64_t(images.back().Image.Width) * images.back().Image.Height;
        if (pixels > MaxImagePixels) file.Fail("the images are too large");
    }
    return images;
}

std::vector<Byte> EncodeIco(const std::vector<TIconImage>& images) {
    TByteWriter out;
    out.U16(0);
    out.U16(1);
    out.U16(uint16_t(images.size()));
    // Offsets and lengths are not known yet, so the directory starts as zeros. Entry bytes not set
    // below stay 0.
    out.Zeros(EntrySize * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const TIconImage& icon = images[i];
        const TRaster& image = icon.Image;
        if (image.Empty() || image.Width > 65535 || image.Height > 65535)
            throw EInvalidGraphic("Cannot save an empty or oversized icon image");
        const size_t start = out.Size();
        if (icon.Png) {
            const std::vector<Byte> png = EncodePng(image);
            out.Append(png.data(), png.size());
        } else {
            TDibFormat format;
            format.BitCount = icon.BitCount;
            if (format.BitCount <= 8) format.Palette = ChoosePalette(image, format.BitCount);
            // The header of an icon DIB counts the colour rows and the mask rows together: 32 rows
            // are stated as 64.
            AppendDib(out, image, format, image.Height * 2, true);
            const size_t stride = DibStride(image.Width, 1);
            const size_t maskStart = out.Size();
            out.Zeros(stride * image.Height);
            for (int y = 0; y < image.Height; ++y) {
                // The address is taken after Zeros has grown the buffer, since growth may move it.
                Byte* row = out.Bytes().data() + maskStart + stride * size_t(image.Height - 1 - y);
                for (int x = 0; x < image.Width; ++x)
                    if ((image.Row(y)[x] >> 24) < 128) row[x / 8] |= Byte(0x80 >> (x % 8));
            }
        }
        const size_t entry = DirectorySize + EntrySize * i;
        std::vector<Byte>& bytes = out.Bytes();
        // One byte cannot hold 256, so 0 stands for it. Larger sizes also give 0; DecodeIco takes
        // the size from the image data.
        bytes[entry] = Byte(image.Width >= 256 ? 0 : image.Width);
        bytes[entry + 1] = Byte(image.Height >= 256 ? 0 : image.Height);
        // The number of colours: 4 bits give 16. At 8 bits it would be 256, which does not fit, so
        // 0 is written.
        bytes[entry + 2] = Byte(!icon.Png && icon.BitCount < 8 ? 1 << icon.BitCount : 0);
        bytes[entry + 4] = 1;  // planes
        bytes[entry + 6] = Byte(icon.Png ? 32 : icon.BitCount);
        out.PatchU32(entry + 8, uint32_t(out.Size() - start));
        out.PatchU32(entry + 12, uint32_t(start));
    }
    // Bytes() gives a reference, so returning it without the move would copy the whole file.
    return std::move(out.Bytes());
}
