// Data access through datasets and data links, each measurement next to the
// same work done with SQLite's own interface (same rows, same columns read,
// same transaction boundaries). Every case runs five times, the runs of all
// cases shuffled; the table at the end gives the median CPU time of each pair
// and their ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/data/database.h"
#include "platform/data/query.h"
#include "platform/data/sqlite_storage.h"
#include "platform/data/table.h"

#include "bench_rows.h"

namespace {

// Rows per large table, used by KeyAt and the append loops. The SQL in BenchFolder and the modulus
// in NameAt spell out 100000 themselves, so a change here has to be made there as well.
constexpr int recordCount = 100000;
// Stays below the number of rows in Edits: the bare side asks for rowids 1 to editCount and
// reports an error for one that is missing.
constexpr int editCount = 10000;

// SetBufferCount is called here through a derived class. The count stands for the rows a grid
// would show: 30 for a main table, 5 for detail lines.
class TBenchLink : public TDataLink {
public:
    explicit TBenchLink(Integer buffers) { SetBufferCount(buffers); }
};

// A folder with the tables "Bench" and "Edits" (Code (key), Name (indexed),
// Amount, Day) and "Lines", two lines for each Code of Bench.
const String& BenchFolder() {
    // The tables are built on the first call and later calls return the same path. The cases call
    // this, directly or through a helper, before their timed loop, so that building the tables is
    // not measured.
    static const String folder = [] {
        namespace fs = std::filesystem;
        // The process id keeps two benchmark processes running at once out of each other's folder.
        // Something left under the same id is removed first, as the CREATE TABLE statements fail
        // on tables that exist.
        const fs::path path = fs::temp_directory_path() / ("qz-bench-data-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        auto database = TSQLiteDatabase::Open(path.string());
        // For i = 1 the row is Code 1, "Name 007919", 0.25, 2000-01-02. As 7919 shares no factor
        // with 100000, no two codes get the same name, so a seek by name has one answer. Edits,
        // made by CREATE TABLE AS, takes over the rows but neither key nor index, and its rowids
        // count up from 1.
        database->Exec(
            "CREATE TABLE Bench (Code INTEGER NOT NULL, Name VARCHAR(40), Amount FLOAT, Day DATE, PRIMARY KEY (Code));"
            "CREATE INDEX \"Bench.ByName\" ON Bench (Name);"
            "CREATE TABLE Lines (Code INTEGER NOT NULL, Line INTEGER NOT NULL, Qty FLOAT, PRIMARY KEY (Code, Line));"
            "BEGIN;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO Bench SELECT i, 'Name ' || printf('%06d', (i * 7919) % 100000), i * 0.25, "
            "date('2000-01-01', '+' || (i % 9000) || ' days') FROM n;"
            "INSERT INTO Lines SELECT Code, 1, Amount FROM Bench;"
            "INSERT INTO Lines SELECT Code, 2, Amount * 2 FROM Bench;"
            "CREATE TABLE Edits AS SELECT * FROM Bench;"
            "COMMIT;");
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(BenchFolder(), ec);
        });
        return path.string();
    }();
    return folder;
}

// The database file inside the folder, opened directly by the bare cases so that both sides work
// on the same data.
String BenchFile() { return BenchFolder() + "/" + TableFileName; }

// Moves what the cases wrote from the write-ahead log into the file, so that
// every case, whichever ran before it, starts from the same file: reading
// pages through a long log costs more than reading them from the file.
void SettleFile() { TSQLiteDatabase::Open(BenchFolder())->Exec("PRAGMA wal_checkpoint(TRUNCATE)"); }

// The caller owns the open table. Cases that call this before their loop leave opening out of the
// measurement; BM_Append_Ours calls it inside the timed part, where its counterpart opens a
// connection too.
std::unique_ptr<TTable> OpenTable(const char* name) {
    auto table = std::make_unique<TTable>(nullptr);
    table->SetDatabaseName(BenchFolder());
    table->SetTableName(name);
    table->Open();
    return table;
}

