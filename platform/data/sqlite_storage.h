#pragma once
// The storage under the datasets: one SQLite database file per folder, the
// mapping between declared column types and field kinds, and the way each
// kind's values are written and read.
//
// A folder's tables live in the file named by TableFileName ("tables.sqlite")
// in that folder. Column types are declared as the field kinds' names
// ("INTEGER", "VARCHAR(60)", "DATE", "MEMO TEXT" ...) and SQLite keeps that
// text, so a table read back gives the same kinds. Dates and times are stored
// as ISO-8601 text ("2024-03-31", "13:45:00", "2024-03-31 13:45:00.250"),
// Booleans as 0 and 1, blobs and pictures as their bytes.
#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/data/fields.h"
#include "platform/data/value_view.h"
#include "platform/rtl/variant.h"

struct sqlite3;
struct sqlite3_stmt;
class TSQLiteLock;

inline constexpr char TableFileName[] = "tables.sqlite";

// One open database file. Every TDatabase on the same folder shares it, so
// the cursors of one program never lock each other out.
//
// The connection is shared across threads and guarded by a lock of its own
// rather than SQLite's: each call takes it, and a run of calls that reads a
// whole result holds it once (TSQLiteLock) instead of once per row and value.
class TSQLiteDatabase {
public:
    // The file of `folder`, created when missing. Raises EDBEngineError
    // "Folder does not exist." or "Cannot open the database file.".
    static std::shared_ptr<TSQLiteDatabase> Open(const String& folder);
    ~TSQLiteDatabase();
    TSQLiteDatabase(const TSQLiteDatabase&) = delete;
    TSQLiteDatabase& operator=(const TSQLiteDatabase&) = delete;

    // The folder as given to Open, made absolute.
    const String& Folder() const { return FFolder; }
    const String& FileName() const { return FFileName; }

    // Runs statements without results; raises the engine error of a failure.
    void Exec(const String& sql);
    Int64 LastInsertRowId() const;
    Integer Changes() const;
    // Rows changed through this connection since it opened, and one more for
    // each rollback: values read before it no longer show the file when this
    // has moved.
    Int64 TotalChanges() const;
    // Ends the open transaction, undoing its writes.
    void Rollback();
    // A transaction is open on the connection.
    bool InTransaction() const;
    // Moves committed changes from the write-ahead log into the file itself.
    void Checkpoint();

    // Raises the EDBEngineError for a failed call that returned `rc`.
    [[noreturn]] void RaiseError(int rc, const String& detail = {}) const;

private:
    friend class TSQLiteLock;
    friend class TSQLiteSavepoint;
    friend class TSQLiteStatement;
    TSQLiteDatabase(sqlite3* handle, String folder, String fileName);
    // Runs one of the savepoint statements, prepared once.
    void RunPrepared(sqlite3_stmt*& statement, const char* sql);

    sqlite3* FHandle;
    // Every use of FHandle holds it; recursive, so that a call made while a
    // run of calls holds it (TSQLiteLock) only re-enters it.
    mutable std::recursive_mutex FLock;
    // Connections are shared across threads; rollbacks may be counted on any.
    std::atomic<Int64> FRollbacks{0};
    sqlite3_stmt* FSavepointBegin = nullptr;
    sqlite3_stmt* FSavepointRelease = nullptr;
    String FFolder;
    String FFileName;
};

// A prepared statement. Parameters count from 1, result columns from 0.
class TSQLiteStatement {
public:
    // Raises EDBEngineError "Invalid SQL statement." with the library's reason.
    TSQLiteStatement(TSQLiteDatabase& database, const String& sql);
    ~TSQLiteStatement();
    TSQLiteStatement(const TSQLiteStatement&) = delete;
    TSQLiteStatement& operator=(const TSQLiteStatement&) = delete;

    // `value` stored as a field of kind `type` stores it; ftUnknown stores it
    // as the Variant's own type. Text and bytes are kept by the statement
    // until the parameter is bound again, so the library need not copy them.
    void Bind(Integer index, const Variant& value, TFieldType type);
    // True with a row to read, false when done. Failures raise the engine
    // error (key violations as "Key violation.").
    bool Step();
    // The same for a caller that holds the connection's lock over a run of
    // steps and reads (`held`).
    bool Step(const TSQLiteLock& held);
    // Ready to run again; bindings stay.
    void Reset();

