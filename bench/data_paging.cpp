// A table of 100,000 and of 1,000,000 rows opened, and scrolled to the end
// and back a grid page (30 records) at a time, every field of every record
// read, beside SQLite's own interface stepping the same query (the table's
// order, forwards and then backwards, the same columns read). Each case
// reports the peak resident memory of its runs ("peak_rss_mb"), measured
// from a reset high-water mark: it must not grow with the table's size.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/data/sqlite_storage.h"
#include "platform/data/table.h"

#include "bench_rows.h"

namespace {

constexpr Integer PageRecords = 30;

class TPagingLink : public TDataLink {
public:
    TPagingLink() { SetBufferCount(PageRecords); }
};

// The folder with "Rows100000" and "Rows1000000": Code (the key), Name, Amount, Day.
const String& PagingFolder() {
    static const String folder = [] {
        namespace fs = std::filesystem;
        const fs::path path = fs::temp_directory_path() / ("qz-bench-paging-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        auto database = TSQLiteDatabase::Open(path.string());
        for (const char* count : {"100000", "1000000"}) {
            const String table = String("Rows") + count;
            database->Exec("CREATE TABLE " + table +
                           " (Code INTEGER NOT NULL, Name VARCHAR(40), Amount FLOAT, Day DATE, PRIMARY KEY (Code));"
                           "BEGIN;"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                           count + ") INSERT INTO " + table +
                           " SELECT i, 'Name ' || printf('%07d', (i * 7919) % 1000000), i * 0.25,"
                           " date('2000-01-01', '+' || (i % 9000) || ' days') FROM n;"
                           "COMMIT;");
        }
        database->Exec("PRAGMA wal_checkpoint(TRUNCATE)");
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(PagingFolder(), ec);
        });
        return path.string();
    }();
    return folder;
}

String TableOf(const benchmark::State& state) { return "Rows" + std::to_string(state.range(0)); }

// The process's peak resident memory starts again from what it holds now.
void ResetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// The peak resident memory since the last reset, in MiB.
double PeakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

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
    PagingFolder();
    TDataSource source(nullptr);
    TPagingLink link;
    link.SetDataSource(&source);
    ResetPeakMemory();
    double sum = 0;
    for (auto _ : state) {
        TTable table(nullptr);
        table.SetDatabaseName(PagingFolder());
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
    const String file = PagingFolder() + "/" + TableFileName;
    ResetPeakMemory();
    double sum = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        for (const char* order : {"Code, rowid", "Code DESC, rowid DESC"}) {
            const String sql = "SELECT Code, Name, Amount, Day FROM " + TableOf(state) + " ORDER BY " + order;
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) std::abort();
            while (sqlite3_step(stmt) == SQLITE_ROW) sum += ReadRow(stmt);
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
    }
    benchmark::DoNotOptimize(sum);
    state.counters["peak_rss_mb"] = PeakMemoryMiB();
}

}  // namespace

BENCHMARK(BM_OpenTable_Ours)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollPages_Ours)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollPages_Bare)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
