// The memo, rich edit and images bound to fields that may hold large values:
// deferred loading with AutoDisplay off, editing, posting and cancelling
// with the database read back after each step.
#include <gtest/gtest.h>

#include "data_controls_fixture.h"
#include "lib/application/application.h"
#include "lib/bars/rich_text_editor.h"
#include "lib/controls/button.h"
#include "lib/data_aware/db_focus_image.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/packages/standard_strings.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/data_aware/db_image.h"
#include "lib/data_aware/db_memo.h"
#include "lib/data_aware/db_rich_edit.h"
#include "lib/text_controls/memo_editor.h"
#include "lib/text_controls/text_popup.h"
#include "platform/controls/core/clipboard_object.h"
#include "platform/data/fields.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/scope_exit.h"
#include "tests/support/modal_answers.h"

// Binds memos, rich edits and images to fields of test tables and follows a value through three
// places: what the control shows, the state of the data set, and what the database holds.
// NewBlobControl makes the bound control, input or a direct change starts an edit, and Post or
// Cancel ends it. StoredMemo then reads the result by SQL. Moving to another record is followed by
// Settle before the control is read. Tests with an editor window register their steps with
// WhenActive before they open it.
class BlobControlsTest : public DataControlsTest {
protected:
    // The base class has to run first, because the updates need its connection and tables. Just
    // customers 1 and 2 get a note here; the last customer stays without one, which the tests of
    // empty records depend on.
    void SetUp() override {
        DataControlsTest::SetUp();
        Exec("UPDATE \"customers\" SET \"Memo\" = 'First note' WHERE \"Code\" = 1");
        Exec("UPDATE \"customers\" SET \"Memo\" = 'Second note' WHERE \"Code\" = 2");
    }
    // Asks the database and not the data set, so an edit that has not been posted is not seen.
    // That is how the tests tell typing from storing.
    Variant StoredMemo(Integer code) {
        return Scalar("SELECT \"Memo\" FROM \"customers\" WHERE \"Code\" = " + std::to_string(code));
    }

    // AutoDisplay is set before the source and field, so a control that should defer loading is
    // already told so when it is bound. Every control gets the same place, so a test that needs
    // two on one form must move the second.
    template <class T>
    T* NewBlobControl(TWinControl* parent, TDataSource* source, const String& field, bool autoDisplay) {
        auto* control = new T(parent);
        control->SetParent(parent);
        control->SetBounds(20, 20, 200, 80);
        control->SetAutoDisplay(autoDisplay);
        control->SetDataSource(source);
        control->SetDataField(field);
        Settle();
        return control;
    }
    // Moves the pointer before pressing, so the control is under the mouse when the button goes
    // down. The tests use it inside an editor window to press OK or Cancel.
    void Click(TControl& control) {
        const TPoint at = control.ClientToScreen(TPoint{control.Width() / 3, control.Height() / 2});
        Display->MouseMove(at.X, at.Y);
        Display->MouseDown();
        Display->MouseUp();
        Settle();
    }
    // Types one letter, then tries to leave the control while the field's validation throws. Each
    // Tab must call the validation once more and leave the focus where it is, so writes is 1 and
    // then 2. Once refuse is false the third Tab gets through, and the letter must reach the
    // database. T needs the setters that NewBlobControl calls and has to accept typing.
    template <class T>
    void CheckEveryExitOfARefusedText() {
        const String kind = T::StaticClass()->Name;
        TForm* form = NewForm();
        TTable* customers = OpenTable(form, "customers");
        TDataSource* source = SourceOf(form, customers);
        auto* text = NewBlobControl<T>(form, source, "Memo", true);
        // Gives Tab somewhere to go, so that keeping the focus is a result of the refusal and not
        // of a form with a single control.
        auto* next = NewBlobControl<TQzDbMemo>(form, source, "Name", true);
        next->SetTop(120);
        bool refuse = true;
        int writes = 0;
        customers->FieldByName("Memo")->OnValidate = [&](TField*) {
            ++writes;
            if (refuse) throw Exception("Not now");
        };
        Focus(text);
        Type("x");
        Errors.clear();
        for (int tab = 1; tab <= 2; ++tab) {
            Press(VK_TAB);
            EXPECT_TRUE(text->Focused()) << kind << " Tab " << tab;
            EXPECT_EQ(writes, tab) << kind << " Tab " << tab;
        }
        refuse = false;
        Press(VK_TAB);
        EXPECT_TRUE(next->Focused()) << kind;
        customers->Post();
        // Looks for the letter instead of comparing the whole text, because the rich edit stores
        // more than the plain characters.
        EXPECT_NE(VarToStr(StoredMemo(1)).find("x"), String::npos) << kind;
    }
    // Changes the image through its Blob, as a program would. The width of 24 is what the test of
    // deferred loading checks after reading the picture back.
    static void PutSquare(TQzImageHost& image, TColor color) {
        TBitmap bitmap;
        bitmap.SetSize(24, 16);
        bitmap.Canvas()->Brush()->SetColor(color);
        bitmap.Canvas()->FillRect(TRect{0, 0, 24, 16});
        image.Blob()->Assign(&bitmap);
    }
};

