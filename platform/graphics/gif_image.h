#pragma once
// TGIFImage: the first frame of a GIF file. The file's bytes are saved
// unchanged until other pixels are assigned, which are then written as a
// GIF of at most 256 colours.
#include "platform/graphics/codecs/gif_codec.h"
#include "platform/graphics/encoded_image.h"

// The clipboard format "GIF Image", registered on first use; its data is a
// global memory block holding a GIF file.
Word GIFClipboardFormat();

// A transparent colour index in the file makes the image transparent.
class TGIFImage : public TEncodedImage {
    QZ_OBJECT(TGIFImage, TEncodedImage)
public:
    TGIFImage();
    ~TGIFImage() override;

    // The "GIF Image" format only.
    void LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE palette) override;
    void SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette) override;

protected:
    TDecodedImage Decode(const TByteView& file) const override;
    // Without transparency every pixel is written opaque.
    std::vector<Byte> Encode(const TRaster& image) const override;
};
