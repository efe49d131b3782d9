// A table of 1,000,000 rows on a private local PostgreSQL server (started
// by the program, on a Unix socket), opened through a PostgreSQL alias and
// scrolled to the end and back a grid page (30 records) at a time, every
// field of every record read, beside bare libpq stepping the same query
// (the table's order, forwards and then backwards, a row at a time, the same
// columns read). Each case reports the peak resident memory of its runs
// ("peak_rss_mb"): it must not grow with the table's size. Without
// PostgreSQL the cases are skipped with a message saying so.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <memory>

#include "platform/data/postgres_database.h"
#include "platform/data/session.h"
#include "support/postgres_server.h"

#include "bench_paging.h"

namespace {

constexpr char ServerTable[] = "Rows1000000";
constexpr char ServerAlias[] = "QzBenchPostgres";

// The server's database with the table, and its alias; "" with the reason
// in `Missing` where PostgreSQL is not installed.
struct TBenchDatabase {
    std::string Connection;
    std::string Missing;
};

const TBenchDatabase& BenchDatabase() {
    static const TBenchDatabase database = [] {
        TBenchDatabase made;
        TPostgresServer* server = TPostgresServer::Shared();
        if (!server) {
            made.Missing = TPostgresServer::MissingReason();
            return made;
        }
        made.Connection = server->NewDatabase();
        // Made through the engine, so that the table has what every table
        // the library makes has (its row id, its declared kinds).
        const auto storage = TPostgresDatabase::Open(made.Connection);
        TTableDesign design;
        design.Name = ServerTable;
        design.Columns = {{"Code", {ftInteger}, true},
                          {"Name", {ftString, 40}, false},
                          {"Amount", {ftFloat}, false},
                          {"Day", {ftDate}, false}};
        TIndexInfo key;
        key.Primary = key.Unique = true;
        key.Columns = {{"Code", false, false}};
        design.Indexes = {key};
        storage->CreateTable(design);
        storage->Exec(R"(INSERT INTO "Rows1000000" ("Code", "Name", "Amount", "Day")
SELECT i, 'Name ' || lpad(((i::bigint * 7919) % 1000000)::text, 7, '0'), i * 0.25, date '2000-01-01' + i % 9000
FROM generate_series(1, 1000000) AS i)");
        storage->Exec(R"(VACUUM ANALYZE "Rows1000000")");
        Session()->AddAlias(ServerAlias, "POSTGRESQL", made.Connection);
        return made;
    }();
    return database;
}

void ReadServerTable(benchmark::State& state, bool scroll) {
    if (!BenchDatabase().Missing.empty()) {
        state.SkipWithError(BenchDatabase().Missing.c_str());
        return;
    }
    ReadThroughGrid(state, ServerAlias, ServerTable, scroll);
}

void BM_PostgresOpenTable_Ours(benchmark::State& state) { ReadServerTable(state, false); }
void BM_PostgresScrollPages_Ours(benchmark::State& state) { ReadServerTable(state, true); }

// libpq alone: the table in its key's order to the end and back again, a
// row at a time, every column of every row read.
void BM_PostgresScrollPages_Bare(benchmark::State& state) {
    if (!BenchDatabase().Missing.empty()) {
        state.SkipWithError(BenchDatabase().Missing.c_str());
        return;
    }
    const std::unique_ptr<PGconn, void (*)(PGconn*)> connection(PQconnectdb(BenchDatabase().Connection.c_str()),
                                                                PQfinish);
    ResetPeakMemory();
    double sum = 0;
    for (auto _ : state) {
        for (const char* order : {R"("Code", rowid)", R"("Code" DESC, rowid DESC)"}) {
            const std::string sql =
                std::string(R"(SELECT "Code", "Name", "Amount", "Day" FROM "Rows1000000" ORDER BY )") + order;
            if (!PQsendQuery(connection.get(), sql.c_str()) || !PQsetSingleRowMode(connection.get())) std::abort();
            while (PGresult* row = PQgetResult(connection.get())) {
                if (PQresultStatus(row) == PGRES_SINGLE_TUPLE) {
                    benchmark::DoNotOptimize(PQgetvalue(row, 0, 1));
                    benchmark::DoNotOptimize(PQgetvalue(row, 0, 3));
                    sum += static_cast<double>(std::atoll(PQgetvalue(row, 0, 0))) +
                           std::strtod(PQgetvalue(row, 0, 2), nullptr);
                }
                PQclear(row);
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["peak_rss_mb"] = PeakMemoryMiB();
}

}  // namespace

BENCHMARK(BM_PostgresOpenTable_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresScrollPages_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresScrollPages_Bare)->Unit(benchmark::kMillisecond);
