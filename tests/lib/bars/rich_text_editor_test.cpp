// The rich-text editor: its tools format a copy of the rich edit's content,
// save it as rich text, and OK writes the copy back only where the rich edit
// may be changed.
#include "lib/bars/rich_text_editor.h"

#include <cups/cups.h>

#include <fstream>
#include <memory>
#include <string>

#include "lib/application/form_companion.h"
#include "lib/bars/colour_palette.h"
#include "lib/bars/rich_edit_bar.h"
#include "lib/bars/status_bar.h"
#include "lib/controls/button.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit_button_down.h"
#include "lib/groups/config_dialogs.h"
#include "lib/groups/config_groups.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/lists/combo_box.h"
#include "lib/text_controls/rich_edit.h"
#include "lib/text_controls/text_popup.h"
#include "platform/controls/core/timer.h"
#include "platform/controls/dialogs/print_dialog_form.h"
#include "platform/controls/printing/printer.h"
#include "platform/controls/rich/rtf_reader.h"
#include "support/print_server.h"
#include "tests/lib/text_controls/text_fixture.h"

// Drives the editor with simulated mouse and keyboard input and checks what reaches the rich edit,
// the saved files, the status bar and the printer. Edit is modal and blocks, so a test hands its
// steps to RunEditor, which runs them from a timer inside that loop. The steps have to close the
// editor themselves, by OK, Cancel or Escape, or Edit does not return. What was written back is
// checked on the rich edit once RunEditor is done. Answers to questions and file dialogs are set
// before the input that raises them.
class RichTextEditorTest : public TextControlTest {
protected:
    void ClickAt(TControl& control, TPoint point) {
        // The point is in the control's client coordinates, while the display's pointer is moved
        // in screen coordinates.
        const TPoint at = control.ClientToScreen(point);
        Display->MouseMove(at.X, at.Y);
        Display->MouseDown();
        Display->MouseUp();
        Settle();
    }
    // A third of the way across lands on the main part of a button that also has a drop part at
    // its right edge; that part is reached with ClickAt near the full width.
    void Click(TControl& control) { ClickAt(control, TPoint{control.Width() / 3, control.Height() / 2}); }
    void ClickTool(TFrRichEditE& editor, TQzRichEditorOption option) { Click(*editor.Tool(option)); }
    // The option must name a tool that is a speed button. For the font and size combo boxes the
    // cast gives null, so the tests cast those to TQzComboBox themselves.
    static TQzCustomSpeedButton& ToolButton(TFrRichEditE& editor, TQzRichEditorOption option) {
        return *dynamic_cast<TQzCustomSpeedButton*>(editor.Tool(option));
    }
    void Select(TFrRichEditE& editor, int start, int length) {
        // The length counts from the start, so the start goes first: 6 and 5 select "world" in
        // "Hello world". A length of 0 just places the caret.
        editor.InnerRichEdit()->SetSelStart(start);
        editor.InnerRichEdit()->SetSelLength(length);
        Settle();
    }
    // Runs the editor on `edit` and `steps` once it is up; the result of Edit.
    bool RunEditor(TQzCustomRichEdit* edit, bool syncReadOnly, std::function<void(TFrRichEditE&)> steps) {
        // The editor has no owner and dies when this method returns, so steps must not keep
        // pointers to it or its tools for later checks.
        const std::unique_ptr<TFrRichEditE> editor(new TFrRichEditE(nullptr));
        // Without this flag a test whose steps were never reached would pass with none of its
        // inner checks made.
        bool ran = false;
        // The steps run from the editor's modal loop, as a user's input would:
        // the editor is activated while it is being shown, before that loop.
        WhenActive<TFrRichEditE>([&](TFrRichEditE& shown) {
            // The timer is owned by the editor, so it goes away with it and needs no delete here.
            auto* start = new TTimer(&shown);
            start->SetInterval(1);
            // The pointer is captured by value because the local variable is gone by the time the
            // timer fires. The references to ran and steps stay good, since RunEditor is still
            // waiting in Edit.
            start->OnTimer = [&, start](TObject*) {
                // Switched off before the steps run: they process events themselves, and a timer
                // still ticking every millisecond could start them a second time from within.
                start->SetEnabled(false);
                Settle();
                ran = true;
                steps(shown);
            };
            start->SetEnabled(true);
        });
        // Blocks until the steps have closed the editor; the result tells whether the copy was
        // written back to the rich edit.
        const bool written = editor->Edit("Letter", edit, syncReadOnly);
        EXPECT_TRUE(ran);
        return written;
    }
    void TypeIntoCopy(TFrRichEditE& editor, const String& text) {
        editor.InnerRichEdit()->SetFocus();
        editor.InnerRichEdit()->SelectAll();
        // With everything selected, the selection's length is the length of the text, so this puts
        // the caret at the end and typing appends: "kept" gives 4, and " more" makes it "kept
        // more".
        editor.InnerRichEdit()->SetSelStart(editor.InnerRichEdit()->SelLength());
        Type(text);
    }
};

