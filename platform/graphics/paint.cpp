/*
 * Paints a region of a surface with a brush. BrushSource turns a brush and the context's colours
 * into a small tile of pixels, and PaintCoverage or PaintSurfaceOnly passes that to PaintArea.
 * There the region is clipped, and the work is either queued on a page whose pixels are deferred
 * or done at once by PaintPixels, which picks a solid fill, a tile copy or a pixel-by-pixel mix.
 * PaintCoverage also carries the result to the vector page behind the surface, if there is one.
 * Rectangles are in device coordinates until the target's offset moves them to the surface.
 */
#include "platform/graphics/paint.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/vector_page.h"

namespace gdi {

namespace {

// The 8x8 hatch patterns, relative to the brush origin.
bool HatchBit(int hatch, int u, int v) {
    switch (hatch) {
        case HS_HORIZONTAL: return v == 0;
        case HS_VERTICAL: return u == 0;
        case HS_FDIAGONAL: return u == v;
        // Runs from (7, 0) down to (0, 7), the mirror image of the u == v diagonal.
        case HS_BDIAGONAL: return u + v == 7;
        case HS_CROSS: return u == 0 || v == 0;
        case HS_DIAGCROSS: return u == v || u + v == 7;
        default: return false;
    }
}

// The general path: op gets the source pixel and the one already there. Its top byte is discarded
// and replaced by the surface's fill bits, so an inverting op cannot spoil the alpha: on sfARGB,
// ~0xFFFFFFFF is 0 and is stored as 0xFF000000.
template <class Op>
void PaintRects(const TDrawTarget& target, const std::vector<TRect>& rects, const TPaintSource& source, Op op) {
    TBitmapObject& surface = *target.Surface;
    const uint32_t fill = surface.FillBits();
    const TPoint off = target.Offset;
    for (const TRect& r : rects) {
        for (int y = r.Top; y < r.Bottom; ++y) {
            // The surface pixel of device x is at x + off.X.
            uint32_t* row = surface.Row(y + off.Y);
            if (source.IsSolid()) {
                const uint32_t p = source.Tile[0];
                for (int x = r.Left; x < r.Right; ++x) row[x + off.X] = (op(p, row[x + off.X]) & 0xFFFFFF) | fill;
            } else {
                for (int x = r.Left; x < r.Right; ++x) {
                    // A skipped pixel keeps what was there, whatever op is.
                    if (source.Skipped(x, y)) continue;
                    row[x + off.X] = (op(source.At(x, y), row[x + off.X]) & 0xFFFFFF) | fill;
                }
            }
        }
    }
}

// A pattern copied as it is: each tile row is laid out once along the rect
// and copied to every row that shows it.
void PaintTiles(const TDrawTarget& target, const std::vector<TRect>& rects, const TPaintSource& source) {
    TBitmapObject& surface = *target.Surface;
    const uint32_t fill = surface.FillBits();
    const TPoint off = target.Offset;
    // The remainder of a negative value is negative in C++, so the size is added back: -3 with
    // size 8 gives 5, not -3.
    const auto wrap = [](int value, int size) { return ((value % size) + size) % size; };
    std::vector<uint32_t> span;
    for (const TRect& r : rects) {
        span.resize(static_cast<size_t>(r.Width()));
        const int firstU = wrap(r.Left - source.Origin.X, source.Width);
        // Visits each tile row once, stopping early if the rect is shorter than the tile. With Top
        // 10, Bottom 30 and a tile 8 high, y0 runs from 10 to 17, and y0 = 10 is copied to rows
        // 10, 18 and 26.
        for (int y0 = r.Top; y0 < std::min(r.Bottom, r.Top + source.Height); ++y0) {
            const uint32_t* tileRow = &source.Tile[static_cast<size_t>(wrap(y0 - source.Origin.Y, source.Height)) *
                                                   static_cast<size_t>(source.Width)];
            for (int i = 0, u = firstU; i < r.Width(); ++i) {
                span[static_cast<size_t>(i)] = (tileRow[u] & 0xFFFFFF) | fill;
                if (++u == source.Width) u = 0;
            }
            for (int y = y0; y < r.Bottom; y += source.Height)
                std::memcpy(surface.Row(y + off.Y) + (r.Left + off.X), span.data(), sizeof(uint32_t) * span.size());
        }
    }
}

}  // namespace

TPaintSource TPaintSource::Solid(uint32_t pixel) {
    TPaintSource s;
    s.Tile = {pixel};
    return s;
}

// Returns false for styles it cannot paint, BS_NULL among them, leaving source with just the brush
// origin set. With opaqueGaps, a hatch's gaps get the background colour even in TRANSPARENT mode.
bool BrushSource(const TDcObject& dc, const TBrushObject& brush, bool opaqueGaps, TPaintSource& source) {
    const TDcState& state = dc.State();
    source = TPaintSource();
    source.Origin = state.BrushOrg;
    switch (brush.Style) {
        case BS_SOLID: source.Tile = {dc.Pixel(brush.CurrentColor())}; return true;
        case BS_HATCHED: {
            const uint32_t line = dc.Pixel(brush.Color);
            const uint32_t gap = dc.Pixel(state.BkColor);
            const bool skipGaps = !opaqueGaps && state.BkMode == TRANSPARENT;
            source.Width = source.Height = 8;
            source.Tile.assign(64, 0);
            // Skip stays empty when the gaps are painted, and PaintPixels takes that as leave to
            // copy whole tile rows.
            if (skipGaps) source.Skip.assign(64, 0);
            for (int v = 0; v < 8; ++v) {
                for (int u = 0; u < 8; ++u) {
                    const bool on = HatchBit(brush.Hatch, u, v);
                    source.Tile[v * 8 + u] = on ? line : gap;
                    if (skipGaps) source.Skip[v * 8 + u] = !on;
                }
            }
            return true;
        }
        case BS_PATTERN: {
            source.Width = brush.PatternWidth;
            source.Height = brush.PatternHeight;
            // A copy, so the recolouring below leaves the brush as it was and the next context can
            // apply its own colours.
            source.Tile = brush.Pattern;
            const bool mono = dc.MonoSurface();
            if (brush.PatternMono) {
                const uint32_t zero = dc.Pixel(state.TextColor);
                const uint32_t one = dc.Pixel(state.BkColor);
                // Zero becomes the text colour and anything else the background colour.
                for (uint32_t& p : source.Tile) p = p ? one : zero;
            } else if (mono) {
                for (uint32_t& p : source.Tile) p = MonoPixel(p);
            }
            return true;
        }
        default: return false;
    }
}

// Works on all 32 bits, so complements also set the top byte, which PaintRects masks off. For
// example, R2_MASKPENNOT with p = 0xFF00FF and d = 0x0000FF gives 0xFF0000. An unknown mode leaves
// the destination as it is.
uint32_t MixRop2(int rop2, uint32_t p, uint32_t d) {
    switch (rop2) {
        case R2_BLACK: return 0;
        case R2_NOTMERGEPEN: return ~(p | d);
        case R2_MASKNOTPEN: return ~p & d;
        case R2_NOTCOPYPEN: return ~p;
        case R2_MASKPENNOT: return p & ~d;
        case R2_NOT: return ~d;
        case R2_XORPEN: return p ^ d;
        case R2_NOTMASKPEN: return ~(p & d);
        case R2_MASKPEN: return p & d;
        case R2_NOTXORPEN: return ~(p ^ d);
        case R2_NOP: return d;
        case R2_MERGENOTPEN: return ~p | d;
        case R2_COPYPEN: return p;
        case R2_MERGEPENNOT: return p | ~d;
        case R2_MERGEPEN: return p | d;
        case R2_WHITE: return 0xFFFFFFFF;
        default: return d;
    }
}

namespace {

void PaintPixels(const TDrawTarget& target, const std::vector<TRect>& rects, const TPaintSource& source, int rop2) {
    switch (rop2) {
        case R2_COPYPEN: {
            if (source.IsSolid()) {
                // The common case: plain fills run at memory speed.
                // One row is filled, the others copied from it.
                TBitmapObject& surface = *target.Surface;
                const uint32_t p = (source.Tile[0] & 0xFFFFFF) | surface.FillBits();
                for (const TRect& r : rects) {
                    // The first row is written before the loop looks at Bottom, so each rect must
                    // have at least one row.
                    uint32_t* first = surface.Row(r.Top + target.Offset.Y) + (r.Left + target.Offset.X);
                    std::fill_n(first, r.Width(), p);
                    for (int y = r.Top + 1; y < r.Bottom; ++y)
                        std::memcpy(surface.Row(y + target.Offset.Y) + (r.Left + target.Offset.X), first,
                                    sizeof(uint32_t) * r.Width());
                }
                return;
            }
            if (source.Skip.empty()) {
                PaintTiles(target, rects, source);
                return;
            }
            // Reached only by patterns with gaps, which must be tested pixel by pixel.
            PaintRects(target, rects, source, [](uint32_t p, uint32_t) { return p; });
            return;
        }
        case R2_XORPEN: PaintRects(target, rects, source, [](uint32_t p, uint32_t d) { return p ^ d; }); return;
        case R2_NOT: PaintRects(target, rects, source, [](uint32_t, uint32_t d) { return ~d; }); return;
        default:
            PaintRects(target, rects, source, [rop2](uint32_t p, uint32_t d) { return MixRop2(rop2, p, d); });
            return;
    }
}

void PaintArea(const TDrawTarget& target, const TRegion& coverage, const TPaintSource& source, int rop2, bool toPage) {
    // Called ahead of the early returns, so it runs even when nothing will be painted.
    if (TDrawingFault fault = DrawingFault()) fault();
    if (target.Empty() || rop2 == R2_NOP) return;
    TRegion area = coverage;
    area.Intersect(target.Clip);
    if (area.Empty()) return;
    const std::vector<TRect> rects = area.Rects();
    // Such a fill doesn't depend on the pixels beneath it, which is what allows it to wait.
    const bool plainFill = rop2 == R2_COPYPEN && source.IsSolid();
    if (plainFill && target.Surface->PixelsDeferred()) {
        // Everything is captured by value, as the draw may run long after this call. The clip is
        // left empty because the rects are already clipped and PaintPixels never looks at it.
        target.Surface->Defer([rects, offset = target.Offset, pixel = source.Tile[0]](TBitmapObject& surface) {
            PaintPixels(TDrawTarget{&surface, offset, {}}, rects, TPaintSource::Solid(pixel), R2_COPYPEN);
        });
    } else {
        // On a page that is still deferred, the first Row call whites it and runs the waiting
        // fills, so this paint lands on top of them in the right order.
        PaintPixels(target, rects, source, rop2);
    }
    if (!toPage || !OnVectorPage(target.Surface)) return;
    // A plain fill is a shape on the page; a pattern or a mix with what is
    // there is what the surface now shows.
    if (plainFill) FillOnPage(*target.Surface, rects, target.Offset, source.Tile[0]);
    else CopyToPage(*target.Surface, rects, target.Offset);
}

}  // namespace

void PaintCoverage(const TDrawTarget& target, const TRegion& coverage, const TPaintSource& source, int rop2) {
    PaintArea(target, coverage, source, rop2, true);
}

// Leaves the vector page untouched, so anything that should also appear there has to be drawn on
// it separately.
void PaintSurfaceOnly(const TDrawTarget& target, const TRegion& coverage, const TPaintSource& source, int rop2) {
    PaintArea(target, coverage, source, rop2, false);
}

}  // namespace gdi
