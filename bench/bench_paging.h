#pragma once
// A table shown through a grid's link of 30 records, opened and scrolled a
// page at a time, every field of every record of each page read: what the
// paging benchmarks measure on each engine.
#include <benchmark/benchmark.h>

#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/data/table.h"

#include "bench_rows.h"
#include "bench_tables.h"

inline constexpr Integer PageRecords = 30;

class TPagingLink : public TDataLink {
public:
    TPagingLink() { SetBufferCount(PageRecords); }
};

// Every record of the link's page, as a grid paints it.
inline double ReadPage(TPagingLink& link, const TBenchFields& fields) {
    double sum = 0;
    const Integer active = link.ActiveRecord();
    for (Integer i = 0; i < link.RecordCount(); ++i) {
        link.SetActiveRecord(i);
        sum += fields.Read();
    }
    link.SetActiveRecord(active);
    return sum;
}

// Opens `table` of `database` shown through a grid's link, reads the first
// page and, with `scroll`, goes down to the end and back up a page at a time.
inline void ReadThroughGrid(benchmark::State& state, const String& database, const String& tableName, bool scroll) {
    TDataSource source(nullptr);
    TPagingLink link;
    link.SetDataSource(&source);
    ResetPeakMemory();
    double sum = 0;
    for (auto _ : state) {
        TTable table(nullptr);
        table.SetDatabaseName(database);
        table.SetTableName(tableName);
        source.SetDataSet(&table);
        table.Open();
        const TBenchFields fields(table);
        sum += ReadPage(link, fields);
        if (scroll) {
            // The cursor goes to the page's last record, then a page on each time.
            table.MoveBy(PageRecords - 1);
            for (; !table.Eof(); table.MoveBy(PageRecords)) sum += ReadPage(link, fields);
            for (; !table.Bof(); table.MoveBy(-PageRecords)) sum += ReadPage(link, fields);
        }
        source.SetDataSet(nullptr);
    }
    benchmark::DoNotOptimize(sum);
    state.counters["peak_rss_mb"] = PeakMemoryMiB();
}
