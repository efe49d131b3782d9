#pragma once
// Device-independent bitmaps: .bmp files and the bare DIBs inside icons,
// metafiles and clipboard data.
//
// Read: 1, 4 and 8 bits with a colour table, 16 and 32 bits plain or with
// bit fields (BI_BITFIELDS, BI_ALPHABITFIELDS), 24 bits, RLE4 and RLE8;
// core (12-byte, OS/2 1.x), OS/2 2.x, info (40-byte) and V2 to V5 headers;
// bottom-up and top-down rows.
// Written: a 40-byte info header, uncompressed, at 1, 4, 8, 16, 24 or 32 bits.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/codecs/byte_view.h"
#include "platform/graphics/codecs/raster.h"

inline constexpr char InvalidBitmap[] = "Bitmap image is not valid";

// How a DIB stores its pixels.
struct TDibFormat {
    int BitCount = 24;              // 1, 4, 8, 16, 24 or 32
    bool Rgb565 = false;            // 16 bits as 5-6-5 (bit fields) rather than 5-5-5
    std::vector<uint32_t> Palette;  // 0x00RRGGBB; BitCount <= 8 only
};

struct TDib {
    // Opaque pixels, except where the data carries alpha (HasAlpha).
    TRaster Image;
    TDibFormat Format;
    // 32 bits: the fourth byte of plain data, or the alpha bit field.
    bool HasAlpha = false;
    // The rows were stored top row first (a negative height).
    bool TopDown = false;
    // Just past the pixel rows: an icon's AND mask starts there. An offset in
    // `info` when the rows follow the colour table, else in `*bits`.
    size_t BitsEnd = 0;
};

// A .bmp file: "BM", the file header, then the DIB. Raises EInvalidGraphic.
TDib DecodeBmpFile(const TByteView& file);

// Where the .bmp file `file` (decoded as `dib`) ends: its size field when
// that covers the pixel rows, else the end of `file`.
size_t BmpFileEnd(const std::vector<Byte>& file, const TDib& dib);

// A DIB whose header and colour table are at the start of `info`. The pixel
// rows follow the colour table in `info` when `bits` is null, else they start
// at the beginning of `*bits`. `iconHeight`: the header's height counts the
// XOR image and the AND mask, as in an icon. A colour table is cut short
// where it would reach `tableEnd` (an offset in `info`): files whose rows
// start early list fewer colours.
TDib DecodeDib(const TByteView& info, const TByteView* bits, bool iconHeight = false, size_t tableEnd = SIZE_MAX);

// The bytes per row of `width` pixels at `bitCount`, padded to 32 bits.
size_t DibStride(int width, int bitCount);

// Writes the 40-byte header, the colour table and the rows (bottom-up) of
// `image` in `format`. `headerHeight` is what the header states (an icon
// states twice the height). At 32 bits the fourth byte is the pixel's alpha
// when `withAlpha`, else 0. Colours missing from a palette take the nearest entry.
void AppendDib(TByteWriter& out, const TRaster& image, const TDibFormat& format, int headerHeight, bool withAlpha);
// A whole .bmp file.
std::vector<Byte> EncodeBmpFile(const TRaster& image, const TDibFormat& format);

// A palette for writing `image` at `bitCount` (<= 8): its own colours when
// they fit, else the standard palette of that size (black and white; the
// sixteen VGA colours; the halftone palette).
std::vector<uint32_t> ChoosePalette(const TRaster& image, int bitCount);
std::vector<uint32_t> StandardPalette(int bitCount);
// The index of the entry nearest to `pixel` (0x00RRGGBB); 0 for an empty palette.
size_t NearestPaletteIndex(const std::vector<uint32_t>& palette, uint32_t pixel);