// The flags lack SQLITE_OPEN_CREATE, so a missing file is not created. The caller closes the
// connection, after finalizing its statements: sqlite3_close refuses while a statement is left.
sqlite3* OpenBare() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(BenchFile().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    return db;
}

// Stops the process on SQL that does not compile, so a case cannot go on to time a null statement.
// The caller finalizes the result.
sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) std::abort();
    return stmt;
}

// ---- open and scroll forwards ----

void BM_OpenAndScroll_Ours(benchmark::State& state) {
    // Builds the tables now if this is the first case to run, outside the timed loop.
    BenchFolder();
    TDataSource source(nullptr);
    TBenchLink link(30);
    link.SetDataSource(&source);
    double sum = 0;
    for (auto _ : state) {
        // A new table in each pass, so that creating, opening and closing it are part of the time,
        // like connecting and preparing on the bare side.
        TTable table(nullptr);
        table.SetDatabaseName(BenchFolder());
        table.SetTableName("Bench.db");
        source.SetDataSet(&table);
        table.Open();
        // Looked up again in each pass, because the field pointers come from this pass's table.
        const TBenchFields fields(table);
        for (; !table.Eof(); table.Next()) sum += fields.Read();
        table.Close();
        // The source outlives the table, which ends with this pass, so it has to let go of it
        // here.
        source.SetDataSet(nullptr);
    }
    // Uses the total, so that the compiler cannot drop the reads that made it up.
    benchmark::DoNotOptimize(sum);
}

