#pragma once
// What an engine read of its catalogue (the stored names of tables, their
// columns, indexes and triggers), kept while the catalogue stays as it was:
// every table and query that opens asks the same questions again.
#include <unordered_map>
#include <vector>

#include "platform/data/storage.h"

struct TKeptCatalogue {
    // Forgets every answer unless the catalogue is still at `version`.
    void Check(Int64 version) {
        if (version == Version) return;
        TableNames.clear();
        Columns.clear();
        Indexes.clear();
        Triggers.clear();
        Version = version;
    }

    Int64 Version = -1;
    // Each by the name as it was asked for.
    std::unordered_map<String, String> TableNames;
    std::unordered_map<String, std::vector<TColumnInfo>> Columns;
    std::unordered_map<String, std::vector<TIndexInfo>> Indexes;
    std::unordered_map<String, bool> Triggers;
};
