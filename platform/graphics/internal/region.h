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
struct Span {
    int Y;
    int X0;
    int X1;
};

class Region {
public:
    Region();  // empty
    explicit Region(const TRect& r);
    static Region FromRects(const std::vector<TRect>& rects);
    // Spans may come in any order and overlap.
    static Region FromSpans(const std::vector<Span>& spans);
    ~Region();
    Region(const Region& other);
    Region& operator=(const Region& other);
    Region(Region&& other) noexcept;
    Region& operator=(Region&& other) noexcept;

    bool Empty() const;
    TRect Bounds() const;  // all zero when empty
    int RectCount() const;
    TRect RectAt(int index) const;
    std::vector<TRect> Rects() const;
    bool Contains(int x, int y) const;
    // 0 outside, 1 partly inside, 2 wholly inside.
    int Overlap(const TRect& r) const;

    Region& Intersect(const Region& other);
    Region& Intersect(const TRect& r);
    Region& Unite(const Region& other);
    Region& Unite(const TRect& r);
    Region& Subtract(const Region& other);
    Region& Xor(const Region& other);
    Region& Offset(int dx, int dy);
    bool Equals(const Region& other) const;

    cairo_region_t* Raw() const { return FRegion; }

private:
    cairo_region_t* FRegion;
};

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionType(const Region& region);
// The rectangle with its corners sorted.
TRect NormalizedRect(int left, int top, int right, int bottom);

// Coordinates a region may hold: beyond this, sums and widths could overflow.
constexpr int MaxCoordinate = 1 << 27;
TRect ClampRect(const TRect& r);

}  // namespace gdi
