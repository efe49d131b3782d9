/*
 * Implements device contexts on top of the handle table: creation, selection of objects, saved
 * states, origins, drawing modes, clipping and capabilities. Calls turn the handle into its
 * TDcObject, then read or change the current TDcState; an unknown handle yields the call's failure
 * value. SaveDC and RestoreDC move whole states to and from a stack in the object, and bitmap
 * changes also update the mark that ties a bitmap to one context. Printed-page contexts have an
 * extra record in a locked map, which GetDeviceCaps consults before it answers for the screen.
 */
#include "platform/graphics/dc.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>

#include "platform/graphics/device_context.h"
#include "platform/graphics/palettes.h"
#include "platform/graphics/region_values.h"

using namespace gdi;

namespace {

// Screen values for GetDeviceCaps until the window system sets its own; atomics, so they can be
// read while another thread sets them.
std::atomic<int> displayWidth{1024};
std::atomic<int> displayHeight{768};
std::atomic<int> displayPixelsPerInch{96};

// The printed-page contexts and their pages; a handle leaves with DeleteDC.
std::mutex pageCapsLock;
std::map<HDC, TPageCaps> pageCaps;
// How many pageCaps holds, written under its lock: the window contexts a
// paint makes and drops by the hundred pass by without taking the lock.
std::atomic<size_t> pageCapsHeld{0};

// Returns a copy, so the result stays valid after the lock is released even if DeleteDC erases the
// entry.
std::optional<TPageCaps> FindPageCaps(HDC dc) {
    std::lock_guard guard(pageCapsLock);
    const auto found = pageCaps.find(dc);
    return found == pageCaps.end() ? std::nullopt : std::optional(found->second);
}

// Moves the "selected into" mark from the old bitmap to the new one. Either may be null, as in a
// context without a surface. The stock bitmap is never marked, so many contexts can hold it at
// once.
void FixBitmapSelection(TDcObject& dc, const std::shared_ptr<TBitmapObject>& from,
                        const std::shared_ptr<TBitmapObject>& to) {
    if (from == to) return;
    std::lock_guard guard(HandleTableLock());
    // Clears the mark only if it names this context, so another context's claim survives.
    if (from && from->SelectedInto == &dc) from->SelectedInto = nullptr;
    if (to && to != StockBitmap()) to->SelectedInto = &dc;
}

// A null surface is allowed and gives a context without a bitmap, while a non-null handle that is
// not a bitmap fails. `visible` may be emptied by the new context, so callers pass a region they
// can give up.
HDC SurfaceDC(HBITMAP surface, TPoint origin, TRegion* visible) {
    std::shared_ptr<TBitmapObject> bitmap;
    if (surface && !(bitmap = Find<TBitmapObject>(surface))) return nullptr;
    return RegisterDC(std::make_unique<TDcObject>(std::move(bitmap), origin, visible));
}

// Runs `f` on the context behind the handle, or returns `fallback` if there is none. The type of
// `fallback` follows from what `f` returns, so a plain literal converts to it.
template <class F>
auto WithDC(HDC handle, decltype(std::declval<F>()(std::declval<TDcObject&>())) fallback, F f) {
    TDcObject* dc = FindDC(handle);
    return dc ? f(*dc) : fallback;
}

}  // namespace

HDC CreateCompatibleDC(HDC) { return RegisterDC(std::make_unique<TDcObject>()); }

