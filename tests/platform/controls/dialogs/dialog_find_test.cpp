// The find and replace dialogs, answered through typed keys and clicks while
// the form they belong to stays usable.
#include "platform/classes/properties.h"
#include "platform/controls/dialogs/find_dialog_form.h"
#include "platform/controls/dialogs/find_dialogs.h"
#include "platform/controls/rich/rich_edit.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/choice_box.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/panel.h"
#include "tests/platform/controls/controls_fixture.h"
#include "tests/platform/controls/form_file_text.h"

namespace {

// What one event of a dialog saw.
struct TSeen {
    // One of the names Record hands out: "find", "close" or "replace".
    String Event;
    String FindText;
    // Stays empty when the dialog is a plain find dialog, which has no replace text.
    String ReplaceText;
    // Held by value, so it shows the flags as they stood during the event, even if the dialog's
    // options change afterwards.
    TFindOptions Options;
};

// Gives the tests a shown main form with a focused edit, a recorder for dialog events, and mouse
// and key helpers. Dialogs declared as locals in a test body are destroyed before the fixture is
// torn down, so they go before Main does.
class TFindDialogTest : public TControlsTest {
protected:
    // Main's place matters to later tests: at (100, 100) and 400 by 300 its centre is (300, 250),
    // which the centring test expects. The edit is parented before the form is shown and made
    // active after, so that focus starts in a known control of Main.
    void SetUp() override {
        TControlsTest::SetUp();
        Main = NewForm(100, 100, 400, 300);
        MainEdit = new TEdit(Main);
        MainEdit->SetBounds(10, 10, 200, 24);
        MainEdit->SetParent(Main);
        Main->Show();
        Main->SetActiveControl(MainEdit);
        Settle();
    }

    // Records every event of `dialog` into Seen.
    void Record(TFindDialog& dialog) {
        // Makes a handler for one event name. The handler refers to the dialog rather than copying
        // it, so the dialog must outlive its last event; the name is a string literal and stays
        // valid by itself.
        auto record = [this, &dialog](const char* event) {
            return [this, &dialog, event](TObject*) {
                auto* replace = As<TReplaceDialog>(&dialog);
                const String replaceText = replace ? replace->ReplaceText() : String();
                Seen.push_back({event, dialog.FindText(), replaceText, dialog.Options()});
            };
        };
        dialog.OnFind = record("find");
        dialog.OnClose = record("close");
        // OnReplace exists only on the replace dialog, so the cast decides whether there is a
        // third event to hook.
        if (auto* replace = As<TReplaceDialog>(&dialog)) replace->OnReplace = record("replace");
    }

    // A closed dialog has a null Form(), and dynamic_cast of null is null, so both "not up" and
    // "wrong form class" end in the throw. The exception fails the running test instead of letting
    // it go on with a null form. Fetch the form anew after a step that may destroy it.
    static TFindDialogForm& FormOf(const TFindDialog& dialog) {
        auto* form = dynamic_cast<TFindDialogForm*>(dialog.Form());
        if (!form) throw std::runtime_error("the dialog is not up");
        return *form;
    }

    // Names no target: the keys go to whatever has the focus, so a test must first put the focus
    // where the text belongs.
    void Type(const String& text) {
        Display->TypeText(text);
        Settle();
    }
    // Aims at the middle of the control, for instance (50, 13) on a button of 100 by 26.
    void Click(const TControl* control) { ClickOn(control, control->Width() / 2, control->Height() / 2); }
    // A choice box is clicked on its mark.
    void Tick(const TControl* box) { ClickOn(box, 6, box->Height() / 2); }

    TForm* Main = nullptr;
    TEdit* MainEdit = nullptr;
    // Filled in firing order by the handlers from Record. Tests that loop over several dialogs
    // clear it for each round, since the fixture is shared by the whole test body.
    std::vector<TSeen> Seen;
};

}  // namespace