TEST_F(RichTextEditorTest, FormattingCommandsReachTheSavedFileAndTheControl) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->Lines()->SetText("Hello world");
    // Given without an extension on purpose, as Save as is expected to add ".rtf" itself.
    const String saved = (Folder / "letter").string();
    const bool written = RunEditor(edit, false, [&](TFrRichEditE& editor) {
        Select(editor, 0, 5);
        ClickTool(editor, repBtnBold);
        ClickTool(editor, repBtnUnderline);
        Select(editor, 6, 5);
        ClickTool(editor, repBtnItalic);
        // The palette drops down from the button's drop part; red is the tenth colour.
        auto* pick = new TTimer(&editor);
        pick->SetInterval(1);
        // Ticks until the font colour palette is the top palette form, since it does not exist yet
        // when the timer is set up.
        pick->OnTimer = [&, pick](TObject*) {
            if (auto* palette = dynamic_cast<TFrToolFontColor*>(TopPaletteForm())) {
                // Stopped before the click, so that a later tick cannot choose a colour again.
                pick->SetEnabled(false);
                Click(*palette->ColourButton(9));
            }
        };
        // Has to be running before the click below, which opens the palette that the timer waits
        // for.
        pick->SetEnabled(true);
        TControl& colour = *editor.Tool(repBtnFontColor);
        // Four pixels in from the right edge hits the drop part; Click would hit the main part of
        // the button instead.
        ClickAt(colour, TPoint{colour.Width() - 4, colour.Height() / 2});
        ClickTool(editor, repBtnAlignCenter);
        ClickTool(editor, repBtnBullets);
        EXPECT_TRUE(editor.WaitingToUpdate());
        // The answer is laid ready first, because the click on the next line is what brings up the
        // file dialog.
        AnswerFileDialog(saved);
        ClickTool(editor, repBtnSaveAs);
        EXPECT_EQ(editor.FileName(), saved + ".rtf");
        EXPECT_EQ(editor.CurrentColor(), clRed);
        Click(*editor.OkButton());
    });
    EXPECT_TRUE(written);

    const TRichDocument file = ReadRichText(ReadFile(saved + ".rtf"));
    // The same checks run on the file and on the control, as saving and writing back are separate
    // ways out of the copy and either could lose a format.
    for (const TRichDocument* document : {&file, &edit->Document()}) {
        EXPECT_EQ(document->Text(), U"Hello world");
        EXPECT_EQ(document->CharFormatAt(0).Style, (TFontStyles{fsBold, fsUnderline}));
        EXPECT_EQ(document->CharFormatAt(6).Style, TFontStyles{fsItalic});
        EXPECT_EQ(document->CharFormatAt(6).Color, clRed);
        // Red was picked while "world" was selected, so "Hello" has to keep its black.
        EXPECT_EQ(document->CharFormatAt(0).Color, clBlack);
        // Alignment and bullets belong to the paragraph, so they hold for the whole line although
        // just "world" was selected.
        EXPECT_EQ(document->ParaFormat(0).Alignment, taCenter);
        EXPECT_EQ(document->ParaFormat(0).Numbering, nsBullet);
    }
    EXPECT_TRUE(edit->IsEditing() || edit->IsModified());
}

