/*
 * Opens and closes one storage connection and runs transactions on it. FStorage doubles as the
 * connected flag: SetConnected fills it from the place FindLocation picks and empties it after
 * closing the datasets in FDataSets. The name, alias and session setters refuse a real change
 * while it is set. ApplyUpdates builds on StartTransaction, Commit and Rollback, which share
 * FInTransaction, to write several datasets' cached changes as a unit.
 */
#include "platform/data/database.h"

#include <algorithm>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/classes/string_list.h"
#include "platform/data/db_dataset.h"
#include "platform/data/engine_errors.h"
#include "platform/data/session.h"
#include "platform/data/storage.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

// The def values repeat the initial values of the members in the class; change both together.
QZ_PUBLISHED(TDatabase, TComponent) {
    prop("AliasName", &T::AliasName, &T::SetAliasName).def("");
    prop("Connected", &T::Connected, &T::SetConnected).def(false);
    prop("DatabaseName", &T::DatabaseName, &T::SetDatabaseName).def("");
    prop("KeepConnection", &T::KeepConnection, &T::SetKeepConnection).def(true);
    prop("LoginPrompt", &T::LoginPrompt, &T::SetLoginPrompt).def(true);
    prop(
        "Params", [](const TDatabase* d) { return &d->Params(); },
        [](TDatabase* d, TStrings* const& value) { d->Params().Assign(value); });
    prop("SessionName", &T::SessionName, &T::SetSessionName).def("");
    prop("TransIsolation", &T::TransIsolation, &T::SetTransIsolation).def(tiReadCommitted);
    prop("AfterConnect", &T::AfterConnect);
    prop("AfterDisconnect", &T::AfterDisconnect);
    prop("BeforeConnect", &T::BeforeConnect);
    prop("BeforeDisconnect", &T::BeforeDisconnect);
}

namespace {
const bool DatabaseRegistered = (RegisterClass(TDatabase::StaticClass()), true);
}  // namespace

TDatabase::TDatabase(TComponent* owner) : TComponent(owner), FParams(std::make_unique<TStringList>()) {
    FSession = ::Session();
    FSession->AddDatabase(this);
}

TDatabase::~TDatabase() {
    // Marks the component as being destroyed, which keeps Close from firing the disconnect events.
    Destroying();
    Close();
    if (FSession) FSession->RemoveDatabase(this);
}

void TDatabase::SetDatabaseName(const String& value) {
    if (value == FDatabaseName) return;
    if (Connected()) DatabaseError("Cannot perform this operation on an open database", this);
    if (FSession && !value.empty()) {
        // A temporary database still in use, with FRefCount above 0, counts as a duplicate like
        // any other.
        TDatabase* other = FSession->FindDatabase(value);
        // A connection the session kept for datasets that named the alias
        // or folder gives way to a database of that name.
        if (other && other != this && other->Temporary() && other->FRefCount == 0) {
            delete other;
            other = nullptr;
        }
        if (other && other != this) DatabaseErrorFmt("Duplicate database name '%s'", {value}, this);
    }
    FDatabaseName = value;
}

void TDatabase::SetAliasName(const String& value) {
    if (value == FAliasName) return;
    if (Connected()) DatabaseError("Cannot perform this operation on an open database", this);
    FAliasName = value;
}

void TDatabase::SetSessionName(const String& value) {
    if (SameText(value, FSessionName)) return;
    if (Connected()) DatabaseError("Cannot perform this operation on an open database", this);
    // Looked up before leaving the old session, so an unknown name changes nothing.
    TSession* session = FindSession(value);
    if (!session) DatabaseErrorFmt("Session '%s' not found", {value}, this);
    if (FSession) FSession->RemoveDatabase(this);
    FSession = session;
    FSession->AddDatabase(this);
    FSessionName = value;
}

TSession* TDatabase::Session() const { return FSession; }

// The first of three settings that is filled in wins: PATH, then the alias, then the database
// name. With PATH=/data and alias Sales, /data opens and Sales is not even looked up.
TStorageLocation TDatabase::FindLocation() const {
    const String path = Trim(FParams->Values("PATH"));
    if (!path.empty()) return {"STANDARD", NormalizeFolder(path)};
    if (!FAliasName.empty()) {
        if (!FSession || !FSession->IsAlias(FAliasName)) DBEngineError(eeUnknownDatabase, "Alias: " + FAliasName);
        return TSession::AliasOrPathLocation(FAliasName);
    }
    return TSession::AliasOrPathLocation(FDatabaseName);
}

