#include "platform/graphics/raster_draw.h"

#include <algorithm>
#include <cstdlib>

#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/raster_ops.h"
#include "platform/graphics/surface_scope.h"

namespace {

uint32_t* surfaceRow(const TSurfacePixels& px, int y) { return reinterpret_cast<uint32_t*>(px.Bits + size_t(y) * px.Stride); }

}  // namespace

TRaster RasterOfSurface(HBITMAP bitmap) {
    const TSurfacePixels px = GetSurfacePixels(bitmap);
    if (!px.Bits) return {};
    TRaster image(px.Width, px.Height);
    for (int y = 0; y < px.Height; ++y) {
        const uint32_t* in = surfaceRow(px, y);
        uint32_t* out = image.Row(y);
        for (int x = 0; x < px.Width; ++x) out[x] = (in[x] & 0xFFFFFF) | kOpaque;
    }
    return image;
}

HBITMAP SurfaceOfRaster(const TRaster& image) {
    if (image.Empty()) return nullptr;
    HBITMAP bitmap = CreateBitmapSurface(image.Width, image.Height, sfRGB);
    const TSurfacePixels px = GetSurfacePixels(bitmap);
    if (!px.Bits) {
        DeleteObject(bitmap);
        return nullptr;
    }
    for (int y = 0; y < image.Height; ++y) {
        const uint32_t* in = image.Row(y);
        uint32_t* out = surfaceRow(px, y);
        for (int x = 0; x < image.Width; ++x) out[x] = in[x] & 0xFFFFFF;
    }
    return bitmap;
}

void DrawRaster(HDC dc, const TRect& rect, const TRaster& image) {
    if (image.Empty() || rect.Width() == 0 || rect.Height() == 0) return;
    if (!image.HasTransparency()) {
        TOwnedSurface source(SurfaceOfRaster(image));
        if (!source.Handle()) return;
        TSurfaceDC sourceDC(source.Handle());
        const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), sourceDC.DC(), 0, 0, image.Width, image.Height,
                   SRCCOPY);
        SetStretchBltMode(dc, oldMode);
        return;
    }
    // Blend over a copy of what the destination shows, then put the copy back.
    const int width = std::abs(rect.Width()), height = std::abs(rect.Height());
    const int left = std::min(rect.Left, rect.Right), top = std::min(rect.Top, rect.Bottom);
    if (int64_t(width) * height > kMaxImagePixels) return;
    TOwnedSurface work(CreateBitmapSurface(width, height, sfRGB));
    const TSurfacePixels px = GetSurfacePixels(work.Handle());
    if (!px.Bits) return;
    TSurfaceDC workDC(work.Handle());
    BitBlt(workDC.DC(), 0, 0, width, height, dc, left, top, SRCCOPY);
    const bool mirrorX = rect.Width() < 0, mirrorY = rect.Height() < 0;
    for (int y = 0; y < height; ++y) {
        int sy = int(int64_t(y) * image.Height / height);
        if (mirrorY) sy = image.Height - 1 - sy;
        const uint32_t* in = image.Row(sy);
        uint32_t* out = surfaceRow(px, y);
        for (int x = 0; x < width; ++x) {
            int sx = int(int64_t(x) * image.Width / width);
            if (mirrorX) sx = image.Width - 1 - sx;
            const uint32_t s = in[sx];
            const uint32_t a = s >> 24;
            if (a == 0) continue;
            if (a == 255) {
                out[x] = s & 0xFFFFFF;
                continue;
            }
            const uint32_t d = out[x];
            uint32_t result = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t sc = (s >> shift) & 0xFF, dc8 = (d >> shift) & 0xFF;
                result |= ((sc * a + dc8 * (255 - a) + 127) / 255) << shift;
            }
            out[x] = result;
        }
    }
    BitBlt(dc, left, top, width, height, workDC.DC(), 0, 0, SRCCOPY);
}
