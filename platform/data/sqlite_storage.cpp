#include "platform/data/sqlite_storage.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>

#include "platform/data/engine_errors.h"
#include "platform/data/kept_rows.h"
#include "platform/data/kept_rows_reader.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

namespace {

// SQLite's reasons begin in lower case; shown under the engine's own message
// they read as a sentence of their own.
String Sentence(String reason) {
    if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z') reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
    return reason;
}

// SQL's UPPER and LOWER over the whole of Unicode, as the locale-aware string
// routines map case, instead of SQLite's ASCII-only ones.
void CaseFunction(sqlite3_context* context, int argc, sqlite3_value** argv, bool upper) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const String source(text ? text : "", static_cast<size_t>(sqlite3_value_bytes(argv[0])));
    const String result = upper ? AnsiUpperCase(source) : AnsiLowerCase(source);
    sqlite3_result_text(context, result.data(), static_cast<int>(result.size()), SQLITE_TRANSIENT);
}

void UpperFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    CaseFunction(context, argc, argv, true);
}
void LowerFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    CaseFunction(context, argc, argv, false);
}

// The collations that order texts as the locale does, letter case counting
// (LocaleCollated) or not.
constexpr char LocaleCollation[] = "qz_locale";
constexpr char LocaleNoCaseCollation[] = "qz_locale_nocase";

int CollateLocale(void* caseInsensitive, int sizeA, const void* a, int sizeB, const void* b) {
    const String textA(static_cast<const char*>(a), static_cast<size_t>(sizeA));
    const String textB(static_cast<const char*>(b), static_cast<size_t>(sizeB));
    return caseInsensitive ? AnsiCompareText(textA, textB) : AnsiCompareStr(textA, textB);
}

// qz_datetime(value): a stored date or time as the TDateTime a field reads
// it as (a number as itself), NULL for anything else.
void DateTimeFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    sqlite3_value* value = argv[0];
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: sqlite3_result_double(context, sqlite3_value_double(value)); return;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            TDateTime result = 0;
            if (StorageToDateTime(std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(value))), result)) {
                sqlite3_result_double(context, result);
                return;
            }
            break;
        }
        default: break;
    }
    sqlite3_result_null(context);
}

std::mutex& RegistryLock() {
    static std::mutex lock;
    return lock;
}

std::map<String, std::weak_ptr<TSQLiteDatabase>>& OpenDatabases() {
    static std::map<String, std::weak_ptr<TSQLiteDatabase>> databases;
    return databases;
}

// Null or Empty, also through a reference; a value of its own type answers
// without a call (every value a record writes is asked).
bool IsBlank(const Variant& value) {
    const TVarType held = value.VType();
    if (held == varNull || held == varEmpty) return true;
    return held == (varByRef | varVariant) && (VarIsNull(value) || VarIsEmpty(value));
}

// The table file is kept in write-ahead mode, which SQLite reads only with
// its shared-memory file beside it, made on first use. Where none is there
// and this program may not make one, no writer has the file open (a writer
// would have made it): the file is read as it stands.
String ReadOnlyUri(const String& fileName, bool folderWritable) {
    String uri = "file:";
    for (const char c : fileName) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char Digits[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += Digits[byte >> 4];
            uri += Digits[byte & 0xF];
        } else {
            uri += c;
        }
    }
    std::error_code ec;
    if (!folderWritable && !std::filesystem::exists(fileName + "-shm", ec)) uri += "?immutable=1";
    return uri;
}

}  // namespace

// ---- TSQLiteDatabase ----

TSQLiteDatabase::TSQLiteDatabase(sqlite3* handle, String folder, String fileName)
    : FHandle(handle), FFolder(std::move(folder)), FFileName(std::move(fileName)) {}

TSQLiteDatabase::~TSQLiteDatabase() {
    sqlite3_finalize(FSavepointBegin);
    sqlite3_finalize(FSavepointRelease);
    sqlite3_finalize(FSchemaVersion);
    sqlite3_close_v2(FHandle);
}

void TSQLiteDatabase::RunPrepared(sqlite3_stmt*& statement, const char* sql) {
    const std::lock_guard guard(Lock());
    if (!statement) {
        const int rc = sqlite3_prepare_v2(FHandle, sql, -1, &statement, nullptr);
        if (rc != SQLITE_OK) RaiseError(rc);
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        sqlite3_reset(statement);
        return;
    }
    // The reason must be read before the reset.
    TScopeFail undo([&] { sqlite3_reset(statement); });
    RaiseError(rc);
}

