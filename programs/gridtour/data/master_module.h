#pragma once
// TGtMasterModule: the rules every module of the master data keeps on its
// master table. A new record takes the next code, and an insert that meets a
// key violation is renumbered and retried; a changed code is carried into
// the tables that refer to it, in the same transaction as the master's own
// post, so a failure anywhere leaves no reference to a code that was never
// stored; a record that is referred to cannot be deleted ("User" message 4);
// every stored post and delete ends with the engine call.
#include <vector>

#include "platform/controls/core/data_module.h"
#include "platform/data/dataset.h"

class TGtTable;
class TQuery;

// A field of another table that holds codes of the master table.
struct TGtCodeReference {
    String TableName;
    String FieldName;
};

struct TGtMasterRules {
    String MasterName;     // the component, e.g. "TaCities"
    String MasterTable;    // e.g. "Cities.DB"
    String NextQueryName;  // e.g. "QuNextCity"
    String NextQuerySql;   // "Select Max(Code) from ..."
    // Carried in this order when the master's code changes.
    std::vector<TGtCodeReference> References;
    String ReferenceQueryName;  // e.g. "QuCustomers"
    // Finds a referring row; its only parameter takes the master's code.
    String ReferenceQuerySql;
};

class TGtMasterModule : public TDataModule {
    QZ_OBJECT(TGtMasterModule, TDataModule)
public:
    // The next code for a new master record.
    Integer NextCode();
    TGtTable* Master() const { return FMaster; }

protected:
    TGtMasterModule(TComponent* owner, const TGtMasterRules& rules);
    // What a new record starts with besides its code.
    virtual void InitNewRecord(TDataSet* dataSet) {}

private:
    void MasterNewRecord(TDataSet* dataSet);
    void MasterBeforeEdit(TDataSet* dataSet);
    void MasterBeforePost(TDataSet* dataSet);
    void MasterBeforeDelete(TDataSet* dataSet);
    void MasterPostError(TDataSet* dataSet, EDatabaseError& error, TDataAction& action);
    bool CodeTaken(Integer code);
    void CarryCode(Integer newCode);

    TGtTable* FMaster;
    TQuery* FNextQuery;
    TQuery* FReferenceQuery;
    TQuery* FExistsQuery;
    // One "Update ... set Field = :NewCode where Field = :OldCode" per reference.
    std::vector<TQuery*> FCarryQueries;
    Integer FOldCode = 0;
    Integer FRenumberings = 0;
};
