#include "platform/data/postgres_database.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include "platform/data/postgres_statement.h"
#include "platform/data/postgres_types.h"
#include "platform/data/engine_errors.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

namespace {

// INSERT, UPDATE or DELETE, with or without RETURNING.
bool IsWriteStatement(const String& sql) {
    const String verb = UpperCase(TrimLeft(sql).substr(0, 6));
    return verb == "INSERT" || verb == "UPDATE" || verb == "DELETE";
}

// COMMIT or END, which the server answers with a rollback, not a failure,
// when the transaction had failed before.
bool IsCommit(const String& sql) {
    const String text = UpperCase(Trim(sql));
    return text == "COMMIT" || text == "END" || text == "COMMIT TRANSACTION" || text == "COMMIT WORK";
}

}  // namespace

// A statement of the engine: the libpq statement under the database's lock.
// A write that fails inside a transaction (a program's, or the library's
// own savepoint) undoes only itself, as on the embedded engine, instead of
// leaving the whole transaction failed: a handler may retry it.
class TPostgresEngineStatement final : public TStorageStatement {
public:
    TPostgresEngineStatement(TPostgresDatabase& database, const String& sql)
        : TStorageStatement(database), FDatabase(database), FWrites(IsWriteStatement(sql)) {
        FStatement.emplace(database.FConnection, sql);
    }
    ~TPostgresEngineStatement() override {
        // Dropping it talks to the server, which the connection's lock guards.
        const TStorageLock lock(FDatabase);
        FStatement.reset();
    }

    using TStorageStatement::Step;
    void Bind(Integer index, const Variant& value, TFieldType type) override {
        const TStorageLock lock(FDatabase);
        FStatement->Bind(index, value, type);
    }
    bool Step(const TStorageLock&) override {
        const bool row = StepStatement();
        if (row) NoteRowStep();
        return row;
    }
    void Reset() override {
        const TStorageLock lock(FDatabase);
        FStatement->Reset();
    }
    Integer ColumnCount() const override { return FStatement->ColumnCount(); }
    String ColumnName(Integer col) const override { return FStatement->ColumnName(col); }
    using TStorageStatement::ColumnInt64;
    Int64 ColumnInt64(Integer col, const TStorageLock&) const override { return FStatement->ColumnInt64(col); }
    TValueView ColumnView(Integer col, TFieldType type, const TStorageLock&) const override {
        return FStatement->ColumnView(col, type);
    }
    void ColumnViews(Integer first, const TFieldType* types, size_t count, TValueView* to,
                     const TStorageLock&) const override {
        FStatement->ColumnViews(first, types, count, to);
    }

private:
    bool StepStatement() {
        if (!FWrites || !FDatabase.FConnection.InTransaction()) return FStatement->Step();
        TPostgresConnection& connection = FDatabase.FConnection;
        connection.Exec("SAVEPOINT qz_statement");
        TScopeFail undo(
            [&] { connection.ExecQuietly("ROLLBACK TO SAVEPOINT qz_statement; RELEASE SAVEPOINT qz_statement"); });
        const bool row = FStatement->Step();
        // The rest of the write's results are read first, its failure among them.
        connection.Exec("RELEASE SAVEPOINT qz_statement");
        return row;
    }

    TPostgresDatabase& FDatabase;
    std::optional<TPostgresStatement> FStatement;
    bool FWrites;
};

namespace {

std::mutex& PostgresRegistryLock() {
    static std::mutex lock;
    return lock;
}

std::map<String, std::weak_ptr<TPostgresDatabase>>& OpenPostgresDatabases() {
    static std::map<String, std::weak_ptr<TPostgresDatabase>> databases;
    return databases;
}

// A column's declared type: the library's own, kept as its comment, when it
// still fits the column's type; else one read from that type.
String DeclaredTypeOf(const String& comment, const String& serverType) {
    const String fromType = DeclOfPostgresType(serverType);
    if (!comment.empty() && PostgresColumnType(comment) == PostgresColumnType(fromType)) return comment;
    return fromType;
}

// The column an index key names, and whether it is compared without
// letter case: `"Name"`, `name` or `upper(("Name")::text COLLATE "C")`.
TIndexColumn IndexKeyColumn(const String& definition) {
    TIndexColumn column;
    String text = definition;
    if (text.rfind("upper(", 0) == 0) {
        column.CaseInsensitive = true;
        text = text.substr(6);
    }
    size_t at = text.find_first_not_of("(");
    if (at == String::npos) return column;
    if (text[at] == '"') {
        for (++at; at < text.size(); ++at) {
            if (text[at] == '"') {
                if (at + 1 < text.size() && text[at + 1] == '"') ++at;
                else break;
            }
            column.Name += text[at];
        }
    } else {
        while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_'))
            column.Name += text[at++];
    }
    return column;
}

}  // namespace

