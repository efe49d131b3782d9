#pragma once
// Region handles: pixel sets built from rectangles, ellipses and polygons,
// combined, tested, painted, and stored as RGNDATA bytes.
#include <cstdint>

#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"

// Region types returned by the region and clip functions.
enum : int {
    ERROR = 0,
    NULLREGION = 1,
    SIMPLEREGION = 2,
    COMPLEXREGION = 3,
};

enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

// Polygon fill modes (also SetPolyFillMode).
enum : int { ALTERNATE = 1, WINDING = 2 };

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const TRect& rect);
// The pixels whose centres lie inside the ellipse that fits the rectangle.
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const TRect& rect);
// A rectangle whose corners are quarters of a `cornerWidth` x `cornerHeight` ellipse.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
// The pixels whose centres lie inside the polygon (vertices at pixel corners).
// Null for fewer than 3 points or a polygon too large to rasterise.
HRGN CreatePolygonRgn(const TPoint* points, int count, int fillMode);

// Combines `source1` with `source2` into `dest` (which may be either source).
int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode);
// Combines `region` in place with a rectangle (RGN_AND, RGN_OR or RGN_DIFF),
// without a region handle made for the rectangle.
int CombineRgnRect(HRGN region, const TRect& rect, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
bool PtInRegion(HRGN region, int x, int y);
bool RectInRegion(HRGN region, const TRect& rect);
int GetRgnBox(HRGN region, TRect* rect);
bool EqualRgn(HRGN a, HRGN b);
bool SetRectRgn(HRGN region, int left, int top, int right, int bottom);

// Painting regions (logical coordinates of the device context).
bool FillRgn(HDC dc, HRGN region, HBRUSH brush);
// A frame `width` pixels wide and `height` high along the inside of the region's edges.
bool FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);

// RGNDATA: a 32-byte header {dwSize 32, iType RDH_RECTANGLES, nCount,
// nRgnSize = nCount * 16, rcBound} then nCount rectangles {left, top, right,
// bottom}, all little-endian int32, the rectangles in y-x banded order.
constexpr uint32_t RDH_RECTANGLES = 1;
constexpr uint32_t RgnDataHeaderSize = 32;

// Writes the region's RGNDATA into `buffer` and returns its size; with a null
// buffer returns the size needed; 0 when the buffer is too small or the region unknown.
uint32_t GetRegionData(HRGN region, uint32_t size, void* buffer);
// A region from RGNDATA bytes. `transform` must be null. Returns null for data
// that does not hold together: wrong header, counts beyond `size`, inverted
// or out-of-range rectangles.
HRGN ExtCreateRegion(const void* transform, uint32_t size, const void* data);