std::shared_ptr<TSQLiteDatabase> TSQLiteDatabase::Open(const String& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path = fs::weakly_canonical(fs::absolute(fs::path(folder), ec), ec);
    if (folder.empty() || ec || !fs::is_directory(path, ec)) DBEngineError(eeFolderNotFound, "Folder: " + folder);
    const String key = path.string();

    std::lock_guard<std::mutex> guard(RegistryLock());
    auto& databases = OpenDatabases();
    if (auto it = databases.find(key); it != databases.end()) {
        if (auto existing = it->second.lock()) return existing;
    }
    const String fileName = (path / TableFileName).string();
    // Tables on a folder or medium that cannot be written are still read;
    // only a write then fails, as on a table that is read only.
    const bool folderWritable = ::access(path.c_str(), W_OK) == 0;
    const bool writable = folderWritable && (!fs::exists(fileName, ec) || ::access(fileName.c_str(), W_OK) == 0);
    sqlite3* handle = nullptr;
    // SQLite's own lock per call is left out: FLock guards the connection.
    int rc = writable ? sqlite3_open_v2(fileName.c_str(), &handle,
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
                      : sqlite3_open_v2(ReadOnlyUri(fileName, folderWritable).c_str(), &handle,
                                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const String reason = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close_v2(handle);
        throw EDBEngineError({TDBError(eeCannotOpen, EngineErrorMessage(eeCannotOpen), rc),
                              TDBError(eeCannotOpen, "File: " + fileName, rc),
                              TDBError(eeCannotOpen, Sentence(reason), rc)});
    }
    std::shared_ptr<TSQLiteDatabase> database(new TSQLiteDatabase(handle, key, fileName));
    sqlite3_extended_result_codes(handle, 1);
    // Another program may be writing; wait a while before calling the file locked.
    sqlite3_busy_timeout(handle, 5000);
    sqlite3_create_function(handle, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, UpperFunction, nullptr,
                            nullptr);
    sqlite3_create_function(handle, "lower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, LowerFunction, nullptr,
                            nullptr);
    static int caseInsensitive = 1;
    sqlite3_create_collation(handle, LocaleCollation, SQLITE_UTF8, nullptr, CollateLocale);
    sqlite3_create_collation(handle, LocaleNoCaseCollation, SQLITE_UTF8, &caseInsensitive, CollateLocale);
    sqlite3_create_function(handle, "qz_datetime", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, DateTimeFunction,
                            nullptr, nullptr);
    // Readers then never block the writer, and a flush has a meaning of its
    // own: moving the log into the table file.
    if (writable) database->Exec("PRAGMA journal_mode=WAL");
    // LIKE compares letter case as the other comparisons do.
    database->Exec("PRAGMA case_sensitive_like=ON");
    databases[key] = database;
    return database;
}

std::unique_ptr<TStorageStatement> TSQLiteDatabase::Prepare(const String& sql) {
    return std::make_unique<TSQLiteStatement>(*this, sql);
}

void TSQLiteDatabase::Exec(const String& sql) {
    const std::lock_guard guard(Lock());
    const char* next = sql.c_str();
    const char* const end = next + sql.size();
    while (next < end) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(FHandle, next, static_cast<int>(end - next), &statement, &next);
        if (rc != SQLITE_OK) RaiseError(rc);
        // Space or a comment after the last statement.
        if (!statement) break;
        TScopeExit finalize([&] { sqlite3_finalize(statement); });
        if (!sqlite3_stmt_readonly(statement)) ReadOpenResults();
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {}
        if (rc != SQLITE_DONE) RaiseError(rc);
    }
}

// These read counters SQLite reads without its own lock, so they take none either.
Int64 TSQLiteDatabase::LastInsertRowId() const { return sqlite3_last_insert_rowid(FHandle); }
Integer TSQLiteDatabase::Changes() const { return sqlite3_changes(FHandle); }
Int64 TSQLiteDatabase::TotalChanges() const { return sqlite3_total_changes64(FHandle) + FRollbacks; }

void TSQLiteDatabase::Rollback() {
    // Counted first: a rollback that fails may still have undone writes.
    ++FRollbacks;
    Exec("ROLLBACK");
}
bool TSQLiteDatabase::InTransaction() const { return sqlite3_get_autocommit(FHandle) == 0; }

void TSQLiteDatabase::Checkpoint() {
    const std::lock_guard guard(Lock());
    int rc = sqlite3_wal_checkpoint_v2(FHandle, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) RaiseError(rc);
}

