#pragma once
// One ControlTour example page made headless and shown on its own, with the
// test driver on it, the way the main form embeds a fresh one at each visit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "lib/foundation/runtime/library_startup.h"
#include "platform/controls/core/form.h"
#include "platform/windows/headless_backend.h"
#include "support/driver.h"

class ControlTourPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadlessBackend();
        InitializeQzMain();
    }
    void TearDown() override {
        Driver.reset();
        Page.reset();
    }

    // Makes a new page of class F, shows it and puts the driver on it.
    template <class F>
    F& OpenPage() {
        Driver.reset();
        auto page = std::unique_ptr<F>(CreateNewForm<F>(nullptr));
        F& opened = *page;
        Page = std::move(page);
        Driver = std::make_unique<TDriver>(opened);
        TDriver::Settle();
        return opened;
    }

    static String OutputFile(const char* name) {
        const char* folder = std::getenv("QZ_TEST_OUTPUT");
        return ((folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name).string();
    }

    std::unique_ptr<TCustomForm> Page;
    std::unique_ptr<TDriver> Driver;
};
