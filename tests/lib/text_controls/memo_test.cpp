// The memo: "Data" in form files, the privilege and read-only on every road
// that writes text, the edit cycle, the required check, typing modes and the
// location text.
#include "lib/text_controls/memo.h"
#include "lib/text_controls/rich_edit.h"
#include "lib/application/application_services.h"
#include "lib/controls/label_caption.h"
#include "platform/classes/properties.h"
#include "platform/rtl/scope_exit.h"
#include "tests/lib/text_controls/text_fixture.h"

using MemoTest = TextControlTest;

namespace {

// The "Data" line of the form text; empty when none is written.
String DataLine(const String& text) {
    // Cuts from "Data = " to the end of that line. If no line end follows, the count becomes huge
    // and substr stops at the end of the text.
    const size_t at = text.find("Data = ");
    if (at == String::npos) return String();
    return text.substr(at, text.find_first_of("\r\n", at) - at);
}

}  // namespace

TEST_F(MemoTest, DataRoundTripsThroughTextAndBinaryFormFiles) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form);
    memo->SetName("Notes");
    // Has what a form file could spoil: UTF-8 letters, a blank line, quotes and a tab.
    const String text = "First line\r\nZweite Zeile \xC3\xA4\xC3\xB6\r\n\r\n'quoted'\tend";
    memo->Lines()->SetText(text);
    for (const bool asText : {false, true}) {
        // A new copy for each format, so the text from the first pass cannot make the second one
        // succeed.
        auto* copy = NewControl<TQzMemo>(form, 20, 150);
        StreamThrough(memo, copy, asText);
        EXPECT_EQ(copy->Lines()->Text(), memo->Lines()->Text()) << (asText ? "text" : "binary");
        EXPECT_FALSE(copy->IsEmptyText());
    }
}

TEST_F(MemoTest, DataIsLeftOutWhenEmptyOrTakenFromAPackageText) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form);
    memo->SetName("Notes");
    EXPECT_EQ(DataLine(FormText(memo)), "");
    memo->Lines()->SetText("kept");
    EXPECT_EQ(DataLine(FormText(memo)), "Data = 'kept'");
    // With a package name and an id the text belongs to the package. The lines still hold "kept",
    // but the form file no longer carries it.
    memo->ValueId()->SetPkgName("System");
    memo->ValueId()->SetId(1);
    EXPECT_EQ(DataLine(FormText(memo)), "");
}

TEST_F(MemoTest, AFormFileWithOemConvertLoadsAndKeepsIt) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form);
    memo->SetName("Notes");
    TStringStream input("object Notes: TQzMemo\n  OEMConvert = True\nend\n");
    TMemoryStream binary;
    ObjectTextToBinary(input, binary);
    // The conversion leaves the position at the end of what it wrote, so the reader needs it back
    // at the start.
    binary.SetPosition(0);
    TReader reader(binary);
    reader.ReadRootComponent(memo);
    EXPECT_TRUE(memo->OEMConvert());
    // Writes the memo out again, so the property has to survive saving as well as loading.
    EXPECT_NE(FormText(memo).find("OEMConvert = True"), String::npos);
}

// A host finds the lines by name and changes the text through them, but a
// form file carries the text in "Data" alone.
TEST_F(MemoTest, TheLinesArePublishedButNotStored) {
    TForm* form = NewForm();
    // Both kinds are handled through their common base, so one loop holds them to the same rule.
    TCustomMemo* const controls[] = {NewControl<TQzMemo>(form), NewControl<TQzRichEdit>(form, 20, 150)};
    for (TCustomMemo* control : controls) {
        const String kind = control->ClassName();
        control->SetName("Notes");
        const TPropInfo* lines = GetPropInfo(control, "Lines");
        ASSERT_NE(lines, nullptr) << kind;
        // The property hands out a plain object; the cast makes sure that it really is a list of
        // strings.
        auto* shown = dynamic_cast<TStrings*>(lines->GetObject(control));
        ASSERT_NE(shown, nullptr) << kind;
        shown->SetText("set by name");
        EXPECT_EQ(control->Text(), "set by name") << kind;
        EXPECT_FALSE(lines->IsStored(control)) << kind;
        const String text = FormText(control);
        EXPECT_EQ(text.find("Lines"), String::npos) << kind << ":\n" << text;
        EXPECT_NE(text.find("Data = "), String::npos) << kind << ":\n" << text;
        // Two components of one form cannot have the same name, so it is given up before the next
        // control takes it.
        control->SetName("");
    }
}

