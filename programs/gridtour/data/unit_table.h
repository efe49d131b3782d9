#pragma once
// TGtTable: a table whose every post and every delete is stored in one
// transaction together with what its events write meanwhile (the codes a
// renamed master carries into other tables, the records a deleted one takes
// with it, the engine call after the change). When anything of it fails,
// the database is left as it was before the post or delete began.
#include "platform/data/table.h"

class TGtTable : public TTable {
    QZ_OBJECT(TGtTable, TTable)
public:
    explicit TGtTable(TComponent* owner);

    void Post() override;
    void Delete() override;
};

// The engine call after every stored post and delete of GridTour's tables:
// the change is written into the table file. Raises EDBEngineError when it
// cannot be.
void SaveTableChange(TDataSet* dataSet);
