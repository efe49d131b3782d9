/*
 * Implements region handles over TRegion values. Rectangles are wrapped directly, while ellipses,
 * rounded rectangles and polygons are first turned into spans; MakeRegion then registers the
 * result. The other functions look their handles up with Find and answer an unknown one with
 * ERROR, false or 0. Changes replace the value inside the registered object, so the handle stays
 * the same. Painting moves a copy to device coordinates and hands it to PaintCoverage, and the
 * RGNDATA functions convert to and from little-endian bytes.
 */
#include "platform/graphics/regions.h"

#include <climits>
#include <cstring>

#include "platform/graphics/dc.h"
#include "platform/graphics/paint.h"
#include "platform/graphics/region_values.h"
#include "platform/graphics/scan_convert.h"

using namespace gdi;

namespace {

HRGN MakeRegion(TRegion region) {
    auto object = std::make_shared<TRegionObject>();
    object->Rgn = std::move(region);
    return static_cast<HRGN>(Register(std::move(object)));
}

// The height is taken in 64 bits because the difference of two ints can overflow. Callers test it
// before making spans, which bounds the number of rows to work out.
bool TallerThanAllowed(const TRect& box) { return int64_t(box.Bottom) - box.Top > MaxRasterRows; }

// Lowest byte first whatever the host's order: 258 becomes 2, 1, 0, 0.
void PutInt32(unsigned char* out, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Assembled unsigned, so that the top byte is not shifted into the sign bit of an int.
int32_t GetInt32(const unsigned char* in) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(in[i]) << (8 * i);
    return static_cast<int32_t>(v);
}

// The region moved from logical to device coordinates of `dc`.
TRegion RegionToDevice(const TDcObject& dc, const TRegion& region) {
    // The device position of logical (0, 0) serves as the offset: if it is (10, 20), a region
    // starting at (5, 5) starts at (15, 25). The copy leaves the handle's region in logical
    // coordinates.
    TRegion r = region;
    const TPoint origin = dc.ToDevice(TPoint{0, 0});
    r.Offset(origin.X, origin.Y);
    return r;
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return MakeRegion(TRegion(NormalizedRect(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const TRect& rect) { return CreateRectRgn(rect.Left, rect.Top, rect.Right, rect.Bottom); }

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    const TRect box = ClampRect(NormalizedRect(left, top, right, bottom));
    if (TallerThanAllowed(box)) return nullptr;
    std::vector<TSpan> spans;
    EllipseSpans(box, INT_MIN, INT_MAX, spans);
    return MakeRegion(TRegion::FromSpans(spans));
}

HRGN CreateEllipticRgnIndirect(const TRect& rect) {
    return CreateEllipticRgn(rect.Left, rect.Top, rect.Right, rect.Bottom);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    const TRect box = ClampRect(NormalizedRect(left, top, right, bottom));
    if (TallerThanAllowed(box)) return nullptr;
    std::vector<TSpan> spans;
    RoundRectSpans(box, cornerWidth, cornerHeight, INT_MIN, INT_MAX, spans);
    return MakeRegion(TRegion::FromSpans(spans));
}

HRGN CreatePolygonRgn(const TPoint* points, int count, int fillMode) {
    // The count is checked before reserve, which would turn a negative one into a huge size.
    if (!points || count < 3 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
    std::vector<TPointF> polygon;
    polygon.reserve(count);
    int top = INT_MAX, bottom = INT_MIN;
    for (int i = 0; i < count; ++i) {
        const int x = ClampCoordinate(points[i].X), y = ClampCoordinate(points[i].Y);
        polygon.push_back({double(x), double(y)});
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    if (int64_t(bottom) - top > MaxRasterRows) return nullptr;
    std::vector<TSpan> spans;
    if (!PolygonSpans(polygon, fillMode, INT_MIN, INT_MAX, spans)) return nullptr;
    return MakeRegion(TRegion::FromSpans(spans));
}

HRGN CreateRgnOf(const TRegion& region) { return MakeRegion(region); }

int SetRgnOf(HRGN handle, const TRegion& region) {
    auto r = Find<TRegionObject>(handle);
    if (!r) return ERROR;
    r->Rgn = region;
    return RegionType(r->Rgn);
}

bool GetRgnOf(HRGN handle, TRegion& region) {
    auto r = Find<TRegionObject>(handle);
    if (!r) return false;
    region = r->Rgn;
    return true;
}

int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode) {
    auto d = Find<TRegionObject>(dest);
    auto a = Find<TRegionObject>(source1);
    // The range test relies on the modes being the consecutive values 1 to 5.
    if (!d || !a || mode < RGN_AND || mode > RGN_COPY) return ERROR;
    // A copy needs no second source, so source2 is not looked up and may be null.
    if (mode == RGN_COPY) {
        d->Rgn = a->Rgn;
        return RegionType(d->Rgn);
    }
    auto b = Find<TRegionObject>(source2);
    if (!b) return ERROR;
    // Built apart from dest, which may be either source. For CombineRgn(a, b, a, RGN_DIFF),
    // writing b into dest first would lose the region still to be subtracted.
    TRegion result = a->Rgn;
    switch (mode) {
        case RGN_AND: result.Intersect(b->Rgn); break;
        case RGN_OR: result.Unite(b->Rgn); break;
        case RGN_XOR: result.Xor(b->Rgn); break;
        case RGN_DIFF: result.Subtract(b->Rgn); break;
    }
    d->Rgn = std::move(result);
    return RegionType(d->Rgn);
}

int CombineRgnRect(HRGN region, const TRect& rect, int mode) {
    auto r = Find<TRegionObject>(region);
    if (!r || (mode != RGN_AND && mode != RGN_OR && mode != RGN_DIFF)) return ERROR;
    // As a region made of the rectangle: its corners in either order.
    const TRect box = NormalizedRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
    // Worked on a copy, so a failure leaves the region as it was.
    TRegion result = r->Rgn;
    if (mode == RGN_AND) result.Intersect(box);
    else if (mode == RGN_OR) result.Unite(box);
    else result.Subtract(TRegion(box));
    r->Rgn = std::move(result);
    return RegionType(r->Rgn);
}

int OffsetRgn(HRGN region, int dx, int dy) {
    auto r = Find<TRegionObject>(region);
    if (!r) return ERROR;
    r->Rgn.Offset(dx, dy);
    return RegionType(r->Rgn);
}

bool PtInRegion(HRGN region, int x, int y) {
    auto r = Find<TRegionObject>(region);
    return r && r->Rgn.Contains(x, y);
}

bool RectInRegion(HRGN region, const TRect& rect) {
    auto r = Find<TRegionObject>(region);
    return r && r->Rgn.Overlap(NormalizedRect(rect.Left, rect.Top, rect.Right, rect.Bottom)) > 0;
}

int GetRgnBox(HRGN region, TRect* rect) {
    auto r = Find<TRegionObject>(region);
    if (!r) return ERROR;
    if (rect) *rect = r->Rgn.Bounds();
    return RegionType(r->Rgn);
}

bool EqualRgn(HRGN a, HRGN b) {
    auto ra = Find<TRegionObject>(a);
    auto rb = Find<TRegionObject>(b);
    // Two unknown handles do not count as equal, even when they are the same value.
    return ra && rb && ra->Rgn.Equals(rb->Rgn);
}

bool SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    auto r = Find<TRegionObject>(region);
    if (!r) return false;
    r->Rgn = TRegion(NormalizedRect(left, top, right, bottom));
    return true;
}

bool FillRgn(HDC handle, HRGN region, HBRUSH brush) {
    TDcObject* dc = FindDC(handle);
    auto r = Find<TRegionObject>(region);
    auto b = Find<TBrushObject>(brush);
    if (!dc || !r || !b) return false;
    TPaintSource source;
    // A brush that gives no paint source draws nothing, yet the call still succeeds.
    if (BrushSource(*dc, *b, false, source))
        PaintCoverage(dc->Target(), RegionToDevice(*dc, r->Rgn), source, R2_COPYPEN);
    return true;
}

// A pixel is inside when its neighbours at each distance up to `width` left and right, and up to
// `height` above and below, are in the region too. For a 10 by 6 rectangle with width 2 and height
// 1, the inside is 6 by 4 and the frame is the other 36 pixels.
bool FrameRgn(HDC handle, HRGN region, HBRUSH brush, int width, int height) {
    TDcObject* dc = FindDC(handle);
    auto r = Find<TRegionObject>(region);
    auto b = Find<TBrushObject>(brush);
    if (!dc || !r || !b || width < 0 || height < 0) return false;
    // What stays inside after shrinking by the frame's size; the frame is the rest.
    const TRegion& outer = r->Rgn;
    const TRect bounds = outer.Bounds();
    TRegion inner = outer;
    const int w = width, h = height;
    // When both sides together span the bounds, nothing can remain: at 10 wide and w = 5 a pixel
    // would need x >= 5 and x < 5. This also spares the loops below a huge width.
    if (int64_t(2) * w >= bounds.Width() || int64_t(2) * h >= bounds.Height()) inner = TRegion();
    // Each distance is tried, as a single shift by w would jump over a gap narrower than w. The
    // shifts start from outer, so the steps add conditions and do not compound.
    for (int dx = 1; dx <= w && !inner.Empty(); ++dx) {
        TRegion left = outer, right = outer;
        inner.Intersect(left.Offset(dx, 0)).Intersect(right.Offset(-dx, 0));
    }
    for (int dy = 1; dy <= h && !inner.Empty(); ++dy) {
        TRegion up = outer, down = outer;
        inner.Intersect(up.Offset(0, dy)).Intersect(down.Offset(0, -dy));
    }
    TRegion frame = outer;
    frame.Subtract(inner);
    TPaintSource source;
    if (BrushSource(*dc, *b, false, source))
        PaintCoverage(dc->Target(), RegionToDevice(*dc, frame), source, R2_COPYPEN);
    return true;
}

uint32_t GetRegionData(HRGN region, uint32_t size, void* buffer) {
    auto r = Find<TRegionObject>(region);
    if (!r) return 0;
    const std::vector<TRect> rects = r->Rgn.Rects();
    // In 64 bits, so the check against UINT32_MAX sees the true size; two rectangles need 32 + 2 *
    // 16 = 64 bytes.
    const uint64_t needed = RgnDataHeaderSize + uint64_t(rects.size()) * 16;
    if (needed > UINT32_MAX) return 0;
    if (!buffer) return static_cast<uint32_t>(needed);
    if (size < needed) return 0;
    auto* out = static_cast<unsigned char*>(buffer);
    const TRect bound = r->Rgn.Bounds();
    const int32_t header[8] = {int32_t(RgnDataHeaderSize),
                               int32_t(RDH_RECTANGLES),
                               int32_t(rects.size()),
                               int32_t(rects.size() * 16),
                               bound.Left,
                               bound.Top,
                               bound.Right,
                               bound.Bottom};
    for (int i = 0; i < 8; ++i) PutInt32(out + 4 * i, header[i]);
    out += RgnDataHeaderSize;
    for (const TRect& rect : rects) {
        PutInt32(out, rect.Left);
        PutInt32(out + 4, rect.Top);
        PutInt32(out + 8, rect.Right);
        PutInt32(out + 12, rect.Bottom);
        out += 16;
    }
    return static_cast<uint32_t>(needed);
}

HRGN ExtCreateRegion(const void* transform, uint32_t size, const void* data) {
    if (transform || !data || size < RgnDataHeaderSize) return nullptr;
    const auto* in = static_cast<const unsigned char*>(data);
    const uint32_t headerSize = static_cast<uint32_t>(GetInt32(in));
    const uint32_t type = static_cast<uint32_t>(GetInt32(in + 4));
    // Taken as unsigned, so a negative count becomes huge and fails the test against the room.
    const uint32_t count = static_cast<uint32_t>(GetInt32(in + 8));
    const uint32_t rgnSize = static_cast<uint32_t>(GetInt32(in + 12));
    if (headerSize != RgnDataHeaderSize || type != RDH_RECTANGLES) return nullptr;
    const uint32_t room = size - RgnDataHeaderSize;
    // Dividing avoids an overflow in count * 16 and ensures that the product in the next test
    // fits. With 40 bytes of room, at most two rectangles pass.
    if (count > room / 16) return nullptr;
    // A stored size of 0 is accepted; any other must cover the rectangles and fit the data.
    if (rgnSize != 0 && (rgnSize < count * 16 || rgnSize > room)) return nullptr;
    std::vector<TRect> rects;
    rects.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const unsigned char* p = in + RgnDataHeaderSize + 16 * i;
        const TRect r{GetInt32(p), GetInt32(p + 4), GetInt32(p + 8), GetInt32(p + 12)};
        // Equal edges pass, so an empty rectangle is no error, but one inverted rectangle rejects
        // all the data. The bounds stored in the header are not read.
        if (r.Left > r.Right || r.Top > r.Bottom) return nullptr;
        for (int v : {r.Left, r.Top, r.Right, r.Bottom})
            if (v < -MaxCoordinate || v > MaxCoordinate) return nullptr;
        rects.push_back(r);
    }
    return MakeRegion(TRegion::FromRects(rects));
}
