/*
 * Runs one prepared statement on a shared PostgreSQL connection and hands out its rows one at a
 * time. The constructor rewrites the parameters, prepares the SQL and has the server describe it;
 * Bind fills the parameter arrays, and the first Step sends them. After that FRun says where Step
 * finds the next row: on the connection while streaming, or in FParked once the rest was kept so
 * that another statement could use the connection. Reset and the destructor both go through
 * Discard, which leaves no unread result of this query behind on the connection.
 */
#include "platform/data/postgres_statement.h"

#include <cctype>
#include <cstdlib>

#include "platform/data/engine_errors.h"
#include "platform/data/postgres_library.h"
#include "platform/data/postgres_types.h"
#include "platform/rtl/format.h"
#include "platform/rtl/text.h"

namespace {

// Results a Reset reads to the end before it asks the server to stop sending instead.
constexpr int RowsReadBeforeCancel = 256;

// The most rows a LIMIT may give for its query to come in one result.
constexpr int WholeResultRows = 1000;

// The cast keeps bytes above 127 from reaching isalnum as negative numbers, which is undefined.
bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The library's ?N and ? parameters as the server's $N, outside quotes and comments.
String NumberedParameters(const String& sql) {
    String result;
    result.reserve(sql.size() + 8);
    // The highest number used so far. A bare ? takes the one after it, so "a = ?2 AND b = ?"
    // becomes "a = $2 AND b = $3".
    int next = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            // A doubled quote needs no case of its own: 'it''s' is copied as two quoted pieces,
            // 'it' and 's'. A quote left open is copied to the end of the text.
            const size_t end = sql.find(c, i + 1);
            const size_t stop = end == String::npos ? sql.size() : end + 1;
            result.append(sql, i, stop - i);
            // One short of the stop, since the loop's own ++i makes the last step.
            i = stop - 1;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const size_t end = sql.find('\n', i);
            const size_t stop = end == String::npos ? sql.size() : end;
            result.append(sql, i, stop - i);
            i = stop - 1;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const size_t end = sql.find("*/", i + 2);
            const size_t stop = end == String::npos ? sql.size() : end + 2;
            result.append(sql, i, stop - i);
            i = stop - 1;
        } else if (c == '?') {
            size_t digits = i + 1;
            while (digits < sql.size() && sql[digits] >= '0' && sql[digits] <= '9') ++digits;
            result += '$';
            if (digits > i + 1) {
                result.append(sql, i + 1, digits - i - 1);
                next = std::max(next, std::atoi(sql.c_str() + i + 1));
                i = digits - 1;
            } else {
                result += std::to_string(++next);
            }
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace

// Reads the text backwards: trailing blanks and semicolons, the digits, then the word before them.
// "SELECT * FROM t LIMIT 50;" gives 50 and LIMIT, so true. "LIMIT 10 OFFSET 20" finds OFFSET
// before its last number and "LIMIT ?1" finds the question mark, so both are false. False only
// means the rows are streamed singly.
bool ComesWhole(const String& sql) {
    const size_t end = sql.find_last_not_of(" \t\r\n;");
    if (end == String::npos) return false;
    size_t start = end + 1;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(sql[start - 1])) != 0) --start;
    const size_t digits = end + 1 - start;
    // Four digits at most keep the number well inside an int for atoi. A letter or underscore
    // right before the digits makes them part of a name, as in "t50".
    if (digits == 0 || digits > 4 || start == 0 || IsWordCharacter(sql[start - 1])) return false;
    if (std::atoi(sql.c_str() + start) > WholeResultRows) return false;
    const size_t word = sql.find_last_not_of(" \t\r\n", start - 1);
    // The check for word < 4 comes first, so the subtraction cannot wrap below zero.
    if (word == String::npos || word < 4 || !SameText(sql.substr(word - 4, 5), "LIMIT")) return false;
    // Refuses a longer word that merely ends in LIMIT.
    if (word > 4 && IsWordCharacter(sql[word - 5])) return false;
    // A LIMIT in a comment on the last line limits nothing.
    const size_t lineStart = sql.find_last_of('\n', word);
    return sql.find("--", lineStart == String::npos ? 0 : lineStart) == String::npos;
}

