// The rich edit: "Data" in form files with embedded objects, the required
// check, find and replace, rights on every road that writes, printing.
#include <filesystem>

#include "lib/controls/label_caption.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/classes/properties.h"
#include "platform/controls/dialogs/find_dialogs.h"
#include "platform/controls/printing/printer.h"
#include "platform/controls/rich/rich_objects.h"
#include "tests/lib/text_controls/text_fixture.h"
#include "tests/platform/controls/rich/rich_picture_data.h"

namespace {

// Writes two lowercase digits for each byte, high half first, with no separators. The loop
// variable is unsigned because a plain char may be negative from 0x80 up, and the shift would then
// index before the table; 0xff gives "ff".
std::string RichHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

// A document with colours of its own, a picture and an object of another
// program shown by its stored picture.
std::string SampleRichText() {
    // The same bytes serve twice below, once as a picture of its own and once as the stored look
    // of the object. The document therefore holds two embedded items, not three: the inner picture
    // belongs to the object.
    const std::string picture = RichHex(MakePngBytes(12, 10));
    return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl ;\\red200\\green0\\blue0;}"
           "\\pard\\plain\\f0\\fs20\\cf1 Red {\\b bold} text "
           "{\\pict\\pngblip\\picw12\\pich10 " +
           picture +
           "}"
           " and {\\object\\objemb{\\*\\objclass Sheet.Program.9}{\\*\\objdata 0102030405fffe00}"
           "{\\result {\\pict\\pngblip\\picw12\\pich10 " +
           picture + "}}} end.\\par}";
}

}  // namespace

using RichEditTest = TextControlTest;

// A form file must carry the rich text unchanged in its binary and its text form. Each pass reads
// into a fresh control, so nothing from the first pass can hide a loss in the second.
TEST_F(RichEditTest, DataRoundTripsByteForByteWithItsObjects) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->SetName("Letter");
    edit->LoadRichText(SampleRichText());
    // The yardstick is what the control itself writes after loading, not the sample string,
    // because the control may word the same content differently.
    const std::string written = edit->RichText();
    for (const bool asText : {false, true}) {
        auto* copy = NewControl<TQzRichEdit>(form, 20, 150);
        StreamThrough(edit, copy, asText);
        EXPECT_EQ(copy->RichText(), written) << (asText ? "text" : "binary");
        ASSERT_EQ(copy->Document().Length(), edit->Document().Length());
        int objects = 0;
        for (int i = 0; i < copy->Document().Length(); ++i) {
            const TRichObject* object = copy->Document().ObjectAt(i);
            // An embedded item takes one position in the document like a character, and ObjectAt
            // gives null for the positions that hold ordinary text.
            if (!object) continue;
            ++objects;
            // Asserted, not expected, since the next line dereferences this pointer.
            ASSERT_NE(edit->Document().ObjectAt(i), nullptr);
            EXPECT_EQ(*object, *edit->Document().ObjectAt(i));
            if (object->IsObject()) {
                EXPECT_EQ(object->ClassName(), "Sheet.Program.9");
                // The length is given because the last byte is zero: without it the string would
                // end there and hold 7 bytes instead of 8.
                EXPECT_EQ(object->ObjectData(), std::string("\x01\x02\x03\x04\x05\xff\xfe\x00", 8));
            }
        }
        EXPECT_EQ(objects, 2);
    }
}

TEST_F(RichEditTest, DataIsWrittenEvenWhenEmptyAndAFaultyOneIsReported) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->SetName("Letter");
    EXPECT_NE(FormText(edit).find("Data = {"), String::npos);
    // Valid content goes in first, so that the end of the test can tell "left alone" from "emptied
    // by the failed load".
    edit->LoadRichText("{\\rtf1 kept}");
    TStringStream input("object Letter: TQzRichEdit\n  Data = {7B5C72746631207B5C7069637420}\nend\n");
    TMemoryStream binary;
    ObjectTextToBinary(input, binary);
    // The conversion leaves the stream at its end, and the reader starts from the current
    // position.
    binary.SetPosition(0);
    TReader reader(binary);
    reader.ReadRootComponent(edit);
    // The error arrives through the application's exception handler, which fills Errors.
    // ReadRootComponent itself returns normally, so one bad value does not stop the form from
    // loading.
    EXPECT_EQ(Errors.size(), 1u);
    EXPECT_EQ(edit->Lines()->Text(), "kept");
}

