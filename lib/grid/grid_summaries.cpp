// Summaries of the group rows and of the footer, folded from the data rows up:
// a group row's values are its children's combined by the column's summary
// type. Null cells add nothing to a sum and take no part in a maximum or a
// minimum; an average divides the sum by every data row below the node.
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_data.h"
#include "lib/grid/grid_inplace_settings.h"
#include "platform/rtl/text.h"

namespace {

bool IsExtremum(TQzGridSummaryType type) { return type == gstMax || type == gstMin; }

// Folds one value into a summary slot: a maximum keeps the larger, a minimum
// the smaller, every other type adds. A Null value changes nothing.
void FoldSummaryValue(TQzMemoryField& target, const TQzCustomMemoryField& value, TQzGridSummaryType type) {
    if (value.IsNull()) {
        if (!IsExtremum(type) && target.IsNull()) target.SetAsLargeInt(0);
        return;
    }
    if (target.IsNull()) {
        target.SetValue(value.Value());
        return;
    }
    auto fold = [type](auto current, auto added) {
        if (type == gstMax) return added > current ? added : current;
        if (type == gstMin) return added < current ? added : current;
        return current + added;
    };
    switch (target.DataType()) {
        case dtyInteger: target.SetAsLargeInt(fold(target.AsLargeInt(), value.AsLargeInt())); break;
        case dtyCurrency: target.SetAsCurrency(fold(target.AsCurrency(), value.AsCurrency())); break;
        case dtyDouble:
        case dtyDateTime: target.SetAsFloat(fold(target.AsFloat(), value.AsFloat())); break;
        default: break;
    }
}

void AddToCount(TQzMemoryField& field, Int64 count) { field.SetAsLargeInt(field.AsLargeInt() + count); }

}  // namespace

std::vector<TQzCustomGridColumn*> TQzCustomGrid::SummaryColumns() const {
    std::vector<TQzCustomGridColumn*> columns;
    const bool onlyVisibles = TotalSummaryOnlyVisibles();
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        TQzCustomGridColumn* column = FColumns->Items(i);
        if (!column->SummaryField()) continue;
        if (!onlyVisibles || column->IsShown() || column->GroupIndex() >= 0) columns.push_back(column);
    }
    return columns;
}

void TQzCustomGrid::CalcSummaries() {
    if (!FOptions.Contains(gopNoCalcSummaries) && FRoot->Record()) {
        const std::vector<TQzCustomGridColumn*> columns = SummaryColumns();
        CalcNodeSummaries(FRoot.get(), columns);
    }
    if (OnCalcSummaries) OnCalcSummaries(this);
}

void TQzCustomGrid::CalcNodeSummaries(TQzCustomGridNode* node, std::span<TQzCustomGridColumn* const> columns) {
    TQzGridSummaryData& summaries = *FSummaryData;
    summaries.SetCurrentRecord(node->Record());
    for (TQzCustomGridColumn* column : columns) column->SummaryField()->Clear();
    Integer count = 0;
    for (Integer i = 0; i < node->Count(); ++i) {
        TQzCustomGridNode* child = node->Items(i);
        if (child->IsGroupNode()) {
            CalcNodeSummaries(child, columns);
            summaries.SetCurrentRecord(node->Record());
            for (TQzCustomGridColumn* column : columns) {
                TQzMemoryField& target = *column->SummaryField();
                const TQzMemoryFieldB childValue(target, child->Record());
                if (column->SummaryType() == gstCount || column->SummaryType() == gstCheckCount)
                    AddToCount(target, childValue.AsLargeInt());
                else FoldSummaryValue(target, childValue, column->SummaryType());
            }
            count += child->DataRowCount();
            continue;
        }
        for (TQzCustomGridColumn* column : columns) {
            TQzMemoryField& target = *column->SummaryField();
            const TQzMemoryFieldB cell(*column->ValueField(), child->Record());
            switch (column->SummaryType()) {
                case gstCount: AddToCount(target, 1); break;
                case gstCheckCount:
                    if (!cell.IsNull() &&
                        AnsiCompareText(VarToStrInvariant(cell.Value()), column->InpCheckBox()->ValueChecked()) == 0)
                        AddToCount(target, 1);
                    else if (target.IsNull()) target.SetAsLargeInt(0);
                    break;
                default: FoldSummaryValue(target, cell, column->SummaryType()); break;
            }
        }
        ++count;
    }
    node->SetDataRowCount(count);
}

Variant TQzCustomGrid::SummaryAverage(const TQzCustomGridColumn* column, TQzCustomGridNode* node) {
    // No rows below the node: there is nothing to average, and nothing to divide by.
    const Int64 count = node->DataRowCount();
    if (!column->SummaryField() || !node->Record() || count == 0) return Null();
    FSummaryData->SetCurrentRecord(node->Record());
    const TQzMemoryField& sum = *column->SummaryField();
    if (sum.IsNull()) return sum.DataType() == dtyCurrency ? Variant(Currency()) : Variant(0.0);
    if (sum.DataType() == dtyCurrency) return Currency::FromRaw(sum.AsCurrency() / count);
    return sum.AsFloat() / static_cast<double>(count);
}