TEST_F(BlobControlsTest, AMemoWithoutAutoDisplayShowsItsLabelUntilDoubleClicked) {
    TForm* form = NewForm();
    TTable* customers = OpenTable(form, "customers");
    auto* memo = NewBlobControl<TQzDbMemo>(form, SourceOf(form, customers), "Memo", false);
    EXPECT_EQ(memo->Text(), "(Memo)");
    Focus(memo);
    Type("x");
    EXPECT_EQ(memo->Text(), "(Memo)") << "the placeholder takes no typing";
    // Typing at the label must not start an edit either, or a later Post could write the label
    // into the field.
    EXPECT_EQ(customers->State(), dsBrowse);

    memo->Perform(WM_LBUTTONDBLCLK, 0, 0);
    EXPECT_EQ(memo->Text(), "First note");
    // Loading on demand holds for one record. After the move the label is back, and the second
    // note is fetched by a new request, this time with Enter.
    customers->Next();
    Settle();
    EXPECT_EQ(memo->Text(), "(Memo)") << "the next record is not read either";
    Press(VK_RETURN);
    EXPECT_EQ(memo->Text(), "Second note") << "Enter loads it too";
}

TEST_F(BlobControlsTest, AMemoOnATextFieldAlwaysShowsTheText) {
    TForm* form = NewForm();
    TTable* customers = OpenTable(form, "customers");
    // AutoDisplay is off here as well, but Name is a plain text field with nothing to defer, so
    // its value appears at once.
    auto* memo = NewBlobControl<TQzDbMemo>(form, SourceOf(form, customers), "Name", false);
    EXPECT_EQ(memo->Text(), "Acme");
}

TEST_F(BlobControlsTest, TypingIntoTheMemoIsPostedOrCancelled) {
    TForm* form = NewForm();
    TTable* customers = OpenTable(form, "customers");
    auto* memo = NewBlobControl<TQzDbMemo>(form, SourceOf(form, customers), "Memo", true);
    EXPECT_EQ(memo->Text(), "First note");
    Focus(memo);
    memo->SelectAll();
    Type("Changed");
    EXPECT_EQ(customers->State(), dsEdit);
    // The edit exists in the data set alone until Post, so the database must still give the old
    // note.
    EXPECT_EQ(StoredMemo(1), Variant(String("First note")));
    customers->Post();
    EXPECT_EQ(StoredMemo(1), Variant(String("Changed")));

    customers->Next();
    Settle();
    memo->SelectAll();
    Type("Dropped");
    // The second half runs on customer 2, so the posted change of customer 1 cannot hide a
    // failure. Cancel must bring the stored text back into the memo as well as leave the database
    // alone.
    customers->Cancel();
    Settle();
    EXPECT_EQ(memo->Text(), "Second note");
    EXPECT_EQ(StoredMemo(2), Variant(String("Second note")));
}