TEST_F(RichTextEditorTest, TheToolsShowTheSelectionsFormat) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    // RTF gives font sizes in half points, so fs28 is the 14 expected in the size box. The text
    // reads "plain bold", with bold from position 6 on, and qr aligns the paragraph to the right.
    edit->LoadRichText("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\qr\\f0\\fs28 plain {\\b bold}\\par}");
    RunEditor(edit, false, [&](TFrRichEditE& editor) {
        // A bare caret inside "bold" is enough: the tools follow the format at the caret, with no
        // selection needed.
        Select(editor, 7, 0);
        EXPECT_TRUE(ToolButton(editor, repBtnBold).Down());
        EXPECT_TRUE(ToolButton(editor, repBtnAlignRight).Down());
        EXPECT_FALSE(ToolButton(editor, repBtnAlignLeft).Down());
        auto* size = dynamic_cast<TQzComboBox*>(editor.Tool(repComboFontSize));
        EXPECT_EQ(size->Value().AsString(), "14");
        Select(editor, 1, 0);
        EXPECT_FALSE(ToolButton(editor, repBtnBold).Down());
        EXPECT_FALSE(editor.WaitingToUpdate()) << "looking is no edit";
        Click(*editor.OkButton());
    });
}

// The rich-edit window's own formatting keys work on the copy as the tools
// do: they format the selection, show on the tools, and OK writes them back.
TEST_F(RichTextEditorTest, FormattingKeysFormatTheCopyAndShowOnTheTools) {
    // Each case gives both a style and an alignment, so a key is also checked for what it must
    // leave alone: Ctrl+B sets bold and keeps the paragraph left-aligned, Ctrl+E centres it and
    // adds no style.
    struct TCase {
        Word key;
        TQzRichEditorOption tool;
        TFontStyles style;
        TAlignment alignment;
    };
    const TCase cases[] = {
        {'B', repBtnBold, TFontStyles{fsBold}, taLeftJustify},
        {'I', repBtnItalic, TFontStyles{fsItalic}, taLeftJustify},
        {'U', repBtnUnderline, TFontStyles{fsUnderline}, taLeftJustify},
        {'E', repBtnAlignCenter, TFontStyles{}, taCenter},
        {'R', repBtnAlignRight, TFontStyles{}, taRightJustify},
    };
    for (const TCase& c : cases) {
        const String key(1, char(c.key));
        TForm* form = NewForm();
        auto* edit = NewControl<TQzRichEdit>(form);
        edit->Lines()->SetText("Hello world");
        const bool written = RunEditor(edit, false, [&](TFrRichEditE& editor) {
            // The key goes to whichever control has the focus, so the copy must have it before the
            // shortcut is pressed.
            editor.InnerRichEdit()->SetFocus();
            Select(editor, 0, 5);
            PressWith(VK_CONTROL, c.key);
            EXPECT_EQ(editor.InnerRichEdit()->Text(), "Hello world") << "Ctrl+" << key << " types nothing";
            EXPECT_TRUE(ToolButton(editor, c.tool).Down()) << "Ctrl+" << key;
            EXPECT_TRUE(editor.WaitingToUpdate()) << "Ctrl+" << key;
            Click(*editor.OkButton());
        });
        EXPECT_TRUE(written) << "Ctrl+" << key;
        EXPECT_EQ(edit->Document().CharFormatAt(0).Style, c.style) << "Ctrl+" << key;
        EXPECT_EQ(edit->Document().CharFormatAt(6).Style, TFontStyles{}) << "Ctrl+" << key << ": only the selection";
        EXPECT_EQ(edit->Document().ParaFormat(0).Alignment, c.alignment) << "Ctrl+" << key;
    }
}

// Pressed again on a selection that has it all through, Ctrl+B takes bold away.
TEST_F(RichTextEditorTest, CtrlBTakesBoldAwayFromABoldSelection) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    // The text is "bold x": bold at 0 to 3, a plain space at 4 and an italic x at 5.
    edit->LoadRichText("{\\rtf1\\pard {\\b bold} {\\i x}\\par}");
    RunEditor(edit, false, [&](TFrRichEditE& editor) {
        editor.InnerRichEdit()->SetFocus();
        Select(editor, 0, 4);
        PressWith(VK_CONTROL, 'B');
        EXPECT_FALSE(ToolButton(editor, repBtnBold).Down());
        // Six characters reach as far as the italic x, so setting bold over the range has to add
        // to the styles already there and not replace them.
        Select(editor, 0, 6);
        PressWith(VK_CONTROL, 'B');
        EXPECT_TRUE(ToolButton(editor, repBtnBold).Down()) << "a mixed selection becomes bold";
        const TRichDocument& copy = editor.InnerRichEdit()->Document();
        EXPECT_EQ(copy.CharFormatAt(5).Style, (TFontStyles{fsBold, fsItalic})) << "italic stays";
        Click(*editor.OkButton());
    });
}

