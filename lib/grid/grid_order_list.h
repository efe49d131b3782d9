#pragma once
// The order list of a column whose cells show a text chosen from a list: one
// entry per value, in the order its rank key follows.
#include <vector>

#include "lib/foundation/runtime/check_state.h"
#include "platform/rtl/variant.h"

class TComponent;
class TQzCustomGridColumn;

struct TNodeOrder {
    String ValueText;
    String DisplayText;
};
using TQzOrderList = std::vector<TNodeOrder>;

// Combo-box columns: their items sorted by text; check-box columns: the
// unchecked, grayed and checked values; any other column: empty.
TQzOrderList BuildOrderList(TQzCustomGridColumn* column);
// 1 + the place of the value's text in the list (ignoring case), 0 when absent.
Integer OrderKeyOf(const TQzOrderList& list, const Variant& value);
// The text of a check-box state: the check box that edits the column names
// it when it has a text of its own, else the "System" label of the state.
String CheckStateText(TComponent* editor, TQzCheckState state);
