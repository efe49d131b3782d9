#include "platform/graphics/gif_image.h"

#include <cstring>

#include "platform/graphics/codecs/stream_bytes.h"
#include "platform/graphics/global_memory.h"
#include "platform/graphics/clipboard_formats.h"
#include "platform/graphics/image_support.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

QZ_DEFINE_CLASS(TGIFImage)

Word GIFClipboardFormat() {
    static const Word format = RegisterClipboardFormat("GIF Image");
    return format;
}

TGIFImage::TGIFImage() = default;

TGIFImage::~TGIFImage() = default;

void TGIFImage::Assign(const TPersistent* source) {
    if (!source) {
        FData.clear();
        FImage = {};
        Changed(this);
        return;
    }
    if (const TGIFImage* gif = As<TGIFImage>(source)) {
        if (gif == this) return;
        FData = gif->FData;
        FImage = gif->FImage;
        if (gif->Transparent() != Transparent()) SetTransparent(gif->Transparent());
        Changed(this);
        return;
    }
    if (const TGraphic* graphic = As<TGraphic>(source)) {
        FImage = RasterOfGraphic(graphic);
        FData.clear();
        Changed(this);
        return;
    }
    TGraphic::Assign(source);
}

void TGIFImage::SetWidth(int) { RaiseCannotResize(); }

void TGIFImage::SetHeight(int) { RaiseCannotResize(); }

void TGIFImage::LoadFromStream(TStream& stream) {
    std::vector<Byte> data = ReadStreamRest(stream, kInvalidGif);
    TGifDecoded decoded = DecodeGif(TByteView(data.data(), data.size(), kInvalidGif));
    FData = std::move(data);
    FImage = std::move(decoded.Image);
    if (decoded.Transparent != Transparent()) SetTransparent(decoded.Transparent);
    Changed(this);
}

void TGIFImage::SaveToStream(TStream& stream) {
    if (FData.empty() && !FImage.Empty()) {
        // Without transparency every pixel is written opaque.
        TRaster pixels = FImage;
        if (!Transparent())
            for (uint32_t& p : pixels.Pixels) p |= kOpaque;
        FData = EncodeGif(pixels);
    }
    WriteStreamBytes(stream, FData);
}

void TGIFImage::LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE) {
    if (format != GIFClipboardFormat()) throw EInvalidGraphic("Unsupported clipboard format");
    const void* bytes = GlobalLock(data);
    if (!bytes) throw EInvalidGraphic(String(kInvalidGif) + ": no GIF on the clipboard");
    TMemoryStream stream;
    try {
        stream.WriteBuffer(bytes, Int64(GlobalSize(data)));
    } catch (...) {
        GlobalUnlock(data);
        throw;
    }
    GlobalUnlock(data);
    stream.SetPosition(0);
    LoadFromStream(stream);
}

void TGIFImage::SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette) {
    TMemoryStream stream;
    SaveToStream(stream);
    format = GIFClipboardFormat();
    palette = nullptr;
    data = GlobalAlloc(GMEM_MOVEABLE, size_t(stream.Size()));
    if (!data) throw EOutOfMemory("Out of memory");
    std::memcpy(GlobalLock(data), stream.Memory(), size_t(stream.Size()));
    GlobalUnlock(data);
}

void TGIFImage::Draw(TCanvas& canvas, const TRect& rect) { DrawImage(canvas, rect, FImage, Transparent()); }
