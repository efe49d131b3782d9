#include "platform/data/sqlite_storage.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/data/engine_errors.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

namespace {

// The day numbers of 0001-01-01 and 9999-12-31, the dates that can be stored.
constexpr double MinStoredDay = -693593;
constexpr double MaxStoredDay = 2958465;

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

std::mutex& RegistryLock() {
    static std::mutex lock;
    return lock;
}

std::map<String, std::weak_ptr<TSQLiteDatabase>>& OpenDatabases() {
    static std::map<String, std::weak_ptr<TSQLiteDatabase>> databases;
    return databases;
}

bool IsIntegerKind(TFieldType type) {
    switch (type) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftLargeint: return true;
        default: return false;
    }
}

bool IsTextKind(TFieldType type) {
    switch (type) {
        case ftString:
        case ftFixedChar:
        case ftWideString:
        case ftMemo:
        case ftFmtMemo: return true;
        default: return false;
    }
}

// Null or Empty, also through a reference; a value of its own type answers
// without a call (every value a record writes is asked).
bool IsBlank(const Variant& value) {
    const TVarType held = value.VType();
    if (held == varNull || held == varEmpty) return true;
    return held == (varByRef | varVariant) && (VarIsNull(value) || VarIsEmpty(value));
}

bool IsDateKind(TFieldType type) {
    return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp;
}

// Reads up to `digits` digits at `pos`; false when there are fewer than `minDigits`.
bool ReadNumber(std::string_view text, size_t& pos, int minDigits, int maxDigits, int& value) {
    value = 0;
    int count = 0;
    while (pos < text.size() && count < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    return count >= minDigits;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

bool ParseTimePart(std::string_view text, size_t& pos, TDateTime& time) {
    int hour = 0, minute = 0, second = 0, msec = 0;
    if (!ReadNumber(text, pos, 1, 2, hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, 2, minute))
        return false;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!ReadNumber(text, pos, 2, 2, second)) return false;
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            const size_t start = pos;
            int fraction = 0;
            if (!ReadNumber(text, pos, 1, 9, fraction)) return false;
            int digits = static_cast<int>(pos - start);
            double ms = fraction * std::pow(10.0, 3 - digits);
            msec = static_cast<int>(std::lround(ms));
            if (msec > 999) msec = 999;
        }
    }
    return TryEncodeTime(static_cast<Word>(hour), static_cast<Word>(minute), static_cast<Word>(second),
                         static_cast<Word>(msec), time);
}

}  // namespace

// ---- TSQLiteDatabase ----

TSQLiteDatabase::TSQLiteDatabase(sqlite3* handle, String folder, String fileName)
    : FHandle(handle), FFolder(std::move(folder)), FFileName(std::move(fileName)) {}

TSQLiteDatabase::~TSQLiteDatabase() {
    sqlite3_finalize(FSavepointBegin);
    sqlite3_finalize(FSavepointRelease);
    sqlite3_close_v2(FHandle);
}

void TSQLiteDatabase::RunPrepared(sqlite3_stmt*& statement, const char* sql) {
    const std::lock_guard guard(FLock);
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
    sqlite3* handle = nullptr;
    // SQLite's own lock per call is left out: FLock guards the connection.
    int rc = sqlite3_open_v2(fileName.c_str(), &handle,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const String reason = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close_v2(handle);
        throw EDBEngineError({TDBError(eeCannotOpen, EngineErrorMessage(eeCannotOpen), rc),
                              TDBError(eeCannotOpen, "File: " + fileName, rc), TDBError(eeCannotOpen, reason, rc)});
    }
    std::shared_ptr<TSQLiteDatabase> database(new TSQLiteDatabase(handle, key, fileName));
    sqlite3_extended_result_codes(handle, 1);
    // Another program may be writing; wait a while before calling the file locked.
    sqlite3_busy_timeout(handle, 5000);
    sqlite3_create_function(handle, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, UpperFunction, nullptr,
                            nullptr);
    sqlite3_create_function(handle, "lower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, LowerFunction, nullptr,
                            nullptr);
    // Readers then never block the writer, and a flush has a meaning of its
    // own: moving the log into the table file.
    database->Exec("PRAGMA journal_mode=WAL");
    // LIKE compares letter case as the other comparisons do.
    database->Exec("PRAGMA case_sensitive_like=ON");
    databases[key] = database;
    return database;
}

