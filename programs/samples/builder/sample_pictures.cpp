/*
 * Draws each picture on a bitmap in memory and stores it in the given package under its number.
 * Badges and backdrops are finished once stored, while the frame skin goes on to set corner sizes
 * and regions on the stored image. Everything is computed from sizes and numbers, so the builder
 * needs no picture files.
 */
#include "programs/samples/builder/sample_pictures.h"

#include <algorithm>
#include <array>
#include <string>

#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/regions.h"
#include "programs/common/system_pictures.h"

namespace {

constexpr TColor BadgePaper = TColor(0xFFFFFF);

// One row of the frame skin's title strip, darker towards the bottom.
TColor TitleShade(int row, int height) {
    // Falls from 90 in the first row to 23 in the last of 28, as 27 * 70 / 28 is 67. The brightest
    // part is then 0x50 + 90 = 170, which still fits in a byte, so no part spills into its
    // neighbour.
    const int lift = 90 - row * 70 / height;
    return TColor(((0x50 + lift) << 16) | ((0x38 + lift) << 8) | (0x28 + lift));
}

}  // namespace

void AddBadge(TQzPkgImages& package, Integer id, int size) {
    static const TColor Inks[] = {TColor(0x2060C0), TColor(0x20A040), TColor(0xC04020),
                                  TColor(0x8030A0), TColor(0x008080), TColor(0xA08000)};
    TBitmap bitmap;
    bitmap.SetSize(size, size);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(BadgePaper);
    canvas.FillRect(TRect{0, 0, size, size});
    // Six inks are used in turn, so 2 and 14 share one and the number tells them apart.
    canvas.Brush()->SetColor(Inks[static_cast<size_t>(id) % std::size(Inks)]);
    canvas.Ellipse(1, 1, size - 1, size - 1);
    canvas.Font()->SetColor(clWhite);
    canvas.Font()->SetSize(size / 3);
    const String number = std::to_string(id);
    // Centres the number by its measured size, which is why the font size is set before: 8 for a
    // badge of 24, 13 for one of 40.
    canvas.TextOut((size - canvas.TextWidth(number)) / 2, (size - canvas.TextHeight(number)) / 2, number);
    StorePackageBitmap(package, id, bitmap);
}

void AddBackdrop(TQzPkgImages& package, Integer id, int width, int height) {
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    TCanvas& canvas = *bitmap.Canvas();
    // From a warm light grey at the top to a slightly deeper one below.
    for (int row = 0; row < height; ++row) {
        // Spreads a fall of 28 over the rows: with 250 rows it is 0 at the top, 13 in row 124 and
        // 28 in row 249. The max avoids a division by zero for a single row.
        const int fall = row * 28 / std::max(height - 1, 1);
        canvas.Brush()->SetColor(TColor(((0xE4 - fall) << 16) | ((0xE8 - fall) << 8) | (0xEC - fall)));
        canvas.FillRect(TRect{0, row, width, row + 1});
    }
    // Faint diagonal lines, a paper texture.
    canvas.Pen()->SetColor(TColor(0xC8CCD0));
    // Each line climbs `height` to the right, so the first ones start left of the picture to cover
    // its upper left part as well.
    for (int x = -height; x < width; x += 12) {
        canvas.MoveTo(x, height);
        canvas.LineTo(x + height, 0);
    }
    StorePackageBitmap(package, id, bitmap);
}

void AddFrameSkin(TQzPkgImages& package, Integer id) {
    constexpr int Size = 96, Title = 28, Rim = 4, Corner = 24, Round = 18;
    TBitmap bitmap;
    bitmap.SetSize(Size, Size);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(TColor(0x403020));
    canvas.FillRect(TRect{0, 0, Size, Size});
    for (int row = 0; row < Title; ++row) {
        canvas.Brush()->SetColor(TitleShade(row, Title));
        canvas.FillRect(TRect{0, row, Size, row + 1});
    }
    // A light edge outside and a dark one along the content, as on a raised frame.
    canvas.Brush()->SetStyle(bsClear);
    canvas.Pen()->SetColor(TColor(0xC0A890));
    canvas.RoundRect(0, 0, Size, Size, Round, Round);
    canvas.Pen()->SetColor(TColor(0x201810));
    // The right and bottom edges are exclusive, so this line runs through pixels 3 to 92 across
    // and 27 to 92 down, just outside the inner region set below. The clear brush keeps it from
    // painting over the title strip.
    canvas.Rectangle(Rim - 1, Title - 1, Size - Rim + 1, Size - Rim + 1);
    TQzPkgImagesImage& image = StorePackageBitmap(package, id, bitmap);
    image.SetSkin(true);
    for (int corner = 0; corner < TQzPkgImagesImage::SkinCornerCount; ++corner)
        image.SetSkinCorner(static_cast<TQzPkgImagesImage::TSkinCorner>(corner), Corner);
    // Replaces the 24 the loop has just set: the upper corners need 28 + 4 = 32 to hold the whole
    // title strip, so these calls have to follow the loop.
    image.SetSkinCorner(TQzPkgImagesImage::scLeftTopHeight, Title + Rim);
    image.SetSkinCorner(TQzPkgImagesImage::scRightTopHeight, Title + Rim);
    const TRegionHandle outline(CreateRoundRectRgn(0, 0, Size + 1, Size + 1, Round, Round));
    image.SetRegion(outline.Get());
    // Leaves 88 by 64 pixels in the middle for the content.
    const TRegionHandle inside(CreateRectRgn(Rim, Title, Size - Rim, Size - Rim));
    image.SetInnerRegion(inside.Get());
}
