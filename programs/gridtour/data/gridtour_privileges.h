#pragma once
// The privilege items of GridTour: one for each group of its menu and one
// for its options. The program's privileges package holds them; the groups
// of administrators store which items exist for their members, the groups
// of users store the access level of each.
#include "platform/rtl/types.h"

class TField;
class TQzPkgPrivileges;

// The Ids, as the controls that follow them name them.
enum TGtPrivilege : Integer {
    gpvDbGrid = 1,
    gpvGrid = 2,
    gpvTree = 3,
    gpvDbLookup = 4,
    gpvExampleForms = 5,
    gpvOptions = 6,
};

// Replaces the definitions of `package` with GridTour's items.
void DefineGridTourPrivileges(TQzPkgPrivileges& package);

// Writes into `field` (a group's PRIVILEGES, its record in edit or insert
// state) every item visible, for a group of administrators, or every item at
// `level`, for a group of users.
void WriteGroupPrivileges(TField* field, bool administrators, Byte level);
