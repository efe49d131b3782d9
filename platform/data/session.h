#pragma once
// TSession: the aliases and the databases a program works with.
//
// An alias names a folder, whose SQLite file holds its tables (see
// TableFileName in sqlite_storage.h), or a database on a server. Aliases live as long as the
// process and every session sees them: there is no configuration file, so
// ConfigMode is kept only for the programs that set it, and nothing is ever
// saved.
//
// A dataset's DatabaseName is the DatabaseName of a TDatabase of its session,
// an alias, or a folder path. For the last two the session makes a temporary
// TDatabase, freed when its last dataset closes unless KeepConnections is set.
#include <vector>

#include "platform/classes/component.h"
#include "platform/data/storage_engines.h"
#include "platform/rtl/set.h"

class TDatabase;
class TStrings;

enum TConfigModes { cfmVirtual, cfmPersistent, cfmSession };
using TConfigMode = TSet<TConfigModes, 8>;
inline const TConfigMode cmVirtual{cfmVirtual};
inline const TConfigMode cmPersistent{cfmPersistent};
inline const TConfigMode cmSession{cfmSession};
inline const TConfigMode cmAll{cfmVirtual, cfmPersistent, cfmSession};

class TSession : public TComponent {
    QZ_OBJECT(TSession, TComponent)
public:
    explicit TSession(TComponent* owner);
    // Frees the temporary databases and closes the others.
    ~TSession() override;

    const String& SessionName() const { return FSessionName; }
    // Raises EDatabaseError "Duplicate session name '%s'" for a name in use.
    void SetSessionName(const String& value);
    bool Active() const { return FActive; }
    // Closing closes every database of the session.
    void SetActive(bool value);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TConfigMode ConfigMode() const { return FConfigMode; }
    void SetConfigMode(TConfigMode value) { FConfigMode = value; }
    bool KeepConnections() const { return FKeepConnections; }
    void SetKeepConnections(bool value);

    // ---- aliases ----
    // `driver` "PARADOX" or "STANDARD" (any letter case). Raises
    // EDatabaseError "Alias '%s' already exists" or "Driver '%s' is not
    // available".
    void AddStandardAlias(const String& name, const String& path, const String& defaultDriver);
    // An alias of a database on a server: `driver` "POSTGRESQL" and
    // `connection` its connection string ("host=db1 dbname=invoicing
    // user=clerk"), or a folder driver and a folder as AddStandardAlias
    // takes them. The password is never part of it: the engine reads it from
    // PGPASSWORD or the user's ~/.pgpass. Raises EDatabaseError "Alias '%s'
    // already exists", "Driver '%s' is not available", or "Connection of
    // alias '%s' holds a password" (nothing is added then).
    void AddAlias(const String& name, const String& driver, const String& connection);
    // Raises EDBEngineError "Unknown database." for a name that is no alias.
    void DeleteAlias(const String& name);
    bool IsAlias(const String& name) const;

    // ---- databases ----
    Integer DatabaseCount() const { return static_cast<Integer>(FDatabases.size()); }
    TDatabase* FindDatabase(const String& databaseName) const;
    // The database of that name, opened (a temporary one for an alias or a
    // folder). Each call is matched by CloseDatabase.
    TDatabase* OpenDatabase(const String& databaseName);
    void CloseDatabase(TDatabase* database);
    // The folder `databaseName` stands for: an alias's path or the path
    // itself; for an alias of a server database, its connection string.
    // Raises EDBEngineError "Unknown database." when it is neither.
    String ResolveFolder(const String& databaseName) const;

private:
    friend class TDatabase;
    // Where an alias's database lies, or `name` itself when it is a folder.
    static TStorageLocation AliasOrPathLocation(const String& name);
    void AddDatabase(TDatabase* database);
    void RemoveDatabase(TDatabase* database);

    String FSessionName;
    bool FActive = false;
    bool FKeepConnections = true;
    TConfigMode FConfigMode = cmAll;
    std::vector<TDatabase*> FDatabases;
};

// `path` with '\' read as '/' when only that makes it a folder: programs
// build folder names with either.
String NormalizeFolder(const String& path);

// The default session, "Default".
TSession* Session();
// A session by name; "" and "Default" name the default session. Null when none.
TSession* FindSession(const String& sessionName);
