#pragma once
// Data-set tests that hold on every engine. QZ_TEST_ENGINE names the one
// they run on: "sqlite" (also when unset) or "postgresql". Each test has a
// database of its own, which datasets reach through the alias TestAlias;
// tables are made and filled through TTable, so that every engine gets the
// same ones, and SQL run past the datasets quotes its names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/data/database.h"
#include "platform/data/session.h"
#include "platform/data/storage.h"
#include "platform/data/storage_engines.h"
#include "platform/data/table.h"
#include "platform/rtl/text.h"
#include "sqlite_fixture.h"
#include "support/postgres_server.h"

inline constexpr char TestAlias[] = "QzEngineTest";

// The engine QZ_TEST_ENGINE names, in lower case; "sqlite" when unset.
String TestEngine();
// A new empty database on a PostgreSQL server for one test, as a
// connection string; "" with the reason in `missing` where there is none.
String NewServerTestDatabase(String& missing);

class EngineTablesTest : public SqliteFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A table of the test database, not yet open.
    static std::unique_ptr<TTable> TestTable(const String& name);
    // Runs SQL on the test database past every dataset, as another program would.
    void Exec(const String& sql);
    // The first column of the first row of `sql`, read as it is stored.
    Variant Scalar(const String& sql);

    // Where the test database lies.
    TStorageLocation Location;

private:
    std::shared_ptr<TStorageDatabase> FStorage;
};

inline String TestEngine() {
    const char* engine = std::getenv("QZ_TEST_ENGINE");
    return engine && *engine ? LowerCase(engine) : String("sqlite");
}

inline String NewServerTestDatabase(String& missing) {
    TPostgresServer* server = TPostgresServer::Shared();
    if (!server) {
        missing = TPostgresServer::MissingReason();
        return {};
    }
    return server->NewDatabase();
}

inline void EngineTablesTest::SetUp() {
    SqliteFolderTest::SetUp();
    TStorageLocation location{"STANDARD", Folder};
    const String engine = TestEngine();
    if (engine == "postgresql") {
        String missing;
        location = {PostgresDriver, NewServerTestDatabase(missing)};
        if (location.Target.empty()) GTEST_SKIP() << missing;
    } else if (engine != "sqlite") {
        FAIL() << "QZ_TEST_ENGINE names no engine: " << engine;
    }
    if (Session()->IsAlias(TestAlias)) Session()->DeleteAlias(TestAlias);
    Session()->AddAlias(TestAlias, location.Driver, location.Target);
    FStorage = OpenStorage(location);
    Location = location;
}

inline void EngineTablesTest::TearDown() {
    FStorage.reset();
    // The session keeps the connection it made for the alias, which the next
    // test's alias of that name must not find.
    if (TDatabase* database = Session()->FindDatabase(TestAlias); database && database->Temporary()) delete database;
    if (Session()->IsAlias(TestAlias)) Session()->DeleteAlias(TestAlias);
    SqliteFolderTest::TearDown();
}

inline std::unique_ptr<TTable> EngineTablesTest::TestTable(const String& name) {
    auto table = std::make_unique<TTable>(nullptr);
    table->SetDatabaseName(TestAlias);
    table->SetTableName(name);
    return table;
}

inline void EngineTablesTest::Exec(const String& sql) { FStorage->Exec(sql); }

inline Variant EngineTablesTest::Scalar(const String& sql) {
    const auto statement = FStorage->Prepare(sql);
    return statement->Step() ? statement->Column(0, ftUnknown) : Null();
}
