#pragma once
// Errors of the record engine. EDBEngineError carries one TDBError per
// problem; programs look at the first one (Errors(0).ErrorCode()). An error
// code is its category in the high byte and the sub-code in the low one.
#include <vector>

#include "platform/data/db_errors.h"

// Categories (TDBError::Category).
inline constexpr Byte ecatNotFound = 0x21;  // a table, folder or database that is not there
inline constexpr Byte ecatInvalidRequest = 0x24;
inline constexpr Byte ecatIntegrity = 0x26;  // keys and required values
inline constexpr Byte ecatLockConflict = 0x28;
inline constexpr Byte ecatIO = 0x29;           // the database file itself
inline constexpr Byte ecatInvalidData = 0x2C;  // stored values that cannot be read
inline constexpr Byte ecatSQL = 0x2E;

// Codes and their messages:
inline constexpr Word eeTableNotFound = 0x2101;      // "Table does not exist."
inline constexpr Word eeFolderNotFound = 0x2102;     // "Folder does not exist."
inline constexpr Word eeUnknownDatabase = 0x2103;    // "Unknown database."
inline constexpr Word eeTableExists = 0x2401;        // "Table already exists."
inline constexpr Word eeTableReadOnly = 0x2402;      // "Table is read only."
inline constexpr Word eeTransactionActive = 0x2403;  // "A transaction is already active."
inline constexpr Word eeNoTransaction = 0x2404;      // "No transaction is active."
inline constexpr Word eeTransactionFailed = 0x2405;  // "The transaction failed and was rolled back."
inline constexpr Word eeKeyViolation = 0x2601;       // 9729 "Key violation."
inline constexpr Word eeRequiredValue = 0x2602;      // "Field value required."
inline constexpr Word eeCheckFailed = 0x2603;        // "Field value out of the allowed range."
inline constexpr Word eeTableInUse = 0x2801;         // "Table is in use."  (an exclusive open while others have it)
inline constexpr Word eeTableExclusive =
    0x2802;  // "Table is open exclusively." (any open while one has it exclusively)
inline constexpr Word eeDatabaseLocked = 0x2803;  // "Database is locked."  (another program is writing)
inline constexpr Word eeRecordChanged = 0x2804;   // "Record was changed or deleted by another user."
inline constexpr Word eeCannotOpen = 0x2901;      // "Cannot open the database file."
inline constexpr Word eeFileError = 0x2902;       // "Database file error."
inline constexpr Word eeCannotConnect = 0x2903;   // "Cannot connect to the database server."
inline constexpr Word eeConnectionLost = 0x2904;  // "Connection to the database server was lost."
inline constexpr Word eeInvalidValue = 0x2C01;    // "Invalid stored value."
inline constexpr Word eeSQLError = 0x2E01;        // "Invalid SQL statement."

// The message of a code above; "Engine error." for any other.
String EngineErrorMessage(Word code);

class TDBError {
public:
    TDBError(Word errorCode, String message, Integer nativeError = 0)
        : FErrorCode(errorCode), FMessage(std::move(message)), FNativeError(nativeError) {}

    Word ErrorCode() const { return FErrorCode; }
    Byte Category() const { return static_cast<Byte>(FErrorCode >> 8); }
    Byte SubCode() const { return static_cast<Byte>(FErrorCode & 0xFF); }
    const String& Message() const { return FMessage; }
    // The storage library's own result code, 0 when the error is the engine's.
    Integer NativeError() const { return FNativeError; }

private:
    Word FErrorCode;
    String FMessage;
    Integer FNativeError;
};

class EDBEngineError : public EDatabaseError {
public:
    // The message is the errors' messages, one per line.
    explicit EDBEngineError(std::vector<TDBError> errors);
    const char* ClassName() const override { return "EDBEngineError"; }

    Integer ErrorCount() const { return static_cast<Integer>(FErrors.size()); }
    // Raises ERangeError "List index out of bounds (%d)" for a bad index.
    const TDBError& Errors(Integer index) const;

private:
    std::vector<TDBError> FErrors;
};

// The entry of a key violation that names the columns of the unique index
// whose value the record repeats: FieldsEntry, then the names separated by
// ";". A dataset names its fields there by their display names.
inline constexpr char FieldsEntry[] = "Fields: ";
TDBError FieldsError(Word code, const std::vector<String>& names, Integer nativeError = 0);
// The names the fields entry of `error` gives; empty when it has none.
std::vector<String> ErrorFieldNames(const EDBEngineError& error);

// Raises EDBEngineError with the code's message, then `detail` (the table,
// index or statement concerned) as a second entry when it is not empty.
[[noreturn]] void DBEngineError(Word code, const String& detail = {}, Integer nativeError = 0);
