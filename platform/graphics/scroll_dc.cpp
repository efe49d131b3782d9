#include "platform/graphics/raster_ops.h"

#include "platform/graphics/dc.h"
#include <optional>

#include "platform/graphics/device_context.h"

using namespace gdi;

bool ScrollDC(HDC handle, int dx, int dy, const TRect* scroll, const TRect* clip, HRGN update, TRect* updateRect) {
    TDcObject* dc = FindDC(handle);
    if (!dc) return false;
    auto updateObject = update ? Find<TRegionObject>(update) : nullptr;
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
        dc->State().Clip.Set(moved);
        const TPoint from = dc->ToLogical(scrollRect.TopLeft());
        BitBlt(handle, from.X + dx, from.Y + dy, scrollRect.Width(), scrollRect.Height(), handle, from.X, from.Y,
               SRCCOPY);
        dc->State().Clip = std::move(saved);
    }
    TRegion uncovered = readable;
    uncovered.Subtract(moved);
    const TPoint origin = dc->ToLogical(TPoint{0, 0});
    uncovered.Offset(origin.X, origin.Y);
    if (updateObject) updateObject->Rgn = uncovered;
    if (updateRect) *updateRect = uncovered.Bounds();
    return true;
}
