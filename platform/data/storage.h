#pragma once
// The storage under the datasets, whatever engine keeps the tables: an open
// database (TStorageDatabase) and its prepared statements
// (TStorageStatement), the catalogue, and the way each field kind's values
// are written and read.
//
// Every engine speaks the same SQL to the datasets:
// - parameters are written ?1, ?2 ... (an engine that numbers them otherwise
//   rewrites them when it prepares the statement);
// - every table has a column "rowid" that identifies its rows and never
//   changes while the row lives: SQLite's own row id, and on a server an
//   identity column the library adds to each table it creates (hidden from
//   TableColumns, so datasets never show it);
// - text is ordered by its bytes, and LIMIT and OFFSET page rows;
// - INSERT, UPDATE and DELETE may end in RETURNING, which is how a written
//   row's id is had.
// What differs goes through the database's methods: the catalogue, declared
// types, case-insensitive order, the locale's order of texts and its lower
// case, patterns, date parts, dates compared as values, isolation, savepoints,
// the count of changes caches compare, and the engine's errors, which it
// raises as the library's own (EDBEngineError).
//
// Column types are declared as the field kinds' names ("INTEGER",
// "VARCHAR(60)", "DATE", "MEMO TEXT" ...) and an engine keeps that text, so
// that a table read back gives the same kinds on every engine. Dates and
// times are written as ISO-8601 text ("2024-03-31", "13:45:00",
// "2024-03-31 13:45:00.250"), Booleans as 0 and 1, blobs and pictures as
// their bytes.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/data/fields.h"
#include "platform/data/value_view.h"
#include "platform/rtl/variant.h"

class TKeptRows;
class TStorageLock;
class TStorageStatement;

// A result its reader steps a part at a time, its statement left open
// between reads. An engine whose open statements may see what the same
// connection writes has each such result read its rest before a write
// (ReadOpenResults), so that a result stays as it was when it ran.
class TOpenResult {
public:
    // Reads the rows not read yet and lets the statement go; it is no
    // longer open after.
    virtual void ReadRest() = 0;

protected:
    ~TOpenResult() = default;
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

// Kinds whose values are text.
inline bool IsTextFieldKind(TFieldType type) {
    switch (type) {
        case ftString:
        case ftFixedChar:
        case ftWideString:
        case ftMemo:
        case ftFmtMemo: return true;
        default: return false;
    }
}

// Kinds whose values are whole numbers.
inline bool IsWholeNumberFieldKind(TFieldType type) {
    switch (type) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftLargeint: return true;
        default: return false;
    }
}

// Kinds whose values are dates, times or both.
inline bool IsDateTimeFieldKind(TFieldType type) {
    return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp;
}

// What a statement's Column gives back for `value` bound as a field of kind
// `type` into a column that stores it as bound (see StoresAsBound).
Variant StoredValue(const Variant& value, TFieldType type);
// The same, given to `to` in place (a record posted reuses its buffers);
// `to` may be `value` itself.
void AssignStoredValue(Variant& to, const Variant& value, TFieldType type);

// Dates and times as stored text, by the kind (ftDate, ftTime, ftDateTime).
String DateTimeToStorage(TDateTime value, TFieldType type);
// The same into `text`, whose memory is reused.
void AssignDateTimeStorage(String& text, TDateTime value, TFieldType type);
// False for text that is no date or time.
bool StorageToDateTime(std::string_view text, TDateTime& value);