TEST_F(MemoTest, DataThatCannotBeReadLeavesTheLinesAsTheyWere) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form);
    memo->SetName("Notes");
    memo->Lines()->SetText("before");
    // A number stands where text is expected, so reading the property has to fail.
    TStringStream input("object Notes: TQzMemo\n  Data = 12\nend\n");
    TMemoryStream binary;
    ObjectTextToBinary(input, binary);
    binary.SetPosition(0);
    TReader reader(binary);
    EXPECT_ANY_THROW(reader.ReadRootComponent(memo));
    EXPECT_EQ(memo->Lines()->Text(), "before");
}

TEST_F(MemoTest, TypingStartsOneEditCycleAndLeavingCommitsIt) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form);
    int starts = 0, changes = 0;
    memo->OnStartEdit = [&](TObject*) { ++starts; };
    memo->OnChange = [&](TObject*) { ++changes; };
    Focus(memo);
    Type("ab");
    // Only the first key opens the cycle, while each key reports a change: one start, two changes.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(memo->IsEditing());
    EXPECT_TRUE(memo->IsModified());
    EXPECT_EQ(memo->Lines()->Text(), "ab");
    auto* other = NewControl<TQzMemo>(form, 20, 150);
    Focus(other);
    EXPECT_FALSE(memo->IsEditing());
    // Leaving the memo closes the cycle but does not clear the modified mark.
    EXPECT_TRUE(memo->IsModified());
}

TEST_F(MemoTest, NoRoadWritesIntoAMemoTheUserMayNotChange) {
    struct TCase {
        const char* why;
        std::function<void(TQzMemo&)> lock;
    };
    const TCase cases[] = {
        {"read-only", [](TQzMemo& memo) { memo.SetReadOnly(true); }},
        {"privilege level 1", [this](TQzMemo& memo) { SetPrivilegeLevel(memo.Privilege(), 1); }},
        {"OnCanModify", [](TQzMemo& memo) { memo.OnCanModify = [](TObject*, bool& can) { can = false; }; }},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        auto* memo = NewControl<TQzMemo>(form);
        memo->Lines()->SetText("keep");
        c.lock(*memo);
        memo->UpdateState();
        Focus(memo);
        // With all the text selected, a single key or paste that got through would wipe out
        // "keep".
        memo->SelectAll();
        // Differs from the memo's text, so a paste that got through would be seen, and so would a
        // copy that did nothing.
        Clipboard()->SetAsText("pasted");
        Type("x");
        Press(VK_BACK);
        Press(VK_DELETE);
        PressWith(VK_CONTROL, 'V');
        PressWith(VK_CONTROL, 'X');
        // These messages reach the memo without any key press, so a lock that only filtered keys
        // would not stop them. The popup actions below are one more way in.
        memo->Perform(WM_PASTE, 0, 0);
        memo->Perform(WM_CUT, 0, 0);
        memo->Perform(WM_CLEAR, 0, 0);
        memo->RunPopupAction(37);
        memo->RunPopupAction(40);
        memo->RunPopupAction(106);
        EXPECT_EQ(memo->Lines()->Text(), "keep") << c.why;
        EXPECT_FALSE(memo->IsEditing()) << c.why;
        // Copying still works.
        PressWith(VK_CONTROL, 'C');
        EXPECT_EQ(Clipboard()->AsText(), "keep") << c.why;
        delete form;
        Forms.pop_back();
    }
}

