#pragma once
// What the decoded-image classes (icons, JPEG, GIF and PNG images) share:
// taking the pixels of any graphic, drawing their pixels, and the error of
// a size that cannot be set.
#include "platform/graphics/codecs/raster.h"
#include "platform/rtl/geometry.h"

class TCanvas;
class TGraphic;

// The pixels of a bitmap, or of any other graphic drawn onto white; empty
// for null or an empty graphic.
TRaster RasterOfGraphic(const TGraphic* graphic);

// Draws `image` scaled into `rect`; with `transparent` its alpha blends it
// over the canvas, without it every pixel is opaque.
void DrawImage(TCanvas& canvas, const TRect& rect, const TRaster& image, bool transparent);

// The error of a graphic whose size follows its data: EAbstractError "Abstract Error".
[[noreturn]] void RaiseCannotResize();
