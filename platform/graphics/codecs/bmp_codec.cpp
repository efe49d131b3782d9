/*
 * Converts between DIB bytes and a raster of 32-bit pixels. Decoding runs in a fixed order: the
 * header gives the depth and the masks, the colour table gives the place where rows begin if they
 * follow it, and only then are the size and the length of the data checked and the pixels
 * expanded. Encoding goes the other way through AppendDib, which EncodeBmpFile wraps in a file
 * header whose sizes are patched in afterwards. Both directions share the stride rule and the
 * standard palettes.
 */
#include "platform/graphics/codecs/bmp_codec.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "platform/graphics/codecs/halftone_colours.h"

namespace {

enum : uint32_t {
    BI_RGB = 0,
    BI_RLE8 = 1,
    BI_RLE4 = 2,
    BI_BITFIELDS = 3,
    BI_ALPHABITFIELDS = 6,
};

constexpr size_t FileHeaderSize = 14;
constexpr size_t CoreHeaderSize = 12;
constexpr size_t InfoHeaderSize = 40;
constexpr size_t V5HeaderSize = 124;

// One channel of a bit-field pixel: where it sits and how far it reaches.
struct TChannel {
    uint32_t Mask = 0;
    int Shift = 0;
    uint32_t Max = 0;

    // A mask of 0x07E0 gives Shift 5 and Max 0x3F. An empty mask returns early and leaves Max at
    // 0, which Value takes as "channel absent".
    explicit TChannel(uint32_t mask = 0) : Mask(mask) {
        if (!mask) return;
        Shift = std::countr_zero(mask);
        Max = mask >> Shift;
    }
    // The channel scaled to 0..255; `absent` when the mask is empty.
    uint32_t Value(uint32_t pixel, uint32_t absent) const {
        if (!Max) return absent;
        // Held in 64 bits because a mask may be up to 32 bits wide and the product with 255 would
        // overflow. Adding Max / 2 rounds to nearest: 16 out of 31 gives (4080 + 15) / 31 = 132.
        const uint64_t v = (pixel & Mask) >> Shift;
        return uint32_t((v * 255 + Max / 2) / Max);
    }
};

struct THeader {
    int64_t Width = 0;
    int64_t Height = 0;
    bool TopDown = false;
    int BitCount = 0;
    uint32_t Compression = BI_RGB;
    uint64_t ColorsUsed = 0;
    size_t Size = 0;  // of the header itself
    size_t PaletteEntrySize = 4;
    uint32_t Masks[4] = {};  // red, green, blue, alpha
    bool HasMasks = false;
    bool HasAlphaMask = false;
};

// Brings every header kind to one form: a positive height, a separate row direction, and a Size
// that ends where the colour table starts. A combination of depth and compression that the decoder
// cannot handle raises here, so the later steps need not test for it.
THeader ReadHeader(const TByteView& info, bool iconHeight) {
    THeader h;
    h.Size = info.U32(0);
    if (h.Size == CoreHeaderSize) {
        h.Width = info.U16(4);
        h.Height = info.U16(6);
        h.BitCount = info.U16(10);
        h.PaletteEntrySize = 3;
    } else if (h.Size >= 16 && h.Size <= V5HeaderSize) {
        // Proves that the whole header is present before fields are read. Headers too short for a
        // compression or colour count keep the defaults, BI_RGB and 0.
        info.At(0, h.Size);
        h.Width = info.I32(4);
        h.Height = info.I32(8);
        h.BitCount = info.U16(14);
        if (h.Size >= 20) h.Compression = info.U32(16);
        if (h.Size >= 36) h.ColorsUsed = info.U32(32);
        // OS/2 2.x headers (any size but 40, 52, 56, 108 and 124) number their
        // compressions differently; only the shared ones are understood.
        const bool os2 =
            h.Size != InfoHeaderSize && h.Size != 52 && h.Size != 56 && h.Size != 108 && h.Size != V5HeaderSize;
        if (os2 && h.Compression > BI_RLE4) info.Fail("unsupported compression");
        if (h.Compression == BI_BITFIELDS || h.Compression == BI_ALPHABITFIELDS) {
            h.HasMasks = true;
            h.HasAlphaMask = h.Compression == BI_ALPHABITFIELDS || h.Size >= 56;
            // Headers of 52 bytes and more hold the masks inside, from offset 40. Only the 40-byte
            // header reaches the other branch, with its masks placed behind it: three make Size
            // 52, four make it 56.
            if (h.Size >= 52) {
                for (int i = 0; i < (h.Size >= 56 ? 4 : 3); ++i) h.Masks[i] = info.U32(40 + 4 * i);
            } else {
                const int count = h.Compression == BI_ALPHABITFIELDS ? 4 : 3;
                for (int i = 0; i < count; ++i) h.Masks[i] = info.U32(h.Size + 4 * i);
                h.Size += 4 * count;  // the colour table starts behind the masks
            }
        }
    } else {
        info.Fail("unknown header");
    }

    // Height is 64 bits wide, so negating even the lowest 32-bit value is well defined.
    if (h.Height < 0) {
        h.TopDown = true;
        h.Height = -h.Height;
    }
    // An icon header stating 64 describes 32 rows of image and 32 of mask. The halving follows the
    // sign change, so it works on a positive number.
    if (iconHeight) h.Height /= 2;

    switch (h.BitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32: break;
        default: info.Fail("unsupported number of bits per pixel");
    }
    switch (h.Compression) {
        case BI_RGB: break;
        case BI_RLE8:
            if (h.BitCount != 8) info.Fail("RLE8 needs 8 bits per pixel");
            break;
        case BI_RLE4:
            if (h.BitCount != 4) info.Fail("RLE4 needs 4 bits per pixel");
            break;
        case BI_BITFIELDS:
        case BI_ALPHABITFIELDS:
            if (h.BitCount != 16 && h.BitCount != 32) info.Fail("bit fields need 16 or 32 bits per pixel");
            break;
        default: info.Fail("unsupported compression");
    }
    return h;
}

// Writers of metafiles and clipboard data sometimes list fewer colours than
// the header implies (a monochrome brush with no table at all): the table
// holds what the data holds (up to `limit`, where the rows begin), and the
// standard palette of that depth stands in for the entries that are missing.
std::vector<uint32_t> ReadPalette(const TByteView& info, const THeader& h, size_t limit, size_t& tableEnd) {
    std::vector<uint32_t> palette;
    uint64_t listed = h.ColorsUsed;
    if (h.BitCount <= 8) {
        const uint64_t full = uint64_t(1) << h.BitCount;
        if (listed == 0 || listed > full) listed = full;
        uint64_t present = listed;
        // With a 40-byte header, 4 bits per pixel and a limit of 48, only (48 - 40) / 4 = 2 of the
        // 16 entries are read and the other 14 come from the standard palette.
        if (limit >= h.Size && limit < h.Size + present * h.PaletteEntrySize)
            present = (limit - h.Size) / h.PaletteEntrySize;
        // ReadHeader has already read up to h.Size, so this subtraction cannot wrap below zero.
        present = std::min<uint64_t>(present, (info.Size() - h.Size) / h.PaletteEntrySize);
        palette.reserve(listed);
        for (uint64_t i = 0; i < present; ++i) {
            const Byte* e = info.At(h.Size + i * h.PaletteEntrySize, 3);
            palette.push_back(uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0]);
        }
        if (present < listed) {
            const std::vector<uint32_t> standard = StandardPalette(h.BitCount);
            for (uint64_t i = present; i < listed; ++i) palette.push_back(i < standard.size() ? standard[i] : 0);
        }
        // The end of the table counts only entries found in the data. Counting the substituted
        // ones would move the start of the rows too far.
        listed = present;
    } else if (listed > info.Size()) {
        // Above 8 bits the table is not read and the palette stays empty, but its length still
        // counts towards where the rows begin.
        info.Fail("truncated colour table");
    }
    tableEnd = h.Size + listed * h.PaletteEntrySize;
    return palette;
}

