#pragma once
// Records of a store that no node holds: the rows the last filtering set
// aside, and the copy of a row kept while it is edited. They go back to their
// store when their holder goes.
#include <memory>
#include <vector>

#include "lib/record_store/memory_data.h"

class TQzOwnedRecords {
public:
    explicit TQzOwnedRecords(TQzMemoryData& store) : FStore(store) {}
    ~TQzOwnedRecords() {
        for (TQzRecordBuffer record : FItems) FStore.FreeRecord(record);
    }
    TQzOwnedRecords(const TQzOwnedRecords&) = delete;
    TQzOwnedRecords& operator=(const TQzOwnedRecords&) = delete;

    std::vector<TQzRecordBuffer>& Items() { return FItems; }
    // Takes over the records of the list; the records held so far passed to
    // other holders and are not freed.
    void Replace(std::vector<TQzRecordBuffer>&& records) { FItems = std::move(records); }

private:
    TQzMemoryData& FStore;
    std::vector<TQzRecordBuffer> FItems;
};

struct TQzRecordRelease {
    TQzMemoryData* Store = nullptr;
    void operator()(Byte* record) const { Store->FreeRecord(record); }
};
using TQzSavedRecord = std::unique_ptr<Byte, TQzRecordRelease>;