TEST_F(MemoTest, TheRequiredCheckLooksAtTheTextTheUserLeft) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form);
    memo->ILabel()->SetCaption("Remarks");
    memo->SetRequired(true);
    Focus(memo);
    // Typing and erasing leaves an empty text in an open edit cycle, which is the state the check
    // must judge.
    Type("ab");
    Press(VK_BACK);
    Press(VK_BACK);
    // The caption goes in front in brackets and a full stop is added. With the name switched off,
    // as in the third check, the text appears alone and without the stop.
    EXPECT_EQ(RaisedBy([&] { memo->CheckRequired(); }), "(Remarks) Required value.");
    memo->SetRequiredText("Say something");
    EXPECT_EQ(RaisedBy([&] { memo->CheckRequired(); }), "(Remarks) Say something.");
    memo->SetRequiredName(false);
    EXPECT_EQ(RaisedBy([&] { memo->CheckRequired(); }), "Say something");
    // Leaving commits, which checks first: the error is reported and the focus stays.
    auto* other = NewControl<TQzMemo>(form, 20, 150);
    try {
        // The refusal may come out of SetFocus itself. Putting it into Errors lets the checks
        // below count it like an error reported elsewhere, and exactly one is expected.
        other->SetFocus();
    } catch (const Exception& e) {
        Errors.push_back(e.Message());
    }
    Settle();
    EXPECT_TRUE(memo->Focused());
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], "Say something");
    // A memo that is not shown is never missing.
    for (const Byte level : {Byte(0), Byte(3)}) {
        SetPrivilegeLevel(memo->Privilege(), level);
        EXPECT_EQ(RaisedBy([&] { memo->CheckRequired(); }), "(nothing raised)") << int(level);
    }
    // Goes back to level 2 so that hiding the memo is the only reason left for the check to stay
    // silent.
    SetPrivilegeLevel(memo->Privilege(), 2);
    memo->SetVisible(false);
    EXPECT_EQ(RaisedBy([&] { memo->CheckRequired(); }), "(nothing raised)");
}

// A rich edit whose store refuses an empty text, as a bound field's check does.
class TEmptyRefusingRichEdit : public TQzRichEdit {
public:
    using TQzRichEdit::TQzRichEdit;
    // Uses the wording the required memo gives with the caption "Notes", so both kinds can share
    // one expected message.
    void UpdateData() override {
        if (Document().Length() == 0) throw Exception("(Notes) Required value.");
    }
};

// Every Tab out of an emptied required memo, or a rich edit whose text cannot
// be written, is refused, not only the first: the edit cycle stays open until
// the text is acceptable.
TEST_F(MemoTest, EveryTabOutOfAnEmptiedRequiredTextIsRefused) {
    struct TCase {
        const char* kind;
        // Returns the common window type; the loop needs only the focus and window messages, which
        // both kinds have.
        std::function<TWinControl*(TForm*)> make;
    };
    const TCase cases[] = {
        {"memo",
         [&](TForm* form) -> TWinControl* {
             auto* memo = NewControl<TQzMemo>(form);
             memo->ILabel()->SetCaption("Notes");
             memo->SetRequired(true);
             return memo;
         }},
        {"rich edit", [&](TForm* form) -> TWinControl* { return NewControl<TEmptyRefusingRichEdit>(form); }},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TWinControl* text = c.make(form);
        auto* next = NewControl<TQzMemo>(form, 20, 150);
        Focus(text);
        // The edit cycle has to be open and the text empty again before the first Tab.
        Type("ab");
        Press(VK_BACK);
        Press(VK_BACK);
        // Starts the count afresh, so the number of errors equals the number of refused Tabs.
        Errors.clear();
        // The second Tab is the telling one: had the first refusal closed the edit cycle, the
        // second could leave without a check.
        for (int tab = 1; tab <= 2; ++tab) {
            Press(VK_TAB);
            EXPECT_TRUE(text->Focused()) << c.kind << ", Tab " << tab;
            ASSERT_EQ(Errors.size(), size_t(tab)) << c.kind << ", Tab " << tab;
            EXPECT_EQ(Errors.back(), "(Notes) Required value.") << c.kind;
            // Asks by message because it works for both kinds; a length of 0 shows that no tab
            // character went into the text.
            EXPECT_EQ(text->Perform(WM_GETTEXTLENGTH, 0, 0), 0) << c.kind << ", the Tab typed nothing";
        }
        // One character makes the text acceptable, so the next Tab leaves and the error count
        // stays at two.
        Type("c");
        Press(VK_TAB);
        EXPECT_TRUE(next->Focused()) << c.kind;
        EXPECT_EQ(Errors.size(), 2u) << c.kind;
        delete form;
        Forms.pop_back();
    }
}