bool DeleteDC(HDC dc) {
    // A page context's handle reaches its caller only after the count was raised, so deleting it
    // finds a nonzero count here.
    if (pageCapsHeld.load(std::memory_order_acquire) != 0) {
        std::lock_guard guard(pageCapsLock);
        // Done before DestroyDC: once the handle is free, a new context could get the same value
        // and would inherit or lose page data. Erasing an absent handle does nothing.
        pageCaps.erase(dc);
        pageCapsHeld.store(pageCaps.size(), std::memory_order_release);
    }
    return DestroyDC(dc);
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    TDcObject* dc = FindDC(handle);
    TFoundObject found = FindObject(object);
    // Both handles are checked before anything changes, so a failed call leaves the selection as
    // it was.
    if (!dc || !found) return nullptr;
    TDcState& s = dc->State();
    HGDIOBJ previous = nullptr;
    switch (found.Kind) {
        // The kind tells which class the object has, which is what makes the static casts in these
        // cases valid. The previous handle is taken before the assignment replaces its pointer.
        case TObjectKind::Pen:
            previous = s.Pen.get();
            s.Pen = std::static_pointer_cast<TPenObject>(std::move(found.Object));
            break;
        case TObjectKind::Brush:
            previous = s.Brush.get();
            s.Brush = std::static_pointer_cast<TBrushObject>(std::move(found.Object));
            break;
        case TObjectKind::Font:
            previous = s.Font.get();
            s.Font = std::static_pointer_cast<TFontObject>(std::move(found.Object));
            break;
        case TObjectKind::Bitmap: {
            auto bitmap = std::static_pointer_cast<TBitmapObject>(std::move(found.Object));
            if (!dc->Memory()) return nullptr;
            {
                std::lock_guard guard(HandleTableLock());
                // Selecting a bitmap again into the context that already holds it is allowed and
                // returns that same bitmap. The lock ends with this block because
                // FixBitmapSelection takes it itself.
                if (bitmap->SelectedInto && bitmap->SelectedInto != dc) return nullptr;
            }
            previous = s.Bitmap.get();
            FixBitmapSelection(*dc, s.Bitmap, bitmap);
            s.Bitmap = std::move(bitmap);
            break;
        }
        // These kinds are not selected here: the state stays unchanged and the result is null.
        case TObjectKind::Region:
        case TObjectKind::Palette: break;
    }
    return previous;
}

int SaveDC(HDC handle) {
    return WithDC(handle, 0, [](TDcObject& dc) {
        // The copy shares ownership of the selected objects, so they live at least as long as the
        // saved state. The depth returned can be passed to RestoreDC as a positive level.
        dc.Saved().push_back(dc.State());
        return static_cast<int>(dc.Saved().size());
    });
}

bool RestoreDC(HDC handle, int level) {
    return WithDC(handle, false, [level](TDcObject& dc) {
        const int depth = static_cast<int>(dc.Saved().size());
        // With three saves, level -1 gives index 2, the newest, and level 2 gives index 1. Level 0
        // and levels beyond the stack fail without changing anything.
        const int index = level < 0 ? depth + level : level - 1;
        if (level == 0 || index < 0 || index >= depth) return false;
        // Moved out first, because the resize destroys this entry together with the newer ones.
        // Restoring level 2 of 3 leaves one saved state.
        TDcState restored = std::move(dc.Saved()[index]);
        dc.Saved().resize(index);
        // Must run before the assignment below, while the outgoing bitmap is still known.
        FixBitmapSelection(dc, dc.State().Bitmap, restored.Bitmap);
        dc.State() = std::move(restored);
        return true;
    });
}

namespace {

// Shared by the origin setters, with the member pointer choosing the field. `previous` may be
// null. Coordinates pass through ClampCoordinate, so the getter can report another value than the
// one given.
bool SetPoint(HDC handle, TPoint TDcState::*field, int x, int y, TPoint* previous) {
    return WithDC(handle, false, [&](TDcObject& dc) {
        if (previous) *previous = dc.State().*field;
        dc.State().*field = {ClampCoordinate(x), ClampCoordinate(y)};
        return true;
    });
}

bool GetPoint(HDC handle, TPoint TDcState::*field, TPoint* value) {
    return WithDC(handle, false, [&](TDcObject& dc) {
        if (value) *value = dc.State().*field;
        return true;
    });
}

// T is deduced from the field, the value and the failure result alike, so their types must agree
// exactly; that is why the unsigned text alignment passes 0u.
template <class T>
T SetStateValue(HDC handle, T TDcState::*field, T value, T failure) {
    return WithDC(handle, failure, [&](TDcObject& dc) {
        T previous = dc.State().*field;
        dc.State().*field = value;
        return previous;
    });
}

template <class T>
T GetStateValue(HDC handle, T TDcState::*field, T failure) {
    return WithDC(handle, failure, [&](TDcObject& dc) { return dc.State().*field; });
}

}  // namespace

