/*
 * Moves pixels within one surface, either as raw memory or through a device context.
 * MoveSurfacePixels copies rows with memmove and checks only the surface's edges, not a clip.
 * ScrollDC works out in device coordinates which pixels can be read and where they land, narrows
 * the context's clip to that, lets BitBlt move them, and reports what was uncovered in logical
 * coordinates.
 */
#include "platform/graphics/raster_ops.h"

#include <cstring>
#include <optional>

#include "platform/graphics/dc.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/surface_move.h"

using namespace gdi;

namespace {

bool ScrollRectOnSurface(const TRect& r, const TBitmapObject& surface) {
    return r.Left >= 0 && r.Top >= 0 && r.Right <= surface.Width() && r.Bottom <= surface.Height();
}

}  // namespace

bool MoveSurfacePixels(HBITMAP handle, const TRect& to, int dx, int dy) {
    const auto surface = Find<TBitmapObject>(handle);
    if (!surface) return false;
    // `to` is where the pixels land; moving it back by (dx, dy) gives where they come from. Both
    // must lie wholly on the surface, or nothing is moved.
    TRect from = to;
    OffsetRect(from, -dx, -dy);
    if (!ScrollRectOnSurface(to, *surface) || !ScrollRectOnSurface(from, *surface)) return false;
    if (IsRectEmpty(to) || (dx == 0 && dy == 0)) return true;
    const int width = surface->Width();
    uint32_t* pixels = surface->Row(0);
    const size_t rowBytes = sizeof(uint32_t) * static_cast<size_t>(to.Width());
    // Whole rows lie end to end: they move as one block.
    if (to.Width() == width) {
        std::memmove(pixels + static_cast<size_t>(to.Top) * width, pixels + static_cast<size_t>(from.Top) * width,
                     rowBytes * static_cast<size_t>(to.Height()));
        return true;
    }
    // A move down reads from the bottom up, so no row is overwritten before it is read.
    const int rows = to.Height();
    // With dy = 1 and three rows, row 2 goes first, then 1 and 0. In a purely sideways move the
    // order does not matter, as memmove copes with overlap inside a row.
    const ptrdiff_t step = dy > 0 ? -static_cast<ptrdiff_t>(width) : width;
    const int firstRow = dy > 0 ? rows - 1 : 0;
    uint32_t* target = pixels + static_cast<ptrdiff_t>(to.Top + firstRow) * width + to.Left;
    const uint32_t* source = pixels + static_cast<ptrdiff_t>(from.Top + firstRow) * width + from.Left;
    for (int row = 0; row < rows; ++row, target += step, source += step) std::memmove(target, source, rowBytes);
    return true;
}

bool ScrollDC(HDC handle, int dx, int dy, const TRect* scroll, const TRect* clip, HRGN update, TRect* updateRect) {
    TDcObject* dc = FindDC(handle);
    if (!dc) return false;
    auto updateObject = update ? Find<TRegionObject>(update) : nullptr;
    // Both handles are checked before any drawing, so a failure here leaves the surface as it was.
    if (update && !updateObject) return false;
    dx = ClampCoordinate(dx);
    dy = ClampCoordinate(dy);
    const TRegion visible = dc->Target().Clip;
    const TRect scrollRect =
        scroll ? dc->ToDevice(NormalizedRect(scroll->Left, scroll->Top, scroll->Right, scroll->Bottom))
               : visible.Bounds();
    TRegion area(clip ? dc->ToDevice(NormalizedRect(clip->Left, clip->Top, clip->Right, clip->Bottom)) : scrollRect);
    area.Intersect(visible);
    // What can be read, and where it lands within what can be drawn.
    TRegion readable(scrollRect);
    readable.Intersect(area);
    TRegion moved = readable;
    moved.Offset(dx, dy);
    moved.Intersect(area);
    if (!moved.Empty()) {
        TClipRegion saved = dc->State().Clip;
        // The blit below covers the whole scroll rectangle, and this clip keeps it to pixels whose
        // source may be read. The caller's clip has to be put back afterwards.
        dc->State().Clip.Set(moved);
        const TPoint from = dc->ToLogical(scrollRect.TopLeft());
        BitBlt(handle, from.X + dx, from.Y + dy, scrollRect.Width(), scrollRect.Height(), handle, from.X, from.Y,
               SRCCOPY);
        dc->State().Clip = std::move(saved);
    }
    TRegion uncovered = readable;
    // Scrolling columns 0 to 10 right by 3, all of them visible, lands on 3 to 10 and uncovers 0
    // to 3. If nothing was moved, all that was readable counts as uncovered.
    uncovered.Subtract(moved);
    const TPoint origin = dc->ToLogical(TPoint{0, 0});
    uncovered.Offset(origin.X, origin.Y);
    if (updateObject) updateObject->Rgn = uncovered;
    if (updateRect) *updateRect = uncovered.Bounds();
    return true;
}