// RLE8 and RLE4 into one index per pixel, rows in file order. Pixels the data
// never reaches keep index 0.
std::vector<Byte> DecodeRle(const TByteView& data, const THeader& h) {
    const int width = int(h.Width), height = int(h.Height);
    std::vector<Byte> indexes(size_t(width) * size_t(height), 0);
    const bool rle4 = h.Compression == BI_RLE4;
    int x = 0, y = 0;
    // Pixels beyond the right edge are dropped while x keeps counting, so an overlong run does not
    // spill into the next row. Only an end-of-line code sets x back to 0.
    auto put = [&](Byte index) {
        if (x < width && y < height) indexes[size_t(y) * width + x] = index;
        ++x;
    };
    size_t pos = 0;
    for (;;) {
        // Tested before the next code is read, so data that has filled every row may lack an end
        // marker.
        if (y >= height) return indexes;
        const Byte count = data.U8(pos), value = data.U8(pos + 1);
        pos += 2;
        if (count > 0) {
            // An RLE4 run alternates the two halves of its byte, high half first: count 5 with
            // value 0x12 gives 1, 2, 1, 2, 1.
            for (int i = 0; i < count; ++i) put(rle4 ? Byte(i % 2 ? value & 0x0F : value >> 4) : value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return indexes;
        } else if (value == 2) {
            // A jump moves right and down from the current position without writing, so the pixels
            // it skips keep index 0.
            x += data.U8(pos);
            y += data.U8(pos + 1);
            pos += 2;
        } else {
            // Literal pixels: five of them in RLE4 take 3 bytes, and pos then advances by 4
            // because of the padding.
            const size_t bytes = rle4 ? (value + 1) / 2 : value;
            const Byte* run = data.At(pos, bytes);
            for (int i = 0; i < value; ++i) put(rle4 ? Byte(i % 2 ? run[i / 2] & 0x0F : run[i / 2] >> 4) : run[i]);
            pos += (bytes + 1) & ~size_t(1);  // runs are padded to 16 bits
        }
    }
}

// Starts at the highest byte, so the bytes 00 F8 give 0xF800 whatever the byte order of the
// machine.
uint32_t ReadLE(const Byte* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

}  // namespace

// The division must come before the multiplication to round up to whole 32-bit units: 5 pixels at
// 24 bits are 120 bits, which gives 4 units or 16 bytes.
size_t DibStride(int width, int bitCount) { return (size_t(width) * bitCount + 31) / 32 * 4; }

TDib DecodeDib(const TByteView& info, const TByteView* bitsView, bool iconHeight, size_t tableLimit) {
    const THeader h = ReadHeader(info, iconHeight);
    size_t tableEnd = 0;
    TDib dib;
    dib.TopDown = h.TopDown;
    dib.Format.BitCount = h.BitCount;
    dib.Format.Palette = ReadPalette(info, h, tableLimit, tableEnd);
    const TByteView bits = bitsView ? *bitsView : info.From(tableEnd);

    const bool rle = h.Compression == BI_RLE8 || h.Compression == BI_RLE4;
    // Width and height are still 64 bits wide here and are narrowed to int only after this call.
    // RLE data also passes its length, since its size does not follow from the dimensions.
    CheckImageSize(h.Width, h.Height, rle ? int64_t(bits.Size()) : -1, info.InvalidText());
    const int width = int(h.Width), height = int(h.Height);
    const size_t stride = DibStride(width, h.BitCount);
    if (!rle) {
        // The last row's padding may be missing.
        const size_t needed = stride * size_t(height - 1) + (size_t(width) * h.BitCount + 7) / 8;
        if (!bits.Has(0, needed)) info.Fail("truncated pixel data");
        // Limited to the data at hand when the final padding is missing. RLE images leave BitsEnd
        // at 0, which BmpFileEnd takes as unknown.
        dib.BitsEnd = (bitsView ? 0 : tableEnd) + std::min(stride * size_t(height), bits.Size());
    }

    TChannel red, green, blue, alpha;
    if (h.HasMasks) {
        red = TChannel(h.Masks[0]);
        green = TChannel(h.Masks[1]);
        blue = TChannel(h.Masks[2]);
        if (h.HasAlphaMask) alpha = TChannel(h.Masks[3]);
        // The green mask alone decides this: six green bits at 0x07E0 mark the layout as 5-6-5 for
        // later writing.
        dib.Format.Rgb565 = h.BitCount == 16 && h.Masks[1] == 0x07E0;
        dib.HasAlpha = alpha.Max != 0;
    } else if (h.BitCount == 16) {
        // Without masks, 16 bits mean 5-5-5. The top bit is ignored and alpha stays absent, so
        // these pixels come out opaque.
        red = TChannel(0x7C00), green = TChannel(0x03E0), blue = TChannel(0x001F);
    } else if (h.BitCount == 32) {
        red = TChannel(0xFF0000), green = TChannel(0xFF00), blue = TChannel(0xFF), alpha = TChannel(0xFF000000);
        // Set without looking at the values: an image whose fourth bytes are all 0 gets alpha 0
        // throughout.
        dib.HasAlpha = true;
    }

    std::vector<Byte> rleIndexes;
    if (rle) rleIndexes = DecodeRle(bits, h);

    const std::vector<uint32_t>& palette = dib.Format.Palette;
    // A pixel may name an index beyond a short colour table; it then gets Opaque with no colour
    // bits instead of reading past the vector.
    auto fromPalette = [&](unsigned index) { return index < palette.size() ? palette[index] | Opaque : Opaque; };

    dib.Image = TRaster(width, height);
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        // Bottom-up data starts with the lowest row: with a height of 3, file row 0 goes to image
        // row 2.
        uint32_t* out = dib.Image.Row(h.TopDown ? fileRow : height - 1 - fileRow);
        if (rle) {
            const Byte* in = rleIndexes.data() + size_t(fileRow) * width;
            for (int x = 0; x < width; ++x) out[x] = fromPalette(in[x]);
            continue;
        }
        const Byte* in = bits.Data() + stride * fileRow;
        switch (h.BitCount) {
            case 1:
            case 4:
            case 8: {
                const int perByte = 8 / h.BitCount;
                const unsigned mask = (1u << h.BitCount) - 1;
                for (int x = 0; x < width; ++x) {
                    // The leftmost pixel sits in the highest bits. At 1 bit, x = 10 is in byte 1
                    // with shift 7 - 2 = 5.
                    const int shift = (perByte - 1 - x % perByte) * h.BitCount;
                    out[x] = fromPalette((in[x / perByte] >> shift) & mask);
                }
                break;
            }
            case 24:
                for (int x = 0; x < width; ++x, in += 3)
                    out[x] = Opaque | uint32_t(in[2]) << 16 | uint32_t(in[1]) << 8 | in[0];
                break;
            default: {
                const int bytes = h.BitCount / 8;
                for (int x = 0; x < width; ++x, in += bytes) {
                    const uint32_t p = ReadLE(in, bytes);
                    // Alpha without a mask counts as full, whereas a missing colour channel counts
                    // as 0.
                    out[x] =
                        alpha.Value(p, 0xFF) << 24 | red.Value(p, 0) << 16 | green.Value(p, 0) << 8 | blue.Value(p, 0);
                }
            }
        }
    }
    return dib;
}

