/*
 * Maps offsets in turned text to device offsets and finds the pixels a turned cell covers, by
 * rotating its four corners and filling the polygon between them.
 */
#include "platform/graphics/internal/text_cells.h"

#include <cmath>

#include "platform/graphics/regions.h"

namespace gdi {

TTextFrame::TTextFrame(double degrees) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
    double turns = std::fmod(degrees, 360.0);
    if (turns < 0) turns += 360.0;
    FUpright = turns == 0;
    // Quarter turns are exact, so turned cells keep whole-pixel edges.
    if (turns == 90) {
        FCos = 0;
        FSin = 1;
    } else if (turns == 180) {
        FCos = -1;
        FSin = 0;
    } else if (turns == 270) {
        FCos = 0;
        FSin = -1;
    } else {
        const double radians = turns * M_PI / 180.0;
        FCos = std::cos(radians);
        FSin = std::sin(radians);
    }
}

TRegion TTextFrame::Cell(TPointF origin, int width, int height, const TRect& window) const {
    if (width <= 0 || height <= 0) return TRegion();
    std::vector<TPointF> corners;
    for (auto [u, v] : {std::pair{0, 0}, {width, 0}, {width, height}, {0, height}}) {
        // At 90 degrees the corner (width, 0) turns to (0, -width): the text runs up the screen.
        const TPointF p = Turn(u, v);
        corners.push_back({origin.X + p.X, origin.Y + p.Y});
    }
    std::vector<TSpan> spans;
    PolygonSpans(corners, ALTERNATE, window.Top, window.Bottom, spans);
    return TRegion::FromSpans(spans);
}

}  // namespace gdi