void BM_OpenAndScroll_Bare(benchmark::State& state) {
    BenchFolder();
    double sum = 0;
    for (auto _ : state) {
        // Connecting, preparing and closing belong to the measured work here, as the other side
        // opens its table in each pass.
        sqlite3* db = OpenBare();
        sqlite3_stmt* stmt = Prepare(db, "SELECT Code, Name, Amount, Day FROM Bench ORDER BY Code");
        while (sqlite3_step(stmt) == SQLITE_ROW) sum += ReadRow(stmt);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    benchmark::DoNotOptimize(sum);
}

// ---- scroll backwards, from the last record to the first ----

void BM_ScrollBackwards_Ours(benchmark::State& state) {
    auto table = OpenTable("Bench");
    // Declared after the table, so the link and the source are destroyed before the table they are
    // attached to.
    TDataSource source(nullptr);
    TBenchLink link(30);
    link.SetDataSource(&source);
    source.SetDataSet(table.get());
    const TBenchFields fields(*table);
    double sum = 0;
    for (auto _ : state) {
        // Last starts a new walk in each pass. The record is read before Prior moves on, so for
        // Code 1 to be counted Bof has to stay false until a Prior finds nothing before it.
        for (table->Last(); !table->Bof(); table->Prior()) sum += fields.Read();
    }
    benchmark::DoNotOptimize(sum);
}

void BM_ScrollBackwards_Bare(benchmark::State& state) {
    BenchFolder();
    sqlite3* db = OpenBare();
    // Prepared once outside the loop, as the table on the other side is opened once: the walk
    // alone is timed.
    sqlite3_stmt* stmt = Prepare(db, "SELECT Code, Name, Amount, Day FROM Bench ORDER BY Code DESC");
    double sum = 0;
    for (auto _ : state) {
        while (sqlite3_step(stmt) == SQLITE_ROW) sum += ReadRow(stmt);
        // Rewinds the statement, so that the next pass runs the query again from Code 100000.
        sqlite3_reset(stmt);
    }
    benchmark::DoNotOptimize(sum);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// ---- jump to the last record and back, painting the window each time ----

void BM_JumpLastFirst_Ours(benchmark::State& state) {
    auto table = OpenTable("Bench");
    TDataSource source(nullptr);
    TBenchLink link(30);
    link.SetDataSource(&source);
    source.SetDataSet(table.get());
    const TBenchFields fields(*table);
    double sum = 0;
    // Reads the link's whole window the way a grid paints it: making record i the active one lets
    // the same field pointers read that record, without moving the table. With a full window a
    // pass reads 60 records, 30 after each jump.
    auto paint = [&] {
        const Integer active = link.ActiveRecord();
        for (Integer i = 0; i < link.RecordCount(); ++i) {
            link.SetActiveRecord(i);
            sum += fields.Read();
        }
        // Puts the active record back where it was, so that painting leaves the table's position
        // as the jump set it.
        link.SetActiveRecord(active);
    };
    for (auto _ : state) {
        table->Last();
        paint();
        table->First();
        paint();
    }
    benchmark::DoNotOptimize(sum);
}

void BM_JumpLastFirst_Bare(benchmark::State& state) {
    BenchFolder();
    sqlite3* db = OpenBare();
    // LIMIT 30 here and in the next statement matches the 30 buffers of the other side's link;
    // change them together.
    sqlite3_stmt* last = Prepare(db, "SELECT Code, Name, Amount, Day FROM Bench ORDER BY Code DESC LIMIT 30");
    sqlite3_stmt* first = Prepare(db, "SELECT Code, Name, Amount, Day FROM Bench ORDER BY Code LIMIT 30");
    double sum = 0;
    for (auto _ : state) {
        // Same order as the other side: the end of the table first, then its start.
        for (sqlite3_stmt* stmt : {last, first}) {
            while (sqlite3_step(stmt) == SQLITE_ROW) sum += ReadRow(stmt);
            sqlite3_reset(stmt);
        }
    }
    benchmark::DoNotOptimize(sum);
    sqlite3_finalize(last);
    sqlite3_finalize(first);
    sqlite3_close(db);
}

// ---- Locate and Lookup ----

// The keys sought: spread over the table, the same for every run.
int KeyAt(int i) { return 1 + (i * 37813) % recordCount; }
// Rebuilds the name BenchFolder gave to KeyAt(i). Adding 1000000 and dropping the first character
// pads to six digits: for i = 1 the key is 37814, 37814 * 7919 ends in 49066, 1049066 loses its 1,
// and the result is "Name 049066".
String NameAt(int i) { return "Name " + std::to_string(1000000 + (KeyAt(i) * 7919) % 100000).substr(1); }

void BM_LocateIndexed_Ours(benchmark::State& state) {
    auto table = OpenTable("Bench");
    int i = 0;
    for (auto _ : state) {
        // Moves on to another name in each pass. A name that is not found marks the case as
        // failed, so a miss is not reported as a fast seek.
        if (!table->Locate("Name", NameAt(i++), {})) state.SkipWithError("not found");
    }
}

void BM_LookupIndexed_Ours(benchmark::State& state) {
    auto table = OpenTable("Bench");
    int i = 0;
    for (auto _ : state) {
        const Variant code = table->Lookup("Name", NameAt(i), "Code");
        // Checks the value and not just that something came back: for i = 1, "Name 049066" has to
        // give 37814. The increment waits until here because both calls need the same i.
        if (code.AsInteger() != KeyAt(i++)) state.SkipWithError("not found");
    }
}

// Amount has no index, so the value has to be searched for. It is Code * 0.25, which a double
// holds exactly, so comparing for equality works: key 37814 is sought as 9453.5.
void BM_LocateNotIndexed_Ours(benchmark::State& state) {
    auto table = OpenTable("Bench");
    int i = 0;
    for (auto _ : state)
        if (!table->Locate("Amount", KeyAt(i++) * 0.25, {})) state.SkipWithError("not found");
}

// A Locate makes the record it finds the current one, which reads all of
// it; a Lookup reads only the result field.
void BM_Seek_Bare(benchmark::State& state, const char* sql, bool byName) {
    BenchFolder();
    sqlite3* db = OpenBare();
    sqlite3_stmt* stmt = Prepare(db, sql);
    int i = 0;
    for (auto _ : state) {
        if (byName) {
            const String name = NameAt(i++);
            // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because `name` is gone
            // before the statement is stepped.
            sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_double(stmt, 1, KeyAt(i++) * 0.25);
        }
        if (sqlite3_step(stmt) != SQLITE_ROW) state.SkipWithError("not found");
        // The column count tells the two kinds of query apart: one column stands for a Lookup,
        // four for a Locate.
        if (sqlite3_column_count(stmt) == 1) benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
        else benchmark::DoNotOptimize(ReadRow(stmt));
        // The statement still stands on its row, and SQLite refuses a new binding until it is
        // reset.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// ---- append 100,000 records in one transaction ----

void BM_Append_Ours(benchmark::State& state) {
    BenchFolder();
    for (auto _ : state) {
        // Making the empty table and settling the file are kept out of the time. A new table in
        // each pass also frees the codes 1 to 100000, which would otherwise break the primary key.
        state.PauseTiming();
        TSQLiteDatabase::Open(BenchFolder())
            ->Exec(
                "DROP TABLE IF EXISTS Appends; CREATE TABLE Appends (Code INTEGER NOT NULL, Name VARCHAR(40), "
                "Amount FLOAT, Day DATE, PRIMARY KEY (Code))");
        SettleFile();
        state.ResumeTiming();
        auto table = OpenTable("Appends");
        const TBenchFields fields(*table);
        // Puts all the records into one transaction, like BEGIN and COMMIT on the bare side, so
        // that the cost of committing is paid once.
        table->Database()->StartTransaction();
        for (int i = 1; i <= recordCount; ++i) {
            table->Append();
            fields.Code->SetAsInteger(i);
            fields.Name->SetAsString("Name " + std::to_string(i));
            fields.Amount->SetAsFloat(i * 0.25);
            // The remainder makes the day repeat after 9000 records: record 9001 gets 36527, the
            // same as record 1.
            fields.Day->SetAsDateTime(36526 + i % 9000);
            table->Post();
        }
        table->Database()->Commit();
    }
    // The table object ended with the loop body, so nothing here still uses Appends. Dropping it
    // and settling the file leaves the next case the tables it expects.
    TSQLiteDatabase::Open(BenchFolder())->Exec("DROP TABLE IF EXISTS Appends");
    SettleFile();
}

void BM_Append_Bare(benchmark::State& state) {
    BenchFolder();
    for (auto _ : state) {
        state.PauseTiming();
        TSQLiteDatabase::Open(BenchFolder())
            ->Exec(
                "DROP TABLE IF EXISTS Appends; CREATE TABLE Appends (Code INTEGER NOT NULL, Name VARCHAR(40), "
                "Amount FLOAT, Day DATE, PRIMARY KEY (Code))");
        SettleFile();
        state.ResumeTiming();
        sqlite3* db = OpenBare();
        // The connection and the statement are made after the clock starts again, as the other
        // side opens its table there.
        sqlite3_stmt* insert = Prepare(db, "INSERT INTO Appends (Code, Name, Amount, Day) VALUES (?1, ?2, ?3, ?4)");
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 1; i <= recordCount; ++i) {
            const String name = "Name " + std::to_string(i);
            char day[16];
            // The day of the month stays between 1 and 28, so each date exists. Record 100 gets
            // 2004-05-17, from remainders 4, 4 and 16. Ten characters and the closing zero fit
            // into the buffer.
            std::snprintf(day, sizeof day, "%04d-%02d-%02d", 2000 + i % 24, 1 + i % 12, 1 + i % 28);
            sqlite3_bind_int64(insert, 1, i);
            sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 3, i * 0.25);
            sqlite3_bind_text(insert, 4, day, -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            // Makes the statement ready for the next record's values, which cannot be bound while
            // it is still in use.
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    TSQLiteDatabase::Open(BenchFolder())->Exec("DROP TABLE IF EXISTS Appends");
    SettleFile();
}

// ---- edit and post 10,000 records in one transaction ----

void BM_EditAndPost_Ours(benchmark::State& state) {
    // Also builds the tables if needed, since SettleFile asks for the folder.
    SettleFile();
    auto table = OpenTable("Edits");
    TField* amount = table->FieldByName("Amount");
    for (auto _ : state) {
        table->Database()->StartTransaction();
        // Each pass goes back to the start and edits the same records.
        table->First();
        for (int i = 0; i < editCount; ++i) {
            table->Edit();
            // The amounts grow by 1 in each pass and are not set back, so each Post has a changed
            // value to write.
            amount->SetAsFloat(amount->AsFloat() + 1);
            table->Post();
            table->Next();
        }
        table->Database()->Commit();
    }
    // Closes the table before the checkpoint, since an open reader can keep the log from being
    // emptied. `amount` came from this table and is not used past this point.
    table.reset();
    SettleFile();
}

void BM_EditAndPost_Bare(benchmark::State& state) {
    SettleFile();
    sqlite3* db = OpenBare();
    // Finds records by rowid because Edits has no key or index of its own; its rowids run from 1
    // in the order the rows were copied.
    sqlite3_stmt* read = Prepare(db, "SELECT Code, Name, Amount, Day FROM Edits WHERE rowid = ?1");
    // Writes all four columns although Amount alone changes, so the record goes through whole:
    // read, changed, written back.
    sqlite3_stmt* update = Prepare(db, "UPDATE Edits SET Code = ?1, Name = ?2, Amount = ?3, Day = ?4 WHERE rowid = ?5");
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int id = 1; id <= editCount; ++id) {
            sqlite3_bind_int64(read, 1, id);
            if (sqlite3_step(read) != SQLITE_ROW) state.SkipWithError("not found");
            sqlite3_bind_int64(update, 1, sqlite3_column_int64(read, 0));
            // The copy is needed: the text belongs to `read`, which is reset before `update` runs,
            // and the pointer does not outlive that reset.
            sqlite3_bind_text(update, 2, reinterpret_cast<const char*>(sqlite3_column_text(read, 1)), -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_double(update, 3, sqlite3_column_double(read, 2) + 1);
            sqlite3_bind_text(update, 4, reinterpret_cast<const char*>(sqlite3_column_text(read, 3)), -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_int64(update, 5, id);
            // Ends the read of this row before the same table is written.
            sqlite3_reset(read);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(read);
    sqlite3_finalize(update);
    sqlite3_close(db);
    SettleFile();
}

// ---- a query of 100,000 rows with a detail table on each of its records ----

void BM_QueryMasterDetail_Ours(benchmark::State& state) {
    BenchFolder();
    TQuery query(nullptr);
    query.SetDatabaseName(BenchFolder());
    query.SQL().SetText("SELECT Code, Name, Amount, Day FROM Bench ORDER BY Code");
    TDataSource masterSource(nullptr);
    masterSource.SetDataSet(&query);
    TBenchLink masterLink(30);
    masterLink.SetDataSource(&masterSource);
    TTable lines(nullptr);
    lines.SetDatabaseName(BenchFolder());
    lines.SetTableName("Lines");
    // Ties the lines to the query's current record through Code, so the loop below goes through
    // that record's two lines and not the whole table.
    lines.SetMasterSource(&masterSource);
    lines.SetMasterFields("Code");
    TDataSource detailSource(nullptr);
    detailSource.SetDataSet(&lines);
    TBenchLink detailLink(5);
    detailLink.SetDataSource(&detailSource);
    double sum = 0;
    for (auto _ : state) {
        // The query opens first because the lines take their Code from its current record; closing
        // goes the other way round.
        query.Open();
        lines.Open();
        const TBenchFields fields(query);
        TField* line = lines.FieldByName("Line");
        TField* qty = lines.FieldByName("Qty");
        for (; !query.Eof(); query.Next()) {
            sum += fields.Read();
            // Goes back to the first line for each master record. For Code 4, with Amount 1, the
            // lines are (1, 1) and (2, 2), which add 6 to the sum.
            for (lines.First(); !lines.Eof(); lines.Next()) sum += line->AsInteger() + qty->AsFloat();
        }
        lines.Close();
        query.Close();
    }
    benchmark::DoNotOptimize(sum);
}

// A query reads its result whole when it opens; the detail's lines are then
// read for each record, each read a transaction of its own, as the detail
// table reads them when its master moves.
void BM_QueryMasterDetail_Bare(benchmark::State& state) {
    BenchFolder();
    double sum = 0;
    // Outlives the passes, so that clearing it keeps its memory and later passes need not grow it
    // again.
    std::vector<sqlite3_int64> codes;
    for (auto _ : state) {
        sqlite3* db = OpenBare();
        sqlite3_stmt* master = Prepare(db, "SELECT Code, Name, Amount, Day FROM Bench ORDER BY Code");
        sqlite3_stmt* detail = Prepare(db, "SELECT Line, Qty FROM Lines WHERE Code = ?1 ORDER BY Code, Line");
        codes.clear();
        while (sqlite3_step(master) == SQLITE_ROW) {
            sum += ReadRow(master);
            codes.push_back(sqlite3_column_int64(master, 0));
        }
        // With the master's read ended, no other statement is active on the connection, so each
        // run of `detail` gets a read transaction of its own.
        sqlite3_reset(master);
        for (const sqlite3_int64 code : codes) {
            sqlite3_bind_int64(detail, 1, code);
            while (sqlite3_step(detail) == SQLITE_ROW)
                sum += static_cast<double>(sqlite3_column_int64(detail, 0)) + sqlite3_column_double(detail, 1);
            sqlite3_reset(detail);
        }
        sqlite3_finalize(master);
        sqlite3_finalize(detail);
        sqlite3_close(db);
    }
    benchmark::DoNotOptimize(sum);
}

// ---- registration and the table of pairs ----

struct TPair {
    // Name is the label printed. Ours and Bare have to match the names given in Register letter
    // for letter, as PrintPairs looks the medians up by them.
    const char* Name;
    const char* Ours;
    const char* Bare;
};

// A pair with a misspelt name is left out of the printed table without a message, so check here
// when a row is missing.
constexpr TPair Pairs[] = {
    {"open and scroll forwards", "BM_OpenAndScroll_Ours", "BM_OpenAndScroll_Bare"},
    {"scroll backwards", "BM_ScrollBackwards_Ours", "BM_ScrollBackwards_Bare"},
    {"jump to last and first", "BM_JumpLastFirst_Ours", "BM_JumpLastFirst_Bare"},
    {"indexed Locate", "BM_LocateIndexed_Ours", "BM_Seek_Bare/IndexedRecord"},
    {"indexed Lookup", "BM_LookupIndexed_Ours", "BM_Seek_Bare/IndexedCode"},
    {"non-indexed Locate", "BM_LocateNotIndexed_Ours", "BM_Seek_Bare/NotIndexedRecord"},
    {"append 100,000", "BM_Append_Ours", "BM_Append_Bare"},
    {"edit and post 10,000", "BM_EditAndPost_Ours", "BM_EditAndPost_Bare"},
    {"query with master/detail", "BM_QueryMasterDetail_Ours", "BM_QueryMasterDetail_Bare"},
};

void Register() {
    // Five repetitions give the median something to choose from, and the console shows the
    // aggregates instead of the single runs. The unit affects how times are displayed, not the
    // medians kept for the pairs.
    auto tune = [](benchmark::internal::Benchmark* b, benchmark::TimeUnit unit) {
        b->Unit(unit)->Repetitions(5)->ReportAggregatesOnly(true);
    };
    const auto ms = benchmark::kMillisecond, us = benchmark::kMicrosecond;
    tune(benchmark::RegisterBenchmark("BM_OpenAndScroll_Ours", BM_OpenAndScroll_Ours), ms);
    tune(benchmark::RegisterBenchmark("BM_OpenAndScroll_Bare", BM_OpenAndScroll_Bare), ms);
    tune(benchmark::RegisterBenchmark("BM_ScrollBackwards_Ours", BM_ScrollBackwards_Ours), ms);
    tune(benchmark::RegisterBenchmark("BM_ScrollBackwards_Bare", BM_ScrollBackwards_Bare), ms);
    tune(benchmark::RegisterBenchmark("BM_JumpLastFirst_Ours", BM_JumpLastFirst_Ours), us);
    tune(benchmark::RegisterBenchmark("BM_JumpLastFirst_Bare", BM_JumpLastFirst_Bare), us);
    tune(benchmark::RegisterBenchmark("BM_LocateIndexed_Ours", BM_LocateIndexed_Ours), us);
    tune(benchmark::RegisterBenchmark("BM_LookupIndexed_Ours", BM_LookupIndexed_Ours), us);
    // The arguments after the function are handed to BM_Seek_Bare on each run. The part after the
    // slash tells its three cases apart, and Pairs uses it too.
    tune(benchmark::RegisterBenchmark("BM_Seek_Bare/IndexedRecord", BM_Seek_Bare,
                                      "SELECT Code, Name, Amount, Day FROM Bench WHERE Name = ?1 ORDER BY Code LIMIT 1",
                                      true),
         us);
    tune(benchmark::RegisterBenchmark("BM_Seek_Bare/IndexedCode", BM_Seek_Bare,
                                      "SELECT Code FROM Bench WHERE Name = ?1 ORDER BY Code LIMIT 1", true),
         us);
    tune(benchmark::RegisterBenchmark("BM_LocateNotIndexed_Ours", BM_LocateNotIndexed_Ours), us);
    tune(benchmark::RegisterBenchmark(
             "BM_Seek_Bare/NotIndexedRecord", BM_Seek_Bare,
             "SELECT Code, Name, Amount, Day FROM Bench WHERE Amount = ?1 ORDER BY Code LIMIT 1", false),
         us);
    tune(benchmark::RegisterBenchmark("BM_Append_Ours", BM_Append_Ours), ms);
    tune(benchmark::RegisterBenchmark("BM_Append_Bare", BM_Append_Bare), ms);
    tune(benchmark::RegisterBenchmark("BM_EditAndPost_Ours", BM_EditAndPost_Ours), ms);
    tune(benchmark::RegisterBenchmark("BM_EditAndPost_Bare", BM_EditAndPost_Bare), ms);
    tune(benchmark::RegisterBenchmark("BM_QueryMasterDetail_Ours", BM_QueryMasterDetail_Ours), ms);
    tune(benchmark::RegisterBenchmark("BM_QueryMasterDetail_Bare", BM_QueryMasterDetail_Bare), ms);
}

// Shows the runs as usual and keeps the median CPU time of each case.
class TPairReporter : public benchmark::ConsoleReporter {
public:
    // Called by the library with finished runs as they come in, aggregates among them.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The key is the registered name without the repetition settings that the library adds for
        // display, so it matches Pairs. Dividing by the unit's multiplier gives seconds whatever
        // unit a case shows: 2.5 ms / 1000 = 0.0025.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                FMedians[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
                    run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    void PrintPairs() const {
        std::printf("\n%-28s %14s %14s %7s\n", "pair (median CPU)", "ours", "bare", "ratio");
        for (const TPair& pair : Pairs) {
            const auto ours = FMedians.find(pair.Ours), bare = FMedians.find(pair.Bare);
            // A case left out by a filter on the command line has no median, and its pair is
            // skipped.
            if (ours == FMedians.end() || bare == FMedians.end()) continue;
            // Medians of 0.0025 s and 0.001 s print as 2500.0 us, 1000.0 us and 2.50x; a ratio
            // above 1 means the library took longer than bare SQLite.
            std::printf("%-28s %11.1f us %11.1f us %6.2fx\n", pair.Name, ours->second * 1e6, bare->second * 1e6,
                        ours->second / bare->second);
        }
    }

private:
    // Median CPU time per iteration under each case's registered name, filled by ReportRuns and
    // read by PrintPairs after the run.
    std::map<std::string, double> FMedians;  // seconds
};

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the run, because the cases are registered here and not by static macros.
    Register();
    // The repetitions of all cases are run in a shuffled order, so that a
    // busy spell of the machine weighs on both sides of a pair alike.
    std::vector<char*> args(argv, argv + argc);
    // An array and not a literal, since Initialize takes writable char pointers.
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    // Goes right after the program's name, ahead of the user's own flags, so that the same flag
    // given on the command line is read later and wins.
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    // Takes out the flags it recognizes and lowers count to match; what is left is checked below.
    benchmark::Initialize(&count, args.data());
    argc = count;
    argv = args.data();
    // Stops before the long run when an argument is not known, such as a mistyped flag.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TPairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Needs the medians of all cases. With the runs shuffled, the two sides of a pair may finish
    // far apart, so the table is printed after the whole run.
    reporter.PrintPairs();
    benchmark::Shutdown();
    return 0;
}
