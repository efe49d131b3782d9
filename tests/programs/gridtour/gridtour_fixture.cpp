/*
 * Builds a throwaway SQLite database for each test and can make one chosen row write fail. The SQL
 * helpers reach it through StorageOf, which opens the same folder SetUp gives to the data module,
 * so SetUp must have set ProgramFolder first. Fault injection needs three parts together: an SQL
 * function added to new connections, temporary triggers that call it before a row changes, and two
 * process-wide counters it compares. ExpectEachFailureLeavesDatabase drives them and compares
 * Snapshot texts around each failed attempt.
 */
#include "gridtour_fixture.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <unistd.h>

#include "lib/foundation/runtime/message_boxes.h"
#include "platform/data/sqlite_storage.h"
#include "programs/gridtour/data/data_connection.h"
#include "programs/gridtour/data/gridtour_tables.h"
#include "programs/gridtour/data/statistics.h"

namespace {

// The write that fails (0: none) and the writes counted so far.
std::atomic<int> FailingWrite{0};
std::atomic<int> WritesSoFar{0};

// Runs once for each row about to be written. The count moves on past the chosen number, so a
// single write fails: with 2 armed, the second fails and a third would pass. With 0 armed nothing
// matches, because the count is at least 1 here.
void CountWrite(sqlite3_context* context, int, sqlite3_value**) {
    if (++WritesSoFar == FailingWrite) {
        sqlite3_result_error(context, "injected write failure", -1);
        return;
    }
    sqlite3_result_null(context);
}

int RegisterWriteCounter(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
    return sqlite3_create_function(db, "gt_count_write", 0, SQLITE_UTF8, nullptr, CountWrite, nullptr, nullptr);
}

const bool WriteCounterRegistered = [] {
    // SQLite runs an auto extension only for connections opened afterwards, so it is registered
    // during static initialisation, before SetUp opens the database.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(RegisterWriteCounter));
    return true;
}();

std::shared_ptr<TSQLiteDatabase> StorageOf(const std::filesystem::path& programFolder) {
    return TSQLiteDatabase::Open((programFolder / GridTourDatabaseFolder).string());
}

}  // namespace

