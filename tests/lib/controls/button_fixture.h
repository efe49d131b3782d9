#pragma once
// What the button and check box tests share: a fresh headless window system
// per test, the library started, forms freed at the end, the mouse moved and
// pressed at client points of a control, pixels read back, and a driven clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "lib/foundation/runtime/library_startup.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/clock.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Display = &UseHeadlessBackend();
        InitializeQzMain();
        SetTickCountSource([this] { return Now; });
    }
    void TearDown() override {
        for (auto it = Forms.rbegin(); it != Forms.rend(); ++it) delete *it;
        Forms.clear();
        SetTickCountSource(nullptr);
    }

    // A borderless form at (left, top) of the screen, shown.
    TForm* NewForm(int left = 100, int top = 100, int width = 400, int height = 300) {
        TForm* form = CreateNewForm<TForm>(nullptr);
        Forms.push_back(form);
        form->SetBorderStyle(bsNone);
        form->SetBounds(left, top, width, height);
        form->Show();
        Settle();
        return form;
    }

    // Screen point of a client point of the control.
    static TPoint At(const TControl& control, int x, int y) { return control.ClientToScreen(TPoint{x, y}); }
    void MoveTo(const TControl& control, int x, int y) {
        const TPoint p = At(control, x, y);
        Display->MouseMove(p.X, p.Y);
        Settle();
    }
    void Press(const TControl& control, int x, int y) {
        MoveTo(control, x, y);
        Display->MouseDown();
        Settle();
    }
    void Release(const TControl& control, int x, int y) {
        MoveTo(control, x, y);
        Display->MouseUp();
        Settle();
    }
    void ClickAt(const TControl& control, int x, int y) {
        Press(control, x, y);
        Release(control, x, y);
    }
    void ClickCentre(const TControl& control) { ClickAt(control, control.Width() / 2, control.Height() / 2); }

    // Moves the clock on 1 ms at a time, handling what falls due.
    void Advance(UInt64 ms) {
        for (UInt64 i = 0; i < ms; ++i) {
            ++Now;
            ProcessPendingMessages();
        }
    }
    UInt64 Elapsed() const { return Now - Start; }

    static void Settle() { ProcessPendingMessages(); }

    uint32_t ScreenPixel(int x, int y) {
        const COLORREF c = Display->GetScreenPixel(x, y);
        return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    uint32_t ControlPixel(const TControl& control, int x, int y) {
        Settle();
        const TPoint p = At(control, x, y);
        return ScreenPixel(p.X, p.Y);
    }

    static String TestOutputFile(const char* name) {
        const char* folder = std::getenv("QZ_TEST_OUTPUT");
        return ((folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name).string();
    }

    static constexpr UInt64 Start = 1'000'000;
    UInt64 Now = Start;
    THeadlessBackend* Display = nullptr;
    std::vector<TCustomForm*> Forms;
};
