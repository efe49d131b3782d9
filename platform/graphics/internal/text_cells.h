#pragma once
// The geometry of turned text: text-space offsets to device offsets, and the
// pixels of a turned text cell.
#include "platform/graphics/internal/scan_convert.h"

namespace gdi {

class TTextFrame {
public:
    // Counter-clockwise on the screen, whose y axis points down.
    explicit TTextFrame(double degrees);

    TPointF Turn(double u, double v) const { return {u * FCos + v * FSin, -u * FSin + v * FCos}; }
    bool Upright() const { return FUpright; }
    // The pixels of a width x height cell whose top-left corner sits at
    // `origin` (device coordinates), turned; only rows inside `window`.
    TRegion Cell(TPointF origin, int width, int height, const TRect& window) const;

private:
    double FCos;
    double FSin;
    bool FUpright;
};

}  // namespace gdi
