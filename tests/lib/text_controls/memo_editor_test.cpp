// The memo editor: a copy of the memo's text written back unless the user
// cancels it, and only where the memo may be changed.
#include "lib/text_controls/memo_editor.h"
#include "lib/controls/button.h"
#include "lib/text_controls/memo.h"
#include "tests/lib/text_controls/text_fixture.h"

// Drives an editor that is open while the popup action runs. A test first registers with
// WhenEditorUp what to do, then starts the action; the callback types and closes the editor. What
// it saw is kept in the Seen fields and checked once the action has returned.
class MemoEditorTest : public TextControlTest {
protected:
    // Once the editor is up: `typed` goes into its memo, then `finish` runs.
    void WhenEditorUp(const String& typed, std::function<void(TFrMemoE&)> finish) {
        // Captured by copy, because the callback runs after this method has returned and its
        // parameters may be gone.
        WhenActive<TFrMemoE>([this, typed, finish](TFrMemoE& editor) {
            Seen = &editor;
            SeenReadOnly = editor.InnerMemo()->TCustomEdit::ReadOnly();
            // Taken before any typing, so it is the text the editor was opened with.
            SeenText = editor.InnerMemo()->Lines()->Text();
            editor.InnerMemo()->SetFocus();
            // Puts the caret behind the text, so "+typed" gives "start+typed" and does not land in
            // front.
            editor.InnerMemo()->SetSelStart(int(editor.InnerMemo()->Lines()->Text().size()));
            Display->TypeText(typed);
            finish(editor);
        });
    }
    void ClickButton(TControl& button) {
        // Aims at the middle of the button in screen coordinates, so the click arrives through the
        // display like a user's.
        const TPoint at = button.ClientToScreen(TPoint{button.Width() / 2, button.Height() / 2});
        Display->MouseMove(at.X, at.Y);
        Display->MouseDown();
        Display->MouseUp();
    }
    void PressEscape() {
        Display->KeyDown(VK_ESCAPE);
        Display->KeyUp(VK_ESCAPE);
    }

    TFrMemoE* Seen = nullptr;
    bool SeenReadOnly = false;
    String SeenText;
    // Starts as true so that the check for false passes only if the callback has run.
    bool SeenEditorEntry = true;
    String SeenCaption;
};

// Typed text is lost only by the Cancel button: Escape and OK write it back.
TEST_F(MemoEditorTest, OnlyCancelDropsTheTypedText) {
    struct TCase {
        const char* way;
        std::function<void(TFrMemoE&)> close;
        bool written;
    };
    const TCase cases[] = {
        {"Cancel", [this](TFrMemoE& editor) { ClickButton(*editor.CancelButton()); }, false},
        {"Escape", [this](TFrMemoE&) { PressEscape(); }, true},
        {"OK", [this](TFrMemoE& editor) { ClickButton(*editor.OkButton()); }, true},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        auto* memo = NewControl<TQzMemo>(form);
        memo->Lines()->SetText("start");
        int starts = 0;
        memo->OnStartEdit = [&](TObject*) { ++starts; };
        // Has to be registered before the action opens the editor, or nothing would type into it
        // and close it.
        WhenEditorUp("+typed", c.close);
        memo->RunPopupAction(39);
        EXPECT_EQ(SeenText, "start") << c.way;
        EXPECT_FALSE(SeenReadOnly) << c.way;
        EXPECT_EQ(memo->Lines()->Text(), c.written ? "start+typed" : "start") << c.way;
        // Writing back opens exactly one edit cycle and leaves it open; Cancel must not start one
        // at all.
        EXPECT_EQ(starts, c.written ? 1 : 0) << c.way;
        EXPECT_EQ(memo->IsEditing(), c.written) << c.way;
        delete form;
        // Drops the deleted form's entry, so the list keeps no pointer to it.
        Forms.pop_back();
    }
}

TEST_F(MemoEditorTest, AMemoTheUserMayNotChangeOpensAReadOnlyCopyAndTakesNothingBack) {
    struct TCase {
        const char* why;
        std::function<void(TQzMemo&)> lock;
    };
    const TCase cases[] = {
        {"privilege level 1", [this](TQzMemo& memo) { SetPrivilegeLevel(memo.Privilege(), 1); }},
        {"OnCanModify", [](TQzMemo& memo) { memo.OnCanModify = [](TObject*, bool& can) { can = false; }; }},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        auto* memo = NewControl<TQzMemo>(form);
        memo->Lines()->SetText("kept");
        c.lock(*memo);
        // Closes with OK, a way that writes back for an unlocked memo, so the kept text is due to
        // the lock alone.
        WhenEditorUp("more", [this](TFrMemoE& editor) { ClickButton(*editor.OkButton()); });
        memo->RunPopupAction(108);
        EXPECT_TRUE(SeenReadOnly) << c.why;
        EXPECT_EQ(memo->Lines()->Text(), "kept") << c.why;
        delete form;
        Forms.pop_back();
    }
}

TEST_F(MemoEditorTest, TheCopyOffersNoEditorAndWithoutAMemoShowsASample) {
    auto* editor = new TFrMemoE(nullptr);
    Forms.push_back(editor);
    // With no memo given there is nothing to copy or write back; Escape only ends the editor so
    // that Edit returns.
    WhenActive<TFrMemoE>([this](TFrMemoE& shown) {
        SeenText = shown.InnerMemo()->Lines()->Text();
        SeenEditorEntry = shown.InnerMemo()->EditorEntry();
        SeenCaption = shown.Caption();
        PressEscape();
    });
    editor->Edit("Memo Editor", nullptr);
    EXPECT_EQ(SeenText, "Text Example");
    EXPECT_EQ(SeenCaption, "Memo Editor");
    EXPECT_FALSE(SeenEditorEntry);
}