namespace {

// The columns SQLite names in a failed key's reason: "UNIQUE constraint
// failed: t.a, t.b" gives a and b; an index on expressions gives none.
std::vector<String> ConstraintColumns(const String& reason) {
    std::vector<String> names;
    const size_t colon = reason.find(": ");
    if (colon == String::npos) return names;
    for (size_t at = colon + 2; at < reason.size();) {
        size_t end = reason.find(", ", at);
        if (end == String::npos) end = reason.size();
        const String item = reason.substr(at, end - at);
        const size_t dot = item.find('.');
        if (dot == String::npos || item.compare(0, 6, "index ") == 0) return {};
        if (item.substr(dot + 1) != "rowid") names.push_back(item.substr(dot + 1));
        at = end + 2;
    }
    return names;
}

}  // namespace

void TSQLiteDatabase::RaiseError(int rc, const String& detail) const {
    // Callers hold the lock since the call that failed, so the reason is its own.
    const std::lock_guard guard(Lock());
    const String reason = sqlite3_errmsg(FHandle);
    Word code;
    bool showReason = true;
    switch (rc) {
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_ROWID:
            code = eeKeyViolation;
            showReason = false;
            break;
        case SQLITE_CONSTRAINT_NOTNULL: code = eeRequiredValue; break;
        case SQLITE_CONSTRAINT_CHECK: code = eeCheckFailed; break;
        default:
            switch (rc & 0xFF) {
                case SQLITE_BUSY:
                case SQLITE_LOCKED: code = eeDatabaseLocked; break;
                case SQLITE_CANTOPEN: code = eeCannotOpen; break;
                case SQLITE_READONLY: code = eeTableReadOnly; break;
                case SQLITE_CONSTRAINT: code = eeCheckFailed; break;
                case SQLITE_ERROR: code = eeSQLError; break;
                default: code = eeFileError; break;
            }
    }
    std::vector<TDBError> errors{TDBError(code, EngineErrorMessage(code), rc)};
    if (!detail.empty()) errors.emplace_back(code, detail, rc);
    // Where the fault lies in the file itself (damaged, not a table file,
    // not writable), the user is told which file it is.
    if (code == eeFileError || code == eeCannotOpen || code == eeTableReadOnly)
        errors.emplace_back(code, "File: " + FFileName, rc);
    if (showReason) errors.emplace_back(code, Sentence(reason), rc);
    if (code == eeKeyViolation)
        if (const std::vector<String> columns = ConstraintColumns(reason); !columns.empty())
            errors.push_back(FieldsError(code, columns, rc));
    throw EDBEngineError(std::move(errors));
}

