/*
 * Hangs the rules for users and groups on the events of two tables, with parameterised queries
 * doing the work on dependent rows. The events before an edit or insert remember the old code,
 * password or group number; those around the post check the record and carry a changed key into
 * the rows that hold it. Outside cached updates these handlers run within the savepoint of
 * TGtTable, so an exception in one undoes the whole change. New records, numbering and filtering
 * read NewAdmin and NewCreateAdmin, which must be set first.
 */
#include "programs/gridtour/data/users_module.h"

#include "lib/entry/edit.h"
#include "platform/data/query.h"
#include "platform/rtl/text.h"
#include "programs/gridtour/data/gridtour_tables.h"
#include "programs/gridtour/data/module_parts.h"
#include "programs/gridtour/data/passwords.h"
#include "programs/gridtour/data/unit_table.h"

QZ_DEFINE_CLASS(TFrUsers1DM)

TFrUsers1DM::TFrUsers1DM(TComponent* owner)
    : TDataModule(owner),
      FTaUsers(MakeGridTourTable(this, "TaUsers", "Users.DB")),
      FTaUsersGroups(MakeGridTourTable(this, "TaUsersGroups", "UsersGroups.DB")),
      FTaUsersGroups1(MakeGridTourTable(this, "TaUsersGroups1", "UsersGroups.DB")),
      FTaUsers1(MakeGridTourTable(this, "TaUsers1", "Users.DB")),
      FTaUsersGroups2(MakeGridTourTable(this, "TaUsersGroups2", "UsersGroups.DB")),
      FQuUsers(MakeGridTourQuery(this, "QuUsers",
                                 "Select CODE from Users.db where ADMIN = :admin and CREATEADMIN = :createadmin "
                                 "and CODEGROUP = :group")),
      FQuNextGroup(MakeGridTourQuery(
          this, "QuNextGroup",
          "Select Max(CODE) from UsersGroups.db where ADMIN = :admin and CREATEADMIN = :createadmin")),
      FQuDeleteUsers(MakeGridTourQuery(this, "QuDeleteUsers",
                                       "Delete from Users.db where ADMIN = 'N' and CREATEADMIN = :createadmin")),
      FQuDeleteUsersGroups(MakeGridTourQuery(
          this, "QuDeleteUsersGroups", "Delete from UsersGroups.db where ADMIN = 'N' and CREATEADMIN = :createadmin")),
      FQuChangeUsers(MakeGridTourQuery(this, "QuChangeUsers",
                                       "Update Users.db set CREATEADMIN = :newcreateadmin where ADMIN = 'N' and "
                                       "CREATEADMIN = :oldcreateadmin")),
      FQuChangeUsersGroups(MakeGridTourQuery(this, "QuChangeUsersGroups",
                                             "Update UsersGroups.db set CREATEADMIN = :newcreateadmin where ADMIN = "
                                             "'N' and CREATEADMIN = :oldcreateadmin")),
      FQuChangeGroupUsers(MakeGridTourQuery(this, "QuChangeGroupUsers",
                                            "Update Users.db set CODEGROUP = :newgroup where ADMIN = :admin and "
                                            "CREATEADMIN = :createadmin and CODEGROUP = :oldgroup")),
      FQuSameCode(MakeGridTourQuery(this, "QuSameCode",
                                    "Select CODE from Users.db where ADMIN = :admin and Upper(CODE) = Upper(:code) "
                                    "and CODE <> :oldcode")) {
    // The stored fields come before the lookups, whose key fields ADMIN, CREATEADMIN and CODEGROUP
    // are among them.
    AddStoredFields(FTaUsers, this);
    // Group numbers repeat from keeper to keeper, so the lookup needs all three key parts: CODE
    // alone could show another keeper's group. It reads through a cursor of its own, apart from
    // the one the forms edit.
    AddLookupField(this, FTaUsers, "GROUPDESC", ftString, FTaUsersGroups1, "ADMIN;CREATEADMIN;CODEGROUP",
                   "ADMIN;CREATEADMIN;CODE", "DESCRIPTION");
    AddLookupField(this, FTaUsers, "GROUPIMAGE", ftInteger, FTaUsersGroups1, "ADMIN;CREATEADMIN;CODEGROUP",
                   "ADMIN;CREATEADMIN;CODE", "IMAGE");
    FTaUsers->OnNewRecord = [this](TDataSet* dataSet) { UsersNewRecord(dataSet); };
    // FOldCode keeps its value from an earlier edit here, so it may be read only while
    // FEditingExisting is true.
    FTaUsers->BeforeInsert = [this](TDataSet*) {
        FEditingExisting = false;
        FStoredPassword.clear();
    };
    FTaUsers->BeforeEdit = [this](TDataSet* dataSet) { UsersBeforeEdit(dataSet); };
    FTaUsers->BeforePost = [this](TDataSet* dataSet) { UsersBeforePost(dataSet); };
    FTaUsers->AfterPost = [this](TDataSet* dataSet) { UsersAfterPost(dataSet); };
    FTaUsers->BeforeDelete = [this](TDataSet* dataSet) { UsersBeforeDelete(dataSet); };
    FTaUsers->AfterDelete = SaveTableChange;
    // Only a key violation on insert is answered here; other errors keep the action they came
    // with. The user has been told by then, so daAbort ends the post without a further message.
    FTaUsers->OnPostError = [](TDataSet* dataSet, EDatabaseError& error, TDataAction& action) {
        if (!IsInsertKeyViolation(dataSet, error)) return;
        ShowUserRefusal(6);
        action = daAbort;
    };

    FTaUsersGroups->OnNewRecord = [this](TDataSet* dataSet) { GroupsNewRecord(dataSet); };
    // GroupsAfterPost stops on a negative number. Without this reset, inserting a group after
    // editing group 3 would move the members of group 3 to the new one.
    FTaUsersGroups->BeforeInsert = [this](TDataSet*) { FOldGroupCode = -1; };
    FTaUsersGroups->BeforeEdit = [this](TDataSet* dataSet) {
        FOldGroupCode = dataSet->FieldByName("CODE")->AsInteger();
    };
    // The count belongs to one post: GroupsPostError raises it at each retry, and it must start
    // from zero for the next record.
    FTaUsersGroups->BeforePost = [this](TDataSet*) { FRenumberings = 0; };
    FTaUsersGroups->AfterPost = [this](TDataSet* dataSet) { GroupsAfterPost(dataSet); };
    FTaUsersGroups->BeforeDelete = [this](TDataSet* dataSet) { GroupsBeforeDelete(dataSet); };
    FTaUsersGroups->OnPostError = [this](TDataSet* dataSet, EDatabaseError& error, TDataAction& action) {
        GroupsPostError(dataSet, error, action);
    };
    FTaUsersGroups->AfterDelete = SaveTableChange;
    // These cursors write their changes to the file but apply no rules: a post through them checks
    // no code, hashes no password and moves no group members.
    for (TGtTable* table : {FTaUsers1, FTaUsersGroups2}) {
        table->AfterPost = SaveTableChange;
        table->AfterDelete = SaveTableChange;
    }
}

