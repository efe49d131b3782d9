#pragma once
// The program's, data and installation folders, path helpers, folder
// listings and file dates, and the two hooks a design host may set.
#include <functional>

#include "platform/rtl/datetime.h"
#include "platform/rtl/types.h"

class TComponent;
class TStrings;

// The program file's folder with a trailing delimiter; in a design host what
// its folder hook gives.
String GetApplicationFolder();
// Where packages, tables and settings files are looked for: the active
// application's Path expanded against the program's folder, else that folder.
// Always ends with a delimiter.
String GetDataFolder();
// The library's installation folder named in the registry; '' without one.
String GetInstallFolder();
// The registry key name of the installation.
String InstallKeyName();
// The registry section the installation is kept under.
inline constexpr const char* InstallRootSection = "SoftWare\\Orvanta\\";

// A delimiter appended unless the path is empty or ends with one ('/' or '\').
String AddPathDelimiter(const String& path);
// A dot put in front unless the extension is empty or begins with one.
String AddExtensionDot(const String& ext);
// The names in `folder` matching `mask`: with foldersOnly the plain folders
// (hidden ones left out), otherwise every entry that is not a folder, hidden
// files left out. "." and ".." never.
void ListFolderEntries(TStrings* list, const String& folder, const String& mask, bool foldersOnly);
// The file's modification date-time; raises the platform's file-open error
// when it cannot be opened.
TDateTime GetFileDateTime(const String& fileName);

// Design-host hooks: unset in programs.
using TQzDesignFolderHook = std::function<String()>;
using TQzDesignModifiedHook = std::function<void(TComponent* component)>;
void SetDesignFolderHook(TQzDesignFolderHook hook);
void SetDesignModifiedHook(TQzDesignModifiedHook hook);
// In a design host, tells it that `component` changed; otherwise nothing.
void NotifyDesignerModified(TComponent* component);
