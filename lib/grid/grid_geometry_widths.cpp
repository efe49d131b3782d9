/*
 * Turns design widths into pixel edges in two stages: FitAndGiveBack settles in design units how
 * much each sharing piece weighs, then the layout routines turn running totals of those weights
 * into pixels and set the edges from left to right. DesignMinimum joins the stages by expressing a
 * pixel minimum in design units, so that it can be compared with a width. Bands laid out without
 * `adjust` take their design widths as pixels instead. Nothing is kept between calls, and both
 * layouts first widen the room to the sum of the least widths, so the result can reach past the
 * width passed in.
 */
#include "lib/grid/grid_geometry_widths.h"

#include <algorithm>
#include <cmath>

Integer RoundHalfEven(double value) { return static_cast<Integer>(std::nearbyint(value)); }

namespace {

// The least design width of a piece whose pixel minimum is `minPx`, when
// `designSum` design units stand for `pixels`; a piece gets no room at all
// when the pixels are gone.
Integer DesignMinimum(Integer minPx, Integer designSum, Integer pixels) {
    if (pixels < 1) return 0;
    // With 300 design units standing for 150 pixels, a minimum of 20 pixels becomes 40 units.
    return RoundHalfEven(static_cast<double>(minPx) * designSum / pixels);
}

}  // namespace

// Widths 100, 50 and 30 with minimums 20, 50 and 40 and a target of 180 start as Fits of 100, 50
// and 40. The excess of 10 comes from the first piece alone, the only one above its minimum, which
// ends at 90. When every piece has reached its minimum, the sum stays above the target.
void FitAndGiveBack(std::vector<TQzGivingWidth>& pieces, Integer target) {
    Integer excess = -target;
    Integer giving = 0;
    for (TQzGivingWidth& piece : pieces) {
        piece.Giving = piece.Min < piece.Width;
        piece.Fit = piece.Giving ? piece.Width : piece.Min;
        excess += piece.Fit;
        if (piece.Giving) ++giving;
    }
    // Each pass takes at least a pixel from every piece still giving or
    // retires one, so the passes are bounded by the widths.
    while (excess > 0 && giving > 0) {
        // An excess smaller than the number of giving pieces would divide to 0 and the loop would
        // never end, hence the step of at least 1.
        const Integer step = std::max<Integer>(excess / giving, 1);
        for (TQzGivingWidth& piece : pieces) {
            // With a step of 1 the excess can run out in mid-pass: 2 units over three pieces are
            // taken from the first two, and the third keeps its width.
            if (excess <= 0 || giving == 0) break;
            if (!piece.Giving) continue;
            const Integer before = piece.Fit;
            if (piece.Fit - step > piece.Min) {
                piece.Fit -= step;
            } else {
                piece.Fit = piece.Min;
                piece.Giving = false;
                --giving;
            }
            // Counts what was really taken, since a piece stopped by its minimum gives less than
            // the step.
            excess -= before - piece.Fit;
        }
    }
}

void LayoutBandSpans(std::vector<TQzBandSpan>& bands, Integer x0, Integer width, Integer contentRight, bool adjust,
                     Integer& scrollLeft, Integer& scrollRight) {
    Integer fixedSum = 0, scrollSum = 0, need = 0;
    bool allFixed = true;
    for (const TQzBandSpan& band : bands) {
        if (band.Fixed) {
            fixedSum += band.Width;
            need += band.Indent + band.Width;
        } else {
            scrollSum += band.Width;
            // A scrolling band counts with its least pixels only, while a fixed band counts with
            // its full width because it never shrinks.
            need += band.Indent + band.MinWidthPx;
            allFixed = false;
        }
    }
    width = std::max(width, need);
    for (TQzBandSpan& band : bands) band.FitWidth = 0;
    if (!allFixed) {
        std::vector<TQzGivingWidth> pieces;
        for (const TQzBandSpan& band : bands)
            if (!band.Fixed)
                pieces.push_back(
                    {band.Width, DesignMinimum(band.Indent + band.MinWidthPx, scrollSum, width - fixedSum), 0, false});
        FitAndGiveBack(pieces, scrollSum);
        auto piece = pieces.begin();
        for (TQzBandSpan& band : bands)
            if (!band.Fixed) band.FitWidth = (piece++)->Fit;
    }
    scrollLeft = scrollRight = -1;
    Integer x = x0;
    if (adjust) {
        const Integer firstIndent = bands.empty() ? 0 : bands.front().Indent;
        Integer prev = 0, cum = 0;
        for (TQzBandSpan& band : bands) {
            band.Left = x;
            if (band.Fixed) {
                band.Right = x + band.Indent + band.Width;
            } else {
                cum += band.FitWidth;
                // Multiplying before dividing keeps the integer share precise. With a width of
                // 400, fixed bands of 100, a first indent of 20 and FitWidths of 100 and 200, the
                // room is 280: the running shares are 93 and 280, so the bands get 93 and 187.
                const Integer share = scrollSum < 1 ? 0 : (width - fixedSum - firstIndent) * cum / scrollSum;
                band.Right = x + share + band.Indent - prev;
                prev = share;
            }
            x = band.Right;
        }
        // No band is left to take up the difference, so the last one ends at contentRight whatever
        // its width.
        if (allFixed && !bands.empty()) bands.back().Right = contentRight;
        return;
    }
    Integer leftFixedSum = 0;
    for (size_t i = 0; i < bands.size(); ++i) {
        TQzBandSpan& band = bands[i];
        if (band.Fixed && i > 0 && !bands[i - 1].Fixed) {
            // The right-fixed run ends at the right edge; the last scrolling
            // band reaches up to it when the bands are narrower than the room.
            x = contentRight - (fixedSum - leftFixedSum);
            // Only a gap is closed. Where the scrolling bands are wider than the room, they keep
            // their edges and run on beneath the right-fixed bands, and scrollRight tells where
            // those begin.
            if (bands[i - 1].Right < x) bands[i - 1].Right = x;
            if (scrollRight == -1) scrollRight = x;
        }
        if (!band.Fixed && scrollLeft == -1) scrollLeft = x;
        band.Left = x;
        x += band.Indent + band.Width;
        band.Right = x;
        if (band.Fixed) leftFixedSum += band.Width;
    }
}