// The font box names the family the text is drawn with, one of its own
// list: a classic face name stands for the family the font map gives it.
TEST_F(RichTextEditorTest, TheFontBoxNamesTheFamilyTheTextIsDrawnWith) {
    struct TCase {
        int at;
        const char* family;
    };
    // The text is "sans serif mono", so the caret positions 1, 7 and 14 each fall inside a
    // different word and thus a different font.
    const TCase cases[] = {{1, "Liberation Sans"}, {7, "Liberation Serif"}, {14, "Liberation Mono"}};
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->LoadRichText(
        "{\\rtf1{\\fonttbl{\\f0 MS Sans Serif;}{\\f1 Times New Roman;}{\\f2 Courier New;}}"
        "\\pard\\f0 sans {\\f1 serif} {\\f2 mono}\\par}");
    RunEditor(edit, false, [&](TFrRichEditE& editor) {
        auto* fonts = dynamic_cast<TQzComboBox*>(editor.Tool(repComboFont));
        for (const TCase& c : cases) {
            Select(editor, c.at, 0);
            EXPECT_EQ(fonts->Value().AsString(), c.family) << "at " << c.at;
            // A name shown in the box but absent from its list could not be chosen again, so both
            // are checked.
            EXPECT_NE(fonts->Items()->FindByValue(c.family), nullptr) << c.family << " is in the list";
        }
        Click(*editor.CancelButton());
    });
}

TEST_F(RichTextEditorTest, ATypedFontSizeSizesTheSelectionAndAWrongOneChangesNothing) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->Lines()->SetText("size me");
    RunEditor(edit, false, [&](TFrRichEditE& editor) {
        auto* size = dynamic_cast<TQzComboBox*>(editor.Tool(repComboFontSize));
        // Position 5 is the "m" of "me", outside the four selected characters; its size is noted
        // to show that the rest of the text is left alone.
        const int untouched = editor.InnerRichEdit()->Document().CharFormatAt(5).Size;
        // The order matters: "18" sets the size, then "big" must leave that 18 standing. The other
        // way round, a wrong entry that reset the size would go unseen.
        for (const char* typed : {"18", "big"}) {
            Select(editor, 0, 4);
            Focus(size);
            // Selects the size shown in the box so that the typed text replaces it and is not
            // added to it.
            PressWith(VK_CONTROL, 'A');
            Type(typed);
            Press(VK_RETURN);
        }
        EXPECT_EQ(editor.InnerRichEdit()->Document().CharFormatAt(0).Size, 18);
        EXPECT_EQ(editor.InnerRichEdit()->Document().CharFormatAt(5).Size, untouched);
        // The message part is evaluated just when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(Errors.empty()) << Errors.front();
        Click(*editor.OkButton());
    });
    EXPECT_EQ(edit->Document().CharFormatAt(0).Size, 18);
}

