/*
 * Keeps codes unique and references in step by hooking the events of one master table. An edit
 * passes BeforeEdit, which notes the stored code in FOldCode, then BeforePost, which moves a
 * changed code through the referring tables ahead of the record's own write. An insert gets its
 * code from NextCode and, after a key violation, goes through the post error handler for another
 * try. What differs between tables comes in through the rules passed to the constructor.
 */
#include "programs/gridtour/data/master_module.h"

#include "platform/data/query.h"
#include "programs/gridtour/data/module_parts.h"
#include "programs/gridtour/data/unit_table.h"

QZ_DEFINE_CLASS(TGtMasterModule)

TGtMasterModule::TGtMasterModule(TComponent* owner, const TGtMasterRules& rules)
    : TDataModule(owner),
      FMaster(MakeGridTourTable(this, rules.MasterName, rules.MasterTable)),
      FNextQuery(MakeGridTourQuery(this, rules.NextQueryName, rules.NextQuerySql)),
      FReferenceQuery(MakeGridTourQuery(this, rules.ReferenceQueryName, rules.ReferenceQuerySql)),
      FExistsQuery(
          MakeGridTourQuery(this, "QuCodeTaken", "Select Code from " + rules.MasterTable + " where Code = :Code")) {
    // Table and field names are joined into the SQL text because a parameter can stand only for a
    // value; the two codes are bound later, in CarryCode.
    for (const TGtCodeReference& reference : rules.References) {
        FCarryQueries.push_back(MakeGridTourQuery(this, {},
                                                  "Update " + reference.TableName + " set " + reference.FieldName +
                                                      " = :NewCode where " + reference.FieldName + " = :OldCode"));
    }
    FMaster->OnNewRecord = [this](TDataSet* dataSet) { MasterNewRecord(dataSet); };
    FMaster->BeforeEdit = [this](TDataSet* dataSet) { MasterBeforeEdit(dataSet); };
    FMaster->BeforePost = [this](TDataSet* dataSet) { MasterBeforePost(dataSet); };
    FMaster->BeforeDelete = [this](TDataSet* dataSet) { MasterBeforeDelete(dataSet); };
    FMaster->OnPostError = [this](TDataSet* dataSet, EDatabaseError& error, TDataAction& action) {
        MasterPostError(dataSet, error, action);
    };
    FMaster->AfterPost = SaveTableChange;
    FMaster->AfterDelete = SaveTableChange;
}

Integer TGtMasterModule::NextCode() { return NextNumberFrom(*FNextQuery); }

void TGtMasterModule::MasterNewRecord(TDataSet* dataSet) {
    // This code is not reserved: another user may store the same one before this record is posted,
    // and MasterPostError then replaces it.
    dataSet->FieldByName("Code")->SetAsInteger(NextCode());
    InitNewRecord(dataSet);
}

void TGtMasterModule::MasterBeforeEdit(TDataSet* dataSet) { FOldCode = dataSet->FieldByName("Code")->AsInteger(); }

void TGtMasterModule::MasterBeforePost(TDataSet* dataSet) {
    FRenumberings = 0;
    // An insert has no former code to carry, and FOldCode may still hold the one from an earlier
    // edit.
    if (dataSet->State() != dsEdit) return;
    const Integer newCode = dataSet->FieldByName("Code")->AsInteger();
    // A code another record has makes the post itself fail with the key
    // violation; nothing may refer to it by then.
    if (newCode != FOldCode && !CodeTaken(newCode)) CarryCode(newCode);
}

bool TGtMasterModule::CodeTaken(Integer code) {
    FExistsQuery->ParamByName("Code")->SetAsInteger(code);
    return QueryFindsRows(*FExistsQuery);
}

// Changing customer 7 to 12 sets Customer to 12 in the invoices that had 7, then does the same
// with Code in the customer statistics. An exception in either leaves BeforePost, so the master
// record is not written.
void TGtMasterModule::CarryCode(Integer newCode) {
    for (TQuery* carry : FCarryQueries) {
        carry->ParamByName("NewCode")->SetAsInteger(newCode);
        carry->ParamByName("OldCode")->SetAsInteger(FOldCode);
        carry->ExecSQL();
    }
}

void TGtMasterModule::MasterBeforeDelete(TDataSet* dataSet) {
    const Integer code = dataSet->FieldByName("Code")->AsInteger();
    // The cities' query names its one parameter twice.
    for (Integer i = 0; i < FReferenceQuery->ParamCount(); ++i) FReferenceQuery->Params().Items(i)->SetAsInteger(code);
    if (QueryFindsRows(*FReferenceQuery)) RefuseWithUserMessage(4);
}

void TGtMasterModule::MasterPostError(TDataSet* dataSet, EDatabaseError& error, TDataAction& action) {
    // The count rises only for insert key violations, since the first test short-circuits. Once it
    // passes RenumberAttempts the action stays as the caller set it.
    if (!IsInsertKeyViolation(dataSet, error) || ++FRenumberings > RenumberAttempts) return;
    dataSet->FieldByName("Code")->SetAsInteger(NextCode());
    action = daRetry;
}