bool SetWindowOrgEx(HDC dc, int x, int y, TPoint* previous) {
    return SetPoint(dc, &TDcState::WindowOrg, x, y, previous);
}
bool GetWindowOrgEx(HDC dc, TPoint* origin) { return GetPoint(dc, &TDcState::WindowOrg, origin); }
bool SetViewportOrgEx(HDC dc, int x, int y, TPoint* previous) {
    return SetPoint(dc, &TDcState::ViewportOrg, x, y, previous);
}
bool GetViewportOrgEx(HDC dc, TPoint* origin) { return GetPoint(dc, &TDcState::ViewportOrg, origin); }
bool SetBrushOrgEx(HDC dc, int x, int y, TPoint* previous) { return SetPoint(dc, &TDcState::BrushOrg, x, y, previous); }
bool GetCurrentPositionEx(HDC dc, TPoint* position) { return GetPoint(dc, &TDcState::CurrentPos, position); }

int SetBkMode(HDC dc, int mode) {
    // A rejected mode leaves the state alone. Valid modes start at 1, so 0 cannot be mistaken for
    // one.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return SetStateValue(dc, &TDcState::BkMode, mode, 0);
}
int GetBkMode(HDC dc) { return GetStateValue(dc, &TDcState::BkMode, 0); }
COLORREF SetBkColor(HDC dc, COLORREF color) { return SetStateValue(dc, &TDcState::BkColor, color, CLR_INVALID); }
COLORREF GetBkColor(HDC dc) { return GetStateValue(dc, &TDcState::BkColor, CLR_INVALID); }
COLORREF SetTextColor(HDC dc, COLORREF color) { return SetStateValue(dc, &TDcState::TextColor, color, CLR_INVALID); }
COLORREF GetTextColor(HDC dc) { return GetStateValue(dc, &TDcState::TextColor, CLR_INVALID); }
unsigned SetTextAlign(HDC dc, unsigned align) { return SetStateValue(dc, &TDcState::TextAlign, align, 0u); }
unsigned GetTextAlign(HDC dc) { return GetStateValue(dc, &TDcState::TextAlign, 0u); }
int SetROP2(HDC dc, int mode) {
    // Relies on the R2_ values running without gaps from 1 to 16.
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    return SetStateValue(dc, &TDcState::Rop2, mode, 0);
}
int SetStretchBltMode(HDC dc, int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return SetStateValue(dc, &TDcState::StretchMode, mode, 0);
}
int SetPolyFillMode(HDC dc, int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return SetStateValue(dc, &TDcState::PolyFillMode, mode, 0);
}
int GetPolyFillMode(HDC dc) { return GetStateValue(dc, &TDcState::PolyFillMode, 0); }

int GetClipBox(HDC handle, TRect* rect) {
    return WithDC(handle, static_cast<int>(ERROR), [rect](TDcObject& dc) {
        TRect box;
        const int type = dc.ClipBox(box);
        // An empty clip gives a zero rectangle, without shifting it by the origins. Otherwise the
        // device box is converted to the logical coordinates callers use.
        if (rect) *rect = type == NULLREGION ? TRect{} : dc.ToLogical(box);
        return type;
    });
}

namespace {

// The type of the clip a change left, which the change itself needs not build.
int ClipType(const TDcObject& dc) {
    TRect box;
    return dc.ClipBox(box);
}

}  // namespace

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
    return WithDC(handle, static_cast<int>(ERROR), [&](TDcObject& dc) {
        // The clip is stored in device coordinates, so later origin changes do not move it. With a
        // window origin of 10 and a viewport origin of 0, logical left 30 clips at device 20.
        dc.State().Clip.Intersect(dc.ToDevice(NormalizedRect(left, top, right, bottom)));
        return ClipType(dc);
    });
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
    return WithDC(handle, static_cast<int>(ERROR), [&](TDcObject& dc) {
        const TRegion r(dc.ToDevice(NormalizedRect(left, top, right, bottom)));
        TClipRegion& clip = dc.State().Clip;
        // Without a clip region there is nothing to subtract from, so the whole device area
        // becomes the clip first. GetClipRgn reports a region from then on.
        if (!clip) clip.Set(dc.DeviceArea());
        clip.Subtract(r);
        return ClipType(dc);
    });
}

int SelectClipRgn(HDC handle, HRGN region) {
    TDcObject* dc = FindDC(handle);
    if (!dc) return ERROR;
    if (!region) {
        dc->State().Clip.Reset();
    } else {
        // The region is used as it is, in device coordinates. An unknown handle returns ERROR and
        // keeps the old clip.
        auto found = Find<TRegionObject>(region);
        if (!found) return ERROR;
        dc->State().Clip.Set(found->Rgn);
    }
    return ClipType(*dc);
}

