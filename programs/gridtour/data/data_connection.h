#pragma once
// TFrDataMod1: the one connection to GridTour's database, which every table
// and query of every module reaches by the name "DBEx".
#include "platform/controls/core/data_module.h"
#include "platform/data/storage_engines.h"

class TDatabase;

class TFrDataMod1 : public TDataModule {
    QZ_OBJECT(TFrDataMod1, TDataModule)
public:
    explicit TFrDataMod1(TComponent* owner);

    TDatabase* Database1() const { return FDatabase1; }

private:
    TDatabase* FDatabase1;
};

// The environment variable that points GridTour at a PostgreSQL database
// shared by several users: its connection string ("host=db1 dbname=invoicing
// user=clerk"). Aliases live only as long as the process, so this is where a
// user configures GridTour's; the password comes from PGPASSWORD or
// ~/.pgpass, never from it.
inline constexpr char GridTourServerVariable[] = "QZ_GRIDTOUR_POSTGRESQL";

// Where GridTour's tables lie: the PostgreSQL database GridTourServerVariable
// names when it is set, else the folder "DB" inside `programFolder`.
TStorageLocation DemoDatabaseLocation(const String& programFolder);

// Points the alias at `location` (made anew at every start) and opens
// `dataMod`'s database on it. The failure of the open propagates, the
// default cursor restored.
void OpenDemoDatabaseAt(TFrDataMod1& dataMod, const TStorageLocation& location);
// The same at DemoDatabaseLocation(programFolder).
void OpenDemoDatabase(TFrDataMod1& dataMod, const String& programFolder);
