#pragma once
// TFrUsers1DM: the rules on GridTour's administrators, users and groups.
// Administrators keep their own users and groups of users: renaming one
// carries his code into them, deleting one deletes them, each in the same
// transaction as the administrator's own change. Groups are numbered per
// keeper; a group's members follow a change of its number, and a group with
// members cannot be deleted. Passwords must be
// typed twice and are stored as salted hashes.
#include <map>

#include "platform/controls/core/data_module.h"
#include "platform/data/dataset.h"

class TGtTable;
class TQuery;
class TQzCustomEdit;

class TFrUsers1DM : public TDataModule {
    QZ_OBJECT(TFrUsers1DM, TDataModule)
public:
    explicit TFrUsers1DM(TComponent* owner);

    // The next free group number for (NewAdmin, NewCreateAdmin).
    Integer NextGroupCode();
    // Shows in `table` (users or groups) only the records of NewAdmin kept
    // by NewCreateAdmin: all administrators or their groups for "Y", else
    // one administrator's users or groups, his code matched whole, whatever
    // characters it holds.
    void FilterByKeeper(TDataSet* table) const;

    // Users.DB with the lookups GROUPDESC and GROUPIMAGE; carries the rules.
    TGtTable* TaUsers() const { return FTaUsers; }
    // UsersGroups.DB as the forms edit it; carries the group rules.
    TGtTable* TaUsersGroups() const { return FTaUsersGroups; }
    // The lookup source of TaUsers.
    TGtTable* TaUsersGroups1() const { return FTaUsersGroups1; }
    // Second cursors without rules, for reading another record.
    TGtTable* TaUsers1() const { return FTaUsers1; }
    TGtTable* TaUsersGroups2() const { return FTaUsersGroups2; }

    // Set by the owning form before it opens the tables.
    String NewAdmin = "N";
    String NewCreateAdmin;
    Integer NewGroupImage = 0;
    // Where the password is typed a second time; a form that posts TaUsers sets it.
    TQzCustomEdit* PasswordConfirmEdit = nullptr;

    // The groups this module renumbered, their first number to their latest:
    // a form that holds a person of such a group gives him the new number.
    const std::map<Integer, Integer>& RenumberedGroups() const { return FRenumberedGroups; }

private:
    void UsersNewRecord(TDataSet* dataSet);
    void UsersBeforeEdit(TDataSet* dataSet);
    void UsersBeforePost(TDataSet* dataSet);
    void UsersAfterPost(TDataSet* dataSet);
    void UsersBeforeDelete(TDataSet* dataSet);
    void GroupsNewRecord(TDataSet* dataSet);
    void GroupsAfterPost(TDataSet* dataSet);
    void GroupsBeforeDelete(TDataSet* dataSet);
    void GroupsPostError(TDataSet* dataSet, EDatabaseError& error, TDataAction& action);
    // The password typed into PASSWORD checked against its confirmation and
    // replaced by its hash; a password left as stored stays.
    void StorePasswordHash(TDataSet* dataSet);
    void RunForKeeper(TQuery* query, const String& newKeeper);
    // A code another person has already, in any case, is refused with "User"
    // message 6.
    void CheckCodeIsFree(TDataSet* dataSet);

    TGtTable* FTaUsers;
    TGtTable* FTaUsersGroups;
    TGtTable* FTaUsersGroups1;
    TGtTable* FTaUsers1;
    TGtTable* FTaUsersGroups2;
    TQuery* FQuUsers;
    TQuery* FQuNextGroup;
    TQuery* FQuDeleteUsers;
    TQuery* FQuDeleteUsersGroups;
    TQuery* FQuChangeUsers;
    TQuery* FQuChangeUsersGroups;
    TQuery* FQuChangeGroupUsers;
    TQuery* FQuSameCode;
    String FOldCode;
    // The stored PASSWORD of the record being edited; "" while inserting.
    String FStoredPassword;
    bool FEditingExisting = false;
    Integer FRenumberings = 0;
    // The CODE of the group being edited when its editing began; -1 while one is inserted.
    Integer FOldGroupCode = -1;
    std::map<Integer, Integer> FRenumberedGroups;
};
