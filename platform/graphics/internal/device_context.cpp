#include "platform/graphics/internal/device_context.h"

#include "platform/graphics/colors.h"
#include "platform/graphics/palettes.h"

namespace gdi {

namespace {

void InitialState(DcState& s) {
    s.Pen = StockPen(BLACK_PEN);
    s.Brush = StockBrush(WHITE_BRUSH);
    s.Font = StockFont(SYSTEM_FONT);
    s.Palette = StockPalette();
}

}  // namespace

DeviceContext::DeviceContext() : FMemory(true) {
    InitialState(FState);
    FState.Bitmap = StockBitmap();
}

DeviceContext::DeviceContext(std::shared_ptr<BitmapObject> surface, TPoint origin, std::optional<Region> visible)
    : FMemory(false), FSurface(std::move(surface)), FOrigin(origin), FVisible(std::move(visible)) {
    InitialState(FState);
}

DeviceContext::~DeviceContext() {
    std::lock_guard guard(HandleTableLock());
    if (FState.Bitmap && FState.Bitmap->SelectedInto == this) FState.Bitmap->SelectedInto = nullptr;
}

TRect DeviceContext::ToDevice(const TRect& r) const {
    const TPoint a = ToDevice(r.TopLeft());
    const TPoint b = ToDevice(r.BottomRight());
    return {a.X, a.Y, b.X, b.Y};
}

TRect DeviceContext::ToLogical(const TRect& r) const {
    const TPoint a = ToLogical(r.TopLeft());
    const TPoint b = ToLogical(r.BottomRight());
    return {a.X, a.Y, b.X, b.Y};
}

Region DeviceContext::DeviceArea() const {
    const BitmapObject* surface = Surface();
    if (!surface) return Region();
    if (FMemory) return Region(surface->Bounds());
    TRect bounds = surface->Bounds();
    OffsetRect(bounds, -FOrigin.X, -FOrigin.Y);
    Region area(bounds);
    if (FVisible) area.Intersect(*FVisible);
    return area;
}

DrawTarget DeviceContext::Target() const {
    DrawTarget target;
    target.Surface = Surface();
    if (!target.Surface) return target;
    target.Offset = SurfaceOffset();
    target.Clip = DeviceArea();
    if (FState.Clip) target.Clip.Intersect(*FState.Clip);
    return target;
}

bool DeviceContext::WhollyDrawable(const TRect& r) const {
    const BitmapObject* surface = Surface();
    if (!surface || IsRectEmpty(r)) return false;
    TRect bounds = surface->Bounds();
    if (!FMemory) OffsetRect(bounds, -FOrigin.X, -FOrigin.Y);
    if (r.Left < bounds.Left || r.Top < bounds.Top || r.Right > bounds.Right || r.Bottom > bounds.Bottom) return false;
    if (!FMemory && FVisible && FVisible->Overlap(r) != 2) return false;
    return !FState.Clip || FState.Clip->Overlap(r) == 2;
}

COLORREF DeviceContext::Resolve(COLORREF color) const {
    if ((color >> 24) == 0x02 && PaletteDisplay() && FState.Palette && !FState.Palette->Entries.empty()) {
        const PALETTEENTRY& e = FState.Palette->Entries[NearestPaletteEntry(FState.Palette->Entries, color & 0xFFFFFF)];
        return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    return color & 0xFFFFFF;
}

uint32_t DeviceContext::Pixel(COLORREF color) const {
    const uint32_t pixel = ToPixel(Resolve(color));
    return MonoSurface() ? MonoPixel(pixel) : pixel;
}

}  // namespace gdi
