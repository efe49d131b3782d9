#include "lib/panels/panel_paint_bitmaps.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace {

// A few sizes (a form's client area, its panels) and paints nested a few
// deep; the longest kept goes first.
constexpr size_t MaxKeptPanelBitmaps = 4;

constexpr uint32_t WhitePixel = 0xFFFFFF;

std::vector<std::unique_ptr<TBitmap>>& KeptPanelBitmaps() {
    thread_local std::vector<std::unique_ptr<TBitmap>> kept;
    return kept;
}

}  // namespace

TPanelPaintBitmap::TPanelPaintBitmap(int width, int height) {
    std::vector<std::unique_ptr<TBitmap>>& kept = KeptPanelBitmaps();
    const auto sized = std::find_if(kept.begin(), kept.end(), [&](const std::unique_ptr<TBitmap>& bitmap) {
        return bitmap->Width() == width && bitmap->Height() == height;
    });
    if (sized != kept.end()) {
        FBitmap = std::move(*sized);
        kept.erase(sized);
        for (int y = 0; y < height; ++y) std::fill_n(FBitmap->ScanLine(y), width, WhitePixel);
        return;
    }
    FBitmap = std::make_unique<TBitmap>();
    FBitmap->SetSize(width, height);
}

TPanelPaintBitmap::~TPanelPaintBitmap() {
    std::vector<std::unique_ptr<TBitmap>>& kept = KeptPanelBitmaps();
    kept.push_back(std::move(FBitmap));
    if (kept.size() > MaxKeptPanelBitmaps) kept.erase(kept.begin());
}
