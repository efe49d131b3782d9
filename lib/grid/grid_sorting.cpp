// Rank keys of columns whose cells show a text chosen from a list: combo-box
// columns rank by the item's text, check-box columns unchecked, grayed,
// checked. A key is computed once per record and kept until the value or
// the texts it ranks by change.
#include <algorithm>

#include "lib/foundation/values/data_type_conversions.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_data.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_order_list.h"
#include "platform/rtl/text.h"

TQzOrderList BuildOrderList(TQzCustomGridColumn* column) {
    TQzOrderList list;
    if (column->InplaceType() == gitCheckBox) {
        const TQzGridInpCheckBox& box = *column->InpCheckBox();
        list.push_back({box.ValueUnChecked(), CheckStateText(column->InplaceEdit(), cksUnChecked)});
        list.push_back({box.ValueGrayed(), CheckStateText(column->InplaceEdit(), cksGrayed)});
        list.push_back({box.ValueChecked(), CheckStateText(column->InplaceEdit(), cksChecked)});
    } else if (column->InplaceType() == gitComboBox) {
        column->GetGrid()->ComboItems(column, list);
        std::stable_sort(list.begin(), list.end(), [](const TNodeOrder& a, const TNodeOrder& b) {
            return AnsiCompareText(a.DisplayText, b.DisplayText) < 0;
        });
    }
    return list;
}

Integer OrderKeyOf(const TQzOrderList& list, const Variant& value) {
    const String text = VarIsNull(value) ? String() : VarToStrInvariant(value);
    for (size_t i = 0; i < list.size(); ++i)
        if (AnsiCompareText(list[i].ValueText, text) == 0) return static_cast<Integer>(i) + 1;
    return 0;
}

namespace {

// What a list's keys depend on: its values and texts in their order.
String OrderListSignature(const TQzOrderList& list) {
    String signature;
    for (const TNodeOrder& entry : list) signature += entry.ValueText + '\x1f' + entry.DisplayText + '\x1e';
    return signature;
}

}  // namespace

void TQzCustomGrid::UpdateOrderKeys(std::span<const TQzRecordBuffer> records,
                                    std::span<TQzCustomGridColumn* const> columns, bool) {
    // The order lists live for this call only, whatever freeLists says.
    for (TQzCustomGridColumn* column : columns) {
        TQzMemoryField* keyField = column->OrderField();
        if (!keyField || keyField == column->ValueField()) continue;
        const TQzOrderList list = BuildOrderList(column);
        String& signature = FOrderListSignatures[column];
        const String current = OrderListSignature(list);
        // New item texts (a language switch) rank the values anew: the keys
        // computed so far point into the old order.
        if (signature != current) {
            ResetOrderKeys(column);
            signature = current;
        }
        for (TQzRecordBuffer record : records) {
            FRowData->SetCurrentRecord(record);
            if (keyField->AsLargeInt() != 0) continue;
            const Integer key = OrderKeyOf(list, column->ValueField()->Value());
            FRowData->SetCurrentRecord(record);
            keyField->SetAsLargeInt(key);
        }
    }
}

void TQzCustomGrid::ResetOrderKeys(TQzCustomGridColumn* column) {
    TQzMemoryField* keyField = column->OrderField();
    if (!keyField || keyField == column->ValueField()) return;
    for (TQzRecordBuffer* cell : FRowData->GetRecordCells()) {
        if (!*cell) continue;
        FRowData->SetCurrentRecord(*cell);
        keyField->SetAsLargeInt(0);
    }
}

TQzCustomGridColumn* TQzCustomGrid::OrderingColumn() const {
    TQzCustomGridColumn* ordering = nullptr;
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        TQzCustomGridColumn* column = FColumns->Items(i);
        if (column->GroupIndex() < 0 && column->OrderAct()) ordering = column;
    }
    return ordering;
}
