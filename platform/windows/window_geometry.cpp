// Where windows are: coordinates between windows and the screen, and the
// pixels of its top-level buffer a window may paint.
#include "platform/windows/window_system.h"

namespace wnd {

// Gives the desktop for the desktop itself, and null for null or for a chain of parents that ends
// before a top-level window.
TWindow* TopLevelOf(TWindow* w) {
    while (w && !w->IsDesktop() && !w->IsTopLevel()) w = w->Parent;
    return w;
}

// Where the window's corner lies in the buffer of its top-level window, which is itself at 0, 0. A
// child's Rect is relative to its parent's client area, so each step adds both: a child at 10 in a
// top-level window whose client area starts at 4 lies at 14.
TPoint BufferOrigin(const TWindow* w) {
    TPoint p;
    for (; w && !w->IsTopLevel() && !w->IsDesktop(); w = w->Parent) {
        p.X += w->Rect.Left + w->Parent->Client.Left;
        p.Y += w->Rect.Top + w->Parent->Client.Top;
    }
    return p;
}

TPoint ScreenOrigin(const TWindow* w) {
    TPoint p;
    for (; w && !w->IsDesktop(); w = w->Parent) {
        p.X += w->Rect.Left;
        p.Y += w->Rect.Top;
        // A top-level Rect is in screen coordinates already, so only children add the client
        // offset of their parent.
        if (!w->IsTopLevel()) {
            p.X += w->Parent->Client.Left;
            p.Y += w->Parent->Client.Top;
        }
    }
    return p;
}

TPoint ClientScreenOrigin(const TWindow* w) {
    TPoint p = ScreenOrigin(w);
    p.X += w->Client.Left;
    p.Y += w->Client.Top;
    return p;
}

bool IsVisibleChain(const TWindow* w) {
    for (; w && !w->IsDesktop(); w = w->Parent)
        if (!(w->Style & WS_VISIBLE)) return false;
    // The desktop ends the walk and counts as visible. A null window, or a chain that runs out
    // before the desktop, counts as hidden.
    return w != nullptr;
}

bool IsDescendantOrSelf(const TWindow* ancestor, const TWindow* w) {
    for (; w; w = w->Parent)
        if (w == ancestor) return true;
    return false;
}

// In the window's own coordinates, with 0, 0 at its outer corner; callers offset it to where they
// need it.
TRgn ShapeRegion(const TWindow* w) {
    TRgn r(TRect{0, 0, w->Width(), w->Height()});
    if (w->Shape) r.Intersect(*w->Shape);
    return r;
}

void ClipToShape(TRgn& region, const TWindow* w) {
    region.Intersect(TRect{0, 0, w->Width(), w->Height()});
    if (w->Shape) region.Intersect(*w->Shape);
}

namespace {

// Takes the visible windows of `windows` before `last` out of `region`, as
// the pixels they cover in the coordinates of `origin`. A window outside the
// region's bounds is passed over on its rectangle alone, which counts with a
// thousand children; the plain rectangles go out together.
void SubtractWindows(TRgn& region, const std::vector<TWindow*>& windows, const TWindow* last, TPoint origin) {
    const TRect within = region.Bounds();
    // The bounds are moved once into the coordinates of the windows' Rects, so the test below
    // needs no sum for each window. Subtracting only shrinks the region, so the bounds taken at
    // the start stay good for the whole loop.
    const TRect near{within.Left - origin.X, within.Top - origin.Y, within.Right - origin.X, within.Bottom - origin.Y};
    std::vector<TRect> covered;
    for (const TWindow* s : windows) {
        if (s == last) break;
        const TRect& r = s->Rect;
        // Right and Bottom lie just outside a rectangle, so a window that merely touches the
        // bounds covers nothing and is passed over.
        if (!(s->Style & WS_VISIBLE) || r.Right <= near.Left || r.Left >= near.Right || r.Bottom <= near.Top ||
            r.Top >= near.Bottom)
            continue;
        if (s->Shape) {
            TRgn shape = ShapeRegion(s);
            shape.Offset(r.Left + origin.X, r.Top + origin.Y);
            region.Subtract(shape);
        } else {
            covered.push_back(TRect{r.Left + origin.X, r.Top + origin.Y, r.Right + origin.X, r.Bottom + origin.Y});
        }
    }
    region.Subtract(covered);
}

}  // namespace

namespace {

// Works in buffer coordinates: starts from the window's own shape, cuts it by each parent on the
// way up, and takes the children out last. The window must have a top-level window above it or be
// one, which VisibleRegion checks first.
TRgn WorkOutVisibleRegion(const TWindow* w, bool clientOnly, bool clipChildren, bool clipSiblings) {
    const TWindow* top = w;
    while (!top->IsTopLevel()) top = top->Parent;
    if (top->Style & WS_MINIMIZE) return TRgn();

    const TPoint origin = BufferOrigin(w);
    TRgn region = ShapeRegion(w);
    if (clientOnly) region.Intersect(w->Client);
    region.Offset(origin);

    // The caller's flag decides only for the window's own siblings. Further up, each parent's
    // WS_CLIPSIBLINGS style decides whether the windows before it in its own parent's list are
    // taken out.
    bool clipHere = clipSiblings;
    for (const TWindow* cur = w; !cur->IsTopLevel(); cur = cur->Parent) {
        const TWindow* p = cur->Parent;
        const TPoint pOrigin = BufferOrigin(p);
        TRect client = p->Client;
        OffsetRect(client, pOrigin.X, pOrigin.Y);
        region.Intersect(client);
        if (p->Shape) {
            TRgn shape = ShapeRegion(p);
            shape.Offset(pOrigin);
            region.Intersect(shape);
        }
        if (clipHere) {
            const TPoint siblingOrigin{pOrigin.X + p->Client.Left, pOrigin.Y + p->Client.Top};
            SubtractWindows(region, p->Children, cur, siblingOrigin);
        }
        // Nothing can add to the region on the way up, so an empty one is final and the remaining
        // parents need no look.
        if (region.Empty()) return region;
        clipHere = (p->Style & WS_CLIPSIBLINGS) != 0;
    }
    region.Intersect(TRect{0, 0, top->Width(), top->Height()});

    if (clipChildren) {
        // Children show only inside the client area: where one reaches under
        // the frame, the frame stays this window's to paint.
        TRect clientArea = w->Client;
        OffsetRect(clientArea, origin.X, origin.Y);
        // The frame part is set aside before the children are taken out and joined again
        // afterwards. Without this a child reaching under the border would leave a hole in it.
        TRgn frame = region;
        frame.Subtract(clientArea);
        region.Intersect(clientArea);
        const TPoint childOrigin{origin.X + w->Client.Left, origin.Y + w->Client.Top};
        SubtractWindows(region, w->Children, nullptr, childOrigin);
        region.Unite(frame);
    }
    return region;
}

}  // namespace

TRgn VisibleRegion(const TWindow* w, bool clientOnly, bool clipChildren, bool clipSiblings) {
    if (!w || w->IsDesktop() || !IsVisibleChain(w)) return TRgn();
    // Regions are kept on the window for as long as LayoutVersion stays the same. Whatever moves,
    // shows, hides, reshapes or restacks windows has to change the version, or painting goes on
    // with the old regions.
    const uint64_t version = System().LayoutVersion;
    if (w->KeptVisibleVersion != version) {
        w->KeptVisible.clear();
        w->KeptVisibleVersion = version;
    }
    // One bit for each flag, so every combination is kept apart: client only with siblings clipped
    // is 1 + 4 = 5. At most eight regions are kept for a window.
    const unsigned kind = (clientOnly ? 1u : 0u) | (clipChildren ? 2u : 0u) | (clipSiblings ? 4u : 0u);
    for (const TWindow::TKeptVisible& kept : w->KeptVisible)
        if (kept.Kind == kind) return kept.Region;
    TRgn region = WorkOutVisibleRegion(w, clientOnly, clipChildren, clipSiblings);
    w->KeptVisible.push_back({kind, region});
    return region;
}

}  // namespace wnd

