// What a finished mouse gesture changes in the model: a column moved into,
// out of or inside the grouping, and the order a click on a title or a
// group box sets.
#include <functional>

#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_settings.h"
#include "platform/rtl/scope_exit.h"

void TQzCustomGrid::ChangeGrouping(const std::function<void()>& change) {
    BeginGridUpdate();
    TScopeExit endUpdate([this] { EndGridUpdate(); });
    // Group indexes only stored: their setters would make room on their own.
    BeginUpdate();
    TScopeExit endModelUpdate([this] { EndUpdate(); });
    change();
    RaiseRegroup();
}

void TQzCustomGrid::LeaveGrouping(TQzCustomGridColumn* column) {
    ChangeGrouping([this, column] { RemoveFromGrouping(column); });
}

void TQzCustomGrid::RemoveFromGrouping(TQzCustomGridColumn* column) {
    const Integer index = column->GroupIndex();
    if (index < 0) return;
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        TQzCustomGridColumn* other = FColumns->Items(i);
        if (other != column && other->GroupIndex() >= index) other->SetGroupIndex(other->GroupIndex() - 1);
    }
    column->SetGroupIndex(-1);
}

void TQzCustomGrid::MoveToGroup(TQzCustomGridColumn* column, Integer groupIndex) {
    ChangeGrouping([this, column, groupIndex] {
        // Leaving its own place first closes the gap the target index counted.
        const Integer source = column->GroupIndex();
        const Integer target = source >= 0 && groupIndex > source ? groupIndex - 1 : groupIndex;
        RemoveFromGrouping(column);
        for (Integer i = 0; i < FColumns->Count(); ++i) {
            TQzCustomGridColumn* other = FColumns->Items(i);
            if (other != column && other->GroupIndex() >= target) other->SetGroupIndex(other->GroupIndex() + 1);
        }
        column->SetGroupIndex(target);
    });
}

void TQzCustomGrid::OrderByTitleClick(Integer col) {
    if (col < 0 || col >= FColumns->Count()) return;
    if (CanSelectCell(col, FFocusedRow)) SetFocusedCell(col, FFocusedRow, false, true);
    TQzCustomGridColumn* column = FColumns->Items(col);
    if (!column->OrderAct()) {
        column->SetOrderType(gotAscending);
        column->SetOrderAct(true);
    } else if (!FOrder->OnlyAsc() && column->Order()) {
        column->SetOrderType(column->OrderType() == gotAscending ? gotDescending : gotAscending);
    }
}

void TQzCustomGrid::ToggleGroupOrder(TQzCustomGridColumn* column) {
    column->SetOrderType(column->OrderType() == gotAscending ? gotDescending : gotAscending);
}
