/*
 * Lists the users that have an access file, checks a name before it is used as a file name, and
 * fills a package with the page's privileges.
 */
#include "programs/controltour/pages/privileges_users.h"

#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/runtime/folders.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"

std::vector<String> ListPrivilegesUsers(const String& folder) {
    TStringList files;
    ListFolderEntries(&files, folder, String("*.") + PrivilegesUserExt, false);
    std::vector<String> users;
    for (Integer i = 0; i < files.Count(); ++i) users.push_back(ChangeFileExt(files.Strings(i), ""));
    return users;
}

void CheckPlainUserName(const String& name) {
    // The length 3 makes the NUL part of the forbidden set; without it the string would end after
    // the two slashes.
    const bool plain =
        !name.empty() && name != "." && name != ".." && name.find_first_of(String("/\\\0", 3)) == String::npos;
    if (!plain) throw Exception("'" + name + "' is not a plain file name");
}

void DefinePagePrivileges(TQzPkgPrivileges& package) {
    static const char* const Captions[] = {
        "Privilege 0 - QzEdit1",  "Privilege 1 - QzSButton1", "Privilege 2 - QzEdit2",     "Privilege 3 - QzEdit3",
        "Privilege 4 - QzLabel1", "Privilege 5 - QzCBox2",    "Privilege 6 - QzCheckBox1", "Privilege 7 - QzImage1",
    };
    Integer id = 0;
    for (const char* caption : Captions) {
        // An id already in the package keeps its caption, so a repeated call adds nothing. The id
        // is the caption's position in the table.
        if (!package.FindById(id)) package.AddItem(id)->SetCaption(caption);
        ++id;
    }
}
