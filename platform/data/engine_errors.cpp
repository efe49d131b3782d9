/*
 * Turns engine error codes into text and raises them as one exception that holds a list of
 * entries. DBEngineError builds the list and throws; the exception joins the entries' messages
 * into its own text. FieldsError packs column names into an entry's message, and ErrorFieldNames
 * unpacks them, so the two must agree on prefix and separator.
 */
#include "platform/data/engine_errors.h"

#include "platform/rtl/format.h"

// Matches the whole code, not its category: 0x2105 has the not-found category 0x21 but still gives
// "Engine error." A new code needs its own case.
String EngineErrorMessage(Word code) {
    switch (code) {
        case eeTableNotFound: return "Table does not exist.";
        case eeFolderNotFound: return "Folder does not exist.";
        case eeUnknownDatabase: return "Unknown database.";
        case eeTableExists: return "Table already exists.";
        case eeTableReadOnly: return "Table is read only.";
        case eeTransactionActive: return "A transaction is already active.";
        case eeNoTransaction: return "No transaction is active.";
        case eeTransactionFailed: return "The transaction failed and was rolled back.";
        case eeKeyViolation: return "Key violation.";
        case eeRequiredValue: return "Field value required.";
        case eeCheckFailed: return "Field value out of the allowed range.";
        case eeTableInUse: return "Table is in use.";
        case eeTableExclusive: return "Table is open exclusively.";
        case eeDatabaseLocked: return "Database is locked.";
        case eeRecordChanged: return "Record was changed or deleted by another user.";
        case eeCannotOpen: return "Cannot open the database file.";
        case eeFileError: return "Database file error.";
        case eeCannotConnect: return "Cannot connect to the database server.";
        case eeConnectionLost: return "Connection to the database server was lost.";
        case eeInvalidValue: return "Invalid stored value.";
        case eeSQLError: return "Invalid SQL statement.";
        default: return "Engine error.";
    }
}

namespace {
String JoinMessages(const std::vector<TDBError>& errors) {
    String text;
    for (const TDBError& e : errors) {
        if (!text.empty()) text += '\n';
        text += e.Message();
    }
    return text;
}
}  // namespace

// The base class is initialised first, so JoinMessages reads the list before std::move empties it.
EDBEngineError::EDBEngineError(std::vector<TDBError> errors)
    : EDatabaseError(JoinMessages(errors)), FErrors(std::move(errors)) {}

// The index is signed, so negatives are tested too; with no entries, every index raises.
const TDBError& EDBEngineError::Errors(Integer index) const {
    if (index < 0 || index >= ErrorCount()) throw ERangeError(Format("List index out of bounds (%d)", {index}));
    return FErrors[static_cast<size_t>(index)];
}

TDBError FieldsError(Word code, const std::vector<String>& names, Integer nativeError) {
    String text = FieldsEntry;
    for (size_t i = 0; i < names.size(); ++i) text += (i > 0 ? ";" : "") + names[i];
    return TDBError(code, text, nativeError);
}

std::vector<String> ErrorFieldNames(const EDBEngineError& error) {
    std::vector<String> names;
    const String prefix = FieldsEntry;
    for (Integer i = 0; i < error.ErrorCount(); ++i) {
        const String& text = error.Errors(i).Message();
        // The first entry with this prefix is used, whatever its code.
        if (text.compare(0, prefix.size(), prefix) != 0) continue;
        // For "Fields: A;B" (size 11), `at` starts at 8 and takes A, moves to 10 and takes B, then
        // reaches 12 and stops.
        for (size_t at = prefix.size(); at <= text.size();) {
            size_t end = text.find(';', at);
            if (end == String::npos) end = text.size();
            if (end > at) names.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        break;
    }
    return names;
}

void DBEngineError(Word code, const String& detail, Integer nativeError) {
    std::vector<TDBError> errors{TDBError(code, EngineErrorMessage(code), nativeError)};
    // Goes second, so that Errors(0) stays the code's standard message.
    if (!detail.empty()) errors.emplace_back(code, detail, nativeError);
    throw EDBEngineError(std::move(errors));
}
