#pragma once
// The server engine: a PostgreSQL database behind the datasets, reached by
// a libpq connection string (see postgres_connection.h; never a password).
//
// Tables the library creates get the "rowid" every engine has as an identity
// column of their own, which TableColumns leaves out; each column keeps the
// library's declared type as its comment (see postgres_types.h), and text
// columns compare and sort by their bytes (collation "C") as on SQLite,
// whatever the database's own collation.
#include <memory>
#include <vector>

#include "platform/data/postgres_connection.h"
#include "platform/data/storage.h"

class TPostgresDatabase final : public TStorageDatabase {
public:
    // The database `connectionString` names; every open of the same
    // database (the same string without its password) shares one
    // connection. Raises EDBEngineError "Cannot connect to the database
    // server." with the server's reason.
    static std::shared_ptr<TPostgresDatabase> Open(const String& connectionString);
    ~TPostgresDatabase() override;

    // The connection string without its password.
    const String& Identity() const override { return FConnection.Description(); }

    std::unique_ptr<TStorageStatement> Prepare(const String& sql) override;
    void Exec(const String& sql) override;
    Integer Changes() const override;
    Int64 TotalChanges() const override;
    String BeginTransactionSql(bool repeatableRead) const override {
        return repeatableRead ? "BEGIN ISOLATION LEVEL REPEATABLE READ" : "BEGIN";
    }
    void Rollback() override;
    bool InTransaction() const override;
    // The server makes its writes durable itself.
    void Checkpoint() override {}

    String FindTableName(const String& name) override;
    std::vector<TColumnInfo> TableColumns(const String& table) override;
    std::vector<TIndexInfo> TableIndexes(const String& table) override;
    void CreateTable(const TTableDesign& design) override;
    bool HasTriggers(const String& table) override;
    // The row id is a column of its own, never a key column.
    bool KeyIsRowId(const TColumnInfo&) const override { return false; }
    // A BCD is rounded to its column's decimals.
    bool StoresAsBound(TFieldType type, const String& declType) const override;
    String CaseInsensitive(const String& column) const override;
    String CaseSensitiveLike(const String& column, const String& likePattern,
                             const TPatternBinder& bind) const override;
    String LocaleCollated(const String& text, bool caseInsensitive) const override;
    String LocaleLower(const String& text) const override;
    String DateTimeValue(const String& value, TFieldType type) const override;
    String DatePart(const String& part, const String& value) const override;
    String LockRowsClause() const override;
    String OrderDirection(bool descending, bool notNull) const override;

private:
    friend class TPostgresEngineStatement;
    explicit TPostgresDatabase(const String& connectionString);
    void BeginSavepoint() override;
    void ReleaseSavepoint() override;
    void RollbackSavepoint() noexcept override;

    TPostgresConnection FConnection;
    Int64 FRollbacks = 0;
    bool FHasNoCaseCollation = false;
    // Per savepoint open, whether it began the transaction it lives in.
    std::vector<bool> FSavepointsBegan;
};
