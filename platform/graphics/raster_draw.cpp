/*
 * Copies pixels between decoded images, whose top byte is alpha, and surfaces, whose top byte is
 * not, and draws an image through a device context. DrawRaster sends an image without transparency
 * to StretchBlt by way of a temporary surface. An image with alpha is scaled and blended in memory
 * over a copy of the clipped destination, and the result goes back in one BitBlt.
 */
#include "platform/graphics/raster_draw.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/raster_ops.h"
#include "platform/graphics/regions.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/surface_scope.h"

namespace {

uint32_t* SurfaceRow(const TSurfacePixels& px, int y) {
    return reinterpret_cast<uint32_t*>(px.Bits + size_t(y) * px.Stride);
}

}  // namespace

TRaster RasterOfSurface(HBITMAP bitmap) {
    const TSurfacePixels px = GetSurfacePixels(bitmap);
    if (!px.Bits) return {};
    TRaster image(px.Width, px.Height);
    for (int y = 0; y < px.Height; ++y) {
        const uint32_t* in = SurfaceRow(px, y);
        uint32_t* out = image.Row(y);
        // The surface's top byte is dropped and full alpha put in, since the image would otherwise
        // read it as transparency.
        for (int x = 0; x < px.Width; ++x) out[x] = (in[x] & 0xFFFFFF) | Opaque;
    }
    return image;
}

HBITMAP SurfaceOfRaster(const TRaster& image) {
    if (image.Empty()) return nullptr;
    HBITMAP bitmap = CreateBitmapSurface(image.Width, image.Height, sfRGB);
    const TSurfacePixels px = GetSurfacePixels(bitmap);
    if (!px.Bits) {
        // The handle may already exist here, so it is released before failure is reported.
        DeleteObject(bitmap);
        return nullptr;
    }
    for (int y = 0; y < image.Height; ++y) {
        const uint32_t* in = image.Row(y);
        uint32_t* out = SurfaceRow(px, y);
        for (int x = 0; x < image.Width; ++x) out[x] = in[x] & 0xFFFFFF;
    }
    return bitmap;
}

void DrawRaster(HDC dc, const TRect& rect, const TRaster& image) {
    // In 64 bits: the corners may lie further apart than an int reaches.
    const int64_t signedWidth = int64_t(rect.Right) - rect.Left, signedHeight = int64_t(rect.Bottom) - rect.Top;
    if (image.Empty() || signedWidth == 0 || signedHeight == 0) return;
    if (!image.HasTransparency()) {
        // Extents beyond an int are far beyond anything StretchBlt draws.
        if (!std::in_range<int>(signedWidth) || !std::in_range<int>(signedHeight)) return;
        TBitmapHandle source(SurfaceOfRaster(image));
        if (!source.Get()) return;
        TSurfaceDC sourceDC(source.Get());
        // The mode belongs to the caller's context, so it is put back after the copy. The signed
        // extents are passed on as they are, which leaves the mirroring to StretchBlt.
        const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, rect.Left, rect.Top, int(signedWidth), int(signedHeight), sourceDC.DC(), 0, 0, image.Width,
                   image.Height, SRCCOPY);
        SetStretchBltMode(dc, oldMode);
        return;
    }
    // Blend over a copy of what the destination shows, then put the copy
    // back; only the part inside the clip is worked on.
    const int64_t fullWidth = std::abs(signedWidth), fullHeight = std::abs(signedHeight);
    const TRect whole{std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), std::max(rect.Left, rect.Right),
                      std::max(rect.Top, rect.Bottom)};
    TRect clip, area;
    if (GetClipBox(dc, &clip) == ERROR || !IntersectRect(area, whole, clip)) return;
    const int width = area.Width(), height = area.Height();
    // The limit applies to the clipped area, so a hugely enlarged image still draws when little of
    // it shows.
    if (int64_t(width) * height > MaxImagePixels) return;
    TBitmapHandle work(CreateBitmapSurface(width, height, sfRGB));
    const TSurfacePixels px = GetSurfacePixels(work.Get());
    if (!px.Bits) return;
    TSurfaceDC workDC(work.Get());
    BitBlt(workDC.DC(), 0, 0, width, height, dc, area.Left, area.Top, SRCCOPY);
    const bool mirrorX = signedWidth < 0, mirrorY = signedHeight < 0;
    for (int y = 0; y < height; ++y) {
        // Offsets are taken from the whole rectangle, not the clipped one, so clipping does not
        // shift the scaling. Two image rows over a height of 4 give rows 0, 0, 1, 1, or 1, 1, 0, 0
        // when mirrored. The area lies inside the whole, so the result stays below image.Height.
        int sy = int((int64_t(area.Top) - whole.Top + y) * image.Height / fullHeight);
        if (mirrorY) sy = image.Height - 1 - sy;
        const uint32_t* in = image.Row(sy);
        uint32_t* out = SurfaceRow(px, y);
        for (int x = 0; x < width; ++x) {
            int sx = int((int64_t(area.Left) - whole.Left + x) * image.Width / fullWidth);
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
                // The image's colours are not premultiplied, and adding 127 rounds to the nearest
                // value. With sc 200, a 128 and dc8 100, (25600 + 12700 + 127) / 255 gives 150.
                result |= ((sc * a + dc8 * (255 - a) + 127) / 255) << shift;
            }
            out[x] = result;
        }
    }
    BitBlt(dc, area.Left, area.Top, width, height, workDC.DC(), 0, 0, SRCCOPY);
}