TPostgresStatement::TPostgresStatement(TPostgresConnection& connection, const String& sql)
    : FConnection(connection), FName(connection.NextStatementName()) {
    // PQprepare and the describe wait for their own answers, so no other statement may be
    // streaming on the connection.
    connection.Claim(nullptr);
    PGconn* handle = connection.Handle();
    {
        const TPGresultHandle prepared(
            Libpq().PQprepare(handle, FName.c_str(), NumberedParameters(sql).c_str(), 0, nullptr));
        if (!prepared || Libpq().PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
            connection.RaiseError(prepared.get());
    }
    // Only the server knows the types: none were given to PQprepare, so it inferred the
    // parameters' types from the SQL.
    const TPGresultHandle described(Libpq().PQdescribePrepared(handle, FName.c_str()));
    if (!described || Libpq().PQresultStatus(described.get()) != PGRES_COMMAND_OK)
        connection.RaiseError(described.get());
    const int parameters = Libpq().PQnparams(described.get());
    for (int i = 0; i < parameters; ++i) FParameterTypes.push_back(Libpq().PQparamtype(described.get(), i));
    const int columns = Libpq().PQnfields(described.get());
    // libpq takes one result format for the whole row, so a single column that ReadsBinary refuses
    // switches all of them to text.
    for (int c = 0; c < columns; ++c) {
        FColumnTypes.push_back(Libpq().PQftype(described.get(), c));
        FColumnNames.emplace_back(Libpq().PQfname(described.get(), c));
        // A type of another program is read as the server writes it.
        FBinary = FBinary && ReadsBinary(FColumnTypes.back());
    }
    const auto count = static_cast<size_t>(parameters);
    // Sized once and not resized later, because FValuePointers points into these strings.
    FValues.resize(count);
    FValuePointers.assign(count, nullptr);
    FLengths.assign(count, 0);
    FFormats.assign(count, 0);
    FColumnText.resize(static_cast<size_t>(columns));
    FWhole = ComesWhole(sql);
}

TPostgresStatement::~TPostgresStatement() {
    // First the statement's own rows go, then Claim frees the connection from any other query, and
    // only then can DEALLOCATE run. Without a connection there is nothing to drop: prepared
    // statements end with their session.
    Discard();
    if (!FConnection.Connected()) return;
    FConnection.Claim(nullptr);
    // A statement that cannot be dropped (a failed transaction refuses every
    // command) ends with the session.
    const TPGresultHandle dropped(Libpq().PQexec(FConnection.Handle(), ("DEALLOCATE " + FName).c_str()));
}

// Keeps a copy of the value, so the caller's variant may go away before Step. A parameter never
// bound is sent as NULL, since its pointer starts out null.
void TPostgresStatement::Bind(Integer index, const Variant& value, TFieldType type) {
    if (index < 1 || index > ParameterCount())
        DBEngineError(eeSQLError, Format("The statement has no parameter %d", {index}));
    const auto i = static_cast<size_t>(index - 1);
    String& text = FValues[i];
    bool present;
    if (FParameterTypes[i] == pgBytea) {
        // Bytes go as they are, without an escaped text form.
        present = !VarIsNull(value) && !VarIsEmpty(value);
        if (present) text = value.AsString();
        FFormats[i] = 1;
    } else {
        present = PostgresParameterText(value, type, text);
        FFormats[i] = 0;
    }
    // The null pointer is what makes the parameter NULL; an empty string keeps a valid pointer and
    // a length of 0.
    FValuePointers[i] = present ? text.c_str() : nullptr;
    FLengths[i] = static_cast<int>(text.size());
}

// The order matters: the connection is claimed before the send, and libpq accepts single-row mode
// only after the send and before the first PQgetResult.
void TPostgresStatement::Send() {
    FConnection.Claim(this);
    PGconn* handle = FConnection.Handle();
    if (!Libpq().PQsendQueryPrepared(handle, FName.c_str(), ParameterCount(), FValuePointers.data(), FLengths.data(),
                                     FFormats.data(), FBinary ? 1 : 0)) {
        // Nothing was sent, so the connection must not go on naming a streaming query.
        FConnection.FStreaming = nullptr;
        FConnection.RaiseError(nullptr);
    }
    // Without single-row mode the whole result comes at once, which reads the same.
    if (!FWhole) Libpq().PQsetSingleRowMode(handle);
    FRun = TRun::Streaming;
}

bool TPostgresStatement::Step() {
    // Moves inside a result of several rows. TakeResult left FRow at 0 for the first, so with 50
    // rows this returns true for 1 to 49 and falls through at 50. A single-row result falls
    // through at once.
    if (FResult && ++FRow < FRows) return true;
    FResult.reset();
    switch (FRun) {
        case TRun::Done:
        case TRun::Idle: Send(); return NextStreamed();
        case TRun::Streaming: return NextStreamed();
        case TRun::Parked: return NextParked();
    }
    return false;
}

// Rows become the current result and give true. A result without rows is the end of the query,
// where the changes are counted, and any other status is raised as an error.
bool TPostgresStatement::TakeResult(TPGresultHandle result) {
    const ExecStatusType status = Libpq().PQresultStatus(result.get());
    if (status == PGRES_SINGLE_TUPLE || (status == PGRES_TUPLES_OK && Libpq().PQntuples(result.get()) > 0)) {
        FRows = Libpq().PQntuples(result.get());
        FRow = 0;
        FResult = std::move(result);
        return true;
    }
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
        FConnection.CountChanges(result.get());
        return false;
    }
    FConnection.RaiseError(result.get());
}

