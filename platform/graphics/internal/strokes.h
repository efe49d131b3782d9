#pragma once
// Pen outlines as pixel spans: one-pixel lines stepped exactly (end point
// excluded, dash styles continued from segment to segment), and wide lines
// stroked by Cairo without anti-aliasing.
#include <vector>

#include "platform/graphics/internal/scan_convert.h"

namespace gdi {

// The on and off lengths of a dash style; empty for a solid pen.
const std::vector<int>& DashPattern(unsigned penStyle);

// Where a styled line is in its pattern, carried from one segment to the next.
struct TDashState {
    const std::vector<int>* Pattern = nullptr;
    long Position = 0;
    bool On() const;  // at Position
};

// The pixels from `a` to `b` without `b`, kept inside `bounds`; dash-off
// pixels go to `off`.
void LinePixels(TPoint a, TPoint b, const TRect& bounds, TDashState& dash, std::vector<TSpan>& on,
                std::vector<TSpan>& off);

// A `width`-pixel stroke with round caps and joins along `path` (pixel
// centre coordinates), closed or open, rasterised inside `window`. With a
// dash `pattern` (pixels) only the dashes are stroked, with flat ends; the
// pattern runs on along the whole path, but only the parts of it near the
// window are stroked, so a path far larger than the window costs no more.
void StrokeSpans(const std::vector<TPointF>& path, bool closed, int width, const TRect& window, std::vector<TSpan>& out,
                 const std::vector<int>& pattern = {});

}  // namespace gdi
