#pragma once
// What the grid keeps of the pointer beside a press: the picture a drag
// carries and the locator marking where it would land, the resize line
// drawn over the grid, the element the pointer is over and the cell whose
// hint shows.
#include <memory>

#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

class TBitmap;
class TDragImageList;
class TLocatorWindow;
class TQzTimer;

struct TQzGridPointerState {
    TQzGridPointerState();
    ~TQzGridPointerState();

    // Made on the first drag and drawn again by every later one.
    std::unique_ptr<TBitmap> DragBitmap;
    // Alive while a drag shows its picture.
    std::unique_ptr<TDragImageList> DragImages;
    bool DragAllowed = false;
    std::unique_ptr<TLocatorWindow> Locator;
    TPoint LocatorPoint{-1, -1};
    bool LocatorVertical = true;
    // Set while the drag bitmap is drawn: titles get their full frame.
    bool PaintingDragImage = false;
    // Where the resize line stands now; -1 for none.
    Integer ResizeLine = -1;
    bool ResizeLineVertical = true;
    Integer ResizeLineWidth = 1;
    // The small button the pointer is over (area 0 for none).
    Integer HotArea = 0;
    Integer HotIndex = -1;
    Integer HotRow = -1;
    // Design time only: the form designer does not say when the pointer
    // leaves, so a hot button is looked at again until none is.
    std::unique_ptr<TQzTimer> HotTimer;
    // The cell the pointer last showed a hint for.
    Integer HintCol = -1;
    Integer HintRow = -1;
    bool CellHintShown = false;
    // The grid's own hint while a cell's text stands in for it.
    String SavedHint;
    // The cell a drag from another control is over; -1 for none.
    Integer DropCol = -1;
    Integer DropRow = -1;
    // Where the previous press went down, kept past its release: the second
    // press of a double click on the same cell button presses nothing.
    Integer LastPressArea = 0;
    Integer LastPressCol = -1;
    Integer LastPressRow = -1;
};