std::shared_ptr<TPostgresDatabase> TPostgresDatabase::Open(const String& connectionString) {
    const String key = ConnectionStringWithoutPassword(connectionString);
    const std::lock_guard guard(PostgresRegistryLock());
    auto& databases = OpenPostgresDatabases();
    if (auto it = databases.find(key); it != databases.end())
        if (auto existing = it->second.lock()) return existing;
    std::shared_ptr<TPostgresDatabase> database(new TPostgresDatabase(connectionString));
    databases[key] = database;
    return database;
}

namespace {
// Texts compared without letter case: the locale's order at its second level,
// which tells accents apart but not case. A collation that tells apart what
// it calls equal could not; a temporary one needs no right to the schemas.
constexpr char NoCaseCollation[] = "pg_temp.qz_locale_nocase";
}  // namespace

TPostgresDatabase::TPostgresDatabase(const String& connectionString) : FConnection(connectionString) {
    // A user the server lets make no temporary objects still connects; the
    // filters that would need the collation are then tested a record at a time.
    try {
        FConnection.Exec(String("CREATE COLLATION ") + NoCaseCollation +
                         " (provider = icu, locale = 'und-u-ks-level2', deterministic = false)");
        FHasNoCaseCollation = true;
    } catch (const EDBEngineError&) {
        FHasNoCaseCollation = false;
    }
}

TPostgresDatabase::~TPostgresDatabase() = default;

std::unique_ptr<TStorageStatement> TPostgresDatabase::Prepare(const String& sql) {
    const std::lock_guard guard(Lock());
    return std::make_unique<TPostgresEngineStatement>(*this, sql);
}

void TPostgresDatabase::Exec(const String& sql) {
    const std::lock_guard guard(Lock());
    const bool failedCommit = FConnection.TransactionFailed() && IsCommit(sql);
    FConnection.Exec(sql);
    // Reported as done, the commit undid every write of the transaction.
    if (failedCommit) {
        ++FRollbacks;
        DBEngineError(eeTransactionFailed);
    }
}

Integer TPostgresDatabase::Changes() const {
    const std::lock_guard guard(Lock());
    return FConnection.Changes();
}

Int64 TPostgresDatabase::TotalChanges() const {
    const std::lock_guard guard(Lock());
    return FConnection.TotalChanges() + FRollbacks;
}

void TPostgresDatabase::Rollback() {
    const std::lock_guard guard(Lock());
    // Counted first: a rollback that fails may still have undone writes.
    ++FRollbacks;
    FConnection.Rollback();
}

bool TPostgresDatabase::InTransaction() const {
    const std::lock_guard guard(Lock());
    return FConnection.InTransaction();
}

void TPostgresDatabase::BeginSavepoint() {
    const std::lock_guard guard(Lock());
    // Outside a transaction a savepoint is a transaction of its own, which
    // the server only knows as one.
    const bool begins = !FConnection.InTransaction();
    FConnection.Exec(begins ? "BEGIN" : "SAVEPOINT qz_write");
    FSavepointsBegan.push_back(begins);
}

void TPostgresDatabase::ReleaseSavepoint() {
    const std::lock_guard guard(Lock());
    FConnection.Exec(FSavepointsBegan.back() ? "COMMIT" : "RELEASE SAVEPOINT qz_write");
    FSavepointsBegan.pop_back();
}

void TPostgresDatabase::RollbackSavepoint() noexcept {
    const std::lock_guard guard(Lock());
    ++FRollbacks;
    const bool began = FSavepointsBegan.back();
    FSavepointsBegan.pop_back();
    // A failure here (the connection gone) leaves nothing better to do.
    FConnection.ExecQuietly(began ? "ROLLBACK" : "ROLLBACK TO SAVEPOINT qz_write; RELEASE SAVEPOINT qz_write");
}

// ---- catalogue ----

String TPostgresDatabase::FindTableName(const String& name) {
    const String bare = BareTableName(name);
    if (bare.empty()) return {};
    const std::lock_guard guard(Lock());
    // The name as written first, then one that differs in letter case.
    TPostgresStatement find(FConnection,
                            "SELECT relname FROM pg_class WHERE relkind IN ('r', 'p') AND relnamespace = "
                            "(SELECT oid FROM pg_namespace WHERE nspname = current_schema()) "
                            "AND upper(relname::text COLLATE \"C\") = upper(?1::text COLLATE \"C\") "
                            "ORDER BY relname::text = ?1 DESC, relname LIMIT 1");
    find.Bind(1, bare, ftString);
    return find.Step() ? MakeVariant(find.ColumnView(0, ftString)).AsString() : String();
}

