#pragma once
// Icon files (.ico; cursors read the same way): several images of different
// sizes and depths, each a DIB with an AND mask or a PNG file.
#include <vector>

#include "platform/graphics/codecs/byte_view.h"
#include "platform/graphics/codecs/raster.h"

inline constexpr char InvalidIcon[] = "Icon image is not valid";

struct TIconImage {
    // Alpha from a 32-bit image or a PNG entry when it has any, else from the
    // AND mask (a set bit is transparent).
    TRaster Image;
    int BitCount = 32;  // of the stored image
    bool Png = false;   // stored as a PNG file
};

// Raises EInvalidGraphic "Icon image is not valid: ...". Every entry is decoded.
std::vector<TIconImage> DecodeIco(const TByteView& file);

// Writes each image as it says: a PNG file, or a DIB of BitCount bits (32
// keeps alpha) with an AND mask set where alpha is below 128.
std::vector<Byte> EncodeIco(const std::vector<TIconImage>& images);
