#pragma once
// What the application tests share: a fresh headless window system, a
// folder of package files of the test's own, the message boxes a test's
// program would show, and forms read from their form text.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "lib/application/application.h"
#include "lib/application/application_sources.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/windows/headless_backend.h"

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        FDisplay = &UseHeadlessBackend();
        InitializeQzMain();
        // The library hooks the thread once per process; each test's fresh
        // window system needs the hooks again (mouse presses reach open
        // drop-downs through them).
        RemoveThreadHooks();
        InstallThreadHooks();
        ResetApplicationLoadSequence();
        FFolder = std::filesystem::temp_directory_path() /
                  ("qz_application_" + std::to_string(getpid()) + "_" + std::to_string(++FolderCounter()));
        std::filesystem::remove_all(FFolder);
        std::filesystem::create_directories(FFolder);
        SetMessageDialogs(
            [this](const TQzMessageBoxRequest& request) {
                FShownMessages.push_back(request.Text);
                return bkiOK;
            },
            nullptr, nullptr);
    }
    void TearDown() override {
        for (auto it = FForms.rbegin(); it != FForms.rend(); ++it) delete *it;
        FForms.clear();
        SetMessageDialogs(nullptr, nullptr, nullptr);
        std::filesystem::remove_all(FFolder);
        ASSERT_EQ(GetCApplication(), nullptr) << "a test left an application component behind";
    }

    // A form that owns an application component and nothing else.
    TForm* NewApplicationForm(TQzCApplication** application) {
        TForm* form = CreateNewForm<TForm>(nullptr);
        FForms.push_back(form);
        *application = new TQzCApplication(form);
        return form;
    }
    template <class F>
    F* Adopt(F* form) {
        FForms.push_back(form);
        return form;
    }
    String FilePath(const String& name) const { return (FFolder / name).string(); }

    static int& FolderCounter() {
        static int counter = 0;
        return counter;
    }

    // Where a test leaves the pictures it takes: QZ_TEST_OUTPUT, else the
    // temporary folder.
    static String TestOutputFile(const char* name) {
        const char* folder = std::getenv("QZ_TEST_OUTPUT");
        return ((folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name).string();
    }

    THeadlessBackend* FDisplay = nullptr;
    std::filesystem::path FFolder;
    std::vector<TCustomForm*> FForms;
    std::vector<String> FShownMessages;
};