TDib DecodeBmpFile(const TByteView& file) {
    // The length is tested first, so a file shorter than two bytes is reported as no bitmap rather
    // than as truncated.
    if (!file.Has(0, 2) || file.U8(0) != 'B' || file.U8(1) != 'M') file.Fail("not a bitmap file");
    const uint32_t offBits = file.U32(10);
    const TByteView info = file.From(FileHeaderSize);
    // A zero or impossible offset means the rows follow the colour table.
    if (offBits < FileHeaderSize + CoreHeaderSize || offBits >= file.Size()) return DecodeDib(info, nullptr);
    const TByteView bits = file.From(offBits);
    // The offset counts from the start of the file, but the limit must count from the start of
    // `info`, hence the subtraction: 62 becomes 48.
    return DecodeDib(info, &bits, false, offBits - FileHeaderSize);
}

size_t BmpFileEnd(const std::vector<Byte>& file, const TDib& dib) {
    const TByteView view(file.data(), file.size(), InvalidBitmap);
    const uint32_t fileSize = view.U32(2), offBits = view.U32(10);
    // Must match the test in DecodeBmpFile, because it decides whether BitsEnd counts from offBits
    // or from the end of the file header. With offBits 54 and BitsEnd 32 the rows end at 86; a
    // size field of 86 is accepted in a 100-byte file, while 80 is not and gives 100.
    const bool rowsApart = offBits >= FileHeaderSize + CoreHeaderSize && offBits < file.size();
    const size_t rowsEnd = (rowsApart ? offBits : FileHeaderSize) + dib.BitsEnd;
    return dib.BitsEnd > 0 && fileSize >= rowsEnd && fileSize <= file.size() ? fileSize : file.size();
}

