#pragma once
// The grid's two record stores: the rows (one record per data node) and the
// summaries (one record per group node, the root's holding the totals).
// Both report the records of the grid's node tree, so that adding, removing
// or retyping a column's field rewrites every row in place.
#include "lib/record_store/memory_data.h"

class TQzCustomGrid;

class TQzGridData : public TQzMemoryData {
    QZ_OBJECT(TQzGridData, TQzMemoryData)
public:
    explicit TQzGridData(TQzCustomGrid* grid) : FGrid(grid) {}
    TQzCustomGrid* Grid() const { return FGrid; }
    std::vector<TQzRecordBuffer*> GetRecordCells() override;

private:
    TQzCustomGrid* FGrid;
};

class TQzGridSummaryData : public TQzMemoryData {
    QZ_OBJECT(TQzGridSummaryData, TQzMemoryData)
public:
    explicit TQzGridSummaryData(TQzCustomGrid* grid) : FGrid(grid) {}
    TQzCustomGrid* Grid() const { return FGrid; }
    std::vector<TQzRecordBuffer*> GetRecordCells() override;

private:
    TQzCustomGrid* FGrid;
};
