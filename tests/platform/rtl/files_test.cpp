/*
 * Checks path handling as pure text, and file operations and searches on a real disk. The text
 * tests need no files. The disk tests use a fixture that gives each of them an empty temporary
 * folder, makes it the current one and removes it afterwards, so they may create fixed names
 * without clashing. A search runs in the order FindFirst, FindNext until it returns non-zero, then
 * FindClose, with a TSearchRec carrying its state. File times are checked as local TDateTime
 * values.
 */
#include "platform/rtl/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"

namespace {

// Both delimiters split a name, and the results are written with '/'. The path keeps its last
// delimiter and the folder drops it, except for the root, where "/" is all there is. The extension
// starts at the last dot of the file name alone, so "/a.b/c" has none and ".profile" is all
// extension.
TEST(FileNames, ExtractTheParts) {
    const struct {
        const char* name;
        const char* path;
        const char* dir;
        const char* file;
        const char* ext;
    } cases[] = {
        {"/a/b/c.txt", "/a/b/", "/a/b", "c.txt", ".txt"},
        {"c.txt", "", "", "c.txt", ".txt"},
        {"/a/b/", "/a/b/", "/a/b", "", ""},
        {"/c", "/", "/", "c", ""},
        {"/a.b/c", "/a.b/", "/a.b", "c", ""},
        {"archive.tar.gz", "", "", "archive.tar.gz", ".gz"},
        {"name.", "", "", "name.", "."},
        {".profile", "", "", ".profile", ".profile"},
        {"Data\\Sub\\img.pkg", "Data/Sub/", "Data/Sub", "img.pkg", ".pkg"},  // as package files store names
        {"C:\\Lumatrix\\English.lan", "C:/Lumatrix/", "C:/Lumatrix", "English.lan", ".lan"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.name), c.path) << c.name;
        EXPECT_EQ(ExtractFileDir(c.name), c.dir) << c.name;
        EXPECT_EQ(ExtractFileName(c.name), c.file) << c.name;
        EXPECT_EQ(ExtractFileExt(c.name), c.ext) << c.name;
    }
}

TEST(FileNames, ChangeExtensionAndTrailingDelimiters) {
    EXPECT_EQ(ChangeFileExt("a/b.txt", ".dat"), "a/b.dat");
    // The dot belongs to the folder, so there is no extension to replace and the new one is
    // appended.
    EXPECT_EQ(ChangeFileExt("a.b/c", ".x"), "a.b/c.x");
    EXPECT_EQ(ChangeFileExt("x.txt", ""), "x");
    EXPECT_EQ(ChangeFileExt("dir\\f.pkg", ".lan"), "dir/f.lan");
    EXPECT_EQ(NormalizePathDelimiters("a\\b/c\\"), "a/b/c/");

    EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
    // An empty path turns into the root, not into the current folder.
    EXPECT_EQ(IncludeTrailingPathDelimiter(""), "/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/a/"), "/a");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/a"), "/a");
    EXPECT_EQ(ExcludeTrailingPathDelimiter(""), "");
}

