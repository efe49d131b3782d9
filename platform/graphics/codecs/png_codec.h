#pragma once
// PNG files through libpng. Any colour type, bit depth and interlacing is
// read into 8-bit straight ARGB; writing keeps alpha only when some pixel
// needs it.
#include <vector>

#include "platform/graphics/codecs/byte_view.h"
#include "platform/graphics/codecs/raster.h"

inline constexpr char InvalidPng[] = "PNG image is not valid";

// Raises EInvalidGraphic.
TRaster DecodePng(const TByteView& file);
std::vector<Byte> EncodePng(const TRaster& image);

// True when the bytes start with the PNG signature.
bool IsPngSignature(const Byte* data, size_t size);
