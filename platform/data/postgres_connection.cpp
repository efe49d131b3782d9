/*
 * Opens a libpq connection, runs SQL text on it and turns failures into EDBEngineError. A command
 * takes one path: Claim makes a statement that is still streaming rows put the rest aside,
 * PQsendQuery sends the text, and Drain reads results until libpq has none left, counting written
 * rows and keeping the first failure. RaiseError then builds the error from that failure's
 * SQLSTATE, or from the connection itself when there is no result. FStreaming is shared with the
 * statements, so the claim has to come before the send.
 */
#include "platform/data/postgres_connection.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/data/engine_errors.h"
#include "platform/data/postgres_library.h"
#include "platform/data/postgres_statement.h"
#include "platform/rtl/text.h"

void TPGresultFree::operator()(PGresult* result) const { Libpq().PQclear(result); }
// PQfinish is due even for a connection that failed to open, since libpq still hands out an object
// for it; the handle covers that case when the constructor throws.
void TPGconnFree::operator()(PGconn* connection) const { Libpq().PQfinish(connection); }
void TPGmemFree::operator()(char* text) const { Libpq().PQfreemem(text); }

namespace {

struct TConninfoFree {
    void operator()(PQconninfoOption* options) const { Libpq().PQconninfoFree(options); }
};

// A connection string value, quoted where libpq needs it.
String QuoteConninfoValue(std::string_view value) {
    // An empty value needs quotes too, or the keyword would be left with nothing after its equals
    // sign. With a space or quote inside, a b'c becomes 'a b\'c'.
    const bool plain = !value.empty() && value.find_first_of(" '\\\t\n") == std::string_view::npos;
    if (plain) return String(value);
    String quoted = "'";
    for (char c : value) {
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

// The server's notices (a table dropped that was not there) are no
// failures, and a library prints nothing of its own.
void IgnoreNotice(void*, const char*) {}

// libpq's message without its trailing line break.
String ServerReason(const char* message) {
    // A null message becomes empty text, which RaiseError then leaves out of its list.
    String text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// The library's code for a failure's SQLSTATE; key violations name no more.
Word CodeOfSqlState(std::string_view state, bool& showReason) {
    showReason = true;
    auto classOf = [&](std::string_view prefix) { return state.substr(0, 2) == prefix; };
    // Exact states are tested before their class, because the first match wins: 23505 is a key
    // violation, while 23503 falls through to the class 23 test and becomes eeCheckFailed.
    if (state == "23505") {
        showReason = false;
        return eeKeyViolation;
    }
    if (state == "23502") return eeRequiredValue;
    if (classOf("23")) return eeCheckFailed;
    // A value too long or out of its type's range.
    if (state == "22001" || state == "22003" || state == "22008") return eeCheckFailed;
    // What is left of class 22 after the length and range states above, such as 22P02, text that
    // does not parse as its type.
    if (classOf("22")) return eeInvalidValue;
    if (state == "40001") return eeRecordChanged;
    if (state == "40P01" || state == "55P03") return eeDatabaseLocked;
    if (state == "42P01") return eeTableNotFound;
    if (state == "42P07") return eeTableExists;
    if (state == "25006") return eeTableReadOnly;
    if (state == "3D000") return eeUnknownDatabase;
    if (classOf("28")) return eeCannotConnect;
    if (classOf("08") || state == "57P01" || state == "57P02" || state == "57P03") return eeConnectionLost;
    if (classOf("53") || classOf("58") || classOf("XX")) return eeFileError;
    return eeSQLError;
}

// The columns the server names in a failed key's detail: "Key (a, b)=(1, 2)
// already exists." gives a and b; an index on expressions gives none.
std::vector<String> KeyColumns(const char* detail) {
    const String text = detail ? detail : "";
    const size_t start = text.find("Key (");
    const size_t end = text.find(")=(");
    // Without both markers, or with them out of order, there are no names to give, and RaiseError
    // adds no field entry.
    if (start == String::npos || end == String::npos || end < start + 5) return {};
    std::vector<String> names;
    const String list = text.substr(start + 5, end - start - 5);
    // For "a, b" the first pass takes a and moves to 3, the second finds no separator, takes b up
    // to the end at 4 and moves to 6, which ends the loop.
    for (size_t at = 0; at <= list.size();) {
        size_t next = list.find(", ", at);
        if (next == String::npos) next = list.size();
        String name = list.substr(at, next - at);
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        // A parenthesis means an expression such as lower(name); one of these drops the whole
        // list, as a partial one would name the wrong key.
        if (name.empty() || name.find_first_of("()") != String::npos) return {};
        names.push_back(name);
        at = next + 2;
    }
    return names;
}

}  // namespace

String ConnectionStringWithoutPassword(const String& connectionString) {
    char* error = nullptr;
    const std::unique_ptr<PQconninfoOption, TConninfoFree> options(
        Libpq().PQconninfoParse(connectionString.c_str(), &error));
    // The parser sets the error text only on failure; PQfreemem accepts null, so both outcomes
    // share this call.
    Libpq().PQfreemem(error);
    // A string that does not parse yields empty text, never the raw string, which might hold the
    // password.
    if (!options) return {};
    String text;
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        // libpq lists every option it knows, with a null value for those the string did not set.
        // The output follows libpq's order, so strings that differ only in the order of their
        // keywords give the same text, which TPostgresDatabase::Open uses as its key.
        if (!option->val || std::strcmp(option->keyword, "password") == 0) continue;
        if (!text.empty()) text += ' ';
        text += String(option->keyword) + "=" + QuoteConninfoValue(option->val);
    }
    return text;
}

TPostgresConnection::TPostgresConnection(const String& connectionString)
    : FDescription(ConnectionStringWithoutPassword(connectionString)) {
    // The string given comes first; the encoding after it wins over one it names.
    const char* const keywords[] = {"dbname", "client_encoding", nullptr};
    const char* const values[] = {connectionString.c_str(), "UTF8", nullptr};
    // The final 1 lets libpq expand dbname as a whole connection string rather than take it as a
    // plain database name.
    FHandle.reset(Libpq().PQconnectdbParams(keywords, values, 1));
    if (!FHandle || Libpq().PQstatus(FHandle.get()) != CONNECTION_OK) {
        const String reason = FHandle ? ServerReason(Libpq().PQerrorMessage(FHandle.get())) : "out of memory";
        throw EDBEngineError({TDBError(eeCannotConnect, EngineErrorMessage(eeCannotConnect)),
                              TDBError(eeCannotConnect, "Server: " + FDescription), TDBError(eeCannotConnect, reason)});
    }
    Libpq().PQsetNoticeProcessor(FHandle.get(), IgnoreNotice, nullptr);
    // Dates as the library writes them, and a row another user holds
    // refused after a while (as a locked database file is) instead of waited
    // for without end.
    Exec("SET DateStyle = ISO, YMD; SET lock_timeout = '5s'");
}

TPostgresConnection::~TPostgresConnection() = default;

void TPostgresConnection::Exec(const String& sql) {
    Claim(nullptr);
    if (!Libpq().PQsendQuery(FHandle.get(), sql.c_str())) RaiseError(nullptr);
    // Each statement of the text has a result of its own.
    const TPGresultHandle failure = Drain();
    if (failure) RaiseError(failure.get());
}

void TPostgresConnection::ExecQuietly(const String& sql) noexcept {
    Claim(nullptr);
    // The results are read although the failure is dropped: libpq takes no new command until
    // PQgetResult has returned null.
    if (Libpq().PQsendQuery(FHandle.get(), sql.c_str())) Drain();
}

String TPostgresConnection::QuoteLiteral(const String& text) const {
    // libpq adds the surrounding quotes itself, and the result is copied into a String before the
    // handle frees it.
    const TPGmemHandle quoted(Libpq().PQescapeLiteral(FHandle.get(), text.data(), text.size()));
    if (!quoted) RaiseError(nullptr);
    return quoted.get();
}

bool TPostgresConnection::InTransaction() const {
    const PGTransactionStatusType status = Libpq().PQtransactionStatus(FHandle.get());
    // A failed transaction counts as open because the server still waits for its ROLLBACK.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

bool TPostgresConnection::TransactionFailed() const {
    return Libpq().PQtransactionStatus(FHandle.get()) == PQTRANS_INERROR;
}

bool TPostgresConnection::Connected() const { return Libpq().PQstatus(FHandle.get()) == CONNECTION_OK; }

void TPostgresConnection::Rollback() {
    if (InTransaction()) Exec("ROLLBACK");
}

void TPostgresConnection::RaiseError(const PGresult* result, const String& detail) const {
    const char* state = result ? Libpq().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    bool showReason = true;
    // Without a SQLSTATE, as when a send fails and there is no result, the failure is reported as
    // a lost connection.
    Word code = state ? CodeOfSqlState(state, showReason) : eeConnectionLost;
    // However the failure reads, a connection that broke is what the user must hear of.
    if (!Connected()) {
        code = eeConnectionLost;
        showReason = true;
    }
    const char* primary = result ? Libpq().PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const String reason = ServerReason(primary ? primary : Libpq().PQerrorMessage(FHandle.get()));
    std::vector<TDBError> errors{TDBError(code, EngineErrorMessage(code))};
    if (!detail.empty()) errors.emplace_back(code, detail);
    if (code == eeConnectionLost) errors.emplace_back(code, "Server: " + FDescription);
    if (showReason && !reason.empty()) errors.emplace_back(code, reason);
    // This code can only come from a SQLSTATE, so result is not null here.
    if (code == eeKeyViolation)
        if (const std::vector<String> columns = KeyColumns(Libpq().PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL));
            !columns.empty())
            errors.push_back(FieldsError(code, columns));
    throw EDBEngineError(std::move(errors));
}

void TPostgresConnection::Claim(TPostgresStatement* next) {
    // Parking comes first, since the connection carries one query at a time and the unread rows
    // would otherwise stand in the way of the next. A statement claiming again for itself is not
    // parked.
    if (FStreaming && FStreaming != next) FStreaming->Park();
    FStreaming = next;
}

TPGresultHandle TPostgresConnection::Drain() {
    TPGresultHandle failure;
    while (PGresult* raw = Libpq().PQgetResult(FHandle.get())) {
        TPGresultHandle result(raw);
        const ExecStatusType status = Libpq().PQresultStatus(raw);
        const bool failed = status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE;
        // Only the first failure is moved out; otherwise result still owns raw while CountChanges
        // reads it and frees it at the end of the pass.
        if (failed && !failure) failure = std::move(result);
        else CountChanges(raw);
    }
    return failure;
}

void TPostgresConnection::CountChanges(const PGresult* result) {
    const std::string_view command = Libpq().PQcmdStatus(const_cast<PGresult*>(result));
    if (command.starts_with("INSERT ") || command.starts_with("UPDATE ") || command.starts_with("DELETE ") ||
        command.starts_with("MERGE ")) {
        // Other commands leave both counts alone. If one text runs an UPDATE of 3 rows and then a
        // DELETE of 2, FChanges ends at 2 and FTotalChanges grows by 5.
        FChanges = std::atoi(Libpq().PQcmdTuples(const_cast<PGresult*>(result)));
        FTotalChanges += FChanges;
    }
}

// The counter only goes up, so a name is not reused within the connection; the first is qz_1.
String TPostgresConnection::NextStatementName() { return "qz_" + std::to_string(++FStatements); }
