#pragma once
// MdiSample's main form made headless and shown, with the test driver on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "lib/foundation/runtime/library_startup.h"
#include "platform/controls/core/application.h"
#include "platform/windows/headless_backend.h"
#include "programs/mdisample/mdi_main_form.h"
#include "support/driver.h"
#include "support/kept_file.h"

class MdiSampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadlessBackend();
        InitializeQzMain();
        // Children are made in the application's main form, as in the program.
        Application->CreateForm(Main);
        Driver = std::make_unique<TDriver>(*Main);
        TDriver::Settle();
    }
    void TearDown() override {
        Driver.reset();
        delete Main;
    }

    // The children save where they stood into the program's variables file.
    TKeptFile Variables{TKeptFile::BesideProgram("MdiSample.pva")};

    static String OutputFile(const char* name) {
        const char* folder = std::getenv("QZ_TEST_OUTPUT");
        return ((folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name).string();
    }

    TForm1* Main = nullptr;
    std::unique_ptr<TDriver> Driver;
};
