// A table of 100,000 and of 1,000,000 rows opened, and scrolled to the end
// and back a grid page (30 records) at a time, every field of every record
// read, beside SQLite's own interface stepping the same query (the table's
// order, forwards and then backwards, the same columns read). Each case
// reports the peak resident memory of its runs ("peak_rss_mb"), measured
// from a reset high-water mark: it must not grow with the table's size.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "platform/data/sqlite_storage.h"

#include "bench_paging.h"

namespace {

String TableOf(const benchmark::State& state) { return "Rows" + std::to_string(state.range(0)); }

void ReadFolderTable(benchmark::State& state, bool scroll) {
    ReadThroughGrid(state, BenchTableFolder(), TableOf(state), scroll);
}

void BM_OpenTable_Ours(benchmark::State& state) { ReadFolderTable(state, false); }
void BM_ScrollPages_Ours(benchmark::State& state) { ReadFolderTable(state, true); }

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