// An emptied required memo refuses every Tab, and what is posted at last is
// the text it shows.
TEST_F(BlobControlsTest, ARefusedMemoIsCheckedOnEveryExitAndPostsWhatItShows) {
    TForm* form = NewForm();
    TTable* customers = OpenTable(form, "customers");
    TDataSource* source = SourceOf(form, customers);
    auto* memo = NewBlobControl<TQzDbMemo>(form, source, "Memo", true);
    auto* next = NewBlobControl<TQzDbMemo>(form, source, "Name", true);
    next->SetTop(120);
    // An empty text is now refused by the memo itself, without a validation handler on the field.
    memo->SetRequired(true);
    Focus(memo);
    memo->SelectAll();
    Press(VK_DELETE);
    Errors.clear();
    for (int tab = 1; tab <= 2; ++tab) {
        Press(VK_TAB);
        EXPECT_TRUE(memo->Focused()) << "Tab " << tab;
        // One more error for each attempt: a memo that checked just once would stay at 1 on the
        // second Tab.
        EXPECT_EQ(Errors.size(), size_t(tab)) << "Tab " << tab;
    }
    // Typed without a new click or focus change, so the refused memo must still accept keys and
    // carry on with the same edit.
    Type("Third note");
    Press(VK_TAB);
    EXPECT_TRUE(next->Focused());
    customers->Post();
    EXPECT_EQ(StoredMemo(1), Variant(String("Third note")));
}

// A text or picture its field refuses on the way out keeps the focus and its
// edit cycle: every Tab writes it again until the field takes it.
TEST_F(BlobControlsTest, EveryExitWritesARefusedTextAgain) {
    // Both text controls go through the shared routine. The image below follows the same steps by
    // hand, since its content is put in by code and its field is in another table.
    CheckEveryExitOfARefusedText<TQzDbMemo>();
    CheckEveryExitOfARefusedText<TQzDbRichEdit>();

    TForm* form = NewForm();
    TTable* products = OpenTable(form, "Products");
    TDataSource* source = SourceOf(form, products);
    auto* image = NewBlobControl<TQzDbFocusImage>(form, source, "Picture", true);
    auto* next = NewBlobControl<TQzDbMemo>(form, source, "Name", true);
    next->SetTop(120);
    bool refuse = true;
    int writes = 0;
    products->FieldByName("Picture")->OnValidate = [&](TField*) {
        ++writes;
        if (refuse) throw Exception("Not now");
    };
    Focus(image);
    PutSquare(*image, clRed);
    for (int tab = 1; tab <= 2; ++tab) {
        Press(VK_TAB);
        EXPECT_TRUE(image->Focused()) << "Tab " << tab;
        // The count is 1 after the first Tab, so putting the square into the image does not write
        // the field; leaving the control does.
        EXPECT_EQ(writes, tab) << "Tab " << tab;
    }
    refuse = false;
    Press(VK_TAB);
    EXPECT_TRUE(next->Focused());
    products->Post();
    EXPECT_FALSE(VarIsNull(Scalar("SELECT \"Picture\" FROM \"Products\" WHERE \"Code\" = 1")));
}

TEST_F(BlobControlsTest, AReadOnlyPrivilegeKeepsTheMemoAndRichEditFromTheirFields) {
    TForm* form = NewFormWithPrivilege(1);
    TTable* customers = OpenTable(form, "customers");
    TDataSource* source = SourceOf(form, customers);
    auto* memo = NewBlobControl<TQzDbMemo>(form, source, "Memo", true);
    auto* rich = NewBlobControl<TQzDbRichEdit>(form, source, "Memo", true);
    rich->SetTop(120);
    // Ties both controls to the privilege that the form was made with. UpdateState is called
    // before any input, so that the limit is in force when the first key arrives.
    memo->Privilege()->SetId(1);
    rich->Privilege()->SetId(1);
    memo->UpdateState();
    rich->UpdateState();
    Settle();
    // Typing, deleting and pasting reach a control by different routes, and none of them may start
    // an edit. The casts give both controls one pointer type for the list.
    for (TWinControl* control : {static_cast<TWinControl*>(memo), static_cast<TWinControl*>(rich)}) {
        Focus(control);
        Type("x");
        Press(VK_DELETE);
        Clipboard()->SetAsText("pasted");
        PressWith(VK_CONTROL, 'V');
    }
    // A change made by code is stopped too, with EAbort.
    EXPECT_THROW(memo->Blob()->Assign(nullptr), EAbort);
    EXPECT_EQ(memo->Text(), "First note");
    EXPECT_EQ(customers->State(), dsBrowse);
    EXPECT_EQ(StoredMemo(1), Variant(String("First note")));
}