namespace {

[[noreturn]] void RaiseInvalidStoredValue(sqlite3_stmt* handle, Integer col, std::string_view stored) {
    const char* name = sqlite3_column_name(handle, col);
    DBEngineError(eeInvalidValue, Format("Field '%s': '%s'", {name ? name : "", String(stored)}));
}

// How a column's values are read, told once from its field kind: a window
// of rows then picks each value's reading by one small code instead of by
// the kind.
enum class TColumnRead : unsigned char { Text, Stored, Int64, Integer, Boolean, Real, Currency, DateTime, Bytes };

// A column of a row read whole and how it is read: the row's loop then
// finds each column where it finds its reading.
struct TColumnReadAt {
    Integer Column;
    TColumnRead Read;
};

TColumnRead ReadOfKind(TFieldType type) {
    // Text kinds read blobs and numbers the same way (numbers as their text).
    if (IsTextFieldKind(type)) return TColumnRead::Text;
    switch (type) {
        case ftUnknown: return TColumnRead::Stored;
        case ftLargeint: return TColumnRead::Int64;
        // Whole, so that a row id read as an Integer field stays the row id.
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc: return TColumnRead::Integer;
        case ftBoolean: return TColumnRead::Boolean;
        case ftFloat:
        case ftCurrency: return TColumnRead::Real;
        case ftBCD:
        case ftFMTBcd: return TColumnRead::Currency;
        case ftDate:
        case ftTime:
        case ftDateTime:
        case ftTimeStamp: return TColumnRead::DateTime;
        default: return TColumnRead::Bytes;
    }
}

// The size of a value's bytes, never negative: told so, the compiler
// drops a kept cell's check for a text longer than a cell holds.
size_t SizeOfValue(sqlite3_value* value) { return static_cast<unsigned>(sqlite3_value_bytes(value)); }

// The bytes of a value that is not Null, seen in place.
TValueView BytesOfValue(sqlite3_value* value) {
    const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
    return data ? TValueView::String(data, SizeOfValue(value)) : TValueView::String("", 0);
}

// A column of the current row seen as `at` reads it, its dates read
// through `dates`. Always inline: a row read whole goes through it for
// every value. `at` is read again where its column is reported: the
// column then takes no place of its own while the value is read.
[[gnu::always_inline]] inline TValueView ViewOfColumn(sqlite3_stmt* handle, const TColumnReadAt& at,
                                                      TStoredDateReader& dates) {
    const TColumnRead read = at.Read;
    sqlite3_value* value = sqlite3_column_value(handle, at.Column);
    // Text read as bytes needs no copy with a terminating zero.
    if (read == TColumnRead::Text) {
        // Only Null and an empty value come without bytes, so only then is the kind asked.
        if (const auto* data = static_cast<const char*>(sqlite3_value_blob(value)))
            return TValueView::String(data, SizeOfValue(value));
        return sqlite3_value_type(value) == SQLITE_NULL ? TValueView::Null() : TValueView::String("", 0);
    }
    // A number read as one needs no kind either: only Null also reads as 0.
    switch (read) {
        case TColumnRead::Int64:
        case TColumnRead::Integer: {
            const Int64 number = sqlite3_value_int64(value);
            if (number == 0 && sqlite3_value_type(value) == SQLITE_NULL) return TValueView::Null();
            return TValueView::Ordinal(read == TColumnRead::Int64 ? varInt64 : varInteger, number);
        }
        case TColumnRead::Real: {
            const double number = sqlite3_value_double(value);
            if (number == 0 && sqlite3_value_type(value) == SQLITE_NULL) return TValueView::Null();
            return TValueView::Real(varDouble, number);
        }
        default: break;
    }
    const int storage = sqlite3_value_type(value);
    if (storage == SQLITE_NULL) return TValueView::Null();
    switch (read) {
        case TColumnRead::Stored:
            switch (storage) {
                case SQLITE_INTEGER: {
                    const Int64 v = sqlite3_value_int64(value);
                    return TValueView::Ordinal(v >= INT32_MIN && v <= INT32_MAX ? varInteger : varInt64, v);
                }
                case SQLITE_FLOAT: return TValueView::Real(varDouble, sqlite3_value_double(value));
                default: return BytesOfValue(value);
            }
        case TColumnRead::Boolean: return TValueView::Ordinal(varBoolean, sqlite3_value_int64(value) != 0 ? -1 : 0);
        case TColumnRead::Currency:
            return TValueView::Ordinal(varCurrency, Currency(sqlite3_value_double(value)).Raw());
        case TColumnRead::DateTime: {
            if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
                return TValueView::Real(varDate, sqlite3_value_double(value));
            // Seen in place: every date of every row read comes here.
            const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
            const std::string_view stored = data ? std::string_view(data, SizeOfValue(value)) : std::string_view();
            TDateTime result = 0;
            if (!dates.Read(stored, result)) RaiseInvalidStoredValue(handle, at.Column, stored);
            return TValueView::Real(varDate, result);
        }
        case TColumnRead::Bytes: return BytesOfValue(value);
        case TColumnRead::Text:
        case TColumnRead::Int64:
        case TColumnRead::Integer:
        case TColumnRead::Real: break;  // read above
    }
    // Told so, the compiler picks a reading without checking it is one.
    __builtin_unreachable();
}

// Appends the current row's columns as `reads` read them to `kept` as its
// new last row (TStorageStatement::AppendColumns); `idRead` tells whether
// the row's value `idColumn` (of the ones read) is a whole number, then in
// `id`. Always inline: reading a window of rows appends every row through this.
[[gnu::always_inline]] inline bool AppendRow(sqlite3_stmt* handle, const TColumnReadAt* reads, const TColumnReadAt* end,
                                             TKeptRows& kept, TStoredDateReader& dates, size_t idColumn, Int64& id,
                                             bool& idRead) {
    // Each value goes straight from the statement into its cell.
    TKeptRows::TAppender row(kept);
    for (const TColumnReadAt* read = reads; read != end; ++read)
        if (!row.Add(ViewOfColumn(handle, *read, dates))) return false;
    row.Keep();
    idRead = idColumn < static_cast<size_t>(end - reads) && row.WholeNumber(idColumn, id);
    return true;
}

// The readings of columns of kinds `types`, the columns from `first` on.
std::vector<TColumnReadAt> ReadsOfKinds(const TFieldType* types, size_t count, Integer first) {
    std::vector<TColumnReadAt> reads(count);
    for (size_t c = 0; c < count; ++c) reads[c] = {first + static_cast<Integer>(c), ReadOfKind(types[c])};
    return reads;
}

}  // namespace

// ---- TSQLiteStatement ----

