/*
 * Keeps the process-wide table that turns GDI handles into live objects and device contexts, and
 * makes, describes and deletes those objects. A handle is the object's own address, and the table
 * holds shared ownership of objects and sole ownership of contexts. Each thread also keeps a cache
 * of handles, so lookups try that first and take the table's lock only on a miss. A deletion
 * forgets the handle in the deleting thread's cache and raises a shared epoch when another thread
 * may have cached it. Stock objects and system colour brushes sit in the same table, marked so
 * that deletion leaves them alone.
 */
#include "platform/graphics/objects.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <thread>
#include <unordered_map>

#include <cairo.h>

#include "platform/graphics/colors.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/handle_cache.h"

namespace gdi {

namespace {

// Who made a handle, and whether another thread has cached it since: what
// deleting it must tell the other threads' caches (handle_cache.h).
struct THandleMaker {
    // The thread that registers a handle also caches it at once, so the maker counts as a holder
    // from the start.
    std::thread::id Thread = std::this_thread::get_id();
    bool Shared = false;

    void FoundBy(std::thread::id thread) { Shared = Shared || thread != Thread; }
    // Made and deleted by thread A with no lookup from elsewhere, this is false and A's own cache
    // is the only one to clear. It is true once thread B has found the handle, or when B does the
    // deleting, because A's cache may still hold it.
    bool CachedElsewhere() const { return Shared || std::this_thread::get_id() != Thread; }
};

struct THandleEntry {
    TFoundObject Found;
    bool Stock = false;
    THandleMaker Made;
};

struct TDCEntry {
    std::unique_ptr<TDcObject> DC;
    THandleMaker Made;
};

// Lock guards both maps and the Made record in their entries. It is a plain mutex, so code holding
// it must not call anything here that takes it again, such as FindObject or the first use of the
// stock objects.
struct THandleTable {
    std::mutex Lock;
    // Keyed by address only: a handle is looked up before anything trusts it to
    // point at an object, so no lookup may convert it to an object pointer.
    std::unordered_map<const void*, THandleEntry> Objects;
    std::unordered_map<const TDeviceContext*, TDCEntry> DeviceContexts;
    // Changed under the lock, read without it by the threads' caches.
    std::atomic<uint64_t> Epoch{0};

    uint64_t CurrentEpoch() const { return Epoch.load(std::memory_order_acquire); }
    // Called with the lock held, after the handle has left the table.
    void Deleted(const THandleMaker& made) {
        // Handles used by one thread alone leave the epoch as it is, so short-lived pens and
        // brushes don't put the other threads' caches out of date.
        if (made.CachedElsewhere()) Epoch.fetch_add(1, std::memory_order_acq_rel);
    }
};

THandleTable& ObjectTable() {
    static THandleTable* t = new THandleTable;  // outlives every static user
    return *t;
}

struct TThreadHandleCaches {
    THandleCache<TFoundObject> Objects;
    THandleCache<TDcObject*> DCs;
    ~TThreadHandleCaches();
};

// Set when the thread's caches are gone: handles a static deletes while the
// program exits go to the table alone. A plain flag outlives them.
thread_local bool HandleCachesGone = false;

// Runs at thread exit; from then on ThreadHandleCaches returns null and its callers skip caching.
TThreadHandleCaches::~TThreadHandleCaches() { HandleCachesGone = true; }

TThreadHandleCaches* ThreadHandleCaches() {
    // Tested before the thread_local below is touched, since using it after its destructor has run
    // would be undefined.
    if (HandleCachesGone) return nullptr;
    thread_local TThreadHandleCaches caches;
    return &caches;
}

LOGFONT StockLogFont(int height, int weight, const char* face) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// Built once by SharedStockObjects and never freed. The constructor takes the table's lock, so the
// first use must not come from code that already holds it.
struct TStockObjects {
    std::array<TFoundObject, DEFAULT_GUI_FONT + 1> ByIndex;
    std::shared_ptr<TBitmapObject> Bitmap;
    std::shared_ptr<TBrushObject> Checker;