void TSQLiteDatabase::Exec(const String& sql) {
    const std::lock_guard guard(FLock);
    char* error = nullptr;
    int rc = sqlite3_exec(FHandle, sql.c_str(), nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK) RaiseError(rc);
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
    const std::lock_guard guard(FLock);
    int rc = sqlite3_wal_checkpoint_v2(FHandle, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) RaiseError(rc);
}

void TSQLiteDatabase::RaiseError(int rc, const String& detail) const {
    // Callers hold the lock since the call that failed, so the reason is its own.
    const std::lock_guard guard(FLock);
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
    if (showReason) errors.emplace_back(code, reason, rc);
    throw EDBEngineError(std::move(errors));
}

namespace {

[[noreturn]] void RaiseInvalidStoredValue(sqlite3_stmt* handle, Integer col, std::string_view stored) {
    const char* name = sqlite3_column_name(handle, col);
    DBEngineError(eeInvalidValue, Format("Field '%s': '%s'", {name ? name : "", String(stored)}));
}

// A column of the current row seen as a field of kind `type`. Always inline:
// a row read whole goes through it for every value.
[[gnu::always_inline]] inline TValueView ViewOfColumn(sqlite3_stmt* handle, Integer col, TFieldType type) {
    sqlite3_value* value = sqlite3_column_value(handle, col);
    // Text read as bytes needs no copy with a terminating zero; text kinds
    // read blobs and numbers the same way (numbers as their text).
    if (IsTextKind(type)) {
        // Only Null and an empty value come without bytes, so only then is the kind asked.
        if (const auto* data = static_cast<const char*>(sqlite3_value_blob(value)))
            return TValueView::String(data, static_cast<size_t>(sqlite3_value_bytes(value)));
        return sqlite3_value_type(value) == SQLITE_NULL ? TValueView::Null() : TValueView::String("", 0);
    }
    const int storage = sqlite3_value_type(value);
    if (storage == SQLITE_NULL) return TValueView::Null();
    auto bytes = [&] {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
        return data ? TValueView::String(data, static_cast<size_t>(sqlite3_value_bytes(value)))
                    : TValueView::String("", 0);
    };
    switch (type) {
        case ftUnknown:
            switch (storage) {
                case SQLITE_INTEGER: {
                    const Int64 v = sqlite3_value_int64(value);
                    return TValueView::Ordinal(v >= INT32_MIN && v <= INT32_MAX ? varInteger : varInt64, v);
                }
                case SQLITE_FLOAT: return TValueView::Real(varDouble, sqlite3_value_double(value));
                default: return bytes();
            }
        case ftLargeint: return TValueView::Ordinal(varInt64, sqlite3_value_int64(value));
        // Whole, so that a row id read as an Integer field stays the row id.
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc: return TValueView::Ordinal(varInteger, sqlite3_value_int64(value));
        case ftBoolean: return TValueView::Ordinal(varBoolean, sqlite3_value_int64(value) != 0 ? -1 : 0);
        case ftFloat:
        case ftCurrency: return TValueView::Real(varDouble, sqlite3_value_double(value));
        case ftBCD:
        case ftFMTBcd: return TValueView::Ordinal(varCurrency, Currency(sqlite3_value_double(value)).Raw());
        case ftDate:
        case ftTime:
        case ftDateTime:
        case ftTimeStamp: {
            if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
                return TValueView::Real(varDate, sqlite3_value_double(value));
            const TValueView text = bytes();
            const std::string_view stored(text.Text, text.Size);
            TDateTime result = 0;
            if (!StorageToDateTime(stored, result)) RaiseInvalidStoredValue(handle, col, stored);
            return TValueView::Real(varDate, result);
        }
        default: return bytes();
    }
}

}  // namespace

// ---- TSQLiteStatement ----

TSQLiteStatement::TSQLiteStatement(TSQLiteDatabase& database, const String& sql) : FDatabase(database) {
    const std::lock_guard guard(database.FLock);
    int rc = sqlite3_prepare_v2(database.FHandle, sql.c_str(), static_cast<int>(sql.size()), &FHandle, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(FHandle);
        FHandle = nullptr;
        database.RaiseError(rc);
    }
    if (!FHandle) DBEngineError(eeSQLError, "Empty statement");
    FBound.resize(static_cast<size_t>(sqlite3_bind_parameter_count(FHandle)));
}