TSQLiteStatement::TSQLiteStatement(TSQLiteDatabase& database, const String& sql)
    : TStorageStatement(database), FDatabase(database) {
    const std::lock_guard guard(database.Lock());
    int rc = sqlite3_prepare_v2(database.FHandle, sql.c_str(), static_cast<int>(sql.size()), &FHandle, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(FHandle);
        FHandle = nullptr;
        database.RaiseError(rc);
    }
    if (!FHandle) DBEngineError(eeSQLError, "Empty statement");
    FBound.resize(static_cast<size_t>(sqlite3_bind_parameter_count(FHandle)));
    FWrites = sqlite3_stmt_readonly(FHandle) == 0;
}

TSQLiteStatement::~TSQLiteStatement() {
    const std::lock_guard guard(FDatabase.Lock());
    sqlite3_finalize(FHandle);
}

void TSQLiteStatement::Bind(Integer index, const Variant& value, TFieldType type) {
    const std::lock_guard guard(FDatabase.Lock());
    // A parameter the statement does not have gets the library's own error.
    if (index < 1 || static_cast<size_t>(index) > FBound.size() || IsBlank(value)) {
        const int rc = sqlite3_bind_null(FHandle, index);
        if (rc != SQLITE_OK) FDatabase.RaiseError(rc);
        return;
    }
    String& kept = FBound[static_cast<size_t>(index - 1)];
    int rc;
    switch (type) {
        case ftUnknown: {
            const TVarType vt = VarType(value) & varTypeMask;
            if (vt == varBoolean) {
                rc = sqlite3_bind_int(FHandle, index, value.AsBoolean() ? 1 : 0);
            } else if (VarIsOrdinal(value)) {
                rc = sqlite3_bind_int64(FHandle, index, value.AsInt64());
            } else if (VarIsFloat(value)) {
                rc = sqlite3_bind_double(FHandle, index, value.AsDouble());
            } else {
                if (vt == varDate) AssignDateTimeStorage(kept, value.AsDateTime(), ftDateTime);
                else kept = value.AsString();
                rc = BindKept(index, false);
            }
            break;
        }
        case ftString:
        case ftFixedChar:
        case ftWideString:
        case ftMemo:
        case ftFmtMemo:
            kept = value.AsString();
            rc = BindKept(index, false);
            break;
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftLargeint: rc = sqlite3_bind_int64(FHandle, index, value.AsInt64()); break;
        case ftBoolean: rc = sqlite3_bind_int(FHandle, index, value.AsBoolean() ? 1 : 0); break;
        case ftFloat:
        case ftCurrency: rc = sqlite3_bind_double(FHandle, index, value.AsDouble()); break;
        case ftBCD:
        case ftFMTBcd: rc = sqlite3_bind_double(FHandle, index, static_cast<double>(value.AsCurrency())); break;
        case ftDate:
        case ftTime:
        case ftDateTime:
        case ftTimeStamp:
            AssignDateTimeStorage(kept, value.AsDateTime(), type);
            rc = BindKept(index, false);
            break;
        default:
            kept = value.AsString();
            rc = BindKept(index, true);
            break;
    }
    if (rc != SQLITE_OK) FDatabase.RaiseError(rc);
}

int TSQLiteStatement::BindKept(Integer index, bool blob) {
    const String& bytes = FBound[static_cast<size_t>(index - 1)];
    const int size = static_cast<int>(bytes.size());
    return blob ? sqlite3_bind_blob(FHandle, index, bytes.data(), size, SQLITE_STATIC)
                : sqlite3_bind_text(FHandle, index, bytes.data(), size, SQLITE_STATIC);
}

// Always inline: reading a window of rows steps through this for every row.
[[gnu::always_inline]] inline bool TSQLiteStatement::StepRow(bool writes, const TRowStepHook* hook) {
    // A statement left open on this connection may or may not see the write.
    if (writes) FDatabase.ReadOpenResults();
    const int rc = sqlite3_step(FHandle);
    if (rc == SQLITE_ROW) [[likely]] {
        if (hook) (*hook)();
        return true;
    }
    if (rc == SQLITE_DONE) return false;
    RaiseStepError(rc);
}

bool TSQLiteStatement::Step(const TStorageLock&) { return StepRow(FWrites, RowStepHookSet()); }

void TSQLiteStatement::RaiseStepError(int rc) {
    // The reason must be read before the reset that makes the statement usable again.
    TScopeFail undo([&] { sqlite3_reset(FHandle); });
    FDatabase.RaiseError(rc);
}

void TSQLiteStatement::Reset() {
    const std::lock_guard guard(FDatabase.Lock());
    sqlite3_reset(FHandle);
}

Integer TSQLiteStatement::ColumnCount() const {
    const std::lock_guard guard(FDatabase.Lock());
    return sqlite3_column_count(FHandle);
}

String TSQLiteStatement::ColumnName(Integer col) const {
    const std::lock_guard guard(FDatabase.Lock());
    const char* name = sqlite3_column_name(FHandle, col);
    return name ? name : "";
}

