#pragma once
// GIF files through giflib: the first frame is read; one frame is written.
#include <vector>

#include "platform/graphics/codecs/byte_view.h"
#include "platform/graphics/codecs/raster.h"

inline constexpr char InvalidGif[] = "GIF image is not valid";

struct TGifDecoded {
    // The logical screen. Pixels of the transparent index keep that entry's
    // colour with alpha 0; pixels the first frame does not cover have the
    // background colour with alpha 0.
    TRaster Image;
    // A transparent index, or pixels the frame leaves uncovered.
    bool Transparent = false;
};

// Raises EInvalidGraphic "GIF image is not valid: <giflib's message>".
TGifDecoded DecodeGif(const TByteView& file);
// Pixels with alpha below 128 become the transparent index. More than 256
// colours are reduced (median cut) to 256, or to 255 beside the transparent one.
std::vector<Byte> EncodeGif(const TRaster& image);