    Integer ColumnCount() const;
    String ColumnName(Integer col) const;
    Int64 ColumnInt64(Integer col) const;
    Int64 ColumnInt64(Integer col, const TSQLiteLock& held) const;
    // The value read as a field of kind `type`; ftUnknown reads the stored
    // value as it is. Raises EDBEngineError "Invalid stored value." for text
    // that is no date or time of the kind.
    Variant Column(Integer col, TFieldType type) const;
    // The same for a caller that holds the connection's lock over a run of
    // reads (`held`), which then is not taken again for each value.
    Variant Column(Integer col, TFieldType type, const TSQLiteLock& held) const;
    // The same value seen in place: its text lives until the statement
    // steps or resets.
    TValueView ColumnView(Integer col, TFieldType type, const TSQLiteLock& held) const;
    // The views of `count` columns from `first` on, read as fields of the
    // kinds `types`, into `to`: one call for a row read whole.
    void ColumnViews(Integer first, const TFieldType* types, size_t count, TValueView* to,
                     const TSQLiteLock& held) const;

private:
    // Binds the text or bytes left in FBound[index - 1].
    int BindKept(Integer index, bool blob);

    TSQLiteDatabase& FDatabase;
    sqlite3_stmt* FHandle = nullptr;
    // The text bound to each parameter. Sized once, so that a short text
    // held inside its String never moves while the library points at it;
    // rebinding reuses each one's memory.
    std::vector<String> FBound;
};

// Holds the connection's lock over a run of calls (a whole read or write).
// The calls given it take no lock of their own; the others only re-enter it.
class TSQLiteLock {
public:
    explicit TSQLiteLock(TSQLiteDatabase& database) : FGuard(database.FLock) {}
    TSQLiteLock(const TSQLiteLock&) = delete;
    TSQLiteLock& operator=(const TSQLiteLock&) = delete;

private:
    std::lock_guard<std::recursive_mutex> FGuard;
};

// Writes inside a savepoint: everything or nothing. Outside a transaction it
// is a transaction of its own. Rolled back unless Release is called.
class TSQLiteSavepoint {
public:
    explicit TSQLiteSavepoint(TSQLiteDatabase& database);
    ~TSQLiteSavepoint();
    TSQLiteSavepoint(const TSQLiteSavepoint&) = delete;
    TSQLiteSavepoint& operator=(const TSQLiteSavepoint&) = delete;
    void Release();

private:
    TSQLiteDatabase& FDatabase;
    bool FActive = true;
};

// ---- types ----

struct TColumnType {
    TFieldType DataType = ftUnknown;
    Integer Size = 0;       // characters of a string, decimals of a BCD
    Integer Precision = 0;  // total digits of a BCD
};

// "VARCHAR(60)" -> ftString 60, "BCD(10,2)" -> ftBCD 2 of 10, "MEMO TEXT" ->
// ftMemo ... ; a type of another program by what its column stores (integer,
// text as memo, blob, else float); no type at all reads as ftUnknown.
TColumnType ColumnTypeFromDecl(const String& declType);
// The declared type of a field definition. Raises EDatabaseError
// "Field '%s' is of an unknown type" for a kind that cannot be stored.
String DeclFromColumnType(const TColumnType& type, const String& fieldName);

// What Column gives back for `value` bound as a field of kind `type` into a
// column that stores it as bound (see StoresAsBound).
Variant StoredValue(const Variant& value, TFieldType type);
// The same, given to `to` in place (a record posted reuses its buffers);
// `to` may be `value` itself.
void AssignStoredValue(Variant& to, const Variant& value, TFieldType type);
// Whether a column of declared type `declType` stores a field of kind `type`
// as StoredValue says (text is not turned into numbers by the column's affinity).
bool StoresAsBound(TFieldType type, const String& declType);

// Dates and times as stored text, by the kind (ftDate, ftTime, ftDateTime).
String DateTimeToStorage(TDateTime value, TFieldType type);
// The same into `text`, whose memory is reused.
void AssignDateTimeStorage(String& text, TDateTime value, TFieldType type);
// False for text that is no date or time.
bool StorageToDateTime(std::string_view text, TDateTime& value);

// ---- catalogue ----

struct TColumnInfo {
    String Name;
    String DeclType;
    bool NotNull = false;
    Integer PrimaryKeyPart = 0;  // 1-based position in the primary key, 0 outside it
};

struct TIndexColumn {
    String Name;
    bool Descending = false;
    bool CaseInsensitive = false;
};

struct TIndexInfo {
    String Name;  // as the program names it, without the table prefix; "" for the primary key
    String StorageName;
    std::vector<TIndexColumn> Columns;
    bool Unique = false;
    bool Primary = false;
};

// "Customers.idxName": index names are per database in SQLite and per table here.
String IndexStorageName(const String& table, const String& indexName);
// The stored name of the table `name` matches in any letter case, with or
// without a ".db" extension or a folder before it; "" when there is none.
String FindTableName(TSQLiteDatabase& database, const String& name);
// `name` without a folder and a ".db" extension.
String BareTableName(const String& name);
std::vector<TColumnInfo> TableColumns(TSQLiteDatabase& database, const String& table);
// The primary key first (when the table has one), then the other indexes by name.
std::vector<TIndexInfo> TableIndexes(TSQLiteDatabase& database, const String& table);

// "name" with inner quotes doubled, for SQL text.
String QuoteName(const String& name);
