#include "platform/graphics/png_image.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/codecs/stream_bytes.h"
#include "platform/graphics/image_support.h"
#include "platform/rtl/exceptions.h"

QZ_DEFINE_CLASS(TPNGImage)

TPNGImage::TPNGImage() = default;

TPNGImage::~TPNGImage() = default;

void TPNGImage::Assign(const TPersistent* source) {
    if (!source) {
        FData.clear();
        FImage = {};
        Changed(this);
        return;
    }
    if (const TPNGImage* png = As<TPNGImage>(source)) {
        if (png == this) return;
        FData = png->FData;
        FImage = png->FImage;
        if (png->Transparent() != Transparent()) SetTransparent(png->Transparent());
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

void TPNGImage::SetWidth(int) { RaiseCannotResize(); }

void TPNGImage::SetHeight(int) { RaiseCannotResize(); }

void TPNGImage::LoadFromStream(TStream& stream) {
    std::vector<Byte> data = ReadStreamRest(stream, kInvalidPng);
    TRaster image = DecodePng(TByteView(data.data(), data.size(), kInvalidPng));
    const bool transparent = image.HasTransparency();
    FData = std::move(data);
    FImage = std::move(image);
    if (transparent != Transparent()) SetTransparent(transparent);
    Changed(this);
}

void TPNGImage::SaveToStream(TStream& stream) {
    if (FData.empty() && !FImage.Empty()) FData = EncodePng(FImage);
    WriteStreamBytes(stream, FData);
}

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

void TPNGImage::Draw(TCanvas& canvas, const TRect& rect) { DrawImage(canvas, rect, FImage, Transparent()); }
