// The automatic popup menus of memo and rich edit: their entries by state
// and options, and their actions: delete after asking, open and save with a
// remembered folder.
#include "lib/text_controls/memo.h"
#include "lib/text_controls/rich_edit.h"
#include "tests/lib/text_controls/text_fixture.h"

namespace {

// The automatic menu as the window system asks for it.
class TMenuMemo : public TQzMemo {
public:
    using TQzMemo::TQzMemo;
    TPopupMenu* AskMenu() const { return GetPopupMenu(); }
};

// Gives the rich edit the same AskMenu as TMenuMemo, so that one template can check both controls.
class TMenuRichEdit : public TQzRichEdit {
public:
    using TQzRichEdit::TQzRichEdit;
    TPopupMenu* AskMenu() const { return GetPopupMenu(); }
};

// Gives one flag per label, in the order of `labels`. An entry that is missing reads as false,
// just like a disabled one, so a test that must tell the two apart compares MenuLabels as well.
std::vector<bool> EnabledStates(TPopupMenu* menu, std::initializer_list<Integer> labels) {
    std::vector<bool> states;
    for (const Integer label : labels) {
        TQzMenuItem* item = TextControlTest::MenuEntry(menu, label);
        states.push_back(item && item->Enabled());
    }
    return states;
}

}  // namespace

using TextPopupTest = TextControlTest;

// Each row sets up a fresh memo and asks for its menu once. The entries stay the same in all rows
// except the last one; what changes is which of them are enabled. Delete is enabled for "abc" with
// nothing selected, since it erases the whole text and not the selection, while cut and copy need
// a selection.
TEST_F(TextPopupTest, TheMemoEntriesFollowTheSelectionTheClipboardAndTheRights) {
    struct TCase {
        const char* what;
        const char* text;
        bool select;
        bool clipboardText;
        bool readOnly;
        std::vector<bool> enabled;  // cut, copy, paste, delete, open, save
        // The label of the last entry: 39 while the text can be edited, 108 once the memo is
        // read-only.
        Integer editor;
    };
    const TCase cases[] = {
        {"empty", "", false, false, false, {false, false, false, false, true, false}, 39},
        {"text, nothing selected", "abc", false, true, false, {false, false, true, true, true, true}, 39},
        {"selected", "abc", true, false, false, {true, true, false, true, true, true}, 39},
        {"read-only", "abc", true, true, true, {false, true, false, false, false, true}, 108},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        auto* memo = NewControl<TMenuMemo>(form);
        memo->Lines()->SetText(c.text);
        if (c.select) memo->SelectAll();
        // The clipboard is set or cleared in every row, as it outlives the form and would
        // otherwise carry the text of one row into the next. The read-only row has text on it and
        // still expects paste to be disabled.
        if (c.clipboardText) Clipboard()->SetAsText("x");
        else Clipboard()->Clear();
        memo->SetReadOnly(c.readOnly);
        TPopupMenu* menu = memo->AskMenu();
        EXPECT_EQ(MenuLabels(menu), (std::vector<Integer>{37, 38, 40, 106, 0, 30, 33, 0, c.editor})) << c.what;
        // This order of labels matches the columns of `enabled`: 37 cut, 38 copy, 40 paste, 106
        // delete, 30 open, 33 save.
        EXPECT_EQ(EnabledStates(menu, {37, 38, 40, 106, 30, 33}), c.enabled) << c.what;
        // AutoPopupMenu must give the very menu that was just handed out, not a second one.
        EXPECT_EQ(memo->AutoPopupMenu(), menu);
    }
}

TEST_F(TextPopupTest, AnAssignedMenuWinsAndTheEditorEntryCanBeLeftOut) {
    TForm* form = NewForm();
    auto* memo = NewControl<TMenuMemo>(form);
    memo->SetEditorEntry(false);
    // The 0 in front of the editor entry goes along with it, so the menu does not end in an empty
    // group.
    EXPECT_EQ(MenuLabels(memo->AskMenu()), (std::vector<Integer>{37, 38, 40, 106, 0, 30, 33}));
    auto* own = new TQzPopupMenu(form);
    memo->SetPopupMenu(own);
    EXPECT_EQ(memo->AskMenu(), own);
}

