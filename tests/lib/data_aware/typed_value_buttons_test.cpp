// A value typed into a data edit and the buttons of its form: the typed text
// reaches its field before the clicked button acts, unless the button is
// there to throw the changes away; a refused value stops the click; a form
// closing with a typed change asks about it or keeps it.
#include <gtest/gtest.h>

#include <functional>

#include "data_controls_fixture.h"
#include "lib/application/form_companion.h"
#include "lib/controls/button.h"
#include "lib/data_aware/db_buttons.h"
#include "lib/data_aware/db_edit.h"
#include "lib/data_aware/list_data_sources.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "platform/data/fields.h"

namespace {

constexpr char CloseQuestion[] = "Do you want to cancel the changes?";

// Runs each test on a form holding one data edit bound to the customers' Name field. FieldName
// shows what the edit has handed to the record, StoredName what has been posted, and comparing the
// two tells a value merely taken from one saved.
class TypedValueButtonsTest : public DataControlsTest {
protected:
    void SetUp() override {
        DataControlsTest::SetUp();
        UseApplication()->PkgLanguage()->LoadFromFile(QZ_ENGLISH_LANGUAGE);
        // Message boxes are answered here instead of on screen: the text is noted in Questions and
        // Answer goes back, so a test must set Answer before the click that asks.
        SetMessageDialogs(
            [this](const TQzMessageBoxRequest& request) {
                Questions.push_back(request.Text);
                return Answer;
            },
            nullptr, nullptr);
        Form = NewForm(400, 200);
        Customers = OpenTable(Form, "customers");
        Source = SourceOf(Form, Customers);
        Edit = NewControl<TQzDbEdit>(Form, Source, "Name");
    }
    void TearDown() override {
        // The handler holds this fixture's pointer, so it is taken out before the fixture goes.
        SetMessageDialogs(nullptr, nullptr, nullptr);
        DataControlsTest::TearDown();
    }

    // Makes the button with the form as owner and parent. All buttons get the same place, so a
    // test that makes one per case deletes it before the next.
    template <class T>
    T* NewButton() {
        auto* button = new T(Form);
        button->SetParent(Form);
        button->SetBounds(120, 100, 90, 30);
        return button;
    }
    // The companion asks before a close drops a change of the customers.
    TQzCForm* NewAskingCompanion() {
        auto* companion = new TQzCForm(Form);
        dynamic_cast<TQzListDataSources*>(companion->DataSources())->Add()->SetDataSource(Source);
        companion->SetConfirmCancel(true);
        return companion;
    }
    // Clicks the middle of the control in screen coordinates: for a 90 by 30 button that is 45, 15
    // from its corner. Settle lets what the click set off finish before anything is checked.
    void ClickOn(const TControl& control) {
        const TPoint p = control.ClientToScreen(TPoint{control.Width() / 2, control.Height() / 2});
        Display->Click(p.X, p.Y);
        Settle();
    }
    // Selecting everything first makes the typed text replace the old one; otherwise "Apex" would
    // be added to "Acme".
    void TypeName(const String& text) {
        Focus(Edit);
        Edit->SelectAll();
        Type(text);
    }
    // Reads the current record of the open table, posted or not.
    String FieldName() const { return Customers->FieldByName("Name")->AsString(); }
    // Asks the database itself, so an edit still pending in Customers does not show here. The
    // tests rely on the current record being the one with code 1.
    String StoredName() { return VarToStr(Scalar("SELECT \"Name\" FROM \"customers\" WHERE \"Code\" = 1")); }