TEST_F(MemoTest, EscapeDiscardsTheEditCycle) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form);
    Focus(memo);
    Type("a");
    EXPECT_TRUE(memo->IsEditing());
    // Ends the cycle by key alone, without another control taking the focus.
    Press(VK_ESCAPE);
    EXPECT_FALSE(memo->IsEditing());
}

TEST_F(MemoTest, OverwriteTypingReplacesTheNextCharacterButNotForBackspaceOrEnter) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form);
    memo->Lines()->SetText("abcd");
    // The insert mode is shared by all controls, so it is remembered here and put back at the end
    // for later tests.
    const bool insert = GetInsertMode();
    SetInsertMode(false);
    Focus(memo);
    memo->SetSelStart(1);
    memo->SetSelLength(0);
    // From caret 1, X replaces b and Y replaces c, giving "aXYd". Backspace then removes only the
    // Y, and Enter puts a line break before d without swallowing it.
    Type("XY");
    EXPECT_EQ(memo->Lines()->Text(), "aXYd");
    Press(VK_BACK);
    EXPECT_EQ(memo->Lines()->Text(), "aXd");
    Press(VK_RETURN);
    EXPECT_EQ(memo->Lines()->Text(), "aX\r\nd");
    SetInsertMode(insert);
}

// Overwrite typing at the end of a line or of the text adds the character:
// the line break stays, so the next line is not pulled up.
TEST_F(MemoTest, OverwriteTypingKeepsLineBreaks) {
    struct TCase {
        const char* kind;
        int caret;
        const char* typed;
        const char* expected;
    };
    // A line break counts as two positions, so in "ab\r\ncd" caret 2 is the end of the first line
    // and 6 the end of the text. From caret 1, X replaces b, but Y meets the line break and is
    // added, giving "aXY".
    const TCase cases[] = {
        {"memo", 2, "X", "abX\r\ncd"},      {"memo", 1, "XY", "aXY\r\ncd"},      {"memo", 6, "XY", "ab\r\ncdXY"},
        {"rich edit", 2, "X", "abX\r\ncd"}, {"rich edit", 1, "XY", "aXY\r\ncd"}, {"rich edit", 6, "XY", "ab\r\ncdXY"},
    };
    const bool insert = GetInsertMode();
    // Puts the mode back even if the test is left early, so the setting cannot leak into other
    // tests.
    const TScopeExit restore([&] { SetInsertMode(insert); });
    SetInsertMode(false);
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        // The kind is made a String so that its characters are compared, not pointers. The cast
        // gives both branches one type, as the two controls have only the base in common.
        TCustomMemo* text = String(c.kind) == "memo" ? static_cast<TCustomMemo*>(NewControl<TQzMemo>(form))
                                                     : NewControl<TQzRichEdit>(form);
        text->SetText("ab\r\ncd");
        Focus(text);
        text->SetSelStart(c.caret);
        text->SetSelLength(0);
        Type(c.typed);
        EXPECT_EQ(text->Text(), c.expected) << c.kind << ", caret " << c.caret;
    }
}