// Execute is not modal here: it returns true while the form is still up, and the test goes on to
// type into that form.
TEST_F(TFindDialogTest, ExecuteReturnsAtOnceWithTheFocusInTheFindBox) {
    TFindDialog dialog(Main);
    dialog.SetFindText("old");
    ASSERT_TRUE(dialog.Execute());
    Settle();
    TFindDialogForm& form = FormOf(dialog);
    EXPECT_TRUE(form.Visible());
    // The Win32 owner is what keeps the dialog's window above Main without making it a child of
    // Main.
    EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), Main->Handle());
    EXPECT_EQ(Screen->ActiveForm(), &form);
    EXPECT_EQ(GetFocus(), form.FindEdit()->Handle());
    EXPECT_EQ(form.FindEdit()->Text(), "old");
    // The shown text is selected, so typing replaces it.
    Type("new");
    // Had the old text not been selected, the box would hold both words, such as "oldnew".
    EXPECT_EQ(form.FindEdit()->Text(), "new");
    EXPECT_EQ(dialog.FindText(), "old");  // taken only when a button asks
    EXPECT_EQ(form.Caption(), "Find");
}

// Runs each case on a dialog of its own: set stale flags, open, type the text, replay the steps,
// then expect exactly one find event. The last step of a case is the one that asks; the steps
// before it must fire nothing.
TEST_F(TFindDialogTest, FindNextReportsTheTextAndTheChoices) {
    // Ticks by mouse, keys, and the two ways of asking.
    enum TStep { wholeWord, matchCase, up, down, tab, space, altC, enter, findNext };
    struct TCase {
        std::vector<TStep> steps;
        TFindOptions expected;
    };
    // The expected set holds the choices plus the action flag. In the fourth case up drops frDown
    // and down restores it, and the second click on whole word undoes the first, which leaves
    // {frDown, frFindNext}.
    const TCase cases[] = {
        {{findNext}, {frDown, frFindNext}},
        {{matchCase, findNext}, {frDown, frFindNext, frMatchCase}},
        // Enter on a choice box is still the default button's.
        {{wholeWord, matchCase, up, enter}, {frFindNext, frMatchCase, frWholeWord}},
        {{up, down, wholeWord, wholeWord, findNext}, {frDown, frFindNext}},
        {{tab, space, enter}, {frDown, frFindNext, frWholeWord}},
        {{altC, enter}, {frDown, frFindNext, frMatchCase}},  // "Match &case"
    };
    for (const TCase& c : cases) {
        const String name = SetToString(c.expected);
        TFindDialog dialog(Main);
        // Stale flags from an earlier round are replaced, not added to.
        dialog.SetOptions({frDown, frReplace, frReplaceAll});
        // Events left from the previous case would otherwise be counted by the size check below.
        Seen.clear();
        Record(dialog);
        dialog.Execute();
        Settle();
        TFindDialogForm& form = FormOf(dialog);
        // Relies on Execute having put the focus in the find box. The tab step also starts from
        // there, and its case expects the next stop to be the whole word box.
        Type("Needle");
        for (TStep step : c.steps) {
            switch (step) {
                case wholeWord: Tick(form.WholeWordBox()); break;
                case matchCase: Tick(form.MatchCaseBox()); break;
                case up: Tick(form.UpChoice()); break;
                case down: Tick(form.DownChoice()); break;
                case tab: Press(VK_TAB); break;
                case space: Press(VK_SPACE); break;
                case altC:
                    // Alt has to be down before C arrives and up only after it, so that C acts as
                    // the box's shortcut. Typed plainly, it would land in the find box and spoil
                    // "Needle".
                    Display->KeyDown(VK_MENU);
                    Press('C');
                    Display->KeyUp(VK_MENU);
                    Settle();
                    break;
                case enter: Press(VK_RETURN); break;
                case findNext: Click(form.FindNextButton()); break;
            }
        }
        // An assertion rather than an expectation, because the lines below index Seen[0].
        ASSERT_EQ(Seen.size(), 1u) << name;
        EXPECT_EQ(Seen[0].Event, "find");
        EXPECT_EQ(Seen[0].FindText, "Needle");
        EXPECT_EQ(SetToString(Seen[0].Options), name);
        EXPECT_TRUE(form.Visible()) << "Find Next leaves the dialog up";
    }
}