    TStockObjects() {
        auto brush = [](COLORREF color, unsigned style) {
            auto b = std::make_shared<TBrushObject>();
            b->Color = color;
            b->Style = style;
            return b;
        };
        auto pen = [](COLORREF color, unsigned style) {
            auto p = std::make_shared<TPenObject>();
            p->Color = color;
            p->Style = style;
            return p;
        };
        // Takes the kind from the pointer's static type, so the number stored beside an object
        // matches its class; Find relies on that for its unchecked cast.
        auto kept = [](auto object) { return TFoundObject{object, decltype(object)::element_type::Kind}; };
        ByIndex[WHITE_BRUSH] = kept(brush(0xFFFFFF, BS_SOLID));
        ByIndex[LTGRAY_BRUSH] = kept(brush(0xC0C0C0, BS_SOLID));
        ByIndex[GRAY_BRUSH] = kept(brush(0x808080, BS_SOLID));
        ByIndex[DKGRAY_BRUSH] = kept(brush(0x404040, BS_SOLID));
        ByIndex[BLACK_BRUSH] = kept(brush(0x000000, BS_SOLID));
        ByIndex[NULL_BRUSH] = kept(brush(0x000000, BS_NULL));
        ByIndex[WHITE_PEN] = kept(pen(0xFFFFFF, PS_SOLID));
        ByIndex[BLACK_PEN] = kept(pen(0x000000, PS_SOLID));
        ByIndex[NULL_PEN] = kept(pen(0x000000, PS_NULL));
        ByIndex[SYSTEM_FONT] = kept(std::make_shared<TFontObject>(StockLogFont(16, FW_BOLD, "System")));
        ByIndex[DEFAULT_GUI_FONT] = kept(std::make_shared<TFontObject>(StockLogFont(-11, FW_NORMAL, "MS Sans Serif")));
        auto palette = std::make_shared<TPaletteObject>();
        palette->Entries = StaticPaletteColors();
        ByIndex[DEFAULT_PALETTE] = kept(palette);
        Bitmap = std::make_shared<TBitmapObject>(1, 1, sfMono);
        Checker = brush(0x000000, BS_PATTERN);
        // The four pixels below run row by row: black, white, then white, black. With PatternMono
        // set, BrushSource replaces them by the context's colours at painting time.
        Checker->PatternWidth = Checker->PatternHeight = 2;
        Checker->PatternMono = true;
        Checker->Pattern = {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000};

        THandleTable& t = ObjectTable();
        std::lock_guard guard(t.Lock);
        // Slots that nothing above filled are empty and stay out of the table; GetStockObject
        // returns null for them.
        for (auto& found : ByIndex)
            if (found) t.Objects[found.Object.get()] = {found, true, {}};
        t.Objects[Bitmap.get()] = {kept(Bitmap), true, {}};
        t.Objects[Checker.get()] = {kept(Checker), true, {}};
    }
};

TStockObjects& SharedStockObjects() {
    static TStockObjects* s = new TStockObjects;
    return *s;
}

}  // namespace

TBitmapObject::TBitmapObject(int width, int height, TSurfaceFormat format, bool blankPage)
    : FWidth(width), FHeight(height), FFormat(format), FDeferred(blankPage) {
    // Widened before multiplying, because the product can pass the range of int: 50000 by 50000 is
    // 2,500,000,000. If either side is 0, no pixels are allocated and FPixels stays null.
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (count > 0) {
        FPixels.reset(new uint32_t[count]);
        // A blank page's memory is left unwritten here; MakePixels whites all of it before the
        // first read.
        if (!blankPage) std::memset(FPixels.get(), 0, count * sizeof(uint32_t));
    }
}

// Cairo's objects point into FPixels, which is released only after this body, so they go first,
// the context before the surface it draws on.
TBitmapObject::~TBitmapObject() {
    if (FTextContext) cairo_destroy(FTextContext);
    if (FCairo) cairo_surface_destroy(FCairo);
}

void TBitmapObject::StartBlankPage() {
    // Draws still waiting from the page before are dropped, since the new blank page would cover
    // them anyway.
    FPending.clear();
    FDeferred = true;
}

void TBitmapObject::MakePixels() {
    // Cleared before anything is drawn: the waiting draws call Row, which would otherwise enter
    // MakePixels again without end.
    FDeferred = false;
    std::fill_n(FPixels.get(), static_cast<size_t>(FWidth) * FHeight, 0x00FFFFFFu);
    // Taken out first: a draw may read its pixels, which must not start again.
    const std::vector<std::function<void(TBitmapObject&)>> pending = std::move(FPending);
    FPending.clear();
    for (const auto& draw : pending) draw(*this);
}

cairo_surface_t* TBitmapObject::CairoSurface() {
    // Checked on each call, not only when the surface is made, because StartBlankPage can defer
    // the pixels again while FCairo lives on.
    if (FDeferred) MakePixels();
    if (!FCairo && FPixels) {
        // Cairo shares the memory rather than copying it, so drawing through either side shows in
        // the other. Monochrome bitmaps also store 32 bits a pixel and are given to Cairo as
        // RGB24; four bytes a pixel is the row length for both formats.
        FCairo = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(FPixels.get()),
                                                     FFormat == sfARGB ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                                     FWidth, FHeight, FWidth * 4);
    }
    return FCairo;
}

