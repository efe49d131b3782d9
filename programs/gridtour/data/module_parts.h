#pragma once
// What GridTour's data modules share: their tables and queries on the one
// database, the numbering of new records, the recognition of a key
// violation, and the refusal shown for a change that cannot be made.
#include "platform/data/dataset.h"

class TComponent;
class TGtTable;
class TQuery;

// How often a post that meets a key violation is renumbered and retried
// before the violation reaches the user: a violation of another unique index
// would never be resolved by a new number.
inline constexpr Integer RenumberAttempts = 10;

// A table of GridTour's database, named `name` in `owner`.
TGtTable* MakeGridTourTable(TComponent* owner, const String& name, const String& tableName);
// A query of GridTour's database with its SQL text; its ":name" parameters
// are bound, never pasted into the text.
TQuery* MakeGridTourQuery(TComponent* owner, const String& name, const String& sql);

// A lookup field `name` of `dataSet`, owned by `owner`: the `resultField`
// of the record of `lookupDataSet` whose `lookupKeyFields` equal the
// dataset's `keyFields`.
TField* AddLookupField(TComponent* owner, TDataSet* dataSet, const String& name, TFieldType type,
                       TDataSet* lookupDataSet, const String& keyFields, const String& lookupKeyFields,
                       const String& resultField);
// A calculated field `name` (a double) of `dataSet`, owned by `owner`.
TField* AddCalculatedFloat(TComponent* owner, TDataSet* dataSet, const String& name);

// Runs `maxQuery` (a "Select Max(...)") anew: 1 when its single value is
// null, else that value plus 1. The query stays open until the next call.
Integer NextNumberFrom(TQuery& maxQuery);
// Whether `query` (with its parameters set) gives at least one row; it is
// closed again in every case.
bool QueryFindsRows(TQuery& query);

// `error` is the engine's key violation.
bool IsKeyViolation(const EDatabaseError& error);
// The same, met by `dataSet` while inserting.
bool IsInsertKeyViolation(TDataSet* dataSet, const EDatabaseError& error);

// Message box type 1 with the "User" message `msgId` and the single button OK.
void ShowUserRefusal(Integer msgId);
// ShowUserRefusal, then aborts the operation silently.
[[noreturn]] void RefuseWithUserMessage(Integer msgId);
