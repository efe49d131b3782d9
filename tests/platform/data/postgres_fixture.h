#pragma once
// A database of its own on the program's private PostgreSQL server for each
// test, and a connection to it. Skipped where PostgreSQL is not installed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/data/engine_errors.h"
#include "platform/data/postgres_connection.h"
#include "platform/data/postgres_statement.h"
#include "support/postgres_server.h"

class PostgresTest : public ::testing::Test {
protected:
    void SetUp() override {
        Server = TPostgresServer::Shared();
        if (!Server) GTEST_SKIP() << TPostgresServer::MissingReason();
        ConnectionString = Server->NewDatabase();
        Connection = std::make_unique<TPostgresConnection>(ConnectionString);
    }

    // The first column of the first row of `sql`, read as it is.
    Variant Scalar(const String& sql) {
        TPostgresStatement statement(*Connection, sql);
        return statement.Step() ? MakeVariant(statement.ColumnView(0, ftUnknown)) : Null();
    }

    TPostgresServer* Server = nullptr;
    String ConnectionString;
    std::unique_ptr<TPostgresConnection> Connection;
};

// The engine error `action` raises; a default one (code 0) when it raises
// nothing or something else.
inline TDBError PostgresEngineError(const std::function<void()>& action) {
    try {
        action();
    } catch (const EDBEngineError& e) {
        return e.ErrorCount() > 0 ? e.Errors(0) : TDBError(0, e.Message());
    } catch (const std::exception& e) {
        return TDBError(0, e.what());
    }
    return TDBError(0, "no error");
}

// The whole message of the engine error `action` raises.
inline String PostgresErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const EDBEngineError& e) {
        return e.Message();
    }
    return "no error";
}