TEST_F(TFindDialogTest, HelpAsksForTheDialogsHelpContext) {
    TFindDialog dialog(Main);
    dialog.SetHelpContext(42);
    // The Help button is shown only with frShowHelp, so the click below needs this flag.
    dialog.SetOptions({frDown, frShowHelp});
    intptr_t asked = 0;
    // The handler writes to the local `asked`, while Application lives on after the test. That is
    // why the handler is taken off again as soon as the click is done.
    Application->OnHelp = [&](Word, intptr_t data, bool&) {
        asked = data;
        return true;
    };
    dialog.Execute();
    Settle();
    Click(FormOf(dialog).HelpButton());
    Application->OnHelp = THelpEvent();
    EXPECT_EQ(asked, 42);
}

// With an empty find box the three action buttons are disabled, and neither Enter nor a click may
// get round that. A single typed character is enough to enable them.
TEST_F(TFindDialogTest, NothingToFindAsksForNothing) {
    TReplaceDialog dialog(Main);
    Record(dialog);
    dialog.Execute();
    Settle();
    TFindDialogForm& form = FormOf(dialog);
    for (TButton* button : {form.FindNextButton(), form.ReplaceButton(), form.ReplaceAllButton()})
        EXPECT_FALSE(button->Enabled()) << button->Name();
    // Enter goes for the default button, Find Next, which is disabled at this point and so must
    // not fire.
    Press(VK_RETURN);
    Click(form.ReplaceAllButton());
    EXPECT_TRUE(Seen.empty());
    Type("x");
    EXPECT_TRUE(form.ReplaceAllButton()->Enabled());
}

// Replace and Replace All both arrive through OnReplace and differ only in the flag, so a handler
// has to read Options to tell them apart. The three clicks run on one dialog, which shows that an
// action flag from one click is gone by the next.
TEST_F(TFindDialogTest, ReplaceButtonsAskWithOneActionFlagEach) {
    TReplaceDialog dialog(Main);
    Record(dialog);
    dialog.Execute();
    Settle();
    TFindDialogForm& form = FormOf(dialog);
    EXPECT_EQ(form.Caption(), "Replace");
    // The replace dialog has no direction choice, yet frDown from the default options is still
    // reported in the events below.
    EXPECT_EQ(form.DirectionGroup(), nullptr);
    Type("cat");
    // Moves from the find box to the replace box, so the next text typed becomes the replacement.
    Press(VK_TAB);
    Type("dog");
    Tick(form.MatchCaseBox());
    Click(form.ReplaceButton());
    Click(form.ReplaceAllButton());
    Click(form.FindNextButton());
    ASSERT_EQ(Seen.size(), 3u);
    const TSeen expected[] = {
        {"replace", "cat", "dog", {frDown, frMatchCase, frReplace}},
        {"replace", "cat", "dog", {frDown, frMatchCase, frReplaceAll}},
        {"find", "cat", "dog", {frDown, frMatchCase, frFindNext}},
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Seen[i].Event, expected[i].Event) << i;
        EXPECT_EQ(Seen[i].FindText, expected[i].FindText) << i;
        EXPECT_EQ(Seen[i].ReplaceText, expected[i].ReplaceText) << i;
        EXPECT_EQ(SetToString(Seen[i].Options), SetToString(expected[i].Options)) << i;
    }
}

