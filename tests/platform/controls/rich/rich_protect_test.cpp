// Protected text in a rich edit: the user's edits that would change it are
// refused unless OnProtectChange allows them; code may change it.
#include <functional>

#include "platform/controls/rich/rich_edit.h"
#include "tests/platform/controls/edit_fixture.h"

namespace {

// "Name: " free, "FIXED" protected (6..10), " free text" free.
const char* const ProtectedRtf = "{\\rtf1 Name: {\\protect FIXED} free text}";
// The 21 characters that loading ProtectedRtf must give. A refused edit leaves exactly this text,
// and undoing an allowed one brings it back.
const String ProtectedText = "Name: FIXED free text";

class TRichProtectTest : public TEditTest {
protected:
    // Loading comes first, then the undo buffer is emptied and Changes set to zero. Otherwise the
    // load itself could show up as something to undo or as a change, and the checks after a
    // refused edit would mean nothing.
    TRichEdit* NewProtectedEdit() {
        TRichEdit* edit = NewEdit<TRichEdit>("", 280, 120);
        edit->LoadRichText(ProtectedRtf);
        edit->Perform(EM_EMPTYUNDOBUFFER);
        Changes = 0;
        Settle();
        return edit;
    }
    void Select(TRichEdit* edit, int start, int length) {
        edit->SetSelStart(start);
        edit->SetSelLength(length);
    }
};

// One user action and the selection it starts from. A length of 0 is a bare caret, and a start of
// 4 with length 4 covers 4..7, so it takes in the protected characters 6 and 7.
struct TProtectedEdit {
    const char* name;
    int start;
    int length;
    std::function<void()> act;
};

TEST_F(TRichProtectTest, EditsTouchingProtectedTextAreRefused) {
    // The boundary cases matter most. At caret 11, just behind the last protected character,
    // typing and Backspace are refused, yet Delete there takes the free space at 11 and is allowed
    // in the next test. Delete at 6 would remove the "F".
    const TProtectedEdit refused[] = {
        {"typing inside", 8, 0, [this] { Type("x"); }},
        {"typing right after it", 11, 0, [this] { Type("x"); }},
        {"typing over a selection reaching into it", 4, 4, [this] { Type("x"); }},
        {"Enter inside", 8, 0, [this] { Press(VK_RETURN); }},
        {"Backspace into it", 11, 0, [this] { Press(VK_BACK); }},
        {"Delete into it", 6, 0, [this] { Press(VK_DELETE); }},
        {"Ctrl+Delete of the word", 6, 0, [this] { Chord({VK_CONTROL}, VK_DELETE); }},
        {"Delete of the whole text", 0, 21, [this] { Press(VK_DELETE); }},
        {"cut", 4, 4, [this] { Chord({VK_CONTROL}, 'X'); }},
        {"Shift+Delete", 4, 4, [this] { Chord({VK_SHIFT}, VK_DELETE); }},
        {"paste inside", 8, 0, [this] { Chord({VK_CONTROL}, 'V'); }},
        {"paste over it", 6, 5, [this] { Chord({VK_SHIFT}, VK_INSERT); }},
    };
    for (const TProtectedEdit& e : refused) {
        // Each case gets a new edit, so nothing carries over from the one before. The clipboard is
        // filled every time because an empty one would let the paste cases pass without any
        // refusal.
        TRichEdit* edit = NewProtectedEdit();
        PutClipboardText("pasted");
        Select(edit, e.start, e.length);
        e.act();
        EXPECT_EQ(edit->Text(), ProtectedText) << e.name;
        EXPECT_FALSE(edit->CanUndo()) << e.name << ": a refused edit leaves nothing to undo";
        EXPECT_EQ(Changes, 0) << e.name;
        EXPECT_FALSE(edit->Modified()) << e.name;
        EXPECT_TRUE(edit->Document().CharFormatAt(6).Protected) << e.name;
    }
}

TEST_F(TRichProtectTest, EditsBesideProtectedTextGoAhead) {
    const struct {
        const char* name;
        int start;
        std::function<void()> act;
        const char* text;
    } allowed[] = {
        {"typing before it", 2, [this] { Type("x"); }, "Naxme: FIXED free text"},
        {"Backspace before it", 6, [this] { Press(VK_BACK); }, "Name:FIXED free text"},
        {"Delete after it", 11, [this] { Press(VK_DELETE); }, "Name: FIXEDfree text"},
        {"typing further on", 14, [this] { Type("x"); }, "Name: FIXED frxee text"},
    };
    // Each edit touches free text only: Backspace at 6 removes the space at 5, and Delete at 11
    // the space at 11. One Undo must take the whole edit back.
    for (const auto& a : allowed) {
        TRichEdit* edit = NewProtectedEdit();
        Select(edit, a.start, 0);
        a.act();
        EXPECT_EQ(edit->Text(), a.text) << a.name;
        EXPECT_TRUE(edit->CanUndo()) << a.name;
        edit->Undo();
        EXPECT_EQ(edit->Text(), ProtectedText) << a.name;
    }
}

TEST_F(TRichProtectTest, OnProtectChangeMayAllowTheEdit) {
    TRichEdit* edit = NewProtectedEdit();
    int asked = 0, askedStart = -1, askedEnd = -1;
    bool allow = false;
    // The handler reads allow by reference, so the test can switch its answer later without
    // setting a new handler.
    edit->OnProtectChange = TRichEditProtectChangeEvent([&](TObject* sender, int start, int end, bool& allowChange) {
        EXPECT_EQ(sender, edit);
        EXPECT_FALSE(allowChange) << "refusing is the default";
        ++asked;
        askedStart = start;
        askedEnd = end;
        allowChange = allow;
    });
    // Backspace at caret 8 would remove the "I" at 7, so the handler is asked about the range 7 to
    // 8, with the end exclusive.
    Select(edit, 8, 0);
    Press(VK_BACK);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedStart, 7);
    EXPECT_EQ(askedEnd, 8);
    EXPECT_EQ(edit->Text(), ProtectedText);

    // The refused key left the caret at 8, so the same key now removes the same "I".
    allow = true;
    Press(VK_BACK);
    EXPECT_EQ(edit->Text(), "Name: FXED free text");
    EXPECT_TRUE(edit->CanUndo());

    // Read-only text is refused by the edit itself: nobody is asked.
    asked = 0;
    // The handler would still allow the edit here, so a count of zero shows that it was not called
    // at all.
    edit->SetReadOnly(true);
    Press(VK_BACK);
    EXPECT_EQ(asked, 0);
}

TEST_F(TRichProtectTest, CodeMayChangeProtectedText) {
    TRichEdit* edit = NewProtectedEdit();
    bool asked = false;
    edit->OnProtectChange = TRichEditProtectChangeEvent([&](TObject*, int, int, bool&) { asked = true; });
    // Selects exactly the five protected characters 6..10. Neither this replacement nor that of
    // the whole line below may call the handler.
    Select(edit, 6, 5);
    edit->SetSelText("OPEN");
    EXPECT_EQ(edit->Text(), "Name: OPEN free text");
    edit->Lines()->SetStrings(0, "replaced");
    EXPECT_EQ(edit->Text(), "replaced");
    EXPECT_FALSE(asked);
}

}  // namespace