TSQLiteStatement::~TSQLiteStatement() {
    const std::lock_guard guard(FDatabase.FLock);
    sqlite3_finalize(FHandle);
}

void TSQLiteStatement::Bind(Integer index, const Variant& value, TFieldType type) {
    const std::lock_guard guard(FDatabase.FLock);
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

bool TSQLiteStatement::Step() {
    const TSQLiteLock lock(FDatabase);
    return Step(lock);
}

bool TSQLiteStatement::Step(const TSQLiteLock&) {
    int rc = sqlite3_step(FHandle);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The reason must be read before the reset that makes the statement usable again.
    TScopeFail undo([&] { sqlite3_reset(FHandle); });
    FDatabase.RaiseError(rc);
}

void TSQLiteStatement::Reset() {
    const std::lock_guard guard(FDatabase.FLock);
    sqlite3_reset(FHandle);
}

Integer TSQLiteStatement::ColumnCount() const {
    const std::lock_guard guard(FDatabase.FLock);
    return sqlite3_column_count(FHandle);
}

String TSQLiteStatement::ColumnName(Integer col) const {
    const std::lock_guard guard(FDatabase.FLock);
    const char* name = sqlite3_column_name(FHandle, col);
    return name ? name : "";
}

Int64 TSQLiteStatement::ColumnInt64(Integer col) const {
    const TSQLiteLock lock(FDatabase);
    return ColumnInt64(col, lock);
}

Int64 TSQLiteStatement::ColumnInt64(Integer col, const TSQLiteLock&) const {
    return sqlite3_column_int64(FHandle, col);
}

Variant TSQLiteStatement::Column(Integer col, TFieldType type) const {
    // The value is read in place, so under the lock until it is copied.
    const TSQLiteLock lock(FDatabase);
    return Column(col, type, lock);
}

Variant TSQLiteStatement::Column(Integer col, TFieldType type, const TSQLiteLock& held) const {
    return MakeVariant(ColumnView(col, type, held));
}

TValueView TSQLiteStatement::ColumnView(Integer col, TFieldType type, const TSQLiteLock&) const {
    return ViewOfColumn(FHandle, col, type);
}

void TSQLiteStatement::ColumnViews(Integer first, const TFieldType* types, size_t count, TValueView* to,
                                   const TSQLiteLock&) const {
    for (size_t c = 0; c < count; ++c) to[c] = ViewOfColumn(FHandle, first + static_cast<Integer>(c), types[c]);
}

// ---- TSQLiteSavepoint ----

TSQLiteSavepoint::TSQLiteSavepoint(TSQLiteDatabase& database) : FDatabase(database) {
    FDatabase.RunPrepared(FDatabase.FSavepointBegin, "SAVEPOINT qz_write");
}

TSQLiteSavepoint::~TSQLiteSavepoint() {
    if (!FActive) return;
    // Undo and leave the savepoint; a failure here leaves nothing better to do.
    ++FDatabase.FRollbacks;
    const std::lock_guard guard(FDatabase.FLock);
    sqlite3_exec(FDatabase.FHandle, "ROLLBACK TO qz_write; RELEASE qz_write", nullptr, nullptr, nullptr);
}

void TSQLiteSavepoint::Release() {
    FDatabase.RunPrepared(FDatabase.FSavepointRelease, "RELEASE qz_write");
    FActive = false;
}

// ---- types ----

namespace {

struct TTypeName {
    const char* Name;
    TFieldType Type;
};

// The first entry for a kind is the one written.
constexpr TTypeName TypeNames[] = {
    {"VARCHAR", ftString},    {"CHAR", ftFixedChar},     {"SMALLINT", ftSmallint}, {"INTEGER", ftInteger},
    {"INT", ftInteger},       {"WORD", ftWord},          {"BOOLEAN", ftBoolean},   {"FLOAT", ftFloat},
    {"DOUBLE", ftFloat},      {"REAL", ftFloat},         {"CURRENCY", ftCurrency}, {"MONEY", ftCurrency},
    {"BCD", ftBCD},           {"NUMERIC", ftBCD},        {"DECIMAL", ftBCD},       {"DATE", ftDate},
    {"TIME", ftTime},         {"TIMESTAMP", ftDateTime}, {"DATETIME", ftDateTime}, {"BYTES", ftBytes},
    {"VARBYTES", ftVarBytes}, {"AUTOINC", ftAutoInc},    {"BLOB", ftBlob},         {"MEMO", ftMemo},
    {"FMTMEMO", ftFmtMemo},   {"GRAPHIC", ftGraphic},    {"BIGINT", ftLargeint},   {"LARGEINT", ftLargeint},
    {"TEXT", ftMemo},
};

}  // namespace

TColumnType ColumnTypeFromDecl(const String& declType) {
    TColumnType result;
    const String decl = UpperCase(Trim(declType));
    size_t end = 0;
    while (end < decl.size() && (std::isalnum(static_cast<unsigned char>(decl[end])) || decl[end] == '_')) ++end;
    const String word = decl.substr(0, end);
    for (const TTypeName& t : TypeNames) {
        if (word == t.Name) {
            result.DataType = t.Type;
            break;
        }
    }
    // A type another program declared: the kind that holds what its affinity stores.
    if (result.DataType == ftUnknown && !decl.empty()) {
        if (decl.find("INT") != String::npos) result.DataType = ftInteger;
        else if (decl.find("CHAR") != String::npos || decl.find("CLOB") != String::npos) result.DataType = ftMemo;
        else if (decl.find("BLOB") != String::npos) result.DataType = ftBlob;
        else result.DataType = ftFloat;
    }
    // "(n)" or "(p,s)" after the name.
    std::vector<int> numbers;
    size_t pos = decl.find('(', end);
    if (pos != String::npos) {
        ++pos;
        while (pos < decl.size()) {
            while (pos < decl.size() && decl[pos] == ' ') ++pos;
            int n = 0;
            if (!ReadNumber(decl, pos, 1, 9, n)) break;
            numbers.push_back(n);
            while (pos < decl.size() && decl[pos] == ' ') ++pos;
            if (pos >= decl.size() || decl[pos] != ',') break;
            ++pos;
        }
    }
    switch (result.DataType) {
        case ftString:
        case ftFixedChar:
        case ftBytes:
        case ftVarBytes: result.Size = numbers.empty() ? 255 : numbers[0]; break;
        case ftBCD:
            result.Precision = numbers.empty() ? 18 : numbers[0];
            result.Size = numbers.size() > 1 ? numbers[1] : 0;
            break;
        default: break;
    }
    return result;
}

String DeclFromColumnType(const TColumnType& type, const String& fieldName) {
    switch (type.DataType) {
        case ftString:
        case ftWideString: return Format("VARCHAR(%d)", {type.Size > 0 ? type.Size : 255});
        case ftFixedChar: return Format("CHAR(%d)", {type.Size > 0 ? type.Size : 1});
        case ftSmallint: return "SMALLINT";
        case ftInteger: return "INTEGER";
        case ftWord: return "WORD";
        case ftLargeint: return "LARGEINT";
        case ftAutoInc: return "AUTOINC";
        case ftBoolean: return "BOOLEAN";
        case ftFloat: return "FLOAT";
        case ftCurrency: return "CURRENCY";
        case ftBCD: return Format("BCD(%d,%d)", {type.Precision > 0 ? type.Precision : 18, type.Size});
        case ftDate: return "DATE";
        case ftTime: return "TIME";
        case ftDateTime:
        case ftTimeStamp: return "TIMESTAMP";
        case ftBytes: return Format("BYTES(%d)", {type.Size});
        case ftVarBytes: return Format("VARBYTES(%d)", {type.Size});
        case ftBlob: return "BLOB";
        // The second word gives the column text affinity: a memo "007" stays "007".
        case ftMemo: return "MEMO TEXT";
        case ftFmtMemo: return "FMTMEMO TEXT";
        case ftGraphic: return "GRAPHIC";
        default: break;
    }
    DatabaseErrorFmt("Field '%s' is of an unknown type", {fieldName});
}

Variant StoredValue(const Variant& value, TFieldType type) {
    if (VarIsNull(value) || VarIsEmpty(value)) return Null();
    if (IsTextKind(type)) return Variant(value.AsString());
    if (type == ftLargeint) return Variant(value.AsInt64());
    if (IsIntegerKind(type)) return Variant(static_cast<Integer>(value.AsInt64()));
    if (type == ftBoolean) return Variant(value.AsBoolean());
    if (type == ftFloat || type == ftCurrency) return Variant(value.AsDouble());
    if (type == ftBCD || type == ftFMTBcd) return Variant(Currency(static_cast<double>(value.AsCurrency())));
    if (IsDateKind(type)) {
        // The parts the stored text has, put together as reading it does.
        const TDateTime written = value.AsDateTime();
        Word year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
        TDateTime date = 0, time = 0;
        if (type != ftTime) {
            DecodeDate(written, year, month, day);
            TryEncodeDate(year, month, day, date);
        }
        if (type != ftDate) {
            DecodeTime(written, hour, minute, second, msec);
            TryEncodeTime(hour, minute, second, msec, time);
        }
        return VarFromDateTime(date >= 0 ? date + time : date - time);
    }
    if (type == ftUnknown) {
        // Bound by the value's own type and read back by the stored one.
        const TVarType vt = VarType(value) & varTypeMask;
        if (vt == varBoolean) return Variant(value.AsBoolean() ? 1 : 0);
        if (VarIsOrdinal(value)) {
            const Int64 v = value.AsInt64();
            return v >= INT32_MIN && v <= INT32_MAX ? Variant(static_cast<Integer>(v)) : Variant(v);
        }
        if (VarIsFloat(value)) return Variant(value.AsDouble());
        if (vt == varDate) return Variant(DateTimeToStorage(value.AsDateTime(), ftDateTime));
    }
    return Variant(value.AsString());
}

void AssignStoredValue(Variant& to, const Variant& value, TFieldType type) {
    // Values a field has normalised already are stored as they are; the
    // rest take the long way.
    const TVarType held = value.VType();
    switch (type) {
        case ftString:
        case ftFixedChar:
        case ftWideString:
        case ftMemo:
        case ftFmtMemo:
            if (held == varString) {
                if (&to != &value) to = value;
                return;
            }
            break;
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
            if (held == varInteger) {
                if (&to != &value) to = value;
                return;
            }
            if (held == varInt64) {
                // A row id given to an INTEGER key, read back as an Integer.
                const auto number = static_cast<Integer>(value.AsInt64());
                to.SetOrdinal(varInteger, number);
                return;
            }
            break;
        case ftFloat:
        case ftCurrency:
            if (held == varDouble) {
                if (&to != &value) to = value;
                return;
            }
            break;
        case ftDate: {
            // A whole day number is the date it stands for.
            const double day = held == varDate ? value.AsDateTime() : 0.5;
            if (day == std::trunc(day) && day >= MinStoredDay && day <= MaxStoredDay) {
                to.SetFloat(varDate, day);
                return;
            }
            break;
        }
        default: break;
    }
    to = StoredValue(value, type);
}

bool StoresAsBound(TFieldType type, const String& declType) {
    if (!IsTextKind(type)) return true;
    // SQLite's affinity rules: INT first, then text, then untyped or blob.
    const String decl = UpperCase(declType);
    if (decl.find("INT") != String::npos) return false;
    if (decl.find("CHAR") != String::npos || decl.find("CLOB") != String::npos || decl.find("TEXT") != String::npos)
        return true;
    return Trim(decl).empty() || decl.find("BLOB") != String::npos;
}

namespace {

// A date and time split as DecodeDate and DecodeTime split it: the day
// number and the milliseconds of the day, rounded to the nearest one (a
// time that rounds up to midnight is the next day). False outside the
// dates that can be stored.
bool SplitStored(TDateTime value, Int64& days, Int64& msec) {
    if (!std::isfinite(value) || value < MinStoredDay - 1 || value > MaxStoredDay + 1) return false;
    days = static_cast<Int64>(std::trunc(value));
    const double time = std::fabs(value - static_cast<double>(days));
    msec = time == 0 ? 0 : std::llround(time * MSecsPerDay);
    if (msec >= MSecsPerDay) {
        msec -= MSecsPerDay;
        ++days;
    }
    return days >= MinStoredDay && days <= MaxStoredDay;
}

// The calendar day of a day number, by whole 400-year eras counted from
// 0000-03-01, so that a leap day ends its year: no loop and no table.
void CalendarDay(Int64 days, unsigned& year, unsigned& month, unsigned& day) {
    // Day 0 is 1899-12-30, which is day 693899 from 0000-03-01.
    const Int64 count = days + 693899;
    const Int64 era = count / 146097;  // never negative for a storable day
    const unsigned ofEra = static_cast<unsigned>(count - era * 146097);
    const unsigned yearOfEra = (ofEra - ofEra / 1460 + ofEra / 36524 - ofEra / 146096) / 365;
    const unsigned ofYear = ofEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * ofYear + 2) / 153;  // March is 0
    day = ofYear - (153 * shiftedMonth + 2) / 5 + 1;
    month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    year = static_cast<unsigned>(yearOfEra + era * 400) + (month <= 2 ? 1 : 0);
}

// The day number of a calendar day, the inverse of CalendarDay; false for
// a day its month does not have or a year outside 1..9999.
bool DayNumber(unsigned year, unsigned month, unsigned day, Int64& days) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > MonthDays[1][month]) return false;
    if (month == 2 && day == 29 && !IsLeapYear(static_cast<Word>(year))) return false;
    const unsigned shiftedYear = month <= 2 ? year - 1 : year;  // years start on March 1
    const unsigned era = shiftedYear / 400;
    const unsigned yearOfEra = shiftedYear - era * 400;
    const unsigned ofYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned ofEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + ofYear;
    days = static_cast<Int64>(era) * 146097 + ofEra - 693899;
    return true;
}

}  // namespace

