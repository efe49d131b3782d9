/*
 * Keeps a JPEG as compressed bytes, as pixels, or as both, and converts between them on demand.
 * When FData is not empty it is the master copy, and FPixels is only its decoded form, valid while
 * FDecoded is set; when FData is empty, FPixels is the image itself. DIBNeeded goes from bytes to
 * pixels before drawing or copying out, and Compress goes from pixels to bytes before saving.
 * Changing a decoding setting drops only pixels that can be decoded again.
 */
#include "platform/graphics/jpeg_image.h"

#include <algorithm>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/codecs/stream_bytes.h"
#include "platform/graphics/image_support.h"
#include "platform/graphics/raster_draw.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

QZ_DEFINE_CLASS(TJPEGImage)

namespace {

// Relies on the order of the enum: jsQuarter is 2, giving 1 << 2 = 4.
int DenominatorOf(TJPEGScale scale) { return 1 << int(scale); }

}  // namespace

TJPEGImage::TJPEGImage() = default;

TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::Assign(const TPersistent* source) {
    if (!source) {
        FData.clear();
        FHeader = {};
        FPixels = {};
        FDecoded = false;
        Changed(this);
        return;
    }
    // Must be tested before TGraphic, which a TJPEGImage also is; that branch would lose the
    // compressed bytes and the settings.
    if (const TJPEGImage* jpeg = As<TJPEGImage>(source)) {
        if (jpeg == this) return;
        FData = jpeg->FData;
        FHeader = jpeg->FHeader;
        FPixels = jpeg->FPixels;
        FDecoded = jpeg->FDecoded;
        FScale = jpeg->FScale;
        FGrayscale = jpeg->FGrayscale;
        FPixelFormat = jpeg->FPixelFormat;
        FPerformance = jpeg->FPerformance;
        FCompressionQuality = jpeg->FCompressionQuality;
        Changed(this);
        return;
    }
    if (const TGraphic* graphic = As<TGraphic>(source)) {
        // Fetched before any member changes, so that an exception here leaves the image as it was.
        TRaster pixels = RasterOfGraphic(graphic);
        FData.clear();
        FHeader = {};
        FPixels = std::move(pixels);
        FDecoded = true;
        Changed(this);
        return;
    }
    TGraphic::Assign(source);
}

void TJPEGImage::AssignTo(TPersistent* dest) const {
    if (auto* bitmap = As<TBitmap>(dest)) {
        // Decoding only fills in the cached pixels, so the image a const caller sees stays the
        // same.
        const_cast<TJPEGImage*>(this)->DIBNeeded();
        bitmap->SetHandle(SurfaceOfRaster(FPixels));
        // The 256 colours fit the bitmap's palette exactly.
        if (FPixelFormat == jf8Bit) bitmap->SetPixelFormat(pf8bit);
        return;
    }
    TGraphic::AssignTo(dest);
}

void TJPEGImage::SetWidth(int) { RaiseCannotResize(); }

void TJPEGImage::SetHeight(int) { RaiseCannotResize(); }

void TJPEGImage::Redecode() {
    if (FData.empty()) return;  // pixels that were never compressed stay as they are
    FPixels = {};
    FDecoded = false;
    Changed(this);
}

// As in the other decoding setters, an unchanged value returns early, which saves a needless
// decode and change notice. On pixels not yet compressed the new value is only remembered, and
// takes effect on decoding once Compress has made data.
void TJPEGImage::SetScale(TJPEGScale value) {
    if (value == FScale) return;
    FScale = value;
    Redecode();
}

void TJPEGImage::SetGrayscale(bool value) {
    if (value == FGrayscale) return;
    FGrayscale = value;
    Redecode();
}

void TJPEGImage::SetPixelFormat(TJPEGPixelFormat value) {
    if (value == FPixelFormat) return;
    FPixelFormat = value;
    Redecode();
}

void TJPEGImage::SetPerformance(TJPEGPerformance value) {
    if (value == FPerformance) return;
    FPerformance = value;
    Redecode();
}

// Drops no pixels, as it matters only to the next Compress; bytes already held keep the quality
// they have. Values outside 1 to 100 are pulled to the nearer end.
void TJPEGImage::SetCompressionQuality(TJPEGQualityRange value) { FCompressionQuality = std::clamp(value, 1, 100); }

