#pragma once
// A folder of SQLite tables for one grid test: made empty when the test
// starts, under QZ_TEST_OUTPUT or the system's temporary folder, and
// removed with the helper.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "platform/rtl/types.h"

class TGridTestFolder {
public:
    explicit TGridTestFolder(const String& prefix) {
        namespace fs = std::filesystem;
        const char* output = std::getenv("QZ_TEST_OUTPUT");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        FPath = (output ? fs::path(output) : fs::temp_directory_path()) /
                (prefix + "-" + String(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(FPath);
        fs::create_directories(FPath);
    }
    ~TGridTestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TGridTestFolder(const TGridTestFolder&) = delete;
    TGridTestFolder& operator=(const TGridTestFolder&) = delete;

    String Path() const { return FPath.string(); }

private:
    std::filesystem::path FPath;
};
