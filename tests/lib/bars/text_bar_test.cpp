// The memo bar and the rich-edit bar: bound to one control, showing its
// location, and their buttons following the control's state.
#include "lib/bars/memo_bar.h"
#include "lib/bars/rich_edit_bar.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/text_groups.h"
#include "lib/panels/navigator_groups.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/controls/rich/rtf_reader.h"
#include "tests/lib/text_controls/text_fixture.h"

// Checks how the memo bar and the rich-edit bar bind to a control and how their elements follow
// it. A test makes a bar with NewBar, binds it with SetMemo or SetRichEdit, and reads the result
// from the elements: element 0 is the location label and the later ones are buttons. Clicks are
// sent as mouse events to the display, so saving and clearing run through their dialogs and
// questions. The answers to those must be set before the click, because the click handles them
// before it returns.
class TextBarTest : public TextControlTest {
protected:
    // The parent is also the owner, so deleting the form frees the bar. Every bar starts at the
    // same place, and a test that clicks on two bars has to move one of them.
    template <class Bar>
    Bar* NewBar(TWinControl* parent) {
        auto* bar = new Bar(parent);
        bar->SetParent(parent);
        bar->SetBounds(20, 10, 200, 26);
        bar->UpdateState();
        Settle();
        return bar;
    }
    static String Location(TQzNavigator& bar) { return dynamic_cast<TQzLabel*>(bar.GetElement(0))->Value().AsString(); }
    static bool Enabled(TQzNavigator& bar, int index) {
        return dynamic_cast<TQzCustomSpeedButton*>(bar.GetElement(index))->Enabled();
    }
    // The enabled state of every button, in element order.
    static std::vector<bool> ButtonsEnabled(TQzNavigator& bar) {
        std::vector<bool> enabled;
        // Counting starts at 1 to leave out the location label, which leaves three values for a
        // memo bar and four for a rich-edit bar.
        for (int index = 1; index < bar.ElementCount(); ++index) enabled.push_back(Enabled(bar, index));
        return enabled;
    }
    void ClickElement(TQzNavigator& bar, int index) {
        TControl* element = bar.GetElement(index);
        // The centre is taken in the element's own coordinates and turned into a screen point, so
        // the element must be visible and uncovered there for the click to reach it.
        const TPoint at = element->ClientToScreen(TPoint{element->Width() / 2, element->Height() / 2});
        Display->MouseMove(at.X, at.Y);
        Display->MouseDown();
        Display->MouseUp();
        Settle();
    }
};

TEST_F(TextBarTest, AnUnboundBarShowsLocationWithEveryButtonDisabled) {
    TForm* form = NewForm();
    auto* memoBar = NewBar<TQzMemoBar>(form);
    auto* richBar = NewBar<TQzRichEditBar>(form);
    EXPECT_EQ(Location(*memoBar), "Location");
    EXPECT_EQ(ButtonsEnabled(*memoBar), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(ButtonsEnabled(*richBar), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(memoBar->LocationWidth(), 75);
}

TEST_F(TextBarTest, TheMemoBarButtonsFollowTheMemo) {
    struct TCase {
        const char* why;
        std::function<void(TQzMemo&, TQzMemoBar&)> set;
        std::vector<bool> enabled;  // load, save, clear
    };
    const TCase cases[] = {
        {"editable with text", [](TQzMemo&, TQzMemoBar&) {}, {true, true, true}},
        {"editable and empty", [](TQzMemo& memo, TQzMemoBar&) { memo.Lines()->Clear(); }, {true, true, false}},
        {"read-only", [](TQzMemo& memo, TQzMemoBar&) { memo.SetReadOnly(true); }, {false, false, false}},
        {"read-only, bar not synchronised",
         [](TQzMemo& memo, TQzMemoBar& bar) {
             memo.SetReadOnly(true);
             // Synchronising is turned off after the memo became read-only, and still all three
             // buttons are expected to be enabled: the bar must not hold on to the state it took
             // before.
             bar.SetSyncState(false);
         },
         {true, true, true}},
        {"privilege level 1",
         [this](TQzMemo& memo, TQzMemoBar&) { SetPrivilegeLevel(memo.Privilege(), 1); },
         {false, false, false}},
        {"text not loaded", [](TQzMemo& memo, TQzMemoBar&) { memo.SetLoadedText(false); }, {true, false, false}},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        auto* memo = NewControl<TQzMemo>(form);
        memo->Lines()->SetText("one\ntwo");
        auto* bar = NewBar<TQzMemoBar>(form);
        bar->SetMemo(memo);
        c.set(*memo, *bar);
        // Brings the bar up to date with the memo, whether or not the change made by the case has
        // already reached it.
        memo->SyncBar();
        EXPECT_EQ(ButtonsEnabled(*bar), c.enabled) << c.why;
        // Each case gets a fresh form, so no setting leaks into the next one. NewForm entered it
        // last in Forms, and the entry is removed so that no pointer to a freed form stays there.
        delete form;
        Forms.pop_back();
    }
}

TEST_F(TextBarTest, TheLocationFollowsTheCaretAndNamesAnUnloadedText) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form);
    memo->Lines()->SetText("one\ntwo");
    auto* bar = NewBar<TQzMemoBar>(form);
    bar->SetMemo(memo);
    Focus(memo);
    memo->SetSelStart(0);
    Press(VK_DOWN);
    Press(VK_RIGHT);
    EXPECT_EQ(Location(*bar), memo->GetLocationText());
    EXPECT_EQ(Location(*bar), "(2) 2:2") << Location(*bar);
    memo->SetLoadedText(false);
    memo->SyncBar();
    EXPECT_EQ(Location(*bar), "(Empty)");
}