void TDatabase::SetConnected(bool value) {
    if (ComponentState().Contains(csLoading)) {
        FStreamedConnected = value;
        return;
    }
    if (value == Connected()) return;
    if (value) {
        if (BeforeConnect) BeforeConnect(this);
        // If this raises, FStorage stays empty and Connected still answers false, though
        // BeforeConnect has run.
        FStorage = OpenStorage(FindLocation());
        if (FSession) FSession->FActive = true;
        if (AfterConnect) AfterConnect(this);
        return;
    }
    if (FClosing) return;
    if (BeforeDisconnect && !ComponentState().Contains(csDestroying)) BeforeDisconnect(this);
    FClosing = true;
    // RemoveDataSet erases from FDataSets, so the loop needs a copy.
    const std::vector<TDBDataSet*> dataSets = FDataSets;
    {
        // A dataset that raises while closing ends the disconnect here, with the storage still
        // open; the reset of FClosing lets a later Close try again.
        TScopeExit undo([&] { FClosing = false; });
        for (TDBDataSet* dataSet : dataSets) dataSet->Close();
    }
    if (FInTransaction) {
        FInTransaction = false;
        // Closing gives up the transaction; there is no one left to tell of a failure.
        try {
            FStorage->Rollback();
        } catch (const EDatabaseError&) {}
    }
    FStorage.reset();
    if (AfterDisconnect && !ComponentState().Contains(csDestroying)) AfterDisconnect(this);
}

void TDatabase::Loaded() {
    TComponent::Loaded();
    if (!FStreamedConnected) return;
    FStreamedConnected = false;
    SetConnected(true);
}

TStorageDatabase& TDatabase::Storage() const {
    if (!FStorage) DatabaseError("Database is not connected", this);
    return *FStorage;
}

void TDatabase::StartTransaction() {
    Open();
    // The storage is asked as well, since FInTransaction covers only transactions begun through
    // this object.
    if (FInTransaction || FStorage->InTransaction()) DBEngineError(eeTransactionActive);
    FStorage->Exec(FStorage->BeginTransactionSql(FTransIsolation == tiRepeatableRead));
    FInTransaction = true;
}

void TDatabase::Commit() {
    if (!FInTransaction) DBEngineError(eeNoTransaction);
    FStorage->Exec("COMMIT");
    // Reached only when COMMIT succeeded; after a failure the flag stays set, and ApplyUpdates
    // relies on that to roll back.
    FInTransaction = false;
}

void TDatabase::Rollback() {
    if (!FInTransaction) DBEngineError(eeNoTransaction);
    // Cleared before the call, so even a rollback that raises leaves this object out of the
    // transaction.
    FInTransaction = false;
    FStorage->Rollback();
}

void TDatabase::ApplyUpdates(const std::vector<TDBDataSet*>& dataSets) {
    // Checks every dataset before the transaction starts, so a closed or foreign one raises with
    // nothing to undo.
    for (TDBDataSet* dataSet : dataSets) {
        dataSet->CheckActive();
        if (dataSet->Database() != this)
            DatabaseErrorFmt("Dataset '%s' does not use database '%s'", {dataSet->Name(), FDatabaseName}, this);
    }
    StartTransaction();
    {
        TScopeFail undo([&] {
            if (FInTransaction) {
                // The apply's own error is the one to report.
                try {
                    Rollback();
                } catch (const EDatabaseError&) {}
            }
            for (TDBDataSet* dataSet : dataSets) dataSet->ForgetApplied();
        });
        // Say the second of two datasets fails: the first one's rows are rolled back,
        // ForgetApplied runs on both, and neither reaches CommitUpdates.
        for (TDBDataSet* dataSet : dataSets) dataSet->ApplyUpdates();
        Commit();
    }
    for (TDBDataSet* dataSet : dataSets) dataSet->CommitUpdates();
}

void TDatabase::AddDataSet(TDBDataSet* dataSet) {
    if (std::find(FDataSets.begin(), FDataSets.end(), dataSet) == FDataSets.end()) FDataSets.push_back(dataSet);
}

void TDatabase::RemoveDataSet(TDBDataSet* dataSet) {
    // A dataset that is not in the list is no error.
    FDataSets.erase(std::remove(FDataSets.begin(), FDataSets.end(), dataSet), FDataSets.end());
}
