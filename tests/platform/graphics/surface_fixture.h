/*
 * Gives a test its own 32-bit picture, drawn on through a device context and read back straight
 * from memory. Drawing obeys the context's clip, origins and modes, while reading and Fill go to
 * the bitmap's bits and ignore them, so their coordinates are always device pixels. Rows, Where
 * and Count compare through Pixel and never see the top byte. Coordinates are not checked against
 * the size, so callers must stay inside the bitmap.
 */
#pragma once
// A bitmap selected into a memory device context, with ways to read what
// was drawn: single pixels, or an area as rows of characters.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/png_snapshot.h"
#include "platform/graphics/raster_ops.h"

class TTestSurface {
public:
    // The fill value is stored as it is: the default 0xFFFFFF gives an sfARGB surface white pixels
    // with alpha 0.
    explicit TTestSurface(int width, int height, TSurfaceFormat format = sfRGB, uint32_t fill = 0xFFFFFF)
        : FBitmap(CreateBitmapSurface(width, height, format)), FDC(CreateCompatibleDC(nullptr)) {
        FOld = SelectObject(FDC, FBitmap);
        Fill(fill);
    }
    // The earlier object is selected again first, because a bitmap should not be deleted while a
    // context still holds it.
    ~TTestSurface() {
        SelectObject(FDC, FOld);
        DeleteDC(FDC);
        DeleteObject(FBitmap);
    }
    // A copy would delete the same handles a second time.
    TTestSurface(const TTestSurface&) = delete;
    TTestSurface& operator=(const TTestSurface&) = delete;

    HDC DC() const { return FDC; }
    HBITMAP Bitmap() const { return FBitmap; }

    // 0x00RRGGBB, alpha or padding stripped.
    uint32_t Pixel(int x, int y) const {
        const TSurfacePixels px = GetSurfacePixels(FBitmap);
        // Stride counts bytes, so the row is found before the cast and x then steps in whole
        // pixels.
        return reinterpret_cast<const uint32_t*>(px.Bits + y * px.Stride)[x] & 0xFFFFFF;
    }
    uint32_t RawPixel(int x, int y) const {
        const TSurfacePixels px = GetSurfacePixels(FBitmap);
        return reinterpret_cast<const uint32_t*>(px.Bits + y * px.Stride)[x];
    }
    // Replaces all 32 bits, the top byte included.
    void SetRawPixel(int x, int y, uint32_t value) {
        const TSurfacePixels px = GetSurfacePixels(FBitmap);
        reinterpret_cast<uint32_t*>(px.Bits + y * px.Stride)[x] = value;
    }
    void Fill(uint32_t pixel) {
        const TSurfacePixels px = GetSurfacePixels(FBitmap);
        for (int y = 0; y < px.Height; ++y)
            for (int x = 0; x < px.Width; ++x) reinterpret_cast<uint32_t*>(px.Bits + y * px.Stride)[x] = pixel;
    }

    // Rows of the area: '.' for `background` pixels, '#' for others.
    std::vector<std::string> Rows(int left, int top, int right, int bottom, uint32_t background = 0xFFFFFF) const {
        std::vector<std::string> rows;
        for (int y = top; y < bottom; ++y) {
            std::string row;
            // A background with a non-zero top byte would match no pixel, as Pixel strips that
            // byte.
            for (int x = left; x < right; ++x) row += Pixel(x, y) == background ? '.' : '#';
            rows.push_back(row);
        }
        return rows;
    }
    // Rows of the area: '#' for `pixel`, '.' for others.
    std::vector<std::string> Where(uint32_t pixel, int left, int top, int right, int bottom) const {
        std::vector<std::string> rows;
        for (int y = top; y < bottom; ++y) {
            std::string row;
            for (int x = left; x < right; ++x) row += Pixel(x, y) == pixel ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    int Count(uint32_t pixel) const {
        const TSurfacePixels px = GetSurfacePixels(FBitmap);
        int n = 0;
        for (int y = 0; y < px.Height; ++y)
            for (int x = 0; x < px.Width; ++x) n += Pixel(x, y) == pixel;
        return n;
    }

    // Into $QZ_TEST_OUTPUT when the tests run under ctest.
    void Save(const std::string& name) const {
        // Without the variable nothing is written, and a failed save does not fail the test.
        if (const char* dir = std::getenv("QZ_TEST_OUTPUT"))
            SaveBitmapAsPng(FBitmap, std::string(dir) + "/" + name + ".png");
    }

private:
    HBITMAP FBitmap;
    HDC FDC;
    // What the context held before, kept for the destructor.
    HGDIOBJ FOld;
};