TEST_F(TextBarTest, BindingASecondBarUnbindsTheFirstAndFreeingTheControlUnbindsTheBar) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    auto* first = NewBar<TQzRichEditBar>(form);
    auto* second = NewBar<TQzRichEditBar>(form);
    first->SetRichEdit(edit);
    EXPECT_EQ(edit->Bar(), first);
    // A control has one bar at a time, so this binding must also clear the first bar's pointer and
    // put its label back to "Location".
    second->SetRichEdit(edit);
    EXPECT_EQ(first->RichEdit(), nullptr);
    EXPECT_EQ(Location(*first), "Location");
    EXPECT_EQ(edit->Bar(), second);
    // The bar outlives its control here and has to drop the pointer; otherwise its buttons would
    // go on working with a freed object.
    delete edit;
    EXPECT_EQ(second->RichEdit(), nullptr);
    EXPECT_EQ(ButtonsEnabled(*second), (std::vector<bool>{false, false, false, false}));
    auto* memo = NewControl<TQzMemo>(form);
    auto* memoBar = NewBar<TQzMemoBar>(form);
    memoBar->SetMemo(memo);
    delete memoBar;
    EXPECT_EQ(memo->Bar(), nullptr) << "a freed bar is let go of";
}

TEST_F(TextBarTest, ABarTakesTheButtonAndLabelLooksGivenToIt) {
    TForm* form = NewForm();
    auto* bar = NewBar<TQzRichEditBar>(form);
    TQzNavigatorButtons buttons;
    buttons.SetFlat(false);
    buttons.SetStyle(btsImage);
    TQzNavigatorLabels labels;
    labels.SetColText()->SetName("sc40");
    bar->SetButtons(&buttons);
    bar->SetLabels(&labels);
    Settle();
    auto& edit = *dynamic_cast<TQzCustomSpeedButton*>(bar->GetElement(resEdit));
    EXPECT_FALSE(edit.Flat());
    EXPECT_EQ(edit.Style(), btsImage);
    // The name is checked in the bar's own group and then in the label element, since the group
    // could hold the new colour without passing it on.
    EXPECT_EQ(bar->Labels()->SetColText()->Name(), "sc40");
    EXPECT_EQ(dynamic_cast<TQzLabel*>(bar->GetElement(resLocation))->Text()->SetColText()->Name(), "sc40");
}

