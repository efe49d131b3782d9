// The server's failures as the library's errors, chosen by what failed and
// not by the server's wording; a connection that breaks; passwords kept out
// of every text shown.
#include <gtest/gtest.h>

#include "postgres_fixture.h"

namespace {

using PostgresErrorsTest = PostgresTest;

TEST_F(PostgresErrorsTest, FailuresAreTheLibrarysErrors) {
    Connection->Exec(R"(CREATE TABLE parent (id integer PRIMARY KEY);
CREATE TABLE t (id integer PRIMARY KEY, name varchar(5) NOT NULL, qty integer CHECK (qty > 0),
  parent integer REFERENCES parent (id));
INSERT INTO parent VALUES (1);
INSERT INTO t VALUES (1, 'one', 1, 1))");
    struct TCase {
        const char* sql;
        Word code;
    };
    const TCase cases[] = {
        {"INSERT INTO t VALUES (1, 'again', 1, 1)", eeKeyViolation},
        {"INSERT INTO t VALUES (2, NULL, 1, 1)", eeRequiredValue},
        {"INSERT INTO t VALUES (2, 'two', 0, 1)", eeCheckFailed},
        {"INSERT INTO t VALUES (2, 'two', 1, 9)", eeCheckFailed},
        {"INSERT INTO t VALUES (2, 'too long', 1, 1)", eeCheckFailed},
        {"INSERT INTO t VALUES (2, 'two', 99999999999, 1)", eeCheckFailed},
        {"SELECT 'x'::integer", eeInvalidValue},
        {"SELECT * FROM missing", eeTableNotFound},
        {"CREATE TABLE t (a integer)", eeTableExists},
        {"SELEC 1", eeSQLError},
    };
    for (const TCase& c : cases) {
        const TDBError error = PostgresEngineError([&] {
            TPostgresStatement statement(*Connection, c.sql);
            statement.Step();
        });
        EXPECT_EQ(error.ErrorCode(), c.code) << c.sql << ": " << error.Message();
    }
    // The key violation names the columns of the key, never the value.
    EXPECT_EQ(PostgresErrorText([&] { Connection->Exec("INSERT INTO t VALUES (1, 'again', 1, 1)"); }),
              "Key violation.\nFields: id");
    // Nothing of the failed writes is there.
    EXPECT_EQ(Scalar("SELECT count(*) FROM t").AsInteger(), 1);
}

TEST_F(PostgresErrorsTest, AnotherUsersRowIsLockedOrChanged) {
    Connection->Exec("CREATE TABLE t (id integer PRIMARY KEY, qty integer); INSERT INTO t VALUES (1, 1)");
    TPostgresConnection other(ConnectionString);
    other.Exec("SET lock_timeout = '50ms'");
    // A row another user is writing is locked for this one.
    Connection->Exec("BEGIN; UPDATE t SET qty = 2 WHERE id = 1");
    EXPECT_EQ(PostgresEngineError([&] { other.Exec("UPDATE t SET qty = 3 WHERE id = 1"); }).ErrorCode(),
              eeDatabaseLocked);
    Connection->Exec("COMMIT");
    // A transaction that read the row before another user changed it may not write it.
    other.Exec("BEGIN ISOLATION LEVEL REPEATABLE READ; SELECT qty FROM t");
    Connection->Exec("UPDATE t SET qty = 4 WHERE id = 1");
    EXPECT_EQ(PostgresEngineError([&] { other.Exec("UPDATE t SET qty = 5 WHERE id = 1"); }).ErrorCode(),
              eeRecordChanged);
    EXPECT_TRUE(other.InTransaction());
    other.Rollback();
    EXPECT_FALSE(other.InTransaction());
    EXPECT_EQ(Scalar("SELECT qty FROM t").AsInteger(), 4);
}

TEST_F(PostgresErrorsTest, ALostConnectionIsReportedAndNothingHalfWritten) {
    Connection->Exec("CREATE TABLE t (id integer PRIMARY KEY)");
    TPostgresConnection doomed(ConnectionString);
    const Variant pid = [&] {
        TPostgresStatement statement(doomed, "SELECT pg_backend_pid()");
        statement.Step();
        return MakeVariant(statement.ColumnView(0, ftUnknown));
    }();
    TPostgresStatement insert(doomed, "INSERT INTO t VALUES (?1)");
    TPostgresStatement rows(doomed, "SELECT i FROM generate_series(1, 100000) AS i");
    doomed.Exec("BEGIN");
    insert.Bind(1, Variant(1), ftInteger);
    insert.Step();
    ASSERT_TRUE(rows.Step());
    Connection->Exec("SELECT pg_terminate_backend(" + pid.AsString() + ")");
    // Whatever runs next, on a query that was sending or a new one, hears of it.
    const TDBError streaming = PostgresEngineError([&] {
        while (rows.Step()) {}
    });
    EXPECT_EQ(streaming.ErrorCode(), eeConnectionLost) << streaming.Message();
    EXPECT_FALSE(doomed.Connected());
    EXPECT_EQ(PostgresEngineError([&] { insert.Step(); }).ErrorCode(), eeConnectionLost);
    EXPECT_EQ(PostgresEngineError([&] { doomed.Exec("COMMIT"); }).ErrorCode(), eeConnectionLost);
    EXPECT_EQ(PostgresEngineError([&] { TPostgresStatement again(doomed, "SELECT 1"); }).ErrorCode(), eeConnectionLost);
    // The write of the transaction it broke in is not there.
    EXPECT_EQ(Scalar("SELECT count(*) FROM t").AsInteger(), 0);
}

TEST_F(PostgresErrorsTest, PasswordsAreNeverShown) {
    struct TCase {
        const char* given;
        const char* shown;
    };
    const TCase cases[] = {
        {"host=db.office dbname=invoicing password=s3cret user=anna", "user=anna dbname=invoicing host=db.office"},
        {"postgresql://anna:s3cret@db.office/invoicing", "user=anna dbname=invoicing host=db.office"},
        {"host='/run/my sockets' password='it\\'s'", "host='/run/my sockets'"},
    };
    for (const TCase& c : cases) EXPECT_EQ(ConnectionStringWithoutPassword(c.given), c.shown) << c.given;
    // A failed connection names its server, without the password.
    const String text =
        PostgresErrorText([&] { TPostgresConnection missing(ConnectionString + " dbname=nowhere password=s3cret"); });
    EXPECT_NE(text.find("Cannot connect to the database server."), String::npos) << text;
    EXPECT_NE(text.find("nowhere"), String::npos) << text;
    EXPECT_EQ(text.find("s3cret"), String::npos) << text;
}

}  // namespace
