#pragma once
// Multi-value text: several chosen items of a list in one string of
// fixed-width pieces, each item's Value right-aligned in the piece width, in
// check-list mode with grayed items followed by a state character. Widths
// and pieces count characters (code points), never bytes.
#include <vector>

#include "lib/foundation/runtime/check_state.h"
#include "lib/lists/list_box_items.h"

using TQzShownItems = std::vector<TQzListBoxItem*>;

// The multi-value of the shown items that count in `mode`: in lmsCheck those
// not unchecked (with "1" or "0" after each when allowGrayed), in the other
// modes the enabled checked ones. Empty for a width of 0. An item whose Value
// is longer than the width could not be read back: it raises "System"
// message 81 with `context` (the control's name).
String BuildMultiValue(const TQzShownItems& shown, TQzListModeSelection mode, Integer width, bool allowGrayed,
                       const String& context);

struct TQzValuePiece {
    String Value;  // trimmed
    TQzCheckState State = cksChecked;
};
// The pieces of a multi-value, without the pieces that mark nothing: an
// empty trailing piece, and in lmsCheck with allowGrayed a state character
// other than "0" or "1".
std::vector<TQzValuePiece> SplitMultiValue(const String& text, TQzListModeSelection mode, Integer width,
                                           bool allowGrayed);

// The first shown item whose Value equals `text` ignoring case (locale-aware).
Integer FindShownValue(const TQzShownItems& shown, const String& text);

// The check states a multi-value gives the shown items, in their order.
std::vector<TQzCheckState> StatesFromMultiValue(const TQzShownItems& shown, const String& text,
                                                TQzListModeSelection mode, Integer width, bool allowGrayed);

// The row showing the item; -1 when it is not shown.
Integer RowOfItem(const TQzShownItems& shown, const TQzCollectionItem* item);
