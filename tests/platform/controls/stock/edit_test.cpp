/*
 * Drives real edits and memos on a form with simulated keys, mouse input, clipboard text and
 * window messages, then checks their text, selection, layout and pixels. Text() returns UTF-8
 * bytes while selection positions and MaxLength count characters, so the two differ as soon as a
 * test leaves ASCII. Pixel checks call Settle first, so that pending input and painting are done
 * before the screen is read. The last test nests two modal dialogs and logs the characters each
 * edit receives.
 */
#include <cstdlib>
#include <filesystem>
#include <cstring>

#include "platform/controls/stock/button.h"
#include "platform/windows/caret.h"
#include "tests/platform/controls/edit_fixture.h"
#include "tests/platform/controls/form_file_text.h"

namespace {

struct TSel {
    int Start;
    int Length;
    bool operator==(const TSel&) const = default;
};
// GoogleTest prints a failed comparison through this operator. It has to stay in the namespace of
// TSel, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const TSel& s) { return out << "{" << s.Start << ", " << s.Length << "}"; }

TSel SelOf(const TCustomEdit* edit) { return {edit->SelStart(), edit->SelLength()}; }

}  // namespace

TEST_F(TEditTest, TypedTextLandsAtTheCaretAndEachKeyIsAChange) {
    TEdit* edit = NewEdit<TEdit>();
    Type("Hello");
    EXPECT_EQ(edit->Text(), "Hello");
    EXPECT_EQ(SelOf(edit), (TSel{5, 0}));
    // One change for each of the five letters.
    EXPECT_EQ(Changes, 5);
    EXPECT_TRUE(edit->Modified());

    edit->SetSelStart(0);
    Type("Oh, ");
    EXPECT_EQ(edit->Text(), "Oh, Hello");
    // Text set by code is no change of the user's.
    edit->SetText("fresh");
    EXPECT_FALSE(edit->Modified());
    // Five letters, then the four characters of "Oh, ", then one for SetText: code that sets the
    // text raises the change event too, though it clears Modified.
    EXPECT_EQ(Changes, 10);
}

// Keys move the caret by characters and words, and with Shift they move one
// end of the selection; without Shift an arrow ends a selection at its side.
TEST_F(TEditTest, KeysMoveTheCaretAndShiftSelects) {
    // Word starts are 0, 4 and 9, and the text ends at 14; the two spaces after "two" belong to
    // the step that leaves it.
    TEdit* edit = NewEdit<TEdit>("one two  three");
    struct TStep {
        std::initializer_list<Word> mods;
        Word key;
        TSel expected;
    };
    // The steps build on each other, each starting from the selection the one before left. After
    // {9, 5} the anchor is 9 and the caret 14, so plain Left ends the selection at 9 without
    // moving further. Shift+Home later swings the caret over the same anchor, from 14 to 0, and
    // gives {0, 9}. The last Right finds the caret at the end and leaves it there.
    const TStep steps[] = {
        {{}, VK_HOME, {0, 0}},
        {{VK_CONTROL}, VK_RIGHT, {4, 0}},
        {{VK_CONTROL}, VK_RIGHT, {9, 0}},
        {{VK_SHIFT}, VK_RIGHT, {9, 1}},
        {{VK_SHIFT, VK_CONTROL}, VK_RIGHT, {9, 5}},
        {{}, VK_LEFT, {9, 0}},
        {{VK_SHIFT}, VK_END, {9, 5}},
        {{VK_SHIFT}, VK_HOME, {0, 9}},
        {{}, VK_RIGHT, {9, 0}},
        {{VK_CONTROL}, VK_LEFT, {4, 0}},
        {{VK_SHIFT, VK_CONTROL}, VK_LEFT, {0, 4}},
        {{}, VK_END, {14, 0}},
        {{}, VK_RIGHT, {14, 0}},
    };
    // Counts the steps for the failure message, since several steps share the same key.
    int i = 0;
    for (const TStep& s : steps) {
        Chord(s.mods, s.key);
        EXPECT_EQ(SelOf(edit), s.expected) << "step " << i;
        ++i;
    }
}

