#pragma once
// The entries of a column's filter drop-down: all rows, a custom filter,
// blanks and non-blanks, then each distinct value of the column. An entry
// says what it is by its kind, never by its text, and a value entry keeps the
// cell's value itself, so that a cell reading "@@1@@" or a date filters as
// what it is.
#include <vector>

#include "lib/grid/grid_types.h"
#include "platform/rtl/variant.h"

class TQzCustomGrid;
class TQzCustomGridColumn;

enum TQzGridFilterEntryKind { gfkAll, gfkCustom, gfkBlanks, gfkNonBlanks, gfkValue };

struct TQzGridFilterEntry {
    TQzGridFilterEntryKind Kind;
    // The cell's value for gfkValue; Null for the others.
    Variant Value;
    String Description;
};

// The six filter values of a column.
struct TQzGridColumnFilter {
    TQzGridFilterOperatorEx Operator;
    TQzGridFilterOperator Operator1;
    Variant Operand1;
    TQzGridFilterOperator Operator2;
    Variant Operand2;
    bool Active;
};

// Sets the column's filter as one change: the grid filters once.
void SetColumnFilter(TQzCustomGrid& grid, TQzCustomGridColumn& column, const TQzGridColumnFilter& filter);

// The entries for a column, over every data row and the rows the filters hide.
std::vector<TQzGridFilterEntry> FilterListEntries(TQzCustomGrid& grid, TQzCustomGridColumn& column);
// Sets the column's filter as the entry says; the custom entry asks the grid
// for its dialog.
void ApplyFilterEntry(TQzCustomGrid& grid, TQzCustomGridColumn& column, const TQzGridFilterEntry& entry);