// Escape, the Cancel button, the window's close box and CloseDialog must all end the same way:
// form hidden, Form() null, one close event, and Main active again.
TEST_F(TFindDialogTest, EveryWayOfClosingHidesAndFiresOnCloseOnce) {
    enum TWay { escape, cancelButton, closeBox, inCode };
    for (TWay way : {escape, cancelButton, closeBox, inCode}) {
        TFindDialog dialog(Main);
        Seen.clear();
        Record(dialog);
        dialog.Execute();
        Settle();
        TFindDialogForm& form = FormOf(dialog);
        Type("typed");
        switch (way) {
            case escape: Press(VK_ESCAPE); break;
            case cancelButton: Click(form.CancelButton()); break;
            // Posted, not sent, so the close happens only once messages are handled; the Settle
            // after the switch must come before the checks.
            case closeBox: PostMessage(form.Handle(), WM_CLOSE, 0, 0); break;
            case inCode: dialog.CloseDialog(); break;
        }
        Settle();
        // The reference is still used after closing: closing hides the form and makes Form() null,
        // but does not destroy the form object at once.
        EXPECT_FALSE(form.Visible()) << way;
        EXPECT_EQ(dialog.Form(), nullptr) << way;
        ASSERT_EQ(Seen.size(), 1u) << way;
        EXPECT_EQ(Seen[0].Event, "close");
        // The text passes from the box to the dialog only when an action button asks, so "typed"
        // is dropped and FindText stays as it was before Execute.
        EXPECT_EQ(dialog.FindText(), "") << "closing takes nothing typed";
        EXPECT_EQ(Screen->ActiveForm(), Main) << way;
        dialog.CloseDialog();  // already down: nothing more
        EXPECT_EQ(Seen.size(), 1u);
    }
}

TEST_F(TFindDialogTest, TheMainFormKeepsTakingInputWhileTheDialogIsUp) {
    TFindDialog dialog(Main);
    Record(dialog);
    // Main spans 100 to 500 across, so a dialog starting at 560 leaves MainEdit uncovered for the
    // click below.
    dialog.SetPosition(TPoint{560, 100});
    dialog.Execute();
    Settle();
    TFindDialogForm& form = FormOf(dialog);
    Type("abc");

    Click(MainEdit);
    EXPECT_EQ(Screen->ActiveForm(), Main);
    Type("typed in main");
    EXPECT_EQ(MainEdit->Text(), "typed in main");
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.FindEdit()->Text(), "abc");

    // Execute again brings the same dialog back to the front with the focus.
    EXPECT_TRUE(dialog.Execute());
    Settle();
    // The same address shows that a second Execute reuses the open form. A new form would have
    // lost the "abc" typed earlier, which Enter then reports.
    EXPECT_EQ(dialog.Form(), &form);
    EXPECT_EQ(Screen->ActiveForm(), &form);
    EXPECT_EQ(GetFocus(), form.FindEdit()->Handle());
    Press(VK_RETURN);
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].FindText, "abc");
}

TEST_F(TFindDialogTest, ComesUpCentredAndReopensWhereItWasLeft) {
    TFindDialog dialog(Main);
    // The pair (-1, -1) stands for "not placed yet". Once the dialog has come up centred, Position
    // gives its real corner instead.
    EXPECT_EQ(dialog.Position(), (TPoint{-1, -1}));
    dialog.Execute();
    Settle();
    TFindDialogForm& form = FormOf(dialog);
    const TRect bounds = form.BoundsRect();
    EXPECT_EQ(bounds.Left + bounds.Width() / 2, 100 + 400 / 2);
    EXPECT_EQ(bounds.Top + bounds.Height() / 2, 100 + 300 / 2);
    EXPECT_EQ(dialog.Position(), (TPoint{bounds.Left, bounds.Top}));

    // Setting Left or Top while the dialog is up moves the window at once.
    dialog.SetLeft(30);
    dialog.SetTop(40);
    EXPECT_EQ(form.BoundsRect().Left, 30);
    EXPECT_EQ(form.BoundsRect().Top, 40);
    dialog.CloseDialog();
    // The set position survives the close, so the dialog reopens at (30, 40) and is not centred a
    // second time.
    dialog.Execute();
    EXPECT_EQ(dialog.Position(), (TPoint{30, 40}));
}

