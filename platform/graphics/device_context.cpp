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

void TClipRegion::Set(std::optional<TRegion> region) {
    FRegion = std::move(region);
    Restamp();
}

void TClipRegion::Intersect(const TRect& r) {
    if (FRegion) FRegion->Intersect(r);
    else FRegion = TRegion(r);
    Restamp();
}

void TClipRegion::Subtract(const TRegion& r) {
    FRegion->Subtract(r);
    Restamp();
}

TDcObject::TDcObject() : FMemory(true) {
    InitialState(FState);
    FState.Bitmap = StockBitmap();
}

TDcObject::TDcObject(std::shared_ptr<TBitmapObject> surface, TPoint origin, std::optional<TRegion> visible)
    : FMemory(false), FSurface(std::move(surface)), FOrigin(origin), FVisible(std::move(visible)) {
    InitialState(FState);
    if (FVisible && FVisible->RectCount() == 1) FVisibleBox = FVisible->RectAt(0);
}

TDcObject::~TDcObject() {
    std::lock_guard guard(HandleTableLock());
    if (FState.Bitmap && FState.Bitmap->SelectedInto == this) FState.Bitmap->SelectedInto = nullptr;
}

TRect TDcObject::ToDevice(const TRect& r) const {
    const TPoint a = ToDevice(r.TopLeft());
    const TPoint b = ToDevice(r.BottomRight());
    return {a.X, a.Y, b.X, b.Y};
}

TRect TDcObject::ToLogical(const TRect& r) const {
    const TPoint a = ToLogical(r.TopLeft());
    const TPoint b = ToLogical(r.BottomRight());
    return {a.X, a.Y, b.X, b.Y};
}

TRegion TDcObject::DeviceArea() const {
    const TBitmapObject* surface = Surface();
    if (!surface) return TRegion();
    if (FMemory) return TRegion(surface->Bounds());
    TRect bounds = surface->Bounds();
    OffsetRect(bounds, -FOrigin.X, -FOrigin.Y);
    TRegion area(bounds);
    if (FVisible) area.Intersect(*FVisible);
    return area;
}

const TDrawTarget& TDcObject::Target() const {
    // The origin and the visible region stay as the device context was made.
    const TBitmapObject* surface = Surface();
    const TTargetKey key{surface, surface ? surface->Bounds() : TRect{}, FState.Clip.Stamp()};
    if (FTargetKey == key) return FTarget;
    // Filled in place: a fresh target would make a region only to drop it.
    FTarget.Surface = Surface();
    FTarget.Offset = {};
    if (!FTarget.Surface) {
        FTarget.Clip = TRegion();
    } else {
        FTarget.Offset = SurfaceOffset();
        // The device area changes only with the bitmap's size: a clip set
        // and put back for each cell of a grid need not make it again.
        const TTargetKey area{nullptr, key.Bounds, 0};
        if (FAreaKey != area) {
            FArea = DeviceArea();
            FAreaKey = area;
        }
        FTarget.Clip = FArea;
        if (FState.Clip) FTarget.Clip.Intersect(*FState.Clip);
    }
    FTargetKey = key;
    return FTarget;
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
    return !FState.Clip || FState.Clip->Overlap(r) == 2;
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
