// The column filters: each active filter column tests its two conditions on a
// record's cell, combined by And or Or; the first column that fails sets the
// record aside.
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_data.h"
#include "lib/grid/grid_filter_test.h"
#include "platform/rtl/text.h"

namespace {

// Contains means equality for values that are not text. Operators without a comparison pass;
// TestFilterCondition settles none, blanks and non-blanks before it gets here.
template <class T>
bool CompareFilterValues(TQzGridFilterOperator op, T value, T operand) {
    switch (op) {
        case gfoEqual:
        case gfoContains: return value == operand;
        case gfoNotEqual: return value != operand;
        case gfoLess: return value < operand;
        case gfoLessEqual: return value <= operand;
        case gfoGreater: return value > operand;
        case gfoGreaterEqual: return value >= operand;
        default: return true;
    }
}

enum TTextPattern { tpWhole, tpStartsWith, tpEndsWith, tpContains };

// Case is ignored in each pattern: the whole match leaves it to AnsiCompareText, the others
// compare upper-case copies.
bool TextMatches(const String& cell, const String& operand, TTextPattern pattern) {
    switch (pattern) {
        case tpWhole: return AnsiCompareText(cell, operand) == 0;
        case tpStartsWith:
        case tpEndsWith: {
            const String upperCell = AnsiUpperCase(cell);
            const String upperOperand = AnsiUpperCase(operand);
            if (upperCell.size() < upperOperand.size()) return false;
            return pattern == tpStartsWith ? upperCell.starts_with(upperOperand) : upperCell.ends_with(upperOperand);
        }
        // An empty operand is found at position 0 of each cell, so it matches them all, empty
        // cells included.
        case tpContains: return AnsiUpperCase(cell).find(AnsiUpperCase(operand)) != String::npos;
    }
    return false;
}

// A star at either end of the operand selects the pattern: "ab*" is starts with, "*ab" ends with,
// "*ab*" contains, and "ab" the whole text. The operand comes by value because the stars are cut
// from it.
bool TestTextCondition(TQzGridFilterOperator op, const String& cell, String operand) {
    TTextPattern pattern = tpWhole;
    if (operand.ends_with('*')) {
        operand.pop_back();
        pattern = tpStartsWith;
    }
    // The trailing star was taken first, so a pattern already at starts with means both ends had
    // one. A lone "*" is used up by the first step and leaves an empty prefix, which each cell
    // has.
    if (operand.starts_with('*')) {
        operand.erase(0, 1);
        pattern = pattern == tpStartsWith ? tpContains : tpEndsWith;
    }
    // The contains operator overrides the pattern, but only after the stars are gone, so they are
    // not searched for as text.
    if (op == gfoContains) pattern = tpContains;
    switch (op) {
        case gfoEqual:
        case gfoContains: return TextMatches(cell, operand, pattern);
        case gfoNotEqual: return !TextMatches(cell, operand, pattern);
        // The comparison result is tested against 0: "apple" against "m" gives a negative number,
        // so less passes and greater fails.
        default: return CompareFilterValues(op, AnsiCompareText(cell, operand), 0);
    }
}

}  // namespace

// The order of the first tests matters. Blanks and non-blanks need no operand, so they are
// answered before a Null operand fails the condition, and an unused condition passes whatever its
// operand holds.
bool TestFilterCondition(const TQzMemoryField& field, TQzGridFilterOperator op, const Variant& operand) {
    if (op == gfoNone) return true;
    if (op == gfoBlanks) return field.IsNull();
    if (op == gfoNonBlanks) return !field.IsNull();
    if (VarIsNull(operand)) return false;
    switch (field.DataType()) {
        case dtyInteger: return CompareFilterValues(op, field.AsLargeInt(), operand.AsInt64());
        case dtyCurrency: return CompareFilterValues(op, field.AsCurrency(), operand.AsCurrency().Raw());
        case dtyDouble: return CompareFilterValues(op, field.AsFloat(), operand.AsDouble());
        case dtyDateTime: return CompareFilterValues(op, field.AsFloat(), operand.AsDouble());
        case dtyString: return TestTextCondition(op, field.AsString(), operand.AsString());
        default: return true;
    }
}

// An unused second condition counts as true, so And leaves the result to the first. An operator
// outside the two fails the record.
bool CombineFilter(bool a, bool b, TQzGridFilterOperatorEx op) {
    switch (op) {
        case gfxAnd: return a && b;
        case gfxOr: return a || b;
    }
    return false;
}

// Records that pass stay in the list in their old order; the others are appended to `rejected`,
// which is not cleared here, so what the caller had in it remains.
void TQzCustomGrid::FilterRecords(std::vector<TQzRecordBuffer>& list, std::vector<TQzRecordBuffer>& rejected) {
    std::vector<TQzCustomGridColumn*> active;
    for (Integer i = 0; i < FColumns->Count(); ++i)
        if (FColumns->Items(i)->IsFilterActive() && FColumns->Items(i)->ValueField())
            active.push_back(FColumns->Items(i));
    if (active.empty()) return;
    std::vector<TQzRecordBuffer> kept;
    for (TQzRecordBuffer record : list) {
        // The fields read from the current record, so it must be set before a column is tested.
        FRowData->SetCurrentRecord(record);
        bool passes = true;
        // The loop ends at the first column that fails, so a record enters `rejected` once however
        // many filters it would miss.
        for (size_t i = 0; i < active.size() && passes; ++i) {
            const TQzCustomGridColumn& column = *active[i];
            const TQzMemoryField& field = *column.ValueField();
            passes = CombineFilter(TestFilterCondition(field, column.FilterOperator1(), column.FilterOperand1()),
                                   TestFilterCondition(field, column.FilterOperator2(), column.FilterOperand2()),
                                   column.FilterOperator());
        }
        (passes ? kept : rejected).push_back(record);
    }
    list = std::move(kept);
}
