// When typed text becomes the edit's value: Enter, leaving the control, the
// bus's commit code and a bit button that checks pending values; the order
// of the edit events; the rollback when a step refuses; Escape and Ctrl+Z.
#include <vector>

#include "lib/application/form_companion.h"
#include "lib/controls/button.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/values/variant_utils.h"
#include "platform/rtl/datetime.h"
#include "tests/lib/entry/edit_fixture.h"

namespace {

// Adds an event log and a switch for refusing values to the edit fixture. Both are members, so all
// edits recorded within one test share them, including edits on forms left over from earlier
// rounds of a loop.
class EditCommitTest : public EditTest {
protected:
    // The events of `edit`, in the order they fire, as short names.
    void Record(TQzCustomEdit* edit) {
        edit->OnStartEdit = [this](TObject*) { Events.push_back("start"); };
        edit->OnChange = [this](TObject*) { Events.push_back("change"); };
        // The log takes the value as it stands while OnValidate runs. It is already the new one
        // there, which is why an exception from this handler has to bring the old value back.
        edit->OnValidate = [this, edit](TObject*) {
            Events.push_back("validate " + VarToStr(edit->Value()));
            if (RefuseValidation) throw Exception("Refused");
        };
        edit->AfterValidate = [this](TObject*, bool error) { Events.push_back(error ? "after error" : "after ok"); };
    }
    // Clicks the centre of a control without settling first, so a control just created or moved
    // needs a Settle from the caller before this.
    void ClickOn(const TControl& control) {
        const TPoint p = control.ClientToScreen(TPoint{control.Width() / 2, control.Height() / 2});
        Display->Click(p.X, p.Y);
        Settle();
    }

