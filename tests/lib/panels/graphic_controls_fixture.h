#pragma once
// What the tests of the windowless controls share: a fresh headless window
// system, a borderless white form at a known place of the screen, an active
// display whose sets and images the tests fill in, and the screen's pixels
// as 0x00RRGGBB.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../drawing/appearance_fixture.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/runtime/library_startup.h"
#include "platform/controls/core/form.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

class GraphicControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FScreen = &UseHeadlessBackend();
        InitializeQzMain();
        FDisplay = new TQzPkgDisplay(&FPackages);
        FHost = std::make_unique<TDrawingDisplayHost>(FDisplay);
    }
    void TearDown() override {
        for (auto it = FForms.rbegin(); it != FForms.rend(); ++it) delete *it;
        FForms.clear();
        FHost.reset();
    }

    // A borderless white form whose client area starts at the screen's (Left, Top).
    TForm* NewForm(int width = 300, int height = 200) {
        TForm* form = CreateNewForm<TForm>(nullptr);
        FForms.push_back(form);
        form->SetBorderStyle(bsNone);
        form->SetColor(clWhite);
        form->SetBounds(Left, Top, width, height);
        return form;
    }
    void ShowAndSettle(TForm* form) {
        form->Show();
        ProcessPendingMessages();
    }
    // The pixel at (x, y) of `control`'s client area, as 0x00RRGGBB.
    uint32_t Pixel(const TControl* control, int x, int y) const {
        const TPoint p = control->ClientToScreen(TPoint{x, y});
        return Px(FScreen->GetScreenPixel(p.X, p.Y));
    }
    static uint32_t Rgb(TColor color) { return Px(ColorToRGB(color)); }
    TQzPkgDisplaySetBackGround* AddBackGround(const String& name, TColor color) {
        TQzPkgDisplaySetBackGround* set = FDisplay->SetsBackGround().Add(name);
        set->SetColor(color);
        return set;
    }

    // A "User" image of the active display made of `bitmap`.
    TQzPkgImagesImage* AddUserImage(Integer id, TBitmap& bitmap) {
        TMemoryStream stream;
        bitmap.SaveToStream(stream);
        stream.SetPosition(0);
        TQzPkgImagesImage* image = FDisplay->UserImages().Images().Add(id);
        image->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
        return image;
    }

    static constexpr int Left = 100;
    static constexpr int Top = 100;
    THeadlessBackend* FScreen = nullptr;
    TComponent FPackages{nullptr};
    TQzPkgDisplay* FDisplay = nullptr;
    std::unique_ptr<TDrawingDisplayHost> FHost;
    std::vector<TCustomForm*> FForms;
};