TEST_F(MemoTest, TheLocationTextCountsLinesAndTheCaretFromOne) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form, 20, 40, 300, 90);
    memo->Lines()->SetText("one\r\ntwo\r\nthree");
    // "one" and its line break fill positions 0 to 4, so line two begins at 5 and position 7 is
    // its third column: "(3) 2:3", with the number of lines in brackets.
    memo->SetSelStart(7);
    EXPECT_EQ(memo->GetLocationText(), "(3) 2:3");
    memo->SetSelStart(0);
    EXPECT_EQ(memo->GetLocationText(), "(3) 1:1");
}

TEST_F(MemoTest, TheAdapterTakesBlobsAndStringListsAndStartsAnEdit) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form);
    auto* source = NewControl<TQzMemo>(form, 20, 150);
    source->Lines()->SetText("from the other");
    int starts = 0;
    memo->OnStartEdit = [&](TObject*) { ++starts; };
    // Assigning one adapter to another carries the text over and counts as an edit of the
    // receiving memo only.
    memo->Blob()->Assign(source->Blob());
    EXPECT_EQ(memo->Lines()->Text(), "from the other");
    EXPECT_EQ(starts, 1);
    TStringList list;
    list.Add("a");
    list.Add("b");
    memo->Blob()->Assign(&list);
    // A string list ends every line with a break, the last one too, so the memo's text also ends
    // with one.
    EXPECT_EQ(memo->Lines()->Text(), "a\r\nb\r\n");
    memo->Blob()->Clear();
    EXPECT_TRUE(memo->Blob()->IsEmpty());
    TFont font;
    // A font has no text to give, so the assignment has to raise and not pass silently.
    EXPECT_ANY_THROW(memo->Blob()->Assign(&font));
    list.Clear();
    memo->Lines()->SetText("back");
    // The opposite direction, from the adapter into a list. The list's own Text adds the closing
    // line break that the memo did not have.
    list.Assign(memo->Blob());
    EXPECT_EQ(list.Text(), "back\r\n");
}

namespace {

// A template, because the memo and the rich edit are checked through their own Lines, Blob and
// edit state.
template <class T>
void ExpectAnUnreadableFileChangesNothing(T& control, const String& fileName) {
    control.Lines()->SetText("kept");
    // Compares later with what the control itself returns, not with the literal, so a control that
    // changes the text when it is set does not fail for that.
    const String before = control.Lines()->Text();
    int starts = 0;
    // Attached after the text is set, so only the load could raise the count.
    control.OnStartEdit = [&](TObject*) { ++starts; };
    EXPECT_ANY_THROW(control.Blob()->LoadFromFile(fileName));
    EXPECT_EQ(control.Lines()->Text(), before);
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(control.IsEditing());
    EXPECT_FALSE(control.IsModified());
}

}  // namespace

// An edit started for a file that then fails would leave a bound record in
// edit, and the control modified, for nothing.
TEST_F(MemoTest, AFileThatCannotBeReadStartsNoEditInEitherTextControl) {
    TForm* form = NewForm();
    // Nothing in this test creates the file, so opening it must fail.
    const String missing = (Folder / "missing.txt").string();
    {
        // Names the control in a failure message from the shared helper; the block ends it before
        // the next control.
        SCOPED_TRACE("memo");
        ExpectAnUnreadableFileChangesNothing(*NewControl<TQzMemo>(form), missing);
    }
    {
        SCOPED_TRACE("rich edit");
        ExpectAnUnreadableFileChangesNothing(*NewControl<TQzRichEdit>(form, 20, 150), missing);
    }
}

TEST_F(MemoTest, RenamingTheMemoRenamesACaptionThatShowsTheOldName) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form);
    memo->SetName("Memo1");
    memo->ILabel()->SetCaption("Memo1");
    // The caption follows only while it equals the old name. "Memo1" matches and becomes
    // "Remarks"; "Notes" does not match "Remarks", so the later change to "Other" leaves it alone.
    memo->SetName("Remarks");
    EXPECT_EQ(memo->ILabel()->Caption(), "Remarks");
    memo->ILabel()->SetCaption("Notes");
    memo->SetName("Other");
    EXPECT_EQ(memo->ILabel()->Caption(), "Notes");
}
