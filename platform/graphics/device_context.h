#pragma once
// The device context behind an HDC: a target surface, the drawing state that
// SaveDC keeps, and the clip that every drawing call honours.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/banded_region.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/objects.h"

namespace gdi {

inline int ClampCoordinate(int v) {
    return v < -MaxCoordinate ? -MaxCoordinate : v > MaxCoordinate ? MaxCoordinate : v;
}

// The clip region a program set, in device coordinates (none: no clip). Each
// change stamps it with a number no earlier value had, and a copy keeps the
// stamp of its value, so a device context sees that the clip it combined is
// still the one set without comparing regions. A clip of one rectangle, as
// a painter's clip to the part it draws mostly is, is kept as that
// rectangle, and its region made only when something asks for it: setting
// it, saving and restoring it, and the clip queries combine no regions.
class TClipRegion {
public:
    TClipRegion() = default;
    // A copy of a rectangle leaves the region behind: SaveDC copies the clip.
    TClipRegion(const TClipRegion& other)
        : FSet(other.FSet),
          FBox(other.FBox),
          FRegion(other.FBox ? std::nullopt : other.FRegion),
          FStamp(other.FStamp) {}
    TClipRegion& operator=(const TClipRegion& other) {
        if (this != &other) *this = TClipRegion(other);
        return *this;
    }
    TClipRegion(TClipRegion&&) noexcept = default;
    TClipRegion& operator=(TClipRegion&&) noexcept = default;

    explicit operator bool() const { return FSet; }
    // The region, made from the rectangle the first time it is asked for.
    const TRegion& operator*() const { return MadeRegion(); }
    const TRegion* operator->() const { return &MadeRegion(); }
    uint64_t Stamp() const { return FStamp; }
    // The set clip as one rectangle (empty for an empty region); nothing when
    // no clip is set or it takes more than one rectangle.
    const std::optional<TRect>& Box() const { return FBox; }

    void Set(std::optional<TRegion> region);
    void Reset() { Set(std::nullopt); }
    // Cuts the clip to `r`; no clip becomes `r`.
    void Intersect(const TRect& r);
    // Takes `r` out of the clip, which must be set.
    void Subtract(const TRegion& r);

private:
    TRegion& MadeRegion() const;
    void Restamp();
    // The box of a region just changed, when it is one rectangle or empty.
    void BoxFromRegion();

    bool FSet = false;
    std::optional<TRect> FBox;
    // Always there for a clip of more than one rectangle.
    mutable std::optional<TRegion> FRegion;
    uint64_t FStamp = 0;  // 0: no clip ever set
};

struct TDcState {
    std::shared_ptr<TBitmapObject> Bitmap;  // memory device contexts only
    std::shared_ptr<TPenObject> Pen;
    std::shared_ptr<TBrushObject> Brush;
    std::shared_ptr<TFontObject> Font;
    std::shared_ptr<TPaletteObject> Palette;
    TPoint WindowOrg;
    TPoint ViewportOrg;
    TPoint BrushOrg;
    TPoint CurrentPos;
    COLORREF TextColor = 0x000000;
    COLORREF BkColor = 0xFFFFFF;
    int BkMode = OPAQUE;
    int Rop2 = R2_COPYPEN;
    int StretchMode = BLACKONWHITE;
    int PolyFillMode = ALTERNATE;
    unsigned TextAlign = TA_LEFT | TA_TOP;
    TClipRegion Clip;
};

// Where one drawing call writes: the surface, how device coordinates map onto
// it, and the clip (device coordinates, already cut to the surface).
struct TDrawTarget {
    TBitmapObject* Surface = nullptr;
    TPoint Offset;  // surface = device + Offset
    TRegion Clip;
    bool Empty() const { return !Surface || Clip.Empty(); }
};

class TDcObject final : public TDeviceContext {
public:
    // A memory device context, starting with the 1x1 monochrome bitmap.
    TDcObject();
    // A device context drawing onto `surface` (may be null: measuring only)
    // within `visible` (null: all of it), which it takes when that is more
    // than one rectangle.
    TDcObject(std::shared_ptr<TBitmapObject> surface, TPoint origin, TRegion* visible);
    ~TDcObject() override;

    bool Memory() const { return FMemory; }
    TDcState& State() { return FState; }
    const TDcState& State() const { return FState; }
    std::vector<TDcState>& Saved() { return FSaved; }

    // Where device coordinates land on the surface: surface = device + offset.
    TPoint SurfaceOffset() const { return FMemory ? TPoint{0, 0} : FOrigin; }
    TBitmapObject* Surface() const { return FMemory ? FState.Bitmap.get() : FSurface.get(); }
    bool MonoSurface() const { return Surface() && Surface()->Mono(); }