Int64 TSQLiteStatement::ColumnInt64(Integer col, const TStorageLock&) const {
    return sqlite3_column_int64(FHandle, col);
}

TValueView TSQLiteStatement::ColumnView(Integer col, TFieldType type, const TStorageLock&) const {
    return ViewOfColumn(FHandle, {col, ReadOfKind(type)}, FDates);
}

void TSQLiteStatement::ColumnViews(Integer first, const TFieldType* types, size_t count, TValueView* to,
                                   const TStorageLock&) const {
    for (size_t c = 0; c < count; ++c)
        to[c] = ViewOfColumn(FHandle, {first + static_cast<Integer>(c), ReadOfKind(types[c])}, FDates);
}

bool TSQLiteStatement::AppendColumns(Integer first, const TFieldType* types, size_t count, TKeptRows& kept,
                                     const TStorageLock&) const {
    const std::vector<TColumnReadAt> reads = ReadsOfKinds(types, count, first);
    Int64 id = 0;
    bool idRead = false;
    return AppendRow(FHandle, reads.data(), reads.data() + count, kept, FDates, count, id, idRead);
}

void TSQLiteStatement::ReadKeptRows(const TFieldType* types, size_t width, Integer rowIdColumn, std::vector<Int64>& ids,
                                    TKeptRows& kept, size_t maxKeptBytes, const TStorageLock&) {
    const std::vector<TColumnReadAt> reads = ReadsOfKinds(types, width, FirstValueColumn(rowIdColumn));
    sqlite3_stmt* const handle = FHandle;
    // Set only while no statement runs, so the same for every row.
    const TRowStepHook* hook = RowStepHookSet();
    const auto readWith = [&](auto step) {
        ReadKeptRowsWith(
            step,
            [&, begin = reads.data(), end = reads.data() + width](Integer, size_t idColumn, Int64& id, bool& idRead) {
                return AppendRow(handle, begin, end, kept, FDates, idColumn, id, idRead);
            },
            [&](Integer col) { return sqlite3_column_int64(handle, col); }, width, rowIdColumn, ids, kept,
            maxKeptBytes);
    };
    // Mostly the statement writes nothing and no hook is set: its rows are
    // then stepped with nothing else to ask.
    if (!FWrites && !hook) readWith([&] { return StepRow(false, nullptr); });
    else readWith([&] { return StepRow(FWrites, hook); });
}

// ---- savepoints ----

void TSQLiteDatabase::BeginSavepoint() { RunPrepared(FSavepointBegin, "SAVEPOINT qz_write"); }

void TSQLiteDatabase::ReleaseSavepoint() { RunPrepared(FSavepointRelease, "RELEASE qz_write"); }

void TSQLiteDatabase::RollbackSavepoint() noexcept {
    // A failure here leaves nothing better to do.
    ++FRollbacks;
    const std::lock_guard guard(Lock());
    sqlite3_exec(FHandle, "ROLLBACK TO qz_write; RELEASE qz_write", nullptr, nullptr, nullptr);
}

// ---- engine specifics ----

bool TSQLiteDatabase::StoresAsBound(TFieldType type, const String& declType) const {
    if (!IsTextFieldKind(type)) return true;
    // SQLite's affinity rules: INT first, then text, then untyped or blob.
    const String decl = UpperCase(declType);
    if (decl.find("INT") != String::npos) return false;
    if (decl.find("CHAR") != String::npos || decl.find("CLOB") != String::npos || decl.find("TEXT") != String::npos)
        return true;
    return Trim(decl).empty() || decl.find("BLOB") != String::npos;
}

TKeptCatalogue* TSQLiteDatabase::CurrentCatalogue() {
    if (InTransaction()) return nullptr;
    // The catalogue's version moves with every change of it, whichever
    // connection makes it; reading it costs a step of a statement kept prepared.
    if (!FSchemaVersion &&
        sqlite3_prepare_v2(FHandle, "PRAGMA schema_version", -1, &FSchemaVersion, nullptr) != SQLITE_OK)
        return nullptr;
    const bool read = sqlite3_step(FSchemaVersion) == SQLITE_ROW;
    const Int64 version = read ? sqlite3_column_int64(FSchemaVersion, 0) : -1;
    sqlite3_reset(FSchemaVersion);
    if (!read) return nullptr;
    FCatalogue.Check(version);
    return &FCatalogue;
}