    std::vector<String> Events;
    // While true, the OnValidate handler set by Record throws "Refused" after it has logged its
    // entry, so a refused commit still shows its "validate" line.
    bool RefuseValidation = false;
};

using TStringVector = std::vector<String>;

// Types "12" and commits it in four ways. The first key gives "start", each of the two keys gives
// a "change", and the commit validates 12 once. "after ok" appears just for Tab and the button
// click, the two paths that leave the edit; Enter and the bus message commit in place.
TEST_F(EditCommitTest, EveryCommitPathAppliesTheTypedTextWithItsEventsInOrder) {
    struct TCase {
        const char* path;
        TStringVector events;
    };
    const TCase cases[] = {
        {"enter", {"start", "change", "change", "validate 12"}},
        {"tab", {"start", "change", "change", "validate 12", "after ok"}},
        {"bus code 4", {"start", "change", "change", "validate 12"}},
        {"bit button", {"start", "change", "change", "validate 12", "after ok"}},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        new TQzCForm(form);
        TQzEdit* edit = NewEdit(form, dtyInteger);
        TQzEdit* next = NewEdit(form, dtyInteger, "", 100, 60);
        auto* button = new TQzBitBtn(form);
        button->SetParent(form);
        button->SetBounds(100, 120, 80, 25);
        Settle();
        Record(edit);
        // Cleared after the controls are set up and before the typing, so the expected lists begin
        // with the first key.
        Events.clear();
        Focus(edit);
        Type("12");
        const String path = c.path;
        // Enter and Tab arrive as keys, the bus code is sent straight to the edit, and the button
        // is reached by a real click that takes the focus away.
        if (path == "enter") Press(VK_RETURN);
        else if (path == "tab") Press(VK_TAB);
        else if (path == "bus code 4") SendMasterMessage(edit, mmcCommitValue, reinterpret_cast<LPARAM>(edit));
        else ClickOn(*button);
        EXPECT_TRUE(VariantsEqual(edit->Value(), Variant(Int64(12)))) << path;
        EXPECT_FALSE(edit->Modified()) << path;
        EXPECT_EQ(Events, c.events) << path;
        if (path == "tab") {
            EXPECT_TRUE(next->Focused()) << path;
        }
        EXPECT_TRUE(Errors.empty()) << path;
    }
}

// With the check for pending values switched off, the modal result decides what happens to the
// typed 9. With mrNone or mrOk it is committed by leaving the edit as usual. With mrCancel or mrNo
// the edit goes back to 5, and neither OnValidate nor AfterValidate is called.
TEST_F(EditCommitTest, ABitButtonThatDoesNotCheckValuesDropsTheTypedTextOnlyWhenItCancels) {
    struct TCase {
        const char* button;
        TQzButtonKind kind;
        TModalResult modalResult;
        Int64 value;
        const char* text;
        TStringVector events;
    };
    const TCase cases[] = {
        {"no kind", bkiNone, mrNone, 9, "9", {"start", "change", "validate 9", "after ok"}},
        {"Close", bkiClose, mrOk, 9, "9", {"start", "change", "validate 9", "after ok"}},
        {"Cancel", bkiCancel, mrCancel, 5, "5", {"start", "change"}},
        {"no kind giving No", bkiNone, mrNo, 5, "5", {"start", "change"}},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        new TQzCForm(form);
        TQzEdit* edit = NewEdit(form, dtyInteger);
        edit->SetValue(Variant(Int64(5)));
        auto* button = new TQzBitBtn(form);
        button->SetParent(form);
        button->SetBounds(100, 120, 80, 25);
        button->SetKind(c.kind);
        button->SetCheckValuesPending(false);
        // The table's modal result is applied just to the rows without a kind. The Close and
        // Cancel rows rely on what SetKind gives the button.
        if (c.kind == bkiNone) button->SetModalResult(c.modalResult);
        // Its click closes the form: it stays, so that the edit can be read.
        form->OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
        Settle();
        Record(edit);
        Events.clear();
        Focus(edit);
        Type("9");
        ClickOn(*button);
        EXPECT_TRUE(VariantsEqual(edit->Value(), Variant(c.value))) << c.button;
        EXPECT_FALSE(edit->Modified()) << c.button;
        EXPECT_EQ(edit->Text(), c.text) << c.button;
        EXPECT_EQ(Events, c.events) << c.button;
    }
}

// A commit can fail in two ways: the handler refuses a value, or the text does not make a value at
// all, such as 9999 as a date or two characters for a picture of three. In both, the value returns
// to its start while the typed text stays on screen and pending.
TEST_F(EditCommitTest, ARefusedCommitRestoresTheValueAndKeepsTheTextPending) {
    struct TCase {
        const char* path;
        bool refuseValidation;
        TQzDataType dataType;
        const char* mask;
        Variant start;
        const char* typed;
        const char* message;
    };
    const TCase cases[] = {
        {"enter", true, dtyDouble, "", Variant(3.0), "8", "Refused"},
        {"bus code 4", true, dtyDouble, "", Variant(3.0), "8", "Refused"},
        {"enter", false, dtyDateTime, "dmy", Variant(EncodeDate(2020, 1, 2)), "9999", "Incorrect date"},
        {"bus code 4", false, dtyString, "d$;###;_", Variant(String("123")), "12",
         "The information should be completed with the total of characters"},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form, c.dataType, c.mask);
        // The start value is set before Record, so it neither enters the log nor meets the
        // refusing handler.
        edit->SetValue(c.start);
        Record(edit);
        Focus(edit);
        // Set after the focus has moved. An edit from an earlier round may still hold pending
        // text, and its handler reads this same flag when it is left.
        RefuseValidation = c.refuseValidation;
        Type(c.typed);
        // Taken from the edit and not from the table, because a picture can place its own
        // characters among the typed ones.
        const String typed = edit->Text();
        const String path = String(c.path) + " " + c.typed;
        // The two paths report differently: an error raised during the Enter key ends up in
        // Errors, while the bus message lets the exception through to its sender, where RaisedBy
        // picks up its text.
        if (String(c.path) == "enter") {
            Errors.clear();
            Press(VK_RETURN);
            EXPECT_EQ(Errors, (TStringVector{c.message})) << path;
        } else {
            EXPECT_EQ(RaisedBy([&] { SendMasterMessage(edit, mmcCommitValue, 0); }), c.message) << path;
        }
        EXPECT_TRUE(VariantsEqual(edit->Value(), c.start)) << path << ": " << VarToStr(edit->Value());
        EXPECT_TRUE(edit->Modified()) << path;
        EXPECT_EQ(edit->Text(), typed) << path;
        RefuseValidation = false;
        Errors.clear();
    }
}

// Tab is refused here, so the focus stays and the next edit does not get it. The refused integer
// logs "validate 4" and then "after error". The date 9999 never becomes a value, so OnValidate is
// not reached and "after error" stands alone.
TEST_F(EditCommitTest, LeavingWithARefusedTextKeepsTheFocusAndReportsTheError) {
    struct TCase {
        TQzDataType dataType;
        const char* mask;
        Variant start;
        const char* typed;
        bool refuseValidation;
        const char* message;
        TStringVector events;
    };
    const TCase cases[] = {
        {dtyInteger, "", Variant(Int64(1)), "4", true, "Refused", {"validate 4", "after error"}},
        {dtyDateTime, "dmy", Variant(EncodeDate(2020, 1, 2)), "9999", false, "Incorrect date", {"after error"}},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form, c.dataType, c.mask);
        TQzEdit* next = NewEdit(form, dtyInteger, "", 100, 60);
        edit->SetValue(c.start);
        Record(edit);
        Focus(edit);
        Type(c.typed);
        const String typed = edit->Text();
        RefuseValidation = c.refuseValidation;
        // Drops the "start" and "change" entries of the typing, so that the list holds just what
        // Tab causes.
        Events.clear();
        Errors.clear();
        Press(VK_TAB);
        EXPECT_TRUE(edit->Focused()) << c.typed;
        EXPECT_FALSE(next->Focused()) << c.typed;
        EXPECT_EQ(Errors, (TStringVector{c.message})) << c.typed;
        EXPECT_EQ(Events, c.events) << c.typed;
        EXPECT_TRUE(VariantsEqual(edit->Value(), c.start)) << c.typed;
        EXPECT_EQ(edit->Text(), typed) << c.typed;
        EXPECT_TRUE(edit->Modified()) << c.typed;
        RefuseValidation = false;
    }
}