TEST_F(BlobControlsTest, TheFirstKeyOfARichEditSurvivesTheEditItStarts) {
    TForm* form = NewForm();
    TTable* customers = OpenTable(form, "customers");
    auto* rich = NewBlobControl<TQzDbRichEdit>(form, SourceOf(form, customers), "Memo", true);
    EXPECT_EQ(rich->Lines()->Strings(0), "First note");
    Focus(rich);
    // \"First note\" has 10 characters, so the caret is at its end and the typed mark must give
    // \"First note!\". A key lost when the edit starts, or a caret sent back to the beginning,
    // would give another text.
    rich->SetSelStart(10);
    Type("!");
    EXPECT_EQ(customers->State(), dsEdit);
    EXPECT_EQ(rich->Lines()->Strings(0), "First note!");
    customers->Post();
    const String stored = VarToStr(StoredMemo(1));
    EXPECT_NE(stored.find("First note!"), String::npos) << stored;

    // What was posted reads back the same.
    customers->Next();
    // Leaving the record and returning makes the control load it again, so the comparison is with
    // stored content and not with what was left on screen.
    customers->Prior();
    Settle();
    EXPECT_EQ(rich->Lines()->Strings(0), "First note!");
}

// The editor opened from the popup of a rich edit that shows its field's
// label edits the field's content, and OK posts that, never the label.
TEST_F(BlobControlsTest, TheEditorOfARichEditWithoutAutoDisplayEditsTheFieldsContent) {
    TForm* form = NewForm();
    TTable* customers = OpenTable(form, "customers");
    auto* rich = NewBlobControl<TQzDbRichEdit>(form, SourceOf(form, customers), "Memo", false);
    ASSERT_EQ(rich->Lines()->Strings(0), "(Memo)");
    String seen;
    // Registered before the popup action, because the steps have to run while the editor is open.
    // What they find is kept in variables outside and checked after it has closed.
    WhenActive<TFrRichEditE>([&](TFrRichEditE& editor) {
        Settle();
        TQzRichEdit* copy = editor.InnerRichEdit();
        seen = copy->Lines()->Strings(0);
        copy->SetFocus();
        // Puts the caret behind the last character, so the mark is added to the text and does not
        // split or replace it.
        copy->SetSelStart(int(copy->Document().Length()));
        Type("!");
        Click(*editor.OkButton());
    });
    rich->RunPopupAction(tmlEditor);
    Settle();
    EXPECT_EQ(seen, "First note");
    EXPECT_EQ(rich->Lines()->Strings(0), "First note!");
    // Posts if OK has left the data set in edit. The database is read after this, so the check
    // covers what really ends up in the field.
    if (customers->State() == dsEdit) customers->Post();
    const String stored = VarToStr(StoredMemo(1));
    EXPECT_NE(stored.find("First note!"), String::npos) << stored;
    EXPECT_EQ(stored.find("(Memo)"), String::npos) << stored;
}

// A record whose field is empty shows what the user types in the rich
// edit's own text colour, as an empty control does.
TEST_F(BlobControlsTest, TextTypedIntoAnEmptyRecordTakesTheRichEditsColourSet) {
    TQzCApplication* application = UseApplication();
    // The colour is defined under a name in the application's display package, and the rich edit
    // refers to that name below. In TColor the lowest byte is red, so 0x0000C0 is a red of 192.
    application->PkgDisplay()->SetsColor().Add("Note_Text")->SetColor(TColor(0x0000C0));
    TForm* form = NewForm();
    TTable* customers = OpenTable(form, "customers");
    auto* rich = NewBlobControl<TQzDbRichEdit>(form, SourceOf(form, customers), "Memo", true);
    rich->TextGroup()->SetColText()->SetName("Note_Text");
    rich->UpdateState();
    customers->Last();
    Settle();
    ASSERT_EQ(rich->Document().Length(), 0) << "the last customer has no note";
    Focus(rich);
    Type("new");
    // SelAttributes describes the selection, so the new text is selected before its colour is
    // asked for.
    rich->SelectAll();
    EXPECT_EQ(rich->SelText(), "new");
    EXPECT_EQ(ColorToRGB(rich->SelAttributes()->Color()), 0x0000C0);
}

