#include "programs/gridtour/builder/frame_skins.h"

#include <cstdint>

#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/regions.h"
#include "programs/common/system_pictures.h"

namespace {

// `percent` of the way from `from` to `to`, channel by channel.
TColor SkinBlend(TColor from, TColor to, int percent) {
    uint32_t mixed = 0;
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((static_cast<uint32_t>(from) >> shift) & 0xFF);
        const int b = static_cast<int>((static_cast<uint32_t>(to) >> shift) & 0xFF);
        mixed |= static_cast<uint32_t>(a + (b - a) * percent / 100) << shift;
    }
    return TColor(mixed);
}

// A square skin of `size` pixels whose corners stay as drawn and whose
// edges stretch; the band of `title` pixels under the rim stretches only
// sideways.
void AddBandedSkin(TQzPkgImages& package, Integer id, TColor face, TColor accent, int size, int title) {
    constexpr int Rim = 3, Corner = 16, Round = 14;
    TBitmap bitmap;
    bitmap.SetSize(size, size);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(SkinBlend(accent, face, 40));
    canvas.FillRect(TRect{0, 0, size, size});
    // The band fades from a light tint of the accent into the face, so the
    // title's ink reads on it.
    for (int row = 0; row < title; ++row) {
        canvas.Brush()->SetColor(SkinBlend(SkinBlend(accent, TColor(0xFFFFFF), 55), face, row * 100 / title));
        canvas.FillRect(TRect{Rim, row + Rim, size - Rim, row + Rim + 1});
    }
    canvas.Brush()->SetColor(face);
    canvas.FillRect(TRect{Rim, title + Rim, size - Rim, size - Rim});
    canvas.Brush()->SetStyle(bsClear);
    canvas.Pen()->SetColor(accent);
    canvas.RoundRect(0, 0, size, size, Round, Round);
    TQzPkgImagesImage& image = StorePackageBitmap(package, id, bitmap);
    image.SetSkin(true);
    for (int corner = 0; corner < TQzPkgImagesImage::SkinCornerCount; ++corner)
        image.SetSkinCorner(static_cast<TQzPkgImagesImage::TSkinCorner>(corner), Corner);
    image.SetSkinCorner(TQzPkgImagesImage::scLeftTopHeight, title + Rim);
    image.SetSkinCorner(TQzPkgImagesImage::scRightTopHeight, title + Rim);
    const TRegionHandle outline(CreateRoundRectRgn(0, 0, size + 1, size + 1, Round, Round));
    image.SetRegion(outline.Get());
    const TRegionHandle inside(CreateRectRgn(Rim, title + Rim, size - Rim, size - Rim));
    image.SetInnerRegion(inside.Get());
}

}  // namespace

void AddPickerSkin(TQzPkgImages& package, Integer id, TColor face, TColor accent) {
    AddBandedSkin(package, id, face, accent, 64, PickerSkinTitleHeight);
}

void AddMainFrameSkin(TQzPkgImages& package, Integer id, TColor face, TColor accent, bool active) {
    // An inactive window's accent fades halfway into gray.
    const TColor shown = active ? accent : SkinBlend(accent, TColor(0xA0A0A0), 60);
    AddBandedSkin(package, id, face, shown, 96, MainFrameTitleHeight - 3);
}

void AddDropArrow(TQzPkgImages& package, Integer id, TColor ink) {
    // The bottom-left pixel's colour is the one left transparent.
    constexpr TColor Key = TColor(0xFF00FF);
    constexpr int Size = 13;
    TBitmap bitmap;
    bitmap.SetSize(Size, Size);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(Key);
    canvas.FillRect(TRect{0, 0, Size, Size});
    canvas.Pen()->SetColor(ink);
    canvas.Brush()->SetColor(ink);
    const TPoint arrow[] = {{2, 4}, {10, 4}, {6, 8}};
    canvas.Polygon(arrow);
    StorePackageBitmap(package, id, bitmap);
}
