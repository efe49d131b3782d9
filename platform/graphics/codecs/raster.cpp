/*
 * Checks image dimensions before memory is spent on them and gives the codecs one form of error:
 * the format's own text, a colon and the problem.
 */
#include "platform/graphics/codecs/raster.h"

#include "platform/graphics/codecs/byte_view.h"
#include "platform/rtl/exceptions.h"

bool TRaster::HasTransparency() const {
    for (uint32_t p : Pixels)
        if ((p & Opaque) != Opaque) return true;
    return false;
}

void CheckImageSize(int64_t width, int64_t height, int64_t dataBytes, const char* invalidText) {
    if (width <= 0 || height <= 0) RaiseInvalidGraphic(invalidText, "the image has no width or no height");
    // Testing the sides first keeps the products here and below far from overflow.
    if (width > MaxImageSide || height > MaxImageSide || width * height > MaxImagePixels)
        RaiseInvalidGraphic(invalidText, "the image is too large");
    // For example, 100 bytes allow 819200 pixels, so a 1000 by 1000 image is refused.
    if (dataBytes >= 0 && width * height > dataBytes * MaxPixelsPerByte)
        RaiseInvalidGraphic(invalidText, "the image is larger than its data can hold");
}

void TByteView::Fail(const char* problem) const { RaiseInvalidGraphic(FInvalidText, problem); }

void RaiseInvalidGraphic(const char* invalidText, const char* problem) {
    throw EInvalidGraphic(String(invalidText) + ": " + problem);
}
