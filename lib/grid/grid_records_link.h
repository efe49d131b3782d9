#pragma once
// How a grid holding every record hears of its data set: a record another
// control deletes takes its row along.
#include "lib/grid/grid.h"
#include "platform/data/data_link.h"

class TQzGridRecordsLink : public TDataLink {
public:
    explicit TQzGridRecordsLink(TQzCustomGrid* grid) : FGrid(grid) {}

protected:
    // Every change of the data set is announced by this check first: the
    // record it leaves is the one a delete would take.
    void CheckBrowseMode() override { FGrid->NoteDataSetRecord(); }
    void DataSetChanged() override {
        FGrid->FollowDataSetChange();
        FGrid->FollowDataSetMove();
    }

private:
    TQzCustomGrid* FGrid;
};