TEST_F(RichTextEditorTest, OkWritesBackOnlyWhereTheControlMayBeChanged) {
    struct TCase {
        // The lock is put on the rich edit before the editor opens. The two last flags are what is
        // expected: whether the copy refuses edits, and whether Edit reports a write.
        const char* why;
        bool syncReadOnly;
        std::function<void(TQzRichEdit&)> lock;
        bool copyReadOnly;
        bool written;
    };
    const TCase cases[] = {
        {"editable", false, [](TQzRichEdit&) {}, false, true},
        // Its own read-only flag is lifted for the write and restored.
        {"read-only, not synchronised", false, [](TQzRichEdit& edit) { edit.SetReadOnly(true); }, false, true},
        // Edits that could not go back cannot be made.
        {"disabled, not synchronised", false, [](TQzRichEdit& edit) { edit.SetEnabled(false); }, true, false},
        {"privilege level 1, not synchronised", false,
         [this](TQzRichEdit& edit) { SetPrivilegeLevel(edit.Privilege(), 1); }, true, false},
        {"refused by OnCanModify, not synchronised", false,
         [](TQzRichEdit& edit) { edit.OnCanModify = [](TObject*, bool& canModify) { canModify = false; }; }, true,
         false},
        {"read-only, synchronised", true, [](TQzRichEdit& edit) { edit.SetReadOnly(true); }, true, false},
        {"privilege level 1, synchronised", true, [this](TQzRichEdit& edit) { SetPrivilegeLevel(edit.Privilege(), 1); },
         true, false},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        auto* edit = NewControl<TQzRichEdit>(form);
        edit->Lines()->SetText("kept");
        c.lock(*edit);
        // Read after the lock is applied, so the check at the end compares with the locked state
        // and shows that a write puts the flag back.
        const bool readOnlyBefore = edit->ReadOnly();
        bool copyReadOnly = false;
        const bool written = RunEditor(edit, c.syncReadOnly, [&](TFrRichEditE& editor) {
            copyReadOnly = editor.InnerRichEdit()->IsEffectivelyReadOnly();
            // Typed even where the copy is read-only: there the keys must have no effect and the
            // control must still hold "kept".
            TypeIntoCopy(editor, " more");
            Click(*editor.OkButton());
        });
        EXPECT_EQ(copyReadOnly, c.copyReadOnly) << c.why;
        EXPECT_EQ(written, c.written) << c.why;
        EXPECT_EQ(edit->Lines()->Text(), c.written ? "kept more" : "kept") << c.why;
        EXPECT_EQ(edit->ReadOnly(), readOnlyBefore) << c.why;
        delete form;
        // The deleted form's entry is taken off the list as well, so that no dangling pointer
        // stays behind for the next round or the clean-up.
        Forms.pop_back();
    }
}

TEST_F(RichTextEditorTest, AReadOnlyCopyStillSavesPrintsSearchesAndCopies) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->Lines()->SetText("kept");
    edit->SetReadOnly(true);
    // Synchronising is on, so the rich edit's read-only flag carries over to the copy; without it
    // the copy would be editable.
    RunEditor(edit, true, [&](TFrRichEditE& editor) {
        for (TQzRichEditorOption option : {repBtnSaveAs, repBtnPrint, repBtnSearch})
            EXPECT_TRUE(ToolButton(editor, option).Enabled()) << option;
        for (TQzRichEditorOption option : {repBtnNew, repBtnOpen, repBtnBold, repBtnBullets, repBtnFontColor})
            EXPECT_FALSE(ToolButton(editor, option).Enabled()) << option;
        EXPECT_FALSE(editor.Tool(repComboFont)->Enabled());
        // Something is selected first, so that Cut being disabled comes from the read-only copy
        // and not from an empty selection.
        Select(editor, 0, 4);
        EXPECT_TRUE(ToolButton(editor, repBtnCopy).Enabled());
        EXPECT_FALSE(ToolButton(editor, repBtnCut).Enabled());
        Click(*editor.CancelButton());
    });
    EXPECT_TRUE(Questions.empty()) << "nothing to lose in a read-only copy";
}

TEST_F(RichTextEditorTest, AnEmptiedCopyClearsTheControlAndAnUntouchedOneLeavesIt) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->Lines()->SetText("to go");
    int starts = 0;
    // Counts over both runs below: OK on an untouched copy must not even start an edit, and the
    // emptied copy must start exactly one.
    edit->OnStartEdit = [&](TObject*) { ++starts; };
    EXPECT_FALSE(RunEditor(edit, false, [&](TFrRichEditE& editor) { Click(*editor.OkButton()); }));
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(edit->Lines()->Text(), "to go");

    EXPECT_TRUE(RunEditor(edit, false, [&](TFrRichEditE& editor) {
        editor.InnerRichEdit()->SetFocus();
        editor.InnerRichEdit()->SelectAll();
        // An empty text is still a change, so OK has to write it back and not take it for nothing
        // to write.
        Press(VK_DELETE);
        Click(*editor.OkButton());
    }));
    EXPECT_EQ(edit->Lines()->Count(), 0);
    EXPECT_EQ(starts, 1);
}

