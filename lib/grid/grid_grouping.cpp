// Grouping: the records are sorted by the grouping columns, the ordering
// column and their previous place, and the row tree is built over them again
// in one pass.
#include <cmath>
#include <unordered_set>

#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_data.h"
#include "platform/rtl/text.h"

// While set, data nodes are made and freed without records of their own: the
// records move from the old tree to the new one.
class TQzCustomGrid::TRegroupingMark {
public:
    explicit TRegroupingMark(TQzCustomGrid& grid) : FGrid(grid) { FGrid.FRegrouping = true; }
    ~TRegroupingMark() { FGrid.FRegrouping = false; }
    TRegroupingMark(const TRegroupingMark&) = delete;
    TRegroupingMark& operator=(const TRegroupingMark&) = delete;

private:
    TQzCustomGrid& FGrid;
};

namespace {

std::vector<TQzCustomGridColumn*> GroupingLevels(const TQzCustomGridColumns& columns) {
    std::vector<TQzCustomGridColumn*> levels;
    for (Integer i = 0; i < columns.Count(); ++i)
        if (columns.Items(i)->GroupIndex() >= 0) levels.push_back(columns.Items(i));
    std::stable_sort(levels.begin(), levels.end(), [](const TQzCustomGridColumn* a, const TQzCustomGridColumn* b) {
        return a->GroupIndex() < b->GroupIndex();
    });
    return levels;
}

// Two records fall into one group when the sort cannot tell their keys apart:
// texts equal ignoring case, doubles equal to four decimals.
bool SameGroupKey(const TQzMemoryField& field, TQzRecordBuffer a, TQzRecordBuffer b) {
    const TQzMemoryFieldB left(field, a);
    const TQzMemoryFieldB right(field, b);
    const bool leftNull = left.IsNull();
    if (leftNull || right.IsNull()) return leftNull == right.IsNull();
    switch (field.DataType()) {
        case dtyInteger: return left.AsLargeInt() == right.AsLargeInt();
        case dtyCurrency: return left.AsCurrency() == right.AsCurrency();
        case dtyDouble: return std::nearbyint(left.AsFloat() * 10000) == std::nearbyint(right.AsFloat() * 10000);
        case dtyDateTime: return left.AsDateTime() == right.AsDateTime();
        case dtyString: {
            const String leftText = left.AsString();
            const String rightText = right.AsString();
            return leftText == rightText || AnsiCompareText(leftText, rightText) == 0;
        }
        default: return true;
    }
}

// Unselects every row below node and answers the records of the selected
// data rows, to select their new rows again.
void TakeSelectedRecords(TQzCustomGridNode* node, std::unordered_set<TQzRecordBuffer>& records) {
    for (Integer i = 0; i < node->Count(); ++i) {
        TQzCustomGridNode* child = node->Items(i);
        if (child->Selected()) {
            if (!child->IsGroupNode()) records.insert(child->Record());
            child->SetSelected(false);
        }
        TakeSelectedRecords(child, records);
    }
}

}  // namespace

void TQzCustomGrid::GroupRecords(std::vector<TQzRecordBuffer>& list) {
    const std::vector<TQzCustomGridColumn*> levels = GroupingLevels(*FColumns);
    std::vector<TQzCustomGridColumn*> keyColumns = levels;
    if (TQzCustomGridColumn* ordering = OrderingColumn()) keyColumns.push_back(ordering);
    std::vector<TQzMemoryField*> keys;
    for (TQzCustomGridColumn* column : keyColumns) {
        column->OrderField()->SetAscending(column->OrderType() == gotAscending);
        keys.push_back(column->OrderField());
    }
    FSequenceField->SetAscending(true);
    keys.push_back(FSequenceField);
    for (size_t i = 0; i < list.size(); ++i) {
        FRowData->SetCurrentRecord(list[i]);
        FSequenceField->SetAsLargeInt(static_cast<Int64>(i));
    }
    UpdateOrderKeys(list, keyColumns, true);
    FRowData->Sort(list, keys);

    TRegroupingMark mark(*this);
    std::unordered_set<TQzRecordBuffer> selected;
    TakeSelectedRecords(FRoot.get(), selected);
    FRoot->ClearChildren();
    std::vector<TQzCustomGridNode*> path(levels.size(), nullptr);
    TQzRecordBuffer previous = nullptr;
    for (TQzRecordBuffer record : list) {
        TQzCustomGridNode* node = FRoot.get();
        bool sameSoFar = previous != nullptr;
        for (size_t level = 0; level < levels.size(); ++level) {
            sameSoFar = sameSoFar && SameGroupKey(*levels[level]->OrderField(), previous, record);
            if (!sameSoFar) path[level] = node->NewChild(gnfGroup);
            node = path[level];
        }
        TQzCustomGridNode* row = node->NewChild(0);
        *row->RecordCell() = record;
        if (selected.contains(record)) row->SetSelected(true);
        previous = record;
    }
}