TEST_F(TFindDialogTest, DisableAndHideFlagsReachTheirControls) {
    // The control is fetched through a function because it exists only once a dialog's form is up.
    // The lambdas in the table capture nothing, which lets them convert to this plain pointer
    // type.
    struct TCase {
        TFindOption option;
        TControl* (*control)(TFindDialogForm&);
        bool enabled, visible;
    };
    // Disabling and hiding are independent: a disabled control stays visible, and a hidden one
    // keeps its enabled state. For the direction, disabling is checked on the Up choice itself and
    // hiding on the group around it.
    const TCase cases[] = {
        {frDisableWholeWord, [](TFindDialogForm& f) -> TControl* { return f.WholeWordBox(); }, false, true},
        {frHideWholeWord, [](TFindDialogForm& f) -> TControl* { return f.WholeWordBox(); }, true, false},
        {frDisableMatchCase, [](TFindDialogForm& f) -> TControl* { return f.MatchCaseBox(); }, false, true},
        {frHideMatchCase, [](TFindDialogForm& f) -> TControl* { return f.MatchCaseBox(); }, true, false},
        {frDisableUpDown, [](TFindDialogForm& f) -> TControl* { return f.UpChoice(); }, false, true},
        {frHideUpDown, [](TFindDialogForm& f) -> TControl* { return f.DirectionGroup(); }, true, false},
        {frShowHelp, [](TFindDialogForm& f) -> TControl* { return f.HelpButton(); }, true, true},
    };
    for (const TCase& c : cases) {
        TFindDialog dialog(Main);
        dialog.Execute();
        Settle();
        // This pointer is used again after SetOptions, so a change of options must alter the
        // existing controls and not rebuild them.
        TControl* control = c.control(FormOf(dialog));
        const bool helpBefore = FormOf(dialog).HelpButton()->Visible();
        // Changed while the dialog is up, as the owner may.
        dialog.SetOptions({frDown, c.option});
        EXPECT_EQ(control->Enabled(), c.enabled) << GetEnumName(c.option);
        EXPECT_EQ(control->Visible(), c.visible) << GetEnumName(c.option);
        // Help is the one case that turns something on. Being visible afterwards proves nothing
        // unless the button was hidden before.
        if (c.option == frShowHelp) {
            EXPECT_FALSE(helpBefore);
        }
    }
}

TEST_F(TFindDialogTest, ADisabledMatchCaseCannotBeTicked) {
    TFindDialog dialog(Main);
    Record(dialog);
    dialog.SetOptions({frDown, frDisableMatchCase});
    // Gives the dialog something to find, so that Find Next is enabled without typing.
    dialog.SetFindText("x");
    dialog.Execute();
    Settle();
    // The click lands on a disabled box. The search that follows must still go through, just
    // without frMatchCase.
    Tick(FormOf(dialog).MatchCaseBox());
    Click(FormOf(dialog).FindNextButton());
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_FALSE(Seen[0].Options.Contains(frMatchCase));
}

TEST_F(TFindDialogTest, WithNoFormShownTheApplicationsWindowHoldsIt) {
    // With Main hidden and no owner given, there is no form left to hold the dialog, so it falls
    // back to the application's window and centres on the work area.
    Main->Hide();
    Settle();
    TFindDialog dialog(nullptr);
    dialog.Execute();
    Settle();
    TFindDialogForm& form = FormOf(dialog);
    EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), Application->Handle());
    const TRect area = Screen->WorkAreaRect();
    EXPECT_EQ(form.Left() + form.Width() / 2, area.Left + area.Width() / 2);
    EXPECT_EQ(GetFocus(), form.FindEdit()->Handle());
}

// The owner of the dialog goes while the dialog is up: its window goes too,
// and nothing is reported to handlers that may have gone with it.
TEST_F(TFindDialogTest, FreeingTheOwningFormWhileTheDialogIsUpIsSafe) {
    TForm* host = NewForm(150, 150, 300, 200);
    host->Show();
    Settle();
    // Owned by the host, which frees it, so the test must not delete it as well.
    auto* dialog = new TFindDialog(host);
    bool closed = false;
    dialog->OnClose = [&](TObject*) { closed = true; };
    dialog->Execute();
    Settle();
    // Taken as a plain handle beforehand, because both the dialog and its form are gone by the
    // time it is checked.
    const HWND dialogWindow = FormOf(*dialog).Handle();
    ASSERT_TRUE(IsWindow(dialogWindow));
    // The fixture's list must drop the pointer before the form is deleted, or it would keep one to
    // a dead form.
    std::erase(Forms, host);
    delete host;
    Settle();
    EXPECT_FALSE(IsWindow(dialogWindow));
    EXPECT_FALSE(closed);
    // Looks for a form object left behind in the screen's list, which the window check above would
    // not reveal.
    for (int i = 0; i < Screen->FormCount(); ++i) EXPECT_EQ(As<TFindDialogForm>(Screen->Forms(i)), nullptr);
}