TEST_F(RichTextEditorTest, LeavingAnEditedCopyAsksFirst) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->Lines()->SetText("first");
    // Answers the question raised by the first Escape; the timer below changes it before the
    // second.
    Answer = bkiNo;
    bool stillOpen = false;
    RunEditor(edit, false, [&](TFrRichEditE& editor) {
        TypeIntoCopy(editor, " draft");
        Press(VK_ESCAPE);
        // Once No has been answered, the editor is still there to leave with Yes.
        auto* again = new TTimer(&editor);
        again->SetInterval(1);
        // The timer fires after the steps have returned, so its pointer is captured by value; the
        // local variable no longer exists then.
        again->OnTimer = [&, again](TObject*) {
            again->SetEnabled(false);
            // Exactly one question so far shows that the first Escape did ask, and that No was
            // what kept the editor open.
            stillOpen = editor.Visible() && Questions.size() == 1;
            Answer = bkiYes;
            Press(VK_ESCAPE);
        };
        again->SetEnabled(true);
    });
    EXPECT_TRUE(stillOpen) << "No keeps the editor open";
    ASSERT_EQ(Questions.size(), 2u);
    EXPECT_EQ(Questions[0].Text, "Do you want cancel the modifications?");
    EXPECT_EQ(edit->Lines()->Text(), "first");
}

TEST_F(RichTextEditorTest, SaveAfterNewAsksForANameAndUnsavedChangesAreOfferedToBeSaved) {
    // With no rich edit to copy from, the editor starts on its sample text under the name
    // "Document".
    RunEditor(nullptr, false, [&](TFrRichEditE& editor) {
        EXPECT_EQ(editor.InnerRichEdit()->Lines()->Text(), "Text Example");
        EXPECT_EQ(editor.Caption(), "Letter - Document");
        TypeIntoCopy(editor, "!");
        // Cancel to the question stops New: the text stays.
        Answer = bkiCancel;
        ClickTool(editor, repBtnNew);
        EXPECT_EQ(editor.InnerRichEdit()->Lines()->Text(), "Text Example!");
        ASSERT_EQ(Questions.size(), 1u);
        EXPECT_EQ(Questions[0].Text, "Do you want to record changes of Document?");
        // Yes saves first, and a document without a name goes through Save as.
        Answer = bkiYes;
        AnswerFileDialog((Folder / "first").string());
        ClickTool(editor, repBtnNew);
        EXPECT_EQ(editor.InnerRichEdit()->Lines()->Count(), 0);
        // New goes back to the default name, even though the old text has just been saved as
        // first.rtf.
        EXPECT_EQ(editor.FileName(), "Document");
        Click(*editor.CancelButton());
    });
    EXPECT_EQ(ReadRichText(ReadFile((Folder / "first.rtf").string())).Text(), U"Text Example!");
}

TEST_F(RichTextEditorTest, OpeningAFileCountsAsAnEditAndReachesTheControl) {
    const String path = WriteFile("opened.rtf", "{\\rtf1 {\\b from file}\\par}");
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->Lines()->SetText("before");
    EXPECT_TRUE(RunEditor(edit, false, [&](TFrRichEditE& editor) {
        AnswerFileDialog(path);
        ClickTool(editor, repBtnOpen);
        EXPECT_EQ(editor.Caption(), "Letter - opened.rtf");
        // Nothing was typed, so a successful write here shows that opening a file alone marks the
        // copy as changed.
        Click(*editor.OkButton());
    }));
    EXPECT_EQ(edit->Document().Text(), U"from file");
    EXPECT_TRUE(edit->Document().CharFormatAt(0).Style.Contains(fsBold));
}

TEST_F(RichTextEditorTest, TheStatusBarShowsTheCaretAndWhetherTheCopyIsUnsavedOrWaits) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->Lines()->SetText("abc");
    // Cancel at the end leaves a copy that still waits to be written back, and a Yes lets the
    // editor close if it asks.
    Answer = bkiYes;
    RunEditor(edit, false, [&](TFrRichEditE& editor) {
        TQzStatusBarPanels& panels = *editor.StatusBar()->Panels();
        // Reads the panels afresh at each call. Panel 0 shows the caret's place, 2 whether the
        // copy is unsaved and 3 whether it waits to go back to the control.
        auto shown = [&] {
            std::vector<String> texts;
            for (int index = 0; index < panels.Count(); ++index) texts.push_back(panels.Items(index)->DisplayText());
            return texts;
        };
        EXPECT_EQ(shown()[2], "");
        EXPECT_EQ(shown()[3], "");
        TypeIntoCopy(editor, "d");
        EXPECT_EQ(shown()[0], editor.InnerRichEdit()->GetLocationText());
        EXPECT_EQ(shown()[2], "Modified");
        EXPECT_EQ(shown()[3], "Waiting to update");
        AnswerFileDialog((Folder / "kept").string());
        // Saving clears one mark and not the other: a file on disk does not bring the rich edit up
        // to date.
        ClickTool(editor, repBtnSaveAs);
        EXPECT_EQ(shown()[2], "") << "saved to a file";
        EXPECT_EQ(shown()[3], "Waiting to update") << "not yet written back";
        Click(*editor.CancelButton());
    });
}

