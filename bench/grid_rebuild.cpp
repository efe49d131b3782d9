// The grid's rebuild over a million rows of (Region, Category, Day, Amount):
// grouped by Region and Category, ordered by Day inside the groups, with the
// sum of Amount per group and in the footer. Beside it SQLite, in memory, over
// the same rows: the same sums by GROUP BY ... ORDER BY, and the same rows in
// the same order by ORDER BY. Each step of every query is read.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <random>

#include "lib/foundation/runtime/library_startup.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/memory_grid.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/currency.h"
#include "platform/windows/headless_backend.h"

namespace {

// Times the regrouping of a million grid rows against two SQLite queries over the same data.
// BenchRows generates the rows once; the grid benchmark copies them into nodes and TSqliteRows
// inserts them into a table, both before their timed loops. The grid and the grouping query are
// checked by the number of groups they yield. All three rates count source rows, whatever the size
// of the result.
constexpr int RowCount = 1'000'000;
constexpr int RegionCount = 40;
// 40 regions by 25 categories make 1000 pairs of about 1000 rows each, so every pair can be
// expected to occur. The group checks rely on that; far larger counts could leave some pairs
// empty.
constexpr int CategoryCount = 25;

struct TBenchRow {
    String Region;
    Int64 Category;
    double Day;
    Int64 Amount;  // times 10000
};

const std::vector<TBenchRow>& BenchRows() {
    static const std::vector<TBenchRow> rows = [] {
        // The fixed seed and plain remainders give the same rows on each run. Reordering the draws
        // below changes the data.
        std::mt19937_64 random(7);
        std::vector<TBenchRow> result(RowCount);
        for (TBenchRow& row : result) {
            // The labels sort as text, so "Region 10" comes before "Region 2".
            row.Region = "Region " + std::to_string(random() % RegionCount);
            row.Category = static_cast<Int64>(random() % CategoryCount);
            row.Day = 40000 + static_cast<double>(random() % 3650);
            row.Amount = static_cast<Int64>(random() % 10'000'000);
        }
        return result;
    }();
    return rows;
}

void GridRebuildGroupedSortedSummed(benchmark::State& state) {
    UseHeadlessBackend();
    InitializeQzMain();
    std::unique_ptr<TForm> form(CreateNewForm<TForm>(nullptr));
    // The grid gets no parent and the form is never shown, so the loop times regrouping rather
    // than painting.
    auto* grid = new TQzGrid(form.get());
    grid->Order()->SetVisible(true);
    grid->GroupSummary()->SetVisible(true);
    TQzGridColumn* region = grid->Columns()->Add();
    TQzGridColumn* category = grid->Columns()->Add();
    category->SetDataType(dtyInteger);
    TQzGridColumn* day = grid->Columns()->Add();
    day->SetDataType(dtyDateTime);
    TQzGridColumn* amount = grid->Columns()->Add();
    amount->SetDataType(dtyCurrency);
    amount->SetSummaryType(gstSum);
    amount->SetGroupSummary(true);
    amount->SetTotalSummary(true);
    grid->Rebuild();
    // One update spans the filling and the grouping settings, so the grid rebuilds once at its end
    // instead of along the way.
    grid->BeginGridUpdate();
    TQzGridData& store = grid->RowData();
    for (const TBenchRow& row : BenchRows()) {
        TQzCustomGridNode* node = grid->Root()->AddChild();
        // The value fields take no record argument; they write to the store's current record, so
        // this must come before the setters.
        store.SetCurrentRecord(node->Record());
        region->ValueField()->SetAsString(row.Region);
        category->ValueField()->SetAsLargeInt(row.Category);
        day->ValueField()->SetAsDateTime(row.Day);
        amount->ValueField()->SetAsCurrency(row.Amount);
    }
    // Index 0 makes Region the outer level and 1 puts Category inside it.
    region->SetGroupIndex(0);
    category->SetGroupIndex(1);
    day->SetOrderAct(true);
    grid->EndGridUpdate();
    for (auto _ : state) {
        grid->Regroup();
        benchmark::DoNotOptimize(grid->Root()->Count());
    }
    // Once grouped, the root's direct children are the 40 regions, no longer the million rows.
    if (grid->Root()->Count() != RegionCount) state.SkipWithError("the groups are not the regions");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * RowCount);
}
BENCHMARK(GridRebuildGroupedSortedSummed)->Unit(benchmark::kMillisecond);

// The same rows in an SQLite table in memory.
class TSqliteRows {
public:
    TSqliteRows() {
        sqlite3_open(":memory:", &FDatabase);
        // BEGIN opens one transaction for all the inserts, closed by the COMMIT below; otherwise
        // each insert would commit by itself.
        sqlite3_exec(FDatabase, "CREATE TABLE T (Region TEXT, Category INTEGER, Day REAL, Amount INTEGER); BEGIN;",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(FDatabase, "INSERT INTO T VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
        for (const TBenchRow& row : BenchRows()) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying the text. That holds
            // because BenchRows returns a static vector that outlives the statement.
            sqlite3_bind_text(insert, 1, row.Region.data(), static_cast<int>(row.Region.size()), SQLITE_STATIC);
            sqlite3_bind_int64(insert, 2, row.Category);
            sqlite3_bind_double(insert, 3, row.Day);
            sqlite3_bind_int64(insert, 4, row.Amount);
            sqlite3_step(insert);
            // A stepped statement must be reset before new values can be bound to it.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(FDatabase, "COMMIT;", nullptr, nullptr, nullptr);
    }
    // sqlite3_close refuses while statements are open, so each one is finalized where it was
    // prepared.
    ~TSqliteRows() { sqlite3_close(FDatabase); }
    TSqliteRows(const TSqliteRows&) = delete;
    TSqliteRows& operator=(const TSqliteRows&) = delete;

    // Steps through every row of the query; answers how many there were.
    int64_t Run(const char* sql) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(FDatabase, sql, -1, &query, nullptr);
        int64_t rows = 0;
        // Anything but SQLITE_ROW ends the loop, an error as well as the last row, so the count
        // covers only the rows delivered.
        while (sqlite3_step(query) == SQLITE_ROW) {
            // Columns count from 0, so this reads the sum in the grouped query and Day in the
            // ordered one; a query passed here needs at least three columns.
            benchmark::DoNotOptimize(sqlite3_column_int64(query, 2));
            ++rows;
        }
        sqlite3_finalize(query);
        return rows;
    }

private:
    sqlite3* FDatabase = nullptr;
};

void SqliteGroupByOrderBy(benchmark::State& state) {
    TSqliteRows rows;
    for (auto _ : state) {
        const int64_t groups = rows.Run(
            "SELECT Region, Category, SUM(Amount) FROM T GROUP BY Region COLLATE NOCASE, Category "
            "ORDER BY Region COLLATE NOCASE, Category");
        // 40 * 25 = 1000 result rows, one for each pair.
        if (groups != RegionCount * CategoryCount) state.SkipWithError("unexpected groups");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * RowCount);
}
BENCHMARK(SqliteGroupByOrderBy)->Unit(benchmark::kMillisecond);

// Sorts and delivers all million rows, where the grouped query returns only 1000.
void SqliteRowsInGroupOrder(benchmark::State& state) {
    TSqliteRows rows;
    for (auto _ : state)
        rows.Run("SELECT Region, Category, Day, Amount FROM T ORDER BY Region COLLATE NOCASE, Category, Day");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * RowCount);
}
BENCHMARK(SqliteRowsInGroupOrder)->Unit(benchmark::kMillisecond);

}  // namespace
