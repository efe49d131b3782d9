/*
 * Runs the ternary raster operations that have a compiled loop of their own. RunRasterLoop picks
 * the operation from the truth table, WithConversion picks the colour conversion and the brush
 * kind, and Loop walks the rectangles row by row. These choices are template parameters, so they
 * are made once per run and not per pixel. A false result means that nothing was drawn.
 */
#include "platform/graphics/internal/raster_loops.h"

#include <atomic>

namespace gdi {

namespace {

// Relaxed order is enough, as the flag guards no other data.
std::atomic<bool> loopsEnabled{true};

enum TConversion { cvPlain, cvFromMono, cvToMono };

template <TConversion Kind>
struct TConvert {
    // Zero and One replace the black and white pixels of a monochrome source. Bk is compared with
    // a pixel whose top byte is cleared, so its own top byte must be zero to match.
    uint32_t Zero, One, Bk;
    uint32_t operator()(uint32_t p) const {
        if constexpr (Kind == cvFromMono) return (p & 0xFFFFFF) ? One : Zero;
        else if constexpr (Kind == cvToMono) return (p & 0xFFFFFF) == Bk ? 0xFFFFFFu : 0u;
        else return p & 0xFFFFFF;
    }
};

// The truth tables with loops of their own, as operations on P, S and D.
struct TOpCopy {
    static uint32_t Do(uint32_t, uint32_t s, uint32_t) { return s; }
};
struct TOpPaint {
    static uint32_t Do(uint32_t, uint32_t s, uint32_t d) { return s | d; }
};
struct TOpAnd {
    static uint32_t Do(uint32_t, uint32_t s, uint32_t d) { return s & d; }
};
struct TOpInvert {
    static uint32_t Do(uint32_t, uint32_t s, uint32_t d) { return s ^ d; }
};
struct TOpNotCopy {
    // The complement also flips the top byte; the loops mask it off before storing.
    static uint32_t Do(uint32_t, uint32_t s, uint32_t) { return ~s; }
};
struct TOpAndNot {
    static uint32_t Do(uint32_t, uint32_t s, uint32_t d) { return d & ~s; }
};
struct TOpMerge {
    static uint32_t Do(uint32_t p, uint32_t s, uint32_t) { return p & s; }
};
struct TOpPatInvert {
    static uint32_t Do(uint32_t p, uint32_t, uint32_t d) { return p ^ d; }
};
// Takes the brush where source bits are set and keeps the destination elsewhere. Feeding the
// columns P = 0xF0, S = 0xCC and D = 0xAA into an operation yields its table: here 0xC0 | 0x22 =
// 0xE2.
struct TOpBrushWhereSet {
    static uint32_t Do(uint32_t p, uint32_t s, uint32_t d) { return (s & p) | (~s & d); }
};

// One row with a solid brush; the pointers do not alias (an in-place
// transfer takes RowInPlace), which lets the compiler vectorise the loop.
template <class Op, bool WithSource, TConversion Kind>
void SolidRow(uint32_t* __restrict d, const uint32_t* __restrict s, int count, TConvert<Kind> convert, uint32_t p,
              uint32_t fill) {
    for (int i = 0; i < count; ++i) {
        uint32_t sv = 0;
        if constexpr (WithSource) sv = convert(s[i]);
        d[i] = (Op::Do(p, sv, d[i]) & 0xFFFFFF) | fill;
    }
}

// The same steps as SolidRow without the promise that d and s differ, which a transfer onto its
// own pixels would break.
template <class Op, bool WithSource, TConversion Kind>
void RowInPlace(uint32_t* d, const uint32_t* s, int count, TConvert<Kind> convert, uint32_t p, uint32_t fill) {
    for (int i = 0; i < count; ++i) {
        uint32_t sv = 0;
        if constexpr (WithSource) sv = convert(s[i]);
        d[i] = (Op::Do(p, sv, d[i]) & 0xFFFFFF) | fill;
    }
}

template <class Op, bool WithSource, TConversion Kind, bool SolidPattern>
void Loop(const TRasterRun& run, const std::vector<TRect>& rects) {
    const TConvert<Kind> convert{run.ZeroPixel, run.OnePixel, run.SourceBk};
    const uint32_t fill = run.Dest->FillBits();
    const uint32_t solid = run.Pattern ? run.Pattern->Tile[0] : 0;
    // The rectangles must be clipped to both surfaces already, as no row or column is checked
    // here.
    for (const TRect& r : rects) {
        for (int y = r.Top; y < r.Bottom; ++y) {
            uint32_t* d = run.Dest->Row(y + run.DestOffset.Y) + run.DestOffset.X;
            const uint32_t* s = nullptr;
            // The row pointer is shifted so that x indexes source and destination alike: with
            // SourceDelta.X = -3, column 10 of a rectangle reads source column 7.
            if constexpr (WithSource) s = run.Source->Row(y + run.SourceDelta.Y) + run.SourceDelta.X;
            if constexpr (SolidPattern) {
                const uint32_t* from = WithSource ? s + r.Left : nullptr;
                // Only rows that coincide exactly are caught. Rows that overlap with a shift must
                // not reach this branch, as SolidRow assumes no aliasing.
                if (from == d + r.Left)
                    RowInPlace<Op, WithSource, Kind>(d + r.Left, from, r.Width(), convert, solid, fill);
                else SolidRow<Op, WithSource, Kind>(d + r.Left, from, r.Width(), convert, solid, fill);
            } else {
                for (int x = r.Left; x < r.Right; ++x) {
                    uint32_t sv = 0;
                    if constexpr (WithSource) sv = convert(s[x]);
                    // The tile is looked up by rectangle coordinates, without DestOffset.
                    const uint32_t pv = run.Pattern ? run.Pattern->At(x, y) : 0;
                    d[x] = (Op::Do(pv, sv, d[x]) & 0xFFFFFF) | fill;
                }
            }
        }
    }
}

template <class Op, bool WithSource>
void WithConversion(const TRasterRun& run, const std::vector<TRect>& rects) {
    const bool solid = !run.Pattern || run.Pattern->IsSolid();
    // Without a source the first test settles the condition, so run.Source may be null. When both
    // surfaces are monochrome or both are colour, pixels need no conversion.
    if (!WithSource || (run.Source->Mono() == run.Dest->Mono())) {
        if (solid) Loop<Op, WithSource, cvPlain, true>(run, rects);
        else Loop<Op, WithSource, cvPlain, false>(run, rects);
    } else if (run.Source->Mono()) {
        if (solid) Loop<Op, WithSource, cvFromMono, true>(run, rects);
        else Loop<Op, WithSource, cvFromMono, false>(run, rects);
    } else {
        if (solid) Loop<Op, WithSource, cvToMono, true>(run, rects);
        else Loop<Op, WithSource, cvToMono, false>(run, rects);
    }
}

}  // namespace

// Must list the same tables as RunRasterLoop. The enabled flag is not consulted, so true here does
// not promise that a run is carried out.
bool HasRasterLoop(uint8_t table) {
    switch (table) {
        case 0xCC:
        case 0xEE:
        case 0x88:
        case 0x66:
        case 0x33:
        case 0x22:
        case 0xC0:
        case 0x5A:
        case 0xE2: return true;
        default: return false;
    }
}

bool RunRasterLoop(const TRasterRun& run, const std::vector<TRect>& rects) {
    if (!loopsEnabled.load(std::memory_order_relaxed)) return false;
    switch (run.Table) {
        case 0xCC: WithConversion<TOpCopy, true>(run, rects); return true;
        case 0xEE: WithConversion<TOpPaint, true>(run, rects); return true;
        case 0x88: WithConversion<TOpAnd, true>(run, rects); return true;
        case 0x66: WithConversion<TOpInvert, true>(run, rects); return true;
        case 0x33: WithConversion<TOpNotCopy, true>(run, rects); return true;
        case 0x22: WithConversion<TOpAndNot, true>(run, rects); return true;
        case 0xC0: WithConversion<TOpMerge, true>(run, rects); return true;
        case 0xE2: WithConversion<TOpBrushWhereSet, true>(run, rects); return true;
        case 0x5A: WithConversion<TOpPatInvert, false>(run, rects); return true;
        default: return false;
    }
}

void SetRasterLoopsEnabled(bool enabled) { loopsEnabled.store(enabled, std::memory_order_relaxed); }

}  // namespace gdi
