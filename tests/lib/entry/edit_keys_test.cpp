// The edit among its neighbours: Enter and Escape left to the form's
// default and cancel buttons, the side-button shortcuts, the owner hooks of
// an edit used in place, the insert mode of date edits, the bus messages of
// the value and the check lock of the form companion.
#include <algorithm>
#include <vector>

#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/controls/button.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/label_caption.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/values/variant_utils.h"
#include "platform/controls/stock/panel.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/shortcuts.h"
#include "tests/lib/entry/edit_fixture.h"

namespace {

using TStringVector = std::vector<String>;

// An edit that notes the side buttons its shortcuts run.
class TButtonsEdit : public TQzEdit {
public:
    using TQzEdit::TQzEdit;
    // Entries stand in the order the buttons ran, so a comparison with this list checks which
    // buttons ran and how often.
    std::vector<TQzEditButton> Run;

protected:
    // The inherited DoButton is not called: a shortcut that reaches a button leaves a note here
    // and does nothing else.
    void DoButton(TQzEditButton button) override { Run.push_back(button); }
};

class EditKeysTest : public EditTest {
protected:
    // The form is both owner and parent, so the button goes when the form does. At left 100 it
    // stands in the same column as a default edit, so top must clear the edit's 20 to 41; the
    // tests pass 120.
    TQzBitBtn* NewButton(TForm* form, int top) {
        auto* button = new TQzBitBtn(form);
        button->SetParent(form);
        button->SetBounds(100, top, 80, 25);
        Settle();
        return button;
    }
};

TEST_F(EditKeysTest, EnterWithPendingTextPressesTheDefaultButtonWhichCommitsFirst) {
    TForm* form = NewForm();
    new TQzCForm(form);
    TQzEdit* edit = NewEdit(form, dtyInteger);
    TQzBitBtn* button = NewButton(form, 120);
    button->SetDefault(true);
    Variant seen;
    // The value is read inside the click, so seen shows what the edit held at that moment. A
    // commit that came after the click would leave the old value here and fail the check for 31.
    button->OnClick = [&](TObject*) { seen = edit->Value(); };
    Focus(edit);
    Type("31");
    Press(VK_RETURN);
    EXPECT_TRUE(VariantsEqual(seen, Variant(Int64(31))));
    EXPECT_FALSE(edit->Modified());

    EXPECT_EQ(edit->Text(), "31") << "the Enter the button took typed nothing";

    // With EnterApply the edit keeps Enter while text is pending.
    edit->SetEnterApply(true);
    // Cleared so that a second click would show: the handler would store a value that is not null.
    seen = Null();
    // The 31 is still in the edit. Selecting it lets the 4 replace it; otherwise the two would
    // join into another number and the last check would fail.
    PressWith(VK_CONTROL, 'A');
    Type("4");
    Press(VK_RETURN);
    EXPECT_TRUE(IsNullVariant(seen));
    EXPECT_TRUE(VariantsEqual(edit->Value(), Variant(Int64(4))));
}

TEST_F(EditKeysTest, EscapeGoesToTheCancelButtonOnlyWithoutPendingText) {
    TForm* form = NewForm();
    new TQzCForm(form);
    TQzEdit* edit = NewEdit(form, dtyString);
    TQzBitBtn* button = NewButton(form, 120);
    button->SetCancel(true);
    int cancels = 0;
    button->OnClick = [&](TObject*) { ++cancels; };
    edit->SetValue(Variant(String("a")));
    Focus(edit);
    Type("b");
    // This Escape gives up the pending "b" and brings back "a", so the button counts nothing. The
    // next one finds no pending text and goes to the button.
    Press(VK_ESCAPE);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(edit->Text(), "a");
    Press(VK_ESCAPE);
    EXPECT_EQ(cancels, 1);
}

TEST_F(EditKeysTest, ShortcutsRunTheSideButtonsTheEditHas) {
    TForm* form = NewForm();
    auto* edit = NewEdit<TButtonsEdit>(form, dtyDouble);
    // The key is set before the edit has any of the custom buttons, so the first press shows that
    // a shortcut alone is not enough.
    edit->Buttons()->SetKey1(ShortCut(VK_F4, TShiftState{ssCtrl}));
    Focus(edit);
    PressWith(VK_CONTROL, VK_F4);
    EXPECT_TRUE(edit->Run.empty()) << "not among the edit's buttons";
    edit->Buttons()->SetButtons(TQzEditButtons{edbCustom1, edbCustom2});
    PressWith(VK_CONTROL, VK_F4);
    // F4 without Ctrl must not match. Run ends with a single edbCustom1, from the second Ctrl+F4,
    // so neither this press nor the second custom button adds an entry.
    Press(VK_F4);
    EXPECT_EQ(edit->Run, (std::vector<TQzEditButton>{edbCustom1}));
}

TEST_F(EditKeysTest, AnOwnerSearchTakesTheKeysInsteadOfTheEdit) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyString);
    edit->SetValue(Variant(String("apple")));
    bool searching = true;
    TStringVector keys;
    // The flag is captured by reference, so clearing it later gives the keys back to the edit with
    // the hooks still in place.
    edit->OwnerHooks().SearchQuery = [&](TQzCustomEdit&) { return searching; };
    edit->OwnerHooks().SearchKey = [&](TQzCustomEdit&, const String& key, Integer mode) {
        // Mode 0 brings a typed character in key; mode 1 is noted as Backspace and any other mode
        // as Delete.
        keys.push_back(mode == 0 ? key : mode == 1 ? String("BS") : String("DEL"));
        // The edit selects as many characters from the start as this returns. After x, y,
        // Backspace and Delete the list holds four entries, so "appl" of "apple" is selected while
        // the text stays whole.
        return Integer(keys.size());
    };
    Focus(edit);
    Type("xy");
    Press(VK_BACK);
    Press(VK_DELETE);
    EXPECT_EQ(keys, (TStringVector{"x", "y", "BS", "DEL"}));
    EXPECT_EQ(edit->Text(), "apple");
    EXPECT_EQ(edit->SelStart(), 0);
    EXPECT_EQ(edit->SelLength(), 4);
    EXPECT_FALSE(edit->Modified());
    searching = false;
    // With everything selected the "z" replaces "apple", which proves that typing reaches the edit
    // again.
    edit->SelectAll();
    Type("z");
    EXPECT_EQ(edit->Text(), "z");
}