// The query is closed first so that it runs again with the present keeper and sees groups added
// since the last call. It only reads the highest number and reserves nothing, which is why
// GroupsPostError must be ready for a number taken meanwhile.
Integer TFrUsers1DM::NextGroupCode() {
    FQuNextGroup->Close();
    FQuNextGroup->ParamByName("admin")->SetAsString(NewAdmin);
    FQuNextGroup->ParamByName("createadmin")->SetAsString(NewCreateAdmin);
    return NextNumberFrom(*FQuNextGroup);
}

// For "Y" the keeper is not compared at all. For "N" QuotedStr doubles quotes within the code, so
// keeper A'B gives CREATEADMIN = 'A''B', and foNoPartialCompare keeps an asterisk at its end from
// acting as a wildcard.
void TFrUsers1DM::FilterByKeeper(TDataSet* table) const {
    table->SetFilterOptions({foNoPartialCompare});
    table->SetFilter(NewAdmin == "Y" ? String("ADMIN = 'Y'")
                                     : "ADMIN = 'N' AND CREATEADMIN = " + QuotedStr(NewCreateAdmin));
    table->SetFiltered(true);
}

void TFrUsers1DM::UsersNewRecord(TDataSet* dataSet) {
    dataSet->FieldByName("ADMIN")->SetAsString(NewAdmin);
    dataSet->FieldByName("CREATEADMIN")->SetAsString(NewCreateAdmin);
}

