// The filter drop-down's entries, built from the column's distinct values in
// its sort order, and the filter a chosen entry sets.
#include "lib/grid/grid_filter_list.h"

#include "lib/foundation/packages/strings_package.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_order_list.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

namespace {

// The kind carries the meaning and the Value stays Null; the label only supplies the caption, so a
// translated caption cannot change what the entry does.
TQzGridFilterEntry FixedFilterEntry(TQzGridFilterEntryKind kind, Integer labelId) {
    return {kind, Null(), GetPkgLabelCaption("System", labelId)};
}

// The column's records sorted by its order field, ascending whatever the
// column's direction.
std::vector<TQzRecordBuffer> RecordsInColumnOrder(TQzCustomGrid& grid, TQzCustomGridColumn& column) {
    std::vector<TQzRecordBuffer> records;
    grid.CollectRecords(records);
    // Rows set aside by the filters join the list too, so a value hidden by the present filter
    // still gets an entry.
    records.insert(records.end(), grid.RejectedRecords().begin(), grid.RejectedRecords().end());
    TQzCustomGridColumn* const columns[] = {&column};
    // The sort below reads the order field, so its keys are brought up to date first, for the
    // joined list.
    grid.UpdateOrderKeys(records, columns, false);
    TQzMemoryField* key = column.OrderField();
    const bool ascending = key->Ascending();
    // The direction belongs to the column's own field, not to this sort, so the guard puts it back
    // on return, even if the sort throws.
    TScopeExit restore([key, ascending] { key->SetAscending(ascending); });
    key->SetAscending(true);
    TQzMemoryField* const keys[] = {key};
    grid.RowData().Sort(records, keys);
    return records;
}

}  // namespace

// Distinct values are found by comparing each text with the one before, which works only because
// the records arrive sorted and equal texts are neighbours. Unranked texts "", "Ann", "ann", "Bob"
// give one entry for Ann and one for Bob, and the empty text turns the blanks entries on.
std::vector<TQzGridFilterEntry> FilterListEntries(TQzCustomGrid& grid, TQzCustomGridColumn& column) {
    std::vector<TQzGridFilterEntry> entries{FixedFilterEntry(gfkAll, 115), FixedFilterEntry(gfkCustom, 116)};
    // Without a scan nobody knows whether blanks exist, so they are offered; a scan starts from
    // false and must find one.
    bool blanks = true;
    if (grid.CanFilterList() && column.ValueField()) {
        blanks = false;
        const std::vector<TQzRecordBuffer> records = RecordsInColumnOrder(grid, column);
        // A separate order field holds a rank, a position in the order list counted from 1, and
        // the text is then taken from that list.
        const bool ranked = column.OrderField() != column.ValueField();
        const TQzOrderList list = ranked ? BuildOrderList(&column) : TQzOrderList();
        TQzGridData& store = grid.RowData();
        String previous;
        for (TQzRecordBuffer record : records) {
            store.SetCurrentRecord(record);
            String text;
            const Variant value = column.ValueField()->Value();
            if (ranked) {
                const Int64 key = column.OrderField()->AsLargeInt();
                // With three items, keys 1 to 3 read indexes 0 to 2; key 0 or 4 leaves the text
                // empty, which counts as a blank.
                if (key >= 1 && key <= static_cast<Int64>(list.size()))
                    text = list[static_cast<size_t>(key - 1)].DisplayText;
            } else {
                text = column.ValueField()->AsString();
            }
            if (text.empty()) blanks = true;
            const bool differs = ranked ? text != previous : AnsiCompareText(text, previous) != 0;
            if (!text.empty() && differs)
                entries.push_back({gfkValue, value, ranked ? text : grid.ColumnValueText(&column, value)});
            previous = text;
        }
    }
    if (blanks && column.FilterShowblanks()) {
        // Positions 2 and 3 follow the two fixed entries put in at the start, so the values move
        // behind them.
        entries.insert(entries.begin() + 2, FixedFilterEntry(gfkBlanks, 117));
        entries.insert(entries.begin() + 3, FixedFilterEntry(gfkNonBlanks, 118));
    }
    return entries;
}

void SetColumnFilter(TQzCustomGrid& grid, TQzCustomGridColumn& column, const TQzGridColumnFilter& filter) {
    if (grid.FilterLocked() || grid.IsModelUpdating()) {
        // The settings only store while the filter is being read.
        column.SetFilterOperator(filter.Operator);
        column.SetFilterOperator1(filter.Operator1);
        column.SetFilterOperand1(filter.Operand1);
        column.SetFilterOperator2(filter.Operator2);
        column.SetFilterOperand2(filter.Operand2);
        column.SetFilterAct(filter.Active);
        return;
    }
    if (column.IsBlob()) return;
    column.ChangeFilter(filter.Operator, filter.Operator1, filter.Operand1, filter.Operator2, filter.Operand2,
                        filter.Active);
}

// A value entry for 5 becomes "equal 5" and an unused second condition, joined by And. The entry
// for all rows passes the filter as inactive, so its operator and Null operand select nothing.
void ApplyFilterEntry(TQzCustomGrid& grid, TQzCustomGridColumn& column, const TQzGridFilterEntry& entry) {
    if (entry.Kind == gfkCustom) {
        grid.ShowCustomFilter(&column);
        return;
    }
    const TQzGridFilterOperator op = entry.Kind == gfkBlanks      ? gfoBlanks
                                     : entry.Kind == gfkNonBlanks ? gfoNonBlanks
                                                                  : gfoEqual;
    SetColumnFilter(grid, column,
                    {gfxAnd, op, entry.Kind == gfkValue ? entry.Value : Null(), gfoNone, Null(), entry.Kind != gfkAll});
}
