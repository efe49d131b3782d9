#pragma once
// A form with one edit control that has the focus, keys pressed with
// modifiers held, and the clipboard's text.
#include <cstring>
#include <initializer_list>

#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/memo.h"
#include "platform/windows/clipboard.h"
#include "tests/platform/controls/controls_fixture.h"

class TEditTest : public TControlsTest {
protected:
    // An edit of type E on a fresh form, focused, holding `text`.
    template <class E>
    E* NewEdit(const String& text = String(), int width = 200, int height = 24) {
        Form = NewForm(100, 100, 320, 240);
        auto* edit = new E(Form);
        edit->SetName("Edit1");
        edit->SetBounds(10, 10, width, height);
        edit->SetParent(Form);
        edit->SetText(text);
        Form->Show();
        Settle();
        edit->SetFocus();
        Settle();
        edit->OnChange = TNotifyEvent([this](TObject*) { ++Changes; });
        return edit;
    }

    // Presses `key` while the modifiers (VK_SHIFT, VK_CONTROL) are held.
    void Chord(std::initializer_list<Word> modifiers, Word key) {
        for (Word m : modifiers) Display->KeyDown(m);
        Display->KeyDown(key);
        Display->KeyUp(key);
        for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) Display->KeyUp(*it);
        Settle();
    }

    void Type(const String& text) {
        Display->TypeText(text);
        Settle();
    }

    static void PutClipboardText(const String& ansi) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, ansi.size() + 1);
        std::memcpy(GlobalLock(block), ansi.c_str(), ansi.size() + 1);
        GlobalUnlock(block);
        SetClipboardData(CF_TEXT, block);
        CloseClipboard();
    }

    static String ClipboardAnsiText() {
        if (!OpenClipboard(nullptr)) return "<busy>";
        String text;
        if (HANDLE block = GetClipboardData(CF_TEXT)) text = static_cast<const char*>(GlobalLock(block));
        CloseClipboard();
        return text;
    }

    TForm* Form = nullptr;
    int Changes = 0;
};
