/*
 * Hands out bitmaps of package images, painted over a colour or stretched on request, from a cache
 * that each thread has to itself. Both entry points resolve the image, build a key and look it up
 * before they make anything. The stretched picture is made from the unscaled one, which goes
 * through the same cache, so one miss can leave two entries. The cache owns the bitmaps and
 * callers borrow bare pointers, which a later call can free when it makes room.
 */
#include "lib/drawing/kept_pictures.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "lib/drawing/draw_colors.h"
#include "lib/drawing/draw_palette.h"
#include "lib/drawing/package_bitmap.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/palettes.h"

namespace {

// Width and Height 0 for the image at its own size.
struct TPictureKey {
    const TQzPkgImagesImage* Image;
    // A changed image gets another stamp and so misses. The entry under the old stamp is not
    // looked for; it stays until it is the oldest and room is needed.
    UInt64 Stamp;
    bool Transparent;
    COLORREF Color;
    bool Palette;
    int Width, Height;
    bool operator==(const TPictureKey&) const = default;
};

struct TKeptPicture {
    TPictureKey Key;
    std::unique_ptr<TBitmap> Picture;
    unsigned LastUse;
};

// A few full-HD forms' worth of panels; the least recently used go first.
constexpr long long KeptPicturePixels = 4LL * 1920 * 1080;

long long PixelsOf(const TBitmap& picture) { return static_cast<long long>(picture.Width()) * picture.Height(); }

// The image over `color` with its transparent colour showing `color`.
std::unique_ptr<TBitmap> PictureOverColor(const TBitmap& image, TColor color) {
    auto result = std::make_unique<TBitmap>();
    result->SetSize(image.Width(), image.Height());
    SelectBitmapPalette(*result);
    TCanvas* c = result->Canvas();
    const TRect all = Rect(0, 0, image.Width(), image.Height());
    c->Brush()->SetColor(PaletteColor(color));
    c->FillRect(all);
    c->BrushCopy(all, image.Handle(), all, image.TransparentColor());
    return result;
}

std::unique_ptr<TBitmap> Stretched(TBitmap& image, int width, int height) {
    auto result = std::make_unique<TBitmap>();
    result->SetSize(width, height);
    result->Canvas()->StretchDraw(Rect(0, 0, width, height), &image);
    return result;
}

class TKeptPictures {
public:
    TBitmap* Find(const TPictureKey& key) {
        ++FClock;
        for (TKeptPicture& kept : FPictures)
            if (kept.Key == key) {
                kept.LastUse = FClock;
                return kept.Picture.get();
            }
        return nullptr;
    }

    // Counts the new picture first, then drops entries with the smallest LastUse until the sum
    // fits. With 8,000,000 pixels held, a 1920 x 1080 picture brings the sum to 10,073,600, above
    // the limit of 8,294,400, so entries go. A picture larger than the limit empties the cache and
    // is kept all the same.
    TBitmap* Keep(const TPictureKey& key, std::unique_ptr<TBitmap> picture) {
        long long used = PixelsOf(*picture);
        for (const TKeptPicture& kept : FPictures) used += PixelsOf(*kept.Picture);
        while (used > KeptPicturePixels && !FPictures.empty()) {
            auto oldest = std::min_element(FPictures.begin(), FPictures.end(),
                                           [](const auto& a, const auto& b) { return a.LastUse < b.LastUse; });
            used -= PixelsOf(*oldest->Picture);
            FPictures.erase(oldest);
        }
        FPictures.push_back({key, std::move(picture), FClock});
        // The pointer is to the bitmap, not to the vector's element, so it outlives the moves a
        // growing or shrinking vector makes.
        return FPictures.back().Picture.get();
    }

private:
    std::vector<TKeptPicture> FPictures;
    unsigned FClock = 0;
};

TKeptPictures& ThreadPictures() {
    thread_local TKeptPictures pictures;
    return pictures;
}

TQzPkgImagesImage* DecodableImage(TQzMemoryImage* image) {
    TQzPkgImagesImage* found = image ? image->GetImage() : nullptr;
    return found && !found->IsEmpty() ? found : nullptr;
}

// An opaque picture gets colour 0 whatever was asked, so requests that differ in an unused colour
// share one entry.
TPictureKey KeyOf(TQzPkgImagesImage& image, bool transparent, TColor color, int width, int height) {
    // System colours are looked up now: a changed system colour is another picture.
    return {&image, image.ContentStamp(), transparent, transparent ? ColorRgb(color) : 0, PaletteDisplay(), width,
            height};
}

}  // namespace

TBitmap* KeptImagePicture(TQzMemoryImage* image, bool transparent, TColor color) {
    TQzPkgImagesImage* source = DecodableImage(image);
    if (!source) return nullptr;
    const TPictureKey key = KeyOf(*source, transparent, color, 0, 0);
    TKeptPictures& pictures = ThreadPictures();
    if (TBitmap* kept = pictures.Find(key)) return kept;
    std::unique_ptr<TBitmap> picture = LoadPackageBitmap(source);
    if (!picture) return nullptr;
    if (transparent) picture = PictureOverColor(*picture, color);
    return pictures.Keep(key, std::move(picture));
}

TBitmap* KeptStretchedPicture(TQzMemoryImage* image, bool transparent, TColor color, int width, int height) {
    TQzPkgImagesImage* source = DecodableImage(image);
    // Sizes of 0 must not reach the key, where 0 x 0 means the unscaled picture.
    if (!source || width <= 0 || height <= 0) return nullptr;
    const TPictureKey key = KeyOf(*source, transparent, color, width, height);
    TKeptPictures& pictures = ThreadPictures();
    if (TBitmap* kept = pictures.Find(key)) return kept;
    TBitmap* unscaled = KeptImagePicture(image, transparent, color);
    if (!unscaled) return nullptr;
    // `unscaled` belongs to the same cache. Stretched has finished reading it before Keep starts
    // to drop entries, and one of those may be it.
    return pictures.Keep(key, Stretched(*unscaled, width, height));
}