// A dialog that outlives the form whose window held it comes up again over the next one.
TEST_F(TFindDialogTest, ADialogOutlivesTheFormItBelongedTo) {
    TForm* first = NewForm(150, 150, 300, 200);
    first->Show();
    Settle();
    // Has no owner component, so deleting `first` does not delete the dialog itself; it only takes
    // away the window that the dialog's form hangs on.
    TFindDialog dialog(nullptr);
    Seen.clear();
    Record(dialog);
    dialog.Execute();
    Settle();
    std::erase(Forms, first);
    delete first;
    Settle();
    // Form() must turn null when the form goes with its holder, so that the next Execute builds a
    // new one. No close event is reported, since the user did not close anything.
    EXPECT_EQ(dialog.Form(), nullptr);
    EXPECT_TRUE(Seen.empty());

    Main->Show();
    // An ownerless dialog comes up over the active form, so Main is activated before Execute is
    // called again.
    SetActiveWindow(Main->Handle());
    Settle();
    EXPECT_TRUE(dialog.Execute());
    Settle();
    TFindDialogForm& form = FormOf(dialog);
    EXPECT_TRUE(IsWindowVisible(form.Handle()));
    EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), Main->Handle());
    Type("again");
    Press(VK_RETURN);
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].FindText, "again");
}

// A handler may free the dialog (or its owner) from within one of its events,
// asked for by key or by a click on the button.
TEST_F(TFindDialogTest, AHandlerMayFreeTheDialogFromItsOwnEvent) {
    // Two choices make four cases: the event that frees the dialog, and whether a key or a button
    // click sets it off.
    struct TCase {
        bool onFind, byKey;
    };
    for (const TCase c : {TCase{true, true}, TCase{true, false}, TCase{false, true}, TCase{false, false}}) {
        // On the heap because its handler deletes it. The test must not touch the dialog or its
        // form once that event has fired.
        auto* dialog = new TFindDialog(nullptr);
        dialog->SetFindText("x");
        int calls = 0;
        // Counts after the delete, from its own copy of `one`.
        auto freeIt = [&calls, &dialog, one = 1](TObject*) {
            // Destroys the dialog while its event is still being called, along with the handler it
            // holds. The caller must therefore use nothing of the dialog after the handler
            // returns.
            delete dialog;
            calls += one;
        };
        if (c.onFind) dialog->OnFind = freeIt;
        else dialog->OnClose = freeIt;
        dialog->Execute();
        Settle();
        TFindDialogForm& form = FormOf(*dialog);
        if (c.byKey) Press(c.onFind ? VK_RETURN : VK_ESCAPE);
        else Click(c.onFind ? form.FindNextButton() : form.CancelButton());
        Settle();
        // Exactly one call also means that deleting the dialog does not fire the same event again,
        // which would delete it twice.
        EXPECT_EQ(calls, 1) << c.onFind << c.byKey;
        for (int i = 0; i < Screen->FormCount(); ++i) EXPECT_EQ(As<TFindDialogForm>(Screen->Forms(i)), nullptr);
    }
}