// Every test runs in a fresh temporary folder that is also the current one.
class FilesInFolder : public ::testing::Test {
protected:
    void SetUp() override {
        FSavedDir = GetCurrentDir();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // afterwards the string holds the real name.
        String pattern = (std::filesystem::temp_directory_path() / "qz-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        FDir = pattern;
        ASSERT_TRUE(SetCurrentDir(FDir));
    }
    void TearDown() override {
        // Leaves the folder before deleting it, so that the process does not stay in a directory
        // that no longer exists.
        SetCurrentDir(FSavedDir);
        std::filesystem::remove_all(FDir);
    }

    // An absolute path, which keeps its meaning whatever the current folder is.
    String Path(const String& name) const { return FDir + "/" + name; }
    // The stream is a temporary that is destroyed at the end of the statement. The bytes are then
    // flushed and the file is closed, so a size check may follow at once.
    void Write(const String& name, const String& bytes) const { std::ofstream(Path(name), std::ios::binary) << bytes; }

    String FSavedDir;
    String FDir;
};

TEST_F(FilesInFolder, CurrentDirectoryAndExpandFileName) {
    EXPECT_EQ(GetCurrentDir(), std::filesystem::current_path().string());
    // Expected values start from GetCurrentDir and not from FDir, because the system reports the
    // current folder with symbolic links resolved and the temporary path may contain one.
    const String here = GetCurrentDir();
    EXPECT_EQ(ExpandFileName("x.txt"), here + "/x.txt");
    EXPECT_EQ(ExpandFileName("./a/../b/c"), here + "/b/c");
    EXPECT_EQ(ExpandFileName("sub/"), here + "/sub/");
    // ExtractFilePath removes the last folder but keeps the '/', so "x" can be added directly.
    EXPECT_EQ(ExpandFileName("..\\x"), ExtractFilePath(here) + "x");
    EXPECT_EQ(ExpandFileName("/a/./b/../c"), "/a/c");
    // The root has no parent, so ".." stays there.
    EXPECT_EQ(ExpandFileName("/../a"), "/a");
    EXPECT_EQ(ExpandFileName("/"), "/");
    EXPECT_FALSE(SetCurrentDir(Path("missing")));
    EXPECT_EQ(GetCurrentDir(), here);
}

TEST_F(FilesInFolder, CreateQueryRenameDelete) {
    EXPECT_FALSE(FileExists(Path("a.txt")));
    Write("a.txt", "hello");
    EXPECT_TRUE(FileExists(Path("a.txt")));
    EXPECT_FALSE(DirectoryExists(Path("a.txt")));
    EXPECT_EQ(FileSizeOf(Path("a.txt")), 5);
    // -1 means that there is no such file, which keeps it apart from the size 0 of an empty file.
    // A folder gives -1 as well.
    EXPECT_EQ(FileSizeOf(Path("none")), -1);

    EXPECT_TRUE(CreateDir(Path("d")));
    EXPECT_FALSE(CreateDir(Path("d")));
    EXPECT_TRUE(DirectoryExists(Path("d")));
    EXPECT_FALSE(FileExists(Path("d")));
    EXPECT_EQ(FileSizeOf(Path("d")), -1);

    Write("b.txt", "old");
    EXPECT_TRUE(RenameFile(Path("a.txt"), Path("b.txt")));  // replaces b.txt
    EXPECT_FALSE(FileExists(Path("a.txt")));
    // Five bytes are the "hello" of a.txt; the old b.txt had three.
    EXPECT_EQ(FileSizeOf(Path("b.txt")), 5);
    EXPECT_FALSE(RenameFile(Path("a.txt"), Path("c.txt")));

    EXPECT_TRUE(RenameFile(Path("b.txt"), Path("d/b.txt")));
    EXPECT_FALSE(RemoveDir(Path("d")));  // not empty
    // DeleteFile refuses folders, and RemoveDir above refuses a folder that still has entries.
    EXPECT_FALSE(DeleteFile(Path("d")));
    EXPECT_TRUE(DeleteFile(Path("d/b.txt")));
    EXPECT_FALSE(DeleteFile(Path("d/b.txt")));
    EXPECT_TRUE(RemoveDir(Path("d")));
    EXPECT_FALSE(DirectoryExists(Path("d")));
}

TEST_F(FilesInFolder, ForceDirectoriesMakesEveryLevel) {
    EXPECT_TRUE(ForceDirectories(Path("a/b/c/")));
    EXPECT_TRUE(DirectoryExists(Path("a/b/c")));
    EXPECT_TRUE(ForceDirectories(Path("a/b")));  // already there
    EXPECT_TRUE(ForceDirectories("rel/x"));
    EXPECT_TRUE(DirectoryExists(Path("rel/x")));
    Write("file", "");
    // An ordinary file stands where a folder is needed, which gives false. An empty path raises
    // instead.
    EXPECT_FALSE(ForceDirectories(Path("file/sub")));
    EXPECT_THROW(ForceDirectories(""), EInOutError);
}

TEST_F(FilesInFolder, FileDatesAreLocalTime) {
    Write("f", "x");
    std::tm local{};
    local.tm_year = 2021 - 1900;
    local.tm_mon = 5;
    local.tm_mday = 15;
    local.tm_hour = 10;
    local.tm_min = 20;
    local.tm_sec = 30;
    local.tm_isdst = -1;
    // The first entry is the access time and the second the modification time, each with zero
    // nanoseconds.
    const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Path("f").c_str(), times, 0), 0);

    const TDateTime expected = EncodeDate(2021, 6, 15) + EncodeTime(10, 20, 30, 0);
    TDateTime age = 0;
    ASSERT_TRUE(FileAge(Path("f"), age));
    // Compared with a tolerance of a few last bits, because the two sides may reach the fraction
    // through different roundings.
    EXPECT_DOUBLE_EQ(age, expected);

    const int fd = open(Path("f").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    TDateTime fromHandle = 0;
    EXPECT_TRUE(FileGetDate(fd, fromHandle));
    close(fd);
    EXPECT_DOUBLE_EQ(fromHandle, expected);

    EXPECT_FALSE(FileAge(Path("none"), age));
    // A bad handle gives false, just like a missing name.
    EXPECT_FALSE(FileGetDate(-1, fromHandle));
}