// Characters of several bytes are one step of the caret, and deleting never
// leaves part of one behind.
TEST_F(TEditTest, CaretAndDeletionStepOverWholeCharacters) {
    TEdit* edit = NewEdit<TEdit>(
        "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"
        "b");  // a é 日 😀 b
    // The message counts bytes: 1 + 2 + 3 + 4 + 1 = 11 for five characters.
    EXPECT_EQ(edit->Perform(WM_GETTEXTLENGTH), 11);
    Chord({}, VK_HOME);
    Chord({}, VK_RIGHT);
    Chord({VK_SHIFT}, VK_RIGHT);
    EXPECT_EQ(SelOf(edit), (TSel{1, 1}));
    EXPECT_EQ(edit->SelText(), "\xC3\xA9");
    // The first Right only ends the selection at 2; the second passes the three-byte character to
    // 3, which Backspace then removes whole.
    Chord({}, VK_RIGHT);
    Chord({}, VK_RIGHT);
    Press(VK_BACK);
    EXPECT_EQ(edit->Text(),
              "a\xC3\xA9\xF0\x9F\x98\x80"
              "b");
    // The caret is at 2, before the four-byte character, and Delete takes all four bytes.
    Press(VK_DELETE);
    EXPECT_EQ(edit->Text(),
              "a\xC3\xA9"
              "b");
    Type("\xE2\x82\xAC");  // €
    EXPECT_EQ(edit->Text(),
              "a\xC3\xA9\xE2\x82\xAC"
              "b");
    // The caret went from 2 to 3: the three bytes typed for the euro sign are one character.
    EXPECT_EQ(SelOf(edit), (TSel{3, 0}));
}

TEST_F(TEditTest, UndoTakesBackTheTypingAndUndoingAgainRedoesIt) {
    TEdit* edit = NewEdit<TEdit>("base");
    EXPECT_FALSE(edit->CanUndo()) << "setting the text leaves nothing to undo";
    Chord({}, VK_END);
    Type(" text");
    EXPECT_TRUE(edit->Perform(EM_CANUNDO));
    Chord({VK_CONTROL}, 'Z');
    EXPECT_EQ(edit->Text(), "base") << "a run of typing is one step";
    // A second undo takes back the first one, so the typing returns; there is no deeper history to
    // walk through here.
    Chord({VK_CONTROL}, 'Z');
    EXPECT_EQ(edit->Text(), "base text");
    edit->Perform(EM_UNDO);
    EXPECT_EQ(edit->Text(), "base");
    // Without its undo state the edit answers EM_UNDO with zero and keeps the text.
    edit->Perform(EM_EMPTYUNDOBUFFER);
    EXPECT_FALSE(edit->Perform(EM_UNDO));
    EXPECT_EQ(edit->Text(), "base");
}