TEST_F(TFindDialogTest, LooksLikeAToolWindowWithTheFileDialogsButtons) {
    TReplaceDialog dialog(Main);
    dialog.SetFindText("needle");
    dialog.SetReplaceText("thread");
    dialog.SetOptions({frDown, frMatchCase, frShowHelp});
    dialog.Execute();
    Settle();
    TFindDialogForm& form = FormOf(dialog);
    EXPECT_EQ(form.BorderStyle(), bsToolWindow);
    EXPECT_NE(GetWindowLongPtr(form.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    EXPECT_EQ(form.FindNextButton()->Width(), 100);
    EXPECT_EQ(form.FindNextButton()->Height(), 26);
    EXPECT_TRUE(form.FindNextButton()->Default());
    EXPECT_TRUE(form.CancelButton()->Cancel());
    // Every control lies inside the client area.
    for (int i = 0; i < form.ControlCount(); ++i) {
        // Only the right and bottom edges are compared, which catches a client area too small for
        // the help button or the longer replace layout.
        const TRect r = form.Controls(i)->BoundsRect();
        EXPECT_LE(r.Right, form.ClientWidth()) << form.Controls(i)->Name();
        EXPECT_LE(r.Bottom, form.ClientHeight()) << form.Controls(i)->Name();
    }
    Display->SaveWindowPng(form.Handle(), TestOutputFile("dialog_replace.png"));

    TFindDialog find(Main);
    find.SetFindText("needle");
    find.SetOptions({frWholeWord});
    find.Execute();
    Settle();
    Display->SaveWindowPng(FormOf(find).Handle(), TestOutputFile("dialog_find.png"));
    // The ticked box shows its tick: dark pixels inside the mark, none in the unticked one.
    auto inkIn = [&](TChoiceBox* box) {
        // Takes the mark as 13 pixels high and centred in the box: in a box 17 high it starts 2
        // pixels down. The loops then read offsets 3 to 9, a 7 by 7 patch that keeps clear of the
        // mark's frame.
        const TPoint origin = box->ClientToScreen(TPoint{0, (box->Height() - 13) / 2});
        int dark = 0;
        for (int y = 3; y < 10; ++y)
            for (int x = 3; x < 10; ++x) dark += Display->GetScreenPixel(origin.X + x, origin.Y + y) == RGB(0, 0, 0);
        return dark;
    };
    // Pixels come from the screen, so this dialog has to lie uncovered; it is the last one brought
    // up. More than 5 black pixels out of 49 count as a tick.
    EXPECT_GT(inkIn(FormOf(find).WholeWordBox()), 5);
    EXPECT_EQ(inkIn(FormOf(find).MatchCaseBox()), 0);
}

// ---------------------------------------------------------------- form files

namespace {

// A form whose dialogs come from a form file. The reader fills the two fields by name and ties
// events to the methods; the bodies are empty because the tests check only the names bound to the
// events.
class TSearchForm : public TForm {
    QZ_OBJECT(TSearchForm, TForm)
public:
    explicit TSearchForm(TComponent* owner) : TForm(owner) {}
    TFindDialog* FindDialog1 = nullptr;
    TReplaceDialog* ReplaceDialog1 = nullptr;
    void FindDialog1Find(TObject*) {}
    void ReplaceDialog1Replace(TObject*) {}
    void DialogClose(TObject*) {}
};

// The doubled quote in 'it''s' stands for a single one. The second dialog's options leave out
// frDown, which shows that the set in the file replaces the default and does not add to it.
const char* const searchFormText = R"(object SearchForm: TSearchForm
  Left = 10
  Top = 10
  Caption = 'Search'
  object FindDialog1: TFindDialog
    FindText = 'it''s'
    Options = [frDown, frMatchCase, frHideUpDown]
    OnClose = DialogClose
    OnFind = FindDialog1Find
  end
  object ReplaceDialog1: TReplaceDialog
    FindText = 'old'
    HelpContext = 12
    Options = [frWholeWord, frShowHelp]
    ReplaceText = 'new'
    OnFind = FindDialog1Find
    OnReplace = ReplaceDialog1Replace
  end
end
)";

// Shared by the form read from the hand-written text and the one read back from written text, so
// both must meet the same checks.
void ExpectSearchDialogs(const TSearchForm& form) {
    ASSERT_NE(form.FindDialog1, nullptr);
    ASSERT_NE(form.ReplaceDialog1, nullptr);
    EXPECT_EQ(form.FindDialog1->FindText(), "it's");
    // The flags print in the set's own order, not the order of the file, which has frMatchCase
    // before frHideUpDown.
    EXPECT_EQ(SetToString(form.FindDialog1->Options()), "[frDown,frHideUpDown,frMatchCase]");
    EXPECT_EQ(form.FindDialog1->OnFind.Name(), "FindDialog1Find");
    EXPECT_EQ(form.FindDialog1->OnClose.Name(), "DialogClose");
    EXPECT_EQ(form.ReplaceDialog1->FindText(), "old");
    EXPECT_EQ(form.ReplaceDialog1->ReplaceText(), "new");
    EXPECT_EQ(form.ReplaceDialog1->HelpContext(), 12);
    EXPECT_EQ(SetToString(form.ReplaceDialog1->Options()), "[frWholeWord,frShowHelp]");
    EXPECT_EQ(form.ReplaceDialog1->OnReplace.Name(), "ReplaceDialog1Replace");
}

}  // namespace

// These strings are what the form file is matched against, so they must equal the object and
// handler names in it. A renamed member needs its string here and the form text changed together.
QZ_PUBLISHED(TSearchForm, TForm) {
    field("FindDialog1", &T::FindDialog1);
    field("ReplaceDialog1", &T::ReplaceDialog1);
    method("FindDialog1Find", &T::FindDialog1Find);
    method("ReplaceDialog1Replace", &T::ReplaceDialog1Replace);
    method("DialogClose", &T::DialogClose);
}

TEST_F(TFindDialogTest, BothDialogsRoundTripThroughAFormFile) {
    RegisterFormText(TSearchForm::StaticClass(), searchFormText);
    std::unique_ptr<TSearchForm> form(CreateNewForm<TSearchForm>(nullptr));
    ExpectSearchDialogs(*form);

    const String written = WriteFormText(form.get());
    // Registers the written text for the same class in place of the first one, so the copy is
    // built from what the writer produced.
    RegisterFormText(TSearchForm::StaticClass(), written);
    std::unique_ptr<TSearchForm> copy(CreateNewForm<TSearchForm>(nullptr));
    ExpectSearchDialogs(*copy);
}

TEST_F(TFindDialogTest, ADialogLeftAsMadeWritesNoProperties) {
    TReplaceDialog plain(nullptr);
    plain.SetName("Plain");
    // A new dialog already has frDown set. That is the default, so the writer leaves Options out,
    // and the output is just the object line and its end.
    EXPECT_EQ(SetToString(plain.Options()), "[frDown]");
    EXPECT_EQ(WriteFormText(&plain), "object Plain: TReplaceDialog\r\nend\r\n");
}

// ---------------------------------------------------------------- with a rich edit

// The dialog drives a rich edit's search as the rich edit's owner wires it:
// each Find Next selects the next match after the selection.
TEST_F(TFindDialogTest, FindNextWalksThroughARichEdit) {
    auto* edit = new TRichEdit(Main);
    edit->SetBounds(10, 50, 300, 100);
    edit->SetParent(Main);
    // The four words start at 0, 4, 12 and 16. With whole word ticked, "catalog" at 4 is passed
    // over.
    edit->SetText("Cat catalog CAT cat");
    TFindDialog dialog(Main);
    std::vector<int> found;
    dialog.OnFind = [&](TObject*) {
        TSearchTypes types;
        if (dialog.Options().Contains(frMatchCase)) types.Include(stMatchCase);
        if (dialog.Options().Contains(frWholeWord)) types.Include(stWholeWord);
        // Starts behind the current selection, so a match just selected is not found again.
        const int from = edit->SelStart() + edit->SelLength();
        const int at = edit->FindText(dialog.FindText(), from, -1, types);
        found.push_back(at);
        // A failed search leaves the selection alone, which is why the last match is still
        // selected at the end of the test.
        if (at < 0) return;
        edit->SetSelStart(at);
        edit->SetSelLength(int(dialog.FindText().size()));
    };
    dialog.Execute();
    Settle();
    Type("cat");
    Tick(FormOf(dialog).WholeWordBox());
    // The four searches start at 0, 3, 15 and 19. They find 0, 12 and 16, and the last one, at the
    // end of the text, gives -1.
    for (int i = 0; i < 4; ++i) Press(VK_RETURN);
    EXPECT_EQ(found, (std::vector<int>{0, 12, 16, -1}));
    EXPECT_EQ(edit->SelText(), "cat");
}
