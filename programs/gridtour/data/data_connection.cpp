/*
 * Owns the database component and opens it through a session alias. OpenDemoDatabase picks the
 * location, and OpenDemoDatabaseAt binds the alias to it before opening, so tables and queries
 * need no path of their own.
 */
#include "programs/gridtour/data/data_connection.h"

#include <cstdlib>
#include <filesystem>

#include "platform/controls/core/screen.h"
#include "platform/data/database.h"
#include "platform/data/session.h"
#include "platform/rtl/scope_exit.h"
#include "programs/gridtour/data/gridtour_tables.h"

QZ_DEFINE_CLASS(TFrDataMod1)

TFrDataMod1::TFrDataMod1(TComponent* owner) : TDataModule(owner), FDatabase1(new TDatabase(this)) {
    FDatabase1->SetName("Database1");
    FDatabase1->SetDatabaseName(GridTourDatabaseName);
    FDatabase1->SetSessionName("Default");
    FDatabase1->SetTransIsolation(tiDirtyRead);
    FDatabase1->SetLoginPrompt(false);
}

TStorageLocation DemoDatabaseLocation(const String& programFolder) {
    const char* server = std::getenv(GridTourServerVariable);
    // A variable that is set but empty counts as not set and leads to the local folder.
    if (server && *server) return {PostgresDriver, server};
    return {"PARADOX", (std::filesystem::path(programFolder) / GridTourDatabaseFolder).string()};
}

void OpenDemoDatabaseAt(TFrDataMod1& dataMod, const TStorageLocation& location) {
    TSession* session = Session();
    session->SetConfigMode(cmSession);
    // Runs on an exception too, and sets cmAll whatever the mode was before.
    TScopeExit restoreMode([session] { session->SetConfigMode(cmAll); });
    // An alias left by an earlier call is dropped, so a second call can name another driver or
    // target.
    if (session->IsAlias(GridTourAlias)) session->DeleteAlias(GridTourAlias);
    session->AddAlias(GridTourAlias, location.Driver, location.Target);
    // A builder or a test opens the database with no screen.
    TScreen* screen = Screen;
    if (screen) screen->SetCursor(crHourGlass);
    TScopeExit restoreCursor([screen] {
        if (screen) screen->SetCursor(crDefault);
    });
    TDatabase* database = dataMod.Database1();
    // Closed first, because the alias name is to change only while the connection is down.
    database->Close();
    database->SetAliasName(GridTourAlias);
    database->Open();
}

void OpenDemoDatabase(TFrDataMod1& dataMod, const String& programFolder) {
    OpenDemoDatabaseAt(dataMod, DemoDatabaseLocation(programFolder));
}
