/*
 * Turns graphics into rasters and draws rasters onto a canvas for the image classes, which also
 * share its error for sizes that cannot be set.
 */
#include "platform/graphics/image_support.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/raster_draw.h"
#include "platform/rtl/exceptions.h"

TRaster RasterOfGraphic(const TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return {};
    if (const TBitmap* bitmap = As<TBitmap>(graphic)) return RasterOfSurface(bitmap->Handle());
    // Other graphics reach pixels by being assigned to a temporary bitmap first.
    TBitmap drawn;
    drawn.Assign(graphic);
    return RasterOfSurface(drawn.Handle());
}

void DrawImage(TCanvas& canvas, const TRect& rect, const TRaster& image, bool transparent) {
    if (transparent || !image.HasTransparency()) {
        DrawRaster(canvas.Handle(), rect, image);
        return;
    }
    // The caller's image is const, so the alpha bits are set in a copy.
    TRaster opaque = image;
    for (uint32_t& p : opaque.Pixels) p |= Opaque;
    DrawRaster(canvas.Handle(), rect, opaque);
}

void RaiseCannotResize() { throw EAbstractError("Abstract Error"); }