// Taken before the user changes anything: the old code finds the dependent rows after a rename,
// and the old password shows whether a new one was typed.
void TFrUsers1DM::UsersBeforeEdit(TDataSet* dataSet) {
    FEditingExisting = true;
    FOldCode = dataSet->FieldByName("CODE")->AsString();
    FStoredPassword = dataSet->FieldByName("PASSWORD")->AsString();
}

// The code is checked first, so a refused code leaves the password as typed and not yet replaced
// by its hash.
void TFrUsers1DM::UsersBeforePost(TDataSet* dataSet) {
    CheckCodeIsFree(dataSet);
    StorePasswordHash(dataSet);
}

// Only people with the same ADMIN value are compared, so an administrator and a user may share a
// code. Changing one's own "john" to "John" passes, because the stored row "john" is left out as
// the old code.
void TFrUsers1DM::CheckCodeIsFree(TDataSet* dataSet) {
    // A login code is read without regard to case: "john" beside "John"
    // would be two people no one can tell apart in the login list.
    FQuSameCode->ParamByName("admin")->SetAsString(dataSet->FieldByName("ADMIN")->AsString());
    FQuSameCode->ParamByName("code")->SetAsString(dataSet->FieldByName("CODE")->AsString());
    // The person's own stored row is no other person.
    FQuSameCode->ParamByName("oldcode")->SetAsString(FEditingExisting ? FOldCode : String());
    if (QueryFindsRows(*FQuSameCode)) RefuseWithUserMessage(6);
}

// Works on the field itself, so what the post then stores is the hash. The confirmation is
// compared with the typed text and must therefore be read before the field is overwritten.
void TFrUsers1DM::StorePasswordHash(TDataSet* dataSet) {
    TField* password = dataSet->FieldByName("PASSWORD");
    const String typed = password->AsString();
    // An untouched field still holds the stored hash; going on would ask for a confirmation of it
    // and hash it a second time.
    if (FEditingExisting && typed == FStoredPassword) return;
    if (PasswordConfirmEdit) PasswordConfirmEdit->CheckValuePending();
    // Without a confirmation edit the Variant stays empty and reads as empty text, so a newly
    // typed password is refused.
    const Variant confirmation = PasswordConfirmEdit ? PasswordConfirmEdit->Value() : Variant();
    if (VarToStr(confirmation) != typed) RefuseWithUserMessage(3);
    password->SetAsString(HashPassword(typed));
}

// Only an edited administrator has rows to carry along. After a rename from K1 to K2, the users
// and groups with ADMIN 'N' and CREATEADMIN K1 get K2; with the code unchanged, the updates write
// the same value again.
void TFrUsers1DM::UsersAfterPost(TDataSet* dataSet) {
    SaveTableChange(dataSet);
    if (!FEditingExisting || dataSet->FieldByName("ADMIN")->AsString() != "Y") return;
    const String savedCode = dataSet->FieldByName("CODE")->AsString();
    RunForKeeper(FQuChangeUsers, savedCode);
    RunForKeeper(FQuChangeUsersGroups, savedCode);
}

// Serves both update queries, which must therefore use the same two parameter names. The old
// keeper is FOldCode, so this is right only after UsersBeforeEdit has run for the record.
void TFrUsers1DM::RunForKeeper(TQuery* query, const String& newKeeper) {
    query->ParamByName("newcreateadmin")->SetAsString(newKeeper);
    query->ParamByName("oldcreateadmin")->SetAsString(FOldCode);
    query->ExecSQL();
}

