// What may reach an edit's value from outside its keys: pasted text, text
// set on its window, the required check, and the privilege and parent that
// decide whether it can be changed at all.
#include <functional>
#include <vector>

#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/label_caption.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/values/variant_utils.h"
#include "platform/controls/core/clipboard_object.h"
#include "platform/controls/stock/panel.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/unicode.h"
#include "tests/lib/entry/edit_fixture.h"
#include "tests/support/driver.h"

namespace {

class EditInputTest : public EditTest {
protected:
    // An active application whose privileges package holds the Id 1.
    TQzCApplication* NewApplication() {
        TForm* form = CreateNewForm<TForm>(nullptr);
        // Put at the front because TearDown frees from the back: the application's form then
        // outlives the forms whose edits use its privileges. The privilege test also relies on
        // finding it at Forms.front().
        Forms.insert(Forms.begin(), form);
        auto* application = new TQzCApplication(form);
        application->Privileges()->AddItem(1);
        return application;
    }
};

// Each row pastes into a fresh edit and compares twice: the text shown right after the paste, then
// the value once Enter has committed it. For example, "12a34b5" under ##-#### loses its letters,
// shows "12-345_" with one place unfilled, and commits "12345" without the dash.
TEST_F(EditInputTest, PastedTextGoesThroughTheMaskAndRefusedCharactersVanish) {
    struct TCase {
        TQzDataType dataType;
        const char* mask;
        const char* clipboard;
        const char* shown;
        Variant committed;
    };
    const TCase cases[] = {
        {dtyString, "", "plain text", "plain text", Variant(String("plain text"))},
        {dtyString, "", "first\r\nsecond", "first", Variant(String("first"))},
        {dtyString, "", "first\nsecond", "first", Variant(String("first"))},
        {dtyString, "d;##-####;_", "12a34b5", "12-345_", Variant(String("12345"))},
        {dtyInteger, "", "4x2", "42", Variant(Int64(42))},
        {dtyInteger, "", "letters", "", Null()},
        {dtyCurrency, "&>.-", "-1.5.7", "-1.57", Variant(Currency(-1.57))},
        {dtyDateTime, "dmy", "12/25/2026", "12/25/2026", Variant(EncodeDate(2026, 12, 25))},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form, c.dataType, c.mask);
        // Set for every row, though it matters to the currency one: "-1.5.7" loses its second
        // point and becomes -1.57, which fits two decimals.
        edit->Mask()->SetDecimals(2);
        int changes = 0;
        edit->OnChange = [&](TObject*) { ++changes; };
        Focus(edit);
        Clipboard()->SetAsText(c.clipboard);
        PressWith(VK_CONTROL, 'V');
        const String label = String(c.mask) + " / " + c.clipboard;
        EXPECT_EQ(edit->Text(), c.shown) << label;
        // SelLength counts characters while the string holds UTF-8 bytes, hence the character
        // count instead of size().
        EXPECT_EQ(edit->SelLength(), Integer(Utf8CharCount(edit->Text()))) << label << ": all selected";
        // At most one rather than exactly one, since a paste such as "letters" into an integer
        // leaves the text empty and may change nothing.
        EXPECT_LE(changes, 1) << label << ": one change for the whole paste";
        Press(VK_RETURN);
        EXPECT_TRUE(VariantsEqual(edit->Value(), c.committed)) << label << ": " << VarToStr(edit->Value());
        EXPECT_TRUE(Errors.empty()) << label;
    }
}

TEST_F(EditInputTest, CutTakesTheSelectionAndClosesTheGapInThePicture) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyString, "d;##-####;_");
    edit->SetValue(Variant(String("123456")));
    Focus(edit);
    // Positions count from 0 in the shown text "12-3456", so start 1 and length 3 cover "2-3". The
    // clipboard gets the dash too, but only the digits 2 and 3 leave the value; the remaining 1456
    // moves up to "14-56__".
    edit->SetSelStart(1);
    edit->SetSelLength(3);  // "2-3"
    PressWith(VK_CONTROL, 'X');
    EXPECT_EQ(Clipboard()->AsText(), "2-3");
    EXPECT_EQ(edit->Text(), "14-56__");
    Press(VK_RETURN);
    EXPECT_TRUE(VariantsEqual(edit->Value(), Variant(String("1456"))));
}

