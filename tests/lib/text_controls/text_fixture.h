#pragma once
// What the memo and rich-edit tests share: a fresh headless window system
// per test, the library and an application component started (for the
// "System" texts, the remembered folders and the scroll-bar looks), message
// boxes answered by the test, a folder for files, forms freed at the end,
// keys typed into the focused control, and the file dialogs and popup menus
// driven from inside their own loops.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "lib/application/application.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_grid.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/standard_strings.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/clipboard_object.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/core/timer.h"
#include "platform/controls/dialogs/file_dialog_form.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/streams.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"
#include "tests/support/modal_answers.h"

class TextControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Display = &UseHeadlessBackend();
        InitializeQzMain();
        RemoveThreadHooks();
        InstallThreadHooks();
        if (::Application->MainForm()) AppForm = CreateNewForm<TForm>(nullptr);
        else ::Application->CreateForm(AppForm);
        AppForm->SetBorderStyle(bsNone);
        AppForm->SetBounds(0, 0, 10, 10);
        QzApplication = new TQzCApplication(AppForm);
        LoadStandardSystemStrings(QzApplication->PkgLanguage()->SystemStrings());
        QzApplication->Privileges()->AddItem(1);
        SetMessageDialogs(
            [this](const TQzMessageBoxRequest& request) {
                Questions.push_back(request);
                return Answer;
            },
            nullptr, nullptr);
        ::Application->OnException = [this](TObject*, Exception* e) { Errors.push_back(e->Message()); };
        Folder = std::filesystem::temp_directory_path() /
                 ("qz_text_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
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
        for (auto it = Forms.rbegin(); it != Forms.rend(); ++it) delete *it;
        Forms.clear();
        delete AppForm;
        ::Application->OnException = nullptr;
        SetMessageDialogs(nullptr, nullptr, nullptr);
        std::filesystem::remove_all(Folder);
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

    template <class T>
    T* NewControl(TWinControl* parent, int left = 20, int top = 40, int width = 200, int height = 90) {
        auto* control = new T(parent);
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
        control->UpdateState();
        Settle();
        return control;
    }

    static void Settle() { ProcessPendingMessages(); }
    // The screen's pixels in `rect`, once what waits has been painted.
    std::unique_ptr<TBitmap> ScreenPart(const TRect& rect) {
        Settle();
        const HBITMAP screen = Display->CaptureScreen();
        const TSurfacePixels from = GetSurfacePixels(screen);
        auto picture = std::make_unique<TBitmap>();
        picture->SetPixelFormat(pf24bit);
        picture->SetSize(rect.Width(), rect.Height());
        for (int y = 0; y < rect.Height(); ++y)
            std::memcpy(picture->ScanLine(y), from.Bits + (rect.Top + y) * from.Stride + rect.Left * 4,
                        size_t(rect.Width()) * 4);
        DeleteObject(screen);
        return picture;
    }
    // Binds the reference to the application's privilege 1 at that level.
    void SetPrivilegeLevel(TQzPrivilege* privilege, Byte level) {
        // A control the user may only read stays enabled, so that it can be tried.
        QzApplication->Privileges()->SetReadStateDisableControl(false);
        privilege->SetId(1);
        QzApplication->Privileges()->FindById(1)->SetLevel(level);
        Settle();
    }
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

    // The next file dialog is given `typed` and Enter.
    void AnswerFileDialog(const String& typed) { TypeIntoNextFileDialog(*Display, typed); }
    void CancelFileDialog() { CancelNextFileDialog(*Display); }

public:
    // The entry of an automatic popup menu with that caption label number.
    static TQzMenuItem* MenuEntry(TPopupMenu* menu, Integer labelId) {
        auto* qzMenu = As<TQzPopupMenu>(menu);
        for (int i = 0; qzMenu && i < qzMenu->Items()->Count(); ++i)
            if (qzMenu->Items()->Items(i)->CaptionId()->Id() == labelId) return qzMenu->Items()->Items(i);
        return nullptr;
    }

protected:
    // The label numbers of the entries, 0 for a separator.
    static std::vector<Integer> MenuLabels(TPopupMenu* menu) {
        std::vector<Integer> labels;
        auto* qzMenu = As<TQzPopupMenu>(menu);
        for (int i = 0; qzMenu && i < qzMenu->Items()->Count(); ++i) {
            TQzMenuItem* item = qzMenu->Items()->Items(i);
            labels.push_back(item->Caption() == "-" ? 0 : item->CaptionId()->Id());
        }
        return labels;
    }

    // A component written as a form file (binary, or text when asked) and
    // read back into `into` as a root, as a form's loading ends.
    static void StreamThrough(TComponent* from, TComponent* into, bool asText) {
        TMemoryStream binary;
        {
            TWriter writer(binary);
            writer.WriteSignature();
            writer.WriteComponent(from);
        }
        binary.SetPosition(0);
        TMemoryStream read;
        if (asText) {
            TStringStream text;
            ObjectBinaryToText(binary, text);
            TStringStream input(text.DataString());
            ObjectTextToBinary(input, read);
        } else {
            read.CopyFrom(binary, 0);
        }
        read.SetPosition(0);
        TReader reader(read);
        reader.ReadRootComponent(into);
    }
    static String FormText(TComponent* component) {
        TMemoryStream binary;
        {
            TWriter writer(binary);
            writer.WriteSignature();
            writer.WriteComponent(component);
        }
        binary.SetPosition(0);
        TStringStream text;
        ObjectBinaryToText(binary, text);
        return text.DataString();
    }

    String WriteFile(const String& name, const String& content) {
        const String path = (Folder / name).string();
        TFileStream stream(path, fmCreate);
        stream.WriteBuffer(content.data(), Int64(content.size()));
        return path;
    }
    static String ReadFile(const String& path) {
        TFileStream stream(path, fmOpenRead);
        String content(size_t(stream.Size()), '\0');
        stream.ReadBuffer(content.data(), stream.Size());
        return content;
    }

    THeadlessBackend* Display = nullptr;
    TForm* AppForm = nullptr;
    TQzCApplication* QzApplication = nullptr;
    std::vector<TCustomForm*> Forms;
    std::vector<TQzMessageBoxRequest> Questions;
    TQzButtonKind Answer = bkiOK;
    std::vector<String> Errors;
    std::filesystem::path Folder;
    std::filesystem::path OldCurrent;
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
