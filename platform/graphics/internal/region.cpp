/*
 * Wraps a Cairo region as a value type that owns its handle. Rectangles enter through ToCairo,
 * which clamps them to MaxCoordinate and turns edges into position and size; Bounds and RectAt
 * turn them back into edges. Operations that change a region work in place and return it, so calls
 * can be chained. A failed Cairo status on creating, copying or combining is thrown as
 * std::bad_alloc.
 */
#include "platform/graphics/internal/region.h"

#include <algorithm>
#include <new>

#include <cairo.h>

#include "platform/graphics/regions.h"

namespace gdi {

namespace {

cairo_rectangle_int_t ToCairo(const TRect& r) {
    const TRect c = ClampRect(r);
    // After clamping, the widest difference is 1 << 28, which fits an int. A reversed rectangle,
    // such as Left 10 and Right 4, gets width 0 and so counts as empty.
    return {c.Left, c.Top, std::max(0, c.Right - c.Left), std::max(0, c.Bottom - c.Top)};
}

cairo_region_t* CheckedRegion(cairo_region_t* region) {
    // Cairo reports a failed creation through the region's status, not with a null pointer, so
    // each new region has to be asked.
    if (cairo_region_status(region) != CAIRO_STATUS_SUCCESS) {
        cairo_region_destroy(region);
        throw std::bad_alloc();
    }
    return region;
}

void CheckCairoStatus(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS) throw std::bad_alloc();
}

}  // namespace

