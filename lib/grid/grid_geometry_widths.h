#pragma once
// The width arithmetic of the grid's layout, apart from the grid: bands
// across the client width and the columns of one band row across their
// band. Shares come from cumulative sums, so rounding never accumulates and
// the pieces fill the width exactly.
#include <vector>

#include "platform/rtl/types.h"

// Rounds to the nearest integer, halves to the even neighbour.
Integer RoundHalfEven(double value);

// One piece that gives width back: its width before and after the
// minimum adjustment and its least width, in design units.
struct TQzGivingWidth {
    Integer Width = 0;
    Integer Min = 0;
    Integer Fit = 0;
    bool Giving = false;
};

// Fit := Width where Min is below it (that piece can give way), else Min;
// then what the Fits exceed `target` by is taken back from the pieces
// that can give way, in bounded passes, never below their Min.
void FitAndGiveBack(std::vector<TQzGivingWidth>& pieces, Integer target);

struct TQzBandSpan {
    bool Fixed = false;
    Integer Width = 0;
    Integer Indent = 0;
    Integer MinWidthPx = 0;
    Integer FitWidth = 0;
    Integer Left = 0;
    Integer Right = 0;
};

// The shown bands laid over x from x0 with `width` available, up to
// `contentRight`; the scrolling part's left and right come back (-1 where
// the bands leave them to the caller).
void LayoutBandSpans(std::vector<TQzBandSpan>& bands, Integer x0, Integer width, Integer contentRight, bool adjust,
                     Integer& scrollLeft, Integer& scrollRight);

struct TQzColumnSpan {
    bool FixedWidth = false;
    Integer Width = 0;
    Integer MinWidthPx = 0;
    Integer Indent = 0;
    Integer DesignWidth = 0;
    Integer Left = 0;
    Integer Right = 0;
};

// One band row across its band from x0, `width` wide; the first column
// also covers the indentation of the row.
void LayoutColumnRun(std::vector<TQzColumnSpan>& columns, Integer x0, Integer width);
