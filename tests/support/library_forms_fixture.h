#pragma once
// What the library's GUI tests share: a fresh headless window system per
// test, the library started, the forms a test makes freed at its end (the
// last made first), an active application component whose privileges the
// test sets, and pixels read back from the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "lib/application/application.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/runtime/library_startup.h"
#include "platform/controls/core/form.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

class LibraryFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Display = &UseHeadlessBackend();
        InitializeQzMain();
    }
    void TearDown() override {
        for (auto it = Forms.rbegin(); it != Forms.rend(); ++it) delete *it;
        Forms.clear();
    }

    // A borderless form at (left, top) of the screen, not shown yet.
    TForm* NewHiddenForm(int left, int top, int width, int height) {
        TForm* form = CreateNewForm<TForm>(nullptr);
        Forms.push_back(form);
        form->SetBorderStyle(bsNone);
        form->SetBounds(left, top, width, height);
        return form;
    }

    // An active application whose privileges package holds the Ids 1 to 3.
    TQzCApplication* NewApplication() {
        TForm* form = CreateNewForm<TForm>(nullptr);
        Forms.insert(Forms.begin(), form);
        auto* application = new TQzCApplication(form);
        for (Integer id : {1, 2, 3}) application->Privileges()->AddItem(id);
        return application;
    }
    static void SetLevel(TQzCApplication* application, Integer id, Byte level) {
        application->Privileges()->FindById(id)->SetLevel(level);
    }

    static void Settle() { ProcessPendingMessages(); }

    // 0x00RRGGBB of the screen's pixel.
    uint32_t ScreenPixel(int x, int y) {
        const COLORREF c = Display->GetScreenPixel(x, y);
        return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }

    // Where a test leaves the pictures it takes.
    static String TestOutputFile(const char* name) {
        const char* folder = std::getenv("QZ_TEST_OUTPUT");
        return ((folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name).string();
    }

    THeadlessBackend* Display = nullptr;
    std::vector<TCustomForm*> Forms;
};