TEST_F(TEditTest, CutCopyAndPasteGoThroughTheClipboard) {
    TEdit* edit = NewEdit<TEdit>("caf\xC3\xA9 \xE6\x97\xA5 end");  // café 日 end
    edit->SetSelStart(0);
    // Six characters, "café 日", although they take nine bytes in Text().
    edit->SetSelLength(6);
    Chord({VK_CONTROL}, 'C');
    // The é has the single byte E9 in the ANSI code page; the Japanese character has none and
    // becomes a question mark.
    EXPECT_EQ(ClipboardAnsiText(), "caf\xE9 ?") << "the ANSI form for other programs";
    Chord({}, VK_END);
    Chord({VK_CONTROL}, 'V');
    EXPECT_EQ(edit->Text(), "caf\xC3\xA9 \xE6\x97\xA5 endcaf\xC3\xA9 \xE6\x97\xA5")
        << "the Unicode form keeps every character";
    edit->SetSelStart(0);
    // Cuts "café " with its space and leaves the caret at 0, where the next paste goes in.
    edit->SetSelLength(5);
    Chord({VK_CONTROL}, 'X');
    EXPECT_EQ(edit->Text(), "\xE6\x97\xA5 endcaf\xC3\xA9 \xE6\x97\xA5");
    // Another program replaced the text: its ANSI text counts.
    PutClipboardText("na\xEFve");
    // The ANSI byte EF comes back as the two UTF-8 bytes C3 AF, so pasting converts from the code
    // page and does not copy bytes.
    Chord({VK_SHIFT}, VK_INSERT);
    EXPECT_EQ(edit->Text(), "na\xC3\xAFve\xE6\x97\xA5 endcaf\xC3\xA9 \xE6\x97\xA5");
    edit->SelectAll();
    edit->Perform(WM_CLEAR);
    EXPECT_EQ(edit->Text(), "");
}

// Ctrl+A selects every character of an edit or a memo, whatever was selected
// and wherever the caret stood, so that typing then replaces the whole text.
TEST_F(TEditTest, CtrlASelectsTheWholeTextAndTypingReplacesIt) {
    TEdit* edit = NewEdit<TEdit>("caf\xC3\xA9 40");
    // Starts from a selection in the middle, so that Ctrl+A has to replace it and not merely
    // extend from the caret.
    edit->SetSelStart(2);
    edit->SetSelLength(1);
    Chord({VK_CONTROL}, 'A');
    EXPECT_EQ(SelOf(edit), (TSel{0, 7}));
    Type("41");
    EXPECT_EQ(edit->Text(), "41");
    edit->SetReadOnly(true);
    Chord({}, VK_HOME);
    Chord({VK_CONTROL}, 'A');
    EXPECT_EQ(SelOf(edit), (TSel{0, 2})) << "a read-only edit selects too";

    TMemo* memo = NewEdit<TMemo>("first\r\nsecond");
    Chord({}, VK_END);
    Chord({VK_CONTROL}, 'A');
    // The memo's text is plain ASCII, so its byte count of 13, with CR and LF, is also its
    // character count.
    EXPECT_EQ(SelOf(memo), (TSel{0, static_cast<int>(memo->Text().size())}));
    EXPECT_GT(memo->SelLength(), 6) << "both lines";
}

TEST_F(TEditTest, PastingIntoASingleLineKeepsTheFirstLine) {
    TEdit* edit = NewEdit<TEdit>();
    PutClipboardText("first\r\nsecond");
    // An edit has no second line to put the rest in, so the paste stops before the CR.
    edit->Perform(WM_PASTE);
    EXPECT_EQ(edit->Text(), "first");
}

TEST_F(TEditTest, AReadOnlyEditRefusesChangesButCopies) {
    TEdit* edit = NewEdit<TEdit>("fixed");
    edit->SetReadOnly(true);
    PutClipboardText("pasted");
    // With everything selected, each of the following inputs would change the text if it were let
    // through.
    edit->SelectAll();
    Type("x");
    Press(VK_BACK);
    Press(VK_DELETE);
    Chord({VK_CONTROL}, 'V');
    Chord({VK_CONTROL}, 'X');
    EXPECT_EQ(edit->Text(), "fixed");
    // The starting text given to NewEdit is not counted, so a count above zero could only come
    // from a refused input.
    EXPECT_EQ(Changes, 0);
    Chord({VK_CONTROL}, 'C');
    EXPECT_EQ(ClipboardAnsiText(), "fixed");
}

