#pragma once
// What the menu tests share: a fresh headless window system with the library
// started, an active display package whose "System" images are small
// bitmaps, forms at known places, and items that log their clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lib/controls/menu_components.h"
#include "lib/controls/menu_engine.h"
#include "lib/controls/menu_grid.h"
#include "lib/controls/menu_hooks.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/packages/set_names.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/library_startup.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_snapshot.h"
#include "platform/rtl/shortcuts.h"
#include "platform/rtl/streams.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

// The active application as far as set and image references ask for it.
class TMenuDisplayHost : public TQzDisplayHost {
public:
    explicit TMenuDisplayHost(TQzPkgDisplay* display) : FDisplay(display) { SetActiveDisplayHost(this); }
    ~TMenuDisplayHost() override { SetActiveDisplayHost(nullptr); }
    TMenuDisplayHost(const TMenuDisplayHost&) = delete;
    TMenuDisplayHost& operator=(const TMenuDisplayHost&) = delete;
    TQzPkgDisplay* PkgDisplay() const override { return FDisplay; }
    Integer ScaleSizeFrom(Integer size, Integer) const override { return size; }
    Integer ScaleSize(Integer size) const override { return size; }

private:
    TQzPkgDisplay* FDisplay;
};

inline std::vector<std::string>& MenuLog() {
    static std::vector<std::string> log;
    return log;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Display = &UseHeadlessBackend();
        InitializeQzMain();
        MenuLog().clear();
        FPackages = std::make_unique<TComponent>(nullptr);
        FDisplayPackage = new TQzPkgDisplay(FPackages.get());
        FHost = std::make_unique<TMenuDisplayHost>(FDisplayPackage);
    }
    void TearDown() override {
        for (auto it = Forms.rbegin(); it != Forms.rend(); ++it) delete *it;
        Forms.clear();
        FHost.reset();
        FPackages.reset();
        MenuState() = TQzMenuState{};
    }

    // A borderless form at (left, top).
    TForm* NewForm(int left = 100, int top = 100, int width = 400, int height = 300) {
        // The first form is the program's main form: the menus' hooks work for it.
        TForm* form = nullptr;
        if (Application->MainForm()) form = CreateNewForm<TForm>(nullptr);
        else Application->CreateForm(form);
        Forms.push_back(form);
        form->SetBorderStyle(bsNone);
        form->SetBounds(left, top, width, height);
        return form;
    }

    // A "System" image: a square of one colour with a darker border.
    void AddSystemImage(Integer id, TColor color, int size = 16) {
        TBitmap bitmap;
        bitmap.SetSize(size, size);
        bitmap.Canvas()->Brush()->SetColor(color);
        bitmap.Canvas()->FillRect(TRect{0, 0, size, size});
        bitmap.Canvas()->Brush()->SetColor(clBlack);
        bitmap.Canvas()->FrameRect(TRect{0, 0, size, size});
        TMemoryStream stream;
        bitmap.SaveToStream(stream);
        stream.SetPosition(0);
        TQzPkgImagesImage* image = FDisplayPackage->SystemImages().Images().Add(id);
        image->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
    }

    static TQzMenuItem* NewItem(TComponent* owner, const String& caption, TQzMenuItem* parent = nullptr) {
        auto* item = new TQzMenuItem(owner);
        item->SetCaption(caption);
        item->OnClick = [caption](TObject*) { MenuLog().push_back("click " + caption); };
        if (parent) parent->Add(item);
        return item;
    }

    // Every item of the tree below `root` that has a shortcut.
    static std::set<TQzMenuItem*> ItemsWithShortCuts(TQzMenuItem* root) {
        std::set<TQzMenuItem*> found;
        for (int i = 0; i < root->Count(); ++i) {
            TQzMenuItem* child = root->Items(i);
            if (child->ShortCut()) found.insert(child);
            for (TQzMenuItem* below : ItemsWithShortCuts(child)) found.insert(below);
        }
        return found;
    }
    static std::set<TQzMenuItem*> Registered(TQzCustomMenu* menu) {
        return {menu->ShortCuts().begin(), menu->ShortCuts().end()};
    }

    static void Settle() { ProcessPendingMessages(); }
    void Press(Word key) {
        Display->KeyDown(key);
        Display->KeyUp(key);
        Settle();
    }
    void ClickAt(TPoint screen, TRawMouseButton button = rmbLeft) {
        Display->Click(screen.X, screen.Y, button);
        Settle();
    }
    // The screen point at the middle of child `index` of an open grid.
    static TPoint ItemCentre(TQzMenuItem* grid, int index) {
        const TRect r = ShiftedItemRect(grid, index);
        return grid->Grid().GridWindow->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    // Where pictures go: QZ_TEST_OUTPUT, else the temporary folder.
    static String OutputFile(const char* name) {
        const char* folder = std::getenv("QZ_TEST_OUTPUT");
        return ((folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name).string();
    }

    // Saves part of the screen, each pixel `scale` times, as NAME.png.
    void SaveScreenPart(const char* name, const TRect& part, int scale = 2) {
        TBitmap picture;
        picture.SetPixelFormat(pf24bit);
        picture.SetSize(part.Width() * scale, part.Height() * scale);
        for (int y = 0; y < part.Height(); ++y)
            for (int x = 0; x < part.Width(); ++x) {
                const COLORREF c = Display->GetScreenPixel(part.Left + x, part.Top + y);
                const uint32_t pixel = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) picture.ScanLine(y * scale + dy)[x * scale + dx] = pixel;
            }
        SaveBitmapAsPng(picture.Handle(), OutputFile(name));
    }

    THeadlessBackend* Display = nullptr;
    std::vector<TCustomForm*> Forms;
    std::unique_ptr<TComponent> FPackages;
    TQzPkgDisplay* FDisplayPackage = nullptr;
    std::unique_ptr<TMenuDisplayHost> FHost;
};
