#pragma once
// ControlSheet's form made headless and shown, with the test driver on it,
// and the picture files the tests leave.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "lib/foundation/runtime/library_startup.h"
#include "platform/windows/headless_backend.h"
#include "programs/controlsheet/control_sheet_form.h"
#include "support/driver.h"
#include "support/kept_file.h"

class ControlSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadlessBackend();
        InitializeQzMain();
        Sheet = CreateNewForm<TForm1>(nullptr);
        Driver = std::make_unique<TDriver>(*Sheet);
        TDriver::Settle();
    }
    void TearDown() override {
        Driver.reset();
        delete Sheet;
    }

    // The form saves where and how it stood (minimised, maximised) into the
    // program's variables file, which the next test would start from.
    TKeptFile Variables{TKeptFile::BesideProgram("ControlSheet.pva")};

    static String OutputFile(const char* name) {
        const char* folder = std::getenv("QZ_TEST_OUTPUT");
        return ((folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name).string();
    }

    TForm1* Sheet = nullptr;
    std::unique_ptr<TDriver> Driver;
};
