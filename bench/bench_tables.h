#pragma once
// The large tables the data benchmarks read, made once per run in a
// temporary folder, and the peak resident memory of a case.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/data/sqlite_storage.h"

#include "bench_rows.h"

// A folder that goes with the process: removed as the process ends.
struct TBenchFolder {
    String Path;
    ~TBenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
};

// The folder with "Rows100000" and "Rows1000000": Code (the key), Name, Amount, Day.
inline const String& BenchTableFolder() {
    static const TBenchFolder folder = [] {
        namespace fs = std::filesystem;
        const fs::path path = fs::temp_directory_path() / ("qz-bench-tables-" + std::to_string(::getpid()));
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
        return TBenchFolder{path.string()};
    }();
    return folder.Path;
}

// The process's peak resident memory starts again from what it holds now.
inline void ResetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// The peak resident memory since the last reset, in MiB.
inline double PeakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// SQLite's own interface going through a table in its key's order to the end
// and back again: `walk` is given each direction's statement and returns its sum.
template <class TWalk>
double WalkTableBothWays(const String& table, TWalk walk) {
    const String file = BenchTableFolder() + "/" + TableFileName;
    double sum = 0;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (const char* order : {"Code, rowid", "Code DESC, rowid DESC"}) {
        const String sql = "SELECT Code, Name, Amount, Day FROM " + table + " ORDER BY " + order;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) std::abort();
        sum += walk(stmt);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return sum;
}

// Every column of every row read, both ways.
inline double StepTableBothWays(const String& table) {
    return WalkTableBothWays(table, [](sqlite3_stmt* stmt) {
        double sum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) sum += ReadRow(stmt);
        return sum;
    });
}