void AssignDateTimeStorage(String& text, TDateTime value, TFieldType type) {
    Int64 days = 0, msec = 0;
    if (!SplitStored(value, days, msec)) {
        if (type != ftTime) DBEngineError(eeInvalidValue, "Date out of range");
        days = msec = 0;
    }
    // "YYYY-MM-DD hh:mm:ss.zzz" at most, built on the stack and copied once.
    char buffer[24];
    char* at = buffer;
    auto twoDigits = [&](unsigned number) {  // below 100
        at[0] = static_cast<char>('0' + number / 10);
        at[1] = static_cast<char>('0' + number % 10);
        at += 2;
    };
    if (type != ftTime) {
        unsigned year = 0, month = 0, day = 0;
        CalendarDay(days, year, month, day);
        twoDigits(year / 100);
        twoDigits(year % 100);
        *at++ = '-';
        twoDigits(month);
        *at++ = '-';
        twoDigits(day);
        if (type != ftDate) *at++ = ' ';
    }
    if (type != ftDate) {
        const auto ms = static_cast<unsigned>(msec);
        twoDigits(ms / 3600000);
        *at++ = ':';
        twoDigits(ms / 60000 % 60);
        *at++ = ':';
        twoDigits(ms / 1000 % 60);
        if (ms % 1000 != 0) {
            *at++ = '.';
            *at++ = static_cast<char>('0' + ms % 1000 / 100);
            twoDigits(ms % 100);
        }
    }
    text.assign(buffer, static_cast<size_t>(at - buffer));
}

