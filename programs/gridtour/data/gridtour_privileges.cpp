/*
 * Fills a privileges package from one fixed list of Ids and captions, and writes a group's
 * starting privileges by filling a temporary package the same way and saving it to a field.
 */
#include "programs/gridtour/data/gridtour_privileges.h"

#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"

namespace {

struct TGtPrivilegeItem {
    TGtPrivilege Id;
    const char* Caption;
};

constexpr TGtPrivilegeItem GtPrivilegeItems[] = {
    {gpvDbGrid, "DbGrid"},
    {gpvGrid, "Grid"},
    {gpvTree, "Tree"},
    {gpvDbLookup, "DbLookupCB"},
    {gpvExampleForms, "Example forms"},
    {gpvOptions, "Options"},
};

}  // namespace

// The old items are removed first, so a repeated call does not add the Ids twice.
void DefineGridTourPrivileges(TQzPkgPrivileges& package) {
    package.BeginItemsUpdate();
    while (package.Count() > 0) package.DeleteItem(package.Items(0));
    for (const TGtPrivilegeItem& entry : GtPrivilegeItems) package.AddItem(entry.Id)->SetCaption(entry.Caption);
    package.EndItemsUpdate();
}

void WriteGroupPrivileges(TField* field, bool administrators, Byte level) {
    TQzPkgPrivileges package(nullptr);
    DefineGridTourPrivileges(package);
    for (Integer i = 0; i < package.Count(); ++i) {
        package.Items(i)->SetVisible(true);
        package.Items(i)->SetLevel(level);
    }
    // The loop sets both properties, but a group stores one of them: visibility for
    // administrators, access for users.
    if (administrators) package.SaveVisiblesToField(field);
    else package.SaveAccessToField(field);
}
