#include "lib/panels/panel_paint_bitmaps.h"

#include <algorithm>
#include <cstdint>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/bitmap_surface.h"

namespace {

// A few sizes (a form's client area, its panels) and paints nested a few
// deep; the longest kept goes first.
constexpr size_t MaxKeptPanelBitmaps = 4;

constexpr uint32_t WhitePixel = 0xFFFFFF;

std::vector<std::unique_ptr<TBitmap>>& KeptPanelBitmaps() {
    thread_local std::vector<std::unique_ptr<TBitmap>> kept;
    return kept;
}

// The runs [from, to) of row `y` that no rectangle of `kept` (sorted by
// their left edges) holds.
std::vector<std::pair<int, int>> OpenRuns(const std::vector<TRect>& kept, int y, int width) {
    std::vector<std::pair<int, int>> runs;
    int x = 0;
    for (const TRect& r : kept) {
        if (y < r.Top || y >= r.Bottom) continue;
        if (r.Left > x) runs.emplace_back(x, r.Left);
        x = std::max(x, r.Right);
    }
    if (x < width) runs.emplace_back(x, width);
    return runs;
}

// Whites the bitmap outside `untouched`. The pixels are reached once, and
// the rows between two rectangle edges share their runs.
void WhitenOutside(TBitmap& bitmap, const std::vector<TRect>& untouched) {
    const TSurfacePixels pixels = GetSurfacePixels(bitmap.Handle());
    std::vector<TRect> kept;
    std::vector<int> edges{0, pixels.Height};
    for (const TRect& r : untouched) {
        TRect inside;
        if (!IntersectRect(inside, r, TRect{0, 0, pixels.Width, pixels.Height})) continue;
        kept.push_back(inside);
        edges.push_back(inside.Top);
        edges.push_back(inside.Bottom);
    }
    std::sort(kept.begin(), kept.end(), [](const TRect& a, const TRect& b) { return a.Left < b.Left; });
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    for (size_t band = 0; band + 1 < edges.size(); ++band) {
        const auto runs = OpenRuns(kept, edges[band], pixels.Width);
        for (int y = edges[band]; y < edges[band + 1]; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(pixels.Bits + size_t(y) * size_t(pixels.Stride));
            for (const auto& [from, to] : runs) std::fill(row + from, row + to, WhitePixel);
        }
    }
}

}  // namespace

TPanelPaintBitmap::TPanelPaintBitmap(int width, int height, const std::vector<TRect>& untouched) {
    std::vector<std::unique_ptr<TBitmap>>& kept = KeptPanelBitmaps();
    const auto sized = std::find_if(kept.begin(), kept.end(), [&](const std::unique_ptr<TBitmap>& bitmap) {
        return bitmap->Width() == width && bitmap->Height() == height;
    });
    if (sized != kept.end()) {
        FBitmap = std::move(*sized);
        kept.erase(sized);
        WhitenOutside(*FBitmap, untouched);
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
