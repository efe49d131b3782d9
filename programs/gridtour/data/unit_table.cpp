/*
 * Runs the inherited post or delete, with its events, under a storage savepoint; an exception from
 * them skips Release, so the change is not kept.
 */
#include "programs/gridtour/data/unit_table.h"

#include "platform/data/database.h"
#include "platform/data/storage.h"

QZ_DEFINE_CLASS(TGtTable)

TGtTable::TGtTable(TComponent* owner) : TTable(owner) {}

void TGtTable::Post() {
    // A key being typed or a change kept in the cache writes nothing yet.
    if (State() == dsSetKey || CachedUpdates() || !Active()) {
        TTable::Post();
        return;
    }
    TStorageSavepoint unit(Database()->Storage());
    TTable::Post();
    unit.Release();
}

void TGtTable::Delete() {
    if (CachedUpdates() || !Active()) {
        TTable::Delete();
        return;
    }
    TStorageSavepoint unit(Database()->Storage());
    TTable::Delete();
    unit.Release();
}

// A null data set, or one that is no TDBDataSet, is passed over silently.
void SaveTableChange(TDataSet* dataSet) {
    if (auto* stored = dynamic_cast<TDBDataSet*>(dataSet)) stored->FlushBuffers();
}