int GetClipRgn(HDC handle, HRGN region) {
    TDcObject* dc = FindDC(handle);
    auto found = Find<TRegionObject>(region);
    if (!dc || !found) return -1;
    if (!dc->State().Clip) return 0;
    // Overwrites the contents of the caller's existing region; when the result is 0 or -1 that
    // region stays untouched.
    found->Rgn = *dc->State().Clip;
    return 1;
}

bool RectVisible(HDC handle, const TRect& rect) {
    return WithDC(handle, false, [&rect](TDcObject& dc) {
        // Takes a logical rectangle, although the clip it is tested against is in device
        // coordinates.
        return dc.ClipTouches(dc.ToDevice(NormalizedRect(rect.Left, rect.Top, rect.Right, rect.Bottom)));
    });
}

bool PtVisible(HDC handle, int x, int y) {
    return WithDC(handle, false, [x, y](TDcObject& dc) { return dc.ClipContains(dc.ToDevice(TPoint{x, y})); });
}

int GetDeviceCaps(HDC handle, int index) {
    if (!FindDC(handle)) return 0;
    if (const std::optional<TPageCaps> page = FindPageCaps(handle)) {
        constexpr double millimetresPerInch = 25.4;
        switch (index) {
            case HORZRES:
            case PHYSICALWIDTH: return page->Width;
            case VERTRES:
            case PHYSICALHEIGHT: return page->Height;
            // Pixels to millimetres, rounded to the nearest: 2480 pixels at 300 per inch are
            // 209.97 mm, reported as 210. CreatePageDC refuses a resolution of zero, so the
            // division is defined.
            case HORZSIZE: return static_cast<int>(page->Width * millimetresPerInch / page->DotsPerInch + 0.5);
            case VERTSIZE: return static_cast<int>(page->Height * millimetresPerInch / page->DotsPerInch + 0.5);
            case LOGPIXELSX:
            case LOGPIXELSY: return page->DotsPerInch;
            case BITSPIXEL: return 32;
            case PLANES: return 1;
            case NUMCOLORS: return -1;
            case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP;
            default: return 0;  // no unprintable margin either
        }
    }
    // Contexts without a page record, memory contexts included, answer with the screen's values.
    const bool palette = PaletteDisplay();
    switch (index) {
        case HORZRES: return displayWidth;
        case VERTRES: return displayHeight;
        case BITSPIXEL: return palette ? 8 : 32;
        case PLANES: return 1;
        case NUMCOLORS: return palette ? 20 : -1;
        case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP | (palette ? RC_PALETTE : 0);
        case LOGPIXELSX:
        case LOGPIXELSY: return displayPixelsPerInch;
        case SIZEPALETTE: return palette ? 256 : 0;
        default: return 0;
    }
}

void SetDisplaySize(int width, int height) {
    // The values are not checked; GetDeviceCaps returns them as given.
    displayWidth = width;
    displayHeight = height;
}

void SetDisplayPixelsPerInch(int pixelsPerInch) { displayPixelsPerInch = pixelsPerInch; }

HDC CreateSurfaceDC(HBITMAP surface, TPoint origin, HRGN visible) {
    if (!visible) return SurfaceDC(surface, origin, nullptr);
    auto found = Find<TRegionObject>(visible);
    // An unknown region handle fails rather than giving a context without the requested limit.
    if (!found) return nullptr;
    // The handle keeps its region: the context may take the copy.
    TRegion copy = found->Rgn;
    return SurfaceDC(surface, origin, &copy);
}

// Takes the region by value, so the context can consume it without touching the caller's own.
HDC CreateSurfaceDCWithin(HBITMAP surface, TPoint origin, TRegion visible) {
    return SurfaceDC(surface, origin, &visible);
}

HDC CreatePageDC(HBITMAP page, const TPageCaps& caps) {
    // The resolution is a divisor in GetDeviceCaps, so a value of zero or less must not get into
    // the map.
    if (caps.DotsPerInch <= 0 || caps.Width <= 0 || caps.Height <= 0) return nullptr;
    HDC dc = CreateSurfaceDC(page, TPoint{0, 0}, nullptr);
    if (!dc) return nullptr;
    std::lock_guard guard(pageCapsLock);
    // Recorded only once the context exists, so a failed creation leaves no entry behind;
    // assignment also replaces any entry under the same handle value.
    pageCaps[dc] = caps;
    pageCapsHeld.store(pageCaps.size(), std::memory_order_release);
    return dc;
}
