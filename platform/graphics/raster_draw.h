#pragma once
// Between decoded images and bitmap surfaces, and drawing a decoded image
// with its alpha onto any device context.
#include "platform/graphics/codecs/raster.h"
#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"

// The pixels of a surface, opaque (a monochrome surface gives black and white).
TRaster RasterOfSurface(HBITMAP bitmap);
// A new sfRGB surface of the colours of `image` (alpha dropped); null when
// the image is empty or too large for a surface.
HBITMAP SurfaceOfRaster(const TRaster& image);

// Scales `image` into `rect` (logical coordinates of `dc`; a negative width
// or height mirrors) and blends it over what is there by its alpha. Fully
// opaque images are copied with StretchBlt.
void DrawRaster(HDC dc, const TRect& rect, const TRaster& image);
