/*
 * Holds a picture both as encoded bytes and as pixels, with derived classes supplying Decode and
 * Encode to pass between them. Loading fills both; assigning a graphic of another class replaces
 * the pixels and clears the bytes, which makes the next save encode.
 */
#include "platform/graphics/encoded_image.h"

#include "platform/graphics/codecs/stream_bytes.h"
#include "platform/graphics/image_support.h"

QZ_DEFINE_CLASS(TEncodedImage)

TEncodedImage::TEncodedImage(const char* invalidText) : FInvalidText(invalidText) {}

TEncodedImage::~TEncodedImage() = default;

void TEncodedImage::Assign(const TPersistent* source) {
    if (!source) {
        FData.clear();
        FImage = {};
        Changed(this);
        return;
    }
    // Only the same format may share the file's bytes.
    if (const TEncodedImage* image = As<TEncodedImage>(source); image && image->InheritsFrom(ClassType())) {
        if (image == this) return;
        FData = image->FData;
        FImage = image->FImage;
        if (image->Transparent() != Transparent()) SetTransparent(image->Transparent());
        Changed(this);
        return;
    }
    if (const TGraphic* graphic = As<TGraphic>(source)) {
        FImage = RasterOfGraphic(graphic);
        // Bytes left here would be saved in place of the new pixels.
        FData.clear();
        Changed(this);
        return;
    }
    TGraphic::Assign(source);
}

void TEncodedImage::SetWidth(int) { RaiseCannotResize(); }

void TEncodedImage::SetHeight(int) { RaiseCannotResize(); }

void TEncodedImage::LoadFromStream(TStream& stream) {
    std::vector<Byte> data = ReadStreamRest(stream, FInvalidText);
    // Decoding works on the local bytes, so an exception leaves the members as they were.
    TDecodedImage decoded = Decode(TByteView(data.data(), data.size(), FInvalidText));
    FData = std::move(data);
    FImage = std::move(decoded.Image);
    if (decoded.Transparent != Transparent()) SetTransparent(decoded.Transparent);
    Changed(this);
}

void TEncodedImage::SaveToStream(TStream& stream) {
    // The result is kept, so a second save does not encode again. With neither bytes nor pixels,
    // an empty block is passed on.
    if (FData.empty() && !FImage.Empty()) FData = Encode(FImage);
    WriteStreamBytes(stream, FData);
}

void TEncodedImage::Draw(TCanvas& canvas, const TRect& rect) { DrawImage(canvas, rect, FImage, Transparent()); }
