#pragma once
// Loops of their own for the raster operations that masks, skins and shaped
// fills use (SRCCOPY with a conversion, SRCPAINT, SRCAND, SRCINVERT,
// NOTSRCCOPY, D & ~S, MERGECOPY, PATINVERT and S ? P : D), for unscaled
// transfers. They give the same pixels as the general per-pixel path.
#include <cstdint>
#include <vector>

#include "platform/graphics/internal/objects.h"
#include "platform/graphics/internal/paint.h"

namespace gdi {

struct TRasterRun {
    TBitmapObject* Dest = nullptr;
    TPoint DestOffset;                      // surface pixel = device point + offset
    const TBitmapObject* Source = nullptr;  // null when the operation takes no source
    TPoint SourceDelta;                     // source surface pixel = destination device point + delta
    uint8_t Table = 0;
    // Conversions between monochrome and colour surfaces.
    uint32_t ZeroPixel = 0;                 // a black monochrome bit on a colour destination
    uint32_t OnePixel = 0;                  // a white one
    uint32_t SourceBk = 0;                  // the colour source pixel that becomes white on a monochrome destination
    const TPaintSource* Pattern = nullptr;  // for the operations that take the brush
};

// Whether a loop of its own exists for the table.
bool HasRasterLoop(uint8_t table);
// Runs the loop over the rectangles (device coordinates); false when there
// is no loop for the table or the loops are switched off.
bool RunRasterLoop(const TRasterRun& run, const std::vector<TRect>& rects);
// Off sends every transfer down the general path: for tests that compare both.
void SetRasterLoopsEnabled(bool enabled);

}  // namespace gdi