// In single-row mode each row is a result of its own, and an empty PGRES_TUPLES_OK closes them. A
// whole result arrives as one PGRES_TUPLES_OK with all its rows.
bool TPostgresStatement::NextStreamed() {
    TPGresultHandle result(Libpq().PQgetResult(FConnection.Handle()));
    if (result) {
        const ExecStatusType status = Libpq().PQresultStatus(result.get());
        if (status == PGRES_SINGLE_TUPLE) return TakeResult(std::move(result));
        // The query's end: the connection is free once its last result is read.
        TPGresultHandle failure = FConnection.Drain();
        FConnection.FStreaming = nullptr;
        // The first error is the one reported; a failure found while draining counts only when the
        // result in hand was not an error itself.
        if (failure && status != PGRES_FATAL_ERROR) result = std::move(failure);
        // Done also when it failed: the next Step runs it again.
        FRun = TRun::Done;
        if (!TakeResult(std::move(result))) return false;
        // Rows that came at once are read on as if kept; the end comes after them.
        FRun = TRun::Parked;
        return true;
    }
    FConnection.FStreaming = nullptr;
    FRun = TRun::Done;
    // No result at all: the connection broke before the query ended.
    if (!FConnection.Connected()) FConnection.RaiseError(nullptr);
    return false;
}

// Gives the kept rows in their order and raises a kept failure only after them, just where
// streaming would have met it.
bool TPostgresStatement::NextParked() {
    if (FParked.empty()) {
        FRun = TRun::Done;
        if (FParkedFailure) {
            // Moved out before raising, so the failure is reported once and the next Step starts a
            // fresh run.
            const TPGresultHandle failure = std::move(FParkedFailure);
            FConnection.RaiseError(failure.get());
        }
        return false;
    }
    TPGresultHandle next = std::move(FParked.front());
    FParked.pop_front();
    return TakeResult(std::move(next));
}