std::vector<TColumnInfo> TPostgresDatabase::TableColumns(const String& table) {
    const std::lock_guard guard(Lock());
    TPostgresStatement read(
        FConnection,
        "SELECT a.attname, format_type(a.atttypid, a.atttypmod), "
        "coalesce(col_description(a.attrelid, a.attnum), ''), a.attnotnull, "
        "coalesce((SELECT array_position(i.indkey::int2[], a.attnum) - array_lower(i.indkey::int2[], 1) + 1 "
        "FROM pg_index i "
        "WHERE i.indrelid = a.attrelid AND i.indisprimary), 0) "
        "FROM pg_attribute a WHERE a.attrelid = to_regclass(?1) AND a.attnum > 0 "
        "AND NOT a.attisdropped AND NOT (a.attname = 'rowid' AND a.attidentity <> '') "
        "ORDER BY a.attnum");
    read.Bind(1, QuoteName(table), ftString);
    std::vector<TColumnInfo> columns;
    while (read.Step()) {
        TColumnInfo column;
        column.Name = MakeVariant(read.ColumnView(0, ftString)).AsString();
        column.DeclType = DeclaredTypeOf(MakeVariant(read.ColumnView(2, ftString)).AsString(),
                                         MakeVariant(read.ColumnView(1, ftString)).AsString());
        column.NotNull = read.ColumnView(3, ftBoolean).Int != 0;
        column.PrimaryKeyPart = static_cast<Integer>(read.ColumnInt64(4));
        columns.push_back(std::move(column));
    }
    return columns;
}

std::vector<TIndexInfo> TPostgresDatabase::TableIndexes(const String& table) {
    const std::lock_guard guard(Lock());
    TPostgresStatement read(
        FConnection,
        "SELECT c.relname, i.indisunique, i.indisprimary, pg_get_indexdef(i.indexrelid, k.n, false), "
        "(i.indoption[k.n - 1] & 1) = 1 "
        "FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
        "CROSS JOIN LATERAL generate_series(1, i.indnkeyatts) AS k(n) "
        "WHERE i.indrelid = to_regclass(?1) ORDER BY c.relname, k.n");
    read.Bind(1, QuoteName(table), ftString);
    std::vector<TIndexInfo> indexes;
    const String prefix = table + ".";
    while (read.Step()) {
        const String storageName = MakeVariant(read.ColumnView(0, ftString)).AsString();
        if (indexes.empty() || indexes.back().StorageName != storageName) {
            TIndexInfo index;
            index.StorageName = storageName;
            index.Unique = read.ColumnView(1, ftBoolean).Int != 0;
            index.Primary = read.ColumnView(2, ftBoolean).Int != 0;
            if (!index.Primary)
                index.Name =
                    storageName.size() > prefix.size() && SameText(storageName.substr(0, prefix.size()), prefix)
                        ? storageName.substr(prefix.size())
                        : storageName;
            indexes.push_back(std::move(index));
        }
        TIndexColumn column = IndexKeyColumn(MakeVariant(read.ColumnView(3, ftString)).AsString());
        column.Descending = read.ColumnView(4, ftBoolean).Int != 0;
        // The row id ends an index only to give its rows one order.
        if (column.Name != "rowid") indexes.back().Columns.push_back(std::move(column));
    }
    // The row id's own index is no index of the table's columns.
    std::erase_if(indexes, [](const TIndexInfo& index) { return index.Columns.empty(); });
    std::stable_sort(indexes.begin(), indexes.end(), [](const TIndexInfo& a, const TIndexInfo& b) {
        if (a.Primary != b.Primary) return a.Primary;
        return CompareText(a.Name, b.Name) < 0;
    });
    return indexes;
}