    TForm* Form = nullptr;
    TTable* Customers = nullptr;
    TDataSource* Source = nullptr;
    TQzDbEdit* Edit = nullptr;
    std::vector<String> Questions;
    TQzButtonKind Answer = bkiOK;
};

TEST_F(TypedValueButtonsTest, TheTypedTextReachesItsFieldUnlessTheButtonThrowsChangesAway) {
    // Lies outside 0 and 1, so a case can leave the setting alone as well as force it either way.
    constexpr int KindsOwn = -1;
    struct TCase {
        const char* Button;
        TQzButtonKind Kind;
        int CheckValuesPending;  // KindsOwn: as the kind sets it
        TModalResult ModalResult;
        const char* Field;
    };
    const TCase cases[] = {
        {"no kind, checking nothing", bkiNone, 0, mrNone, "Apex"},
        {"Close", bkiClose, KindsOwn, mrOk, "Apex"},
        {"All", bkiAll, KindsOwn, mrAll, "Apex"},
        {"Retry", bkiRetry, KindsOwn, mrRetry, "Apex"},
        {"OK", bkiOK, KindsOwn, mrOk, "Apex"},
        {"Cancel", bkiCancel, KindsOwn, mrCancel, "Acme"},
        {"No", bkiNo, KindsOwn, mrNo, "Acme"},
        {"Abort", bkiAbort, KindsOwn, mrAbort, "Acme"},
        {"RollBack", bkiRollBack, KindsOwn, mrNone, "Acme"},
        {"no kind, giving Cancel", bkiNone, 0, mrCancel, "Acme"},
        {"Cancel told to check values", bkiCancel, 1, mrCancel, "Apex"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Button);
        auto* button = NewButton<TQzBitBtn>();
        // The kind comes first because it brings its own modal result and value checking; the two
        // lines below then override what the case wants different. "Cancel told to check values"
        // keeps mrCancel but takes "Apex" into the field.
        button->SetKind(c.Kind);
        if (c.CheckValuesPending != KindsOwn) button->SetCheckValuesPending(c.CheckValuesPending == 1);
        if (c.Kind == bkiNone) button->SetModalResult(c.ModalResult);
        ASSERT_EQ(button->ModalResult(), c.ModalResult);
        int clicks = 0;
        button->OnClick = [&](TObject*) { ++clicks; };
        Settle();
        TypeName("Apex");
        ClickOn(*button);

        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(FieldName(), c.Field);
        // Holds in both outcomes: the text was either taken by the field or replaced by the
        // field's own value, so edit and field agree again.
        EXPECT_FALSE(Edit->Modified());
        EXPECT_EQ(Edit->Text(), c.Field);
        EXPECT_TRUE(Errors.empty());
        EXPECT_TRUE(Questions.empty());
        // Nothing was posted, so cancelling brings "Acme" back for the next case.
        Customers->Cancel();
        delete button;
        Settle();
    }
}

// Checks the field, the stored row and the number of questions together. With checking on, a
// cancel first takes "Apex" into the record, which makes a change to ask about; with it off, no
// question comes. Post and delete take the text even with checking off.
TEST_F(TypedValueButtonsTest, ADataButtonActsOnTheRecordWithTheTypedTextInItUnlessItCancels) {
    struct TCase {
        const char* Button;
        TQzDbAction Action;
        bool CheckValuesPending;
        TQzButtonKind Answer;
        size_t Questions;
        TDataSetState State;
        const char* Field;
        const char* Stored;
    };
    const TCase cases[] = {
        {"post", dbaPost, true, bkiOK, 0, dsBrowse, "Apex", "Apex"},
        {"post checking nothing", dbaPost, false, bkiOK, 0, dsBrowse, "Apex", "Apex"},
        // The typed text is a change like any other: cancelling it is asked.
        {"cancel", dbaCancel, true, bkiOK, 1, dsBrowse, "Acme", "Acme"},
        // Told not to take typed values, the cancel drops the text unasked.
        {"cancel checking nothing", dbaCancel, false, bkiOK, 0, dsBrowse, "Acme", "Acme"},
        // A delete the user declines leaves the record as it was typed.
        {"delete checking nothing, declined", dbaDelete, false, bkiCancel, 1, dsEdit, "Apex", "Acme"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Button);
        auto* button = NewButton<TQzDbBitBtn>();
        button->SetDbAction(c.Action);
        button->SetCheckValuesPending(c.CheckValuesPending);
        button->SetDataSource(Source);
        Settle();
        TypeName("Apex");
        // Cleared after the typing, so that only questions raised by the click are counted.
        Questions.clear();
        Answer = c.Answer;
        ClickOn(*button);

        EXPECT_EQ(Questions.size(), c.Questions);
        EXPECT_EQ(Customers->State(), c.State);
        EXPECT_EQ(FieldName(), c.Field);
        EXPECT_EQ(StoredName(), c.Stored);
        EXPECT_EQ(Edit->Text(), c.Field);
        EXPECT_TRUE(Errors.empty());
        delete button;
        // Puts the row back for the next case: Cancel ends the edit a declined delete leaves open,
        // and the edit and post restore "Acme" where a case has stored "Apex".
        Customers->Cancel();
        Customers->Edit();
        Customers->FieldByName("Name")->SetAsString("Acme");
        Customers->Post();
        Settle();
    }
}

TEST_F(TypedValueButtonsTest, ARefusedValueKeepsTheFocusAndStopsTheClick) {
    new TQzCForm(Form);
    // The exception is the refusal: its message arrives in Errors, and any text other than "Bad"
    // passes.
    Edit->OnValidate = [this](TObject*) {
        if (Edit->Text() == "Bad") throw Exception("Not that");
    };
    auto* close = NewButton<TQzBitBtn>();
    close->SetKind(bkiClose);
    // Enter reaches the default button: the edit leaves it to the form.
    close->SetDefault(true);
    int clicks = 0;
    close->OnClick = [&](TObject*) { ++clicks; };
    Settle();
    struct TCase {
        const char* How;
        std::function<void()> Click;
    };
    // Enter is tried besides the mouse because it clicks the button while the focus is still in
    // the edit, so the check cannot depend on a mouse click alone.
    const TCase cases[] = {
        {"the mouse", [&] { ClickOn(*close); }},
        {"Enter", [&] { Press(VK_RETURN); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.How);
        // The form is shown again for each case, since the mended click at the end of the case
        // before has closed it.
        Form->Show();
        Settle();
        clicks = 0;
        TypeName("Bad");
        Errors.clear();
        c.Click();

        EXPECT_EQ(Errors, (std::vector<String>{"Not that"}));
        EXPECT_EQ(clicks, 0);
        EXPECT_TRUE(Form->Visible());
        // The refused text stays in the edit with the focus, ready to be mended, while the field
        // still holds its old value.
        EXPECT_TRUE(Edit->Focused());
        EXPECT_EQ(Edit->Text(), "Bad");
        EXPECT_EQ(FieldName(), "Acme");

        // Mended, the next click takes it and closes; the record keeps it.
        Errors.clear();
        // Focus is not set here as TypeName would do: the typing has to land in the edit because
        // the refusal kept the focus there.
        Edit->SelectAll();
        Type("Good");
        c.Click();
        EXPECT_TRUE(Errors.empty());
        EXPECT_EQ(clicks, 1);
        EXPECT_FALSE(Form->Visible());
        EXPECT_EQ(FieldName(), "Good");
        // This close neither posts nor cancels: "Good" stays in a record still being edited, and
        // the Cancel below drops it for the next case.
        EXPECT_EQ(Customers->State(), dsEdit);
        Customers->Cancel();
    }
}

// Crosses two ways of closing with both answers. Answering Cancel keeps the form open with "Apex"
// in the field; answering OK closes it and the field returns to "Acme". The stored row stays
// "Acme" throughout, as no path posts.
TEST_F(TypedValueButtonsTest, ClosingTheFormAsksAboutATypedChange) {
    struct TCase {
        const char* Close;
        TQzButtonKind Answer;
        bool StaysOpen;
        const char* Field;
    };
    const TCase cases[] = {
        {"Close button", bkiCancel, true, "Apex"},
        {"Close button", bkiOK, false, "Acme"},
        {"title bar", bkiCancel, true, "Apex"},
        {"title bar", bkiOK, false, "Acme"},
    };
    NewAskingCompanion();
    auto* close = NewButton<TQzBitBtn>();
    close->SetKind(bkiClose);
    for (const TCase& c : cases) {
        SCOPED_TRACE(String(c.Close) + (c.Answer == bkiOK ? ", answered OK" : ", answered Cancel"));
        Form->Show();
        Settle();
        TypeName("Apex");
        Questions.clear();
        Answer = c.Answer;
        // WM_CLOSE is what the title bar's close button leads to. No button is clicked on this
        // way, so the typed text has to be noticed by the closing itself.
        if (String(c.Close) == "title bar") SendMessage(Form->Handle(), WM_CLOSE, 0, 0);
        else ClickOn(*close);
        Settle();

        // Comparing the whole list also proves the question comes once, not once for the button
        // and again for the close.
        EXPECT_EQ(Questions, (std::vector<String>{CloseQuestion}));
        EXPECT_EQ(Form->Visible(), c.StaysOpen);
        EXPECT_EQ(FieldName(), c.Field);
        EXPECT_EQ(StoredName(), "Acme");
        EXPECT_TRUE(Errors.empty());
        Customers->Cancel();
    }
}

}  // namespace
