// Opening and scrolling a table of 100,000 records through a data link of 30
// buffers, and Locate on an indexed and a non-indexed field; the same work
// done with SQLite's own interface is the reference.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/data/sqlite_storage.h"
#include "platform/data/table.h"

namespace {

constexpr int recordCount = 100000;

class TBenchLink : public TDataLink {
public:
    TBenchLink() { SetBufferCount(30); }
};

// A folder with table "Bench": Code (key), Name (indexed), Amount, Day.
const String& BenchFolder() {
    static const String folder = [] {
        namespace fs = std::filesystem;
        const fs::path path = fs::temp_directory_path() / ("qz-bench-data-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        auto database = TSQLiteDatabase::Open(path.string());
        database->Exec(
            "CREATE TABLE Bench (Code INTEGER NOT NULL, Name VARCHAR(40), Amount FLOAT, Day DATE, PRIMARY KEY (Code));"
            "CREATE INDEX \"Bench.ByName\" ON Bench (Name);"
            "BEGIN;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO Bench SELECT i, 'Name ' || printf('%06d', (i * 7919) % 100000), i * 0.25, "
            "date('2000-01-01', '+' || (i % 9000) || ' days') FROM n;"
            "COMMIT;");
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(BenchFolder(), ec);
        });
        return path.string();
    }();
    return folder;
}

std::unique_ptr<TTable> OpenBench() {
    auto table = std::make_unique<TTable>(nullptr);
    table->SetDatabaseName(BenchFolder());
    table->SetTableName("Bench.db");
    table->Open();
    return table;
}

void BM_OpenAndScrollThroughDataLink(benchmark::State& state) {
    BenchFolder();
    TDataSource source(nullptr);
    TBenchLink link;
    link.SetDataSource(&source);
    double sum = 0;
    for (auto _ : state) {
        TTable table(nullptr);
        table.SetDatabaseName(BenchFolder());
        table.SetTableName("Bench.db");
        source.SetDataSet(&table);
        table.Open();
        TField* amount = table.FieldByName("Amount");
        for (; !table.Eof(); table.Next()) sum += amount->AsFloat();
        table.Close();
        source.SetDataSet(nullptr);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * recordCount);
}
BENCHMARK(BM_OpenAndScrollThroughDataLink)->Unit(benchmark::kMillisecond);

void BM_ScrollWithSQLite(benchmark::State& state) {
    const String file = BenchFolder() + "/" + TableFileName;
    double sum = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT Code, Name, Amount, Day FROM Bench ORDER BY Code", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 3));
            sum += sqlite3_column_double(stmt, 2);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * recordCount);
}
BENCHMARK(BM_ScrollWithSQLite)->Unit(benchmark::kMillisecond);

// The keys sought: spread over the table, the same for every run.
int KeyAt(int i) { return 1 + (i * 37813) % recordCount; }

void BM_LocateIndexed(benchmark::State& state) {
    auto table = OpenBench();
    int i = 0;
    for (auto _ : state) {
        const String name = "Name " + std::to_string(1000000 + (KeyAt(i++) * 7919) % 100000).substr(1);
        if (!table->Locate("Name", name, {})) state.SkipWithError("not found");
    }
}
BENCHMARK(BM_LocateIndexed)->Unit(benchmark::kMicrosecond);

void BM_LocateNotIndexed(benchmark::State& state) {
    auto table = OpenBench();
    int i = 0;
    for (auto _ : state)
        if (!table->Locate("Amount", KeyAt(i++) * 0.25, {})) state.SkipWithError("not found");
}
BENCHMARK(BM_LocateNotIndexed)->Unit(benchmark::kMicrosecond);

void BM_SeekWithSQLite(benchmark::State& state, const char* sql, bool byName) {
    const String file = BenchFolder() + "/" + TableFileName;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    int i = 0;
    for (auto _ : state) {
        const int key = KeyAt(i++);
        if (byName) {
            const String name = "Name " + std::to_string(1000000 + (key * 7919) % 100000).substr(1);
            sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_double(stmt, 1, key * 0.25);
        }
        if (sqlite3_step(stmt) != SQLITE_ROW) state.SkipWithError("not found");
        benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK_CAPTURE(BM_SeekWithSQLite, Indexed, "SELECT Code FROM Bench WHERE Name = ?1 ORDER BY Code LIMIT 1", true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SeekWithSQLite, NotIndexed, "SELECT Code FROM Bench WHERE Amount = ?1 ORDER BY Code LIMIT 1",
                  false)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