String TSQLiteDatabase::FindTableName(const String& name) {
    const String bare = BareTableName(name);
    if (bare.empty()) return {};
    const std::lock_guard guard(Lock());
    TKeptCatalogue* kept = CurrentCatalogue();
    if (kept)
        if (const auto found = kept->TableNames.find(bare); found != kept->TableNames.end()) return found->second;
    TSQLiteStatement stmt(*this,
                          "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE "
                          "AND substr(name, 1, 7) <> 'sqlite_'");
    stmt.Bind(1, bare, ftString);
    String stored = stmt.Step() ? stmt.Column(0, ftString).AsString() : String();
    if (kept) kept->TableNames.emplace(bare, stored);
    return stored;
}

std::vector<TColumnInfo> TSQLiteDatabase::TableColumns(const String& table) {
    const std::lock_guard guard(Lock());
    TKeptCatalogue* kept = CurrentCatalogue();
    if (!kept) return ReadTableColumns(table);
    auto found = kept->Columns.find(table);
    if (found == kept->Columns.end()) found = kept->Columns.emplace(table, ReadTableColumns(table)).first;
    return found->second;
}

std::vector<TColumnInfo> TSQLiteDatabase::ReadTableColumns(const String& table) {
    TSQLiteStatement stmt(*this, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)");
    stmt.Bind(1, table, ftString);
    std::vector<TColumnInfo> columns;
    while (stmt.Step()) {
        TColumnInfo c;
        c.Name = stmt.Column(0, ftString).AsString();
        c.DeclType = stmt.Column(1, ftString).AsString();
        c.NotNull = stmt.ColumnInt64(2) != 0;
        c.PrimaryKeyPart = static_cast<Integer>(stmt.ColumnInt64(3));
        columns.push_back(std::move(c));
    }
    return columns;
}

std::vector<TIndexColumn> TSQLiteDatabase::IndexColumns(const String& indexName) {
    TSQLiteStatement stmt(*this,
                          "SELECT name, \"desc\", coll FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno");
    stmt.Bind(1, indexName, ftString);
    std::vector<TIndexColumn> columns;
    while (stmt.Step()) {
        TIndexColumn c;
        c.Name = stmt.Column(0, ftString).AsString();
        c.Descending = stmt.ColumnInt64(1) != 0;
        c.CaseInsensitive = SameText(stmt.Column(2, ftString).AsString(), "NOCASE");
        columns.push_back(std::move(c));
    }
    return columns;
}

std::vector<TIndexInfo> TSQLiteDatabase::TableIndexes(const String& table) {
    const std::lock_guard guard(Lock());
    TKeptCatalogue* kept = CurrentCatalogue();
    if (!kept) return ReadTableIndexes(table);
    auto found = kept->Indexes.find(table);
    if (found == kept->Indexes.end()) found = kept->Indexes.emplace(table, ReadTableIndexes(table)).first;
    return found->second;
}

std::vector<TIndexInfo> TSQLiteDatabase::ReadTableIndexes(const String& table) {
    std::vector<TIndexInfo> result;
    std::vector<TIndexInfo> secondary;
    bool havePrimary = false;
    {
        TSQLiteStatement stmt(*this, "SELECT name, \"unique\", origin FROM pragma_index_list(?1)");
        stmt.Bind(1, table, ftString);
        while (stmt.Step()) {
            TIndexInfo info;
            info.StorageName = stmt.Column(0, ftString).AsString();
            info.Unique = stmt.ColumnInt64(1) != 0;
            const String origin = stmt.Column(2, ftString).AsString();
            info.Primary = origin == "pk";
            const String prefix = table + ".";
            if (info.Primary) info.Name.clear();
            else if (info.StorageName.size() > prefix.size() &&
                     SameText(info.StorageName.substr(0, prefix.size()), prefix))
                info.Name = info.StorageName.substr(prefix.size());
            else info.Name = info.StorageName;
            info.Columns = IndexColumns(info.StorageName);
            if (info.Primary) {
                havePrimary = true;
                result.insert(result.begin(), std::move(info));
            } else {
                secondary.push_back(std::move(info));
            }
        }
    }
    if (!havePrimary) {
        // A single INTEGER key is the row id itself and has no index of its own.
        std::vector<TColumnInfo> columns = ReadTableColumns(table);
        std::vector<TColumnInfo> keyColumns;
        for (const TColumnInfo& c : columns)
            if (c.PrimaryKeyPart > 0) keyColumns.push_back(c);
        std::sort(keyColumns.begin(), keyColumns.end(),
                  [](const TColumnInfo& a, const TColumnInfo& b) { return a.PrimaryKeyPart < b.PrimaryKeyPart; });
        if (!keyColumns.empty()) {
            TIndexInfo info;
            info.Primary = true;
            info.Unique = true;
            for (const TColumnInfo& c : keyColumns) info.Columns.push_back({c.Name, false, false});
            result.insert(result.begin(), std::move(info));
        }
    }
    std::sort(secondary.begin(), secondary.end(),
              [](const TIndexInfo& a, const TIndexInfo& b) { return CompareText(a.Name, b.Name) < 0; });
    for (TIndexInfo& info : secondary) result.push_back(std::move(info));
    return result;
}