TEST_F(TEditTest, MaxLengthCutsTypingAndPastingAtACharacter) {
    TEdit* edit = NewEdit<TEdit>();
    edit->SetMaxLength(4);
    // The first four letters fill the edit; "e" and "f" find no room and are dropped one by one.
    Type("abcdef");
    EXPECT_EQ(edit->Text(), "abcd");
    edit->SetText("");
    PutClipboardText("\xE9\xE9\xE9\xE9\xE9\xE9");  // six é
    // Four characters fit, which are eight bytes in UTF-8: the limit is no byte count, and no é is
    // cut in half.
    edit->Perform(WM_PASTE);
    EXPECT_EQ(edit->Text(), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    edit->SetText("longer than four");
    EXPECT_EQ(edit->Text(), "long");
}

TEST_F(TEditTest, APasswordIsNeitherCopiedNorCut) {
    TEdit* edit = NewEdit<TEdit>("secret");
    edit->SetPasswordChar('*');
    // A known text on the clipboard shows afterwards that neither key wrote to it.
    PutClipboardText("before");
    edit->SelectAll();
    Chord({VK_CONTROL}, 'C');
    Chord({VK_CONTROL}, 'X');
    EXPECT_EQ(ClipboardAnsiText(), "before");
    EXPECT_EQ(edit->Text(), "secret");
    // Only the password character is laid out, so narrow and wide letters take the same room.
    const LRESULT narrow = edit->Perform(EM_POSFROMCHAR, 6);
    edit->SetText("WWWWWW");
    EXPECT_EQ(edit->Perform(EM_POSFROMCHAR, 6), narrow);
}

TEST_F(TEditTest, CharCaseConvertsTypedAndExistingText) {
    TEdit* edit = NewEdit<TEdit>("Mixed \xC3\xA9t\xC3\xA9");
    // The text already there is converted at once, beyond ASCII too: é, C3 A9, becomes É, C3 89.
    edit->SetCharCase(ecUpperCase);
    EXPECT_EQ(edit->Text(), "MIXED \xC3\x89T\xC3\x89");
    Chord({}, VK_END);
    // Typed letters pass through the same conversion on their way in.
    Type("ab");
    EXPECT_EQ(edit->Text(),
              "MIXED \xC3\x89T\xC3\x89"
              "AB");
    edit->SetCharCase(ecLowerCase);
    EXPECT_EQ(edit->Text(),
              "mixed \xC3\xA9t\xC3\xA9"
              "ab");
}

// Tabbing in selects the whole text; a click places the caret instead.
TEST_F(TEditTest, AutoSelectOnKeyboardEntryOnly) {
    TEdit* first = NewEdit<TEdit>("first");
    // The form is the owner, so the test does not delete the second edit. The parent makes it a
    // stop for the Tab key.
    auto* second = new TEdit(Form);
    second->SetBounds(10, 50, 200, 24);
    second->SetText("second");
    second->SetParent(Form);
    Settle();
    Press(VK_TAB);
    ASSERT_TRUE(second->Focused());
    EXPECT_EQ(SelOf(second), (TSel{0, 6}));
    first->SetSelStart(0);
    // The focus comes back by mouse this time, so nothing may be selected.
    ClickOn(first, 2, 12);
    ASSERT_TRUE(first->Focused());
    EXPECT_EQ(first->SelLength(), 0);
}

TEST_F(TEditTest, TheMouseSelectsByClickDragDoubleClickAndShiftClick) {
    TEdit* edit = NewEdit<TEdit>("alpha beta gamma");
    // Turns a character position into the client x of its left edge. The tests add 1 to land just
    // inside that character, near enough to its left edge for the caret to go there and not behind
    // it.
    auto xOf = [&](int position) { return LParamToPoint(edit->Perform(EM_POSFROMCHAR, position)).X; };
    const int y = 10;
    ClickOn(edit, xOf(6) + 1, y);
    EXPECT_EQ(SelOf(edit), (TSel{6, 0}));

    const TPoint from = edit->ClientToScreen(TPoint{xOf(2) + 1, y});
    const TPoint to = edit->ClientToScreen(TPoint{xOf(8) + 1, y});
    // The pointer has to be in place before the button goes down, as the press sets the fixed end
    // of the selection, 2. Releasing at 8 makes it six characters long.
    Display->MouseMove(from.X, from.Y);
    Display->MouseDown();
    Display->MouseMove(to.X, to.Y);
    Display->MouseUp();
    Settle();
    EXPECT_EQ(SelOf(edit), (TSel{2, 6}));

    const TPoint word = edit->ClientToScreen(TPoint{xOf(12) + 1, y});
    // Position 12 is inside "gamma", which runs from 11 to 16.
    Display->DoubleClick(word.X, word.Y);
    Settle();
    EXPECT_EQ(edit->SelText(), "gamma");

    // The plain click sets the fixed end at 1, and the click with Shift moves the other end to 10,
    // so the length is 9.
    ClickOn(edit, xOf(1) + 1, y);
    Display->KeyDown(VK_SHIFT);
    ClickOn(edit, xOf(10) + 1, y);
    Display->KeyUp(VK_SHIFT);
    Settle();
    EXPECT_EQ(SelOf(edit), (TSel{1, 9}));
}

TEST_F(TEditTest, SelectionMessagesCountCharacters) {
    TEdit* edit = NewEdit<TEdit>("\xC3\xA9t\xC3\xA9 long");  // été long
    // The ends are given in reverse; EM_GETSEL still reports the lower one first.
    edit->Perform(EM_SETSEL, 4, 1);
    // Neither value is a possible position, so a message that writes nothing back fails the
    // checks.
    int start = -1, end = -1;
    edit->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 4);
    EXPECT_EQ(edit->SelText(), "t\xC3\xA9 ");
    // The 1 asks for a replacement that can be undone, which the CanUndo check below relies on.
    edit->Perform(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>("\xE2\x86\x92"));  // →
    EXPECT_EQ(edit->Text(), "\xC3\xA9\xE2\x86\x92long");
    EXPECT_TRUE(edit->CanUndo());
    // From 0 to -1 means the whole text, now six characters: é, the arrow and "long".
    edit->Perform(EM_SETSEL, 0, -1);
    EXPECT_EQ(SelOf(edit), (TSel{0, 6}));
    // A start of -1 drops the selection.
    edit->Perform(EM_SETSEL, WPARAM(-1), 0);
    EXPECT_EQ(edit->SelLength(), 0);
}