using namespace wnd;

bool GetWindowRect(HWND window, TRect* rect) {
    TWindow* w = Find(window);
    if (!w || !rect) return false;
    if (w->IsDesktop()) {
        *rect = w->Rect;
        return true;
    }
    const TPoint o = ScreenOrigin(w);
    *rect = {o.X, o.Y, o.X + w->Width(), o.Y + w->Height()};
    return true;
}

bool GetClientRect(HWND window, TRect* rect) {
    TWindow* w = Find(window);
    // The result starts at 0, 0, so only the size tells anything; ClientToScreen gives the
    // position.
    if (!w || !rect) return false;
    *rect = w->IsDesktop() ? TRect{0, 0, w->Width(), w->Height()} : TRect{0, 0, w->Client.Width(), w->Client.Height()};
    return true;
}

namespace {

// The screen position of a window's client origin; the screen itself for null.
bool ClientOriginOf(HWND window, TPoint& origin) {
    if (!window) {
        origin = {};
        return true;
    }
    TWindow* w = Find(window);
    if (!w) return false;
    // The desktop's client coordinates are the screen's.
    origin = w->IsDesktop() ? TPoint{} : ClientScreenOrigin(w);
    return true;
}

}  // namespace

bool ClientToScreen(HWND window, TPoint* point) {
    TPoint o;
    // A null window fails here, whereas MapWindowPoints takes null as the screen.
    if (!point || !window || !ClientOriginOf(window, o)) return false;
    point->X += o.X;
    point->Y += o.Y;
    return true;
}

bool ScreenToClient(HWND window, TPoint* point) {
    TPoint o;
    if (!point || !window || !ClientOriginOf(window, o)) return false;
    point->X -= o.X;
    point->Y -= o.Y;
    return true;
}

int MapWindowPoints(HWND from, HWND to, TPoint* points, int count) {
    TPoint a, b;
    if (!ClientOriginOf(from, a) || !ClientOriginOf(to, b)) return 0;
    // Both origins are on the screen, so their difference is the shift for every point: from a
    // client area at 100, 50 to one at 30, 70 it is 70, -20.
    const int dx = a.X - b.X, dy = a.Y - b.Y;
    // Null points are passed over and the shift is still returned.
    for (int i = 0; points && i < count; ++i) {
        points[i].X += dx;
        points[i].Y += dy;
    }
    // The low word is the shift across and the high word the shift down, each cut to 16 bits. A
    // result of 0 means either no shift or an unknown window.
    return int(MAKELONG(Word(int16_t(dx)), Word(int16_t(dy))));
}

int MapWindowPoints(HWND from, HWND to, TRect* rect) {
    if (!rect) return 0;
    TPoint corners[2] = {rect->TopLeft(), rect->BottomRight()};
    const int result = MapWindowPoints(from, to, corners, 2);
    *rect = {corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
    return result;
}

// Grows a client rectangle to the window rectangle that holds it, so Left and Top go down while
// Right and Bottom go up. A menu adds one row of SM_CYMENU, 20 pixels, at the top; a menu bar that
// wraps to more rows is not allowed for.
bool AdjustWindowRectEx(TRect* rect, DWORD style, bool menu, DWORD exStyle) {
    if (!rect) return false;
    const TRect insets = FrameInsets(style, exStyle);
    rect->Left -= insets.Left;
    rect->Top -= insets.Top + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
    rect->Right += insets.Right;
    rect->Bottom += insets.Bottom;
    return true;
}
