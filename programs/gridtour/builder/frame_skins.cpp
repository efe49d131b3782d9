#include "programs/gridtour/builder/picker_skin.h"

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
TColor PickerBlend(TColor from, TColor to, int percent) {
    uint32_t mixed = 0;
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((static_cast<uint32_t>(from) >> shift) & 0xFF);
        const int b = static_cast<int>((static_cast<uint32_t>(to) >> shift) & 0xFF);
        mixed |= static_cast<uint32_t>(a + (b - a) * percent / 100) << shift;
    }
    return TColor(mixed);
}

}  // namespace

void AddPickerSkin(TQzPkgImages& package, Integer id, TColor face, TColor accent) {
    constexpr int Size = 64, Rim = 3, Corner = 16, Round = 14;
    constexpr int Title = PickerSkinTitleHeight;
    TBitmap bitmap;
    bitmap.SetSize(Size, Size);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(PickerBlend(accent, face, 40));
    canvas.FillRect(TRect{0, 0, Size, Size});
    // The band fades from a light tint of the accent into the face, so the
    // title's ink reads on it.
    for (int row = 0; row < Title; ++row) {
        canvas.Brush()->SetColor(PickerBlend(PickerBlend(accent, TColor(0xFFFFFF), 55), face, row * 100 / Title));
        canvas.FillRect(TRect{Rim, row + Rim, Size - Rim, row + Rim + 1});
    }
    canvas.Brush()->SetColor(face);
    canvas.FillRect(TRect{Rim, Title + Rim, Size - Rim, Size - Rim});
    canvas.Brush()->SetStyle(bsClear);
    canvas.Pen()->SetColor(accent);
    canvas.RoundRect(0, 0, Size, Size, Round, Round);
    TQzPkgImagesImage& image = StorePackageBitmap(package, id, bitmap);
    image.SetSkin(true);
    for (int corner = 0; corner < TQzPkgImagesImage::SkinCornerCount; ++corner)
        image.SetSkinCorner(static_cast<TQzPkgImagesImage::TSkinCorner>(corner), Corner);
    image.SetSkinCorner(TQzPkgImagesImage::scLeftTopHeight, Title + Rim);
    image.SetSkinCorner(TQzPkgImagesImage::scRightTopHeight, Title + Rim);
    const TRegionHandle outline(CreateRoundRectRgn(0, 0, Size + 1, Size + 1, Round, Round));
    image.SetRegion(outline.Get());
    const TRegionHandle inside(CreateRectRgn(Rim, Title + Rim, Size - Rim, Size - Rim));
    image.SetInnerRegion(inside.Get());
}
