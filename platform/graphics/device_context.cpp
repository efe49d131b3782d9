#include "platform/graphics/device_context.h"

#include <algorithm>
#include <atomic>

#include "platform/graphics/colors.h"
#include "platform/graphics/palettes.h"
#include "platform/graphics/vector_page.h"

namespace gdi {

namespace {

void InitialState(TDcState& s) {
    s.Pen = StockPen(BLACK_PEN);
    s.Brush = StockBrush(WHITE_BRUSH);
    s.Font = StockFont(SYSTEM_FONT);
    s.Palette = StockPalette();
}

}  // namespace

void TClipRegion::Restamp() {
    // Shared by all threads' device contexts, so a stamp never repeats.
    static std::atomic<uint64_t> lastStamp{0};
    FStamp = ++lastStamp;
}

void TClipRegion::BoxFromRegion() {
    if (FRegion->RectCount() > 1) FBox.reset();
    else FBox = FRegion->Empty() ? TRect{} : FRegion->RectAt(0);
}

TRegion& TClipRegion::MadeRegion() const {
    if (!FRegion) FRegion = TRegion(FBox.value_or(TRect{}));
    return *FRegion;
}

void TClipRegion::Set(std::optional<TRegion> region) {
    FSet = region.has_value();
    FRegion = std::move(region);
    if (FRegion) BoxFromRegion();
    else FBox.reset();
    Restamp();
}

void TClipRegion::Intersect(const TRect& r) {
    if (!FSet || FBox) {
        // As a region would hold it: clamped, and nothing when empty.
        TRect box = ClampRect(r);
        if (FBox) IntersectRect(box, box, *FBox);
        FBox = IsRectEmpty(box) ? TRect{} : box;
        FRegion.reset();
        FSet = true;
    } else {
        FRegion->Intersect(r);
        BoxFromRegion();
    }
    Restamp();
}

void TClipRegion::Subtract(const TRegion& r) {
    MadeRegion().Subtract(r);
    BoxFromRegion();
    Restamp();
}

TDcObject::TDcObject() : FMemory(true) {
    InitialState(FState);
    FState.Bitmap = StockBitmap();
}

TDcObject::TDcObject(std::shared_ptr<TBitmapObject> surface, TPoint origin, TRegion* visible)
    : FMemory(false), FSurface(std::move(surface)), FOrigin(origin) {
    InitialState(FState);
    if (!visible) return;
    if (visible->RectCount() > 1) FVisible = std::move(*visible);
    else FVisibleBox = visible->Empty() ? TRect{} : visible->RectAt(0);
}

TDcObject::~TDcObject() {
    // Only a memory context selects a bitmap: a window's leaves without the lock.
    if (!FState.Bitmap) return;
    std::lock_guard guard(HandleTableLock());
    if (FState.Bitmap && FState.Bitmap->SelectedInto == this) FState.Bitmap->SelectedInto = nullptr;
}

TRegion TDcObject::DeviceArea() const {
    const TBitmapObject* surface = Surface();
    if (!surface) return TRegion();
    if (FMemory) return TRegion(surface->Bounds());
    TRect bounds = surface->Bounds();
    OffsetRect(bounds, -FOrigin.X, -FOrigin.Y);
    TRegion area(bounds);
    if (FVisibleBox) area.Intersect(*FVisibleBox);
    else if (FVisible) area.Intersect(*FVisible);
    return area;
}

const TDrawTarget& TDcObject::Target() const {
    // The origin and the visible region stay as the device context was made.
    const TBitmapObject* surface = Surface();
    const TTargetKey key{surface, surface ? surface->Bounds() : TRect{}, FState.Clip.Stamp()};
    if (FTargetKey == key) return *FTarget;
    // Filled in place: a fresh target would make a region only to drop it.
    TDrawTarget& target = FTarget ? *FTarget : FTarget.emplace();
    target.Surface = Surface();
    target.Offset = {};
    if (!target.Surface) {
        target.Clip = TRegion();
    } else if (const std::optional<TRect> one = ClipRect()) {
        target.Offset = SurfaceOffset();
        target.Clip = TRegion(*one);
    } else {
        target.Offset = SurfaceOffset();
        // The device area changes only with the bitmap's size: a clip set
        // and put back for each cell of a grid need not make it again.
        const TTargetKey area{nullptr, key.Bounds, 0};
        if (FAreaKey != area) {
            FArea = DeviceArea();
            FAreaKey = area;
        }
        target.Clip = *FArea;
        if (FState.Clip) target.Clip.Intersect(*FState.Clip);
    }
    FTargetKey = key;
    return target;
}

namespace {

// Cuts `box` to `r`; it may come out inverted, which is empty. Written out, as
// the clip queries run for every part of every row a grid paints.
void CutClipBox(TRect& box, const TRect& r) {
    if (r.Left > box.Left) box.Left = r.Left;
    if (r.Top > box.Top) box.Top = r.Top;
    if (r.Right < box.Right) box.Right = r.Right;
    if (r.Bottom < box.Bottom) box.Bottom = r.Bottom;
}

}  // namespace

std::optional<TRect> TDcObject::ClipRect() const {
    const TBitmapObject* surface = Surface();
    if (!surface) return TRect{};
    TRect box{0, 0, surface->Width(), surface->Height()};
    if (!FMemory) {
        // Held to the coordinates a region holds, as the target's area is.
        box = {ClampCoordinate(-FOrigin.X), ClampCoordinate(-FOrigin.Y), ClampCoordinate(box.Right - FOrigin.X),
               ClampCoordinate(box.Bottom - FOrigin.Y)};
        if (FVisibleBox) CutClipBox(box, *FVisibleBox);
        else if (FVisible) return std::nullopt;
    }
    if (FState.Clip) {
        const std::optional<TRect>& clip = FState.Clip.Box();
        if (!clip) return std::nullopt;
        CutClipBox(box, *clip);
    }
    if (box.Left >= box.Right || box.Top >= box.Bottom) return TRect{};
    return box;
}

int TDcObject::ClipBox(TRect& box) const {
    if (const std::optional<TRect> one = ClipRect()) {
        box = *one;
        return box.Left < box.Right ? SIMPLEREGION : NULLREGION;
    }
    const TRegion& clip = Target().Clip;
    box = clip.Bounds();
    return RegionType(clip);
}

bool TDcObject::ClipTouches(const TRect& r) const {
    if (const std::optional<TRect> one = ClipRect()) {
        // The box lies within the coordinates a region holds, so `r` needs
        // no clamping to them first.
        const TRect& box = *one;
        return box.Left < box.Right && r.Left < r.Right && r.Top < r.Bottom && r.Left < box.Right &&
               box.Left < r.Right && r.Top < box.Bottom && box.Top < r.Bottom;
    }
    return Target().Clip.Overlap(r) > 0;
}

bool TDcObject::ClipContains(TPoint p) const {
    if (const std::optional<TRect> one = ClipRect()) return PtInRect(*one, p);
    return Target().Clip.Contains(p.X, p.Y);
}

bool TDcObject::WhollyDrawable(const TRect& r) const {
    const TBitmapObject* surface = Surface();
    if (!surface || IsRectEmpty(r)) return false;
    TRect bounds = surface->Bounds();
    if (!FMemory) OffsetRect(bounds, -FOrigin.X, -FOrigin.Y);
    if (r.Left < bounds.Left || r.Top < bounds.Top || r.Right > bounds.Right || r.Bottom > bounds.Bottom) return false;
    if (!FMemory && FVisibleBox) {
        const TRect& box = *FVisibleBox;
        if (r.Left < box.Left || r.Top < box.Top || r.Right > box.Right || r.Bottom > box.Bottom) return false;
    } else if (!FMemory && FVisible && FVisible->Overlap(r) != 2) {
        return false;
    }
    if (!FState.Clip) return true;
    if (const std::optional<TRect>& box = FState.Clip.Box())
        return r.Left >= box->Left && r.Top >= box->Top && r.Right <= box->Right && r.Bottom <= box->Bottom;
    return FState.Clip->Overlap(r) == 2;
}

bool TDcObject::DirectlyFillable(const TRect& r) const { return WhollyDrawable(r) && !Surface()->PixelsDeferred(); }

void TDcObject::FillDirect(const TRect& r, uint32_t pixel) {
    TBitmapObject& surface = *Surface();
    const TPoint offset = SurfaceOffset();
    const uint32_t value = (pixel & 0xFFFFFF) | surface.FillBits();
    const size_t stride = static_cast<size_t>(surface.Width());
    const size_t width = static_cast<size_t>(r.Width());
    uint32_t* at = surface.Row(r.Top + offset.Y) + (r.Left + offset.X);
    // A bevel's upright side is a column: one store a row, not a fill call.
    if (width == 1)
        for (int y = r.Top; y < r.Bottom; ++y, at += stride) *at = value;
    else
        for (int y = r.Top; y < r.Bottom; ++y, at += stride) std::fill_n(at, width, value);
    if (OnVectorPage(&surface)) FillOnPage(surface, {r}, offset, value);
}

COLORREF TDcObject::Resolve(COLORREF color) const {
    if ((color >> 24) == 0x02 && PaletteDisplay() && FState.Palette && !FState.Palette->Entries.empty()) {
        const PALETTEENTRY& e = FState.Palette->Entries[NearestPaletteEntry(FState.Palette->Entries, color & 0xFFFFFF)];
        return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    return color & 0xFFFFFF;
}

uint32_t TDcObject::Pixel(COLORREF color) const {
    const uint32_t pixel = ToPixel(Resolve(color));
    return MonoSurface() ? MonoPixel(pixel) : pixel;
}

}  // namespace gdi
