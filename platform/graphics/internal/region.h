#pragma once
// A pixel set held as y-x banded rectangles (Cairo's pixman regions). It is
// the one shape every drawing call reduces to: clip regions, the coverage of
// a primitive and the region objects of the handle API.
#include <cstdint>
#include <vector>

#include "platform/rtl/geometry.h"

typedef struct _cairo_region cairo_region_t;

namespace gdi {

// One row's run of pixels [X0, X1) at Y.
struct TSpan {
    int Y;
    int X0;
    int X1;
};

class TRegion {
public:
    TRegion();  // empty
    explicit TRegion(const TRect& r);
    static TRegion FromRects(const std::vector<TRect>& rects);
    // Spans may come in any order and overlap.
    static TRegion FromSpans(const std::vector<TSpan>& spans);
    ~TRegion();
    TRegion(const TRegion& other);
    TRegion& operator=(const TRegion& other);
    TRegion(TRegion&& other) noexcept;
    TRegion& operator=(TRegion&& other) noexcept;

    bool Empty() const;
    TRect Bounds() const;  // all zero when empty
    int RectCount() const;
    TRect RectAt(int index) const;
    std::vector<TRect> Rects() const;
    bool Contains(int x, int y) const;
    // 0 outside, 1 partly inside, 2 wholly inside.
    int Overlap(const TRect& r) const;

    TRegion& Intersect(const TRegion& other);
    TRegion& Intersect(const TRect& r);
    TRegion& Unite(const TRegion& other);
    TRegion& Unite(const TRect& r);
    TRegion& Subtract(const TRegion& other);
    TRegion& Xor(const TRegion& other);
    TRegion& Offset(int dx, int dy);
    bool Equals(const TRegion& other) const;

    cairo_region_t* Raw() const { return FRegion; }

private:
    cairo_region_t* FRegion;
};

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionType(const TRegion& region);
// The rectangle with its corners sorted.
TRect NormalizedRect(int left, int top, int right, int bottom);

// Coordinates a region may hold: beyond this, sums and widths could overflow.
constexpr int MaxCoordinate = 1 << 27;
TRect ClampRect(const TRect& r);

}  // namespace gdi