cairo_t* TBitmapObject::TextContext() {
    if (!FTextContext)
        if (cairo_surface_t* surface = CairoSurface()) FTextContext = cairo_create(surface);
    return FTextContext;
}

// Resolved at each call, so a system colour brush gives whatever GetSysColor reports at that
// moment.
COLORREF TBrushObject::CurrentColor() const { return SysColorIndex >= 0 ? GetSysColor(SysColorIndex) : Color; }

TFontObject::~TFontObject() = default;

std::shared_ptr<const TFontFace> TFontObject::Face() const {
    // Held while the font is realised, so threads asking together wait for one result instead of
    // each making their own. A null result is not remembered: the next call tries again.
    std::lock_guard guard(FLock);
    if (!FFace) FFace = RealiseFont(Font);
    return FFace;
}

// The table and the caller's cache each take a reference. The new entry is not stock, so it counts
// in GdiHandleCount until DeleteObject removes it.
HGDIOBJ RegisterObject(std::shared_ptr<TGdiObject> object, TObjectKind kind) {
    THandleTable& t = ObjectTable();
    HGDIOBJ handle = object.get();
    TFoundObject found{std::move(object), kind};
    uint64_t epoch;
    {
        std::lock_guard guard(t.Lock);
        t.Objects[handle] = {found, false, {}};
        // Read under the lock that covers the insertion, so handle and epoch belong to one moment.
        // Should another thread delete the handle before Keep runs, the epoch has moved past this
        // value. The same holds in FindObject, RegisterDC and FindDC.
        epoch = t.Epoch.load(std::memory_order_relaxed);
    }
    if (TThreadHandleCaches* caches = ThreadHandleCaches()) caches->Objects.Keep(handle, std::move(found), epoch);
    return handle;
}

// Returns an empty result for null or unknown handles. The shared pointer it returns keeps the
// object alive even if the handle is deleted while the caller is using it.
TFoundObject FindObject(const void* handle) {
    if (!handle) return {};
    THandleTable& t = ObjectTable();
    TThreadHandleCaches* caches = ThreadHandleCaches();
    if (caches)
        if (const auto* kept = caches->Objects.Find(handle, t.CurrentEpoch())) return *kept;
    // Puts the stock handles in the table before the search. It has to stand ahead of the guard,
    // as building them takes the same lock.
    SharedStockObjects();
    TFoundObject found;
    uint64_t epoch;
    {
        std::lock_guard guard(t.Lock);
        auto it = t.Objects.find(handle);
        if (it == t.Objects.end()) return {};
        // Noted before this thread caches the handle, so a later deletion by the maker knows to
        // raise the epoch.
        it->second.Made.FoundBy(std::this_thread::get_id());
        found = it->second.Found;
        epoch = t.Epoch.load(std::memory_order_relaxed);
    }
    if (caches) caches->Objects.Keep(handle, found, epoch);
    return found;
}