// A text given to the window that the mask cannot read is refused with the
// mask's message; neither the value nor the window text changes.
TEST_F(EditInputTest, WindowTextTheMaskRefusesKeepsTheValue) {
    struct TCase {
        TQzDataType dataType;
        const char* mask;
        Variant start;
        const char* text;
        const char* message;
        Variant accepted;  // what a good text gives
        const char* good;
    };
    const TCase cases[] = {
        {dtyInteger, "", Variant(Int64(5)), "five", "Incorrect number", Variant(Int64(6)), "6"},
        {dtyDateTime, "dmy", Variant(EncodeDate(2020, 1, 2)), "99/99/2020", "Incorrect date",
         Variant(EncodeDate(2021, 3, 4)), "03/04/2021"},
        {dtyString, "d$;###;_", Variant(String("123")), "12",
         "The information should be completed with the total of characters", Variant(String("456")), "456"},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form, c.dataType, c.mask);
        edit->SetValue(c.start);
        // Taken after the value is set, so it is the formatted text that must survive the refusal.
        const String shown = edit->Text();
        // The window reports what its procedure raised through the application.
        edit->SetText(c.text);
        // Comparing the whole list proves one error and no second one. It is cleared afterwards
        // because the list lasts for the whole test and the next row starts from an empty one.
        EXPECT_EQ(Errors, (std::vector<String>{c.message})) << c.text;
        Errors.clear();
        EXPECT_TRUE(VariantsEqual(edit->Value(), c.start)) << c.text << ": " << VarToStr(edit->Value());
        EXPECT_EQ(edit->Text(), shown) << c.text;
        // No Enter follows: text set on the window that the mask accepts becomes the value at
        // once, unlike typed or pasted text.
        edit->SetText(c.good);
        EXPECT_TRUE(VariantsEqual(edit->Value(), c.accepted)) << c.good;
        EXPECT_EQ(edit->Text(), c.good);
    }
}

// The message is built from the caption in brackets, if RequiredName is set, then the text and a
// full stop. An empty RequiredText falls back to "Required value", and "Give an amount" becomes
// "(Amount) Give an amount."
TEST_F(EditInputTest, TheRequiredCheckNamesTheCaptionOrRaisesItsOwnText) {
    struct TCase {
        bool requiredName;
        const char* requiredText;
        const char* message;
    };
    const TCase cases[] = {
        {true, "", "(Amount) Required value."},
        {false, "", "Required value."},
        {true, "Give an amount", "(Amount) Give an amount."},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form, dtyInteger);
        edit->ILabel()->SetCaption("Amount");
        edit->SetRequired(true);
        edit->SetRequiredName(c.requiredName);
        edit->SetRequiredText(c.requiredText);
        // Here the exception comes straight out of the call to RaisedBy, so it does not land in
        // Errors as one raised during key handling does.
        EXPECT_EQ(RaisedBy([&] { SendMasterMessage(edit, mmcValidate, 0); }), c.message);
        edit->SetValue(Variant(Int64(1)));
        EXPECT_EQ(RaisedBy([&] { SendMasterMessage(edit, mmcValidate, 0); }), "(nothing raised)");
    }
}

TEST_F(EditInputTest, ARequiredEditRefusesToBeEmptiedWhenItsFormChecksOnLeaving) {
    TForm* form = NewForm();
    auto* companion = new TQzCForm(form);
    companion->SetRequiresLeaving(true);
    TQzEdit* edit = NewEdit(form, dtyInteger);
    // A second edit below the first gives Tab somewhere to go; without it, the focus staying put
    // would prove nothing.
    NewEdit(form, dtyInteger, "", 100, 60);
    edit->ILabel()->SetCaption("Count");
    edit->SetRequired(true);
    edit->SetValue(Variant(Int64(3)));
    Focus(edit);
    Press(VK_DELETE);
    Press(VK_TAB);
    EXPECT_EQ(Errors, (std::vector<String>{"(Count) Required value."}));
    EXPECT_TRUE(edit->Focused());
    // The refused exit commits nothing, so the value is still 3 although the text was emptied.
    EXPECT_TRUE(VariantsEqual(edit->Value(), Variant(Int64(3))));
    Errors.clear();
    // Required itself stays on; only the check on leaving is dropped. Delete is not pressed again,
    // so the Null committed by the next Tab comes from the emptying that was refused before.
    edit->SetRequiredOnExit(false);
    Press(VK_TAB);
    EXPECT_TRUE(Errors.empty());
    EXPECT_TRUE(IsNullVariant(edit->Value()));
}

