/*
 * Gives a test its own database on the engine chosen by the environment and registers it under
 * TestAlias. Datasets reach it through the session and that alias, while Exec and Scalar use
 * FStorage directly and so see what is really stored. SetUp must have completed before either is
 * called, because it opens FStorage last.
 */
#include "engine_fixture.h"

#include <cstdlib>

#include "platform/data/database.h"
#include "platform/data/storage_engines.h"
#include "platform/rtl/text.h"

String TestEngine() {
    const char* engine = std::getenv("QZ_TEST_ENGINE");
    // An unset variable and an empty one both mean sqlite; lower case lets "SQLite" match too.
    return engine && *engine ? LowerCase(engine) : String("sqlite");
}

String NewServerTestDatabase(String& missing) {
    missing = "no private PostgreSQL server is part of this test program yet";
    return {};
}

void EngineTablesTest::SetUp() {
    SqliteFolderTest::SetUp();
    TStorageLocation location{"STANDARD", Folder};
    const String engine = TestEngine();
    if (engine == "postgresql") {
        String missing;
        location = {PostgresDriver, NewServerTestDatabase(missing)};
        // An empty target means there is no server. The skip leaves before the alias is added and
        // FStorage is opened.
        if (location.Target.empty()) GTEST_SKIP() << missing;
    } else if (engine != "sqlite") {
        FAIL() << "QZ_TEST_ENGINE names no engine: " << engine;
    }
    if (Session()->IsAlias(TestAlias)) Session()->DeleteAlias(TestAlias);
    Session()->AddAlias(TestAlias, location.Driver, location.Target);
    FStorage = OpenStorage(location);
}

void EngineTablesTest::TearDown() {
    FStorage.reset();
    // The session keeps the connection it made for the alias, which the next
    // test's alias of that name must not find.
    if (TDatabase* database = Session()->FindDatabase(TestAlias); database && database->Temporary()) delete database;
    if (Session()->IsAlias(TestAlias)) Session()->DeleteAlias(TestAlias);
    SqliteFolderTest::TearDown();
}

std::unique_ptr<TTable> EngineTablesTest::TestTable(const String& name) {
    auto table = std::make_unique<TTable>(nullptr);
    table->SetDatabaseName(TestAlias);
    table->SetTableName(name);
    return table;
}

void EngineTablesTest::Exec(const String& sql) { FStorage->Exec(sql); }

Variant EngineTablesTest::Scalar(const String& sql) {
    const auto statement = FStorage->Prepare(sql);
    // No row at all gives Null.
    return statement->Step() ? statement->Column(0, ftUnknown) : Null();
}