std::mutex& HandleTableLock() { return ObjectTable().Lock; }

// The index is not checked and the cast trusts it, so it must name a pen slot filled in
// TStockObjects. StockBrush and StockFont ask the same for their kinds.
std::shared_ptr<TPenObject> StockPen(int index) {
    return std::static_pointer_cast<TPenObject>(SharedStockObjects().ByIndex[index].Object);
}
std::shared_ptr<TBrushObject> StockBrush(int index) {
    return std::static_pointer_cast<TBrushObject>(SharedStockObjects().ByIndex[index].Object);
}
std::shared_ptr<TFontObject> StockFont(int index) {
    return std::static_pointer_cast<TFontObject>(SharedStockObjects().ByIndex[index].Object);
}
std::shared_ptr<TPaletteObject> StockPalette() {
    return std::static_pointer_cast<TPaletteObject>(SharedStockObjects().ByIndex[DEFAULT_PALETTE].Object);
}
std::shared_ptr<TBitmapObject> StockBitmap() { return SharedStockObjects().Bitmap; }
HBRUSH StockCheckerBrush() { return static_cast<HBRUSH>(SharedStockObjects().Checker.get()); }

HDC RegisterDC(std::unique_ptr<TDcObject> dc) {
    THandleTable& t = ObjectTable();
    // Taken before the pointer is moved into the table, since it serves as both key and returned
    // handle.
    TDcObject* context = dc.get();
    uint64_t epoch;
    {
        std::lock_guard guard(t.Lock);
        t.DeviceContexts[context] = {std::move(dc), {}};
        epoch = t.Epoch.load(std::memory_order_relaxed);
    }
    if (TThreadHandleCaches* caches = ThreadHandleCaches()) caches->DCs.Keep(context, context, epoch);
    return context;
}

// The pointer is borrowed: the table owns the context, and it stays valid only until DestroyDC.
// Objects differ, as FindObject hands out shared ownership.
TDcObject* FindDC(HDC handle) {
    if (!handle) return nullptr;
    THandleTable& t = ObjectTable();
    TThreadHandleCaches* caches = ThreadHandleCaches();
    if (caches)
        if (TDcObject* const* kept = caches->DCs.Find(handle, t.CurrentEpoch())) return *kept;
    TDcObject* found;
    uint64_t epoch;
    {
        std::lock_guard guard(t.Lock);
        auto it = t.DeviceContexts.find(handle);
        if (it == t.DeviceContexts.end()) return nullptr;
        it->second.Made.FoundBy(std::this_thread::get_id());
        found = it->second.DC.get();
        epoch = t.Epoch.load(std::memory_order_relaxed);
    }
    if (caches) caches->DCs.Keep(handle, found, epoch);
    return found;
}

bool DestroyDC(HDC handle) {
    std::unique_ptr<TDcObject> doomed;
    {
        THandleTable& t = ObjectTable();
        std::lock_guard guard(t.Lock);
        auto it = t.DeviceContexts.find(handle);
        if (it == t.DeviceContexts.end()) return false;
        doomed = std::move(it->second.DC);
        // Reads the entry's Made, so it has to come before the erase that ends the entry.
        t.Deleted(it->second.Made);
        t.DeviceContexts.erase(it);
    }
    // Needed even when the epoch has not moved: a context that only this thread used leaves it
    // unchanged, and this cache would go on returning the dead pointer.
    if (TThreadHandleCaches* caches = ThreadHandleCaches()) caches->DCs.Forget(handle);
    return true;  // destroyed outside the lock: it releases objects
}

}  // namespace gdi

using namespace gdi;

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < 0 || style > static_cast<int>(PS_INSIDEFRAME)) return nullptr;
    auto pen = std::make_shared<TPenObject>();
    pen->Style = static_cast<unsigned>(style);
    // Negative widths become 0.
    pen->Width = std::max(width, 0);
    pen->Color = color;
    return static_cast<HPEN>(Register(std::move(pen)));
}

