// The data-aware grid on a table of 1,000,000 rows (and of 100,000, to show
// that neither time per page nor memory grows with the table): opened and
// painted, then scrolled to the end and back a page at a time, each page
// painted, beside SQLite's own interface stepping the same query to the end
// and back with every column read. The same scroll without painting shows
// what the data set's paging costs on its own. Each case reports its peak
// resident memory ("peak_rss_mb") and the pages it showed.
#include <benchmark/benchmark.h>

#include "lib/data_aware/db_grid.h"
#include "lib/foundation/runtime/library_startup.h"
#include "platform/controls/core/form.h"
#include "platform/data/data_source.h"
#include "platform/data/table.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

#include "bench_tables.h"

namespace {

String GridTableOf(const benchmark::State& state) { return "Rows" + std::to_string(state.range(0)); }

// A shown form with the grid on it, bound to `source`.
TQzDbGrid* NewGridForm(TDataSource& source, std::unique_ptr<TForm>& form) {
    UseHeadlessBackend();
    InitializeQzMain();
    form.reset(CreateNewForm<TForm>(nullptr));
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 640, 480);
    auto* grid = new TQzDbGrid(form.get());
    grid->SetParent(form.get());
    grid->SetBounds(0, 0, 640, 480);
    grid->SetDataSource(&source);
    form->Show();
    ProcessPendingMessages();
    return grid;
}

void ShowPage(TQzDbGrid* grid, bool paint, int64_t& pages) {
    if (paint) UpdateWindow(grid->Handle());
    ++pages;
}

void ShowThroughGrid(benchmark::State& state, bool scroll, bool paint) {
    BenchTableFolder();
    TDataSource source(nullptr);
    std::unique_ptr<TForm> form;
    TQzDbGrid* grid = NewGridForm(source, form);
    ResetPeakMemory();
    int64_t pages = 0;
    for (auto _ : state) {
        TTable table(nullptr);
        table.SetDatabaseName(BenchTableFolder());
        table.SetTableName(GridTableOf(state));
        source.SetDataSet(&table);
        table.Open();
        ShowPage(grid, true, pages);
        if (grid->GetVisibleRowCount() < 2) {
            state.SkipWithError("the grid shows no page of records");
            break;
        }
        if (scroll) {
            while (!table.Eof()) {
                grid->MovePageDown();
                ShowPage(grid, paint, pages);
            }
            while (!table.Bof()) {
                grid->MovePageUp();
                ShowPage(grid, paint, pages);
            }
        }
        source.SetDataSet(nullptr);
    }
    state.counters["peak_rss_mb"] = PeakMemoryMiB();
    state.counters["pages"] = double(pages) / double(state.iterations());
}

void BM_DbGridOpen(benchmark::State& state) { ShowThroughGrid(state, false, true); }
void BM_DbGridScrollPainted(benchmark::State& state) { ShowThroughGrid(state, true, true); }
void BM_DbGridScrollUnpainted(benchmark::State& state) { ShowThroughGrid(state, true, false); }

void BM_DbGridScroll_BareSqlite(benchmark::State& state) {
    BenchTableFolder();
    ResetPeakMemory();
    double sum = 0;
    for (auto _ : state) sum += StepTableBothWays(GridTableOf(state));
    benchmark::DoNotOptimize(sum);
    state.counters["peak_rss_mb"] = PeakMemoryMiB();
}

}  // namespace

BENCHMARK(BM_DbGridOpen)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DbGridScrollPainted)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DbGridScrollUnpainted)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DbGridScroll_BareSqlite)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