TEST_F(EditKeysTest, OwnerHooksFollowTheEditEvents) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyInteger);
    TStringVector calls;
    edit->OwnerHooks().Start = [&](TQzCustomEdit&) { calls.push_back("start"); };
    edit->OwnerHooks().Change = [&](TQzCustomEdit&) { calls.push_back("change"); };
    edit->OwnerHooks().Validate = [&](TQzCustomEdit& e) {
        // Noting the value as well as the call shows that the edit already holds 5 when the hook
        // runs, not the value from before the typing.
        calls.push_back("validate " + VarToStr(e.Value()));
        return true;
    };
    Focus(edit);
    Type("5");
    Press(VK_RETURN);
    EXPECT_EQ(calls, (TStringVector{"start", "change", "validate 5"}));
}

TEST_F(EditKeysTest, ADateEditOverwritesWhileFocusedAndGivesTheInsertModeBack) {
    TForm* form = NewForm();
    TQzEdit* date = NewEdit(form, dtyDateTime, "dmy");
    TQzEdit* text = NewEdit(form, dtyString, "", 100, 60);
    // The mode belongs to no single edit, so the test sets its own starting point instead of
    // relying on what ran before.
    SetInsertMode(true);
    Focus(date);
    EXPECT_FALSE(GetInsertMode());
    Focus(text);
    EXPECT_TRUE(GetInsertMode());
    // The second round starts from overwriting. A date edit that simply switched inserting on when
    // it lost the focus would pass the first round and fail this one.
    SetInsertMode(false);
    Focus(date);
    Focus(text);
    EXPECT_FALSE(GetInsertMode());
    // The second round ends in overwriting; inserting is put back for whatever types next.
    SetInsertMode(true);
}