// After a refusal the text is still pending, so a second Tab tries it again. The text remains "4"
// throughout; what changes between the two attempts is that the handler no longer refuses.
TEST_F(EditCommitTest, LeavingAgainAfterARefusalCommitsTheMendedText) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyInteger);
    TQzEdit* next = NewEdit(form, dtyInteger, "", 100, 60);
    edit->SetValue(Variant(Int64(1)));
    Record(edit);
    Focus(edit);
    Type("4");
    RefuseValidation = true;
    Press(VK_TAB);
    ASSERT_TRUE(edit->Focused());
    RefuseValidation = false;
    Events.clear();
    Press(VK_TAB);
    EXPECT_TRUE(next->Focused());
    EXPECT_TRUE(VariantsEqual(edit->Value(), Variant(Int64(4))));
    EXPECT_EQ(Events, (TStringVector{"validate 4", "after ok"}));
}

TEST_F(EditCommitTest, EscapeAndCtrlZTakeBackTheTypingAndSelectAll) {
    for (const Word key : {Word(VK_ESCAPE), Word('Z')}) {
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form, dtyString);
        edit->SetValue(Variant(String("keep")));
        Focus(edit);
        // Puts the caret behind the text, so that "xy" is appended to "keep" and does not replace
        // a selection.
        Press(VK_END);
        Type("xy");
        ASSERT_EQ(edit->Text(), "keepxy");
        if (key == VK_ESCAPE) Press(VK_ESCAPE);
        else PressWith(VK_CONTROL, 'Z');
        EXPECT_EQ(edit->Text(), "keep") << key;
        EXPECT_FALSE(edit->Modified()) << key;
        // A start of 0 and a length of 4 cover the whole of "keep", so the next key would replace
        // it.
        EXPECT_EQ(edit->SelStart(), 0) << key;
        EXPECT_EQ(edit->SelLength(), 4) << key;
        EXPECT_TRUE(VariantsEqual(edit->Value(), Variant(String("keep")))) << key;
    }
}

// Setting 3 over a value of 3 is no change of value, so no event fires, but the pending "7" is
// still thrown away and the edit shows "3". Setting 4 does change it and logs "start" and
// "validate 4", without a "change" or an "after" entry.
TEST_F(EditCommitTest, SettingTheSameValueFiresNothingButDropsPendingText) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyInteger);
    edit->SetValue(Variant(Int64(3)));
    Record(edit);
    Focus(edit);
    Type("7");
    Events.clear();
    edit->SetValue(Variant(Int64(3)));
    EXPECT_TRUE(Events.empty());
    EXPECT_FALSE(edit->Modified());
    EXPECT_EQ(edit->Text(), "3");
    edit->SetValue(Variant(Int64(4)));
    EXPECT_EQ(Events, (TStringVector{"start", "validate 4"}));
}

TEST_F(EditCommitTest, AChangeDelayedByTimeChangeFiresOnceAfterTheLastKeyOrAtOnceOnLeaving) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyString);
    TQzEdit* next = NewEdit(form, dtyString, "", 100, 60);
    edit->SetTimeChange(500);
    Record(edit);
    Focus(edit);
    // The keys fall at 0, 200 and 400 ms, and the loop ends at 600. Each key starts the wait of
    // 500 ms afresh, so the change is due about 900 and not 500 ms after the first key. "start" is
    // not delayed.
    for (const char* key : {"a", "b", "c"}) {
        Type(key);
        Advance(200);
    }
    // 600 ms after the first key, 200 after the last: nothing yet.
    EXPECT_EQ(Events, (TStringVector{"start"}));
    // Now 850 ms in, 450 after the last key, so the wait is not over. The next step of 100 brings
    // it to 550.
    Advance(250);
    EXPECT_EQ(Events, (TStringVector{"start"}));
    // The shared timer counts in its own steps; the change comes within them.
    Advance(100);
    EXPECT_EQ(Events, (TStringVector{"start", "change"}));
    Advance(1000);
    EXPECT_EQ(Events, (TStringVector{"start", "change"}));

    Type("d");
    // Leaving does not wait for the timer: the delayed change fires first and the commit follows.
    // The later Advance shows that the timer does not fire it a second time.
    Focus(next);
    EXPECT_EQ(Events, (TStringVector{"start", "change", "change", "validate abcd", "after ok"}));
    Advance(1000);
    EXPECT_EQ(Events.size(), 5u);
}

}  // namespace
