/*
 * Creates 32-bit pixel surfaces behind HBITMAP handles and gives direct access to their pixels.
 * The public creators go through one checked helper, which registers a TBitmapObject and returns
 * null for a bad size or format or for lack of memory. The other functions look the object up
 * again by its handle and accept an unknown one.
 */
#include "platform/graphics/bitmap_surface.h"

#include <new>

#include "platform/graphics/device_context.h"

using namespace gdi;

namespace {

HBITMAP NewBitmapSurface(int width, int height, TSurfaceFormat format, bool blankPage) {
    if (width < 0 || height < 0 || width > MaxSurfaceSide || height > MaxSurfaceSide) return nullptr;
    // Two sides of 32767 pass the first test, but their 1,073,676,289 pixels exceed the limit of
    // 268,435,456.
    if (int64_t(width) * height > MaxSurfacePixels) return nullptr;
    if (format != sfRGB && format != sfARGB && format != sfMono) return nullptr;
    try {
        auto bitmap = std::make_shared<TBitmapObject>(width, height, format, blankPage);
        return static_cast<HBITMAP>(Register(std::move(bitmap)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

HBITMAP CreateBitmapSurface(int width, int height, TSurfaceFormat format) {
    return NewBitmapSurface(width, height, format, false);
}

HBITMAP CreatePageSurface(int width, int height) { return NewBitmapSurface(width, height, sfRGB, true); }

void ClearPageSurface(HBITMAP page) {
    if (auto bitmap = Find<TBitmapObject>(page)) bitmap->StartBlankPage();
}

TSurfacePixels GetSurfacePixels(HBITMAP handle) {
    TSurfacePixels result;
    auto bitmap = Find<TBitmapObject>(handle);
    if (!bitmap) return result;
    result.Width = bitmap->Width();
    result.Height = bitmap->Height();
    result.Stride = bitmap->Width() * 4;
    result.Format = bitmap->Format();
    // A bitmap of height 0 has no row 0 to point at.
    result.Bits = bitmap->Height() > 0 ? reinterpret_cast<Byte*>(bitmap->Row(0)) : nullptr;
    return result;
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
    const TDcObject* dc = FindDC(handle);
    return CreateBitmapSurface(width, height, dc && dc->MonoSurface() ? sfMono : sfRGB);
}
