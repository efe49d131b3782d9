#pragma once
// The state of an open menu grid, held by the item whose children it shows,
// and the layout of one child inside its parent's grid.
#include <memory>

#include "platform/rtl/geometry.h"
#include "platform/windows/window_types.h"

#include "platform/graphics/bitmap.h"
class TCanvas;
class TWinControl;

// The five panel buttons, indexed 1 minimize, 2 restore, 3 close, 4 back
// (up, or left in a horizontal grid), 5 forward (down or right).
enum : int { mpbNone = 0, mpbMinimize = 1, mpbRestore = 2, mpbClose = 3, mpbBack = 4, mpbForward = 5 };

struct TQzMenuButtonsInfo {
    TRect Rects[6]{};
    bool Enabled[6]{};
    int Held = mpbNone;
    bool Pressed = false;
    // Width of the zone in a horizontal grid, height in a vertical one.
    int ZoneSize = 0;
    // Its extent across (height in a horizontal grid, width in a vertical one).
    int ZoneAcross = 0;
    bool HasScroll = false;
    bool HasMdi = false;
};

struct TQzMenuGridState {
    bool Horizontal = false;
    int InsetLeft = 0, InsetRight = 0, InsetTop = 0, InsetBottom = 0;
    int CharWidth = 0, CharHeight = 0, ArrowSize = 0;
    int BannerWidth = 0, BannerHeight = 0;
    int ContentWidth = 0, ContentHeight = 0;
    bool MdiMaximized = false;
    std::unique_ptr<TQzMenuButtonsInfo> ButtonsInfo;

    int HotIndex = -1;
    int HoverIndex = -1;
    int HintIndex = -1;
    int ScrollPos = 0;
    std::unique_ptr<TBitmap> GridBitmap;
    bool GridBitmapWithItems = false;
    TBitmap* ScrollFrame = nullptr;
    bool Animating = false;
    int RevealedExtent = 0;
    // 0 down, 1 up, 2 left, 3 right.
    int OpenDirection = 0;

    bool GridOpen = false;
    TWinControl* GridWindow = nullptr;
    bool DroppedDown = false;
    bool CascadeRight = true;
    bool MouseDown = false;
};

struct TQzMenuChildState {
    int ItemWidth = 0;
    int ItemHeight = 0;
    TRect ItemRect{};
    bool LineBefore = false;
};