// The selection shows in the highlight colours while the edit has the
// focus; HideSelection hides it when the focus goes.
TEST_F(TEditTest, TheSelectionIsPaintedInHighlightColours) {
    TEdit* edit = NewEdit<TEdit>("selected text here");
    // A fixed letter height in pixels keeps the sampled rows within the line of text.
    edit->Font()->SetHeight(-16);
    edit->SetSelStart(0);
    edit->SetSelLength(8);
    Settle();
    Display->SaveWindowPng(Form->Handle(), TestOutputFile("edit_selection.png"));
    const TPoint origin = edit->ClientToScreen(TPoint{0, 0});
    const int endX = LParamToPoint(edit->Perform(EM_POSFROMCHAR, 8)).X;
    // Counts highlight pixels between two client x values in rows 2 to 15, which are 14 rows.
    auto highlightIn = [&](int left, int right) {
        int count = 0;
        for (int x = left; x < right; ++x)
            for (int y = 2; y < 16; ++y)
                if (Display->GetScreenPixel(origin.X + x, origin.Y + y) == COLORREF(ColorToRGB(clHighlight))) ++count;
        return count;
    };
    // Letters cover part of the background, so a third of the area is enough. With endX at 62 that
    // is more than 60 * 14 / 3 = 280 of 840 pixels.
    EXPECT_GT(highlightIn(2, endX), (endX - 2) * 14 / 3) << "the selected part is mostly highlight";
    EXPECT_EQ(highlightIn(endX + 2, endX + 60), 0) << "nothing after it";

    auto* other = new TEdit(Form);
    other->SetBounds(10, 60, 100, 24);
    other->SetParent(Form);
    // Taking the focus away must clear the highlight from the screen but not the selection itself,
    // which shows again below once HideSelection is off.
    other->SetFocus();
    Settle();
    EXPECT_EQ(highlightIn(2, endX), 0) << "hidden without the focus";
    edit->SetHideSelection(false);
    Settle();
    EXPECT_GT(highlightIn(2, endX), 0) << "shown without the focus";
}

