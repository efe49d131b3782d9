#pragma once
// A connection to a PostgreSQL server through libpq, named by a libpq
// connection string ("host=db.office dbname=invoicing user=anna"). The
// password is never part of it: libpq reads PGPASSWORD or ~/.pgpass (which
// it takes only when no one else can read it), and a password given in the
// string anyway is left out of every text the connection shows.
//
// The server's failures are raised as the library's EDBEngineError, chosen
// by the failure's SQLSTATE: a key violation as "Key violation.", a row
// locked by another user as "Database is locked.", a transaction that lost
// a race with another user's as "Record was changed or deleted by another
// user.", a connection that broke as "Connection to the database server was
// lost.".
//
// Not guarded for threads: the engine above holds its own lock over every use.
#include <memory>

#include "platform/rtl/types.h"

class TPostgresStatement;
struct pg_conn;
struct pg_result;
typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

// Owning handles of libpq's objects.
struct TPGresultFree {
    void operator()(PGresult* result) const;
};
using TPGresultHandle = std::unique_ptr<PGresult, TPGresultFree>;
struct TPGconnFree {
    void operator()(PGconn* connection) const;
};
using TPGconnHandle = std::unique_ptr<PGconn, TPGconnFree>;
// Text libpq made for the caller.
struct TPGmemFree {
    void operator()(char* text) const;
};
using TPGmemHandle = std::unique_ptr<char, TPGmemFree>;

// `connectionString` without a password, fit to show and to store.
String ConnectionStringWithoutPassword(const String& connectionString);

class TPostgresConnection {
public:
    // Raises EDBEngineError "Cannot connect to the database server." with
    // the server's reason.
    explicit TPostgresConnection(const String& connectionString);
    ~TPostgresConnection();
    TPostgresConnection(const TPostgresConnection&) = delete;
    TPostgresConnection& operator=(const TPostgresConnection&) = delete;

    // The connection string without its password.
    const String& Description() const { return FDescription; }

    // Runs statements without results (several, separated by semicolons).
    void Exec(const String& sql);
    // The same where a failure has nothing better to do than be ignored
    // (undoing a write while another failure is on its way up).
    void ExecQuietly(const String& sql) noexcept;
    // `text` as an SQL string literal in the connection's encoding.
    String QuoteLiteral(const String& text) const;
    // A transaction is open, or failed and not yet ended.
    bool InTransaction() const;
    // A statement of the open transaction failed: it can only be rolled back.
    bool TransactionFailed() const;
    // The connection still reaches the server as far as libpq knows.
    bool Connected() const;
    // Ends the open transaction, undoing its writes; nothing without one.
    void Rollback();
    // Rows the last INSERT, UPDATE or DELETE wrote, and all they wrote since
    // the connection opened.
    Integer Changes() const { return FChanges; }
    Int64 TotalChanges() const { return FTotalChanges; }

    // Raises the EDBEngineError of a failed call: `result` (may be null)
    // carries the failure's SQLSTATE, else the connection's state tells.
    [[noreturn]] void RaiseError(const PGresult* result, const String& detail = {}) const;

    PGconn* Handle() const { return FHandle.get(); }

private:
    friend class TPostgresStatement;
    // Makes the connection free for a new query: the statement streaming
    // rows keeps the rest of them first. `next` is the statement about to
    // stream its own, or null.
    void Claim(TPostgresStatement* next);
    // Reads every result left of the query sent last; the first failure among them.
    TPGresultHandle Drain();
    // Counts the rows a write's result says it wrote.
    void CountChanges(const PGresult* result);
    String NextStatementName();

    TPGconnHandle FHandle;
    String FDescription;
    TPostgresStatement* FStreaming = nullptr;
    Int64 FStatements = 0;
    Integer FChanges = 0;
    Int64 FTotalChanges = 0;
};
