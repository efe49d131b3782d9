/*
 * Keeps the process-wide lists of sessions and database aliases, and shares open databases among
 * the datasets of a session. A database name is looked up first among the session's databases,
 * then among the aliases, then as a folder on disk. OpenDatabase makes a temporary database when
 * the session has none of that name and counts its users; each successful call needs one
 * CloseDatabase, which frees or closes the database when the count reaches zero. Aliases belong to
 * no session, so one added through any session is seen by the others.
 */
#include "platform/data/session.h"

#include <algorithm>
#include <filesystem>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/classes/string_list.h"
#include "platform/data/database.h"
#include "platform/data/engine_errors.h"
#include "platform/data/storage.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

QZ_PUBLISHED(TSession, TComponent) {
    prop("KeepConnections", &T::KeepConnections, &T::SetKeepConnections).def(true);
    prop("SessionName", &T::SessionName, &T::SetSessionName).def("");
}

namespace {

struct TAlias {
    String Name;
    TStorageLocation Location;
};

// Held in a function so the list exists at its first use, even from another file's static
// initialisation.
std::vector<TAlias>& Aliases() {
    static std::vector<TAlias> aliases;
    return aliases;
}

const bool SessionRegistered = (RegisterClass(TSession::StaticClass()), true);

std::vector<TSession*>& Sessions() {
    static std::vector<TSession*> sessions;
    return sessions;
}

// The pointer leads into the vector, so adding or deleting an alias can leave it dangling.
TAlias* FindAlias(const String& name) {
    for (TAlias& alias : Aliases())
        if (SameText(alias.Name, name)) return &alias;
    return nullptr;
}

void CheckDriver(const String& driver) {
    if (!IsFolderDriver(driver) && !SameText(driver, PostgresDriver))
        DatabaseErrorFmt("Driver '%s' is not available", {driver});
}

void CheckNewAlias(const String& name) {
    if (Trim(name).empty()) DatabaseError("Alias name is empty");
    if (FindAlias(name)) DatabaseErrorFmt("Alias '%s' already exists", {name});
}

}  // namespace

// A path that already names a directory is kept as it is, since a backslash can be part of a name
// on some systems. Otherwise "data\north" becomes "data/north", with no check that the result
// exists.
String NormalizeFolder(const String& path) {
    std::error_code ec;
    if (path.find('\\') == String::npos || std::filesystem::is_directory(path, ec)) return path;
    String normalized = path;
    std::replace(normalized.begin(), normalized.end(), '\\', '/');
    return normalized;
}

TSession* Session() {
    // Never freed: databases and datasets anywhere may still name it at exit.
    static TSession* session = [] {
        auto* s = new TSession(nullptr);
        s->SetSessionName("Default");
        return s;
    }();
    return session;
}

TSession* FindSession(const String& sessionName) {
    if (sessionName.empty() || SameText(sessionName, "Default")) return Session();
    for (TSession* s : Sessions())
        if (SameText(s->SessionName(), sessionName)) return s;
    return nullptr;
}

TSession::TSession(TComponent* owner) : TComponent(owner) { Sessions().push_back(this); }

// Temporary databases go with the session; the others are closed and left without one. The loop
// runs over a copy because FDatabases may change as databases are destroyed.
TSession::~TSession() {
    Destroying();
    const std::vector<TDatabase*> databases = FDatabases;
    for (TDatabase* database : databases) {
        if (database->Temporary()) delete database;
        else {
            database->Close();
            database->FSession = nullptr;
        }
    }
    auto& sessions = Sessions();
    sessions.erase(std::remove(sessions.begin(), sessions.end(), this), sessions.end());
}

void TSession::SetSessionName(const String& value) {
    // A change of letter case only takes the new spelling and needs no search for duplicates.
    if (SameText(value, FSessionName)) {
        FSessionName = value;
        return;
    }
    for (TSession* s : Sessions())
        if (s != this && SameText(s->SessionName(), value)) DatabaseErrorFmt("Duplicate session name '%s'", {value});
    FSessionName = value;
}

// Deactivating closes the databases but frees none and leaves their use counts alone; activating
// opens nothing.
void TSession::SetActive(bool value) {
    if (value == FActive) return;
    if (!value) {
        const std::vector<TDatabase*> databases = FDatabases;
        for (TDatabase* database : databases) database->Close();
    }
    FActive = value;
}

