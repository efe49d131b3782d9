#pragma once
// For TDataSet's own sources: a passing state (dsCalcFields, dsFilter) in
// which fields read and write another record buffer, left on every exit.
#include "platform/data/dataset.h"

class TDataSet::TStateSaver {
public:
    TStateSaver(TDataSet& dataSet, TDataSetState state, TRecordBuffer* buffer)
        : FDataSet(dataSet),
          FState(dataSet.FState),
          FCalcBuffer(dataSet.FCalcBuffer),
          FFilterBuffer(dataSet.FFilterBuffer) {
        dataSet.FState = state;
        dataSet.ForgetBrowseRecord();
        if (state == dsCalcFields) dataSet.FCalcBuffer = buffer;
        else dataSet.FFilterBuffer = buffer;
    }
    ~TStateSaver() {
        FDataSet.FState = FState;
        FDataSet.ForgetBrowseRecord();
        FDataSet.FCalcBuffer = FCalcBuffer;
        FDataSet.FFilterBuffer = FFilterBuffer;
    }
    TStateSaver(const TStateSaver&) = delete;
    TStateSaver& operator=(const TStateSaver&) = delete;

private:
    TDataSet& FDataSet;
    TDataSetState FState;
    TRecordBuffer* FCalcBuffer;
    TRecordBuffer* FFilterBuffer;
};
