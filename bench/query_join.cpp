// A join of a table of 100,000 and of 1,000,000 rows with a table of 100
// kinds, in the large table's order, opened through a query shown in a
// grid's link and its first page (30 records) read, every field of each;
// beside SQLite's own interface preparing the same query and stepping its
// first 30 rows, the same columns read. Each case reports the peak resident
// memory of its runs ("peak_rss_mb"): neither the time nor the memory may
// grow with the table's size.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>

#include "platform/data/query.h"
#include "platform/data/sqlite_storage.h"

#include "bench_paging.h"

namespace {

// The bench folder, with "Kinds" (Kind 0..99 and its Title) beside its tables.
const String& JoinFolder() {
    static const String folder = [] {
        const String& path = BenchTableFolder();
        auto database = TSQLiteDatabase::Open(path);
        database->Exec(
            "CREATE TABLE IF NOT EXISTS Kinds (Kind INTEGER NOT NULL, Title VARCHAR(20), PRIMARY KEY (Kind));"
            "DELETE FROM Kinds;"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99)"
            " INSERT INTO Kinds SELECT i, 'Kind ' || i FROM n;");
        return path;
    }();
    return folder;
}

String JoinSql(const benchmark::State& state) {
    return "SELECT R.Code, R.Name, R.Amount, R.Day, K.Title FROM Rows" + std::to_string(state.range(0)) +
           " R JOIN Kinds K ON K.Kind = R.Code % 100 ORDER BY R.Code";
}

void BM_OpenJoinFirstPage_Ours(benchmark::State& state) {
    const String folder = JoinFolder();
    const String sql = JoinSql(state);
    TDataSource source(nullptr);
    TPagingLink link;
    link.SetDataSource(&source);
    ResetPeakMemory();
    double sum = 0;
    for (auto _ : state) {
        TQuery query(nullptr);
        query.SetDatabaseName(folder);
        query.SQL().SetText(sql);
        source.SetDataSet(&query);
        query.Open();
        const TBenchFields fields(query);
        sum += ReadPage(link, fields);
        source.SetDataSet(nullptr);
    }
    benchmark::DoNotOptimize(sum);
    state.counters["peak_rss_mb"] = PeakMemoryMiB();
}

void BM_OpenJoinFirstPage_Bare(benchmark::State& state) {
    const String file = JoinFolder() + "/" + TableFileName;
    const String sql = JoinSql(state);
    ResetPeakMemory();
    double sum = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) std::abort();
        for (Integer row = 0; row < PageRecords && sqlite3_step(stmt) == SQLITE_ROW; ++row) sum += ReadRow(stmt);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    benchmark::DoNotOptimize(sum);
    state.counters["peak_rss_mb"] = PeakMemoryMiB();
}

}  // namespace

BENCHMARK(BM_OpenJoinFirstPage_Ours)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenJoinFirstPage_Bare)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
