#pragma once
// The title bar of a skinned form frame, laid out from both ends: the icon
// at the left margin, the caption buttons from the right margin leftwards
// (close, maximize, minimize, help), and the caption between them.
#include "platform/controls/core/form.h"
#include "platform/rtl/geometry.h"

// The parts of the title bar, by number.
enum : int {
    hrkIcon = 0,
    hrkMinimize = 1,
    hrkMaximize = 2,  // maximize and restore share one place
    hrkClose = 3,
    hrkHelp = 4,
    hrkTitle = 5
};

// What the layout needs to know of the frame.
struct TQzHeaderGeometry {
    bool TitleVisible = false;
    int Width = 0;
    int MarginLeft = 0;
    int MarginTop = 0;
    int MarginRight = 0;
    int TitleHeight = 0;
    int ButtonsWidth = 0;
    int ButtonsHeight = 0;
    int ButtonsSpacing = 0;
    int ButtonsMargin = 0;
    bool ShowsIcon = false;
    // An icon is defined, of this size.
    bool HasIcon = false;
    int IconWidth = 0;
    int IconHeight = 0;
    TBorderIcons BorderIcons;
};

// The rectangle of one part in the frame's client coordinates; empty when
// the title is hidden or the part is not shown.
TRect HeaderRect(const TQzHeaderGeometry& header, int kind);
