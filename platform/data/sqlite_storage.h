#pragma once
// The embedded engine: one SQLite database file per folder.
//
// A folder's tables live in the file named by TableFileName ("tables.sqlite")
// in that folder. SQLite keeps each column's declared type text as written,
// and its row id is the "rowid" every engine has. A statement left open
// may see what the same connection writes meanwhile, so a write has the
// open results (TOpenResult) read their rest first.
#include <atomic>
#include <memory>

#include "platform/data/kept_catalogue.h"
#include "platform/data/storage.h"

struct sqlite3;
struct sqlite3_stmt;

inline constexpr char TableFileName[] = "tables.sqlite";

class TSQLiteDatabase final : public TStorageDatabase {
public:
    // The file of `folder`, created when missing. Raises EDBEngineError
    // "Folder does not exist." or "Cannot open the database file.".
    static std::shared_ptr<TSQLiteDatabase> Open(const String& folder);
    ~TSQLiteDatabase() override;

    // The folder as given to Open, made absolute.
    const String& Folder() const { return FFolder; }
    const String& FileName() const { return FFileName; }
    const String& Identity() const override { return FFileName; }

    std::unique_ptr<TStorageStatement> Prepare(const String& sql) override;
    void Exec(const String& sql) override;
    // The row id the last INSERT of this connection gave its row.
    Int64 LastInsertRowId() const;
    Integer Changes() const override;
    Int64 TotalChanges() const override;
    // Its transactions are serializable whatever is asked.
    String BeginTransactionSql(bool) const override { return "BEGIN"; }
    void Rollback() override;
    bool InTransaction() const override;
    // Moves committed changes from the write-ahead log into the file itself.
    void Checkpoint() override;

    String FindTableName(const String& name) override;
    std::vector<TColumnInfo> TableColumns(const String& table) override;
    std::vector<TIndexInfo> TableIndexes(const String& table) override;
    void CreateTable(const TTableDesign& design) override;
    bool HasTriggers(const String& table) override;
    // A single key column declared INTEGER is SQLite's row id.
    bool KeyIsRowId(const TColumnInfo& column) const override;
    // SQLite's affinity may turn text into numbers.
    bool StoresAsBound(TFieldType type, const String& declType) const override;
    String CaseInsensitive(const String& column) const override;
    String CaseSensitiveLike(const String& column, const String& likePattern,
                             const TPatternBinder& bind) const override;
    String LocaleCollated(const String& text, bool caseInsensitive) const override;
    String LocaleLower(const String& text) const override;
    String DateTimeValue(const String& value, TFieldType type) const override;
    String DatePart(const String& part, const String& value) const override;
    String OrderDirection(bool descending, bool notNull) const override;
    String LockRowsClause() const override { return {}; }

    // Raises the EDBEngineError for a failed call that returned `rc`.
    [[noreturn]] void RaiseError(int rc, const String& detail = {}) const;

private:
    friend class TSQLiteStatement;
    TSQLiteDatabase(sqlite3* handle, String folder, String fileName);
    // Runs one of the savepoint statements, prepared once.
    void RunPrepared(sqlite3_stmt*& statement, const char* sql);
    void BeginSavepoint() override;
    void ReleaseSavepoint() override;
    void RollbackSavepoint() noexcept override;
    std::vector<TIndexColumn> IndexColumns(const String& indexName);
    std::vector<TColumnInfo> ReadTableColumns(const String& table);
    std::vector<TIndexInfo> ReadTableIndexes(const String& table);
    // The answers kept of the catalogue as it is now, the caller holding the
    // lock; null inside a transaction, which a rollback may undo unseen.
    TKeptCatalogue* CurrentCatalogue();

    sqlite3* FHandle;
    // Connections are shared across threads; rollbacks may be counted on any.
    std::atomic<Int64> FRollbacks{0};
    sqlite3_stmt* FSavepointBegin = nullptr;
    sqlite3_stmt* FSavepointRelease = nullptr;
    sqlite3_stmt* FSchemaVersion = nullptr;
    TKeptCatalogue FCatalogue;
    String FFolder;
    String FFileName;
};

class TSQLiteStatement final : public TStorageStatement {
public:
    TSQLiteStatement(TSQLiteDatabase& database, const String& sql);
    ~TSQLiteStatement() override;

    using TStorageStatement::Step;
    void Bind(Integer index, const Variant& value, TFieldType type) override;
    bool Step(const TStorageLock& held) override;
    void Reset() override;
    Integer ColumnCount() const override;
    String ColumnName(Integer col) const override;
    using TStorageStatement::ColumnInt64;
    Int64 ColumnInt64(Integer col, const TStorageLock& held) const override;
    TValueView ColumnView(Integer col, TFieldType type, const TStorageLock& held) const override;
    void ColumnViews(Integer first, const TFieldType* types, size_t count, TValueView* to,
                     const TStorageLock& held) const override;
    bool AppendColumns(Integer first, const TFieldType* types, size_t count, TKeptRows& kept,
                       const TStorageLock& held) const override;
    void ReadKeptRows(const TFieldType* types, size_t width, Integer rowIdColumn, std::vector<Int64>& ids,
                      TKeptRows& kept, size_t maxKeptBytes, const TStorageLock& held) override;

private:
    // Binds the text or bytes left in FBound[index - 1].
    int BindKept(Integer index, bool blob);
    // Step, for every row of a window, telling `hook` (RowStepHookSet) of
    // each; `writes` as FWrites, which a window's read may know to be false.
    bool StepRow(bool writes, const TRowStepHook* hook);
    [[noreturn]] void RaiseStepError(int rc);

    TSQLiteDatabase& FDatabase;
    sqlite3_stmt* FHandle = nullptr;
    // The text bound to each parameter. Sized once, so that a short text
    // held inside its String never moves while the library points at it;
    // rebinding reuses each one's memory.
    std::vector<String> FBound;
    // It writes: the results left open on the connection are read first.
    bool FWrites = false;
    // Reads the stored dates of its rows; used under the connection's lock.
    mutable TStoredDateReader FDates;
};