namespace {

// Works on either control class, as it needs no more than AskMenu, SetPopupMenu and PopupMenu. The
// pointer is taken before the assignment and compared after it, so a control that rebuilt its
// automatic menu on the next request would fail here.
template <class T>
void ExpectAnAssignedAutomaticMenuStays(T& control) {
    TPopupMenu* automatic = control.AskMenu();
    control.SetPopupMenu(automatic);
    EXPECT_EQ(control.AskMenu(), automatic);
    EXPECT_EQ(control.PopupMenu(), automatic);
}

}  // namespace

// A program that assigns a control's automatic menu to PopupMenu keeps it:
// asking for the menu again neither frees nor replaces what it assigned.
TEST_F(TextPopupTest, AnAssignedAutomaticMenuStaysOnEitherTextControl) {
    TForm* form = NewForm();
    {
        // Both controls run through the same helper, so the trace tells which of them a failure
        // belongs to. The braces end it before the next control starts.
        SCOPED_TRACE("memo");
        ExpectAnAssignedAutomaticMenuStays(*NewControl<TMenuMemo>(form));
    }
    {
        SCOPED_TRACE("rich edit");
        ExpectAnAssignedAutomaticMenuStays(*NewControl<TMenuRichEdit>(form, 20, 150));
    }
}

// An option brings in its own entry, and a 0 appears just between groups that both have entries:
// copy with editor gives 38, 0, 39, while save alone gives 33. Read-only by itself does not turn
// 39 into 108: the second row does so with all options set, but the third, with rppEditor alone,
// keeps 39.
TEST_F(TextPopupTest, TheRichEditEntriesArePickedByItsOptions) {
    struct TCase {
        TQzRichPopupMenuOptions options;
        bool readOnly;
        std::vector<Integer> labels;
    };
    const TCase cases[] = {
        {AllRichPopupMenuOptions(), false, {37, 38, 40, 106, 0, 30, 33, 0, 39}},
        {AllRichPopupMenuOptions(), true, {37, 38, 40, 106, 0, 30, 33, 0, 108}},
        {TQzRichPopupMenuOptions{rppEditor}, true, {39}},
        {TQzRichPopupMenuOptions{rppCopy, rppEditor}, false, {38, 0, 39}},
        {TQzRichPopupMenuOptions{rppSaveAs}, false, {33}},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        auto* edit = NewControl<TMenuRichEdit>(form);
        edit->SetPopupOptions(c.options);
        edit->SetReadOnly(c.readOnly);
        EXPECT_EQ(MenuLabels(edit->AskMenu()), c.labels);
    }
}

TEST_F(TextPopupTest, DeleteAsksFirstAndOnlyOkErases) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form);
    auto* edit = NewControl<TQzRichEdit>(form, 20, 150);
    memo->Lines()->SetText("memo text");
    edit->Lines()->SetText("rich text");
    // The fixture answers the question with this value and records what was asked in Questions, so
    // no box waits for a user.
    Answer = bkiCancel;
    memo->RunPopupAction(106);
    edit->RunPopupAction(106);
    EXPECT_EQ(memo->Lines()->Text(), "memo text");
    EXPECT_EQ(edit->Lines()->Count(), 1);
    // ASSERT, because the lines below index both questions and would read past the end if one were
    // missing.
    ASSERT_EQ(Questions.size(), 2u);
    EXPECT_EQ(Questions[0].Text, "The text will be erased. Do you want to continue?");
    EXPECT_EQ(Questions[0].Buttons, (std::vector<TQzButtonKind>{bkiOK, bkiCancel}));
    // Cancel is the default, so a hasty Enter keeps the text.
    EXPECT_EQ(Questions[0].Default, bkiCancel);
    EXPECT_EQ(Questions[1].Text, Questions[0].Text);
    Answer = bkiOK;
    memo->RunPopupAction(106);
    edit->RunPopupAction(106);
    EXPECT_EQ(memo->Lines()->Text(), "");
    EXPECT_EQ(edit->Lines()->Count(), 0);
    EXPECT_TRUE(memo->IsEmptyText());
    EXPECT_TRUE(edit->IsEmptyText());
}