// The application's rich-edit look reaches the editor's tool buttons and
// combo boxes, not only its panels.
TEST_F(RichTextEditorTest, TheToolsTakeTheApplicationsButtonsAndEditsLook) {
    // Set before the editor is created. RunEditor gets no rich edit, so the look checked below
    // cannot come from a control.
    TQzCfgRichEdit* look = QzApplication->CfgRichEdit();
    look->Buttons()->SetFlat(true);
    look->Buttons()->SetBorderStyle(bosSingle);
    // Despite its prefix, SetBackGround() called without arguments returns the background
    // reference, whose name is then set. The names here are there to be compared and tell the
    // three references of the edits apart.
    look->Buttons()->SetBackGround()->SetName("Tools");
    look->Edits()->SetBorderStyle(ebsLine);
    look->Edits()->SetColBox()->SetName("Frames");
    look->Edits()->SetColSelBox()->SetName("Focus");
    look->Edits()->SetBackGround()->SetName("Fields");
    RunEditor(nullptr, false, [&](TFrRichEditE& editor) {
        for (const TQzRichEditorOption option : {repBtnNew, repBtnBold, repBtnFontColor}) {
            TQzCustomSpeedButton& button = ToolButton(editor, option);
            EXPECT_TRUE(button.Flat()) << option;
            EXPECT_EQ(button.Shape()->BorderStyle(), bosSingle) << option;
            EXPECT_EQ(button.Shape()->Brush()->SetBackGround()->Name(), "Tools") << option;
        }
        for (const TQzRichEditorOption option : {repComboFont, repComboFontSize}) {
            auto* combo = dynamic_cast<TQzComboBox*>(editor.Tool(option));
            ASSERT_NE(combo, nullptr) << option;
            EXPECT_EQ(combo->BorderStyle(), ebsLine) << option;
            EXPECT_EQ(combo->SetColBox()->Name(), "Frames") << option;
            EXPECT_EQ(combo->SetColSelBox()->Name(), "Focus") << option;
            EXPECT_EQ(combo->SetBackGround()->Name(), "Fields") << option;
            // The combo's drop button takes its background from the buttons' look, not from the
            // edits' look that the rest of the combo follows.
            EXPECT_EQ(combo->ButtonDown()->SetBackGround()->Name(), "Tools") << option;
        }
        Click(*editor.CancelButton());
    });
}

// The font combo shows the chosen face's picture in its edit; the size
// combo's arrow comes from the program's own pictures; both lists drop
// down with a bevel under them.
TEST_F(RichTextEditorTest, TheFontAndSizeCombosTakeTheirOwnPicturesAndBevel) {
    // Each case tells whether the edit part shows a picture and which package the drop button's
    // arrow comes from.
    struct TCase {
        TQzRichEditorOption option;
        bool editImage;
        const char* arrowPackage;
    };
    // An empty package name is the library's own arrow.
    const TCase cases[] = {{repComboFont, true, ""}, {repComboFontSize, false, "User"}};
    RunEditor(nullptr, false, [&](TFrRichEditE& editor) {
        for (const TCase& c : cases) {
            auto* combo = dynamic_cast<TQzComboBox*>(editor.Tool(c.option));
            ASSERT_NE(combo, nullptr) << c.option;
            EXPECT_EQ(combo->Image()->Visible(), c.editImage) << c.option;
            EXPECT_EQ(combo->ButtonDown()->Image()->Image()->PkgName(), c.arrowPackage) << c.option;
            EXPECT_EQ(combo->DownList()->BevelOuter(), bes3DBottom) << c.option;
        }
        Click(*editor.CancelButton());
    });
}

