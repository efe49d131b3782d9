// Path helpers, folder listings, file dates, the installation folder named in
// the registry, and the values shown for a TQzTypeInfo.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "lib/foundation/packages/type_info_values.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/folders.h"
#include "platform/classes/registry.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/files.h"
#include "platform/rtl/streams.h"
#include "platform/windows/headless_backend.h"

namespace fs = std::filesystem;

namespace {

// An empty path stays empty, since a lone delimiter would turn it into the root folder. A closing
// backslash counts as a delimiter as well, so "C:\\data\\" gets no slash.
TEST(Folders, PathDelimitersAndExtensionDotsAreAddedOnlyWhereMissing) {
    const std::pair<String, String> paths[] = {
        {"", ""}, {"/srv/data", "/srv/data/"}, {"/srv/data/", "/srv/data/"}, {"C:\\data\\", "C:\\data\\"}};
    for (const auto& [path, expected] : paths) EXPECT_EQ(AddPathDelimiter(path), expected) << path;
    const std::pair<String, String> extensions[] = {{"", ""}, {"dis", ".dis"}, {".lan", ".lan"}};
    for (const auto& [ext, expected] : extensions) EXPECT_EQ(AddExtensionDot(ext), expected) << ext;
}

class FolderListing : public ::testing::Test {
protected:
    // The process id in the folder name keeps test programs that run side by side apart. Removing
    // the folder first clears what an aborted run with the same id may have left.
    void SetUp() override {
        FFolder = fs::temp_directory_path() / ("qz_listing_" + std::to_string(getpid()));
        fs::remove_all(FFolder);
        fs::create_directories(FFolder / "plain");
        fs::create_directories(FFolder / ".hidden");
        for (const char* name : {"normal.lan", "readonly.lan", ".secret.lan", "other.dis"})
            std::ofstream(FFolder / name) << "x";
        chmod((FFolder / "readonly.lan").c_str(), 0444);
    }
    void TearDown() override {
        // The file is made writable again before the folder is removed.
        chmod((FFolder / "readonly.lan").c_str(), 0644);
        fs::remove_all(FFolder);
    }
    fs::path FFolder;
};

// Normal and read-only files are listed, not only those of one attribute.
TEST_F(FolderListing, FilesOfEveryAttributeButFoldersAndHiddenOnesAreListed) {
    TStringList list;
    // This entry must be gone afterwards: the listing replaces the contents of the list instead of
    // adding to them.
    list.Add("left over");
    ListFolderEntries(&list, FFolder.string(), "*.lan", false);
    // The order in which a file system returns its entries is not fixed, so the names are sorted
    // before they are compared by position.
    list.Sort();
    ASSERT_EQ(list.Count(), 2) << list.Text();
    EXPECT_EQ(list[0], "normal.lan");
    EXPECT_EQ(list[1], "readonly.lan");
}

TEST_F(FolderListing, WithFoldersOnlyAHiddenFolderIsSkipped) {
    TStringList list;
    // The mask "*" fits everything in the folder, so the single result shows that files, the
    // hidden folder and the entries "." and ".." are all left out.
    ListFolderEntries(&list, FFolder.string(), "*", true);
    ASSERT_EQ(list.Count(), 1) << list.Text();
    EXPECT_EQ(list[0], "plain");
}

TEST_F(FolderListing, AFileDateIsItsModificationTimeAndAMissingFileRaises) {
    const String fileName = (FFolder / "other.dis").string();
    // FileAge supplies the expected value, so the test depends neither on the clock nor on the
    // time zone.
    TDateTime expected = 0;
    ASSERT_TRUE(FileAge(fileName, expected));
    EXPECT_DOUBLE_EQ(GetFileDateTime(fileName), expected);
    EXPECT_THROW(GetFileDateTime((FFolder / "missing.dis").string()), EFOpenError);
}

// The registry file lives in a configuration folder of the test's own.
class InstallFolder : public ::testing::Test {
protected:
    // The old value is copied before setenv runs, because the pointer from getenv may not survive
    // a change of that variable. The flag tells a variable that was not set from one that was
    // empty.
    void SetUp() override {
        FConfig = fs::temp_directory_path() / ("qz_install_" + std::to_string(getpid()));
        fs::remove_all(FConfig);
        const char* saved = std::getenv("XDG_CONFIG_HOME");
        FHadConfig = saved != nullptr;
        if (saved) FSavedConfig = saved;
        setenv("XDG_CONFIG_HOME", FConfig.c_str(), 1);
    }
    void TearDown() override {
        // A variable that did not exist is removed again and not set to an empty value, which
        // later code could take for a setting.
        if (FHadConfig) setenv("XDG_CONFIG_HOME", FSavedConfig.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(FConfig);
    }
    fs::path FConfig;
    bool FHadConfig = false;
    std::string FSavedConfig;
};

TEST_F(InstallFolder, IsThePathInstallOfTheRootWithTheKeyNameOnlyWhenTheKeyExists) {
    EXPECT_EQ(GetInstallFolder(), "");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\SoftWare\\Orvanta", true));
    // The path is stored in the parent key, one level above the installation key. On its own it
    // must not yield a folder.
    registry.WriteString("PathInstall", "/opt/lumatrix");
    EXPECT_EQ(GetInstallFolder(), "") << "the installation key is still missing";
    // Opening with true creates the key. It holds no values; its existence is enough, and its name
    // becomes the last part of the folder: "/opt/lumatrix" plus "/" plus the key name.
    ASSERT_TRUE(registry.OpenKey("\\SoftWare\\Orvanta\\Lumatrix_D6IruRav_Reg", true));
    EXPECT_EQ(GetInstallFolder(), "/opt/lumatrix/Lumatrix_D6IruRav_Reg");
}

TEST(TypeInfoValues, KeyStatesFileValuesAndTheDesignHostBranch) {
    // The headless backend keeps the key states independent of a real keyboard.
    UseHeadlessBackend();
    EXPECT_EQ(String(GetTypeInfoValue(timNumLock)), "") << "NumLock is off";
    EXPECT_EQ(String(GetTypeInfoValue(timDefault)), "");
    // The file values describe the running program, so the test measures its own executable for
    // comparison.
    EXPECT_EQ(Integer(GetTypeInfoValue(timFileSize)), Integer(FileSizeOf(ParamStr(0))));
    TDateTime programDate = 0;
    ASSERT_TRUE(FileAge(ParamStr(0), programDate));
    EXPECT_DOUBLE_EQ(double(GetTypeInfoValue(timFileDateTime)), programDate);
    // This test program carries no version information.
    EXPECT_EQ(String(GetTypeInfoValue(timCompanyName)), "");
    EXPECT_EQ(GetWindowsVersion(), 0);

    // With the design host active, the texts are the names of the values and not their states:
    // "CapsLock" appears without the key being on. The date becomes Null and the size 0.
    SetDesignHostActive(true);
    EXPECT_EQ(String(GetTypeInfoValue(timCapsLock)), "CapsLock");
    EXPECT_EQ(String(GetTypeInfoValue(timOriginalFileName)), "OriginalFilename");
    EXPECT_TRUE(VarIsNull(GetTypeInfoValue(timFileDateTime)));
    EXPECT_EQ(Integer(GetTypeInfoValue(timFileSize)), 0);
    // There is no fixture to reset this flag, and it would change the error texts and values of
    // tests that run later in the process.
    SetDesignHostActive(false);
}

}  // namespace