// Writing.

namespace {

// Remembers the nearest entry for each colour, so the linear palette search runs once per distinct
// colour and not once per pixel. It keeps a reference, so the palette must outlive it.
class TPaletteMatcher {
public:
    explicit TPaletteMatcher(const std::vector<uint32_t>& palette) : FPalette(palette) {}

    Byte IndexOf(uint32_t pixel) {
        // Dropping alpha lets pixels that differ only in opacity share one cache entry.
        pixel &= 0xFFFFFF;
        auto found = FCache.find(pixel);
        if (found == FCache.end()) found = FCache.emplace(pixel, Byte(NearestPaletteIndex(FPalette, pixel))).first;
        return found->second;
    }

private:
    const std::vector<uint32_t>& FPalette;
    std::unordered_map<uint32_t, Byte> FCache;
};

}  // namespace

std::vector<uint32_t> StandardPalette(int bitCount) {
    if (bitCount == 1) return {0x000000, 0xFFFFFF};
    if (bitCount == 4)
        return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
                0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return HalftoneColours();
}

std::vector<uint32_t> ChoosePalette(const TRaster& image, int bitCount) {
    const size_t room = size_t(1) << bitCount;
    std::vector<uint32_t> colours;
    std::unordered_map<uint32_t, bool> seen;
    for (uint32_t p : image.Pixels) {
        p &= 0xFFFFFF;
        if (seen.emplace(p, true).second) {
            // Reached only by a new colour once the palette is full. At 1 bit, the third distinct
            // colour gives up the image's own colours for black and white.
            if (colours.size() == room) return StandardPalette(bitCount);
            colours.push_back(p);
        }
    }
    // Sorting makes the palette depend on which colours occur, not on where they first appear.
    std::sort(colours.begin(), colours.end());
    return colours;
}

