/*
 * Takes path names apart as plain text and passes questions about files on to POSIX calls. The
 * name functions rest on two helpers that find where the last component and its extension start. A
 * folder search keeps its open directory, folder and pattern in a shared state: FindFirst creates
 * it, NextMatch advances it for both FindFirst and FindNext, and FindClose lets go of it. Failures
 * are mostly reported through the return value; ForceDirectories and GetCurrentDir can also raise
 * EInOutError.
 */
#include "platform/rtl/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"

namespace {

// Index just past the last separator ('/' or '\'), 0 when there is none.
size_t NameStart(const String& fileName) {
    // For "a\b/c.txt" the last separator is at 3, so the name starts at 4.
    const size_t slash = fileName.find_last_of("/\\");
    return slash == String::npos ? 0 : slash + 1;
}

// Index of the dot that starts the extension, npos when the name has none.
size_t ExtensionStart(const String& fileName) {
    // A dot before the name belongs to a folder: in "v1.2/readme" the dot is at 2 and the name
    // starts at 5, so there is no extension. A leading dot does count, which makes all of
    // ".profile" an extension.
    const size_t dot = fileName.rfind('.');
    return dot == String::npos || dot < NameStart(fileName) ? String::npos : dot;
}

TDateTime StatTime(const struct stat& st) {
    // Integer division drops the rest of the nanoseconds, so the result stays within 0..999.
    return UnixToLocalDateTime(st.st_mtim.tv_sec, static_cast<Integer>(st.st_mtim.tv_nsec / 1000000));
}

// '*' matches any run of characters and '?' exactly one; the greedy walk
// with one back-up point keeps the cost linear in practice and never exponential.
bool WildcardMatch(const String& pattern, const String& name) {
    size_t p = 0, n = 0;
    // Remembers the latest '*' and where its run ends. Matching "*ab" against "aab", the star
    // first takes nothing, 'b' then fails against the second 'a', and the walk resumes after the
    // star with its run grown to one character, which matches.
    size_t starP = String::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != String::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Pattern left over here means the name ended too early.
    return p == pattern.size();
}

// A trailing ".*" also accepts names without any extension, so "*.*" lists
// every name and "readme.*" finds "readme".
bool NameMatches(const String& pattern, const String& name) {
    if (WildcardMatch(pattern, name)) return true;
    // Tried only for names without a dot: "readme.*" is cut to "readme" and matched again.
    return pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 && name.find('.') == String::npos &&
           WildcardMatch(pattern.substr(0, pattern.size() - 2), name);
}

// The bits add up: a folder named ".git" gets faDirectory and faHidden, 0x12, so a search must ask
// for both to see it. Read-only reflects the owner's write bit, not whether this process may
// write.
Integer AttributesOf(const String& name, const struct stat& st) {
    Integer attr = 0;
    if (S_ISDIR(st.st_mode)) attr |= faDirectory;
    else if (S_ISREG(st.st_mode)) attr |= faArchive;
    else attr |= faSysFile;
    if (!name.empty() && name[0] == '.') attr |= faHidden;
    if ((st.st_mode & S_IWUSR) == 0) attr |= faReadOnly;
    return attr;
}

}  // namespace

// Owns the open directory and closes it once, hence no copying. Copies of a TSearchRec share this
// state and so also its read position: advancing one advances the others.
struct TSearchState {
    explicit TSearchState(DIR* dir) : Dir(dir) {}
    ~TSearchState() { closedir(Dir); }
    TSearchState(const TSearchState&) = delete;
    TSearchState& operator=(const TSearchState&) = delete;

    DIR* Dir;
    String Folder;  // with its trailing '/', or "" for the current folder
    String Pattern;
};

