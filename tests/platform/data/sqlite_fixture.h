#pragma once
// A folder of SQLite tables for each test: made empty before the test and
// removed after it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "platform/data/engine_errors.h"
#include "platform/data/sqlite_storage.h"
#include "platform/rtl/types.h"

class SqliteFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        static std::atomic<int> counter{0};
        const char* output = std::getenv("QZ_TEST_OUTPUT");
        const fs::path base = output ? fs::path(output) : fs::temp_directory_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        FPath = base / ("data-" + String(info->test_suite_name()) + "-" + info->name() + "-" +
                        std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(FPath);
        fs::create_directories(FPath);
        Folder = FPath.string();
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(FPath, ec);
    }

    // Runs SQL on the folder's file directly, outside any dataset.
    void Exec(const String& sql) { TSQLiteDatabase::Open(Folder)->Exec(sql); }
    // The first column of the first row of a query run directly.
    Variant Scalar(const String& sql) {
        auto database = TSQLiteDatabase::Open(Folder);
        TSQLiteStatement stmt(*database, sql);
        return stmt.Step() ? stmt.Column(0, ftUnknown) : Null();
    }

    String Folder;

private:
    std::filesystem::path FPath;
};

// The engine error code `action` raises; 0 when it raises nothing or
// something else.
inline Word EngineErrorCode(const std::function<void()>& action) {
    try {
        action();
    } catch (const EDBEngineError& e) {
        return e.ErrorCount() > 0 ? e.Errors(0).ErrorCode() : 0;
    } catch (const std::exception&) {
        return 0;
    }
    return 0;
}