// An editor open on a rich edit follows the record the data set moves to.
TEST_F(BlobControlsTest, TheRichTextEditorShowsTheRecordItsControlMovesTo) {
    TForm* form = NewForm();
    TTable* customers = OpenTable(form, "customers");
    auto* rich = NewBlobControl<TQzDbRichEdit>(form, SourceOf(form, customers), "Memo", true);
    std::vector<String> seen;
    // The data set is moved while the editor is open and the copy is read after each move. The
    // expected list holds customer 1, customer 2 and the last customer, whose note is empty.
    WhenActive<TFrRichEditE>([&](TFrRichEditE& editor) {
        Settle();
        TQzRichEdit* copy = editor.InnerRichEdit();
        seen.push_back(copy->Text());
        customers->Next();
        Settle();
        seen.push_back(copy->Text());
        customers->Last();
        Settle();
        seen.push_back(copy->Text());
        Click(*editor.CancelButton());
    });
    rich->RunPopupAction(tmlEditor);
    Settle();
    EXPECT_EQ(seen, (std::vector<String>{"First note", "Second note", ""}));
    EXPECT_EQ(rich->Editor(), nullptr) << "the closed editor is no longer the control's";
}

// When the program moves the data set while the user has typed in the
// editor's copy, the editor asks first: kept, the changes go into the record
// they were typed for; cancelled, they go nowhere. Either way the copy then
// shows the next record, and OK writes nothing into it.
TEST_F(BlobControlsTest, TheRichTextEditorSettlesTypedChangesBeforeTheRecordIsLeft) {
    struct TCase {
        TQzButtonKind answer;
        bool kept;
    };
    // The question is whether to cancel the modifications, so the answers work the opposite way to
    // a question about saving: No keeps the typing and Yes drops it.
    const TCase cases[] = {{bkiNo, true}, {bkiYes, false}};
    // The question's wording comes from the system strings. They are loaded so that the text
    // looked for below can be found.
    LoadStandardSystemStrings(UseApplication()->PkgLanguage()->SystemStrings());
    std::vector<String> questions;
    TQzButtonKind answer = bkiNone;
    SetMessageDialogs(
        [&](const TQzMessageBoxRequest& request) {
            questions.push_back(request.Text);
            return answer;
        },
        nullptr, nullptr);
    // Runs at the end of the test and also when an assertion leaves it early. The installed dialog
    // refers to local variables and must not outlive them.
    const TScopeExit uninstall([] { SetMessageDialogs(nullptr, nullptr, nullptr); });
    for (const TCase& c : cases) {
        // The first case stores \"First note!\", so the note is set back before each one;
        // otherwise the second case would start with the mark already there.
        Exec("UPDATE \"customers\" SET \"Memo\" = 'First note' WHERE \"Code\" = 1");
        TForm* form = NewForm();
        TTable* customers = OpenTable(form, "customers");
        auto* rich = NewBlobControl<TQzDbRichEdit>(form, SourceOf(form, customers), "Memo", true);
        answer = c.answer;
        questions.clear();
        String shown;
        // Starts as true, so the check that the editor is no longer waiting fails if the steps in
        // the editor never ran.
        bool waiting = true;
        WhenActive<TFrRichEditE>([&](TFrRichEditE& editor) {
            Settle();
            TQzRichEdit* copy = editor.InnerRichEdit();
            copy->SetFocus();
            copy->SetSelStart(int(copy->Document().Length()));
            Type("!");
            // This move sets off the question while the copy holds an unsaved mark. The dialog
            // answers at once, so the copy can be read after Settle.
            customers->Next();
            Settle();
            shown = copy->Text();
            waiting = editor.WaitingToUpdate();
            Click(*editor.OkButton());
        });
        rich->RunPopupAction(tmlEditor);
        Settle();
        const String kind = c.answer == bkiNo ? "kept" : "cancelled";
        // Exactly one question, and an assertion, since the next line reads the first entry.
        ASSERT_EQ(questions.size(), 1u) << kind;
        EXPECT_NE(questions[0].find("cancel the modifications"), String::npos) << questions[0];
        EXPECT_EQ(shown, "Second note") << kind;
        EXPECT_FALSE(waiting) << kind;
        EXPECT_EQ(customers->FieldByName("Code")->AsInteger(), 2) << kind;
        EXPECT_NE(customers->State(), dsEdit) << kind << ": OK wrote nothing into the next record";
        const String first = VarToStr(StoredMemo(1));
        // The mark must be in customer 1 if the changes were kept and missing if they were
        // cancelled. The old text has to be there in both cases, so neither answer may empty the
        // note.
        EXPECT_EQ(first.find("First note!") != String::npos, c.kept) << kind << ": " << first;
        EXPECT_NE(first.find("First note"), String::npos) << kind << ": " << first;
        EXPECT_EQ(StoredMemo(2), Variant(String("Second note"))) << kind;
    }
}