void AppendDib(TByteWriter& out, const TRaster& image, const TDibFormat& format, int headerHeight, bool withAlpha) {
    const int bitCount = format.BitCount;
    const bool indexed = bitCount <= 8;
    const bool fields = bitCount == 16 && format.Rgb565;
    const size_t stride = DibStride(image.Width, bitCount);
    const size_t paletteSize = indexed ? std::min(format.Palette.size(), size_t(1) << bitCount) : 0;

    out.U32(InfoHeaderSize);
    out.I32(image.Width);
    out.I32(headerHeight);
    out.U16(1);
    out.U16(uint16_t(bitCount));
    out.U32(fields ? BI_BITFIELDS : BI_RGB);
    out.U32(uint32_t(stride * image.Height));
    out.I32(3780);  // 96 pixels per inch, in pixels per metre
    out.I32(3780);
    out.U32(uint32_t(paletteSize));
    out.U32(0);
    // The masks directly follow the 40-byte header, where ReadHeader looks for them, and reading
    // them back sets Rgb565 again.
    if (fields) {
        out.U32(0xF800);
        out.U32(0x07E0);
        out.U32(0x001F);
    }
    for (size_t i = 0; i < paletteSize; ++i) {
        const uint32_t e = format.Palette[i];
        out.U8(Byte(e));
        out.U8(Byte(e >> 8));
        out.U8(Byte(e >> 16));
        out.U8(0);
    }

    TPaletteMatcher matcher(format.Palette);
    const size_t start = out.Size();
    // The rows must start as zeros: indexed pixels are combined into their bytes with OR, and the
    // padding is never written. The row pointer is taken after this call because growing the
    // buffer may move it.
    out.Zeros(stride * image.Height);
    Byte* base = out.Bytes().data() + start;
    for (int y = 0; y < image.Height; ++y) {
        Byte* row = base + stride * (image.Height - 1 - y);
        const uint32_t* in = image.Row(y);
        for (int x = 0; x < image.Width; ++x) {
            const uint32_t p = in[x];
            const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            switch (bitCount) {
                case 1:
                case 4:
                case 8: {
                    const int perByte = 8 / bitCount;
                    const int shift = (perByte - 1 - x % perByte) * bitCount;
                    row[x / perByte] |= Byte(matcher.IndexOf(p) << shift);
                    break;
                }
                case 16: {
                    // The low bits of each channel are cut off. For 0xFF8040, 5-6-5 gives 0xFC08
                    // and 5-5-5 gives 0x7E08, each stored low byte first.
                    const uint32_t v =
                        fields ? (r >> 3) << 11 | (g >> 2) << 5 | b >> 3 : (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
                    row[2 * x] = Byte(v);
                    row[2 * x + 1] = Byte(v >> 8);
                    break;
                }
                case 24:
                    row[3 * x] = Byte(b);
                    row[3 * x + 1] = Byte(g);
                    row[3 * x + 2] = Byte(r);
                    break;
                default:
                    row[4 * x] = Byte(b);
                    row[4 * x + 1] = Byte(g);
                    row[4 * x + 2] = Byte(r);
                    row[4 * x + 3] = withAlpha ? Byte(p >> 24) : 0;
            }
        }
    }
}

std::vector<Byte> EncodeBmpFile(const TRaster& image, const TDibFormat& format) {
    TByteWriter out;
    out.U8('B');
    out.U8('M');
    out.U32(0);  // file size, patched below
    out.U32(0);
    out.U32(0);  // offset of the rows, patched below
    AppendDib(out, image, format, image.Height, false);
    const size_t rowsSize = DibStride(image.Width, format.BitCount) * image.Height;
    out.PatchU32(2, uint32_t(out.Size()));
    // Counting back from the end covers whatever colour table or masks were written. A 24-bit
    // image of 5 by 2 pixels makes an 86-byte file with 32 bytes of rows, so the offset is 54.
    out.PatchU32(10, uint32_t(out.Size() - rowsSize));
    return std::move(out.Bytes());
}

size_t NearestPaletteIndex(const std::vector<uint32_t>& palette, uint32_t pixel) {
    size_t best = 0;
    int64_t bestDistance = INT64_MAX;
    for (size_t i = 0; i < palette.size(); ++i) {
        const uint32_t e = palette[i];
        const int dr = int((e >> 16) & 0xFF) - int((pixel >> 16) & 0xFF);
        const int dg = int((e >> 8) & 0xFF) - int((pixel >> 8) & 0xFF);
        const int db = int(e & 0xFF) - int(pixel & 0xFF);
        const int64_t d = int64_t(dr) * dr + int64_t(dg) * dg + int64_t(db) * db;
        // The strict comparison lets the first of several equally near entries win. Distance is
        // the sum of the squared channel differences, and an exact match ends the search.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0) break;
        }
    }
    return best;
}