TEST_F(RichEditTest, TheRequiredCheckLooksAtTheTextNotAtWhetherItWasTyped) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->ILabel()->SetCaption("Letter");
    edit->SetRequired(true);
    EXPECT_EQ(RaisedBy([&] { edit->CheckRequired(); }), "(Letter) Required value.");
    Focus(edit);
    Type("ab");
    EXPECT_EQ(RaisedBy([&] { edit->CheckRequired(); }), "(nothing raised)");
    // Two backspaces take "ab" back to nothing. The control has been edited by now, yet the check
    // must raise the same message as before the typing.
    Press(VK_BACK);
    Press(VK_BACK);
    EXPECT_EQ(RaisedBy([&] { edit->CheckRequired(); }), "(Letter) Required value.");
}

TEST_F(RichEditTest, NoRoadWritesIntoARichEditTheUserMayNotChange) {
    struct TCase {
        const char* why;
        // A std::function rather than a plain function pointer, because the privilege case
        // captures the fixture.
        std::function<void(TQzRichEdit&)> lock;
    };
    const TCase cases[] = {
        {"read-only", [](TQzRichEdit& edit) { edit.SetReadOnly(true); }},
        {"privilege level 1", [this](TQzRichEdit& edit) { SetPrivilegeLevel(edit.Privilege(), 1); }},
        {"OnCanModify", [](TQzRichEdit& edit) { edit.OnCanModify = [](TObject*, bool& can) { can = false; }; }},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        auto* edit = NewControl<TQzRichEdit>(form);
        edit->Lines()->SetText("keep");
        c.lock(*edit);
        edit->UpdateState();
        Focus(edit);
        // With everything selected, a single keystroke, cut or paste that got through would
        // replace or remove "keep". Without a selection a cut would have nothing to take and would
        // prove nothing.
        edit->SelectAll();
        // Gives the paste attempts something to insert; the fixture empties the clipboard before
        // each test.
        Clipboard()->SetAsText("pasted");
        Type("x");
        Press(VK_BACK);
        PressWith(VK_CONTROL, 'V');
        PressWith(VK_CONTROL, 'X');
        edit->Perform(WM_PASTE, 0, 0);
        edit->Perform(WM_CUT, 0, 0);
        edit->RunPopupAction(106);
        edit->RunPopupAction(30);
        edit->ReplaceDialog()->SetFindText("keep");
        edit->ReplaceDialog()->SetReplaceText("gone");
        edit->ReplaceDialog()->SetOptions(TFindOptions{frDown, frReplaceAll});
        // The handler is called directly, as the dialog would call it, so no dialog has to be
        // opened. It must check the rights itself, because this road passes through neither the
        // keyboard nor the clipboard.
        edit->ReplaceDialog()->OnReplace(edit->ReplaceDialog());
        EXPECT_EQ(edit->Lines()->Text(), "keep") << c.why;
        // A refused attempt must not even begin an edit; unchanged text alone would not show that.
        EXPECT_FALSE(edit->IsEditing()) << c.why;
        // The form owns the edit and frees it too. NewForm put this form last in Forms, so it is
        // popped at once, or TearDown would delete it a second time.
        delete form;
        Forms.pop_back();
    }
}

TEST_F(RichEditTest, FindStartsOverFromTheEndAndSaysWhenNothingMoreIsFound) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->Lines()->SetText("one two one");
    TFindDialog* find = edit->FindDialog();
    find->SetFindText("one");
    find->SetOptions(TFindOptions{frDown, frFindNext});
    find->OnFind(find);
    EXPECT_EQ(edit->SelStart(), 0);
    EXPECT_EQ(edit->SelLength(), 3);
    // The search must go on behind the selected match; starting again at position 0 would find the
    // first "one" for ever.
    find->OnFind(find);
    EXPECT_EQ(edit->SelStart(), 8);
    find->OnFind(find);
    // The last match covers 8 to 10, so the end is 11. The caret is moved there and the selection
    // dropped, which is what lets the next search begin at the top.
    EXPECT_EQ(edit->SelStart(), 11) << "no more: the caret goes to the end";
    ASSERT_EQ(Questions.size(), 1u);
    EXPECT_EQ(Questions[0].Text, "Not more coincidences found.");
    find->OnFind(find);
    EXPECT_EQ(edit->SelStart(), 0) << "from the end it starts over";
}