// Returns null for an empty list, too many lengths, a length out of range, or lengths that are all
// zero.
HPEN CreateUserStylePen(int width, COLORREF color, const std::vector<int>& lengths) {
    if (lengths.empty() || lengths.size() > MaxUserStyleLengths) return nullptr;
    int64_t period = 0;
    for (int length : lengths) {
        if (length < 0 || length > MaxUserStyleLength) return nullptr;
        period += length;
    }
    // A pattern with a total length of zero could never move along the line.
    if (period == 0) return nullptr;
    auto pen = std::make_shared<TPenObject>();
    pen->Style = PS_USERSTYLE;
    pen->Width = std::max(width, 0);
    pen->Color = color;
    pen->Dashes = lengths;
    // Doubling makes even entries dashes and odd entries gaps throughout: {3, 1, 2} becomes {3, 1,
    // 2, 3, 1, 2}, so 3 on, 1 off, 2 on, then 3 off, 1 on, 2 off.
    if (pen->Dashes.size() % 2)
        pen->Dashes.insert(pen->Dashes.end(), lengths.begin(), lengths.end());  // odd: on and off swap each round
    return static_cast<HPEN>(Register(std::move(pen)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto brush = std::make_shared<TBrushObject>();
    brush->Color = color;
    return static_cast<HBRUSH>(Register(std::move(brush)));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
    auto brush = std::make_shared<TBrushObject>();
    brush->Style = BS_HATCHED;
    brush->Hatch = hatch;
    brush->Color = color;
    return static_cast<HBRUSH>(Register(std::move(brush)));
}

// Copies the pixels, so later drawing on the bitmap, or deleting it, does not change the brush.
// The handle is kept only for GetObject to report.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    auto source = Find<TBitmapObject>(bitmap);
    if (!source || source->Width() == 0 || source->Height() == 0) return nullptr;
    auto brush = std::make_shared<TBrushObject>();
    brush->Style = BS_PATTERN;
    brush->PatternWidth = source->Width();
    brush->PatternHeight = source->Height();
    brush->PatternMono = source->Mono();
    brush->PatternSource = bitmap;
    brush->Pattern.resize(static_cast<size_t>(source->Width()) * source->Height());
    // Row gives the finished pixels even of a deferred page; the mask drops the alpha byte,
    // leaving 0x00RRGGBB.
    for (int y = 0; y < source->Height(); ++y)
        for (int x = 0; x < source->Width(); ++x)
            brush->Pattern[static_cast<size_t>(y) * source->Width() + x] = source->Row(y)[x] & 0xFFFFFF;
    return static_cast<HBRUSH>(Register(std::move(brush)));
}

// The brushes are made together on the first call and shared from then on. They are entered as
// stock, which RegisterObject would not do, so DeleteObject keeps them and the array's plain
// handles stay valid. That first call must not hold the table's lock.
HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index >= COLOR_COUNT) return nullptr;
    static std::array<HBRUSH, COLOR_COUNT> brushes = [] {
        std::array<HBRUSH, COLOR_COUNT> result;
        THandleTable& t = ObjectTable();
        std::lock_guard guard(t.Lock);
        for (int i = 0; i < COLOR_COUNT; ++i) {
            auto brush = std::make_shared<TBrushObject>();
            brush->SysColorIndex = i;
            result[i] = brush.get();
            t.Objects[brush.get()] = {{brush, TObjectKind::Brush}, true, {}};
        }
        return result;
    }();
    return brushes[index];
}

HFONT CreateFontIndirect(const LOGFONT& font) {
    LOGFONT copy = font;
    // Forces a terminator, as the caller's name may fill the whole array.
    copy.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(Register(std::make_shared<TFontObject>(copy)));
}

HGDIOBJ GetStockObject(int index) {
    if (index < 0 || index > DEFAULT_GUI_FONT) return nullptr;
    return SharedStockObjects().ByIndex[index].Object.get();
}

