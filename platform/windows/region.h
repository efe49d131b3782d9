#pragma once
// A region held by value: the window system's update regions, visible
// regions and window shapes. Painting combines them for every window, so they
// live outside the handle table; a handle is made only for a caller of the
// handle API.
#include <optional>
#include <utility>
#include <vector>

#include "platform/graphics/banded_region.h"
#include "platform/graphics/region_values.h"
#include "platform/graphics/regions.h"
#include "platform/rtl/geometry.h"

namespace wnd {

class TRgn {
public:
    TRgn() = default;
    explicit TRgn(const TRect& r) : FRegion(Normalized(r)) {}
    // Takes the region out of `handle` and deletes the handle; nothing for
    // a handle that is no region.
    static std::optional<TRgn> Adopt(HRGN handle);
    // The region of `handle`; empty for null or a handle that is no region.
    static TRgn CopyOf(HRGN handle);

    // A new region handle for the caller to delete.
    HRGN MakeHandle() const { return CreateRgnOf(FRegion); }
    // Puts the region into `handle`; the region type, or ERROR.
    int CopyTo(HRGN handle) const { return SetRgnOf(handle, FRegion); }
    const gdi::TRegion& Region() const& { return FRegion; }
    // The region itself, for a caller done with this value: no copy.
    gdi::TRegion Region() && { return std::move(FRegion); }

    bool Empty() const { return FRegion.Empty(); }
    TRect Bounds() const { return FRegion.Bounds(); }
    bool Contains(TPoint p) const { return FRegion.Contains(p.X, p.Y); }
    bool Touches(const TRect& r) const { return FRegion.Overlap(Normalized(r)) > 0; }

    TRgn& Unite(const TRgn& other) {
        FRegion.Unite(other.FRegion);
        return *this;
    }
    TRgn& Unite(const TRect& r) {
        FRegion.Unite(Normalized(r));
        return *this;
    }
    TRgn& Intersect(const TRgn& other) {
        FRegion.Intersect(other.FRegion);
        return *this;
    }
    TRgn& Intersect(const TRect& r) {
        FRegion.Intersect(Normalized(r));
        return *this;
    }
    TRgn& Subtract(const TRgn& other) {
        FRegion.Subtract(other.FRegion);
        return *this;
    }
    TRgn& Subtract(const TRect& r) {
        FRegion.Subtract(gdi::TRegion(Normalized(r)));
        return *this;
    }
    // Takes all the rectangles out at once: one at a time, a region cut by a
    // thousand of them would be copied a thousand times.
    TRgn& Subtract(const std::vector<TRect>& rects) {
        if (!rects.empty()) FRegion.Subtract(gdi::TRegion::FromRects(rects));
        return *this;
    }
    TRgn& Offset(int dx, int dy) {
        if (dx || dy) FRegion.Offset(dx, dy);
        return *this;
    }
    TRgn& Offset(TPoint d) { return Offset(d.X, d.Y); }
    void Clear() { FRegion = gdi::TRegion(); }
    int Type() const { return gdi::RegionType(FRegion); }
    std::vector<TRect> Rects() const { return FRegion.Rects(); }

private:
    // As a region made of the rectangle: its corners in either order.
    static TRect Normalized(const TRect& r) { return gdi::NormalizedRect(r.Left, r.Top, r.Right, r.Bottom); }

    gdi::TRegion FRegion;
};

}  // namespace wnd