// A form closed while its date edit has the focus sends no exit: the edits of
// the other forms must still insert.
TEST_F(EditKeysTest, ADateEditFreedWithTheFocusGivesTheInsertModeBack) {
    // This form must outlive the one with the date edit, since its edit does the typing at the
    // end.
    TForm* other = NewForm(100, 450);
    TQzEdit* text = NewEdit(other);
    TForm* form = NewForm();
    TQzEdit* date = NewEdit(form, dtyDateTime, "dmy");
    SetInsertMode(true);
    Focus(date);
    // Without this the later check would prove nothing: the mode could be inserting because the
    // date edit never changed it.
    ASSERT_FALSE(GetInsertMode());
    // The form leaves the fixture's list before it is deleted, so the list keeps no pointer to a
    // freed form.
    Forms.erase(std::find(Forms.begin(), Forms.end(), form));
    delete form;
    Settle();
    EXPECT_TRUE(GetInsertMode());
    Focus(text);
    Type("abc");
    // Home and Right put the caret between "a" and "b". Inserting gives "aXbc"; overwriting would
    // give "aXc".
    Press(VK_HOME);
    Press(VK_RIGHT);
    Type("X");
    EXPECT_EQ(text->Text(), "aXbc");
}

TEST_F(EditKeysTest, BusMessagesOfTheUpDownReadAndSetTheValue) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyDouble);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    // The message answers through this pointer. Starting at 99 makes it visible that an empty edit
    // writes nothing, not even a zero.
    double number = 99;
    SendMasterMessage(edit, mmcQueryUpDownPlacement, reinterpret_cast<LPARAM>(&number));
    EXPECT_EQ(number, 99) << "an empty edit leaves the number alone";
    edit->SetValue(Variant(2.5));
    SendMasterMessage(edit, mmcQueryUpDownPlacement, reinterpret_cast<LPARAM>(&number));
    EXPECT_EQ(number, 2.5);
    // The same variable now carries a value into the edit. The count of 1 below also covers the
    // earlier SetValue(2.5), so the two calls together may fire OnChange just once.
    number = 7.25;
    SendMasterMessage(edit, mmcChangeUpDownPlacement, reinterpret_cast<LPARAM>(&number));
    EXPECT_TRUE(VariantsEqual(edit->Value(), Variant(7.25)));
    EXPECT_EQ(changes, 1);
    Focus(edit);
    Type("3");
    // The "3" is still pending text here. The step message has to turn it into the value, so 3.0
    // takes the place of 7.25.
    SendMasterMessage(edit, mmcUpDownStep, 0);
    EXPECT_TRUE(VariantsEqual(edit->Value(), Variant(3.0)));
    EXPECT_EQ(SendMasterMessage(edit, mmcHandlesEnter, 0), 0);
    edit->SetActionEnter(false);
    EXPECT_EQ(SendMasterMessage(edit, mmcHandlesEnter, 0), 1);
}

TEST_F(EditKeysTest, TheAttachedUpDownStaysBesideTheEdit) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyInteger);  // 100, 20, 160 x 21
    auto* upDown = new TPanel(form);
    upDown->SetParent(form);
    upDown->SetBounds(0, 0, 17, 19);
    // Starts as a real control, so a null afterwards can only be the edit's answer.
    TControl* reported = upDown;
    SendMasterMessage(edit, mmcGetEditPlacement, reinterpret_cast<LPARAM>(&reported));
    EXPECT_EQ(reported, nullptr);
    TControl* attached = upDown;
    SendMasterMessage(edit, mmcSetEditPlacement, reinterpret_cast<LPARAM>(&attached));
    // The edit ends at 100 + 160 = 260, and one pixel of gap gives left 261. The panel keeps its
    // 17 x 19 and is centred in height: 20 + (21 - 19) / 2 = 21.
    EXPECT_EQ(upDown->BoundsRect(), (TRect{261, 21, 278, 40}));
    SendMasterMessage(edit, mmcGetEditPlacement, reinterpret_cast<LPARAM>(&reported));
    EXPECT_EQ(reported, upDown);
    edit->SetBounds(100, 50, 100, 25);
    Settle();
    // The same sums for the new bounds: left is 100 + 100 + 1 = 201 and top is 50 + (25 - 19) / 2
    // = 53.
    EXPECT_EQ(upDown->BoundsRect(), (TRect{201, 53, 218, 72}));
    // The panel is moved away while the edit stays put, so no resize can bring it back; the
    // relayout message has to.
    upDown->SetBounds(0, 0, 17, 19);
    SendMasterMessage(edit, mmcRelayoutEdit, 0);
    EXPECT_EQ(upDown->Left(), 201);
    // The panel goes first here, so the edit must drop its pointer instead of keeping one to a
    // freed control.
    delete upDown;
    EXPECT_EQ(edit->AttachedControl(), nullptr);
}

