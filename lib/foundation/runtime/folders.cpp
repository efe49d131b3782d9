/*
 * Finds the folders the program works from, and helps with paths, folder listings and file times.
 * The program's own folder is the base against which the application's data path is expanded;
 * under a design host a hook can supply that base. The hooks are shared by the whole process and
 * may be left unset.
 */
#include "lib/foundation/runtime/folders.h"

#include "lib/foundation/runtime/application_hooks.h"
#include "lib/foundation/runtime/errors.h"
#include "platform/classes/registry.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/files.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/text.h"

namespace {

// A local static is made on the first call, so a setter that runs during another file's static
// initialisation already finds it constructed.
TQzDesignFolderHook& FolderHook() {
    static TQzDesignFolderHook hook;
    return hook;
}
TQzApplicationPathHook& ApplicationPathHook() {
    static TQzApplicationPathHook hook;
    return hook;
}
TQzDesignModifiedHook& ModifiedHook() {
    static TQzDesignModifiedHook hook;
    return hook;
}

// Restores the process's current folder however the expansion ends.
class TCurrentDirScope {
public:
    // FSaved takes the old folder before the body changes it; the destructor depends on that
    // order.
    explicit TCurrentDirScope(const String& folder) : FSaved(GetCurrentDir()) { SetCurrentDir(folder); }
    ~TCurrentDirScope() { SetCurrentDir(FSaved); }
    TCurrentDirScope(const TCurrentDirScope&) = delete;
    TCurrentDirScope& operator=(const TCurrentDirScope&) = delete;

private:
    String FSaved;
};

}  // namespace

void SetDesignFolderHook(TQzDesignFolderHook hook) { FolderHook() = std::move(hook); }
void SetDesignModifiedHook(TQzDesignModifiedHook hook) { ModifiedHook() = std::move(hook); }
void SetApplicationPathHook(TQzApplicationPathHook hook) { ApplicationPathHook() = std::move(hook); }

String GetApplicationFolder() {
    if (DesignHostActive() && FolderHook()) return FolderHook()();
    return ExtractFilePath(ParamStr(0));
}

String GetDataFolder() {
    const String folder = GetApplicationFolder();
    const String path = ApplicationPathHook() ? ApplicationPathHook()() : String();
    if (Trim(path).empty()) return AddPathDelimiter(folder);
    // ExpandFileName resolves a relative path against the current folder, so the program's folder
    // is made current first. From C:\App\, the path "..\Data" gives "C:\Data\"; an absolute path
    // is not affected by the base.
    const TCurrentDirScope scope(folder);
    return AddPathDelimiter(ExpandFileName(NormalizePathDelimiters(Trim(path))));
}

String InstallKeyName() { return String("Lumatrix_D6IruRav") + "_Reg"; }

String GetInstallFolder() {
    try {
        TRegistry registry;
        // The key tested here is only a sign of an installation; PathInstall is read from the
        // section above it.
        if (!registry.KeyExists(String("\\") + InstallRootSection + InstallKeyName())) return String();
        if (!registry.OpenKey(String("\\") + InstallRootSection, false)) return String();
        const String path = NormalizePathDelimiters(registry.ReadString("PathInstall"));
        // A PathInstall of "C:\Lib" gives "C:\Lib\" followed by the key name, with no final
        // delimiter, unlike GetDataFolder.
        return AddPathDelimiter(path) + InstallKeyName();
    } catch (const ERegistryException&) {
        return String();
    }
}

String AddPathDelimiter(const String& path) {
    if (path.empty() || path.back() == '/' || path.back() == '\\') return path;
    return path + PathDelim;
}

String AddExtensionDot(const String& ext) {
    if (ext.empty() || ext.front() == '.') return ext;
    return "." + ext;
}

void ListFolderEntries(TStrings* list, const String& folder, const String& mask, bool foldersOnly) {
    list->Clear();
    TSearchRec entry;
    // FindFirst returns plain files whatever attributes are asked for, so the loop has to filter
    // the entries again.
    const Integer wanted = foldersOnly ? faDirectory | faHidden | faReadOnly : faAnyFile & ~faVolumeID;
    if (FindFirst(AddPathDelimiter(folder) + mask, wanted, entry) != 0) return;
    do {
        if (entry.Name == "." || entry.Name == "..") continue;
        const bool isFolder = (entry.Attr & faDirectory) != 0;
        // The comparison for folders is exact: one that carries a further attribute, such as
        // hidden or read-only, is left out. Files are dropped only when hidden or system.
        const bool keep =
            foldersOnly ? entry.Attr == faDirectory : !isFolder && (entry.Attr & (faHidden | faSysFile)) == 0;
        if (keep) list->Add(entry.Name);
    } while (FindNext(entry) == 0);
    FindClose(entry);
}

TDateTime GetFileDateTime(const String& fileName) {
    // Sharing denies nothing, so a file that others hold open can still be asked. A file that
    // cannot be opened raises the stream's exception.
    TFileStream stream(fileName, fmOpenRead | fmShareDenyNone);
    TDateTime result = 0;
    FileGetDate(stream.Handle(), result);
    return result;
}

void NotifyDesignerModified(TComponent* component) {
    if (DesignHostActive() && component && ModifiedHook()) ModifiedHook()(component);
}
