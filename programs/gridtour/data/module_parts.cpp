/*
 * Shared pieces for the data modules: factories for tables, queries and fields, helpers that run a
 * query for one answer, tests for key violations and the refusal that stops an operation.
 * Components are created with the caller's owner, which frees them, so modules hold plain
 * pointers. Query parameters must be set before a query helper is called, because it opens the
 * query at once.
 */
#include "programs/gridtour/data/module_parts.h"

#include "lib/foundation/runtime/message_boxes.h"
#include "platform/data/engine_errors.h"
#include "platform/data/fields.h"
#include "platform/data/query.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"
#include "programs/gridtour/data/gridtour_tables.h"
#include "programs/gridtour/data/unit_table.h"

TGtTable* MakeGridTourTable(TComponent* owner, const String& name, const String& tableName) {
    auto* table = new TGtTable(owner);
    table->SetName(name);
    table->SetDatabaseName(GridTourDatabaseName);
    table->SetTableName(tableName);
    return table;
}

TQuery* MakeGridTourQuery(TComponent* owner, const String& name, const String& sql) {
    auto* query = new TQuery(owner);
    query->SetName(name);
    query->SetDatabaseName(GridTourDatabaseName);
    query->SQL().SetText(sql);
    return query;
}

namespace {

TField* NewFieldOfType(TComponent* owner, TFieldType type) {
    return static_cast<TField*>(DefaultFieldClass(type)->Construct(owner));
}

}  // namespace

TField* AddLookupField(TComponent* owner, TDataSet* dataSet, const String& name, TFieldType type,
                       TDataSet* lookupDataSet, const String& keyFields, const String& lookupKeyFields,
                       const String& resultField) {
    TField* field = NewFieldOfType(owner, type);
    field->SetFieldName(name);
    // Lookups show the descriptions of the tables, 80 characters at most.
    if (type == ftString) field->SetSize(80);
    field->SetFieldKind(fkLookup);
    field->SetLookupDataSet(lookupDataSet);
    field->SetKeyFields(keyFields);
    field->SetLookupKeyFields(lookupKeyFields);
    field->SetLookupResultField(resultField);
    // Joining the dataset comes last, when the name, kind and lookup settings are complete.
    field->SetDataSet(dataSet);
    return field;
}

TField* AddCalculatedFloat(TComponent* owner, TDataSet* dataSet, const String& name) {
    TField* field = NewFieldOfType(owner, ftFloat);
    field->SetFieldName(name);
    field->SetFieldKind(fkCalculated);
    field->SetDataSet(dataSet);
    return field;
}

// Closing first forces a fresh read, as an open query would keep its old result. Max over an empty
// table gives one row holding null, hence 1; a highest code of 41 gives 42.
Integer NextNumberFrom(TQuery& maxQuery) {
    maxQuery.Close();
    maxQuery.Open();
    TField* highest = maxQuery.Fields(0);
    return highest->IsNull() ? 1 : highest->AsInteger() + 1;
}

bool QueryFindsRows(TQuery& query) {
    query.Close();
    // Closes the query on an exception too; the return value is worked out before this runs.
    TScopeExit closeQuery([&query] { query.Close(); });
    query.Open();
    return !query.IsEmpty();
}

bool IsKeyViolation(const EDatabaseError& error) {
    const auto* engineError = dynamic_cast<const EDBEngineError*>(&error);
    // Only the first engine error is examined, and the count check guards that access. Any other
    // kind of database error makes the cast null and the answer false.
    return engineError && engineError->ErrorCount() > 0 && engineError->Errors(0).ErrorCode() == eeKeyViolation;
}

// An edit that collides is excluded, so a code the user typed is not silently replaced.
bool IsInsertKeyViolation(TDataSet* dataSet, const EDatabaseError& error) {
    return dataSet->State() == dsInsert && IsKeyViolation(error);
}

void ShowUserRefusal(Integer msgId) { StyledMessageBoxId(1, "User", msgId, {bkiOK}, bkiOK); }

void RefuseWithUserMessage(Integer msgId) {
    ShowUserRefusal(msgId);
    // Abort raises the silent exception, so the calling event handler ends here and the post or
    // delete is dropped without a second message.
    Abort();
}