TEST_F(EditInputTest, AReadOnlyEditTypesNothingButStillCopies) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyString);
    edit->SetValue(Variant(String("fixed")));
    edit->SetReadOnly(true);
    int starts = 0;
    edit->OnStartEdit = [&](TObject*) { ++starts; };
    Focus(edit);
    edit->SelectAll();
    Type("abc");
    Press(VK_BACK);
    Press(VK_DELETE);
    // This differs from the edit's text, so finding "fixed" on the clipboard at the end proves
    // that Ctrl+C wrote it.
    Clipboard()->SetAsText("pasted");
    PressWith(VK_CONTROL, 'V');
    PressWith(VK_CONTROL, 'X');
    EXPECT_EQ(edit->Text(), "fixed");
    // Refused keys, paste and cut must not even begin an edit, which the unchanged text alone
    // would not show.
    EXPECT_EQ(starts, 0);
    edit->SelectAll();
    PressWith(VK_CONTROL, 'C');
    EXPECT_EQ(Clipboard()->AsText(), "fixed");
}

// Ctrl+A selects the whole text wherever the caret is, so what is typed next
// replaces the value instead of joining it; a read-only edit selects all too.
TEST_F(EditInputTest, CtrlASelectsAllSoTypingReplacesTheValue) {
    struct TCase {
        TQzDataType dataType;
        Variant start;
        const char* typed;
        Variant committed;
    };
    const TCase cases[] = {
        {dtyString, Variant(String("Diving mask")), "Fins", Variant(String("Fins"))},
        {dtyInteger, Variant(Int64(40)), "41", Variant(Int64(41))},
        {dtyCurrency, Variant(Currency(39.9)), "41.5", Variant(Currency(41.5))},
        {dtyDouble, Variant(3.25), "7", Variant(7.0)},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form, c.dataType);
        edit->Mask()->SetDecimals(2);
        edit->SetValue(c.start);
        Focus(edit);
        // End drops any selection that came with the focus, and the assertion confirms it.
        // Otherwise Ctrl+A could do nothing and the row would still pass.
        Press(VK_END);
        ASSERT_EQ(edit->SelLength(), 0) << c.typed;
        PressWith(VK_CONTROL, 'A');
        EXPECT_EQ(edit->SelStart(), 0) << c.typed;
        // Bytes equal characters here because the shown texts are plain ASCII; other text would
        // need Utf8CharCount, as in the paste test.
        EXPECT_EQ(edit->SelLength(), static_cast<Integer>(edit->Text().size())) << c.typed;
        Type(c.typed);
        Press(VK_RETURN);
        EXPECT_TRUE(VariantsEqual(edit->Value(), c.committed)) << c.typed << ": " << VarToStr(edit->Value());
    }
    TForm* form = NewForm();
    TQzEdit* fixed = NewEdit(form, dtyString);
    fixed->SetValue(Variant(String("fixed")));
    fixed->SetReadOnly(true);
    Focus(fixed);
    Press(VK_END);
    PressWith(VK_CONTROL, 'A');
    // The copy stands in for reading the selection: after End nothing is selected, so "fixed"
    // arrives only if Ctrl+A selected it.
    PressWith(VK_CONTROL, 'C');
    EXPECT_EQ(Clipboard()->AsText(), "fixed");
}