std::vector<String> FindAll(const String& path, Integer attr) {
    std::vector<String> names;
    TSearchRec sr;
    // A result of 0 means that sr describes an entry. The name is read before FindNext overwrites
    // the record.
    for (Integer rc = FindFirst(path, attr, sr); rc == 0; rc = FindNext(sr)) names.push_back(sr.Name);
    FindClose(sr);
    // Directories list their entries in no fixed order, so sorting makes the results comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// The attributes add kinds of entries and do not filter out plain files. With 0 only ordinary
// visible files appear, faDirectory adds folders, and faAnyFile also brings in names with a
// leading dot. A pattern must cover the whole name, so "*.ac" misses "data.acc", yet "*.*" and
// "readme.*" accept a name without a dot.
TEST_F(FilesInFolder, FindFirstMatchesPatternsAndAttributes) {
    for (const char* name : {"a.txt", "b.TXT", "readme", "data.acc", "x.acc.bak", ".hidden.acc"}) Write(name, "12345");
    ASSERT_TRUE(CreateDir(Path("sub")));
    ASSERT_TRUE(CreateDir(Path("sub.acc")));

    using TNames = std::vector<String>;
    const struct {
        const char* pattern;
        Integer attr;
        TNames expected;
    } cases[] = {
        {"*.acc", faArchive, {"data.acc"}},
        {"*.acc", faAnyFile, {".hidden.acc", "data.acc", "sub.acc"}},
        {"*.acc", faDirectory, {"data.acc", "sub.acc"}},
        {"*.txt", 0, {"a.txt"}},  // names are case-sensitive
        {"*.TXT", 0, {"b.TXT"}},
        {"?.txt", 0, {"a.txt"}},
        {"*.*", 0, {"a.txt", "b.TXT", "data.acc", "readme", "x.acc.bak"}},
        {"*", faDirectory, {"a.txt", "b.TXT", "data.acc", "readme", "sub", "sub.acc", "x.acc.bak"}},
        {"readme.*", 0, {"readme"}},
        {"*a*c*", 0, {"data.acc", "x.acc.bak"}},
        {"data.acc", 0, {"data.acc"}},
        {"*.ac", 0, {}},
        {"nomatch*", faAnyFile, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindAll(Path(c.pattern), c.attr), c.expected) << c.pattern << " attr " << c.attr;
    }
    // A relative pattern searches the current folder, and '\' separates too.
    EXPECT_EQ(FindAll("*.acc", 0), TNames{"data.acc"});
    EXPECT_EQ(FindAll(FDir + "\\*.acc", 0), TNames{"data.acc"});
}

TEST_F(FilesInFolder, SearchRecordDescribesTheEntry) {
    Write("data.acc", "12345");
    // Mode 0444 has no write permission for anyone, which must show up as faReadOnly.
    ASSERT_EQ(chmod(Path("data.acc").c_str(), 0444), 0);
    ASSERT_TRUE(CreateDir(Path("sub")));

    TSearchRec sr;
    ASSERT_EQ(FindFirst(Path("data.acc"), 0, sr), 0);
    EXPECT_EQ(sr.Name, "data.acc");
    EXPECT_EQ(sr.Size, 5);
    EXPECT_EQ(sr.Attr, faArchive | faReadOnly);
    // TDateTime counts in days, so 60.0 / SecsPerDay is one minute, enough for the time between
    // writing and checking.
    EXPECT_LT(std::fabs(sr.Time - Now()), 60.0 / SecsPerDay);
    EXPECT_NE(FindNext(sr), 0);
    FindClose(sr);

    ASSERT_EQ(FindFirst(Path("sub"), faDirectory, sr), 0);
    EXPECT_EQ(sr.Attr, faDirectory);
    // Folders report size 0, whatever the file system stores for them.
    EXPECT_EQ(sr.Size, 0);
    FindClose(sr);
    EXPECT_NE(FindNext(sr), 0);  // closed

    // A missing folder and a pattern without matches return the same code, so a caller cannot tell
    // them apart.
    EXPECT_EQ(FindFirst(Path("missing/*"), faAnyFile, sr), ENOENT);
    EXPECT_EQ(FindFirst(Path("nothing*"), faAnyFile, sr), ENOENT);
}

TEST(ProgramFile, ParamStrZeroIsThisProgram) {
    const String self = ParamStr(0);
    EXPECT_EQ(self.front(), '/');
    EXPECT_TRUE(FileExists(self));
    // This is the name of the test executable, so renaming the build target breaks the check.
    EXPECT_EQ(ExtractFileName(self), "test_platform_rtl");
    EXPECT_TRUE(DirectoryExists(ExtractFilePath(self)));
    // An index outside the arguments, on either side, gives an empty string and raises nothing.
    EXPECT_EQ(ParamStr(100000), "");
    EXPECT_EQ(ParamStr(-1), "");
}

}  // namespace
