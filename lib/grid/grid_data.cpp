#include "lib/grid/grid_data.h"

#include "lib/grid/grid.h"

QZ_DEFINE_CLASS_EX(TQzGridData, nullptr, nullptr)
QZ_DEFINE_CLASS_EX(TQzGridSummaryData, nullptr, nullptr)

namespace {

// The record cells of the nodes below node: data rows or group rows.
void CollectRecordCells(TQzCustomGridNode* node, bool groups, std::vector<TQzRecordBuffer*>& cells) {
    for (Integer i = 0; i < node->Count(); ++i) {
        TQzCustomGridNode* child = node->Items(i);
        if (child->IsGroupNode() == groups) cells.push_back(child->RecordCell());
        CollectRecordCells(child, groups, cells);
    }
}

}  // namespace

std::vector<TQzRecordBuffer*> TQzGridData::GetRecordCells() {
    std::vector<TQzRecordBuffer*> cells;
    if (FGrid->Root()) CollectRecordCells(FGrid->Root(), false, cells);
    for (TQzRecordBuffer& record : FGrid->RejectedRecords()) cells.push_back(&record);
    return cells;
}

std::vector<TQzRecordBuffer*> TQzGridSummaryData::GetRecordCells() {
    std::vector<TQzRecordBuffer*> cells;
    // The root gets its record of totals with the first summary field.
    if (TQzCustomGridNode* root = FGrid->Root()) {
        cells.push_back(root->RecordCell());
        CollectRecordCells(root, true, cells);
    }
    return cells;
}
