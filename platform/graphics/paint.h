#pragma once
// Painting a coverage (a region in device coordinates) onto a device
// context's surface, pixel by pixel, with a pen mix or a raster operation.
// Cairo draws no such mixes, so every primitive ends here.
#include <cstdint>
#include <vector>

#include "platform/graphics/device_context.h"

namespace gdi {

// A tile of surface pixels repeated from Origin (device coordinates); a solid
// colour is a 1x1 tile. Pixels marked in Skip leave the destination alone.
struct TPaintSource {
    std::vector<uint32_t> Tile{0};
    std::vector<uint8_t> Skip;  // empty: nothing skipped
    int Width = 1;
    int Height = 1;
    TPoint Origin;

    static TPaintSource Solid(uint32_t pixel);
    bool IsSolid() const { return Width == 1 && Height == 1 && Skip.empty(); }
    uint32_t At(int x, int y) const { return Tile[IndexOf(x, y)]; }
    bool Skipped(int x, int y) const { return !Skip.empty() && Skip[IndexOf(x, y)]; }

private:
    size_t IndexOf(int x, int y) const {
        int u = (x - Origin.X) % Width;
        int v = (y - Origin.Y) % Height;
        if (u < 0) u += Width;
        if (v < 0) v += Height;
        return static_cast<size_t>(v) * Width + u;
    }
};

// The brush as the device context paints it: the current text and background
// colours for a monochrome pattern, the background colour (or nothing, in
// TRANSPARENT mode unless `opaqueGaps`) between hatch lines. False for a null brush.
bool BrushSource(const TDcObject& dc, const TBrushObject& brush, bool opaqueGaps, TPaintSource& source);

// Paints `coverage` (device coordinates, cut to the target's clip) with `source` mixed by `rop2`.
void PaintCoverage(const TDrawTarget& target, const TRegion& coverage, const TPaintSource& source, int rop2);
// The same on the surface alone, for a shape that reaches a printed page as
// a shape of its own (vector_page.h).
void PaintSurfaceOnly(const TDrawTarget& target, const TRegion& coverage, const TPaintSource& source, int rop2);

// The pen mix of pen P and destination D, on the colour bits.
uint32_t MixRop2(int rop2, uint32_t p, uint32_t d);

}  // namespace gdi
