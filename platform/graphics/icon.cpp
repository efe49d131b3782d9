/*
 * Keeps an icon in two forms: the raw bytes in FData, which saving writes back, and the decoded
 * images in FImages, which sizing and drawing use. Loading and assigning replace both together,
 * and they must stay in step. Nearest ranks the images against a wanted size. Width and Height
 * reach it through Current with the size in FRequested, while Draw passes its rectangle's size, so
 * the image drawn can differ from the one whose size is reported.
 */
#include "platform/graphics/icon.h"

#include <climits>
#include <cstdlib>

#include "platform/graphics/codecs/stream_bytes.h"
#include "platform/graphics/image_support.h"
#include "platform/rtl/exceptions.h"

QZ_DEFINE_CLASS(TIcon)

TIcon::TIcon() = default;

TIcon::~TIcon() = default;

void TIcon::Assign(const TPersistent* source) {
    if (!source) {
        // FRequested is kept, so a later load still reports the image nearest to the size asked
        // for before.
        FData.clear();
        FImages.clear();
        Changed(this);
        return;
    }
    if (const TIcon* icon = As<TIcon>(source)) {
        if (icon == this) return;
        FData = icon->FData;
        FImages = icon->FImages;
        FRequested = icon->FRequested;
        Changed(this);
        return;
    }
    TGraphic::Assign(source);
}

void TIcon::SetWidth(int) { RaiseCannotResize(); }

void TIcon::SetHeight(int) { RaiseCannotResize(); }

void TIcon::SetSize(int width, int height) {
    if (FRequested == TSize{width, height}) return;
    FRequested = {width, height};
    Changed(this);
}

const TIconImage* TIcon::Nearest(int width, int height) const {
    const TIconImage* best = nullptr;
    // A PNG entry counts as 32 bits deep, whatever its BitCount says.
    auto depth = [](const TIconImage& i) { return i.Png ? 32 : i.BitCount; };
    auto better = [&](const TIconImage& a, const TIconImage& b) {
        // Exact size first, then images at least as large (smaller is
        // better), then smaller ones (larger is better); depth breaks ties.
        const auto rank = [&](const TIconImage& i) {
            const TRaster& r = i.Image;
            if (r.Width == width && r.Height == height) return 0;
            return r.Width >= width && r.Height >= height ? 1 : 2;
        };
        const int ra = rank(a), rb = rank(b);
        if (ra != rb) return ra < rb;
        // Widened to 64 bits because the product of two int sides may not fit an int.
        const int64_t areaA = int64_t(a.Image.Width) * a.Image.Height, areaB = int64_t(b.Image.Width) * b.Image.Height;
        if (areaA != areaB) return ra == 1 ? areaA < areaB : areaA > areaB;
        return depth(a) > depth(b);
    };
    // Asked for 24 x 24 with images of 16, 32 and 48, this picks 32; asked for 64 x 64, it picks
    // 48. On a full tie the earlier image stays.
    for (const TIconImage& image : FImages)
        if (!best || better(image, *best)) best = &image;
    return best;
}

const TIconImage* TIcon::Current() const {
    // Nothing asked for: the largest, which no image reaches beyond.
    if (FRequested.cx <= 0 || FRequested.cy <= 0) return Nearest(INT_MAX, INT_MAX);
    return Nearest(FRequested.cx, FRequested.cy);
}

int TIcon::GetWidth() const {
    const TIconImage* image = Current();
    return image ? image->Image.Width : 0;
}

int TIcon::GetHeight() const {
    const TIconImage* image = Current();
    return image ? image->Image.Height : 0;
}

void TIcon::LoadFromStream(TStream& stream) {
    std::vector<Byte> data = ReadStreamRest(stream, InvalidIcon);
    // Decoding comes before either field changes, so an exception here leaves the old icon whole.
    std::vector<TIconImage> images = DecodeIco(TByteView(data.data(), data.size(), InvalidIcon));
    FData = std::move(data);
    FImages = std::move(images);
    Changed(this);
}

void TIcon::SaveToStream(TStream& stream) { WriteStreamBytes(stream, FData); }

void TIcon::LoadFromClipboardFormat(Word, uintptr_t, HPALETTE) {
    throw EInvalidGraphic("Clipboard does not support Icons");
}

void TIcon::SaveToClipboardFormat(Word&, uintptr_t&, HPALETTE&) {
    throw EInvalidGraphic("Clipboard does not support Icons");
}

void TIcon::Draw(TCanvas& canvas, const TRect& rect) {
    // A mirrored rectangle has negative extents; only their magnitude matters for the choice.
    const TIconImage* image = Nearest(std::abs(rect.Width()), std::abs(rect.Height()));
    if (image) DrawImage(canvas, rect, image->Image, true);
}
