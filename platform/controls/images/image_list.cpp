/*
 * Keeps the images as arrays of colours and hidden flags rather than as bitmaps. Cut turns a
 * bitmap, with a mask or a key colour, into such images, and the adding and replacing methods
 * store what it returns. Draw and GetBitmap go the other way, pixel by pixel, and work out the
 * background, greying or blending at that moment, so the stored colours stay as they were added. A
 * change that goes through ends in Change, which tells the OnChange handler.
 */
#include "platform/controls/images/image_list.h"

#include <algorithm>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"

QZ_DEFINE_CLASS(TCustomImageList)

namespace {

const bool imageListRegistered = [] {
    RegisterClass(TImageList::StaticClass());
    return true;
}();

}  // namespace

QZ_PUBLISHED(TImageList, TDragImageList) {
    prop("BkColor", &T::BkColor, &T::SetBkColor).idents("TColor").def(clNone);
    prop("BlendColor", &T::BlendColor, &T::SetBlendColor).idents("TColor").def(clNone);
    prop("DrawingStyle", &T::DrawingStyle, &T::SetDrawingStyle).def(dsNormal);
    prop("Height", &T::Height, &T::SetHeight).def(16);
    prop("Width", &T::Width, &T::SetWidth).def(16);
    prop("OnChange", &T::OnChange);
}

namespace {

// `percent` of `over` mixed into `base`, both plain RGB colours.
TColor Blend(TColor base, TColor over, int percent) {
    // Each channel is mixed by itself: 200 with 100 mixed in at 25 percent gives (200 * 75 + 100 *
    // 25) / 100 = 175. As the weights add up to 100, the result cannot spill into the next
    // channel.
    auto channel = [&](int shift) {
        const int a = (base >> shift) & 0xFF;
        const int b = (over >> shift) & 0xFF;
        return ((a * (100 - percent) + b * percent) / 100) << shift;
    };
    return TColor(channel(0) | channel(8) | channel(16));
}

// A disabled image shows its shape only, in one shade of grey per brightness.
TColor Greyed(TColor color) {
    const int r = color & 0xFF;
    const int g = (color >> 8) & 0xFF;
    const int b = (color >> 16) & 0xFF;
    // The weights add up to 100, so dividing by 400 leaves a quarter of the brightness: black
    // gives 128 and white 128 + 63 = 191.
    const int grey = 128 + (r * 30 + g * 59 + b * 11) / 400;
    return TColor(grey | grey << 8 | grey << 16);
}

}  // namespace

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) {}

TCustomImageList::~TCustomImageList() = default;

void TCustomImageList::SetWidth(int value) {
    if (value < 1) throw EInvalidOperation("Invalid image size");
    if (value == FWidth) return;
    FWidth = value;
    // The stored images are laid out for the old width, and indexing them with a larger one would
    // run past their ends.
    Clear();
}

void TCustomImageList::SetHeight(int value) {
    if (value < 1) throw EInvalidOperation("Invalid image size");
    if (value == FHeight) return;
    FHeight = value;
    Clear();
}

void TCustomImageList::CheckIndex(int index, bool allowEnd) const {
    // With three images, Insert accepts 0 to 3 because it may append, the other callers 0 to 2. An
    // empty list leaves 0 for Insert and no valid index for the rest.
    if (index < 0 || index > Count() - (allowEnd ? 0 : 1)) throw EInvalidOperation("Invalid ImageList Index");
}

// Pixels outside `image` (one narrower or lower than the list) stay hidden.
std::vector<TCustomImageList::TImage> TCustomImageList::Cut(TBitmap* image, TBitmap* mask, TColor maskColor) const {
    if (!image || image->Empty()) throw EInvalidOperation("Invalid image");
    // With a Width of 16, a bitmap 50 wide gives 3 images and its last 2 columns are dropped; one
    // 10 wide still gives 1.
    const int pieces = std::max(1, image->Width() / FWidth);
    // A system colour must become plain RGB to be compared with pixels; clNone stays as it is and
    // switches the key off.
    const TColor key = maskColor == clNone ? clNone : ColorToRGB(maskColor);
    TCanvas* imageCanvas = image->Canvas();
    TCanvas* maskCanvas = mask && !mask->Empty() ? mask->Canvas() : nullptr;
    std::vector<TImage> result(static_cast<size_t>(pieces));
    for (int piece = 0; piece < pieces; ++piece) {
        TImage& out = result[size_t(piece)];
        out.Pixels.assign(size_t(FWidth * FHeight), clBlack);
        out.Hidden.assign(size_t(FWidth * FHeight), true);
        for (int y = 0; y < FHeight && y < image->Height(); ++y)
            for (int x = 0; x < FWidth && piece * FWidth + x < image->Width(); ++x) {
                const int sx = piece * FWidth + x;
                const TColor pixel = imageCanvas->Pixels(sx, y);
                const size_t at = size_t(y * FWidth + x);
                out.Pixels[at] = pixel;
                bool hidden = key != clNone && pixel == key;
                // Where the mask reaches, it alone decides, and anything but black hides the
                // pixel. Beyond its edges the key colour's answer stands.
                if (maskCanvas && sx < mask->Width() && y < mask->Height())
                    hidden = maskCanvas->Pixels(sx, y) != clBlack;
                out.Hidden[at] = hidden;
            }
    }
    return result;
}

