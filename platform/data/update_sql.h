#pragma once
// TUpdateSQL: the statements that store a cached dataset's changes, one per
// kind of change. A ":name" parameter takes the value the field of that name
// is to store; ":OLD_name" the value it had before the change.
#include <array>
#include <memory>

#include "platform/classes/string_list.h"
#include "platform/data/db_dataset.h"

class TQuery;

class TUpdateSQL : public TDataSetUpdateObject {
    QZ_OBJECT(TUpdateSQL, TDataSetUpdateObject)
public:
    explicit TUpdateSQL(TComponent* owner);
    ~TUpdateSQL() override;

    TStrings& ModifySQL() const { return SQL(ukModify); }
    TStrings& InsertSQL() const { return SQL(ukInsert); }
    TStrings& DeleteSQL() const { return SQL(ukDelete); }
    TStrings& SQL(TUpdateKind updateKind) const;

    // The query that runs the statement of `updateKind`, on the dataset's
    // database. Raises EDatabaseError "No dataset" without a dataset.
    TQuery* Query(TUpdateKind updateKind);
    // Gives the statement's parameters the values of the dataset's fields.
    void SetParams(TUpdateKind updateKind);
    // Runs the statement. Raises EDBEngineError "Record was changed or
    // deleted by another user." when it changed no row.
    void ExecSQL(TUpdateKind updateKind);
    // SetParams, then ExecSQL.
    void Apply(TUpdateKind updateKind) override;

private:
    void SQLChanged(TObject* sender);

    std::array<std::unique_ptr<TStringList>, 3> FSQL;
    std::array<std::unique_ptr<TQuery>, 3> FQueries;
};