int TJPEGImage::GetWidth() const {
    // Taken from the header, so asking for the size does not decode. Rounds up: 101 pixels at a
    // quarter give (101 + 3) / 4 = 26.
    if (!FData.empty()) return (FHeader.Width + DenominatorOf(FScale) - 1) / DenominatorOf(FScale);
    return FPixels.Width;
}

int TJPEGImage::GetHeight() const {
    if (!FData.empty()) return (FHeader.Height + DenominatorOf(FScale) - 1) / DenominatorOf(FScale);
    return FPixels.Height;
}

// Works on the bytes passed in and changes no member, which lets LoadFromStream try new data while
// the old image is still in place.
TRaster TJPEGImage::Decode(const std::vector<Byte>& data) const {
    TJpegDecodeOptions options;
    options.ScaleDenominator = DenominatorOf(FScale);
    options.Grayscale = FGrayscale;
    options.Fast = FPerformance == jpBestSpeed;
    options.Colors256 = FPixelFormat == jf8Bit;
    return DecodeJpeg(TByteView(data.data(), data.size(), InvalidJpeg), options);
}

void TJPEGImage::DIBNeeded() {
    if (FDecoded || FData.empty()) return;
    const TRect whole = Rect(0, 0, 0, 0);
    Progress(this, psStarting, 0, false, whole, "");
    FPixels = Decode(FData);
    // Set only after Decode returns; if it raises, the next call tries again.
    FDecoded = true;
    Progress(this, psEnding, 100, false, whole, "");
}

void TJPEGImage::Compress() {
    if (!FData.empty() || FPixels.Empty()) return;
    std::vector<Byte> data = EncodeJpeg(FPixels, FCompressionQuality, FGrayscale);
    // The new bytes are stored only once their header has been read, so a failure up to here keeps
    // the pixels, the only copy of the image.
    FHeader = ReadJpegHeader(TByteView(data.data(), data.size(), InvalidJpeg));
    FData = std::move(data);
    // What the data decodes to at the current settings.
    FPixels = {};
    FDecoded = false;
}

void TJPEGImage::LoadFromStream(TStream& stream) {
    // Takes everything up to the end of the stream, so a JPEG embedded among other data has to be
    // cut out first, as ReadData does.
    std::vector<Byte> data = ReadStreamRest(stream, InvalidJpeg);
    const TJpegHeader header = ReadJpegHeader(TByteView(data.data(), data.size(), InvalidJpeg));
    // Decoding it all refuses a damaged file before anything is replaced.
    TRaster pixels = Decode(data);
    FData = std::move(data);
    FHeader = header;
    FPixels = std::move(pixels);
    FDecoded = true;
    Changed(this);
}

void TJPEGImage::SaveToStream(TStream& stream) {
    // Does nothing when bytes are already held, so a loaded file is written back without a second
    // lossy compression.
    Compress();
    WriteStreamBytes(stream, FData);
}

void TJPEGImage::ReadData(TStream& stream) {
    Integer size = 0;
    stream.ReadBuffer(&size, sizeof size);
    TMemoryStream data;
    // Copies just the counted bytes into a stream of their own, because LoadFromStream would
    // otherwise swallow whatever follows them.
    WriteStreamBytes(data, ReadStreamBytes(stream, size, InvalidJpeg));
    // Writing left the position at the end, where there would be nothing to read.
    data.SetPosition(0);
    LoadFromStream(data);
}

void TJPEGImage::WriteData(TStream& stream) {
    // Has to come before the length is taken, as FData is empty until new pixels are compressed.
    Compress();
    const Integer size = Integer(FData.size());
    stream.WriteBuffer(&size, sizeof size);
    WriteStreamBytes(stream, FData);
}

void TJPEGImage::LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE palette) {
    TBitmap bitmap;
    bitmap.LoadFromClipboardFormat(format, data, palette);
    // Arrives as plain pixels: the old bytes are dropped, and new ones are made on the next save.
    Assign(&bitmap);
}

void TJPEGImage::SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette) {
    TBitmap bitmap;
    bitmap.Assign(this);
    bitmap.SaveToClipboardFormat(format, data, palette);
}

void TJPEGImage::Draw(TCanvas& canvas, const TRect& rect) {
    // FPixels may be empty after a settings change or a Compress.
    DIBNeeded();
    DrawImage(canvas, rect, FPixels, false);
}
