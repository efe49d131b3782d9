#include "lib/grid/grid_key_fields.h"

#include <algorithm>

#include "lib/foundation/runtime/button_kind.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/values/variant_utils.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "platform/data/field_names.h"
#include "platform/data/table.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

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
    TQzCustomGridColumns* columns = FGrid->Columns();
    for (Integer i = 0; i < columns->Count(); ++i) {
        TQzCustomGridColumn* column = columns->Items(i);
        if (column->FieldName().empty()) continue;
        for (Integer k = 0; k < table->IndexFieldCount(); ++k)
            if (const TField* field = table->IndexFields(k);
                field && SameText(field->FieldName(), column->FieldName())) {
                FColumns.push_back(column);
                break;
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
