/*
 * Converts colour values for drawing and keeps a single bitmap alive for the whole program, so a
 * GetCheckerBitmap call repaints the pixels an earlier caller may still hold.
 */
#include "lib/drawing/draw_colors.h"

#include <memory>
#include <cstdint>

#include "platform/graphics/bitmap.h"

namespace {}  // namespace

TColor PaletteColor(TColor color) {
    if (color < 0) return color;
    // The mask drops an existing high byte first: 0x000080FF becomes 0x020080FF.
    return static_cast<TColor>((color & 0xFFFFFF) | 0x02000000);
}

COLORREF ColorRgb(TColor color) { return static_cast<COLORREF>(ColorToRGB(color)) & 0xFFFFFF; }

TBitmap* GetCheckerBitmap(TColor color) {
    static const std::unique_ptr<TBitmap> checker = [] {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(8, 8);
        return bitmap;
    }();
    const COLORREF rgb = ColorRgb(color);
    // Scan lines hold 0x00RRGGBB; COLORREF is 0x00BBGGRR.
    const uint32_t pixel = (GetRValue(rgb) << 16) | (GetGValue(rgb) << 8) | GetBValue(rgb);
    for (int y = 0; y < 8; ++y) {
        uint32_t* row = checker->ScanLine(y);
        for (int x = 0; x < 8; ++x) row[x] = ((x ^ y) & 1) == 0 ? 0xFFFFFFu : pixel;
    }
    return checker.get();
}