// The formatting rectangle insets the text: nothing is drawn left of it,
// and a click there lands on the first character.
TEST_F(TEditTest, TheFormattingRectangleInsetsTheText) {
    TEdit* edit = NewEdit<TEdit>("MMMM");
    const TRect inset{40, 0, edit->ClientWidth(), edit->ClientHeight()};
    // The message takes a pointer to the rectangle, in client coordinates; EM_GETRECT hands the
    // same values back.
    edit->Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&inset));
    edit->Perform(EM_SETSEL, 0, 0);
    TRect got;
    edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(got, inset);
    Settle();
    Display->SaveWindowPng(Form->Handle(), TestOutputFile("edit_format_rect.png"));
    const TPoint origin = edit->ClientToScreen(TPoint{0, 0});
    // Goes through the columns from the left and stops at the first with a pixel that is not
    // background. If nothing is drawn it stays -1, which fails the lower bound below.
    int firstInk = -1;
    for (int x = 0; x < edit->ClientWidth() && firstInk < 0; ++x)
        for (int y = 0; y < edit->ClientHeight(); ++y)
            if (Display->GetScreenPixel(origin.X + x, origin.Y + y) != COLORREF(ColorToRGB(clWindow))) {
                firstInk = x;
                break;
            }
    EXPECT_GE(firstInk, 40);
    // A few pixels are allowed after 40, since a letter need not begin right at its origin.
    EXPECT_LE(firstInk, 44);
    EXPECT_EQ(LParamToPoint(edit->Perform(EM_POSFROMCHAR, 0)).X, 40);
    // Puts the caret at the end first, so that a start of 0 can only come from the click.
    edit->Perform(EM_SETSEL, 4, 4);
    ClickOn(edit, 10, 8);
    EXPECT_EQ(edit->SelStart(), 0) << "a click left of the rectangle lands on the first character";
}

// A long text scrolls sideways to keep the caret in view.
TEST_F(TEditTest, ALongLineScrollsToTheCaret) {
    // Two hundred letters in an edit 100 pixels wide are certain to need scrolling.
    TEdit* edit = NewEdit<TEdit>(String(200, 'w'), 100);
    Chord({}, VK_END);
    // Positions are reported after scrolling, so the end of the text has an x inside the client
    // area while its beginning lies left of it.
    const int caretX = LParamToPoint(edit->Perform(EM_POSFROMCHAR, 200)).X;
    EXPECT_GE(caretX, 0);
    EXPECT_LT(caretX, edit->ClientWidth());
    Chord({}, VK_HOME);
    // Back at the start the scrolling is undone, and the text begins at x 1 as in an edit that
    // never scrolled.
    EXPECT_EQ(LParamToPoint(edit->Perform(EM_POSFROMCHAR, 0)).X, 1);
}

