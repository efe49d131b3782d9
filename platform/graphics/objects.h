#pragma once
// What the handles point at, and the table of live handles that makes a
// stale or foreign handle a failed call instead of a crash.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/graphics/banded_region.h"
#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/palettes.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace gdi {

// What a handle is, kept beside it in the handle table: asking the table for a
// pen or a brush compares this number instead of the objects' run-time types.
enum class TObjectKind : uint8_t { Bitmap, Pen, Brush, Font, Region, Palette };

struct TBitmapObject final : TGdiBitmap {
    static constexpr TObjectKind Kind = TObjectKind::Bitmap;
    // A blank page starts as StartBlankPage leaves it.
    TBitmapObject(int width, int height, TSurfaceFormat format, bool blankPage = false);  // throws std::bad_alloc
    ~TBitmapObject() override;

    uint32_t* Row(int y) {
        if (FDeferred) [[unlikely]]
            MakePixels();
        return FPixels.get() + static_cast<size_t>(y) * FWidth;
    }
    const uint32_t* Row(int y) const { return const_cast<TBitmapObject*>(this)->Row(y); }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TSurfaceFormat Format() const { return FFormat; }
    bool Mono() const { return FFormat == sfMono; }
    // Or-ed into every pixel drawing writes: opaque alpha on sfARGB surfaces.
    uint32_t FillBits() const { return FFormat == sfARGB ? 0xFF000000u : 0u; }
    TRect Bounds() const { return {0, 0, FWidth, FHeight}; }
    // Cairo's view of the same pixels, made on first use; null for an empty bitmap.
    cairo_surface_t* CairoSurface();
    // A context on CairoSurface kept for drawing text, made on first use and
    // used under the text lock only: a context made for each text, and the
    // font found again for it, cost more than a cell's glyphs.
    cairo_t* TextContext();

    // A printed page stays blank white without its pixels being written
    // until something reads them (Row, CairoSurface): drawing that reads
    // none of them hands its pixel work to Defer meanwhile, and it is done,
    // in order, when the pixels are first read. Clearing a page that way
    // costs nothing, where writing its 35 MB cost more than its text.
    void StartBlankPage();
    bool PixelsDeferred() const { return FDeferred; }
    void Defer(std::function<void(TBitmapObject&)> draw) { FPending.push_back(std::move(draw)); }

    // The device context the bitmap is selected into; guarded by the handle table's lock.
    TDeviceContext* SelectedInto = nullptr;
    // The vector page this surface stands in for, which drawing on it reaches
    // too (vector_page.h); null for every surface but a printed page's.
    cairo_t* VectorPage = nullptr;

private:
    int FWidth;
    int FHeight;
    TSurfaceFormat FFormat;
    // Whites the page, then does what waited.
    void MakePixels();

    std::unique_ptr<uint32_t[]> FPixels;
    cairo_surface_t* FCairo = nullptr;
    cairo_t* FTextContext = nullptr;
    bool FDeferred = false;
    std::vector<std::function<void(TBitmapObject&)>> FPending;
};

struct TPenObject final : TGdiPen {
    static constexpr TObjectKind Kind = TObjectKind::Pen;
    unsigned Style = PS_SOLID;
    int Width = 1;
    COLORREF Color = 0;
    std::vector<int> Dashes;  // PS_USERSTYLE: dash and gap lengths in pixels
};

struct TBrushObject final : TGdiBrush {
    static constexpr TObjectKind Kind = TObjectKind::Brush;
    unsigned Style = BS_SOLID;
    COLORREF Color = 0;
    int Hatch = 0;
    int SysColorIndex = -1;  // >= 0: paints GetSysColor(SysColorIndex)
    // BS_PATTERN: the copied pixels (0x00RRGGBB); a monochrome pattern paints
    // the text colour for black and the background colour for white.
    std::vector<uint32_t> Pattern;
    int PatternWidth = 0;
    int PatternHeight = 0;
    bool PatternMono = false;
    HBITMAP PatternSource = nullptr;  // what GetObject reports

    COLORREF CurrentColor() const;
};

struct TFontFace;  // the realised font (fonts.h)

struct TFontObject final : TGdiFont {
    static constexpr TObjectKind Kind = TObjectKind::Font;
    explicit TFontObject(const LOGFONT& font) : Font(font) {}
    ~TFontObject() override;
    const LOGFONT Font;
    // Realised on first use and shared by all threads; it is immutable.
    std::shared_ptr<const TFontFace> Face() const;

private:
    mutable std::mutex FLock;
    mutable std::shared_ptr<const TFontFace> FFace;
};

struct TRegionObject final : TGdiRegion {
    static constexpr TObjectKind Kind = TObjectKind::Region;
    TRegion Rgn;
};

struct TPaletteObject final : TGdiPalette {
    static constexpr TObjectKind Kind = TObjectKind::Palette;
    std::vector<PALETTEENTRY> Entries;
};

// The handle table.
struct TFoundObject {
    std::shared_ptr<TGdiObject> Object;
    TObjectKind Kind = TObjectKind::Bitmap;
    explicit operator bool() const { return Object != nullptr; }
};
HGDIOBJ RegisterObject(std::shared_ptr<TGdiObject> object, TObjectKind kind);
template <class T>
HGDIOBJ Register(std::shared_ptr<T> object) {
    return RegisterObject(std::move(object), T::Kind);
}
// Handles come from callers and may be stale or made up, so they are taken as
// plain addresses: converting one to a base-class pointer first would already
// assume it points at a live object.
TFoundObject FindObject(const void* handle);
template <class T>
std::shared_ptr<T> Find(const void* handle) {
    TFoundObject found = FindObject(handle);
    if (!found || found.Kind != T::Kind) return nullptr;
    return std::static_pointer_cast<T>(std::move(found.Object));
}
std::mutex& HandleTableLock();

// Stock objects every device context starts with.
std::shared_ptr<TPenObject> StockPen(int index);
std::shared_ptr<TBrushObject> StockBrush(int index);
std::shared_ptr<TFontObject> StockFont(int index);
std::shared_ptr<TPaletteObject> StockPalette();
std::shared_ptr<TBitmapObject> StockBitmap();  // the 1x1 monochrome bitmap of a fresh memory DC
// A 2x2 monochrome checker, shared like the stock objects: it paints the
// context's text colour on its top-left and bottom-right pixels and the
// background colour on the others, so one brush serves every colour pair and
// outlasts a change of the system colours.
HBRUSH StockCheckerBrush();
// The twenty colours every palette display holds: the first ten and the last
// ten entries of the system palette.
std::vector<PALETTEENTRY> StaticPaletteColors();
// The index of the entry nearest to `color` (0x00BBGGRR); `entries` must not be empty.
size_t NearestPaletteEntry(const std::vector<PALETTEENTRY>& entries, COLORREF color);

// Device contexts live in the same table, counted separately.
class TDcObject;
HDC RegisterDC(std::unique_ptr<TDcObject> dc);
TDcObject* FindDC(HDC handle);
bool DestroyDC(HDC handle);

}  // namespace gdi
