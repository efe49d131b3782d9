#pragma once
// A store whose records are held by the test, reported as the grid reports its
// rows, so that adding, removing and retyping fields reach them.
#include <vector>

#include "lib/record_store/memory_data.h"

// Every type a field of the store holds a value of.
const TQzDataType AllTypes[] = {dtyInteger, dtyCurrency, dtyDouble, dtyString, dtyDateTime, dtyBinary, dtyMemo};

class TRecordHolder : public TQzMemoryData {
public:
    ~TRecordHolder() override {
        for (TQzRecordBuffer record : Records) FreeRecord(record);
        Records.clear();
    }

    // Appends a new record and makes it current.
    TQzRecordBuffer Append() {
        Records.push_back(AllocRecord());
        SetCurrentRecord(Records.back());
        return Records.back();
    }

    std::vector<TQzRecordBuffer*> GetRecordCells() override {
        std::vector<TQzRecordBuffer*> cells;
        for (TQzRecordBuffer& record : Records) cells.push_back(&record);
        return cells;
    }

    std::vector<TQzRecordBuffer> Records;
};

// An object that counts how many of its kind are alive, to see owned objects freed.
class TCountedObject : public TObject {
public:
    TCountedObject() { ++Alive; }
    ~TCountedObject() override { --Alive; }
    static inline int Alive = 0;
};
