#pragma once
// Where the elements of an element bar go: in wrapping rows that decide the
// bar's size, or stretched along a bar aligned to one side of its parent,
// where the speed buttons share the free length.
#include <vector>

#include "platform/rtl/geometry.h"

enum TQzElementKind { ekSeparator, ekSpeedButton, ekOther };

// One element as the layout sees it; Bounds is the result.
struct TQzElementSlot {
    TQzElementKind Kind = ekOther;
    bool Shown = true;
    int Width = 0;
    int Height = 0;
    TRect Bounds;
};

struct TQzBarMetrics {
    int Width = 0;
    int Height = 0;
    int InsetX = 0;
    int InsetY = 0;
    int Spacing = 0;
    int ElementsSize = 0;
};

// Rows of ElementsSize, wrapping where the next element (or the group after
// a separator) does not fit; a separator that wraps becomes a line across
// the bar. Returns the extent the elements need, frame included.
TSize FlowElements(std::vector<TQzElementSlot>& slots, const TQzBarMetrics& bar);
// Along the width (StretchElementsInRow) or the height (InColumn): the speed
// buttons share the free length, never thinner than 15 pixels. Returns the
// length the bar must have.
int StretchElementsInRow(std::vector<TQzElementSlot>& slots, const TQzBarMetrics& bar);
int StretchElementsInColumn(std::vector<TQzElementSlot>& slots, const TQzBarMetrics& bar);