    // Coordinates and origins are held to +-MaxCoordinate, so the sums cannot overflow.
    TPoint ToDevice(TPoint p) const {
        return {ClampCoordinate(p.X) - FState.WindowOrg.X + FState.ViewportOrg.X,
                ClampCoordinate(p.Y) - FState.WindowOrg.Y + FState.ViewportOrg.Y};
    }
    TPoint ToLogical(TPoint p) const {
        return {ClampCoordinate(p.X) + FState.WindowOrg.X - FState.ViewportOrg.X,
                ClampCoordinate(p.Y) + FState.WindowOrg.Y - FState.ViewportOrg.Y};
    }
    TRect ToDevice(const TRect& r) const {
        const TPoint a = ToDevice(r.TopLeft());
        const TPoint b = ToDevice(r.BottomRight());
        return {a.X, a.Y, b.X, b.Y};
    }
    TRect ToLogical(const TRect& r) const {
        const TPoint a = ToLogical(r.TopLeft());
        const TPoint b = ToLogical(r.BottomRight());
        return {a.X, a.Y, b.X, b.Y};
    }
    // The device area drawing may touch before any clip region: the surface,
    // cut to the visible region of a window's device context.
    TRegion DeviceArea() const;
    // Kept until the clip or the selected bitmap changes: painting a control
    // asks for it on every line and fill.
    const TDrawTarget& Target() const;
    // The clip's type and bounds (device coordinates; empty for a null
    // clip), as Target's clip has them.
    int ClipBox(TRect& box) const;
    // Whether drawing may land on any pixel of `r` (device coordinates), or
    // on the pixel `p`, as Target's clip tells.
    bool ClipTouches(const TRect& r) const;
    bool ClipContains(TPoint p) const;
    // Whether `r` (device coordinates) lies wholly where drawing lands: on the
    // surface, in the visible region and in the clip. Builds no region, so the
    // one-pixel lines of bevels and grids can skip the general path.
    bool WhollyDrawable(const TRect& r) const;
    // Whether FillDirect may fill `r`: wholly drawable, on pixels that are there
    // (a blank printed page keeps its fills waiting instead).
    bool DirectlyFillable(const TRect& r) const;
    // Writes `pixel` (as Pixel gives it) over `r` (device coordinates) straight
    // into the surface, and onto a printed page.
    void FillDirect(const TRect& r, uint32_t pixel);

    // A COLORREF resolved for this device context: palette-relative colours
    // through the selected palette on a palette display.
    COLORREF Resolve(COLORREF color) const;
    // A resolved colour as a pixel of the surface.
    uint32_t Pixel(COLORREF color) const;

private:
    // Where drawing lands when that is one rectangle (empty for nowhere),
    // from the surface's bounds, the visible box and the clip's box, without
    // building the target; nothing when a region it takes is no rectangle.
    std::optional<TRect> ClipRect() const;

    bool FMemory;
    std::shared_ptr<TBitmapObject> FSurface;
    TPoint FOrigin;
    // The visible region when it is one rectangle (or empty), as a window's
    // mostly is, kept as that rectangle alone: the lines and fills inside it
    // are told so without asking a region, and none is made for it.
    std::optional<TRect> FVisibleBox;
    // The visible region when it is more than one rectangle.
    std::optional<TRegion> FVisible;
    TDcState FState;
    std::vector<TDcState> FSaved;

    // What the kept target was made from.
    struct TTargetKey {
        const TBitmapObject* Surface = nullptr;
        TRect Bounds;
        uint64_t ClipStamp = 0;
        bool operator==(const TTargetKey&) const = default;
    };
    mutable std::optional<TTargetKey> FTargetKey;
    // Made by the first drawing that asks for it: the many contexts that
    // only fill rectangles, or draw nothing, make no region for it.
    mutable std::optional<TDrawTarget> FTarget;
    // The device area, by the size of the bitmap it was made for.
    mutable std::optional<TTargetKey> FAreaKey;
    // Made only for a clip that is no rectangle: most contexts never need it.
    mutable std::optional<TRegion> FArea;
};

// COLORREF 0x00BBGGRR <-> pixel 0x00RRGGBB.
constexpr uint32_t ToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
constexpr COLORREF ToColorRef(uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }
// The nearer of black and white, as a monochrome surface shows a colour.
constexpr uint32_t MonoPixel(uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) >= 383 ? 0xFFFFFFu : 0u;
}

}  // namespace gdi
