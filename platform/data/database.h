#pragma once
// TDatabase: a named connection to the tables of one folder or of a database
// on a server, with transactions and the apply of several datasets' cached
// updates in one.
//
// Isolation: SQLite's transactions are serializable, which gives at least
// what every TransIsolation value asks; a server's transaction reads
// committed rows, and with tiRepeatableRead sees the rows as they were when
// it first read.
#include <memory>
#include <vector>

#include "platform/classes/component.h"
#include "platform/classes/type_names.h"
#include "platform/data/storage_engines.h"
#include "platform/rtl/events.h"

class TDBDataSet;
class TSession;
class TStorageDatabase;
class TStrings;

enum TTransIsolation { tiDirtyRead, tiReadCommitted, tiRepeatableRead };
QZ_ENUM_NAMES(TTransIsolation, tiDirtyRead, tiReadCommitted, tiRepeatableRead)

class TDatabase : public TComponent {
    QZ_OBJECT(TDatabase, TComponent)
public:
    explicit TDatabase(TComponent* owner);
    // Closes the database and its datasets.
    ~TDatabase() override;

    // The name datasets use. Raises EDatabaseError "Cannot perform this
    // operation on an open database" while connected, and "Duplicate
    // database name '%s'" when the session has that name already.
    const String& DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const String& value);
    // An alias whose folder or server database this database opens
    // (overridden by a folder given through Params "PATH=").
    const String& AliasName() const { return FAliasName; }
    void SetAliasName(const String& value);
    // "PATH=folder" opens that folder whatever the alias says.
    TStrings& Params() const { return *FParams; }
    const String& SessionName() const { return FSessionName; }
    void SetSessionName(const String& value);
    // The session this database belongs to.
    TSession* Session() const;

    bool Connected() const { return static_cast<bool>(FStorage); }
    // Raises EDBEngineError "Unknown database." or "Folder does not exist.".
    // While the form is loading the value is kept and applied when it is loaded.
    void SetConnected(bool value);
    void Open() { SetConnected(true); }
    // Closes the datasets that use the database first.
    void Close() { SetConnected(false); }
    bool KeepConnection() const { return FKeepConnection; }
    void SetKeepConnection(bool value) { FKeepConnection = value; }
    // There is no login: the value is kept and never acted on.
    bool LoginPrompt() const { return FLoginPrompt; }
    void SetLoginPrompt(bool value) { FLoginPrompt = value; }
    TTransIsolation TransIsolation() const { return FTransIsolation; }
    void SetTransIsolation(TTransIsolation value) { FTransIsolation = value; }
    // Made by the session for a dataset that names an alias or a folder.
    bool Temporary() const { return FTemporary; }

    // Raises EDBEngineError "A transaction is already active." when one is,
    // and "No transaction is active." for Commit and Rollback without one.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return FInTransaction; }

    // Applies the cached updates of all `dataSets` in one transaction and
    // then clears their caches; when any fails, everything is rolled back,
    // every cache keeps its changes, and the error goes on.
    void ApplyUpdates(const std::vector<TDBDataSet*>& dataSets);

    Integer DataSetCount() const { return static_cast<Integer>(FDataSets.size()); }

    TNotifyEvent AfterConnect, AfterDisconnect, BeforeConnect, BeforeDisconnect;

    // The open storage. Raises EDatabaseError when not connected.
    TStorageDatabase& Storage() const;

protected:
    void Loaded() override;

private:
    friend class TSession;
    friend class TDBDataSet;
    void AddDataSet(TDBDataSet* dataSet);
    void RemoveDataSet(TDBDataSet* dataSet);
    TStorageLocation FindLocation() const;

    String FDatabaseName;
    String FAliasName;
    String FSessionName;
    std::unique_ptr<TStrings> FParams;
    bool FStreamedConnected = false;
    bool FKeepConnection = true;
    bool FLoginPrompt = true;
    bool FTemporary = false;
    bool FInTransaction = false;
    // Set while Close runs, so that the datasets it closes do not close it again.
    bool FClosing = false;
    TTransIsolation FTransIsolation = tiReadCommitted;
    Integer FRefCount = 0;
    TSession* FSession = nullptr;
    std::shared_ptr<TStorageDatabase> FStorage;
    std::vector<TDBDataSet*> FDataSets;
};