namespace {

// Moves to the next entry that matches the pattern and the attribute filter.
Integer NextMatch(TSearchRec& searchRec) {
    // FindHandle must be set; FindFirst sets it just before the call and FindNext checks it.
    TSearchState& state = *searchRec.FindHandle;
    // Entries come in the order the system delivers them, unsorted. A null from readdir ends the
    // search with ENOENT, whether the folder is exhausted or reading failed.
    while (const dirent* entry = readdir(state.Dir)) {
        const String name = entry->d_name;
        // Names are checked first so that entries that cannot match cost no stat call.
        if (name == "." || name == ".." || !NameMatches(state.Pattern, name)) continue;
        const String fullName = state.Folder + name;
        struct stat st {};
        // A dangling link cannot be followed; it still is an entry of the folder.
        if (stat(fullName.c_str(), &st) != 0 && lstat(fullName.c_str(), &st) != 0) continue;
        const Integer attr = AttributesOf(name, st);
        // A single excluded bit is enough to hide the entry.
        if ((attr & searchRec.ExcludeAttr) != 0) continue;
        searchRec.Name = name;
        searchRec.Attr = attr;
        searchRec.Size = S_ISREG(st.st_mode) ? static_cast<Int64>(st.st_size) : 0;
        searchRec.Time = StatTime(st);
        return 0;
    }
    return ENOENT;
}

}  // namespace

String NormalizePathDelimiters(const String& fileName) {
    String result = fileName;
    for (char& c : result) {
        if (c == '\\') c = PathDelim;
    }
    return result;
}

String ExtractFilePath(const String& fileName) {
    // Cutting first is fine because normalising swaps characters one for one. A bare name such as
    // "a.txt" gives "".
    return NormalizePathDelimiters(fileName.substr(0, NameStart(fileName)));
}

String ExtractFileDir(const String& fileName) {
    String path = ExtractFilePath(fileName);
    // The length test keeps the root "/" from becoming "".
    if (path.size() > 1 && path.back() == PathDelim) path.pop_back();
    return path;
}

String ExtractFileName(const String& fileName) { return fileName.substr(NameStart(fileName)); }

String ExtractFileExt(const String& fileName) {
    const size_t dot = ExtensionStart(fileName);
    return dot == String::npos ? String() : fileName.substr(dot);
}

String ChangeFileExt(const String& fileName, const String& extension) {
    const size_t dot = ExtensionStart(fileName);
    // Without an extension dot is npos and substr keeps the whole name, so the new one is simply
    // appended. The extension must bring its own dot: "a\b.txt" with ".bak" gives "a/b.bak", and
    // "" removes the old one.
    return NormalizePathDelimiters(fileName.substr(0, dot)) + extension;
}

