#pragma once
// The users of the privileges page: one access file per user, named after
// the user with the extension "acc", in the data folder.
#include <vector>

#include "platform/rtl/types.h"

class TQzPkgPrivileges;

inline constexpr const char* PrivilegesUserExt = "acc";

// The names of the "*.acc" plain files of `folder`, without the extension,
// in the order the folder listing gives them.
std::vector<String> ListPrivilegesUsers(const String& folder);

// A user name becomes a file name: it must name a file inside the folder,
// never the folder itself, its parent or a path elsewhere. Raises otherwise.
void CheckPlainUserName(const String& name);

// The privileges 0 to 7 the page's controls are bound to, each defined in
// `package` unless it is there already.
void DefinePagePrivileges(TQzPkgPrivileges& package);
