#pragma once
// The pictures of the four kinds of message: caution, error, information and
// confirmation. The built packages keep them as "System" images 2 to 5; a
// message box shown before its display file is read, or when it could not
// be, draws them itself.
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

class TCanvas;

inline constexpr int MessageIconSize = 32;

// Draws the picture of `msgType` (outside 0..3: as 0) with its top-left corner
// at `origin`, MessageIconSize square.
void DrawMessageIcon(TCanvas& canvas, TPoint origin, Byte msgType);