int TCustomImageList::Add(TBitmap* image, TBitmap* mask) {
    const int first = Count();
    // Cut raises on a null or empty bitmap, so it runs before the list is touched.
    std::vector<TImage> images = Cut(image, mask, clNone);
    FImages.insert(FImages.end(), images.begin(), images.end());
    Change();
    return first;
}

int TCustomImageList::AddMasked(TBitmap* image, TColor maskColor) {
    const int first = Count();
    std::vector<TImage> images = Cut(image, nullptr, maskColor);
    FImages.insert(FImages.end(), images.begin(), images.end());
    Change();
    return first;
}

void TCustomImageList::Insert(int index, TBitmap* image, TBitmap* mask) {
    CheckIndex(index, true);
    std::vector<TImage> images = Cut(image, mask, clNone);
    // A wide bitmap is cut in full, but just its first piece goes in.
    FImages.insert(FImages.begin() + index, images.front());
    Change();
}

void TCustomImageList::Replace(int index, TBitmap* image, TBitmap* mask) {
    CheckIndex(index, false);
    FImages[size_t(index)] = Cut(image, mask, clNone).front();
    Change();
}

void TCustomImageList::Delete(int index) {
    CheckIndex(index, false);
    FImages.erase(FImages.begin() + index);
    Change();
}

void TCustomImageList::Clear() {
    FImages.clear();
    Change();
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) {
    if (!canvas || index < 0 || index >= Count()) return;
    const TImage& image = FImages[size_t(index)];
    const TColor background = FBkColor == clNone ? clNone : ColorToRGB(FBkColor);
    const TColor blendWith = ColorToRGB(FBlendColor == clNone ? clHighlight : FBlendColor);
    const int blendPercent = FDrawingStyle == dsFocus ? 25 : FDrawingStyle == dsSelected ? 50 : 0;
    for (int row = 0; row < FHeight; ++row)
        for (int col = 0; col < FWidth; ++col) {
            const size_t at = size_t(row * FWidth + col);
            // dsTransparent draws through the mask even over a background colour.
            const bool hidden = image.Hidden[at];
            if (hidden && (background == clNone || FDrawingStyle == dsTransparent)) continue;
            TColor pixel = hidden ? background : image.Pixels[at];
            // Greying wins over blending, and both also apply to the background colour painted in
            // hidden pixels.
            if (!enabled) pixel = Greyed(pixel);
            else if (blendPercent) pixel = Blend(pixel, blendWith, blendPercent);
            canvas->SetPixels(x + col, y + row, pixel);
        }
}

void TCustomImageList::GetBitmap(int index, TBitmap* image) const {
    CheckIndex(index, false);
    if (!image) return;
    image->SetSize(FWidth, FHeight);
    const TImage& source = FImages[size_t(index)];
    TCanvas* canvas = image->Canvas();
    for (int row = 0; row < FHeight; ++row)
        for (int col = 0; col < FWidth; ++col) {
            const size_t at = size_t(row * FWidth + col);
            const bool hidden = source.Hidden[at];
            // A hidden pixel without a background colour comes out in its stored colour, such as
            // the key colour given to AddMasked, so the result does not show what the mask hides.
            canvas->SetPixels(col, row, hidden && FBkColor != clNone ? ColorToRGB(FBkColor) : source.Pixels[at]);
        }
}

void TCustomImageList::SetBkColor(TColor value) {
    if (value == FBkColor) return;
    FBkColor = value;
    Change();
}

void TCustomImageList::SetBlendColor(TColor value) {
    if (value == FBlendColor) return;
    FBlendColor = value;
    Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle value) {
    if (value == FDrawingStyle) return;
    FDrawingStyle = value;
    Change();
}

// An override has to call this version too, or OnChange no longer runs.
void TCustomImageList::Change() {
    if (OnChange) OnChange(this);
}
