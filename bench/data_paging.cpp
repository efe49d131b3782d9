// A table of 100,000 and of 1,000,000 rows opened, and scrolled to the end
// and back a grid page (30 records) at a time, every field of every record
// read, beside SQLite's own interface stepping the same query (the table's
// order, forwards and then backwards, the same columns read). Each case
// reports the peak resident memory of its runs ("peak_rss_mb"), measured
// from a reset high-water mark: it must not grow with the table's size.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/data/sqlite_storage.h"
#include "platform/data/table.h"

#include "bench_rows.h"
#include "bench_tables.h"

namespace {

constexpr Integer PageRecords = 30;

class TPagingLink : public TDataLink {
public:
    TPagingLink() { SetBufferCount(PageRecords); }
};

String TableOf(const benchmark::State& state) { return "Rows" + std::to_string(state.range(0)); }

// Every record of the link's page, as a grid paints it.
double ReadPage(TPagingLink& link, const TBenchFields& fields) {
    double sum = 0;
    const Integer active = link.ActiveRecord();
    for (Integer i = 0; i < link.RecordCount(); ++i) {
        link.SetActiveRecord(i);
        sum += fields.Read();
    }
    link.SetActiveRecord(active);
    return sum;
}

// Opens the case's table shown through a grid's link, reads the first page
// and, with `scroll`, goes down to the end and back up a page at a time.
void ReadThroughGrid(benchmark::State& state, bool scroll) {
    BenchTableFolder();
    TDataSource source(nullptr);
    TPagingLink link;
    link.SetDataSource(&source);
    ResetPeakMemory();
    double sum = 0;
    for (auto _ : state) {
        TTable table(nullptr);
        table.SetDatabaseName(BenchTableFolder());
        table.SetTableName(TableOf(state));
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

void BM_OpenTable_Ours(benchmark::State& state) { ReadThroughGrid(state, false); }
void BM_ScrollPages_Ours(benchmark::State& state) { ReadThroughGrid(state, true); }

void BM_ScrollPages_Bare(benchmark::State& state) {
    BenchTableFolder();
    ResetPeakMemory();
    double sum = 0;
    for (auto _ : state) sum += StepTableBothWays(TableOf(state));
    benchmark::DoNotOptimize(sum);
    state.counters["peak_rss_mb"] = PeakMemoryMiB();
}

}  // namespace

BENCHMARK(BM_OpenTable_Ours)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollPages_Ours)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollPages_Bare)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
