#pragma once
// The Biolife table: fish of the reef with notes in rich text and a drawn
// picture each, which the Biolife forms browse, search and edit.
#include "platform/rtl/types.h"

// The database every Biolife form's table names (the shell opens it on the
// program's alias), and the table in it.
inline constexpr char SampleDatabaseName[] = "SampleDB";
inline constexpr char BiolifeTableName[] = "biolife.db";

// How many fish the written table holds.
inline constexpr Integer BiolifeRecordCount = 28;

// Makes the Biolife table in the tables of `folder` (a folder, an alias or a
// database of the default session) and writes its fish into it, ordered by
// "Species No". Raises EDBEngineError "Table already exists." when the
// folder has it.
void WriteBiolifeTable(const String& folder);