TEST_F(RichTextEditorTest, HiddenToolsTakeNoRoom) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->SetEditorOptions(TQzRichEditorOptions{repBtnNew, repBtnPrint, repBtnBold, repBtnBullets});
    RunEditor(edit, false, [&](TFrRichEditE& editor) {
        EXPECT_EQ(editor.Tool(repBtnNew)->Left(), 8);
        // Print follows New directly at 8 + 26 + 16 = 50; a hidden tool that still took room would
        // push it further right. Bullets likewise follows Bold at 4 + 26 + 5 = 35.
        EXPECT_EQ(editor.Tool(repBtnPrint)->Left(), 8 + 26 + 16);
        EXPECT_EQ(editor.Tool(repBtnBold)->Left(), 4);
        EXPECT_EQ(editor.Tool(repBtnBullets)->Left(), 4 + 26 + 5);
        EXPECT_FALSE(editor.Tool(repBtnOpen)->Visible());
        EXPECT_FALSE(editor.Tool(repComboFont)->Visible());
        // The OK button is not among the options set above and stays visible whatever they leave
        // out.
        EXPECT_TRUE(editor.OkButton()->Visible());
        Click(*editor.CancelButton());
    });
}

TEST_F(RichTextEditorTest, TheEditorEntryAndTheBarsEditButtonOpenTheEditor) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form, 20, 60, 200, 90);
    edit->Lines()->SetText("from the control");
    auto* bar = new TQzRichEditBar(form);
    bar->SetParent(form);
    bar->SetBounds(20, 20, 200, 26);
    bar->SetRichEdit(edit);
    Settle();
    String seen;
    // The first way runs the rich edit's own editor action, the second clicks the Edit button of
    // the bar tied to it.
    for (int way = 0; way < 2; ++way) {
        // Emptied each time, so that the second way cannot pass on the text seen by the first.
        seen.clear();
        // Registered before the editor is opened, since both ways open it themselves and RunEditor
        // plays no part here.
        WhenActive<TFrRichEditE>([&](TFrRichEditE& editor) {
            seen = editor.InnerRichEdit()->Lines()->Text();
            Click(*editor.CancelButton());
        });
        if (way == 0) edit->RunPopupAction(tmlEditor);
        else Click(*bar->GetElement(resEdit));
        EXPECT_EQ(seen, "from the control") << way;
    }
}

// The copies chosen in the print dialog go with one job to the printer, not
// one job a copy.
TEST_F(RichTextEditorTest, PrintSendsOneJobWithTheCopiesChosen) {
    std::string missing;
    const std::unique_ptr<TPrintServer> server = TPrintServer::Start(missing);
    if (!server) GTEST_SKIP() << missing;
    server->AddPrinter("Office");
    server->SetDefault("Office");
    // Created after the server has its default printer, so the new printer object can find
    // "Office". The old one is kept to be put back.
    std::unique_ptr<TPrinter> oldPrinter = SetPrinter(std::make_unique<TPrinter>());
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->Lines()->SetText("in two copies");
    RunEditor(edit, true, [&](TFrRichEditE& editor) {
        // Has to be in place before Print is clicked, as the dialog is answered while that click
        // is still being handled.
        WhenActive<TPrintDialogForm>([&](TPrintDialogForm&) {
            Display->TypeText("2");  // over the copies, which have the focus and are selected
            Display->KeyDown(VK_RETURN);
            Display->KeyUp(VK_RETURN);
        });
        ClickTool(editor, repBtnPrint);
        Click(*editor.CancelButton());
    });
    // Put back before the first assertion that can leave the test early, so that later tests do
    // not inherit this printer.
    SetPrinter(std::move(oldPrinter));
    ASSERT_TRUE(server->WaitForJob("Office"));
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users, and CUPS_WHICHJOBS_ALL includes finished ones, so a
    // job already printed still counts.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "Office", 0, CUPS_WHICHJOBS_ALL);
    // CUPS allocates the list and the caller must free it; the count alone is needed, so it goes
    // at once.
    cupsFreeJobs(count, jobs);
    EXPECT_EQ(count, 1);
    std::ifstream job(server->JobFile("Office"));
    std::string copies, options;
    // The server's job file is read as two lines, the number of copies first and the job's options
    // after it.
    std::getline(job, copies);
    std::getline(job, options);
    EXPECT_EQ(copies, "2");
    EXPECT_NE(options.find("separate-documents-collated-copies"), std::string::npos) << options;
}