void TPostgresDatabase::CreateTable(const TTableDesign& design) {
    const std::lock_guard guard(Lock());
    const String table = QuoteName(design.Name);
    // Index keys sorted as the datasets' ORDER BY asks, so that it reads them in index order.
    auto keyList = [&](const TIndexInfo& index, bool expressions) {
        String list;
        for (const TIndexColumn& c : index.Columns) {
            if (!list.empty()) list += ", ";
            const String name = QuoteName(c.Name);
            const auto column = std::find_if(design.Columns.begin(), design.Columns.end(),
                                             [&](const TTableDesign::TColumn& d) { return SameText(d.Name, c.Name); });
            const bool notNull = column != design.Columns.end() && column->NotNull;
            list += expressions
                        ? (c.CaseInsensitive ? CaseInsensitive(name) : name) + OrderDirection(c.Descending, notNull)
                        : name;
        }
        return list;
    };
    String sql = "CREATE TABLE " + table + " (rowid bigint GENERATED BY DEFAULT AS IDENTITY UNIQUE";
    std::vector<String> statements;
    for (const TTableDesign::TColumn& column : design.Columns) {
        const String decl = DeclFromColumnType(column.Type, column.Name);
        const String type = PostgresColumnType(decl);
        sql += ", " + QuoteName(column.Name) + " " + type;
        if (type.rfind("varchar", 0) == 0 || type == "text") sql += " COLLATE \"C\"";
        if (column.NotNull) sql += " NOT NULL";
        statements.push_back("COMMENT ON COLUMN " + table + "." + QuoteName(column.Name) + " IS " +
                             FConnection.QuoteLiteral(decl));
    }
    for (const TIndexInfo& index : design.Indexes) {
        if (index.Primary) {
            // A key of plain columns: a key compared without letter case would need an index of its own.
            sql += ", PRIMARY KEY (" + keyList(index, false) + ")";
            continue;
        }
        // The row id after the columns gives the index the order every read asks for.
        statements.push_back(String("CREATE ") + (index.Unique ? "UNIQUE " : "") + "INDEX " +
                             QuoteName(IndexStorageName(design.Name, index.Name)) + " ON " + table + " (" +
                             keyList(index, true) + (index.Unique ? "" : ", rowid") + ")");
    }
    sql += ")";
    TStorageSavepoint savepoint(*this);
    Exec(sql);
    for (const String& statement : statements) Exec(statement);
    savepoint.Release();
}

bool TPostgresDatabase::HasTriggers(const String& table) {
    const std::lock_guard guard(Lock());
    TPostgresStatement ask(
        FConnection, "SELECT EXISTS (SELECT 1 FROM pg_trigger WHERE tgrelid = to_regclass(?1) AND NOT tgisinternal)");
    ask.Bind(1, QuoteName(table), ftString);
    return ask.Step() && ask.ColumnView(0, ftBoolean).Int != 0;
}

bool TPostgresDatabase::StoresAsBound(TFieldType type, const String& declType) const {
    if (type == ftBCD || type == ftFMTBcd) return false;
    if (IsTextFieldKind(type)) return IsTextFieldKind(ColumnTypeFromDecl(declType).DataType);
    return true;
}

// Letters folded as the library folds them (a-z only), then compared by bytes.
String TPostgresDatabase::CaseInsensitive(const String& column) const { return "upper(" + column + " COLLATE \"C\")"; }

// The server's LIKE counts letter case already; the escape is named so that
// no setting of the server changes it.
String TPostgresDatabase::CaseSensitiveLike(const String& column, const String& likePattern,
                                            const TPatternBinder& bind) const {
    return column + " LIKE " + bind(likePattern) + " ESCAPE '\\'";
}

// The root locale's ICU collation breaks ties by the bytes, as AnsiCompareStr does.
String TPostgresDatabase::LocaleCollated(const String& text, bool caseInsensitive) const {
    if (!caseInsensitive) return text + " COLLATE \"und-x-icu\"";
    return FHasNoCaseCollation ? text + " COLLATE " + NoCaseCollation : String();
}

// lower() maps case by the locale of its argument's collation.
String TPostgresDatabase::LocaleLower(const String& text) const { return "lower(" + text + " COLLATE \"und-x-icu\")"; }

// Dates and times are compared as timestamps, a time on the day that
// TDateTime counts from, so that each compares as its TDateTime does.
String TPostgresDatabase::DateTimeValue(const String& value, TFieldType type) const {
    if (type == ftTime) return "(DATE '1899-12-30' + CAST(" + value + " AS time(3)))";
    return "CAST(" + value + " AS timestamp(3))";
}

// The server's seconds carry their fraction, and a cast alone would round them.
String TPostgresDatabase::DatePart(const String& part, const String& value) const {
    return "CAST(floor(EXTRACT(" + part + " FROM " + value + ")) AS INTEGER)";
}

// Another user's write of the row waits for this one's transaction (or
// fails when it waits too long) instead of overwriting it unseen.
String TPostgresDatabase::LockRowsClause() const { return " FOR UPDATE"; }

// The server puts NULL last when ascending unless told; told so, it sorts
// in the order of an index only when the index was made in it.
String TPostgresDatabase::OrderDirection(bool descending, bool notNull) const {
    if (notNull) return descending ? " DESC" : "";
    return descending ? " DESC NULLS LAST" : " NULLS FIRST";
}