TEST_F(RichEditTest, ReplaceAllEndsAtTheEndEvenWhenTheNewTextHoldsTheOld) {
    struct TCase {
        const char* text;
        const char* find;
        const char* replace;
        const char* result;
    };
    // The second case catches a search that resumes inside its own replacement. "xa ya" becomes
    // "xba ya" with the new "a" at 2, so the search has to go on from 3, where it finds the old
    // "a" at 5. The third case replaces the final character, leaving nothing to search afterwards.
    const TCase cases[] = {
        {"a cat, a cat.", "cat", "dog", "a dog, a dog."},
        {"xa ya", "a", "ba", "xba yba"},
        {"end with a", "a", "aa", "end with aa"},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        auto* edit = NewControl<TQzRichEdit>(form);
        edit->Lines()->SetText(c.text);
        edit->SetSelStart(0);
        TReplaceDialog* replace = edit->ReplaceDialog();
        replace->SetFindText(c.find);
        replace->SetReplaceText(c.replace);
        replace->SetOptions(TFindOptions{frDown, frReplaceAll, frMatchCase});
        replace->OnReplace(replace);
        EXPECT_EQ(edit->Lines()->Text(), c.result) << c.text;
        // Replacing counts as an edit by the user, so it has to start editing just as typing does.
        EXPECT_TRUE(edit->IsEditing());
    }
}

TEST_F(RichEditTest, ChangingTheFrameKeepsTheFormattedContent) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->LoadRichText(SampleRichText());
    const std::string before = edit->RichText();
    edit->SetBorderStyle(bosNone);
    // Pending messages are handled after each change, so that the two styles really take effect
    // one after the other instead of only the last one.
    Settle();
    edit->SetBorderStyle(bosSingle);
    Settle();
    EXPECT_EQ(edit->RichText(), before);
}

TEST_F(RichEditTest, AnObjectComesFromAPictureFileTheUserPicks) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->Lines()->SetText("ab");
    edit->SetSelStart(1);
    const std::string png = MakePngBytes(8, 6);
    WriteFile("dot.png", String(png));
    // The answer is arranged before the call, because InsertObjectDialog does not return until its
    // dialog has closed.
    AnswerFileDialog((Folder / "dot.png").string());
    EXPECT_TRUE(edit->InsertObjectDialog());
    ASSERT_NE(edit->Document().ObjectAt(1), nullptr);
    // The file's bytes are kept as they are, not decoded and encoded again.
    EXPECT_EQ(edit->Document().ObjectAt(1)->ObjectData(), png);
    EXPECT_TRUE(edit->IsEditing());
    CancelFileDialog();
    EXPECT_FALSE(edit->InsertObjectDialog());
    // "a", the object and "b" make 3; the cancelled dialog has added nothing.
    EXPECT_EQ(edit->Document().Length(), 3);
}

TEST_F(RichEditTest, TheContentPrintsToAPdfFile) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->LoadRichText(SampleRichText());
    const String file = (Folder / "letter.pdf").string();
    Printer()->SetFileName(file);
    edit->Print("Letter");
    // The printer object is shared, so the file name is cleared lest later printing go to this
    // file.
    Printer()->SetFileName("");
    ASSERT_TRUE(std::filesystem::exists(file));
    // Searching backwards from position 0 can match only at 0, so this checks that the file starts
    // with the mark.
    EXPECT_EQ(ReadFile(file).rfind("%PDF", 0), 0u);
}

TEST_F(RichEditTest, TheLocationTextCountsLinesAndTheCaretFromOne) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form, 20, 40, 300, 90);
    edit->Lines()->SetText("one\r\ntwo\r\nthree");
    edit->SetSelStart(6);
    // The first number is the count of lines. Counted from one, column 2 means that a line break
    // takes two positions: "two" begins at 5, and 6 - 5 + 1 is 2.
    EXPECT_EQ(edit->GetLocationText(), "(3)   2:2");
}

