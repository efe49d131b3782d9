/*
 * Finds the size or move direction of a point by testing overlapping rectangles in a fixed order.
 */
#include "lib/panels/move_areas.h"

namespace {
constexpr int CornerSize = 13;
constexpr int EdgeSize = 5;
}  // namespace

TQzMoveDirection AutomaticMoveDirection(TPoint p, int clientWidth, int clientHeight) {
    const int right = clientWidth, bottom = clientHeight;
    struct TArea {
        TRect Rect;
        TQzMoveDirection Direction;
    };
    // Corners must stay ahead of the edge bands, which run along the whole side: in a 200 x 100
    // client, (3, 10) lies in both and gives mvdUpLeft, while (3, 50) gives mvdLeft.
    const TArea areas[] = {
        {{0, 0, CornerSize, CornerSize}, mvdUpLeft},
        {{right - CornerSize, 0, right, CornerSize}, mvdUpRight},
        {{0, bottom - CornerSize, CornerSize, bottom}, mvdDownLeft},
        {{right - CornerSize, bottom - CornerSize, right, bottom}, mvdDownRight},
        {{0, 0, right, EdgeSize}, mvdUp},
        {{0, bottom - EdgeSize, right, bottom}, mvdDown},
        {{0, 0, EdgeSize, bottom}, mvdLeft},
        {{right - EdgeSize, 0, right, bottom}, mvdRight},
    };
    for (const TArea& area : areas)
        if (PtInRect(area.Rect, p)) return area.Direction;
    return mvdMove;
}
