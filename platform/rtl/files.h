#pragma once
// File names, folders and file queries. The separator is '/'; names written
// with '\' (as package files store them) are accepted by the Extract...,
// ChangeFileExt and ExpandFileName functions and by FindFirst, which treat
// both characters as separators and answer with '/'.
#include <memory>

#include "platform/rtl/types.h"

inline constexpr char PathDelim = '/';

// Attribute bits of TSearchRec::Attr and of the FindFirst filter.
inline constexpr Integer faReadOnly = 0x01;  // its owner may not write it
inline constexpr Integer faHidden = 0x02;    // its name starts with '.'
inline constexpr Integer faSysFile = 0x04;   // neither a regular file nor a folder (device, pipe, socket)
inline constexpr Integer faVolumeID = 0x08;  // never set here
inline constexpr Integer faDirectory = 0x10;
inline constexpr Integer faArchive = 0x20;  // a regular file
inline constexpr Integer faAnyFile = 0x3F;

// Turns every '\' into '/'.
String NormalizePathDelimiters(const String& fileName);

String ExtractFilePath(const String& fileName);  // folder with its trailing '/'
String ExtractFileDir(const String& fileName);   // folder without it ("/" stays "/")
String ExtractFileName(const String& fileName);
String ExtractFileExt(const String& fileName);  // with the dot; "" when none
String ChangeFileExt(const String& fileName, const String& extension);
// Absolute against the current folder, with "." and ".." folded away.
String ExpandFileName(const String& fileName);
String IncludeTrailingPathDelimiter(const String& path);
String ExcludeTrailingPathDelimiter(const String& path);

bool FileExists(const String& fileName);  // true for anything but a folder
bool DirectoryExists(const String& directory);
// Creates the folder and any missing parents; raises EInOutError for "".
bool ForceDirectories(const String& directory);
bool CreateDir(const String& directory);
bool RemoveDir(const String& directory);
bool DeleteFile(const String& fileName);
// Replaces newName when it exists, in one step.
bool RenameFile(const String& oldName, const String& newName);
String GetCurrentDir();
bool SetCurrentDir(const String& directory);

// The last modification time in local time; false when the file cannot be read.
bool FileAge(const String& fileName, TDateTime& fileDateTime);
// The same for a file open as this descriptor (TFileStream::Handle()).
bool FileGetDate(int handle, TDateTime& fileDateTime);
// Size in bytes; -1 when the file cannot be read.
Int64 FileSizeOf(const String& fileName);

struct TSearchState;

struct TSearchRec {
    TDateTime Time = 0;
    Int64 Size = 0;
    Integer Attr = 0;
    String Name;
    Integer ExcludeAttr = 0;
    std::shared_ptr<TSearchState> FindHandle;
};

// Lists the entries of a folder whose names match the last component of
// path ('*' any run, '?' one character; names are case-sensitive; a final
// ".*" also matches names without a dot, so "*.*" and "*" match every name).
// Plain and read-only files always match; folders, hidden and system entries
// only when attr asks for them; "." and ".." never. Answers 0 with the first
// entry in searchRec, otherwise an error code (an errno value).
Integer FindFirst(const String& path, Integer attr, TSearchRec& searchRec);
Integer FindNext(TSearchRec& searchRec);
void FindClose(TSearchRec& searchRec);

// Index 0 is the program's own file (absolute); 1.. its arguments; "" beyond.
String ParamStr(Integer index);
