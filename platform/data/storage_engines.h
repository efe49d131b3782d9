#pragma once
// Which engine opens a database: the embedded one for a folder, a server's
// for an alias that names its driver and connection string.
#include <memory>

#include "platform/rtl/variant.h"

class TStorageDatabase;

// The drivers of a folder of tables, in any letter case.
bool IsFolderDriver(const String& driver);
// The driver of a PostgreSQL database.
inline constexpr char PostgresDriver[] = "POSTGRESQL";

// Where a database lies.
struct TStorageLocation {
    String Driver;  // a folder driver, or a server's
    String Target;  // the folder, or the server's connection string
};

// The open database at `location`, shared with every other user of it.
// Raises EDatabaseError "Driver '%s' is not available" for a driver no
// engine of this build speaks, and the engine's own errors.
std::shared_ptr<TStorageDatabase> OpenStorage(const TStorageLocation& location);

// Whether a connection string holds a password ("password=..." or one in
// the user part of a URI): passwords come from the engine's environment or
// password file, never from text the library keeps or shows.
bool ConnectionHasPassword(const String& connection);
