/*
 * Fills in the PNG part of TEncodedImage by passing decoding and encoding to the PNG codec.
 * Clipboard traffic goes through a temporary TBitmap, which does the conversion to and from the
 * clipboard formats.
 */
#include "platform/graphics/png_image.h"

#include "platform/graphics/bitmap.h"

QZ_DEFINE_CLASS(TPNGImage)

TPNGImage::TPNGImage() : TEncodedImage(InvalidPng) {}

TPNGImage::~TPNGImage() = default;

TEncodedImage::TDecodedImage TPNGImage::Decode(const TByteView& file) const {
    TRaster image = DecodePng(file);
    // Asked before the return, where the raster is moved out and can no longer answer.
    const bool transparent = image.HasTransparency();
    return {std::move(image), transparent};
}

std::vector<Byte> TPNGImage::Encode(const TRaster& image) const { return EncodePng(image); }

void TPNGImage::LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE palette) {
    TBitmap bitmap;
    bitmap.LoadFromClipboardFormat(format, data, palette);
    Assign(&bitmap);
}

void TPNGImage::SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette) {
    TBitmap bitmap;
    bitmap.Assign(this);
    bitmap.SaveToClipboardFormat(format, data, palette);
}
