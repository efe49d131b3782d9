#pragma once
// Rectangles the painters derive from another: shrunk on every side, or moved.
#include "platform/rtl/geometry.h"

inline TRect Inset(const TRect& r, int d) { return Rect(r.Left + d, r.Top + d, r.Right - d, r.Bottom - d); }
inline TRect Moved(const TRect& r, int dx, int dy) {
    return Rect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
}
