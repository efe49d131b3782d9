#pragma once
// What the image tests share: the button tests' headless window system, an
// application component for the "System" texts and the remembered folders,
// message boxes answered by the test, a folder of picture files, and sample
// pictures of every graphic format the library reads.
#include <filesystem>
#include <memory>
#include <vector>

#include "lib/application/application.h"
#include "lib/controls/focus_image.h"
#include "lib/controls/image.h"
#include "lib/controls/image_bar.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_grid.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/single_image.h"
#include "lib/foundation/packages/standard_strings.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/clipboard_object.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/core/timer.h"
#include "platform/controls/dialogs/file_dialog_form.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_image.h"
#include "platform/graphics/codecs/ico_codec.h"
#include "platform/graphics/gif_image.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/metafile.h"
#include "platform/rtl/streams.h"
#include "tests/lib/controls/button_fixture.h"
#include "tests/platform/graphics/metafile_fixture.h"
#include "tests/support/modal_answers.h"

// The colours of the sample picture: its left half and its right half.
inline constexpr TColor SampleLeft = clRed;
inline constexpr TColor SampleRight = clBlue;

class ImageTest : public ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        // The menus animate in real time.
        SetTickCountSource(nullptr);
        // Each test's fresh window system needs the library's thread hooks
        // again: the menus hear their keys through them.
        RemoveThreadHooks();
        InstallThreadHooks();
        // The program's main form: the menus' hooks work for it.
        if (::Application->MainForm()) AppForm = CreateNewForm<TForm>(nullptr);
        else ::Application->CreateForm(AppForm);
        AppForm->SetBorderStyle(bsNone);
        AppForm->SetBounds(0, 0, 10, 10);
        QzApplication = new TQzCApplication(AppForm);
        LoadStandardSystemStrings(QzApplication->PkgLanguage()->SystemStrings());
        SetMessageDialogs(
            [this](const TQzMessageBoxRequest& request) {
                Questions.push_back(request);
                return Answer;
            },
            nullptr, nullptr);
        Folder = std::filesystem::temp_directory_path() /
                 ("qz_image_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        Folder = std::filesystem::canonical(Folder);
        OldCurrent = std::filesystem::current_path();
        Clipboard()->Clear();
    }
    void TearDown() override {
        Screen->OnActiveFormChange = nullptr;
        MenuState() = TQzMenuState{};
        std::filesystem::current_path(OldCurrent);
        ButtonTest::TearDown();
        delete AppForm;
        SetMessageDialogs(nullptr, nullptr, nullptr);
        std::filesystem::remove_all(Folder);
    }

    template <class T = TQzImage>
    T* NewImage(TWinControl* parent, int left = 20, int top = 30, int width = 105, int height = 105) {
        auto* image = new T(parent);
        image->SetParent(parent);
        image->SetBounds(left, top, width, height);
        image->UpdateState();
        Settle();
        return image;
    }

    // A width x height bitmap, left half SampleLeft, right half SampleRight.
    static std::unique_ptr<TBitmap> SampleBitmap(int width = 40, int height = 30) {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(width, height);
        TCanvas& canvas = *bitmap->Canvas();
        canvas.Brush()->SetColor(SampleLeft);
        canvas.FillRect(TRect{0, 0, width / 2, height});
        canvas.Brush()->SetColor(SampleRight);
        canvas.FillRect(TRect{width / 2, 0, width, height});
        return bitmap;
    }

    // A picture file of the format of `extension` showing the sample (the
    // metafiles and the icon one colour: SampleLeft).
    String SampleFile(const String& extension, int width = 40, int height = 30) {
        const String name = (Folder / ("sample." + extension)).string();
        std::unique_ptr<TBitmap> bitmap = SampleBitmap(width, height);
        if (extension == "bmp") {
            bitmap->SaveToFile(name);
        } else if (extension == "jpg" || extension == "jpeg") {
            TJPEGImage jpeg;
            jpeg.Assign(bitmap.get());
            jpeg.SaveToFile(name);
        } else if (extension == "png") {
            TPNGImage png;
            png.Assign(bitmap.get());
            png.SaveToFile(name);
        } else if (extension == "gif") {
            TGIFImage gif;
            gif.Assign(bitmap.get());
            gif.SaveToFile(name);
        } else if (extension == "ico") {
            WriteBytes(name, EncodeIco({TIconImage{TRaster(width, height, 0xFFFF0000), 32, false}}));
        } else if (extension == "wmf") {
            const TRect box{0, 0, width, height};
            TWmfBytes wmf(&box);
            wmf.Record(0x02FC, {0, 0x00FF, 0x0000, 0})  // a red brush
                .Record(0x012D, {0})
                .Record(0x041B, {height, width, 0, 0});
            WriteBytes(name, wmf.File());
        } else if (extension == "emf") {
            TEmfBytes emf(width, height);
            emf.Record(39, {1, 0, 0x0000FF, 0})  // a red brush as object 1
                .Record(37, {1})
                .Record(43, {0, 0, width, height});
            WriteBytes(name, emf.File());
        } else if (extension == "imqz") {
            TQzImageIMQZ single;
            TMemoryStream stream;
            bitmap->SaveToStream(stream);
            stream.SetPosition(0);
            single.Image().LoadFromGraphicStream(&stream, TBitmap::StaticClass());
            single.SaveToFile(name);
        }
        return name;
    }

    static void WriteBytes(const String& name, const std::vector<Byte>& bytes) {
        TFileStream stream(name, fmCreate);
        stream.WriteBuffer(bytes.data(), Int64(bytes.size()));
    }

    // The next file dialog is given `typed` and Enter.
    void AnswerFileDialog(const String& typed) { TypeIntoNextFileDialog(*Display, typed); }
    void CancelFileDialog() { CancelNextFileDialog(*Display); }

    // Runs `act` once a popup menu has opened, from the menu's own loop.
    void WhenMenuOpen(std::function<void()> act) {
        auto* timer = new TTimer(AppForm);
        timer->SetInterval(5);
        timer->OnTimer = [timer, act](TObject*) {
            if (!MenuState().ActiveMenu) return;
            timer->SetEnabled(false);
            act();
        };
        timer->SetEnabled(true);
        MenuTimer = timer;
    }
    void Keys(std::initializer_list<Word> keys) {
        for (Word key : keys) {
            Display->KeyDown(key);
            Display->KeyUp(key);
        }
    }

    // The item of an automatic popup menu with that caption label number.
    static TQzMenuItem* MenuItem(TQzPopupMenu* menu, Integer labelId) {
        for (int i = 0; menu && i < menu->Items()->Count(); ++i)
            if (menu->Items()->Items(i)->CaptionId()->Id() == labelId) return menu->Items()->Items(i);
        return nullptr;
    }

    TForm* AppForm = nullptr;
    TTimer* MenuTimer = nullptr;
    TQzCApplication* QzApplication = nullptr;
    std::vector<TQzMessageBoxRequest> Questions;
    TQzButtonKind Answer = bkiOK;
    std::filesystem::path Folder;
    std::filesystem::path OldCurrent;
};
