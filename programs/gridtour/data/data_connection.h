#pragma once
// TFrDataMod1: the one connection to GridTour's database, which every table
// and query of every module reaches by the name "DBEx".
#include "platform/controls/core/data_module.h"

class TDatabase;

class TFrDataMod1 : public TDataModule {
    QZ_OBJECT(TFrDataMod1, TDataModule)
public:
    explicit TFrDataMod1(TComponent* owner);

    TDatabase* Database1() const { return FDatabase1; }

private:
    TDatabase* FDatabase1;
};

// Points the alias at the folder "DB" inside `programFolder` (made anew at
// every start) and opens `dataMod`'s database on it. The failure of the open
// propagates, the default cursor restored.
void OpenDemoDatabase(TFrDataMod1& dataMod, const String& programFolder);
