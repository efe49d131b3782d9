#pragma once
// What the tests of the library's calendar, calculator and picture editor
// share: a fresh headless window system per test, an application on a main
// form with the standard System strings, and a way to act on a dialog once
// it is on the screen, as the person in front of it would: by its keys,
// buttons and mouse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "lib/application/application.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/standard_strings.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/core/timer.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Display = &UseHeadlessBackend();
        InitializeQzMain();
        RemoveThreadHooks();
        InstallThreadHooks();
    }
    void TearDown() override {
        Screen->OnActiveFormChange = nullptr;
        delete FMain;
        FMain = nullptr;
    }

    // The program's main form with its application component, shown.
    TQzCApplication* StartApplication() {
        FMain = CreateNewForm<TForm>(nullptr);
        FMain->SetBounds(100, 100, 300, 200);
        auto* application = new TQzCApplication(FMain);
        LoadStandardSystemStrings(application->PkgLanguage()->SystemStrings());
        FMain->Show();
        Settle();
        return application;
    }

    // Runs `act` on the first form of class F that becomes active, once,
    // after its activation has run to the end.
    template <class F>
    void WhenShown(std::function<void(F&)> act) {
        FActed = nullptr;
        Screen->OnActiveFormChange = [this, act](TObject*) {
            auto* form = dynamic_cast<F*>(Screen->ActiveForm());
            if (!form || form == FActed) return;
            FActed = form;
            auto* timer = new TTimer(form);
            timer->SetInterval(1);
            timer->OnTimer = [timer, form, act](TObject*) {
                timer->SetEnabled(false);
                Settle();
                act(*form);
            };
            timer->SetEnabled(true);
        };
    }

    void ClickControl(const TControl& control) {
        Settle();
        const TPoint p = control.ClientToScreen(TPoint{control.Width() / 2, control.Height() / 2});
        Display->Click(p.X, p.Y);
        Settle();
    }
    void DoubleClickAt(const TControl& control, TPoint at) {
        Settle();
        const TPoint p = control.ClientToScreen(at);
        Display->DoubleClick(p.X, p.Y);
        Settle();
    }
    void PressKey(Word key) {
        Display->KeyDown(key);
        Display->KeyUp(key);
        Settle();
    }
    void PressWith(Word modifier, Word key) {
        Display->KeyDown(modifier);
        PressKey(key);
        Display->KeyUp(modifier);
        Settle();
    }
    void Type(const String& text) {
        Display->TypeText(text);
        Settle();
    }

    static void Settle() { ProcessPendingMessages(); }

    static String TestOutputFile(const char* name) {
        const char* folder = std::getenv("QZ_TEST_OUTPUT");
        return ((folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name).string();
    }

    THeadlessBackend* Display = nullptr;
    TForm* FMain = nullptr;
    TObject* FActed = nullptr;
};