// OK on a data set without records: starting the control's edit inserts the
// record the copy goes into. That is the copy's own record, so the user is
// not asked whether to cancel, and the copy makes one record, also in a
// table whose key is still to be typed.
TEST_F(BlobControlsTest, OkOnADataSetWithoutRecordsPutsTheCopyIntoOneRecordWithoutAQuestion) {
    struct TCase {
        const char* Table;
        bool KeyRequired;
    };
    const TCase cases[] = {{"Notes", false}, {"KeyedNotes", true}};
    LoadStandardSystemStrings(UseApplication()->PkgLanguage()->SystemStrings());
    std::vector<String> questions;
    SetMessageDialogs(
        [&](const TQzMessageBoxRequest& request) {
            questions.push_back(request.Text);
            return bkiNo;
        },
        nullptr, nullptr);
    const TScopeExit uninstall([] { SetMessageDialogs(nullptr, nullptr, nullptr); });
    CreateTestTable("Notes", {{"Memo", ftMemo}}, {});
    // Code is both required and the primary key, so this record cannot be posted straight from OK.
    // The test supplies the key afterwards.
    CreateTestTable("KeyedNotes", {{"Code", ftInteger, 0, true}, {"Memo", ftMemo}},
                    {{"", "Code", TIndexOptions{ixPrimary}}});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Table);
        questions.clear();
        Errors.clear();
        TForm* form = NewForm();
        TTable* notes = OpenTable(form, c.Table);
        auto* rich = NewBlobControl<TQzDbRichEdit>(form, SourceOf(form, notes), "Memo", true);
        WhenActive<TFrRichEditE>([&](TFrRichEditE& editor) {
            Settle();
            editor.InnerRichEdit()->SetFocus();
            Type("typed");
            Click(*editor.OkButton());
        });
        // Catches an exception from the popup action and returns its text, or a fixed phrase if
        // there was none, so a failure shows the message and the checks below still run.
        const String raised = RaisedBy([&] { rich->RunPopupAction(tmlEditor); });
        Settle();
        EXPECT_EQ(raised, "(nothing raised)");
        // The message after the arrows is built just when the check fails, that is when the list
        // has an entry, so front() is not called on an empty list.
        EXPECT_TRUE(Errors.empty()) << Errors.front();
        EXPECT_TRUE(questions.empty()) << questions.front();
        // OK leaves the record inserted but not posted. That gives the program or user a chance to
        // fill in the key first.
        EXPECT_EQ(notes->State(), dsInsert);
        EXPECT_NE(notes->FieldByName("Memo")->AsString().find("typed"), String::npos);
        if (c.KeyRequired) notes->FieldByName("Code")->SetAsInteger(1);
        notes->Post();
        const String table = String("\"") + c.Table + "\"";
        // A count of one shows that the insert begun for the copy and the copy's own writing ended
        // in the same record.
        EXPECT_EQ(VarToStr(Scalar("SELECT COUNT(*) FROM " + table)), "1");
        EXPECT_NE(VarToStr(Scalar("SELECT \"Memo\" FROM " + table)).find("typed"), String::npos);
    }
}

