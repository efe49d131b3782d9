#pragma once
// Bitmaps: pixel surfaces the caller owns through an HBITMAP.
//
// Memory layout. Every surface keeps 32 bits per pixel, rows top to bottom,
// `Stride` bytes apart. A pixel is the uint32_t 0xXXRRGGBB, that is bytes
// B, G, R, X in memory:
//   - sfRGB: X is 0 and ignored (Cairo's RGB24 layout);
//   - sfARGB: X is alpha and the colour is premultiplied by it (Cairo's ARGB32);
//   - sfMono: a one-bit-per-pixel bitmap as its device sees it; it only ever
//     holds black 0x000000 (bit 0) and white 0xFFFFFF (bit 1).
// Drawing on an sfARGB surface leaves the pixels it touches opaque.
//
// Use from an image class:
//   HBITMAP bmp = CreateBitmapSurface(w, h, sfRGB);      // null when too large
//   TSurfacePixels px = GetSurfacePixels(bmp);
//   auto* row = reinterpret_cast<uint32_t*>(px.Bits + y * px.Stride);
//   row[x] = 0x00FF0000;                                  // red
//   HDC dc = CreateCompatibleDC(nullptr);
//   HGDIOBJ old = SelectObject(dc, bmp);                  // draw on it with dc
//   ... SelectObject(dc, old); DeleteDC(dc); DeleteObject(bmp);
// Pixels may be read and written directly whenever no drawing call is running
// on the surface. A bitmap is selected into at most one device context at a time.
#include <cstdint>

#include "platform/graphics/gdi_types.h"
#include "platform/rtl/types.h"

enum TSurfaceFormat { sfRGB, sfARGB, sfMono };

struct TSurfacePixels {
    Byte* Bits = nullptr;
    int Stride = 0;  // bytes per row
    int Width = 0;
    int Height = 0;
    TSurfaceFormat Format = sfRGB;
};

// The largest surface side and area accepted; larger requests give null.
constexpr int MaxSurfaceSide = 32767;
constexpr int64_t MaxSurfacePixels = int64_t(1) << 28;

// A surface filled with black (transparent black for sfARGB). Width or height
// 0 gives an empty bitmap.
HBITMAP CreateBitmapSurface(int width, int height, TSurfaceFormat format);
// An sfRGB surface for a printed page, white, whose pixels are written only
// when something first reads them; null when too large.
HBITMAP CreatePageSurface(int width, int height);
// Makes such a page white again, as cheaply.
void ClearPageSurface(HBITMAP page);
// Null for an unknown handle: all fields zero.
TSurfacePixels GetSurfacePixels(HBITMAP bitmap);

// A bitmap like the one selected into `dc`: monochrome when that is
// monochrome, colour otherwise (also for a null dc).
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

struct BITMAP {
    int32_t bmType = 0;
    int32_t bmWidth = 0;
    int32_t bmHeight = 0;
    int32_t bmWidthBytes = 0;  // of the packed format
    uint16_t bmPlanes = 1;
    uint16_t bmBitsPixel = 0;
    void* bmBits = nullptr;  // always null: GetSurfacePixels reaches the pixels
};
