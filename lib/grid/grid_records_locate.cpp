// Finding and focusing rows: Locate by column Ids, and the first, previous
// and next row.
#include "lib/foundation/runtime/errors.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "platform/data/field_names.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/text.h"

namespace {

// The partial and case options apply to text columns only; other types need an equal value.
bool CellMatches(TQzCustomGridColumn* column, TQzCustomGridNode* node, const Variant& wanted, TLocateOptions options) {
    Variant value;
    column->GetValue(node, value);
    if (column->DataType() != dtyString) return VarCompareValue(value, wanted) == vrEqual;
    // In a text column Null matches only Null, so an empty key does not find a Null cell.
    if (VarIsNull(value) || VarIsNull(wanted)) return VarIsNull(value) && VarIsNull(wanted);
    const String cell = value.AsString();
    const String key = wanted.AsString();
    const bool partial = options.Contains(loPartialKey);
    // With the key "Sm" the cell "Smith" is cut to "Sm" and matches; a cell shorter than the key
    // stays whole and fails.
    const String compared = partial ? cell.substr(0, key.size()) : cell;
    if (options.Contains(loCaseInsensitive)) return AnsiCompareText(compared, key) == 0;
    return compared == key;
}

// Refers to the caller's vectors, which must outlive it; Values[i] is the key for Columns[i].
struct TLocateSearch {
    const std::vector<TQzCustomGridColumn*>& Columns;
    const std::vector<Variant>& Values;
    TLocateOptions Options;

    // Searches depth first, a row before its children. Group rows are never a result but are
    // searched through.
    TQzCustomGridNode* Below(TQzCustomGridNode* node) const {
        for (Integer i = 0; i < node->Count(); ++i) {
            TQzCustomGridNode* child = node->Items(i);
            if (!child->IsGroupNode() && Matches(child)) return child;
            if (TQzCustomGridNode* found = Below(child)) return found;
        }
        return nullptr;
    }
    bool Matches(TQzCustomGridNode* node) const {
        for (size_t i = 0; i < Columns.size(); ++i)
            if (!CellMatches(Columns[i], node, Values[i], Options)) return false;
        return true;
    }
};

}  // namespace

// For a grid holding its rows, keyFields lists column Ids; otherwise it goes unchanged to the data
// set.
bool TQzCustomGrid::Locate(const String& keyFields, const Variant& keyValues, TLocateOptions options) {
    if (!FLoadAllRecords) {
        TDataSet* dataSet = GetDataSet();
        return dataSet && dataSet->Locate(keyFields, keyValues, options);
    }
    // Ends a pending edit even if the search then finds nothing.
    CheckBrowseMode();
    std::vector<TQzCustomGridColumn*> columns;
    for (const String& item : SplitFieldNames(keyFields)) {
        Integer id = 0;
        TQzCustomGridColumn* column = TryStrToInt(item, id) ? ColumnById(id) : nullptr;
        // An unknown Id raises an error, so a false result means only that no row matched.
        if (!column) RaiseErrorFmt(Name(), "Invalid FieldId '%s'", {item});
        columns.push_back(column);
    }
    std::vector<Variant> values;
    // A single column takes keyValues whole; two columns take its array elements 0 and 1.
    if (columns.size() == 1) values.push_back(keyValues);
    else
        for (size_t i = 0; i < columns.size(); ++i) values.push_back(VarArrayGet(keyValues, static_cast<Integer>(i)));
    TQzCustomGridNode* found = TLocateSearch{columns, values, options}.Below(FRoot.get());
    if (!found) return false;
    FocusNode(found);
    return true;
}

void TQzCustomGrid::FocusRowAt(Integer rowIndex) {
    if (!FLoadAllRecords) return;
    if (FFocusedRow < 0 || rowIndex < 0 || rowIndex >= static_cast<Integer>(FVisibleRows.size())) return;
    CheckBrowseMode();
    // Checked again because ending an insert can delete its row and leave fewer visible rows than
    // before.
    if (rowIndex < static_cast<Integer>(FVisibleRows.size())) FocusNode(FVisibleRows[static_cast<size_t>(rowIndex)]);
}

void TQzCustomGrid::First() {
    if (!FLoadAllRecords) {
        if (TDataSet* dataSet = GetDataSet()) dataSet->First();
        return;
    }
    FocusRowAt(0);
}

void TQzCustomGrid::Prior() {
    if (!FLoadAllRecords) {
        if (TDataSet* dataSet = GetDataSet()) dataSet->Prior();
        return;
    }
    FocusRowAt(FFocusedRow - 1);
}

void TQzCustomGrid::Next() {
    if (!FLoadAllRecords) {
        if (TDataSet* dataSet = GetDataSet()) dataSet->Next();
        return;
    }
    // On the last of five rows this asks for index 5, which FocusRowAt refuses before it touches a
    // pending edit.
    FocusRowAt(FFocusedRow + 1);
}