// Edits and memos are read from and written to form files with their
// properties; the text read obeys MaxLength and CharCase like typed text.
TEST_F(TEditTest, EditsAndMemosTravelThroughFormFiles) {
    const String text =
        "object Form1: TForm\n"
        "  object Edit1: TEdit\n"
        "    Left = 8\n"
        "    Top = 8\n"
        "    MaxLength = 5\n"
        "    PasswordChar = '*'\n"
        "    Text = 'abcdefgh'\n"
        "    CharCase = ecUpperCase\n"
        "  end\n"
        "  object Memo1: TMemo\n"
        "    Left = 8\n"
        "    Top = 40\n"
        "    Lines.Strings = (\n"
        "      'first'\n"
        "      'second')\n"
        "    ScrollBars = ssVertical\n"
        "    WordWrap = False\n"
        "  end\n"
        "end\n";
    TForm* form = NewForm();
    // Properties apply in the order of the text. MaxLength is set before Text, so "abcdefgh" is
    // cut to "abcde"; CharCase comes after it and converts what is already there.
    ReadFormText(form, text);
    auto* edit = As<TEdit>(form->FindComponent("Edit1"));
    auto* memo = As<TMemo>(form->FindComponent("Memo1"));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(edit->Text(), "ABCDE");
    EXPECT_EQ(edit->PasswordChar(), '*');
    EXPECT_EQ(memo->Text(), "first\r\nsecond");
    EXPECT_EQ(memo->ScrollBars(), ssVertical);
    EXPECT_FALSE(memo->WordWrap());

    // The edit is written with the text it holds now, "ABCDE", and not with the one it was read
    // from.
    const String out = WriteFormText(form);
    for (const char* line : {"Text = 'ABCDE'", "MaxLength = 5", "CharCase = ecUpperCase", "'second')",
                             "ScrollBars = ssVertical", "WordWrap = False"})
        EXPECT_NE(out.find(line), String::npos) << line << "\n" << out;
    EXPECT_EQ(out.find("TabStop"), String::npos) << "edits stop at Tab by default\n" << out;
}

// The caret stands at the insertion point of the focused edit, in the text
// colour; HideCaret takes it away until ShowCaret, and it goes with the focus.
TEST_F(TEditTest, TheCaretShowsAtTheInsertionPointWhileFocused) {
    TEdit* edit = NewEdit<TEdit>("ab");
    edit->SetSelStart(1);
    Settle();
    const TPoint place = LParamToPoint(edit->Perform(EM_POSFROMCHAR, 1));
    TPoint caretPos;
    // The caret position is in client coordinates, like the answer of EM_POSFROMCHAR, so the two
    // compare directly.
    ASSERT_TRUE(GetCaretPos(&caretPos));
    EXPECT_EQ(caretPos, place);
    // Three pixels below the top of the caret, to sample its line and not its edge.
    const TPoint screen = edit->ClientToScreen(TPoint{place.X, place.Y + 3});
    // Reads the screen anew at each call, so a Settle has to come before it.
    auto caretPixel = [&] { return Display->GetScreenPixel(screen.X, screen.Y); };
    EXPECT_EQ(caretPixel(), COLORREF(ColorToRGB(clWindowText)));
    HideCaret(edit->Handle());
    Settle();
    EXPECT_NE(caretPixel(), COLORREF(ColorToRGB(clWindowText)));
    ShowCaret(edit->Handle());
    edit->SetSelStart(1);
    Settle();
    EXPECT_EQ(caretPixel(), COLORREF(ColorToRGB(clWindowText)));

    auto* other = new TEdit(Form);
    other->SetBounds(10, 60, 100, 24);
    other->SetParent(Form);
    other->SetFocus();
    Settle();
    EXPECT_NE(caretPixel(), COLORREF(ColorToRGB(clWindowText)));
    EXPECT_FALSE(CaretShownIn(edit->Handle(), nullptr));
}

TEST_F(TEditTest, AFontChangeLaysTheTextOutAgain) {
    TEdit* edit = NewEdit<TEdit>("MMMM");
    const int small = LParamToPoint(edit->Perform(EM_POSFROMCHAR, 4)).X;
    // Nothing is repainted between the change and the next question, so the position must come
    // from a layout made anew and not from the old one.
    edit->Font()->SetHeight(-24);
    const int large = LParamToPoint(edit->Perform(EM_POSFROMCHAR, 4)).X;
    EXPECT_GT(large, small * 3 / 2);
    edit->Font()->SetHeight(-11);
    EXPECT_LT(LParamToPoint(edit->Perform(EM_POSFROMCHAR, 4)).X, large);
}