int RegionType(const TRegion& region) {
    if (region.Empty()) return NULLREGION;
    return region.RectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

TRect NormalizedRect(int left, int top, int right, int bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

TRect ClampRect(const TRect& r) {
    auto clamp = [](int v) { return std::clamp(v, -MaxCoordinate, MaxCoordinate); };
    return {clamp(r.Left), clamp(r.Top), clamp(r.Right), clamp(r.Bottom)};
}

TRegion::TRegion() : FRegion(CheckedRegion(cairo_region_create())) {}

TRegion::TRegion(const TRect& r) {
    const cairo_rectangle_int_t c = ToCairo(r);
    FRegion = CheckedRegion(c.width > 0 && c.height > 0 ? cairo_region_create_rectangle(&c) : cairo_region_create());
}

TRegion TRegion::FromRects(const std::vector<TRect>& rects) {
    std::vector<cairo_rectangle_int_t> boxes;
    boxes.reserve(rects.size());
    for (const TRect& r : rects) {
        const cairo_rectangle_int_t c = ToCairo(r);
        // Rectangles without area add no pixels and are left out.
        if (c.width > 0 && c.height > 0) boxes.push_back(c);
    }
    TRegion result;
    cairo_region_destroy(result.FRegion);
    result.FRegion = CheckedRegion(cairo_region_create_rectangles(boxes.data(), static_cast<int>(boxes.size())));
    return result;
}

TRegion TRegion::FromSpans(const std::vector<TSpan>& spans) {
    std::vector<TRect> rects;
    rects.reserve(spans.size());
    // A span becomes a rectangle one row high: Y 5, X0 2, X1 9 gives (2, 5) to (9, 6).
    for (const TSpan& s : spans) rects.push_back({s.X0, s.Y, s.X1, s.Y + 1});
    return FromRects(rects);
}

TRegion::~TRegion() { cairo_region_destroy(FRegion); }

TRegion::TRegion(const TRegion& other) : FRegion(CheckedRegion(cairo_region_copy(other.FRegion))) {}

TRegion& TRegion::operator=(const TRegion& other) {
    if (this != &other) {
        // The copy is made before the old region is freed, so a failure leaves this object
        // unchanged.
        cairo_region_t* copy = CheckedRegion(cairo_region_copy(other.FRegion));
        cairo_region_destroy(FRegion);
        FRegion = copy;
    }
    return *this;
}

// The source gets a fresh empty region, because FRegion has to stay a valid handle for its
// destructor and later calls.
TRegion::TRegion(TRegion&& other) noexcept : FRegion(other.FRegion) { other.FRegion = cairo_region_create(); }

TRegion& TRegion::operator=(TRegion&& other) noexcept {
    // The old region passes to `other`, which frees it in its own destructor.
    std::swap(FRegion, other.FRegion);
    return *this;
}

bool TRegion::Empty() const { return cairo_region_is_empty(FRegion); }

TRect TRegion::Bounds() const {
    if (Empty()) return {};
    cairo_rectangle_int_t e;
    cairo_region_get_extents(FRegion, &e);
    return {e.x, e.y, e.x + e.width, e.y + e.height};
}

int TRegion::RectCount() const { return cairo_region_num_rectangles(FRegion); }

// The index must lie in 0 to RectCount() - 1.
TRect TRegion::RectAt(int index) const {
    cairo_rectangle_int_t e;
    cairo_region_get_rectangle(FRegion, index, &e);
    return {e.x, e.y, e.x + e.width, e.y + e.height};
}

std::vector<TRect> TRegion::Rects() const {
    std::vector<TRect> result(RectCount());
    for (int i = 0; i < static_cast<int>(result.size()); ++i) result[i] = RectAt(i);
    return result;
}

bool TRegion::Contains(int x, int y) const { return cairo_region_contains_point(FRegion, x, y); }

int TRegion::Overlap(const TRect& r) const {
    const cairo_rectangle_int_t c = ToCairo(r);
    // An empty rectangle counts as outside, even when its position lies within the region.
    if (c.width <= 0 || c.height <= 0) return 0;
    switch (cairo_region_contains_rectangle(FRegion, &c)) {
        case CAIRO_REGION_OVERLAP_IN: return 2;
        case CAIRO_REGION_OVERLAP_PART: return 1;
        default: return 0;
    }
}

TRegion& TRegion::Intersect(const TRegion& other) {
    CheckCairoStatus(cairo_region_intersect(FRegion, other.FRegion));
    return *this;
}

TRegion& TRegion::Intersect(const TRect& r) {
    const cairo_rectangle_int_t c = ToCairo(r);
    // Unlike in Unite, an empty rectangle is not skipped here: intersecting with it has to empty
    // the region.
    CheckCairoStatus(cairo_region_intersect_rectangle(FRegion, &c));
    return *this;
}

TRegion& TRegion::Unite(const TRegion& other) {
    CheckCairoStatus(cairo_region_union(FRegion, other.FRegion));
    return *this;
}

TRegion& TRegion::Unite(const TRect& r) {
    const cairo_rectangle_int_t c = ToCairo(r);
    if (c.width > 0 && c.height > 0) CheckCairoStatus(cairo_region_union_rectangle(FRegion, &c));
    return *this;
}

TRegion& TRegion::Subtract(const TRegion& other) {
    CheckCairoStatus(cairo_region_subtract(FRegion, other.FRegion));
    return *this;
}

TRegion& TRegion::Xor(const TRegion& other) {
    CheckCairoStatus(cairo_region_xor(FRegion, other.FRegion));
    return *this;
}

TRegion& TRegion::Offset(int dx, int dy) {
    // Keep every coordinate inside the representable range.
    const TRect b = Bounds();
    if (!Empty()) {
        // The whole shape moves less far instead of being cut: with bounds from 0 to 10, a dx of
        // 134217728 becomes 134217718, putting the right edge exactly on MaxCoordinate.
        dx = std::clamp(dx, -MaxCoordinate - b.Left, MaxCoordinate - b.Right);
        dy = std::clamp(dy, -MaxCoordinate - b.Top, MaxCoordinate - b.Bottom);
    }
    cairo_region_translate(FRegion, dx, dy);
    return *this;
}

bool TRegion::Equals(const TRegion& other) const { return cairo_region_equal(FRegion, other.FRegion); }

}  // namespace gdi