// Turning this off also frees the temporary databases that were kept open with no users.
void TSession::SetKeepConnections(bool value) {
    FKeepConnections = value;
    if (value) return;
    const std::vector<TDatabase*> databases = FDatabases;
    for (TDatabase* database : databases)
        if (database->Temporary() && database->FRefCount == 0) delete database;
}

void TSession::AddStandardAlias(const String& name, const String& path, const String& defaultDriver) {
    CheckNewAlias(name);
    if (!IsFolderDriver(defaultDriver)) DatabaseErrorFmt("Driver '%s' is not available", {defaultDriver});
    Aliases().push_back({name, {"STANDARD", path}});
}

void TSession::AddAlias(const String& name, const String& driver, const String& connection) {
    CheckNewAlias(name);
    CheckDriver(driver);
    if (IsFolderDriver(driver)) {
        Aliases().push_back({name, {"STANDARD", connection}});
        return;
    }
    // Refused so that no password is stored in the alias list.
    if (ConnectionHasPassword(connection)) DatabaseErrorFmt("Connection of alias '%s' holds a password", {name});
    Aliases().push_back({name, {UpperCase(driver), Trim(connection)}});
}

void TSession::DeleteAlias(const String& name) {
    auto& aliases = Aliases();
    auto it = std::find_if(aliases.begin(), aliases.end(), [&](const TAlias& a) { return SameText(a.Name, name); });
    if (it == aliases.end()) DBEngineError(eeUnknownDatabase, "Alias: " + name);
    aliases.erase(it);
}

bool TSession::IsAlias(const String& name) const { return FindAlias(name) != nullptr; }

TDatabase* TSession::FindDatabase(const String& databaseName) const {
    for (TDatabase* database : FDatabases)
        if (!database->DatabaseName().empty() && SameText(database->DatabaseName(), databaseName)) return database;
    return nullptr;
}

TDatabase* TSession::OpenDatabase(const String& databaseName) {
    TDatabase* database = FindDatabase(databaseName);
    if (!database) {
        ResolveFolder(databaseName);  // an unknown name fails before anything is made
        database = new TDatabase(this);
        database->FTemporary = true;
        database->SetDatabaseName(databaseName);
    }
    {
        // If Open raises, a temporary database without users is deleted: a new one has count 0 and
        // goes, while one already used by two datasets stays. The count rises only after Open
        // succeeds, so a failed call needs no CloseDatabase.
        TScopeFail undo([&] {
            if (database->Temporary() && database->FRefCount == 0) delete database;
        });
        database->Open();
    }
    FActive = true;
    ++database->FRefCount;
    return database;
}

void TSession::CloseDatabase(TDatabase* database) {
    if (!database || database->FRefCount == 0) return;
    // With two users the first call leaves count 1 and returns; the second reaches 0 and goes on.
    // A database already closing or being destroyed only has its count lowered, so it is not
    // closed or deleted again from within.
    if (--database->FRefCount > 0 || database->FClosing || database->ComponentState().Contains(csDestroying)) return;
    if (database->Temporary() && !FKeepConnections) delete database;
    else if (!database->KeepConnection()) database->Close();
}

String TSession::ResolveFolder(const String& databaseName) const {
    // A temporary database is passed over because its name is itself an alias or a folder, which
    // the lookup below resolves.
    if (TDatabase* database = FindDatabase(databaseName); database && !database->Temporary())
        return database->FindLocation().Target;
    return AliasOrPathLocation(databaseName).Target;
}

// An alias wins over a folder of the same name. Only folder targets have their slashes changed; a
// connection string is returned untouched. An alias's folder is not checked for existence, while a
// bare path must be a directory.
TStorageLocation TSession::AliasOrPathLocation(const String& name) {
    if (const TAlias* alias = FindAlias(name)) {
        if (!IsFolderDriver(alias->Location.Driver)) return alias->Location;
        return {alias->Location.Driver, NormalizeFolder(alias->Location.Target)};
    }
    std::error_code ec;
    const String folder = NormalizeFolder(name);
    if (!folder.empty() && std::filesystem::is_directory(folder, ec)) return {"STANDARD", folder};
    DBEngineError(eeUnknownDatabase, "Database: " + name);
}

void TSession::AddDatabase(TDatabase* database) {
    // A second entry for one database would make the destructor delete a temporary one twice.
    if (std::find(FDatabases.begin(), FDatabases.end(), database) == FDatabases.end()) FDatabases.push_back(database);
}

void TSession::RemoveDatabase(TDatabase* database) {
    FDatabases.erase(std::remove(FDatabases.begin(), FDatabases.end(), database), FDatabases.end());
}
