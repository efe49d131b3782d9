#pragma once
// JPEG files through libjpeg-turbo: baseline and progressive, grey, colour
// and CMYK, decoded at full size or at 1/2, 1/4 or 1/8.
#include <vector>

#include "platform/graphics/codecs/byte_view.h"
#include "platform/graphics/codecs/raster.h"

inline constexpr char InvalidJpeg[] = "JPEG image is not valid";

struct TJpegHeader {
    int Width = 0;  // full size
    int Height = 0;
    bool Grayscale = false;  // one component
};

struct TJpegDecodeOptions {
    int ScaleDenominator = 1;  // 1, 2, 4 or 8
    bool Grayscale = false;    // decode to grey
    bool Fast = false;         // faster, less accurate transform and upsampling
    bool Colors256 = false;    // quantise to at most 256 colours
};

// All raise EInvalidGraphic "JPEG image is not valid: <libjpeg's message>".
TJpegHeader ReadJpegHeader(const TByteView& file);
// Opaque pixels.
TRaster DecodeJpeg(const TByteView& file, const TJpegDecodeOptions& options);
// `quality` 1..100; alpha is ignored.
std::vector<Byte> EncodeJpeg(const TRaster& image, int quality, bool grayscale);
