#pragma once
// A region handle owned by a value: the window system's update regions,
// visible regions and window shapes.
#include <utility>
#include <vector>

#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"
#include "platform/rtl/geometry.h"

namespace wnd {

class TRgn {
public:
    TRgn() : FHandle(CreateRectRgn(0, 0, 0, 0)) {}
    explicit TRgn(const TRect& r) : FHandle(CreateRectRgnIndirect(r)) {}
    // Takes ownership of `handle`.
    static TRgn Adopt(HRGN handle) { return TRgn(handle, 0); }
    static TRgn CopyOf(HRGN handle) {
        TRgn r;
        if (handle) CombineRgn(r.FHandle, handle, nullptr, RGN_COPY);
        return r;
    }
    ~TRgn() {
        if (FHandle) DeleteObject(FHandle);
    }
    TRgn(const TRgn& other) : TRgn() { CombineRgn(FHandle, other.FHandle, nullptr, RGN_COPY); }
    TRgn& operator=(const TRgn& other) {
        if (this != &other) CombineRgn(FHandle, other.FHandle, nullptr, RGN_COPY);
        return *this;
    }
    TRgn(TRgn&& other) noexcept : FHandle(std::exchange(other.FHandle, nullptr)) {}
    TRgn& operator=(TRgn&& other) noexcept {
        std::swap(FHandle, other.FHandle);
        return *this;
    }

    HRGN Handle() const { return FHandle; }
    // Gives the handle away; the value is left without one.
    HRGN Release() { return std::exchange(FHandle, nullptr); }

    bool Empty() const {
        TRect box;
        return !FHandle || GetRgnBox(FHandle, &box) <= NULLREGION;
    }
    TRect Bounds() const {
        TRect box;
        if (!FHandle || GetRgnBox(FHandle, &box) <= NULLREGION) return {};
        return box;
    }
    bool Contains(TPoint p) const { return FHandle && PtInRegion(FHandle, p.X, p.Y); }
    bool Touches(const TRect& r) const { return FHandle && RectInRegion(FHandle, r); }

    TRgn& Unite(const TRgn& other) { return Combine(other.FHandle, RGN_OR); }
    TRgn& Unite(const TRect& r) { return Combine(r, RGN_OR); }
    TRgn& Intersect(const TRgn& other) { return Combine(other.FHandle, RGN_AND); }
    TRgn& Intersect(const TRect& r) { return Combine(r, RGN_AND); }
    TRgn& Subtract(const TRgn& other) { return Combine(other.FHandle, RGN_DIFF); }
    TRgn& Subtract(const TRect& r) { return Combine(r, RGN_DIFF); }
    TRgn& Offset(int dx, int dy) {
        if (FHandle && (dx || dy)) OffsetRgn(FHandle, dx, dy);
        return *this;
    }
    TRgn& Offset(TPoint d) { return Offset(d.X, d.Y); }
    void Clear() { SetRectRgn(FHandle, 0, 0, 0, 0); }
    int Type() const {
        TRect box;
        return FHandle ? GetRgnBox(FHandle, &box) : ERROR;
    }
    std::vector<TRect> Rects() const;

private:
    TRgn(HRGN handle, int) : FHandle(handle) {}
    TRgn& Combine(HRGN other, int mode) {
        if (FHandle && other) CombineRgn(FHandle, FHandle, other, mode);
        return *this;
    }
    TRgn& Combine(const TRect& r, int mode) {
        if (FHandle) CombineRgnRect(FHandle, r, mode);
        return *this;
    }

    HRGN FHandle;
};

}  // namespace wnd