// StorageToDateTime for the values of a column read row after row. It
// remembers the month of the last plain date ("YYYY-MM-DD") it read: rows
// in date order mostly share it, and a date of that month is then the
// month's start moved on by its day, without the calendar.
class TStoredDateReader {
public:
    // Always inline: every date of every row read comes here.
    [[gnu::always_inline]] bool Read(std::string_view text, TDateTime& value) {
        // No day is below FMonthDays while no month is remembered.
        if (text.size() == 10) {
            std::uint64_t head = 0;  // "YYYY-MM-"
            std::memcpy(&head, text.data(), sizeof head);
            const unsigned tens = static_cast<unsigned char>(text[8]) - unsigned{'0'};
            const unsigned ones = static_cast<unsigned char>(text[9]) - unsigned{'0'};
            const unsigned day = tens * 10 + ones;
            if (head == FMonthHead && tens <= 9 && ones <= 9 && day - 1 < FMonthDays) {  // day 0 wraps round
                value = static_cast<TDateTime>(FMonthStart + day);
                return true;
            }
        }
        // Read into a value of its own: the caller's stays out of memory on
        // the way above, where its bits go straight on into a kept cell.
        TDateTime read = 0;
        const bool readable = ReadAndRemember(text, read);
        value = read;
        return readable;
    }

private:
    // The whole reading, remembering the month of a plain date.
    bool ReadAndRemember(std::string_view text, TDateTime& value);

    std::uint64_t FMonthHead = 0;  // the month's "YYYY-MM-" as bytes
    Int64 FMonthStart = 0;         // the day number of the day before its first
    unsigned FMonthDays = 0;       // 0 while no month is remembered
};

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

// A table to create: its columns with their kinds, and its indexes, the
// primary key (Primary) among them.
struct TTableDesign {
    struct TColumn {
        String Name;
        TColumnType Type;
        bool NotNull = false;
    };
    String Name;
    std::vector<TColumn> Columns;
    std::vector<TIndexInfo> Indexes;
};

// "Customers.idxName": index names are per database in SQL and per table here.
String IndexStorageName(const String& table, const String& indexName);
// `name` without a folder and a ".db" extension.
String BareTableName(const String& name);
// "name" with inner quotes doubled, for SQL text.
String QuoteName(const String& name);

// ---- the engine ----

// One open database. Every TDatabase on the same one shares it, so the
// cursors of one program never lock each other out.
//
// The connection is shared across threads and guarded by a lock of its own:
// each call takes it, and a run of calls that reads a whole result holds it
// once (TStorageLock) instead of once per row and value.
class TStorageDatabase {
public:
    TStorageDatabase() = default;
    virtual ~TStorageDatabase() = default;
    TStorageDatabase(const TStorageDatabase&) = delete;
    TStorageDatabase& operator=(const TStorageDatabase&) = delete;

    // Which database this is, the same for every connection to it (a file
    // name, or a server's database without its password).
    virtual const String& Identity() const = 0;

    // Raises EDBEngineError "Invalid SQL statement." with the engine's reason.
    virtual std::unique_ptr<TStorageStatement> Prepare(const String& sql) = 0;
    // Runs statements without results; raises the engine error of a failure.
    virtual void Exec(const String& sql) = 0;
    // Rows the last statement changed.
    virtual Integer Changes() const = 0;
    // Rows changed through this connection since it opened, and one more for
    // each rollback: values read before it no longer show the database when
    // this has moved.
    virtual Int64 TotalChanges() const = 0;
    // The statement that begins a transaction; `repeatableRead` asks that
    // rows it read stay as they were until it ends.
    virtual String BeginTransactionSql(bool repeatableRead) const = 0;
    // Ends the open transaction, undoing its writes.
    virtual void Rollback() = 0;
    // A transaction is open on the connection.
    virtual bool InTransaction() const = 0;
    // Makes committed changes durable in the database's own files where the
    // engine keeps them apart (a write-ahead log); nothing elsewhere.
    virtual void Checkpoint() = 0;

