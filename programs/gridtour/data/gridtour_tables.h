#pragma once
// The tables of GridTour's database: the invoicing data, its yearly
// statistics and the users and groups, with the keys and indexes the forms
// order them by.
#include "platform/rtl/types.h"

class TComponent;
class TFieldDefs;
class TIndexDefs;
class TTable;

// The database every module's tables and queries name.
inline constexpr char GridTourDatabaseName[] = "DBEx";
// The session alias of the folder that holds the tables.
inline constexpr char GridTourAlias[] = "LumatrixGAlias";
// The folder of the tables inside the program's folder.
inline constexpr char GridTourDatabaseFolder[] = "DB";

// A password's stored form: room for the password hash's text.
inline constexpr Integer PasswordFieldSize = 128;

// Makes every table in `databaseName` (a folder, an alias or a database of
// the default session). Raises EDBEngineError "Table already exists." when
// one is there.
void CreateGridTourTables(const String& databaseName);

// Fills `fields` and `indexes` with the definition of the table `tableName`
// (any letter case, with or without ".db"). Raises EDBEngineError "Table
// does not exist." for a name that is none of GridTour's.
void DefineGridTourTable(const String& tableName, TFieldDefs& fields, TIndexDefs& indexes);
// Gives `table` a persistent field, owned by `owner`, for every stored field
// of its table, so that lookup and calculated fields can stand beside them.
void AddStoredFields(TTable* table, TComponent* owner);
