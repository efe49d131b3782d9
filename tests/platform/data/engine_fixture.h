#pragma once
// Data-set tests that hold on every engine. QZ_TEST_ENGINE names the one
// they run on: "sqlite" (also when unset) or "postgresql". Each test has a
// database of its own, which datasets reach through the alias TestAlias;
// tables are made and filled through TTable, so that every engine gets the
// same ones, and SQL run past the datasets quotes its names.
#include <gtest/gtest.h>

#include <memory>

#include "platform/data/session.h"
#include "platform/data/storage.h"
#include "platform/data/table.h"
#include "sqlite_fixture.h"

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

private:
    std::shared_ptr<TStorageDatabase> FStorage;
};