    // The stored name of the table `name` matches in any letter case, with
    // or without a ".db" extension or a folder before it; "" when there is none.
    virtual String FindTableName(const String& name) = 0;
    virtual std::vector<TColumnInfo> TableColumns(const String& table) = 0;
    // The primary key first (when the table has one), then the other indexes by name.
    virtual std::vector<TIndexInfo> TableIndexes(const String& table) = 0;
    // Creates the table with its indexes, all or nothing.
    virtual void CreateTable(const TTableDesign& design) = 0;
    // Triggers may change what a write stores.
    virtual bool HasTriggers(const String& table) = 0;
    // Whether the table's only key column, `column`, is the row id itself.
    virtual bool KeyIsRowId(const TColumnInfo& column) const = 0;
    // Whether a column of declared type `declType` stores a field of kind
    // `type` as StoredValue says.
    virtual bool StoresAsBound(TFieldType type, const String& declType) const = 0;
    // `column` (quoted) as ordered and compared without letter case.
    virtual String CaseInsensitive(const String& column) const = 0;
    // `column` (quoted) matched against a pattern, letter case counting.
    // `likePattern` is written as LIKE writes it: % stands for any run of
    // characters, _ for any one, and a character after \ for itself. `bind`
    // keeps the text the engine matches against and answers its placeholder.
    using TPatternBinder = std::function<String(const String& pattern)>;
    virtual String CaseSensitiveLike(const String& column, const String& likePattern,
                                     const TPatternBinder& bind) const = 0;
    // `text` (SQL) as compared and ordered in the locale's order: as
    // AnsiCompareStr compares texts, or AnsiCompareText (`caseInsensitive`);
    // "" where the engine cannot.
    virtual String LocaleCollated(const String& text, bool caseInsensitive) const = 0;
    // `text` (SQL) in lower case, as AnsiLowerCase writes it.
    virtual String LocaleLower(const String& text) const = 0;
    // `value` (SQL), a date or time stored as a field of kind `type` stores
    // it (a parameter bound as ftDateTime), as a value that compares with
    // another of these as the TDateTime values they read as compare.
    virtual String DateTimeValue(const String& value, TFieldType type) const = 0;
    // The whole number `part` ("YEAR", "MONTH", "DAY", "HOUR", "MINUTE" or
    // "SECOND") of the date or time `value` (SQL); seconds without their fraction.
    virtual String DatePart(const String& part, const String& value) const = 0;
    // What ends a SELECT that reads a row about to be written, so that no
    // one else writes it first ("" where a write locks the whole database).
    virtual String LockRowsClause() const = 0;
    // What follows a column in ORDER BY to sort it so, NULL first when
    // ascending. A column that holds no NULL (`notNull`) may leave out what
    // only orders NULL, so that an index the engine sorts otherwise serves.
    virtual String OrderDirection(bool descending, bool notNull) const = 0;

    // A result left open on the connection, until RemoveOpenResult (or its ReadRest).
    void AddOpenResult(TOpenResult& result);
    void RemoveOpenResult(TOpenResult& result);

protected:
    // Has every open result read its rest: called before a write by an
    // engine whose open statements would see it.
    void ReadOpenResults();
    // The lock every use of the connection holds; recursive, so that a call
    // made while a run of calls holds it (TStorageLock) only re-enters it.
    std::recursive_mutex& Lock() const { return FLock; }

private:
    friend class TStorageLock;
    friend class TStorageSavepoint;
    virtual void BeginSavepoint() = 0;
    virtual void ReleaseSavepoint() = 0;
    // Undoes and leaves the savepoint; called while unwinding, so it throws nothing.
    virtual void RollbackSavepoint() noexcept = 0;

    mutable std::recursive_mutex FLock;
    std::vector<TOpenResult*> FOpenResults;
};

// Holds the connection's lock over a run of calls (a whole read or write).
// The calls given it take no lock of their own; the others only re-enter it.
class TStorageLock {
public:
    explicit TStorageLock(const TStorageDatabase& database) : FGuard(database.FLock) {}
    TStorageLock(const TStorageLock&) = delete;
    TStorageLock& operator=(const TStorageLock&) = delete;

private:
    std::lock_guard<std::recursive_mutex> FGuard;
};

// A prepared statement. Parameters count from 1, result columns from 0.
class TStorageStatement {
public:
    explicit TStorageStatement(TStorageDatabase& database) : FDatabase(database) {}
    virtual ~TStorageStatement() = default;
    TStorageStatement(const TStorageStatement&) = delete;
    TStorageStatement& operator=(const TStorageStatement&) = delete;

    TStorageDatabase& Database() const { return FDatabase; }

