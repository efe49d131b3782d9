// Painting: update regions, WM_PAINT in tree order, device contexts on the
// top-level window's back buffer, scrolling, the update lock, and handing
// the painted parts to the back end.
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/paint_lock.h"
#include "platform/graphics/raster_ops.h"
#include "platform/graphics/region_values.h"
#include "platform/graphics/surface_move.h"
#include "platform/rtl/clock.h"
#include "platform/windows/buffer_pool.h"
#include "platform/windows/window_system.h"
#include "platform/windows/window_tree.h"

namespace wnd {

namespace {

bool HasFrame(const TWindow* w) { return w->Client != TRect{0, 0, w->Width(), w->Height()}; }

void AddToPaintAbove(const TWindow* w, int delta) {
    for (TWindow* p = w->Parent; p; p = p->Parent) {
        p->PaintBelow += delta;
        if (delta > 0) p->PaintlessChildren = 0;
    }
}

int PaintInSubtree(const TWindow* w) { return (NeedsPaint(w) ? 1 : 0) + w->PaintBelow; }

// Keeps the counts of windows with something to paint right across a change.
class TPaintChange {
public:
    explicit TPaintChange(TWindow* w) : FWindow(w), FBefore(NeedsPaint(w)) {}
    ~TPaintChange() {
        const bool after = NeedsPaint(FWindow);
        if (after == FBefore) return;
        System().PaintPending += after ? 1 : -1;
        AddToPaintAbove(FWindow, after ? 1 : -1);
    }
    TPaintChange(const TPaintChange&) = delete;
    TPaintChange& operator=(const TPaintChange&) = delete;

private:
    TWindow* FWindow;
    bool FBefore;
};

TRgn WholeWindow(const TWindow* w) { return TRgn(TRect{0, 0, w->Width(), w->Height()}); }

// The client part of the update region, in client coordinates.
TRgn ClientUpdate(const TWindow* w) {
    if (!w->HasUpdate) return TRgn();
    TRgn r = w->Update;
    r.Intersect(w->Client);
    r.Offset(-w->Client.Left, -w->Client.Top);
    return r;
}

// ClientUpdate for BeginPaint, which clears the update region next: it is
// taken rather than copied, as every window of a repaint comes this way.
TRgn TakeClientUpdate(TWindow* w) {
    if (!w->HasUpdate) return TRgn();
    TRgn r = std::move(w->Update);  // leaves it empty
    r.Intersect(w->Client);
    r.Offset(-w->Client.Left, -w->Client.Top);
    return r;
}

HDC ScreenDC() {
    HDC dc = CreateSurfaceDC(nullptr, {}, nullptr);
    if (dc) System().DCs[dc] = TDcRecord{};
    return dc;
}

// GetDCEx with the extra clip as a region value, so painting makes no handle for it.
HDC WindowDC(HWND window, const TRgn* clip, DWORD flags) {
    // Held until ReleaseDC: nobody else draws on the buffer meanwhile.
    std::unique_lock lock(PaintLock());
    if (!window) return ScreenDC();
    TWindow* w = Find(window);
    if (!w) return nullptr;
    if (w->IsDesktop()) return ScreenDC();
    TSystem& s = System();
    const bool whole = (flags & DCX_WINDOW) != 0;
    const bool useStyle = (flags & DCX_USESTYLE) != 0;
    const bool clipChildren = (flags & DCX_CLIPCHILDREN) || (useStyle && (w->Style & WS_CLIPCHILDREN));
    const bool clipSiblings = (flags & DCX_CLIPSIBLINGS) || (useStyle && (w->Style & WS_CLIPSIBLINGS));
    TWindow* top = TopLevelOf(w);
    TPoint origin = BufferOrigin(w);
    if (!whole) {
        origin.X += w->Client.Left;
        origin.Y += w->Client.Top;
    }
    TRgn visible = VisibleRegion(w, !whole, clipChildren, clipSiblings);
    visible.Offset(-origin.X, -origin.Y);
    if (clip && (flags & DCX_INTERSECTRGN)) visible.Intersect(*clip);
    if (clip && (flags & DCX_EXCLUDERGN)) visible.Subtract(*clip);
    TRect bounds = visible.Bounds();
    HDC dc = CreateSurfaceDCWithin(top->Buffer, origin, std::move(visible).Region());
    if (!dc) return nullptr;
    OffsetRect(bounds, origin.X, origin.Y);
    s.DCs[dc] = TDcRecord{window, bounds, std::this_thread::get_id()};
    lock.release();
    return dc;
}

void EraseNow(TWindow* w) {
    const HWND handle = w->Handle;
    if (w->FrameInvalid) {
        {
            TPaintChange change(w);
            w->FrameInvalid = false;
        }
        Send(w, WM_NCPAINT, 1, 0);
        if (!(w = Find(handle))) return;
    }
    if (!w->EraseNeeded) return;
    w->EraseNeeded = false;
    TRgn area = ClientUpdate(w);
    if (area.Empty()) return;
    HDC dc = WindowDC(handle, &area, DCX_INTERSECTRGN | DCX_CACHE | DCX_USESTYLE);
    Send(w, WM_ERASEBKGND, WPARAM(dc), 0);
    ReleaseDC(handle, dc);
}

void CollectPaintOrder(TWindow* w, std::vector<HWND>& out) {
    out.push_back(w->Handle);
    for (auto it = w->Children.rbegin(); it != w->Children.rend(); ++it) CollectPaintOrder(*it, out);
}

void PaintNow(TWindow* w) {
    if (!NeedsPaint(w) || !IsVisibleChain(w)) return;
    const unsigned validations = w->Validations;
    const HWND handle = w->Handle;
    Send(w, WM_PAINT, 0, 0);
    FinishPaintMessage(handle, validations);
}

TWindow* FirstNeedingPaint(TWindow* w) {
    if (!(w->Style & WS_VISIBLE)) return nullptr;
    if (NeedsPaint(w)) return w;
    if (w->PaintBelow <= 0) return nullptr;
    const std::vector<TWindow*>& children = w->Children;
    for (size_t i = w->PaintlessChildren; i < children.size(); ++i) {
        TWindow* c = children[children.size() - 1 - i];
        if (TWindow* found = FirstNeedingPaint(c)) return found;
        if (i == w->PaintlessChildren && PaintInSubtree(c) == 0) ++w->PaintlessChildren;
    }
    return nullptr;
}

int CountNeedingPaint(const TWindow* w) {
    int n = NeedsPaint(w) ? 1 : 0;
    for (const TWindow* c : w->Children) n += CountNeedingPaint(c);
    return n;
}

}  // namespace

std::recursive_mutex& PaintLock() { return SharedPaintLock(); }

bool NeedsPaint(const TWindow* w) { return w->HasUpdate || w->InternalPaint || w->FrameInvalid; }

void FinishPaintMessage(HWND window, unsigned validationsBefore) {
    TWindow* w = Find(window);
    if (!w) return;
    // A handler that validated without BeginPaint left the frame invalid:
    // the frame is painted after the client, or WM_PAINT would come forever.
    if (w->FrameInvalid && w->Validations != validationsBefore) {
        {
            TPaintChange change(w);
            w->FrameInvalid = false;
        }
        Send(w, WM_NCPAINT, 1, 0);
        if (!(w = Find(window))) return;
    }
    // A window that neither painted nor validated would be asked again forever.
    if (w->Validations == validationsBefore) ClearPaintState(w);
}

void ClearPaintState(TWindow* w) {
    TPaintChange change(w);
    w->Update.Clear();
    w->HasUpdate = w->EraseNeeded = w->FrameInvalid = w->InternalPaint = false;
    ++w->Validations;
}

void SetFrameInvalid(TWindow* w) {
    TPaintChange change(w);
    w->FrameInvalid = true;
}

void DetachPaintCount(TWindow* w) { AddToPaintAbove(w, -PaintInSubtree(w)); }

void AttachPaintCount(TWindow* w) { AddToPaintAbove(w, PaintInSubtree(w)); }

void InvalidateFrame(TWindow* w) {
    if (HasFrame(w) && IsVisibleChain(w)) SetFrameInvalid(w);
}

namespace {

bool RectWithin(const TRect& inner, const TRect& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

bool InvalidatesChildren(const TWindow* w, UINT flags) {
    return (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->Style & WS_CLIPCHILDREN));
}

// InvalidateWindow for a rectangle, as nearly every invalidation is, on a
// window without a shape of its own: the area is cut with rectangles, where
// regions made for each step and each child cost most of a repaint of many
// windows.
void InvalidateWindowRect(TWindow* w, TRect area, UINT flags) {
    if (!w || w->IsDesktop() || !IsVisibleChain(w)) return;
    IntersectRect(area, area, TRect{0, 0, w->Width(), w->Height()});
    TRect inClient;
    {
        TPaintChange change(w);
        if (!(flags & RDW_FRAME)) IntersectRect(area, area, w->Client);
        if (IntersectRect(inClient, area, w->Client)) {
            w->Update.Unite(inClient);
            w->HasUpdate = true;
            if (flags & RDW_ERASE) w->EraseNeeded = true;
        }
        if (!IsRectEmpty(area) && !RectWithin(area, w->Client)) w->FrameInvalid = true;
        if (flags & RDW_INTERNALPAINT) w->InternalPaint = true;
        if (flags & RDW_NOERASE) w->EraseNeeded = false;
        if (flags & RDW_NOFRAME) w->FrameInvalid = false;
    }
    if (!InvalidatesChildren(w, flags) || w->Children.empty() || IsRectEmpty(inClient)) return;
    const UINT childFlags = (flags & ~RDW_NOFRAME) | RDW_FRAME;
    for (TWindow* c : std::vector<TWindow*>(w->Children)) {
        TRect cr = c->Rect;
        OffsetRect(cr, w->Client.Left, w->Client.Top);
        TRect childArea;
        if (!IntersectRect(childArea, inClient, cr)) continue;
        childArea = inClient;
        OffsetRect(childArea, -cr.Left, -cr.Top);
        if (c->Shape) InvalidateWindow(c, TRgn(childArea), childFlags);
        else InvalidateWindowRect(c, childArea, childFlags);
    }
}

// An area the client's update rectangle already holds changes nothing but
// the erase flag: a control invalidated on every move does no work with
// regions. `area` is in window coordinates; true when the invalidation is
// done so.
bool AddToWaitingArea(TWindow* w, const TRect& area, UINT flags) {
    constexpr UINT regionFlags =
        RDW_INVALIDATE | RDW_VALIDATE | RDW_FRAME | RDW_INTERNALPAINT | RDW_NOERASE | RDW_NOFRAME;
    if ((flags & regionFlags) != RDW_INVALIDATE || !w->HasUpdate ||
        (InvalidatesChildren(w, flags) && !w->Children.empty()) || w->Update.Type() != SIMPLEREGION)
        return false;
    TRect inClient;
    if (!IntersectRect(inClient, area, w->Client) || !RectWithin(inClient, w->Update.Bounds())) return false;
    if ((flags & RDW_ERASE) && !w->EraseNeeded) {
        TPaintChange change(w);
        w->EraseNeeded = true;
    }
    return true;
}

}  // namespace

void InvalidateWindow(TWindow* w, TRgn area, UINT flags) {
    if (!w || w->IsDesktop() || !IsVisibleChain(w) || AddToWaitingArea(w, w->Client, flags)) return;
    const bool children = InvalidatesChildren(w, flags);
    if (!w->Shape && (flags & RDW_INVALIDATE) && area.Type() != COMPLEXREGION) {
        InvalidateWindowRect(w, area.Bounds(), flags);
        return;
    }
    ClipToShape(area, w);
    {
        TPaintChange change(w);
        if (!(flags & RDW_FRAME)) area.Intersect(w->Client);
        if (flags & RDW_INVALIDATE) {
            // The update region holds the client part; the frame only says
            // whether it is invalid, so validating the client validates it all.
            // A window without a frame is all client: the area needs no splitting.
            const bool framed = HasFrame(w);
            TRgn inClient = framed ? area : TRgn();
            const TRgn& client = framed ? inClient.Intersect(w->Client) : area;
            if (!client.Empty()) {
                w->Update.Unite(client);
                w->HasUpdate = true;
                if (flags & RDW_ERASE) w->EraseNeeded = true;
            }
            if (framed) {
                TRgn nonClient = area;
                nonClient.Subtract(w->Client);
                if (!nonClient.Empty()) w->FrameInvalid = true;
            }
            if (flags & RDW_INTERNALPAINT) w->InternalPaint = true;
        } else if (flags & RDW_VALIDATE) {
            if (w->HasUpdate) {
                w->Update.Subtract(area);
                if (w->Update.Empty()) w->HasUpdate = w->EraseNeeded = false;
            }
            if (flags & RDW_FRAME) {
                TRgn nonClient = WholeWindow(w);
                nonClient.Subtract(w->Client);
                nonClient.Subtract(area);
                if (nonClient.Empty()) w->FrameInvalid = false;
            }
            if (flags & RDW_NOINTERNALPAINT) w->InternalPaint = false;
            ++w->Validations;
        }
        if (flags & RDW_NOERASE) w->EraseNeeded = false;
        if (flags & RDW_NOFRAME) w->FrameInvalid = false;
    }
    if (!children || w->Children.empty()) return;
    area.Intersect(w->Client);
    if (area.Empty()) return;
    const UINT childFlags = (flags & ~RDW_NOFRAME) | RDW_FRAME;
    for (TWindow* c : std::vector<TWindow*>(w->Children)) {
        TRect cr = c->Rect;
        OffsetRect(cr, w->Client.Left, w->Client.Top);
        if (!area.Touches(cr)) continue;
        TRgn childArea = area;
        childArea.Intersect(cr).Offset(-cr.Left, -cr.Top);
        InvalidateWindow(c, std::move(childArea), childFlags);
    }
}

void InvalidateWhole(TWindow* w, UINT flags) { InvalidateWindow(w, WholeWindow(w), flags | RDW_FRAME); }

void InvalidateInParent(TWindow* w, const TRect& rectInParentClient) {
    TWindow* p = w->Parent;
    if (!p || p->IsDesktop()) return;
    TRgn area(rectInParentClient);
    if (IsVisibleChain(w)) {
        TRgn now = ShapeRegion(w);
        now.Offset(w->Rect.Left, w->Rect.Top);
        area.Subtract(now);
    }
    area.Offset(p->Client.Left, p->Client.Top);
    InvalidateWindow(p, area, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool NextPaintMessage(HWND filter, MSG* message) {
    TSystem& s = System();
    if (s.PaintPending <= 0) return false;
    TWindow* found = nullptr;
    if (filter) {
        TWindow* w = Find(filter);
        if (w && !w->IsDesktop() && IsVisibleChain(w) && NeedsPaint(w)) found = w;
    } else {
        for (TWindow* top : s.Desktop->Children) {
            if (top->Style & WS_MINIMIZE) continue;
            if ((found = FirstNeedingPaint(top))) break;
        }
        // Only hidden windows are left wanting paint: they get it when shown.
        if (!found) s.PaintPending = CountNeedingPaint(s.Desktop.get());
    }
    if (!found) return false;
    *message = MSG{found->Handle, WM_PAINT, 0, 0, GetTickCount(), s.CursorPos};
    return true;
}

void MarkDirty(TWindow* top, const TRect& bufferRect) {
    if (top) UnionRect(top->Dirty, top->Dirty, bufferRect);
}

void PresentDirtyWindows() {
    TPaintGuard guard(PaintLock());
    // A window DC kept across messages (a drag's inverted line) draws
    // straight into the buffer: what it drew so far must reach the screen
    // now, not only when it is released.
    for (const auto& [dc, record] : System().DCs)
        if (TWindow* w = Find(record.Window)) MarkDirty(TopLevelOf(w), record.Bounds);
    for (TWindow* top : System().Desktop->Children) {
        if (IsRectEmpty(top->Dirty)) continue;
        const TRect dirty = top->Dirty;
        top->Dirty = {};
        if (top->Buffer && (top->Style & WS_VISIBLE) && !(top->Style & WS_MINIMIZE))
            CurrentBackend().Present(top->Handle, top->Buffer, dirty);
    }
}

void ResizeBuffer(TWindow* w, int width, int height) {
    HBITMAP fresh = width > 0 && height > 0 ? TakeBackBuffer(width, height) : nullptr;
    if (fresh && w->Buffer) {
        const TSurfacePixels from = GetSurfacePixels(w->Buffer);
        const TSurfacePixels to = GetSurfacePixels(fresh);
        const int rows = std::min(from.Height, to.Height);
        const size_t bytes = size_t(std::min(from.Width, to.Width)) * 4;
        for (int y = 0; y < rows; ++y) std::memcpy(to.Bits + y * to.Stride, from.Bits + y * from.Stride, bytes);
    }
    ReturnBackBuffer(w->Buffer);
    w->Buffer = fresh;
    w->Dirty = {};
}

void FreeWindowPaintState(TWindow* w) {
    TPaintGuard guard(PaintLock());
    ClearPaintState(w);
    TSystem& s = System();
    for (auto it = s.DCs.begin(); it != s.DCs.end();) {
        if (it->second.Window == w->Handle) {
            DeleteDC(it->first);
            if (it->second.Holder == std::this_thread::get_id()) PaintLock().unlock();
            it = s.DCs.erase(it);
        } else {
            ++it;
        }
    }
    ReturnBackBuffer(w->Buffer);
    w->Buffer = nullptr;
}

}  // namespace wnd

using namespace wnd;

bool RedrawWindow(HWND window, const TRect* rect, HRGN region, UINT flags) {
    TWindow* w = FindOrDesktop(window);
    if (!w) return false;
    if (w->IsDesktop()) {
        for (TWindow* top : std::vector<TWindow*>(w->Children))
            if (IsWindow(top->Handle)) RedrawWindow(top->Handle, nullptr, nullptr, flags | RDW_FRAME | RDW_ALLCHILDREN);
        return true;
    }
    // An area the window already waits to repaint needs no region made.
    TRect waiting = w->Client;
    if (rect && !region) {
        waiting = *rect;
        OffsetRect(waiting, w->Client.Left, w->Client.Top);
    }
    if (!IsVisibleChain(w) || !AddToWaitingArea(w, waiting, flags)) {
        TRgn area;
        if (region) {
            area = TRgn::CopyOf(region);
            area.Offset(w->Client.Left, w->Client.Top);
        } else if (rect) {
            area = TRgn(*rect);
            area.Offset(w->Client.Left, w->Client.Top);
        } else {
            area = (flags & RDW_FRAME) ? TRgn(TRect{0, 0, w->Width(), w->Height()}) : TRgn(w->Client);
        }
        if (flags & (RDW_INVALIDATE | RDW_VALIDATE)) InvalidateWindow(w, std::move(area), flags);
    }
    if (flags & RDW_INTERNALPAINT && !(flags & RDW_INVALIDATE)) {
        // An internal paint without an invalid area.
        InvalidateWindow(w, TRgn(), flags | RDW_INVALIDATE);
    }
    if (!(flags & (RDW_UPDATENOW | RDW_ERASENOW))) return true;
    std::vector<HWND> order;
    if (flags & RDW_ALLCHILDREN) CollectPaintOrder(w, order);
    else order.push_back(window);
    for (HWND h : order) {
        TWindow* x = Find(h);
        if (!x) continue;
        if (flags & RDW_UPDATENOW) PaintNow(x);
        else EraseNow(x);
    }
    return true;
}

bool InvalidateRect(HWND window, const TRect* rect, bool erase) {
    return RedrawWindow(window, rect, nullptr, RDW_INVALIDATE | (erase ? UINT(RDW_ERASE) : 0u));
}

bool InvalidateRgn(HWND window, HRGN region, bool erase) {
    return RedrawWindow(window, nullptr, region, RDW_INVALIDATE | (erase ? UINT(RDW_ERASE) : 0u));
}

bool ValidateRect(HWND window, const TRect* rect) {
    return Find(window) && RedrawWindow(window, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

bool GetUpdateRect(HWND window, TRect* rect, bool erase) {
    TWindow* w = Find(window);
    if (!w) return false;
    if (erase && w->EraseNeeded) EraseNow(w);
    if (!(w = Find(window))) return false;
    const TRect bounds = ClientUpdate(w).Bounds();
    if (rect) *rect = bounds;
    return !IsRectEmpty(bounds);
}

int GetUpdateRgn(HWND window, HRGN region, bool erase) {
    TWindow* w = Find(window);
    if (!w || !region) return ERROR;
    if (erase && w->EraseNeeded) EraseNow(w);
    if (!(w = Find(window))) return ERROR;
    const TRgn update = ClientUpdate(w);
    return update.CopyTo(region);
}

bool UpdateWindow(HWND window) {
    TWindow* w = Find(window);
    if (!w) return false;
    std::vector<HWND> order;
    CollectPaintOrder(w, order);
    for (HWND h : order)
        if (TWindow* x = Find(h)) PaintNow(x);
    return true;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    TWindow* w = Find(window);
    if (!w || w->IsDesktop() || !paint) return nullptr;
    if (w->FrameInvalid) {
        {
            TPaintChange change(w);
            w->FrameInvalid = false;
        }
        Send(w, WM_NCPAINT, 1, 0);
        if (!(w = Find(window))) return nullptr;
    }
    TRgn update = TakeClientUpdate(w);
    const bool erase = w->EraseNeeded;
    ClearPaintState(w);
    paint->rcPaint = update.Bounds();
    paint->fErase = false;
    paint->hdc = WindowDC(window, &update, DCX_INTERSECTRGN | DCX_CACHE | DCX_USESTYLE);
    if (erase && paint->hdc && (w = Find(window))) paint->fErase = Send(w, WM_ERASEBKGND, WPARAM(paint->hdc), 0) == 0;
    return paint->hdc;
}

bool EndPaint(HWND window, const PAINTSTRUCT* paint) { return paint && ReleaseDC(window, paint->hdc) != 0; }

HDC GetDC(HWND window) { return GetDCEx(window, nullptr, DCX_CACHE | DCX_USESTYLE); }

HDC GetWindowDC(HWND window) { return GetDCEx(window, nullptr, DCX_WINDOW | DCX_CACHE | DCX_USESTYLE); }

HDC GetDCEx(HWND window, HRGN clip, DWORD flags) {
    const std::optional<TRgn> extra = TRgn::Adopt(clip);
    return WindowDC(window, extra ? &*extra : nullptr, flags);
}

int ReleaseDC(HWND window, HDC dc) {
    TPaintGuard guard(PaintLock());
    TSystem& s = System();
    auto it = s.DCs.find(dc);
    if (it == s.DCs.end()) return 0;
    if (TWindow* w = Find(it->second.Window)) MarkDirty(TopLevelOf(w), it->second.Bounds);
    const bool held = it->second.Holder == std::this_thread::get_id();
    s.DCs.erase(it);
    DeleteDC(dc);
    if (held) PaintLock().unlock();
    return 1;
}

TWorkerWindowDC::TWorkerWindowDC(HWND window) : FWindow(window) {
    if (!PaintLock().try_lock()) return;
    FLocked = true;
    TWindow* w = Find(window);
    if (w && !w->IsDesktop() && IsVisibleChain(w)) FDC = GetDC(window);
}

TWorkerWindowDC::~TWorkerWindowDC() {
    if (FDC) ReleaseDC(FWindow, FDC);
    if (!FLocked) return;
    PaintLock().unlock();
    if (FDC) WakeQueue();
}

namespace {

// What a move of `readable` by (dx, dy) leaves uncovered of it, `moved`
// being where its pixels landed: one rectangle for a move along one axis.
TRgn UncoveredByMove(const TRect& readable, const TRect& moved) {
    if (IsRectEmpty(moved)) return TRgn(readable);
    if (moved.Left == readable.Left && moved.Right == readable.Right) {
        if (moved.Top <= readable.Top && moved.Bottom < readable.Bottom)
            return TRgn(TRect{readable.Left, moved.Bottom, readable.Right, readable.Bottom});
        if (moved.Top > readable.Top && moved.Bottom >= readable.Bottom)
            return TRgn(TRect{readable.Left, readable.Top, readable.Right, moved.Top});
    }
    if (moved.Top == readable.Top && moved.Bottom == readable.Bottom) {
        if (moved.Left <= readable.Left && moved.Right < readable.Right)
            return TRgn(TRect{moved.Right, readable.Top, readable.Right, readable.Bottom});
        if (moved.Left > readable.Left && moved.Right >= readable.Right)
            return TRgn(TRect{readable.Left, readable.Top, moved.Left, readable.Bottom});
    }
    return TRgn(readable).Subtract(moved);
}

// The scroll's pixel move where what it may draw on is one rectangle, as for
// nearly every scroll: the pixels move straight in the back buffer, with
// rectangles alone, without a device context made and let go for it. False
// where the drawable part has more rectangles; `uncovered` (client
// coordinates) is what the move left for a repaint.
bool MoveWithinOneRect(TWindow* w, int dx, int dy, const TRect& scrollRect, const TRect& clipRect, bool moveChildren,
                       TRgn& uncovered) {
    uncovered = TRgn();
    TWindow* top = TopLevelOf(w);
    const TSurfacePixels buffer = GetSurfacePixels(top->Buffer);
    if (!buffer.Bits) return true;
    TPoint origin = BufferOrigin(w);
    origin.X += w->Client.Left;
    origin.Y += w->Client.Top;
    TRect area = clipRect;
    OffsetRect(area, origin.X, origin.Y);
    if (!IntersectRect(area, area, TRect{0, 0, buffer.Width, buffer.Height})) return true;
    const bool clipChildren = !moveChildren || (w->Style & WS_CLIPCHILDREN);
    TRgn drawable = VisibleRegion(w, true, clipChildren, (w->Style & WS_CLIPSIBLINGS) != 0);
    // Children or siblings may cut the window, yet leave the clip whole.
    if (drawable.Type() == COMPLEXREGION && drawable.Intersect(area).Type() == COMPLEXREGION) return false;
    OffsetRect(area, -origin.X, -origin.Y);
    TRect visible = drawable.Bounds();
    OffsetRect(visible, -origin.X, -origin.Y);
    TRect readable;
    if (!IntersectRect(area, area, visible) || !IntersectRect(readable, scrollRect, area)) return true;
    TRect moved{};
    // A move as far as the area is wide or high lands outside it.
    const bool lands = dx > -area.Width() && dx < area.Width() && dy > -area.Height() && dy < area.Height();
    if (lands) {
        moved = readable;
        OffsetRect(moved, dx, dy);
        if (!IntersectRect(moved, moved, area)) moved = {};
    }
    if (!IsRectEmpty(moved)) {
        TRect target = moved;
        OffsetRect(target, origin.X, origin.Y);
        MoveSurfacePixels(top->Buffer, target, dx, dy);
        MarkDirty(top, target);
    }
    uncovered = UncoveredByMove(readable, moved);
    return true;
}

}  // namespace

int ScrollWindowEx(HWND window, int dx, int dy, const TRect* scroll, const TRect* clip, HRGN update, TRect* updateRect,
                   UINT flags) {
    TPaintGuard guard(PaintLock());
    TWindow* w = Find(window);
    if (!w || w->IsDesktop()) return ERROR;
    const TRect client{0, 0, w->Client.Width(), w->Client.Height()};
    TRect scrollRect = client, clipRect = client;
    if (scroll && !IntersectRect(scrollRect, *scroll, client)) scrollRect = {};
    if (clip && !IntersectRect(clipRect, *clip, client)) clipRect = {};

    const bool moveChildren = (flags & SW_SCROLLCHILDREN) != 0;
    TRgn uncovered;
    if (!MoveWithinOneRect(w, dx, dy, scrollRect, clipRect, moveChildren, uncovered)) {
        HDC dc = GetDCEx(window, nullptr, DCX_CACHE | DCX_USESTYLE | (moveChildren ? 0u : DWORD(DCX_CLIPCHILDREN)));
        if (dc) {
            const TRegionHandle scrolled(CreateRectRgn(0, 0, 0, 0));
            ScrollDC(dc, dx, dy, &scrollRect, &clipRect, scrolled.Get(), nullptr);
            ReleaseDC(window, dc);
            uncovered = TRgn::CopyOf(scrolled.Get());
        }
    }
    if (!(w = Find(window))) return ERROR;

    // Invalid areas inside the scrolled part travel with the pixels.
    if (w->HasUpdate) {
        TRgn inside = w->Update;
        TRect s = scrollRect;
        OffsetRect(s, w->Client.Left, w->Client.Top);
        TRect c = clipRect;
        OffsetRect(c, w->Client.Left, w->Client.Top);
        inside.Intersect(s);
        w->Update.Subtract(inside);
        inside.Offset(dx, dy);
        inside.Intersect(c);
        w->Update.Unite(inside);
        if (w->Update.Empty()) ClearPaintState(w);
    }

    if (moveChildren) {
        // Children move with the content; their pixels came along unless the
        // window clips its children, in which case they paint afresh.
        const bool repaintChildren = (w->Style & WS_CLIPCHILDREN) != 0;
        std::vector<HWND> children;
        // Where the children were and are no more: the copy leaves out what
        // they cover, so their old pixels stay there until the window paints
        // it again.
        TRgn vacated;
        for (TWindow* c : w->Children) {
            TRect common;
            if (scroll && !IntersectRect(common, c->Rect, scrollRect)) continue;
            children.push_back(c->Handle);
            if (!repaintChildren || !(c->Style & WS_VISIBLE)) continue;
            TRect moved = c->Rect;
            OffsetRect(moved, dx, dy);
            vacated.Unite(TRgn(c->Rect).Subtract(moved));
        }
        vacated.Intersect(client);
        if (!vacated.Empty()) {
            vacated.Offset(w->Client.Left, w->Client.Top);
            InvalidateWindow(w, vacated, RDW_INVALIDATE | RDW_ERASE);
        }
        for (HWND h : children) {
            TWindow* c = Find(h);
            if (!c) continue;
            SetWindowPosInternal(h, nullptr, c->Rect.Left + dx, c->Rect.Top + dy, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW, false);
            // A child left outside the client area has nothing to show; it is
            // painted when a later scroll brings it back in.
            TRect shown;
            if (repaintChildren && (c = Find(h)) && IntersectRect(shown, c->Rect, client))
                InvalidateWhole(c, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
        if (!(w = Find(window))) return ERROR;
    }
    if (flags & SW_INVALIDATE) {
        TRgn area = uncovered;
        area.Offset(w->Client.Left, w->Client.Top);
        InvalidateWindow(
            w, area,
            RDW_INVALIDATE | ((flags & SW_ERASE) ? UINT(RDW_ERASE) : 0u) | (moveChildren ? UINT(RDW_ALLCHILDREN) : 0u));
    }
    if (update) uncovered.CopyTo(update);
    if (updateRect) *updateRect = uncovered.Bounds();
    return uncovered.Type();
}

bool ScrollWindow(HWND window, int dx, int dy, const TRect* scroll, const TRect* clip) {
    return ScrollWindowEx(window, dx, dy, scroll, clip, nullptr, nullptr,
                          SW_INVALIDATE | SW_ERASE | (scroll ? 0u : UINT(SW_SCROLLCHILDREN))) != ERROR;
}