bool TSQLiteDatabase::HasTriggers(const String& table) {
    const std::lock_guard guard(Lock());
    TKeptCatalogue* kept = CurrentCatalogue();
    if (kept)
        if (const auto found = kept->Triggers.find(table); found != kept->Triggers.end()) return found->second;
    TSQLiteStatement stmt(*this, "SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE");
    stmt.Bind(1, table, ftString);
    const bool has = stmt.Step();
    if (kept) kept->Triggers.emplace(table, has);
    return has;
}

bool TSQLiteDatabase::KeyIsRowId(const TColumnInfo& column) const { return SameText(Trim(column.DeclType), "INTEGER"); }

String TSQLiteDatabase::CaseInsensitive(const String& column) const { return column + " COLLATE NOCASE"; }

namespace {

// A LIKE pattern as GLOB writes it, which is how SQLite matches letter case.
String GlobOfLikePattern(const String& likePattern) {
    String glob;
    for (size_t i = 0; i < likePattern.size(); ++i) {
        char c = likePattern[i];
        if (c == '%') {
            glob += '*';
            continue;
        }
        if (c == '_') {
            glob += '?';
            continue;
        }
        if (c == '\\' && i + 1 < likePattern.size()) c = likePattern[++i];
        if (c == '*' || c == '?' || c == '[') glob += String("[") + c + "]";
        else glob += c;
    }
    return glob;
}

}  // namespace

String TSQLiteDatabase::CaseSensitiveLike(const String& column, const String& likePattern,
                                          const TPatternBinder& bind) const {
    return column + " GLOB " + bind(GlobOfLikePattern(likePattern));
}

String TSQLiteDatabase::LocaleCollated(const String& text, bool caseInsensitive) const {
    return text + " COLLATE " + (caseInsensitive ? LocaleNoCaseCollation : LocaleCollation);
}

// The library's lower() is the locale's (LowerFunction).
String TSQLiteDatabase::LocaleLower(const String& text) const { return "lower(" + text + ")"; }

// Every kind is stored as text the function reads as the field does.
String TSQLiteDatabase::DateTimeValue(const String& value, TFieldType) const { return "qz_datetime(" + value + ")"; }

String TSQLiteDatabase::DatePart(const String& part, const String& value) const {
    const String format = part == "YEAR"     ? "%Y"
                          : part == "MONTH"  ? "%m"
                          : part == "DAY"    ? "%d"
                          : part == "HOUR"   ? "%H"
                          : part == "MINUTE" ? "%M"
                                             : "%S";
    return "CAST(strftime('" + format + "', " + value + ") AS INTEGER)";
}

// NULL sorts first already.
String TSQLiteDatabase::OrderDirection(bool descending, bool) const { return descending ? " DESC" : ""; }

void TSQLiteDatabase::CreateTable(const TTableDesign& design) {
    auto indexColumns = [&](const TIndexInfo& index) {
        String list;
        for (const TIndexColumn& c : index.Columns) {
            if (!list.empty()) list += ", ";
            list += c.CaseInsensitive ? CaseInsensitive(QuoteName(c.Name)) : QuoteName(c.Name);
            if (c.Descending) list += " DESC";
        }
        return list;
    };
    String sql = "CREATE TABLE " + QuoteName(design.Name) + " (";
    for (size_t i = 0; i < design.Columns.size(); ++i) {
        const TTableDesign::TColumn& column = design.Columns[i];
        if (i > 0) sql += ", ";
        sql += QuoteName(column.Name) + " " + DeclFromColumnType(column.Type, column.Name);
        if (column.NotNull) sql += " NOT NULL";
    }
    std::vector<String> indexStatements;
    for (const TIndexInfo& index : design.Indexes) {
        if (index.Primary) {
            sql += ", PRIMARY KEY (" + indexColumns(index) + ")";
            continue;
        }
        indexStatements.push_back(String("CREATE ") + (index.Unique ? "UNIQUE " : "") + "INDEX " +
                                  QuoteName(IndexStorageName(design.Name, index.Name)) + " ON " +
                                  QuoteName(design.Name) + " (" + indexColumns(index) + ")");
    }
    sql += ")";
    TStorageSavepoint savepoint(*this);
    Exec(sql);
    for (const String& statement : indexStatements) Exec(statement);
    savepoint.Release();
}