    // `value` stored as a field of kind `type` stores it; ftUnknown stores it
    // as the Variant's own type. Text and bytes are kept by the statement
    // until the parameter is bound again, so the library need not copy them.
    virtual void Bind(Integer index, const Variant& value, TFieldType type) = 0;
    // True with a row to read, false when done. Failures raise the engine
    // error (key violations as "Key violation.").
    bool Step() {
        const TStorageLock lock(FDatabase);
        return Step(lock);
    }
    // The same for a caller that holds the connection's lock over a run of
    // steps and reads (`held`).
    virtual bool Step(const TStorageLock& held) = 0;
    // Ready to run again; bindings stay.
    virtual void Reset() = 0;

    virtual Integer ColumnCount() const = 0;
    virtual String ColumnName(Integer col) const = 0;
    Int64 ColumnInt64(Integer col) const {
        const TStorageLock lock(FDatabase);
        return ColumnInt64(col, lock);
    }
    virtual Int64 ColumnInt64(Integer col, const TStorageLock& held) const = 0;
    // The value read as a field of kind `type`; ftUnknown reads the stored
    // value as it is. Raises EDBEngineError "Invalid stored value." for text
    // that is no date or time of the kind.
    Variant Column(Integer col, TFieldType type) const {
        // The value is read in place, so under the lock until it is copied.
        const TStorageLock lock(FDatabase);
        return Column(col, type, lock);
    }
    // The same for a caller that holds the connection's lock over a run of
    // reads (`held`), which then is not taken again for each value.
    Variant Column(Integer col, TFieldType type, const TStorageLock& held) const {
        return MakeVariant(ColumnView(col, type, held));
    }
    // The same value seen in place: its text lives until the statement
    // steps or resets.
    virtual TValueView ColumnView(Integer col, TFieldType type, const TStorageLock& held) const = 0;
    // The views of `count` columns from `first` on, read as fields of the
    // kinds `types`, into `to`: one call for a row read whole.
    virtual void ColumnViews(Integer first, const TFieldType* types, size_t count, TValueView* to,
                             const TStorageLock& held) const = 0;
    // The same columns appended to `kept` (of `count` values a row) as its
    // new last row; false, and nothing added, when a value cannot be kept
    // there (TKeptRows::AppendRow). Raises as ColumnView, adding nothing.
    virtual bool AppendColumns(Integer first, const TFieldType* types, size_t count, TKeptRows& kept,
                               const TStorageLock& held) const;
    // Steps through the rows left, each its row id first, then a value per
    // kind of `types` (with `rowIdColumn` >= 0 that column is the row id and
    // comes first in its place): their ids into `ids`, their values into
    // `kept` while they stay under `maxKeptBytes`. An engine gives its own
    // steps and reads to ReadKeptRowsWith, so that each row costs no virtual call.
    virtual void ReadKeptRows(const TFieldType* types, size_t width, Integer rowIdColumn, std::vector<Int64>& ids,
                              TKeptRows& kept, size_t maxKeptBytes, const TStorageLock& held);

private:
    TStorageDatabase& FDatabase;
    // The views AppendColumns reads a row into, kept from row to row.
    mutable std::vector<TValueView> FRowViews;
};

// Called with every row a statement of any engine steps to, while set: a
// test counts with it the rows an operation reads. Set it while no
// statement runs.
using TRowStepHook = std::function<void()>;
void SetRowStepHook(TRowStepHook hook);
// Tells the hook of a row stepped to; the engines call it.
void NoteRowStep();
// The hook while one is set, else null: an engine stepping through many
// rows asks once and calls it for each.
const TRowStepHook* RowStepHookSet();

// Writes inside a savepoint: everything or nothing. Outside a transaction it
// is a transaction of its own. Rolled back unless Release is called.
class TStorageSavepoint {
public:
    explicit TStorageSavepoint(TStorageDatabase& database) : FDatabase(database) { FDatabase.BeginSavepoint(); }
    ~TStorageSavepoint() {
        if (FActive) FDatabase.RollbackSavepoint();
    }
    TStorageSavepoint(const TStorageSavepoint&) = delete;
    TStorageSavepoint& operator=(const TStorageSavepoint&) = delete;
    void Release() {
        FDatabase.ReleaseSavepoint();
        FActive = false;
    }

private:
    TStorageDatabase& FDatabase;
    bool FActive = true;
};