TEST_F(TextPopupTest, OpenAndSaveRememberTheFolderAndSaveTakesANewName) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form);
    memo->SetRegistryDirectory("Dialogs/Memo");
    std::filesystem::create_directories(Folder / "in");
    std::filesystem::create_directories(Folder / "out");
    WriteFile("in/note.txt", "from a file");
    // Stores the folder under the same key the memo was given as its registry directory. That is
    // why the bare name "note.txt" is enough for the dialog.
    QzApplication->WriteUserString("Dialogs/Memo", (Folder / "in").string());
    AnswerFileDialog("note.txt");  // found in the remembered folder
    memo->RunPopupAction(30);
    EXPECT_EQ(memo->Lines()->Text(), "from a file");
    // A text loaded from a file counts as an edit of the memo, just as if it had been typed.
    EXPECT_TRUE(memo->IsEditing());

    // A name that does not exist yet is the usual thing to save to.
    AnswerFileDialog((Folder / "out" / "fresh").string());
    memo->RunPopupAction(33);
    // The name was given as "fresh" without an extension, and the memo saves it as fresh.txt. The
    // remembered folder then moves from "in" to "out".
    EXPECT_EQ(ReadFile((Folder / "out" / "fresh.txt").string()), "from a file");
    EXPECT_EQ(QzApplication->ReadUserString("Dialogs/Memo", ""), (Folder / "out").string());

    // Cancelling still stores the folder the dialog stood in.
    std::filesystem::current_path(Folder / "in");
    CancelFileDialog();
    memo->RunPopupAction(30);
    EXPECT_EQ(memo->Lines()->Text(), "from a file");
    EXPECT_EQ(QzApplication->ReadUserString("Dialogs/Memo", ""), (Folder / "in").string());
}

// Takes bold text through a file and back: one edit saves it, a second one opens it, and both the
// words and the style must arrive. The name "letter" gets the extension .rtf here, where the memo
// adds .txt.
TEST_F(TextPopupTest, TheRichEditOpensAndSavesRichText) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->Lines()->SetText("bold words");
    edit->SelectAll();
    edit->SelAttributes()->SetStyle(TFontStyles{fsBold});
    AnswerFileDialog((Folder / "letter").string());
    edit->RunPopupAction(33);
    const String saved = ReadFile((Folder / "letter.rtf").string());
    // With a start position of 0, rfind can match at the very beginning alone, so this tests that
    // the file starts with the RTF signature and not merely contains it.
    EXPECT_EQ(saved.rfind("{\\rtf", 0), 0u) << saved;
    auto* other = NewControl<TQzRichEdit>(form, 20, 150);
    AnswerFileDialog((Folder / "letter.rtf").string());
    other->RunPopupAction(30);
    EXPECT_EQ(other->Lines()->Text(), "bold words");
    other->SelectAll();
    EXPECT_TRUE(other->SelAttributes()->Style().Contains(fsBold));
}

TEST_F(TextPopupTest, ARightClickShowsTheAutomaticMenu) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form);
    memo->Lines()->SetText("abc");
    bool shown = false;
    auto* timer = new TTimer(AppForm);
    timer->SetInterval(5);
    // Closes the menu with Escape as soon as one is active. The timer is switched off first, so
    // that a later tick does not send Escape a second time.
    timer->OnTimer = [&](TObject*) {
        if (!MenuState().ActiveMenu) return;
        timer->SetEnabled(false);
        shown = true;
        Display->KeyDown(VK_ESCAPE);
        Display->KeyUp(VK_ESCAPE);
    };
    timer->SetEnabled(true);
    const TPoint at = memo->ClientToScreen(TPoint{30, 20});
    Display->MouseMove(at.X, at.Y);
    Display->MouseDown(rmbRight);
    Display->MouseUp(rmbRight);
    // Gives the menu up to 200 rounds to appear. The limit turns a menu that does not come into a
    // failed check instead of an endless wait.
    for (int i = 0; i < 200 && !shown; ++i) Settle();
    EXPECT_TRUE(shown);
    // The right click also moves the focus to the memo.
    EXPECT_TRUE(memo->Focused());
    EXPECT_NE(memo->AutoPopupMenu(), nullptr);
}
