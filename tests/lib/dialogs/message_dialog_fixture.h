#pragma once
// What the message box and help window tests share: a fresh headless window
// system per test, an application on a main form with the standard System
// strings and an icon of its own colour for every message type, and a way
// to act on a dialog once it is on the screen, as the person in front of it
// would: by its buttons, keys and close box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "lib/application/application.h"
#include "lib/dialogs/library_dialogs.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/standard_strings.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/streams.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

class MessageDialogTest : public ::testing::Test {
protected:
    // The colour of the icon of each message type, and of the help picture.
    static constexpr TColor TypeColors[4] = {TColor(0x00C0FF), TColor(0x2020D0), TColor(0xD07020), TColor(0x30A030)};
    static constexpr TColor HelpColor = TColor(0xA03090);

    void SetUp() override { StartDisplay({}); }
    void TearDown() override {
        Screen->OnActiveFormChange = nullptr;
        delete FMain;
        FMain = nullptr;
        RemoveLibraryMessageDialogs();
        SetMessageDialogs(nullptr, nullptr, nullptr);
    }

    // A fresh window system on the given monitors (one of 1920 x 1080 when none).
    void StartDisplay(std::vector<TMonitor> monitors) {
        Display = monitors.empty() ? &UseHeadlessBackend() : &UseHeadlessBackend(std::move(monitors));
        InitializeQzMain();
        RemoveThreadHooks();
        InstallThreadHooks();
    }

    // The program's main form with its application component, shown.
    TQzCApplication* StartApplication() {
        FMain = CreateNewForm<TForm>(nullptr);
        FMain->SetBounds(100, 100, 300, 200);
        auto* application = new TQzCApplication(FMain);
        LoadStandardSystemStrings(application->PkgLanguage()->SystemStrings());
        TQzPkgImagesImages& images = application->PkgDisplay()->SystemImages().Images();
        AddIcon(images, 1, HelpColor, 32, "?");
        const char* const marks[4] = {"!", "x", "i", "?"};
        for (int type = 0; type < 4; ++type) AddIcon(images, 2 + type, TypeColors[type], 32, marks[type]);
        FMain->Show();
        Settle();
        return application;
    }

    // A disc of `color` with a white mark on a white ground (the ground is
    // the transparent colour), `size` pixels wide and high.
    static void AddIcon(TQzPkgImagesImages& images, Integer id, TColor color, int size, const char* mark) {
        TBitmap bitmap;
        bitmap.SetSize(size, size);
        TCanvas* canvas = bitmap.Canvas();
        canvas->Brush()->SetColor(clWhite);
        canvas->FillRect(TRect{0, 0, size, size});
        canvas->Brush()->SetColor(color);
        canvas->Pen()->SetColor(color);
        canvas->Ellipse(1, 1, size - 1, size - 1);
        canvas->Font()->SetColor(clWhite);
        canvas->Font()->SetName("Arial");
        canvas->Font()->SetHeight(-size * 2 / 3);
        canvas->Font()->SetStyle(TFontStyles{fsBold});
        canvas->Brush()->SetStyle(bsClear);
        const TSize markSize = canvas->TextExtent(mark);
        canvas->TextOut((size - markSize.cx) / 2, (size - markSize.cy) / 2, mark);
        TMemoryStream picture;
        bitmap.SaveToStream(picture);
        picture.SetPosition(0);
        TQzPkgImagesImage* image = images.FindById(id) ? images.FindById(id) : images.Add(id);
        image->LoadFromGraphicStream(&picture, TBitmap::StaticClass());
    }

    // Runs `act` on the first form of class F that becomes active, once.
    template <class F>
    void WhenShown(std::function<void(F&)> act) {
        Screen->OnActiveFormChange = [this, act](TObject*) {
            auto* form = dynamic_cast<F*>(Screen->ActiveForm());
            if (!form || form == FActed) return;
            FActed = form;
            Settle();
            act(*form);
        };
    }

    void ClickControl(const TControl& control) {
        const TPoint p = control.ClientToScreen(TPoint{control.Width() / 2, control.Height() / 2});
        Display->Click(p.X, p.Y);
    }
    void PressKey(Word key) {
        Display->KeyDown(key);
        Display->KeyUp(key);
    }
    COLORREF PixelAt(const TControl& control, TPoint at) {
        Settle();
        const TPoint p = control.ClientToScreen(at);
        return Display->GetScreenPixel(p.X, p.Y);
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
