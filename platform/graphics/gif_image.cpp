/*
 * Connects the GIF codec to the encoded-image base class and to the clipboard. Decoding hands the
 * base the raster and its transparency flag, and encoding turns a raster back into file bytes.
 * Clipboard data passes through a memory stream, so it takes the same LoadFromStream and
 * SaveToStream path as a file.
 */
#include "platform/graphics/gif_image.h"

#include "platform/graphics/clipboard_formats.h"
#include "platform/graphics/global_memory_stream.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

QZ_DEFINE_CLASS(TGIFImage)

Word GIFClipboardFormat() {
    static const Word format = RegisterClipboardFormat("GIF Image");
    return format;
}

TGIFImage::TGIFImage() : TEncodedImage(InvalidGif) {}

TGIFImage::~TGIFImage() = default;

TEncodedImage::TDecodedImage TGIFImage::Decode(const TByteView& file) const {
    TGifDecoded decoded = DecodeGif(file);
    return {std::move(decoded.Image), decoded.Transparent};
}

std::vector<Byte> TGIFImage::Encode(const TRaster& image) const {
    if (Transparent()) return EncodeGif(image);
    // The alpha is changed on a copy, since `image` belongs to the caller.
    TRaster pixels = image;
    for (uint32_t& p : pixels.Pixels) p |= Opaque;
    return EncodeGif(pixels);
}

void TGIFImage::LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE) {
    if (format != GIFClipboardFormat()) throw EInvalidGraphic("Unsupported clipboard format");
    TMemoryStream stream;
    ReadGlobalMemory(data, stream, String(InvalidGif) + ": no GIF on the clipboard");
    LoadFromStream(stream);
}

void TGIFImage::SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette) {
    // Saving comes first, so if it throws the three outputs are still untouched.
    TMemoryStream stream;
    SaveToStream(stream);
    format = GIFClipboardFormat();
    palette = nullptr;
    data = GlobalMemoryOfStream(stream);
}
