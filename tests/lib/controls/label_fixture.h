#pragma once
// What the label tests share: a fresh headless window system per test, the
// library started, forms freed at the end, and pixels read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "lib/controls/label.h"
#include "lib/foundation/library_startup.h"
#include "platform/controls/form.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Display = &UseHeadlessBackend();
        InitializeQzMain();
    }
    void TearDown() override {
        for (auto it = Forms.rbegin(); it != Forms.rend(); ++it) delete *it;
        Forms.clear();
    }

    // A borderless form at (left, top) of the screen, shown.
    TForm* NewForm(int left = 100, int top = 100, int width = 400, int height = 300) {
        TForm* form = CreateNewForm<TForm>(nullptr);
        Forms.push_back(form);
        form->SetBorderStyle(bsNone);
        form->SetBounds(left, top, width, height);
        form->Show();
        return form;
    }

    // A label on `form` at (left, top), its state applied.
    TQzLabel* NewLabel(TForm* form, int left = 10, int top = 10) {
        auto* label = new TQzLabel(form);
        label->SetParent(form);
        label->SetBounds(left, top, 60, 20);
        label->UpdateState();
        return label;
    }

    static void Settle() { ProcessPendingMessages(); }

    uint32_t ScreenPixel(int x, int y) {
        const COLORREF c = Display->GetScreenPixel(x, y);
        return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }

    static String TestOutputFile(const char* name) {
        const char* folder = std::getenv("QZ_TEST_OUTPUT");
        return ((folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name).string();
    }

    THeadlessBackend* Display = nullptr;
    std::vector<TCustomForm*> Forms;
};