void GridTourDatabase::SetUp() {
    ASSERT_TRUE(WriteCounterRegistered);
    static std::atomic<int> counter{0};
    const char* output = std::getenv("QZ_TEST_OUTPUT");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ProgramFolder =
        (output ? std::filesystem::path(output) : std::filesystem::temp_directory_path()) /
        ("gridtour-" + String(info->name()) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(ProgramFolder);
    std::filesystem::create_directories(ProgramFolder / GridTourDatabaseFolder);
    DataMod = std::make_unique<TFrDataMod1>(nullptr);
    OpenDemoDatabaseAt(*DataMod, {"PARADOX", (ProgramFolder / GridTourDatabaseFolder).string()});
    CreateGridTourTables(GridTourDatabaseName);
    const auto record = [this](const TQzMessageBoxRequest& request) {
        // The "User" package is not loaded in the tests: the text names the number.
        const auto open = request.Text.rfind('(');
        // atoi stops at the closing bracket: a text ending in "(12)" records 12, and one without a
        // bracket records -1.
        UserMessages.push_back(open == String::npos ? -1 : std::atoi(request.Text.c_str() + open + 1));
        return bkiOK;
    };
    SetMessageDialogs(record, record, nullptr);
}

// The recorder holds a pointer to this fixture, so it is taken out first. The module goes before
// the folder its database lies in, and the error_code overload keeps a failed removal from
// throwing.
void GridTourDatabase::TearDown() {
    SetMessageDialogs(nullptr, nullptr, nullptr);
    ClearWriteFault();
    DataMod.reset();
    std::error_code ec;
    std::filesystem::remove_all(ProgramFolder, ec);
}

void GridTourDatabase::Exec(const String& sql) { StorageOf(ProgramFolder)->Exec(sql); }

String GridTourDatabase::Scalar(const String& sql) {
    auto storage = StorageOf(ProgramFolder);
    TSQLiteStatement statement(*storage, sql);
    return statement.Step() ? VarToStr(statement.Column(0, ftUnknown)) : String();
}

String GridTourDatabase::Snapshot() {
    auto storage = StorageOf(ProgramFolder);
    String text;
    TSQLiteStatement tables(*storage, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    while (tables.Step()) {
        const String table = tables.Column(0, ftString).AsString();
        text += "[" + table + "]\n" + TableText(table);
    }
    return text;
}

String GridTourDatabase::TableText(const String& table) {
    auto storage = StorageOf(ProgramFolder);
    String text;
    Integer columns = 0;
    {
        TSQLiteStatement shape(*storage, "SELECT * FROM " + QuoteName(table));
        columns = shape.ColumnCount();
    }
    String order;
    // Sorting by every column position, "1, 2, 3" for three columns, keeps the text independent of
    // the order in which rows were stored.
    for (Integer col = 1; col <= columns; ++col) order += (col > 1 ? ", " : "") + std::to_string(col);
    TSQLiteStatement rows(*storage, "SELECT * FROM " + QuoteName(table) + " ORDER BY " + order);
    while (rows.Step()) {
        for (Integer col = 0; col < rows.ColumnCount(); ++col) text += VarToStr(rows.Column(col, ftUnknown)) + "|";
        text += "\n";
    }
    return text;
}

// Tests count on these numbers. Invoice 1 has lines of 10 and 20, tax of 10 % (3) and freight 5,
// total 38; invoice 2 has 2 x 20 less 10 %, total 36. A customer's state is a row of Cities too,
// as Catalonia is.
void GridTourDatabase::FillSmallSample() {
    Exec(R"(
INSERT INTO "Countries" VALUES (1, 'Spain'), (2, 'France');
INSERT INTO "Cities" VALUES (1, 'Madrid'), (2, 'Barcelona'), (3, 'Catalonia'), (4, 'Paris');
INSERT INTO "customers" ("Code", "Name", "City", "State", "Country", "Active") VALUES
  (1, 'Alameda', 1, 1, 1, 1), (2, 'Barna', 2, 3, 1, 1), (3, 'Seine', 4, 4, 2, 1);
INSERT INTO "Payments" VALUES (1, 'Cash', 0), (2, 'Card', 2), (3, 'Cheque', 1);
INSERT INTO "Products" ("Code", "Name", "SellPrice", "Discount") VALUES
  (1, 'Mask', 10.0, 0), (2, 'Fins', 20.0, 10.0), (3, 'Torch', 30.0, 0);
INSERT INTO "Invoicing" VALUES (1, '2024-03-10', 1, 1, 30.0, 10.0, 3.0, 5.0, 38.0),
                               (2, '2025-06-01', 2, 2, 36.0, 0.0, 0.0, 0.0, 36.0);
INSERT INTO "InvoicingL" VALUES (1, 0, '2024-03-10', 1, 10.0, 1, 0, 10.0),
                                (1, 1, '2024-03-10', 2, 20.0, 1, 0, 20.0),
                                (2, 1, '2025-06-01', 2, 20.0, 2, 10.0, 36.0);
)");
    // Plain SQL inserts bypass the invoicing module, so the statistics are built from the rows
    // here.
    RegenerateStatistics(*StorageOf(ProgramFolder));
}

// A temporary trigger belongs to the connection that creates it, so only writes made through that
// connection are counted. IF NOT EXISTS lets later calls reuse the triggers, which stay in place
// after ClearWriteFault.
void GridTourDatabase::FailWriteNumber(int n) {
    auto storage = StorageOf(ProgramFolder);
    TSQLiteStatement tables(*storage, "SELECT name FROM sqlite_master WHERE type = 'table'");
    std::vector<String> names;
    while (tables.Step()) names.push_back(tables.Column(0, ftString).AsString());
    for (const String& table : names) {
        for (const char* operation : {"INSERT", "UPDATE", "DELETE"}) {
            const String trigger = QuoteName("gt_fault_" + table + "_" + operation);
            storage->Exec("CREATE TEMP TRIGGER IF NOT EXISTS " + trigger + " BEFORE " + operation + " ON main." +
                          QuoteName(table) + " BEGIN SELECT gt_count_write(); END");
        }
    }
    WritesSoFar = 0;
    FailingWrite = n;
}

void GridTourDatabase::ClearWriteFault() { FailingWrite = 0; }

// A change of 7 writes fails for n = 1 to 7, succeeds at 8 and returns 7. Only a thrown
// std::exception counts as a failure, so a change that swallows the error ends the loop as a
// success. What the successful run wrote stays in the database.
int GridTourDatabase::ExpectEachFailureLeavesDatabase(const std::function<void()>& change) {
    const String before = Snapshot();
    for (int n = 1;; ++n) {
        FailWriteNumber(n);
        bool failed = false;
        try {
            change();
        } catch (const std::exception&) {
            failed = true;
        }
        ClearWriteFault();
        if (!failed) return n - 1;
        EXPECT_EQ(Snapshot(), before) << "after a failure at write " << n;
        if (n > 1000) {
            ADD_FAILURE() << "the change never succeeds";
            return n;
        }
    }
}
