/*
 * Turns each cached change of a dataset into one run of an SQL statement. FSQL holds the texts and
 * FQueries the queries built from them, both indexed by update kind. Apply fills the parameters
 * and then executes; both steps go through Query, which builds a query on first use and keeps it
 * for later changes. Editing a text drops its query, so the next use starts from the new text.
 */
#include "platform/data/update_sql.h"

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/classes/string_list.h"
#include "platform/data/engine_errors.h"
#include "platform/data/query.h"
#include "platform/rtl/text.h"

QZ_PUBLISHED(TUpdateSQL, TDataSetUpdateObject) {
    prop(
        "DeleteSQL", [](const TUpdateSQL* u) { return &u->DeleteSQL(); },
        [](TUpdateSQL* u, TStrings* const& value) { u->DeleteSQL().Assign(value); });
    prop(
        "InsertSQL", [](const TUpdateSQL* u) { return &u->InsertSQL(); },
        [](TUpdateSQL* u, TStrings* const& value) { u->InsertSQL().Assign(value); });
    prop(
        "ModifySQL", [](const TUpdateSQL* u) { return &u->ModifySQL(); },
        [](TUpdateSQL* u, TStrings* const& value) { u->ModifySQL().Assign(value); });
}

namespace {
const bool UpdateSqlRegistered = (RegisterClass(TUpdateSQL::StaticClass()), true);
}  // namespace

TUpdateSQL::TUpdateSQL(TComponent* owner) : TDataSetUpdateObject(owner) {
    for (auto& sql : FSQL) {
        sql = std::make_unique<TStringList>();
        sql->OnChange = TNotifyEvent(this, &TUpdateSQL::SQLChanged);
    }
}

// FQueries is declared after FSQL and so is destroyed first; with the handlers removed, no list
// can call SQLChanged once the queries are gone.
TUpdateSQL::~TUpdateSQL() {
    for (auto& sql : FSQL) sql->OnChange = nullptr;
}

TStrings& TUpdateSQL::SQL(TUpdateKind updateKind) const { return *FSQL[updateKind]; }

// A pointer that Query returned earlier for this kind is dead after this.
void TUpdateSQL::SQLChanged(TObject* sender) {
    for (size_t kind = 0; kind < FSQL.size(); ++kind)
        if (FSQL[kind].get() == sender) FQueries[kind].reset();
}

TQuery* TUpdateSQL::Query(TUpdateKind updateKind) {
    TDBDataSet* dataSet = DataSet();
    if (!dataSet) DatabaseError("No dataset", this);
    std::unique_ptr<TQuery>& query = FQueries[updateKind];
    if (!query) {
        query = std::make_unique<TQuery>(nullptr);
        query->SQL().Assign(FSQL[updateKind].get());
    }
    // The query is kept between calls, so a dataset since moved to another database or session is
    // followed here.
    if (query->DatabaseName() != dataSet->DatabaseName() || query->SessionName() != dataSet->SessionName()) {
        query->UnPrepare();
        query->SetDatabaseName(dataSet->DatabaseName());
        query->SetSessionName(dataSet->SessionName());
    }
    return query.get();
}

void TUpdateSQL::SetParams(TUpdateKind updateKind) {
    TQuery* query = Query(updateKind);
    TDBDataSet* dataSet = DataSet();
    TParams& params = query->Params();
    for (Integer i = 0; i < params.Count(); ++i) {
        TParam* param = params[i];
        const String& name = param->Name();
        // OLD_ID reads the OldValue of field ID; a name that is just OLD_ is looked up as it
        // stands.
        const bool old = name.size() > 4 && SameText(name.substr(0, 4), "OLD_");
        TField* field = dataSet->FindField(old ? name.substr(4) : name);
        // A parameter that matches no field keeps the value it already has.
        if (!field) continue;
        param->SetDataType(field->DataType());
        param->SetValue(old ? field->OldValue() : field->AsVariant());
    }
}

void TUpdateSQL::ExecSQL(TUpdateKind updateKind) {
    TQuery* query = Query(updateKind);
    query->ExecSQL();
    if (query->RowsAffected() == 0) DBEngineError(eeRecordChanged, Trim(query->Text()));
}

void TUpdateSQL::Apply(TUpdateKind updateKind) {
    SetParams(updateKind);
    ExecSQL(updateKind);
}