void TFrUsers1DM::UsersBeforeDelete(TDataSet* dataSet) {
    if (dataSet->FieldByName("ADMIN")->AsString() != "Y") return;
    // Drops an edit in progress, so that the code read next is the stored one that the dependent
    // rows hold, not one half typed.
    dataSet->Cancel();
    const String keeper = dataSet->FieldByName("CODE")->AsString();
    for (TQuery* query : {FQuDeleteUsers, FQuDeleteUsersGroups}) {
        query->ParamByName("createadmin")->SetAsString(keeper);
        query->ExecSQL();
    }
}

void TFrUsers1DM::GroupsNewRecord(TDataSet* dataSet) {
    dataSet->FieldByName("CODE")->SetAsInteger(NextGroupCode());
    dataSet->FieldByName("ADMIN")->SetAsString(NewAdmin);
    dataSet->FieldByName("CREATEADMIN")->SetAsString(NewCreateAdmin);
    dataSet->FieldByName("IMAGE")->SetAsInteger(NewGroupImage);
}

// Members are sought by the group's own keeper as well as its number, so members of another
// keeper's group 3 do not hold back the deletion of this group 3.
void TFrUsers1DM::GroupsBeforeDelete(TDataSet* dataSet) {
    FQuUsers->ParamByName("admin")->SetAsString(dataSet->FieldByName("ADMIN")->AsString());
    FQuUsers->ParamByName("createadmin")->SetAsString(dataSet->FieldByName("CREATEADMIN")->AsString());
    FQuUsers->ParamByName("group")->SetAsInteger(dataSet->FieldByName("CODE")->AsInteger());
    if (QueryFindsRows(*FQuUsers)) RefuseWithUserMessage(4);
}

// Moves the members with one update, limited to the group's keeper because other keepers may use
// the same number. It does nothing for a new group or an unchanged number.
void TFrUsers1DM::GroupsAfterPost(TDataSet* dataSet) {
    SaveTableChange(dataSet);
    const Integer code = dataSet->FieldByName("CODE")->AsInteger();
    if (FOldGroupCode < 0 || code == FOldGroupCode) return;
    // The members follow their group's new number in the group's own
    // transaction, so that none is left pointing at a number no group has.
    FQuChangeGroupUsers->ParamByName("newgroup")->SetAsInteger(code);
    FQuChangeGroupUsers->ParamByName("admin")->SetAsString(dataSet->FieldByName("ADMIN")->AsString());
    FQuChangeGroupUsers->ParamByName("createadmin")->SetAsString(dataSet->FieldByName("CREATEADMIN")->AsString());
    FQuChangeGroupUsers->ParamByName("oldgroup")->SetAsInteger(FOldGroupCode);
    FQuChangeGroupUsers->ExecSQL();
    // A group renumbered again is still known by its first number.
    Integer first = FOldGroupCode;
    // Renumbering 3 to 7 records 3 -> 7. Renumbering 7 to 9 then finds 7 as the latest number of 3
    // and records 3 -> 9, so a form still holding 3 gets 9 in one step.
    for (const auto& [original, latest] : FRenumberedGroups)
        if (latest == FOldGroupCode) first = original;
    FRenumberedGroups[first] = code;
}

void TFrUsers1DM::GroupsPostError(TDataSet* dataSet, EDatabaseError& error, TDataAction& action) {
    // A number typed over an existing group's is another group's: the user
    // chose it, so it is refused rather than replaced.
    if (dataSet->State() == dsEdit && IsKeyViolation(error)) {
        ShowUserRefusal(6);
        action = daAbort;
        return;
    }
    // The count rises only for a key violation on insert, as the first test cuts the second short.
    // Were RenumberAttempts 2, two violations would be retried and the third left with its action
    // unchanged, which keeps the retries from going on forever.
    if (!IsInsertKeyViolation(dataSet, error) || ++FRenumberings > RenumberAttempts) return;
    dataSet->FieldByName("CODE")->SetAsInteger(NextGroupCode());
    action = daRetry;
}
