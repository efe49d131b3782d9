/*
 * Reads the version table of the running test program, and checks that files without a usable
 * table report none. Data flows in three steps: ask for the size, fill a block of that size, then
 * query paths inside the block. ReadBlock does the first two, and QueryString builds the path of a
 * string from the language and code page words it finds first. The expected texts come from the
 * build of the test program, so the two have to change together.
 */
#include "platform/rtl/version_info.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/rtl/files.h"

namespace fs = std::filesystem;

namespace {

std::vector<char> ReadBlock(const std::string& fileName) {
    // Starts at a value other than zero, so the check below proves that the call wrote the handle.
    // A file without a table yields size 0 and thus an empty block.
    uint32_t handle = 99;
    const uint32_t size = GetFileVersionInfoSize(fileName.c_str(), &handle);
    EXPECT_EQ(handle, 0u);
    std::vector<char> block(size);
    if (size > 0) {
        EXPECT_TRUE(GetFileVersionInfo(fileName.c_str(), handle, size, block.data()));
    }
    return block;
}

// The lookup every caller does: the first translation, then the key under it.
std::string QueryString(const std::vector<char>& block, const std::string& key) {
    void* value = nullptr;
    uint32_t length = 0;
    // Two 16-bit words are read next, so fewer than 4 bytes cannot hold a translation.
    if (!VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &value, &length) || length < 4) return "<none>";
    const auto* words = static_cast<const uint16_t*>(value);
    char path[64];
    std::snprintf(path, sizeof path, "\\StringFileInfo\\%4.4x%4.4x\\%s", words[0], words[1], key.c_str());
    if (!VerQueryValue(block.data(), path, &value, &length)) return "<none>";
    EXPECT_EQ(length, std::string(static_cast<const char*>(value)).size() + 1);  // the zero counted
    return static_cast<const char*>(value);
}

}  // namespace

TEST(VersionInfoTest, TheProgramFileCarriesTheTableItsBuildGaveIt) {
    const std::vector<char> block = ReadBlock(ParamStr(0));
    ASSERT_FALSE(block.empty());
    void* value = nullptr;
    uint32_t length = 0;
    ASSERT_TRUE(VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(static_cast<const uint16_t*>(value)[0], 0x0409);
    EXPECT_EQ(static_cast<const uint16_t*>(value)[1], 0x04E4);

    // Besides the plain entries, the rows check that backslashes, quotes, an equals sign and UTF-8
    // bytes arrive unchanged, that keys ignore case, and that Company does not match as a mere
    // beginning of CompanyName.
    const std::pair<const char*, const char*> expected[] = {
        {"CompanyName", "Orvanta \\ \"Test\""},
        {"FileDescription", "Runtime tests"},
        {"FileVersion", "6.2.0.17"},
        {"ProductVersion", "6.2.0.17"},
        {"InternalName", "test_platform_rtl"},
        {"OriginalFilename", "test_platform_rtl"},
        {"LegalCopyright", "\xC2\xA9 Orvanta"},
        {"ProductName", "Lumatrix"},
        {"Comments", "a=b"},
        {"companyname", "Orvanta \\ \"Test\""},
        {"SpecialBuild", "<none>"},
        {"Company", "<none>"},
    };
    for (const auto& [key, text] : expected) EXPECT_EQ(QueryString(block, key), text) << key;

    // The hexadecimal part ignores case too, but another language is not replaced by the one
    // present, and a path that stops at the table has no value.
    EXPECT_TRUE(VerQueryValue(block.data(), "\\StringFileInfo\\040904E4\\ProductName", &value, &length));
    EXPECT_FALSE(VerQueryValue(block.data(), "\\StringFileInfo\\040704e4\\ProductName", &value, &length));
    EXPECT_FALSE(VerQueryValue(block.data(), "\\StringFileInfo\\040904e4", &value, &length));
}

TEST(VersionInfoTest, ABlockTooSmallIsNotFilled) {
    const String self = ParamStr(0);
    const uint32_t size = GetFileVersionInfoSize(self.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    // The fill byte shows whether a refused call wrote to the start of the block. One byte short
    // is already too small, and no handle needs to be taken.
    std::vector<char> block(size - 1, 'x');
    EXPECT_FALSE(GetFileVersionInfo(self.c_str(), 0, size - 1, block.data()));
    EXPECT_EQ(block.front(), 'x');
}

TEST(VersionInfoTest, FilesWithoutASoundTableHaveNone) {
    // The process number keeps test programs running at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("qz_version_" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ifstream in(ParamStr(0), std::ios::binary);
    const std::string program((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Guards the cuts below: with fewer than 200 bytes, the subtraction would wrap around and
    // substr would return the whole file.
    ASSERT_GT(program.size(), 4096u);
    // The section table sits at the end of the file: cutting the end off
    // leaves headers that point past it.
    const std::pair<std::string, std::string> cases[] = {
        {"text.txt", "Translation=040904e4\nFileVersion=1\n"},
        {"empty", ""},
        {"truncated", program.substr(0, program.size() - 200)},
        {"header_only", program.substr(0, 64)},
    };
    for (const auto& [name, bytes] : cases) {
        const fs::path file = folder / name;
        // The unnamed stream is closed at the end of this statement, so the bytes are on file
        // before the next line reads them.
        std::ofstream(file, std::ios::binary) << bytes;
        EXPECT_EQ(GetFileVersionInfoSize(file.c_str(), nullptr), 0u) << name;
        char buffer[16];
        EXPECT_FALSE(GetFileVersionInfo(file.c_str(), 0, sizeof buffer, buffer)) << name;
    }
    EXPECT_EQ(GetFileVersionInfoSize((folder / "missing").c_str(), nullptr), 0u);
    fs::remove_all(folder);
}