// A program that loads the control's content again while the user has typed
// in the editor's copy asks first: agreed, the copy shows the content again
// and OK writes nothing; refused, the copy keeps the typing and OK stores it.
TEST_F(BlobControlsTest, AProgramsLoadMemoAsksBeforeReplacingTheTypedCopy) {
    struct TCase {
        TQzButtonKind answer;
        const char* shown;  // the copy after the reload
    };
    // With Yes the typed mark is given up and the copy returns to \"First note\"; with No the
    // reload is turned down and the copy stays at \"First note!\".
    const TCase cases[] = {{bkiYes, "First note"}, {bkiNo, "First note!"}};
    LoadStandardSystemStrings(UseApplication()->PkgLanguage()->SystemStrings());
    std::vector<String> questions;
    TQzButtonKind answer = bkiNone;
    SetMessageDialogs(
        [&](const TQzMessageBoxRequest& request) {
            questions.push_back(request.Text);
            return answer;
        },
        nullptr, nullptr);
    const TScopeExit uninstall([] { SetMessageDialogs(nullptr, nullptr, nullptr); });
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.shown);
        Exec("UPDATE \"customers\" SET \"Memo\" = 'First note' WHERE \"Code\" = 1");
        TForm* form = NewForm();
        TTable* customers = OpenTable(form, "customers");
        // AutoDisplay is off, so the control can go back to its label and needs LoadMemo to fetch
        // the content again. That second load is what meets the typed copy.
        auto* rich = NewBlobControl<TQzDbRichEdit>(form, SourceOf(form, customers), "Memo", false);
        answer = c.answer;
        questions.clear();
        String shown;
        WhenActive<TFrRichEditE>([&](TFrRichEditE& editor) {
            Settle();
            TQzRichEdit* copy = editor.InnerRichEdit();
            copy->SetFocus();
            copy->SetSelStart(int(copy->Document().Length()));
            Type("!");
            // The program shows its label again, then the content.
            customers->DisableControls();
            // Switching the controls off and on makes the rich edit show its record afresh, which
            // means the label. LoadMemo after it then counts as a new load.
            customers->EnableControls();
            rich->LoadMemo();
            Settle();
            shown = copy->Text();
            Click(*editor.OkButton());
        });
        rich->RunPopupAction(tmlEditor);
        Settle();
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_NE(questions[0].find("cancel the modifications"), String::npos) << questions[0];
        EXPECT_EQ(shown, c.shown);
        // After Yes there may be nothing to post, since OK has no change to write, so the state is
        // tested first.
        if (customers->State() == dsEdit) customers->Post();
        EXPECT_NE(VarToStr(StoredMemo(1)).find("First note"), String::npos) << VarToStr(StoredMemo(1));
        EXPECT_EQ(VarToStr(StoredMemo(1)).find("!") != String::npos, c.answer == bkiNo) << VarToStr(StoredMemo(1));
    }
}

// The same for the memo and its editor.
TEST_F(BlobControlsTest, TheEditorOfAMemoWithoutAutoDisplayEditsTheFieldsContent) {
    UseApplication();
    TForm* form = NewForm();
    TTable* customers = OpenTable(form, "customers");
    auto* memo = NewBlobControl<TQzDbMemo>(form, SourceOf(form, customers), "Memo", false);
    ASSERT_EQ(memo->Text(), "(Memo)");
    String seen;
    WhenActive<TFrMemoE>([&](TFrMemoE& editor) {
        Settle();
        TQzMemo* copy = editor.InnerMemo();
        seen = copy->Text();
        copy->SetFocus();
        // The length of the loaded text, 10 for \"First note\", puts the caret at its end. Had the
        // copy held the label, the text kept in seen would give it away.
        copy->SetSelStart(int(copy->Text().size()));
        Type("!");
        Click(*editor.OkButton());
    });
    memo->RunPopupAction(tmlEditor);
    Settle();
    EXPECT_EQ(seen, "First note");
    EXPECT_EQ(memo->Text(), "First note!");
    if (customers->State() == dsEdit) customers->Post();
    // A memo stores plain text, so the whole value can be compared here, while the rich edit's
    // tests search for a part.
    EXPECT_EQ(StoredMemo(1), Variant(String("First note!")));
}

