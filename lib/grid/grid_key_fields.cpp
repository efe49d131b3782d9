#include "lib/grid/grid_key_fields.h"

#include <algorithm>

#include "lib/foundation/runtime/button_kind.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/values/variant_utils.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "platform/data/field_defs.h"
#include "platform/data/field_names.h"
#include "platform/data/table.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

namespace {

bool ContainsName(const std::vector<String>& names, const String& name) {
    return std::ranges::any_of(names, [&name](const String& each) { return SameText(each, name); });
}

// The fields of the table's primary index, then of its other unique ones.
std::vector<std::vector<String>> UniqueIndexFields(const TTable& table) {
    TIndexDefs& indexes = table.IndexDefs();
    indexes.Update();
    std::vector<std::vector<String>> keys;
    for (const bool primary : {true, false})
        for (Integer i = 0; i < indexes.Count(); ++i) {
            const TIndexOptions options = indexes[i]->Options();
            if (options.Contains(ixExpression) || options.Contains(ixPrimary) != primary) continue;
            if (primary || options.Contains(ixUnique)) keys.push_back(SplitFieldNames(indexes[i]->Fields()));
        }
    return keys;
}

}  // namespace

void TQzGridKeyFields::SetKeyFields(const String& value) {
    if (value == FKeyFields) return;
    const String old = FKeyFields;
    FKeyFields = value;
    const TScopeFail restoreOld([this, &old] {
        FKeyFields = old;
        Update();
    });
    Update();
}

void TQzGridKeyFields::Update() {
    const TDataSet* dataSet = FGrid->GetDataSet();
    if (!dataSet) return;
    FColumns.clear();
    if (FKeyFields.empty()) {
        TakeIndexColumns(dataSet);
        return;
    }
    // A rebuild runs this again and again: the user hears of a missing name
    // once, when the text or the data set is new.
    const bool report = !FReported || FReportedText != FKeyFields || FReportedDataSet != dataSet;
    FReported = true;
    FReportedText = FKeyFields;
    FReportedDataSet = dataSet;
    TQzCustomGridColumns* columns = FGrid->Columns();
    for (const String& name : SplitFieldNames(FKeyFields)) {
        TQzCustomGridColumn* found = nullptr;
        for (Integer i = 0; i < columns->Count() && !found; ++i)
            if (columns->Items(i)->FieldName() == name) found = columns->Items(i);
        if (found) {
            FColumns.push_back(found);
        } else if (report && !FGrid->ComponentState().Contains(csDesigning)) {
            StyledMessageBoxText(1, FGrid->Name() + " (" + FGrid->ClassName() + "): [" + name + "] KeyField not found",
                                 {bkiOK}, bkiOK);
        }
    }
}

void TQzGridKeyFields::TakeIndexColumns(const TDataSet* dataSet) {
    // Only a table has an order of its own whose fields name a record.
    const auto* table = dynamic_cast<const TTable*>(dataSet);
    if (!table || !table->Active()) return;
    // Only a unique index names one record: two customers of one name in an
    // order by name would have the grid edit the first for the second.
    const std::vector<std::vector<String>> uniqueKeys = UniqueIndexFields(*table);
    std::vector<String> order;
    for (Integer k = 0; k < table->IndexFieldCount(); ++k)
        if (const TField* field = table->IndexFields(k)) order.push_back(field->FieldName());
    // The order's fields when they hold a unique key, else the first unique
    // key, the primary one first, that the grid has every column of.
    std::vector<std::vector<String>> candidates{order};
    candidates.insert(candidates.end(), uniqueKeys.begin(), uniqueKeys.end());
    TQzCustomGridColumns* columns = FGrid->Columns();
    for (const std::vector<String>& candidate : candidates) {
        std::vector<TQzCustomGridColumn*> keys;
        std::vector<String> covered;
        for (Integer i = 0; i < columns->Count(); ++i) {
            TQzCustomGridColumn* column = columns->Items(i);
            if (column->FieldName().empty() || !ContainsName(candidate, column->FieldName())) continue;
            keys.push_back(column);
            covered.push_back(column->FieldName());
        }
        const bool unique = std::ranges::any_of(uniqueKeys, [&covered](const std::vector<String>& key) {
            return std::ranges::all_of(key, [&covered](const String& name) { return ContainsName(covered, name); });
        });
        if (unique) {
            FColumns = std::move(keys);
            return;
        }
    }
}

void TQzGridKeyFields::Forget(const TQzCustomGridColumn* column) { std::erase(FColumns, column); }

Variant TQzGridKeyFields::FocusedValues() const {
    TQzCustomGridNode* node = FGrid->FocusedNode();
    std::vector<Variant> values;
    for (TQzCustomGridColumn* column : FColumns) {
        Variant value = Null();
        if (node) column->GetValue(node, value);
        values.push_back(value);
    }
    if (values.size() == 1) return values.front();
    return MakeVarArray(values);
}

void TQzGridKeyFields::GetKeyValues(String& names, Variant& values) const {
    names.clear();
    for (const TQzCustomGridColumn* column : FColumns) {
        if (!names.empty()) names += ';';
        names += column->FieldName();
    }
    values = FocusedValues();
}

void TQzGridKeyFields::GetKeyIdValues(String& names, Variant& values) const {
    names.clear();
    for (const TQzCustomGridColumn* column : FColumns) {
        if (!names.empty()) names += ';';
        names += IntToStr(column->Id());
    }
    values = FocusedValues();
}