void LayoutColumnRun(std::vector<TQzColumnSpan>& columns, Integer x0, Integer width) {
    if (columns.empty()) return;
    const Integer indent = columns.front().Indent;
    Integer need = 0, fixedSum = 0, flexSum = 0, flexMin = 0;
    bool allFixed = true;
    for (const TQzColumnSpan& column : columns) {
        need += column.Indent + column.MinWidthPx;
        if (column.FixedWidth) {
            fixedSum += column.Width;
        } else {
            flexSum += column.Width;
            flexMin += column.MinWidthPx;
            allFixed = false;
        }
    }
    width = std::max(width, need);
    // When the fixed columns at full width and the others at their minimum do not fit, the roles
    // swap: the flexible columns get exactly their minimum and the fixed ones share the rest. With
    // a width of 200, an indent of 10, fixed columns of 150 and flexible minimums of 60, 220
    // exceeds 200, so the fixed columns share 130.
    const bool tight = width < indent + fixedSum + flexMin;
    // The columns that share the room by their design widths, and that room.
    const bool sharesFixed = tight;
    const Integer sharedSum = sharesFixed ? fixedSum : flexSum;
    const Integer room = sharesFixed ? width - flexMin - indent : width - fixedSum - indent;
    if (sharesFixed || !allFixed) {
        std::vector<TQzGivingWidth> pieces;
        for (const TQzColumnSpan& column : columns)
            if (column.FixedWidth == sharesFixed)
                pieces.push_back({column.Width, DesignMinimum(column.MinWidthPx, sharedSum, room), 0, false});
        FitAndGiveBack(pieces, sharedSum);
        // The pieces hold the sharing columns only, in column order, so the iterator may advance
        // only on columns that pass the same test as above.
        auto piece = pieces.begin();
        for (TQzColumnSpan& column : columns)
            column.DesignWidth = column.FixedWidth == sharesFixed ? (piece++)->Fit : column.Width;
    } else {
        for (TQzColumnSpan& column : columns) column.DesignWidth = column.Width;
    }
    // Sharing columns may all have a width of 0; the divisor of 1 then gives them shares of 0
    // instead of a division by zero.
    const Integer divisor = sharedSum == 0 ? 1 : sharedSum;
    Integer x = x0 + indent, prev = 0, cum = 0;
    for (TQzColumnSpan& column : columns) {
        column.Left = x;
        if (column.FixedWidth != sharesFixed) {
            column.Right = x + (tight ? column.MinWidthPx : column.Width);
        } else {
            cum += column.DesignWidth;
            // Each column gets the difference of two rounded totals: a room of 100 over three
            // equal columns gives totals of 33, 67 and 100, so widths of 33, 34 and 33.
            const Integer share = RoundHalfEven(static_cast<double>(room) * cum / divisor);
            column.Right = x + share - prev;
            prev = share;
        }
        x = column.Right;
    }
    if (!tight && allFixed) columns.back().Right = x0 + width;
    // Done last, since the columns were placed from behind the indent; only the left edge moves,
    // and the neighbours stay put.
    columns.front().Left -= indent;
}