String DateTimeToStorage(TDateTime value, TFieldType type) {
    String text;
    AssignDateTimeStorage(text, value, type);
    return text;
}

namespace {

// Any stored form other than a plain date: kept out of StorageToDateTime,
// so that reading a plain date sets up nothing this needs.
[[gnu::noinline]] bool ReadStoredDateTime(std::string_view text, TDateTime& value) {
    size_t pos = 0;
    if (text.size() >= 5 && text[2] != ':' && text[1] != ':') {
        int year = 0, month = 0, day = 0;
        if (!ReadNumber(text, pos, 4, 4, year) || !Expect(text, pos, '-') || !ReadNumber(text, pos, 1, 2, month) ||
            !Expect(text, pos, '-') || !ReadNumber(text, pos, 1, 2, day))
            return false;
        TDateTime date = 0;
        if (!TryEncodeDate(static_cast<Word>(year), static_cast<Word>(month), static_cast<Word>(day), date))
            return false;
        if (pos == text.size()) {
            value = date;
            return true;
        }
        if (text[pos] != ' ' && text[pos] != 'T') return false;
        ++pos;
        TDateTime time = 0;
        if (!ParseTimePart(text, pos, time) || pos != text.size()) return false;
        value = date >= 0 ? date + time : date - time;
        return true;
    }
    TDateTime time = 0;
    if (!ParseTimePart(text, pos, time) || pos != text.size()) return false;
    value = time;
    return true;
}

// The year, month and day of "YYYY-MM-DD", the form this program writes
// dates in; false for any other form. Every date of every row read passes
// here, so the eight bytes before the day are checked at once.
bool PlainDateParts(std::string_view text, unsigned& year, unsigned& month, unsigned& day) {
    if (text.size() != 10) return false;
    std::uint64_t head = 0;  // "YYYY-MM-", its first character in the lowest byte
    std::uint16_t tail = 0;  // "DD"
    std::memcpy(&head, text.data(), sizeof head);
    std::memcpy(&tail, text.data() + 8, sizeof tail);
    if constexpr (std::endian::native == std::endian::big) {
        head = __builtin_bswap64(head);
        tail = __builtin_bswap16(tail);
    }
    constexpr std::uint64_t dashes = 0xFF0000FF00000000;  // bytes 4 and 7
    if ((head & dashes) != 0x2D00002D00000000) return false;
    // A digit byte less '0' is at most 9: no bit of its high half is set,
    // nor does adding 6 set one.
    const std::uint64_t digits = (head & ~dashes) ^ 0x0030300030303030;
    const unsigned dayDigits = tail ^ 0x3030u;
    if (((digits | (digits + 0x0006060006060606)) & 0x00F0F000F0F0F0F0) != 0) return false;
    if (((dayDigits | (dayDigits + 0x0606)) & 0xF0F0) != 0) return false;
    auto at = [&](int i) { return static_cast<unsigned>(digits >> (8 * i)) & 0xF; };
    year = at(0) * 1000 + at(1) * 100 + at(2) * 10 + at(3);
    month = at(5) * 10 + at(6);
    day = (dayDigits & 0xF) * 10 + (dayDigits >> 8);
    return true;
}

}  // namespace