namespace {

// A dialog of an edit that logs the characters it is given, and the
// buttons Enter and Escape stand for.
struct TKeyDialog {
    TForm* Form = nullptr;
    TEdit* Edit = nullptr;
    TButton* Ok = nullptr;
};

// The key handler keeps a reference to typed, so the string has to outlive the dialog's edit.
TKeyDialog NewKeyDialog(TForm* form, String& typed) {
    TKeyDialog dialog;
    dialog.Form = form;
    dialog.Edit = new TEdit(form);
    dialog.Edit->SetBounds(10, 10, 120, 24);
    dialog.Edit->SetParent(form);
    dialog.Edit->OnKeyPress = [&typed](TObject*, char32_t& key) {
        // Control characters are logged by number, Enter as "#13" and Escape as "#27", so a key
        // that slips through is visible in the log.
        typed += key < 32 ? "#" + std::to_string(int(key)) : String(1, char(key));
    };
    dialog.Ok = new TButton(form);
    dialog.Ok->SetBounds(10, 50, 75, 25);
    dialog.Ok->SetDefault(true);
    dialog.Ok->SetParent(form);
    // Not kept in the result, as the tests reach it only through Escape. Its modal result is what
    // ends ShowModal.
    auto* cancel = new TButton(form);
    cancel->SetBounds(100, 50, 75, 25);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    cancel->SetParent(form);
    return dialog;
}

}  // namespace

// Enter and Escape that serve a dialog's default and cancel buttons never
// also type into the edit that has the focus, even when the default button
// runs a dialog of its own meanwhile.
TEST_F(TEditTest, EnterAndEscapeServingADialogsButtonsTypeNothing) {
    TForm* main = NewForm(0, 0, 400, 300);
    main->Show();
    Settle();
    String outerTyped, innerTyped;
    TKeyDialog outer = NewKeyDialog(NewForm(100, 100, 200, 100), outerTyped);
    TKeyDialog inner = NewKeyDialog(NewForm(150, 150, 200, 100), innerTyped);
    int okClicks = 0;
    // Runs inside the handling of Enter. The inner ShowModal returns once its own Escape is
    // served, and only then is the Escape sent that closes the outer dialog.
    outer.Ok->OnClick = [&](TObject*) {
        ++okClicks;
        inner.Form->ShowModal();
        Display->KeyDown(VK_ESCAPE);
        Display->KeyUp(VK_ESCAPE);
    };
    // The input is sent from here because ShowModal does not return until the dialog closes, so
    // the test could not send it afterwards.
    inner.Form->OnActivate = [&](TObject*) {
        inner.Edit->SetFocus();
        Display->TypeText("x");
        Display->KeyDown(VK_ESCAPE);
        Display->KeyUp(VK_ESCAPE);
    };
    // Activated again when the inner dialog goes: the keys are the user's once.
    outer.Form->OnActivate = [&](TObject*) {
        // Without this, the second activation would type "ab" again and press Enter again, which
        // opens the inner dialog once more.
        if (okClicks > 0) return;
        outer.Edit->SetFocus();
        Display->TypeText("ab");
        Display->KeyDown(VK_RETURN);
        Display->KeyUp(VK_RETURN);
    };
    // Everything happens within this call: typing, Enter, the inner dialog and both Escapes.
    EXPECT_EQ(outer.Form->ShowModal(), mrCancel);
    Settle();
    EXPECT_EQ(okClicks, 1);
    // An Enter or Escape that also reached the edit would show here as "ab#13" or "ab#27".
    EXPECT_EQ(outerTyped, "ab");
    EXPECT_EQ(innerTyped, "x");
    EXPECT_EQ(outer.Edit->Text(), "ab");
}