bool DeleteObject(HGDIOBJ object) {
    // Declared outside the locked block, so if this was the last reference the object is destroyed
    // after the lock is released.
    std::shared_ptr<TGdiObject> doomed;
    {
        THandleTable& t = ObjectTable();
        std::lock_guard guard(t.Lock);
        auto it = t.Objects.find(object);
        if (it == t.Objects.end()) return false;
        // Deleting a stock object reports success but leaves it in place.
        if (it->second.Stock) return true;
        doomed = std::move(it->second.Found.Object);
        t.Deleted(it->second.Made);
        t.Objects.erase(it);
    }
    if (TThreadHandleCaches* caches = ThreadHandleCaches()) caches->Objects.Forget(object);
    return true;
}

namespace {

template <class T>
int CopyOut(const T& value, int size, void* buffer) {
    // A null buffer asks for the size needed. Otherwise a buffer that is too small, or a negative
    // size, gives 0 and nothing is written.
    if (!buffer) return sizeof(T);
    if (size < static_cast<int>(sizeof(T))) return 0;
    std::memcpy(buffer, &value, sizeof(T));
    return sizeof(T);
}

}  // namespace

int GetObject(HGDIOBJ object, int size, void* buffer) {
    const TFoundObject found = FindObject(object);
    if (!found) return 0;
    const TGdiObject& any = *found.Object;
    switch (found.Kind) {
        case TObjectKind::Font: return CopyOut(static_cast<const TFontObject&>(any).Font, size, buffer);
        case TObjectKind::Pen: {
            const auto& pen = static_cast<const TPenObject&>(any);
            LOGPEN lp;
            lp.lopnStyle = pen.Style;
            lp.lopnWidth = {pen.Width, 0};
            lp.lopnColor = pen.Color;
            return CopyOut(lp, size, buffer);
        }
        case TObjectKind::Brush: {
            const auto& brush = static_cast<const TBrushObject&>(any);
            LOGBRUSH lb;
            lb.lbStyle = brush.Style;
            lb.lbColor = brush.CurrentColor();
            // One field serves two uses: the source bitmap's handle for a pattern brush, the hatch
            // number for the others.
            lb.lbHatch = brush.Style == BS_PATTERN ? reinterpret_cast<uintptr_t>(brush.PatternSource)
                                                   : static_cast<uintptr_t>(brush.Hatch);
            return CopyOut(lb, size, buffer);
        }
        case TObjectKind::Bitmap: {
            const auto& bitmap = static_cast<const TBitmapObject&>(any);
            BITMAP bm;
            bm.bmWidth = bitmap.Width();
            bm.bmHeight = bitmap.Height();
            bm.bmBitsPixel = bitmap.Mono() ? 1 : 32;
            // Reports one-bit rows padded to 16-bit words, though the pixels are held as 32 bits
            // each: width 16 gives 2 bytes, width 17 gives (17 + 15) / 16 * 2 = 4.
            bm.bmWidthBytes = bitmap.Mono() ? (bitmap.Width() + 15) / 16 * 2 : bitmap.Width() * 4;
            return CopyOut(bm, size, buffer);
        }
        case TObjectKind::Palette: {
            // For a palette only the number of entries is copied out, as 16 bits.
            const uint16_t count = static_cast<uint16_t>(static_cast<const TPaletteObject&>(any).Entries.size());
            return CopyOut(count, size, buffer);
        }
        case TObjectKind::Region: return 0;
    }
    return 0;
}

// Counts contexts and objects together; stock objects and system colour brushes are left out.
int GdiHandleCount() {
    THandleTable& t = ObjectTable();
    std::lock_guard guard(t.Lock);
    int count = static_cast<int>(t.DeviceContexts.size());
    for (const auto& [handle, entry] : t.Objects)
        if (!entry.Stock) ++count;
    return count;
}

// Returned by reference so that callers can set the hook; PaintArea calls it, when it is not null,
// at the start of each paint.
TDrawingFault& DrawingFault() {
    static TDrawingFault fault = nullptr;
    return fault;
}
