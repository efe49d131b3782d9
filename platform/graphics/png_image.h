#pragma once
// TPNGImage: a PNG file with its alpha. The file's bytes are saved unchanged
// until other pixels are assigned, which are then written as a new PNG.
#include "platform/graphics/codecs/png_codec.h"
#include "platform/graphics/encoded_image.h"

// An image with alpha is transparent.
class TPNGImage : public TEncodedImage {
    QZ_OBJECT(TPNGImage, TEncodedImage)
public:
    TPNGImage();
    ~TPNGImage() override;

    // Through CF_BITMAP, as a bitmap does.
    void LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE palette) override;
    void SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette) override;

protected:
    TDecodedImage Decode(const TByteView& file) const override;
    std::vector<Byte> Encode(const TRaster& image) const override;
};