// Level 0 hides the edit, level 1 shows it read-only, and level 2 leaves it free.
// ReadStateDisableControl matters at level 1, where it disables the edit as well; the level 2 row
// shows that it does nothing there.
TEST_F(EditInputTest, PrivilegeLevelsHideProtectOrDisableTheEdit) {
    struct TCase {
        Byte level;
        bool disableReadOnly;
        bool visible;
        bool enabled;
        bool readOnly;
    };
    const TCase cases[] = {
        {0, false, false, true, true},
        {1, false, true, true, true},
        {1, true, true, false, true},
        {2, true, true, true, false},
    };
    for (const TCase& c : cases) {
        // Made before the edit, so that the edit's privilege Id 1 finds the item of that Id in
        // this application's package.
        TQzCApplication* application = NewApplication();
        application->Privileges()->SetReadStateDisableControl(c.disableReadOnly);
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form, dtyString);
        edit->ILabel()->SetCaption("Name");
        edit->Privilege()->SetId(1);
        // The level changes after the edit has taken its reference, so the edit has to follow a
        // later change, not just read the level once.
        application->Privileges()->FindById(1)->SetLevel(c.level);
        Settle();
        // A Byte would be streamed into the failure message as a character; an int prints as a
        // number.
        const int level = c.level;
        // The qualified calls read the state in effect on the base control. The edit's own
        // Visible() keeps what the program asked for, which is why it stays true at level 0 while
        // this one is false.
        EXPECT_EQ(edit->TControl::Visible(), c.visible) << level;
        EXPECT_EQ(edit->TControl::Enabled(), c.enabled) << level;
        EXPECT_EQ(edit->TCustomEdit::ReadOnly(), c.readOnly) << level;
        EXPECT_EQ(edit->CaptionLabel()->Parent() == form, c.visible) << level << ": the caption follows";
        EXPECT_TRUE(edit->Visible()) << level << ": the wish stays";
        // A hidden or disabled edit cannot take the focus, so typing is tried only in the rows
        // where it can.
        if (c.visible && c.enabled) {
            Focus(edit);
            Type("x");
            EXPECT_EQ(edit->Text(), c.readOnly ? "" : "x") << level;
        }
        // The application goes with its form, so the next case starts without one.
        delete Forms.front();
        // The pointer has to leave the list as well, or TearDown would delete the form a second
        // time.
        Forms.erase(Forms.begin());
    }
}

// A parent that says it is disabled disables the edit although Enabled holds.
class TDisabledPanel : public TPanel {
public:
    using TPanel::TPanel;

protected:
    // Answers 1 and returns at once, so the base class cannot overwrite the result. All other
    // messages, including other bus codes, take the normal way.
    void WndProc(TMessage& message) override {
        if (message.Msg == MasterMessage() && message.WParam == WPARAM(mmcParentDisabled)) {
            message.Result = 1;
            return;
        }
        TPanel::WndProc(message);
    }
};

TEST_F(EditInputTest, AParentThatAnswersDisabledDisablesTheEdit) {
    TForm* form = NewForm();
    auto* panel = new TDisabledPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 300, 100);
    TQzEdit* edit = NewEdit(panel, dtyString);
    // The edit's own property still holds the program's wish, while the base control carries the
    // effect of the parent's answer.
    EXPECT_TRUE(edit->Enabled());
    EXPECT_FALSE(edit->TControl::Enabled());
}

// Programs that build forms in code set an edit up before placing it: the
// edit the user then clicks into takes the typing unless it was disabled.
TEST_F(EditInputTest, AnEditSetUpBeforeItIsPlacedTakesTheTyping) {
    struct TCase {
        const char* setUp;
        // Runs while the edit has an owner but no parent yet, which is the order under test; setUp
        // only labels a failure.
        std::function<void(TQzEdit&)> apply;
        const char* shown;
    };
    const TCase cases[] = {
        {"enabled", [](TQzEdit& edit) { edit.SetEnabled(true); }, "abc"},
        {"packages applied", [](TQzEdit& edit) { edit.ApplyPackages(); }, "abc"},
        {"disabled", [](TQzEdit& edit) { edit.SetEnabled(false); }, ""},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        // The driver finds the edit by the path of these two names, so they must match the string
        // given to Click.
        form->SetName("PlacedForm");
        auto* edit = new TQzEdit(form);
        edit->SetName("Placed");
        c.apply(*edit);
        edit->SetParent(form);
        edit->SetBounds(100, 20, 160, 21);
        Settle();
        TDriver driver(*form);
        // A real click is used instead of Focus(), so the disabled row shows that clicking gives
        // such an edit no typing.
        driver.Click("PlacedForm/Placed");
        Type("abc");
        EXPECT_EQ(edit->Text(), c.shown) << c.setUp;
        // The form is the last one added, so this drops its own entry before it is deleted and
        // TearDown does not free it again. Each row thus ends with no form named PlacedForm left
        // over.
        Forms.pop_back();
        delete form;
    }
}

}  // namespace
