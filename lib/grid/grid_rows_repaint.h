#pragma once
// Notes how the rows lie before rows are added, deleted, expanded or
// collapsed; after the rebuild, Finish moves the pixels of the rows below
// the change and invalidates only what they uncover and the line above the
// change, or, when the top row or a scroll bar's visibility changed, the
// whole grid.
#include "platform/rtl/types.h"

class TQzCustomGrid;

class TQzGridRowsRepaint {
public:
    // `changeTop`: the client y where rows appear or go; `parityShifts`:
    // the rows below change places among their siblings.
    TQzGridRowsRepaint(TQzCustomGrid& grid, Integer changeTop, bool parityShifts);
    // False when the whole grid was invalidated (or nothing could be).
    bool Finish();

private:
    bool LayoutKept() const;

    TQzCustomGrid& FGrid;
    Integer FChangeTop;
    Integer FOldRowsBottom;
    Integer FOldTopRow;
    bool FVertShown;
    bool FHorzShown;
    bool FParityShifts;
    bool FHadRows;
};