TEST_F(TextBarTest, HiddenElementsTakeNoRoom) {
    TForm* form = NewForm();
    auto* bar = NewBar<TQzMemoBar>(form);
    // Read while the label still shows, because the first button is expected to move to exactly
    // this left edge once the label is hidden.
    const int locationLeft = bar->GetElement(0)->Left();
    bar->SetElementsShow(TQzMemoBarElementsShow{mesLoadText, mesSaveText, mesClearText});
    Settle();
    EXPECT_FALSE(bar->GetElement(0)->Visible());
    EXPECT_EQ(bar->GetElement(1)->Left(), locationLeft);
}

TEST_F(TextBarTest, ANameWithoutExtensionIsSavedAsTextOrRichText) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form, 20, 40, 200, 60);
    memo->Lines()->SetText("plain words");
    auto* memoBar = NewBar<TQzMemoBar>(form);
    memoBar->SetMemo(memo);
    // The name has no extension, so the ".txt" found below must have been added during the save.
    AnswerFileDialog((Folder / "notes").string());
    ClickElement(*memoBar, mesSaveText);
    EXPECT_EQ(ReadFile((Folder / "notes.txt").string()), "plain words");

    auto* edit = NewControl<TQzRichEdit>(form, 20, 150, 200, 60);
    edit->Lines()->SetText("rich words");
    // The style applies to the selection, so all the text is selected first for bold to reach its
    // existing characters.
    edit->SelectAll();
    edit->SelAttributes()->SetStyle(TFontStyles{fsBold});
    auto* richBar = NewBar<TQzRichEditBar>(form);
    // Moves the bar from the place NewBar gave it, where the memo bar already stands. It then
    // fills rows 120 to 145, between the memo, which ends at 100, and the edit, which starts at
    // 150.
    richBar->SetBounds(20, 120, 200, 26);
    richBar->SetRichEdit(edit);
    Settle();
    AnswerFileDialog((Folder / "letter").string());
    ClickElement(*richBar, resSaveText);
    ASSERT_TRUE(std::filesystem::exists(Folder / "letter.rtf"));
    // The file is read back as a document instead of being compared as text, so the check depends
    // on the words and the bold style and not on how the markup is written.
    const TRichDocument read = ReadRichText(ReadFile((Folder / "letter.rtf").string()));
    EXPECT_EQ(read.Text(), U"rich words");
    EXPECT_TRUE(read.CharFormatAt(0).Style.Contains(fsBold));
}

TEST_F(TextBarTest, OnlyTheMemoBarsClearStartsAnEdit) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form, 20, 40, 200, 60);
    memo->Lines()->SetText("memo text");
    int memoStarts = 0;
    memo->OnStartEdit = [&](TObject*) { ++memoStarts; };
    auto* memoBar = NewBar<TQzMemoBar>(form);
    memoBar->SetMemo(memo);
    auto* edit = NewControl<TQzRichEdit>(form, 20, 150, 200, 60);
    edit->Lines()->SetText("rich text");
    int richStarts = 0;
    edit->OnStartEdit = [&](TObject*) { ++richStarts; };
    auto* richBar = NewBar<TQzRichEditBar>(form);
    richBar->SetBounds(20, 120, 200, 26);
    richBar->SetRichEdit(edit);
    Settle();

    // Cancel comes first, on the same memo, so that the count at the end also shows that a refused
    // clear starts no edit.
    Answer = bkiCancel;
    ClickElement(*memoBar, mesClearText);
    EXPECT_EQ(memo->Lines()->Text(), "memo text") << "Cancel keeps the text";
    Answer = bkiOK;
    ClickElement(*memoBar, mesClearText);
    ClickElement(*richBar, resClearText);
    // The three questions come from the cancelled memo clear, the confirmed one and the rich-edit
    // clear, which is answered by the OK still set.
    ASSERT_EQ(Questions.size(), 3u);
    for (const TQzMessageBoxRequest& question : Questions)
        EXPECT_EQ(question.Text, "The text will be erased. Do you want to continue?");
    EXPECT_EQ(memo->Lines()->Count(), 0);
    EXPECT_EQ(edit->Lines()->Count(), 0);
    EXPECT_EQ(memoStarts, 1);
    // The rich edit was emptied just as the memo was, yet its start event must not have fired.
    EXPECT_EQ(richStarts, 0);
}