TEST_F(EditKeysTest, WhileTheFormLocksItsChecksTheEditFiresNoEvents) {
    TForm* form = NewForm();
    auto* companion = new TQzCForm(form);
    TQzEdit* edit = NewEdit(form, dtyInteger);
    TStringVector events;
    edit->OnStartEdit = [&](TObject*) { events.push_back("start"); };
    edit->OnChange = [&](TObject*) { events.push_back("change"); };
    edit->OnValidate = [&](TObject*) { events.push_back("validate"); };
    // The lock spans the focus, the typing, Enter and the value set by code. The list is checked
    // after unlocking, so events held back and sent late would fail too.
    companion->LockChecks();
    Focus(edit);
    Type("8");
    Press(VK_RETURN);
    edit->SetValue(Variant(Int64(9)));
    companion->UnlockChecks();
    EXPECT_TRUE(events.empty());
    // The lock silences the events but does not stop the edit from taking a value.
    EXPECT_TRUE(VariantsEqual(edit->Value(), Variant(Int64(9))));
}

// A Delete that may not start an edit types nothing, and takes nothing that
// another key typed: a character already waiting (one that has no key of
// its own) still reaches the edit.
TEST_F(EditKeysTest, ARefusedDeleteLeavesTheNextCharacterTyped) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form);
    edit->SetValue(Variant(String("abc")));
    bool refuse = false;
    edit->OnStartEdit = [&](TObject*) {
        if (refuse) {
            // The handler refuses once and clears its own flag, so the character that follows may
            // start the edit.
            refuse = false;
            throw Exception("Not now");
        }
    };
    Focus(edit);
    // A key typed and given up before: its characters are long handled.
    Type("x");
    Press(VK_ESCAPE);
    ASSERT_EQ(edit->Text(), "abc");
    refuse = true;
    // The caret stands after "a" with nothing selected: an accepted Delete would take the "b", and
    // the accented letter must land here.
    edit->SetSelStart(1);
    edit->SetSelLength(0);
    // The keys and the text go to the display with one Settle at the end, so the letter can
    // already be waiting when the Delete is refused.
    Display->KeyDown(VK_DELETE);
    Display->KeyUp(VK_DELETE);
    Display->TypeText("\xC3\xA9");  // an accented letter, typed as text
    Settle();
    EXPECT_EQ(Errors, TStringVector{"Not now"});
    // The literal is in two parts because "b" and "c" are hex digits and would otherwise be read
    // as part of the escape before them.
    EXPECT_EQ(edit->Text(),
              "a\xC3\xA9"
              "bc");
}

TEST_F(EditKeysTest, TheCaptionShowsTheNameOfANewEditAndItsClicksReachTheEdit) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyString);
    edit->SetName("Customer");
    EXPECT_EQ(edit->ILabel()->Caption(), "Customer");
    // Until now the caption followed the name. Once it has a text of its own, renaming the edit
    // must leave it alone.
    edit->ILabel()->SetCaption("Client");
    edit->SetName("Customer2");
    EXPECT_EQ(edit->ILabel()->Caption(), "Client");
    int clicks = 0;
    // Counts a click only when the edit is the sender, so an event passed on with the label as its
    // sender would leave the count at 0.
    edit->OnLabelClick = [&](TObject* sender) { clicks += sender == edit; };
    TControl* label = edit->CaptionLabel();
    // The label sits on the form beside the edit, not inside it, so the click below is worked out
    // from the label's own coordinates.
    ASSERT_EQ(label->Parent(), form);
    const TPoint p = label->ClientToScreen(TPoint{2, label->Height() / 2});
    Display->Click(p.X, p.Y);
    Settle();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