TEST_F(BlobControlsTest, AnImageIsPostedReadOnDemandAndClearedWhenEmptied) {
    // The placeholders are "System" labels.
    UseApplication()->PkgLanguage()->LoadFromFile(QZ_ENGLISH_LANGUAGE);
    TForm* form = NewForm(500, 300);
    TTable* products = OpenTable(form, "Products");
    TDataSource* source = SourceOf(form, products);
    auto* image = NewBlobControl<TQzDbImage>(form, source, "Picture", true);
    EXPECT_EQ(image->GetPicture()->Graphic(), nullptr);
    PutSquare(*image, clRed);
    EXPECT_EQ(products->State(), dsEdit);
    // Putting the picture in has started an edit, but the record in the database stays empty until
    // Post.
    EXPECT_TRUE(VarIsNull(Scalar("SELECT \"Picture\" FROM \"Products\" WHERE \"Code\" = 1")));
    products->Post();
    EXPECT_FALSE(VarIsNull(Scalar("SELECT \"Picture\" FROM \"Products\" WHERE \"Code\" = 1")));

    // A second control on the same field, this time with deferred loading, so the picture just
    // posted can be asked for by hand.
    auto* deferred = NewBlobControl<TQzDbImage>(form, source, "Picture", false);
    deferred->SetLeft(250);
    // Going to the next record and back gives both controls a fresh record. The deferred one must
    // then hold no picture, although its field has one.
    products->Next();
    products->Prior();
    Settle();
    EXPECT_FALSE(deferred->PictureLoaded());
    EXPECT_EQ(deferred->GetPicture()->Graphic(), nullptr);
    EXPECT_EQ(PicturePlaceholder(deferred->Field(), false, false, true), "(Graphic)");
    deferred->Perform(WM_LBUTTONDBLCLK, 0, 0);
    // Stops the test if nothing was loaded, because the next line uses the graphic.
    ASSERT_NE(deferred->GetPicture()->Graphic(), nullptr);
    EXPECT_EQ(deferred->GetPicture()->Graphic()->Width(), 24);
    EXPECT_FALSE(deferred->LoadFailed());

    // Emptying the image must store Null, and the placeholder then changes from \"(Graphic)\" to
    // \"(Empty)\", so a user can tell a picture not yet loaded from a missing one.
    image->Blob()->Clear();
    products->Post();
    EXPECT_TRUE(VarIsNull(Scalar("SELECT \"Picture\" FROM \"Products\" WHERE \"Code\" = 1")));
    Settle();
    EXPECT_EQ(PicturePlaceholder(deferred->Field(), false, false, true), "(Empty)");
}

TEST_F(BlobControlsTest, TheFocusImageLoadsOnEnterAndCancelsWithTheRecord) {
    TForm* form = NewForm();
    TTable* products = OpenTable(form, "Products");
    TDataSource* source = SourceOf(form, products);
    auto* image = NewBlobControl<TQzDbFocusImage>(form, source, "Picture", true);
    PutSquare(*image, clBlue);
    products->Post();
    // Switched off after the picture has been posted. The move to the next record and back then
    // drops the picture that is still on show, so Enter has something to load.
    image->SetAutoDisplay(false);
    products->Next();
    products->Prior();
    Settle();
    EXPECT_FALSE(image->PictureLoaded());
    // A result of 1 claims the key for the image. Without it a dialog could take Enter for its
    // default button and the picture would not load.
    EXPECT_EQ(image->Perform(CM_WANTSPECIALKEY, VK_RETURN, 0), 1) << "a dialog leaves Enter to the image";
    Focus(image);
    Press(VK_RETURN);
    ASSERT_NE(image->GetPicture()->Graphic(), nullptr);

    // Switched on again so that the stored picture returns by itself after the Cancel, without
    // another key press.
    image->SetAutoDisplay(true);
    image->Blob()->Clear();
    EXPECT_EQ(products->State(), dsEdit);
    products->Cancel();
    Settle();
    EXPECT_NE(image->GetPicture()->Graphic(), nullptr) << "the cancelled clear shows the stored picture again";
    // The clear was never posted, so the database must still hold the picture that was stored at
    // the start.
    EXPECT_FALSE(VarIsNull(Scalar("SELECT \"Picture\" FROM \"Products\" WHERE \"Code\" = 1")));
}
