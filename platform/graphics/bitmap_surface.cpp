#include "platform/graphics/bitmap_surface.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/graphics/internal/device_context.h"

using namespace gdi;

namespace {

long packedRowBytes(const BitmapObject& b) {
    return b.Mono() ? (b.Width() + 15) / 16 * 2 : static_cast<long>(b.Width()) * 4;
}

long packedSize(const BitmapObject& b) { return packedRowBytes(b) * b.Height(); }

}  // namespace

HBITMAP CreateBitmapSurface(int width, int height, TSurfaceFormat format) {
    if (width < 0 || height < 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) return nullptr;
    if (int64_t(width) * height > kMaxSurfacePixels) return nullptr;
    if (format != sfRGB && format != sfARGB && format != sfMono) return nullptr;
    try {
        auto bitmap = std::make_shared<BitmapObject>(width, height, format);
        return static_cast<HBITMAP>(Register(std::move(bitmap)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

TSurfacePixels GetSurfacePixels(HBITMAP handle) {
    TSurfacePixels result;
    auto bitmap = Find<BitmapObject>(handle);
    if (!bitmap) return result;
    result.Width = bitmap->Width();
    result.Height = bitmap->Height();
    result.Stride = bitmap->Width() * 4;
    result.Format = bitmap->Format();
    result.Bits = bitmap->Height() > 0 ? reinterpret_cast<Byte*>(bitmap->Row(0)) : nullptr;
    return result;
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
    const DeviceContext* dc = FindDC(handle);
    return CreateBitmapSurface(width, height, dc && dc->MonoSurface() ? sfMono : sfRGB);
}

HBITMAP CreateBitmap(int width, int height, unsigned planes, unsigned bitsPerPixel, const void* bits) {
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
    HBITMAP result = CreateBitmapSurface(width, height, bitsPerPixel == 1 ? sfMono : sfRGB);
    if (result && bits) {
        auto bitmap = Find<BitmapObject>(result);
        SetBitmapBits(result, packedSize(*bitmap), bits);
    }
    return result;
}

long GetBitmapBits(HBITMAP handle, long size, void* bits) {
    auto bitmap = Find<BitmapObject>(handle);
    if (!bitmap || !bits || size <= 0) return 0;
    const long rowBytes = packedRowBytes(*bitmap);
    const int rows = static_cast<int>(std::min<long>(bitmap->Height(), size / std::max(rowBytes, 1L)));
    auto* out = static_cast<Byte*>(bits);
    for (int y = 0; y < rows; ++y) {
        Byte* row = out + y * rowBytes;
        const uint32_t* pixels = bitmap->Row(y);
        if (bitmap->Mono()) {
            std::memset(row, 0, rowBytes);
            for (int x = 0; x < bitmap->Width(); ++x)
                if (pixels[x] & 0xFFFFFF) row[x >> 3] |= Byte(0x80 >> (x & 7));
        } else {
            std::memcpy(row, pixels, rowBytes);
        }
    }
    return rows * rowBytes;
}

long SetBitmapBits(HBITMAP handle, long size, const void* bits) {
    auto bitmap = Find<BitmapObject>(handle);
    if (!bitmap || !bits || size <= 0) return 0;
    const long rowBytes = packedRowBytes(*bitmap);
    const int rows = static_cast<int>(std::min<long>(bitmap->Height(), size / std::max(rowBytes, 1L)));
    const auto* in = static_cast<const Byte*>(bits);
    const uint32_t keep = bitmap->Format() == sfARGB ? 0xFFFFFFFFu : 0x00FFFFFFu;
    for (int y = 0; y < rows; ++y) {
        const Byte* row = in + y * rowBytes;
        uint32_t* pixels = bitmap->Row(y);
        if (bitmap->Mono()) {
            for (int x = 0; x < bitmap->Width(); ++x)
                pixels[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFFu : 0u;
        } else {
            std::memcpy(pixels, row, rowBytes);
            for (int x = 0; x < bitmap->Width(); ++x) pixels[x] &= keep;
        }
    }
    return rows * rowBytes;
}