// Works on the text alone: the file need not exist and links are not resolved. With "/home" as
// current folder, "../a/./b/" becomes "/home/../a/./b/" and folds to "/a/b/".
String ExpandFileName(const String& fileName) {
    const String name = NormalizePathDelimiters(fileName);
    const String full =
        !name.empty() && name[0] == PathDelim ? name : IncludeTrailingPathDelimiter(GetCurrentDir()) + name;
    std::vector<String> parts;
    // Starts past the leading separator, which full always has.
    size_t start = 1;
    while (start <= full.size()) {
        size_t end = full.find(PathDelim, start);
        if (end == String::npos) end = full.size();
        const String part = full.substr(start, end - start);
        if (part == "..") {
            // At the root there is nothing to remove, so ".." stays there.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    String result;
    for (const String& part : parts) result += PathDelim + part;
    // A name that ends in a separator names a folder; keep saying so.
    if (result.empty() || full.back() == PathDelim) result += PathDelim;
    return result;
}

String IncludeTrailingPathDelimiter(const String& path) {
    return !path.empty() && path.back() == PathDelim ? path : path + PathDelim;
}

String ExcludeTrailingPathDelimiter(const String& path) {
    // The root "/" becomes "", which ForceDirectories counts on to end its work.
    return !path.empty() && path.back() == PathDelim ? path.substr(0, path.size() - 1) : path;
}

bool FileExists(const String& fileName) {
    struct stat st {};
    // stat follows links, so a link whose target is gone counts as missing.
    return stat(fileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const String& directory) {
    struct stat st {};
    return stat(directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const String& directory) {
    if (directory.empty()) throw EInOutError("Unable to create directory");
    const String dir = ExcludeTrailingPathDelimiter(directory);
    if (dir.empty() || DirectoryExists(dir)) return true;
    const String parent = ExtractFileDir(dir);
    // Works upwards until a folder exists, then creates downwards: for "a/b/c" with only "a"
    // present, "a/b" is made before "a/b/c". A single relative name has the parent "" and needs no
    // such step.
    if (!parent.empty() && parent != dir && !ForceDirectories(parent)) return false;
    // If another process creates the folder in between, mkdir fails although the goal is met; the
    // second test turns that into success.
    return CreateDir(dir) || DirectoryExists(dir);
}

bool CreateDir(const String& directory) { return mkdir(directory.c_str(), 0777) == 0; }

bool RemoveDir(const String& directory) { return rmdir(directory.c_str()) == 0; }

bool DeleteFile(const String& fileName) { return unlink(fileName.c_str()) == 0; }

bool RenameFile(const String& oldName, const String& newName) {
    // Replaces an existing newName in one step, which is how files are saved safely.
    return rename(oldName.c_str(), newName.c_str()) == 0;
}

String GetCurrentDir() {
    std::vector<char> buffer(256);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        // Only a too small buffer is worth another try. It doubles from 256 bytes up to 1 MiB,
        // after which the failure is raised.
        if (errno != ERANGE || buffer.size() >= 1 << 20) throw EInOutError("Unable to read the current directory");
        buffer.resize(buffer.size() * 2);
    }
    return String(buffer.data());
}

// Changes the folder for the whole process, so relative names in other threads resolve differently
// from then on.
bool SetCurrentDir(const String& directory) { return chdir(directory.c_str()) == 0; }

bool FileAge(const String& fileName, TDateTime& fileDateTime) {
    struct stat st {};
    if (stat(fileName.c_str(), &st) != 0) return false;
    fileDateTime = StatTime(st);
    return true;
}

bool FileGetDate(int handle, TDateTime& fileDateTime) {
    struct stat st {};
    if (fstat(handle, &st) != 0) return false;
    fileDateTime = StatTime(st);
    return true;
}

Int64 FileSizeOf(const String& fileName) {
    struct stat st {};
    if (stat(fileName.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
    return static_cast<Int64>(st.st_size);
}

// Closes an earlier search first, so a record can be reused. When nothing matches it closes the
// new one as well; after a result of 0 the search stays open until FindClose or until the last
// copy of the record goes.
Integer FindFirst(const String& path, Integer attr, TSearchRec& searchRec) {
    FindClose(searchRec);
    const String folder = ExtractFilePath(path);
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return errno;
    searchRec.FindHandle = std::make_shared<TSearchState>(dir);
    searchRec.FindHandle->Folder = folder;
    searchRec.FindHandle->Pattern = ExtractFileName(path);
    // Turns what the caller wants into what must be hidden: attr = faDirectory leaves 0x0E, so
    // hidden, system and volume entries are dropped. Read-only and regular files are outside the
    // mask and cannot be filtered out.
    searchRec.ExcludeAttr = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    const Integer result = NextMatch(searchRec);
    if (result != 0) FindClose(searchRec);
    return result;
}

Integer FindNext(TSearchRec& searchRec) {
    // The search was never started, found nothing at first or was closed.
    if (!searchRec.FindHandle) return EBADF;
    return NextMatch(searchRec);
}

void FindClose(TSearchRec& searchRec) { searchRec.FindHandle.reset(); }

namespace {

// Each argument ends in a zero byte, which is why empty ones survive: "prog", "" and "x" arrive as
// "prog\0\0x\0" and give three entries.
std::vector<String> CommandLine() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const String all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<String> args;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\0', start);
        if (end == String::npos) end = all.size();
        args.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

}  // namespace

String ParamStr(Integer index) {
    if (index == 0) {
        std::vector<char> buffer(4096);
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        // readlink cuts a long path silently and adds no terminator. A completely filled buffer
        // may therefore hold a cut path and is answered with "", and the length is passed on
        // explicitly.
        return length > 0 && static_cast<size_t>(length) < buffer.size() ? String(buffer.data(), length) : String();
    }
    const std::vector<String> args = CommandLine();
    return index > 0 && static_cast<size_t>(index) < args.size() ? args[index] : String();
}
