#pragma once
// The key fields of a grid: the columns whose values find the focused row's
// record again in the grid's data set.
#include <vector>

#include "platform/rtl/variant.h"

class TQzCustomGrid;
class TQzCustomGridColumn;
class TDataSet;

class TQzGridKeyFields {
public:
    explicit TQzGridKeyFields(TQzCustomGrid* grid) : FGrid(grid) {}

    const String& KeyFields() const { return FKeyFields; }
    // Nothing when equal; a text that cannot be resolved leaves the old one.
    void SetKeyFields(const String& value);
    // Resolves the names to columns, only while the grid has a data set. A
    // name without a column is reported once for each text and data set,
    // however often the grid rebuilds. Without names, the columns of a
    // table's unique index fields are the keys (none when the grid lacks one).
    void Update();
    Integer Count() const { return static_cast<Integer>(FColumns.size()); }
    TQzCustomGridColumn* Columns(Integer index) const { return FColumns[static_cast<size_t>(index)]; }
    // A column that goes stops being a key.
    void Forget(const TQzCustomGridColumn* column);

    // The key columns' FieldNames, resp. their Ids, joined by ";", and the
    // focused row's value of the single key or a Variant array of all keys.
    void GetKeyValues(String& names, Variant& values) const;
    void GetKeyIdValues(String& names, Variant& values) const;

private:
    Variant FocusedValues() const;
    // Without KeyFields, the columns bound to the fields of a unique index of
    // the table: its order's when unique, else its primary key's.
    void TakeIndexColumns(const TDataSet* dataSet);

    TQzCustomGrid* FGrid;
    String FKeyFields;
    std::vector<TQzCustomGridColumn*> FColumns;
    // What the missing names were last reported for.
    String FReportedText;
    const TDataSet* FReportedDataSet = nullptr;
    bool FReported = false;
};