TEST_F(RichEditTest, AFontFormatsTheSelectionAndAResetLeavesPlainEmptyContent) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->Lines()->SetText("plain words");
    int starts = 0;
    edit->OnStartEdit = [&](TObject*) { ++starts; };
    edit->SetSelStart(6);
    edit->SetSelLength(5);
    TFont font;
    font.SetName("Courier New");
    font.SetSize(14);
    font.SetStyle(TFontStyles{fsBold, fsItalic});
    font.SetColor(clRed);
    edit->ApplyFont(font);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(edit->SelAttributes()->Name(), "Courier New");
    EXPECT_EQ(edit->SelAttributes()->Size(), 14);
    // The outer parentheses keep the comma within the braces from splitting the macro's arguments.
    EXPECT_EQ(edit->SelAttributes()->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(edit->SelAttributes()->Color(), clRed);
    edit->SetSelStart(0);
    edit->SetSelLength(5);
    EXPECT_FALSE(edit->SelAttributes()->Style().Contains(fsBold)) << "only the selection";

    // Ends the edit that ApplyFont started; otherwise IsEditing would still be true after the
    // reset and say nothing about it.
    edit->CommitChanges();
    edit->LoadRichText("{\\rtf1 \\li720\\fi360\\ri240\\tx1440 indented\\par}");
    edit->Paragraph()->SetAlignment(taCenter);
    edit->Paragraph()->SetNumbering(nsBullet);
    // Indents in the rich text are in twentieths of a point, so 720 becomes 36. Asserting it here
    // shows that the zero after the reset comes from the reset.
    ASSERT_EQ(edit->Paragraph()->LeftIndent(), 36);
    edit->ResetContent();
    EXPECT_EQ(edit->Document().Length(), 0);
    EXPECT_EQ(edit->Paragraph()->Alignment(), taLeftJustify);
    EXPECT_EQ(edit->Paragraph()->Numbering(), nsNone) << "no bullet is left";
    EXPECT_EQ(edit->Paragraph()->FirstIndent(), 0);
    EXPECT_EQ(edit->Paragraph()->LeftIndent(), 0);
    EXPECT_EQ(edit->Paragraph()->RightIndent(), 0);
    EXPECT_EQ(edit->Paragraph()->TabCount(), 0);
    EXPECT_FALSE(edit->IsEditing()) << "a reset is no edit of the user's";
    EXPECT_EQ(starts, 1);
}

// A form file may bind the selection, resize and clipboard events by name,
// and each fires as the user works.
TEST_F(RichEditTest, SelectionResizeAndClipboardEventsFollowTheUser) {
    for (const char* name : {"OnSelectionChange", "OnResizeRequest", "OnSaveClipboard"})
        EXPECT_NE(GetPropInfo(TQzRichEdit::StaticClass(), name), nullptr) << name;
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    int selections = 0;
    std::vector<int> heights;
    edit->OnSelectionChange = [&](TObject*) { ++selections; };
    edit->OnResizeRequest = [&](TObject*, const TRect& rect) { heights.push_back(rect.Height()); };
    Focus(edit);
    Type("one");
    const int afterTyping = selections;
    EXPECT_GE(afterTyping, 3) << "each typed character moves the caret";
    ASSERT_EQ(heights.size(), 1u) << "the first line asks for its height once";
    Press(VK_RETURN);
    Type("two");
    ASSERT_EQ(heights.size(), 2u) << "a second line asks for more, its characters do not";
    EXPECT_GT(heights[1], heights[0]);
    Press(VK_LEFT);
    // Return, the three letters and the left arrow each move the caret, which makes at least five
    // more.
    EXPECT_GT(selections, afterTyping + 4);
    edit->Perform(EM_REQUESTRESIZE, 0, 0);
    EXPECT_EQ(heights.size(), 3u) << "asked for, the height is told unchanged";
}

// The clipboard a rich edit leaves behind holds what it copied unless
// OnSaveClipboard says otherwise; a clipboard changed since is not its own.
TEST_F(RichEditTest, AGoingRichEditAsksWhetherItsCopiedTextStays) {
    struct TCase {
        bool save;
        bool copiedAgain;
        bool asked;
        bool kept;
    };
    // In the last case the handler would say no, but it is never asked: the clipboard now holds
    // other text, which must survive.
    const TCase cases[] = {{true, false, true, true}, {false, false, true, false}, {false, true, false, true}};
    TForm* form = NewForm();
    for (const TCase& c : cases) {
        auto* edit = NewControl<TQzRichEdit>(form);
        // Stays -1 when the event does not fire, which a count of 0 could not be told from.
        int chars = -1;
        edit->OnSaveClipboard = [&](TObject*, int, int numChars, bool& save) {
            chars = numChars;
            save = c.save;
        };
        Focus(edit);
        Type("hello");
        edit->SelectAll();
        PressWith(VK_CONTROL, 'C');
        if (c.copiedAgain) Clipboard()->SetAsText("someone else's");
        delete edit;
        Settle();
        EXPECT_EQ(chars, c.asked ? 5 : -1) << c.save << c.copiedAgain;
        EXPECT_EQ(Clipboard()->HasFormat(CF_TEXT), c.kept) << c.save << c.copiedAgain;
    }
}
