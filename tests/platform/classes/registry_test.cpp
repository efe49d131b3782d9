/*
 * Tests the registry replacement, which keeps keys and values in a text file under the user's
 * configuration folder. The fixture points XDG_CONFIG_HOME at a temporary folder before a test
 * creates a registry object and puts the old setting back afterwards. Values are written by one
 * object and read by another, so they have to pass through the file. Further tests feed in
 * malformed files, which must raise and stay as they are, and read sections through TRegIniFile,
 * whose results a plain TRegistry must also see.
 */
#include "platform/classes/registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each test keeps its keys in a configuration folder of its own.
class RegistryTest : public ::testing::Test {
protected:
    // The process id keeps parallel runs apart, and a folder left by an earlier process with the
    // same id is removed first. The old setting is copied into a string because setenv may
    // invalidate the pointer that getenv returned.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("qz_registry_" + std::to_string(getpid()));
        fs::remove_all(folder);
        const char* saved = std::getenv("XDG_CONFIG_HOME");
        hadConfig = saved != nullptr;
        if (saved) savedConfig = saved;
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    void TearDown() override {
        if (hadConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(folder);
    }
    // Reads the file as raw bytes, so a comparison notices even a changed line ending. A file that
    // does not exist gives an empty string.
    static std::string FileText() {
        std::ifstream in(TRegistry::StoreFileName(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder;
    // Tells a variable that was not set from one that was set to an empty text; TearDown unsets
    // the first and restores the second.
    bool hadConfig = false;
    std::string savedConfig;
};

}  // namespace

TEST_F(RegistryTest, ValuesSurviveInTheProgramsConfigurationFolder) {
    EXPECT_EQ(fs::path(TRegistry::StoreFileName()).parent_path(), folder / "test_platform_classes");
    {
        // This object ends with the block, before the second one is created, so what is read below
        // cannot come from its memory.
        TRegistry registry;
        EXPECT_EQ(registry.RootKey(), HKEY_CURRENT_USER);
        EXPECT_FALSE(registry.OpenKey("Software\\Orvanta", false));
        ASSERT_TRUE(registry.OpenKey("Software\\Orvanta", true));
        // The backslash, the line break and the equals sign all mean something in the file, so
        // they have to be escaped or kept apart to come back unchanged.
        registry.WriteString("PathInstall", "C:\\Lumatrix\nline two = x");
        registry.WriteInteger("Language", -2);
        registry.WriteBool("Shown", true);
        ASSERT_TRUE(registry.OpenKey("Sub\\Deeper", true));  // relative to the open key
        registry.WriteString("a=b", "");
    }
    TRegistry registry;
    EXPECT_TRUE(registry.KeyExists("software\\orvanta\\SUB"));
    // The start of a key's name is not a match; whole path parts are compared.
    EXPECT_FALSE(registry.KeyExists("Software\\Orv"));
    ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\Orvanta\\", false));
    // The outer backslashes are gone, and the spelling is the one passed to OpenKey, not the
    // "Software" the key was created with.
    EXPECT_EQ(registry.CurrentPath(), "SOFTWARE\\Orvanta");
    EXPECT_EQ(registry.ReadString("pathinstall"), "C:\\Lumatrix\nline two = x");
    EXPECT_EQ(registry.ReadInteger("Language"), -2);
    EXPECT_EQ(registry.ReadString("Language"), "-2");
    EXPECT_TRUE(registry.ReadBool("Shown"));
    EXPECT_EQ(registry.ReadString("Missing"), "");
    // A missing text reads as empty, but no number could stand for "missing", so ReadInteger
    // raises, as it does for a text that is not a number.
    EXPECT_THROW(registry.ReadInteger("Missing"), ERegistryException);
    EXPECT_THROW(registry.ReadInteger("PathInstall"), ERegistryException);
    TStringList names;
    registry.GetValueNames(&names);
    // PathInstall, Language and Shown. The value "a=b" belongs to the deeper key and is not
    // counted.
    EXPECT_EQ(names.Count(), 3);
    // The list still holds the three value names, so a count of 1 shows that it is emptied first.
    // Deeper is not a direct child and does not appear.
    registry.GetKeyNames(&names);
    ASSERT_EQ(names.Count(), 1);
    EXPECT_EQ(names[0], "Sub");
    ASSERT_TRUE(registry.OpenKey("Sub\\Deeper", false));
    EXPECT_TRUE(registry.ValueExists("A=B"));
    registry.CloseKey();
    // Deleting a key takes its subkeys along and leaves its parent. A second attempt finds nothing
    // and returns false.
    EXPECT_TRUE(registry.DeleteKey("Software\\Orvanta\\Sub"));
    EXPECT_FALSE(registry.KeyExists("Software\\Orvanta\\Sub\\Deeper"));
    EXPECT_TRUE(registry.KeyExists("Software\\Orvanta"));
    EXPECT_FALSE(registry.DeleteKey("Software\\Orvanta\\Sub"));
}

TEST_F(RegistryTest, ADamagedFileRaisesAndIsNotOverwritten) {
    fs::create_directories(fs::path(TRegistry::StoreFileName()).parent_path());
    // One defect each: a value before any key, an unknown type letter, a number that is not one, a
    // missing equals sign, an unknown escape and an unclosed key header.
    const std::string damaged[] = {
        "s:Orphan=no key above\n", "[Key]\nx:Name=unknown type\n", "[Key]\ni:Count=twelve\n",
        "[Key]\ns:NoEquals\n",     "[Key]\ns:Bad\\qescape=1\n",    "[Key\n",
    };
    for (const std::string& text : damaged) {
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before the registry reads it.
        std::ofstream(TRegistry::StoreFileName(), std::ios::binary) << text;
        TRegistry registry;
        EXPECT_THROW(registry.OpenKey("Key", true), ERegistryException) << text;
        // The failed open must not leave an empty store behind that a later write would save over
        // the damaged file.
        EXPECT_THROW(registry.WriteString("Name", "x"), ERegistryException) << text;
        EXPECT_EQ(FileText(), text);
    }
}

TEST_F(RegistryTest, AnIniFileReadsSectionsUnderItsKeyWithDefaults) {
    TRegIniFile ini("SoftWare\\Orvanta\\");
    // An empty section name stands for the key the object was opened with. A missing value gives
    // the caller's default and does not raise, unlike TRegistry.
    EXPECT_EQ(ini.ReadString("", "PathInstall", "none"), "none");
    EXPECT_EQ(ini.ReadInteger("", "Language", 0), 0);
    EXPECT_FALSE(ini.KeyExists("Lumatrix_Reg"));
    ini.WriteString("", "PathInstall", "/opt/lumatrix");
    ini.WriteInteger("Lumatrix_Reg", "Language", 3);
    ini.WriteBool("Lumatrix_Reg", "Flag", true);
    EXPECT_TRUE(ini.KeyExists("Lumatrix_Reg"));
    EXPECT_EQ(ini.ReadString("", "PathInstall", ""), "/opt/lumatrix");
    EXPECT_EQ(ini.ReadInteger("lumatrix_reg", "Language", 0), 3);
    EXPECT_TRUE(ini.ReadBool("Lumatrix_Reg", "Flag", false));
    EXPECT_EQ(ini.ReadInteger("", "PathInstall", 7), 7);  // text is no number
    // Opened while the TRegIniFile still exists, so its writes must be visible to others without
    // waiting for its end.
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("Software\\Orvanta\\Lumatrix_Reg", false));
    EXPECT_EQ(registry.ReadInteger("Language"), 3);
}
