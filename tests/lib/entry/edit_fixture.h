#pragma once
// What the edit tests share: a fresh headless window system per test, the
// library started, a driven clock, forms freed at the end, keys typed into
// the focused control, errors the window procedures report collected, and
// pixels read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "lib/entry/edit.h"
#include "lib/foundation/runtime/library_startup.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        Display = &UseHeadlessBackend();
        InitializeQzMain();
        SetTickCountSource([this] { return Now; });
        Application->OnException = [this](TObject*, Exception* e) { Errors.push_back(e->Message()); };
    }
    void TearDown() override {
        for (auto it = Forms.rbegin(); it != Forms.rend(); ++it) delete *it;
        Forms.clear();
        Application->OnException = nullptr;
        SetTickCountSource(nullptr);
    }

    // A borderless form at (left, top) of the screen, shown and active.
    TForm* NewForm(int left = 100, int top = 100, int width = 400, int height = 300) {
        TForm* form = CreateNewForm<TForm>(nullptr);
        Forms.push_back(form);
        form->SetBorderStyle(bsNone);
        form->SetBounds(left, top, width, height);
        form->Show();
        Settle();
        return form;
    }

    template <class T = TQzEdit>
    T* NewEdit(TWinControl* parent, TQzDataType dataType = dtyString, const String& mask = "", int left = 100,
               int top = 20, int width = 160) {
        auto* edit = new T(parent);
        edit->SetParent(parent);
        edit->SetBounds(left, top, width, 21);
        edit->SetDataType(dataType);
        edit->Mask()->SetText(mask);
        edit->ApplyPackages();
        Settle();
        return edit;
    }

    // Focus on the control, as a click or Tab would give it.
    void Focus(TWinControl* control) {
        control->SetFocus();
        Settle();
    }
    void Type(const String& text) {
        Display->TypeText(text);
        Settle();
    }
    void Press(Word key) {
        Display->KeyDown(key);
        Display->KeyUp(key);
        Settle();
    }
    void PressWith(Word modifier, Word key) {
        Display->KeyDown(modifier);
        Press(key);
        Display->KeyUp(modifier);
        Settle();
    }

    // Moves the clock on 1 ms at a time, handling what falls due.
    void Advance(UInt64 ms) {
        for (UInt64 i = 0; i < ms; ++i) {
            ++Now;
            ProcessPendingMessages();
        }
    }

    static void Settle() { ProcessPendingMessages(); }

    uint32_t ControlPixel(const TControl& control, int x, int y) {
        Settle();
        const TPoint p = control.ClientToScreen(TPoint{x, y});
        const COLORREF c = Display->GetScreenPixel(p.X, p.Y);
        return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }

    static String TestOutputFile(const char* name) {
        const char* folder = std::getenv("QZ_TEST_OUTPUT");
        return ((folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name).string();
    }

    UInt64 Now = 1'000'000;
    THeadlessBackend* Display = nullptr;
    std::vector<TCustomForm*> Forms;
    // Messages of the errors that reached the application.
    std::vector<String> Errors;
};

// The message of what `action` raises; "(nothing raised)" when it does not.
template <class F>
String RaisedBy(F action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(nothing raised)";
}