bool StorageToDateTime(std::string_view text, TDateTime& value) {
    unsigned year = 0, month = 0, day = 0;
    if (PlainDateParts(text, year, month, day)) {
        Int64 days = 0;
        if (!DayNumber(year, month, day, days)) return false;
        value = static_cast<TDateTime>(days);
        return true;
    }
    return ReadStoredDateTime(text, value);
}

// ---- catalogue ----

String QuoteName(const String& name) {
    String result = "\"";
    for (char c : name) {
        if (c == '"') result += '"';
        result += c;
    }
    return result + "\"";
}

String IndexStorageName(const String& table, const String& indexName) { return table + "." + indexName; }

String BareTableName(const String& name) {
    String bare = Trim(name);
    const size_t slash = bare.find_last_of("/\\");
    if (slash != String::npos) bare.erase(0, slash + 1);
    if (bare.size() > 3 && SameText(bare.substr(bare.size() - 3), ".db")) bare.erase(bare.size() - 3);
    return bare;
}

String FindTableName(TSQLiteDatabase& database, const String& name) {
    const String bare = BareTableName(name);
    if (bare.empty()) return {};
    TSQLiteStatement stmt(database,
                          "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE "
                          "AND substr(name, 1, 7) <> 'sqlite_'");
    stmt.Bind(1, bare, ftString);
    return stmt.Step() ? stmt.Column(0, ftString).AsString() : String();
}

std::vector<TColumnInfo> TableColumns(TSQLiteDatabase& database, const String& table) {
    TSQLiteStatement stmt(database, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)");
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

namespace {

std::vector<TIndexColumn> IndexColumns(TSQLiteDatabase& database, const String& indexName) {
    TSQLiteStatement stmt(database,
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

}  // namespace

std::vector<TIndexInfo> TableIndexes(TSQLiteDatabase& database, const String& table) {
    std::vector<TIndexInfo> result;
    std::vector<TIndexInfo> secondary;
    bool havePrimary = false;
    {
        TSQLiteStatement stmt(database, "SELECT name, \"unique\", origin FROM pragma_index_list(?1)");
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
            info.Columns = IndexColumns(database, info.StorageName);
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
        std::vector<TColumnInfo> columns = TableColumns(database, table);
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