// Reads the query to its end into memory, so the cost grows with the rows left. FResult and FRow
// stay untouched, and the current row can still be read. A failure is stored and not raised, so it
// reaches whoever steps this statement and not the one that needed the connection.
void TPostgresStatement::Park() {
    while (PGresult* raw = Libpq().PQgetResult(FConnection.Handle())) {
        TPGresultHandle result(raw);
        const ExecStatusType status = Libpq().PQresultStatus(raw);
        if (status == PGRES_SINGLE_TUPLE || (status == PGRES_TUPLES_OK && Libpq().PQntuples(raw) > 0)) {
            FParked.push_back(std::move(result));
        } else if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            FConnection.CountChanges(raw);
        } else if (!FParkedFailure) {
            FParkedFailure = std::move(result);
        }
    }
    FRun = TRun::Parked;
}

void TPostgresStatement::Discard() noexcept {
    if (FRun == TRun::Streaming) {
        PGconn* handle = FConnection.Handle();
        bool finished = false;
        // A short remainder is simply read out: 100 rows left take 102 reads, with the closing
        // result and the null that ends the query. Cancelling would cost a separate connection to
        // the server.
        for (int read = 0; read < RowsReadBeforeCancel && !finished; ++read) {
            const TPGresultHandle result(Libpq().PQgetResult(handle));
            finished = !result;
            // The end of a write that returned rows says how many it wrote.
            const ExecStatusType status = result ? Libpq().PQresultStatus(result.get()) : PGRES_EMPTY_QUERY;
            if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) FConnection.CountChanges(result.get());
        }
        if (!finished) {
            // A long result: the server is asked to stop, and what it sent
            // meanwhile (ending in the cancel's failure) is dropped.
            if (PGcancel* cancel = Libpq().PQgetCancel(handle)) {
                char reason[256];
                // The outcome is ignored, because the results must be read either way: libpq takes
                // no new query until PQgetResult has returned null.
                Libpq().PQcancel(cancel, reason, sizeof reason);
                Libpq().PQfreeCancel(cancel);
            }
            FConnection.Drain();
        }
        FConnection.FStreaming = nullptr;
    }
    // Done in every state, also for parked rows, and views into the old result end here. The bound
    // values are left alone.
    FResult.reset();
    FRows = FRow = 0;
    FParked.clear();
    FParkedFailure.reset();
    FRun = TRun::Idle;
}

void TPostgresStatement::Reset() { Discard(); }

// A column out of range raises std::out_of_range here, while ColumnView answers Null.
String TPostgresStatement::ColumnName(Integer col) const { return FColumnNames.at(static_cast<size_t>(col)); }

Int64 TPostgresStatement::ColumnInt64(Integer col) const { return ColumnView(col, ftLargeint).Int; }

// Without a current row, or for a column out of range, the value is Null and nothing is raised.
TValueView TPostgresStatement::ColumnView(Integer col, TFieldType type) const {
    if (!FResult || col < 0 || col >= ColumnCount()) return TValueView::Null();
    const PGresult* result = FResult.get();
    // Only a value without bytes can be Null, so only then is that asked.
    const int length = Libpq().PQgetlength(result, FRow, col);
    if (length == 0 && Libpq().PQgetisnull(result, FRow, col)) return TValueView::Null();
    const auto c = static_cast<size_t>(col);
    const char* data = Libpq().PQgetvalue(result, FRow, col);
    // The short way, for a binary value ReadOwnKind can give directly as the kind asked for. The
    // rest is decoded by the server's type first and then converted.
    if (TValueView own; FBinary && ReadOwnKind(FColumnTypes[c], type, data, static_cast<size_t>(length), own))
        return own;
    const TValueView raw = DecodePostgresValue(FColumnTypes[c], FBinary, data, static_cast<size_t>(length));
    // Each column has its own text buffer, so making text for one column leaves the views of the
    // others intact.
    return ViewAsKind(raw, type, FColumnText[c], FColumnNames[c]);
}

void TPostgresStatement::ColumnViews(Integer first, const TFieldType* types, size_t count, TValueView* to) const {
    for (size_t c = 0; c < count; ++c) to[c] = ColumnView(first + static_cast<Integer>(c), types[c]);
}
