/*
 * Holds a device context's drawing state and works out where its drawing may land. A memory
 * context draws on the bitmap selected into it; the other kind draws on a shared surface, shifted
 * by an origin and limited by an optional visible region. Target combines surface, offset and clip
 * for a drawing call, and WhollyDrawable tests a rectangle against the same limits. Pixel turns a
 * colour into the surface's own pixel value.
 */
#include "platform/graphics/internal/device_context.h"

#include "platform/graphics/colors.h"
#include "platform/graphics/palettes.h"

namespace gdi {

namespace {

void InitialState(TDcState& s) {
    s.Pen = StockPen(BLACK_PEN);
    s.Brush = StockBrush(WHITE_BRUSH);
    s.Font = StockFont(SYSTEM_FONT);
    s.Palette = StockPalette();
}

}  // namespace

TDcObject::TDcObject() : FMemory(true) {
    InitialState(FState);
    FState.Bitmap = StockBitmap();
}

TDcObject::TDcObject(std::shared_ptr<TBitmapObject> surface, TPoint origin, std::optional<TRegion> visible)
    : FMemory(false), FSurface(std::move(surface)), FOrigin(origin), FVisible(std::move(visible)) {
    InitialState(FState);
}

TDcObject::~TDcObject() {
    std::lock_guard guard(HandleTableLock());
    // The bitmap may outlive this context, so its back pointer is cleared, but only if it still
    // names this one.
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
    // Surface bounds become device coordinates: an 800 x 600 surface with origin (100, 50) spans
    // (-100, -50) to (700, 550).
    OffsetRect(bounds, -FOrigin.X, -FOrigin.Y);
    TRegion area(bounds);
    if (FVisible) area.Intersect(*FVisible);
    return area;
}

TDrawTarget TDcObject::Target() const {
    TDrawTarget target;
    target.Surface = Surface();
    if (!target.Surface) return target;
    target.Offset = SurfaceOffset();
    target.Clip = DeviceArea();
    if (FState.Clip) target.Clip.Intersect(*FState.Clip);
    return target;
}

// Applies the limits of DeviceArea and Target without building a region, so a change to those must
// be made here too.
bool TDcObject::WhollyDrawable(const TRect& r) const {
    const TBitmapObject* surface = Surface();
    if (!surface || IsRectEmpty(r)) return false;
    TRect bounds = surface->Bounds();
    if (!FMemory) OffsetRect(bounds, -FOrigin.X, -FOrigin.Y);
    if (r.Left < bounds.Left || r.Top < bounds.Top || r.Right > bounds.Right || r.Bottom > bounds.Bottom) return false;
    if (!FMemory && FVisible && FVisible->Overlap(r) != 2) return false;
    return !FState.Clip || FState.Clip->Overlap(r) == 2;
}

COLORREF TDcObject::Resolve(COLORREF color) const {
    // A high byte of 2 marks a PALETTERGB colour, which snaps to the nearest palette entry on a
    // palette display; otherwise the high byte is just dropped.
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
