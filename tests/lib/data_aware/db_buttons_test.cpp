// The data-aware action buttons on the invoices and their lines: each action
// pressed by name with the database read back, the enabling following the
// target data set, the post and cancel buttons acting on the listed data
// source under edit, their inactive look, the confirmations, the disable
// reasons, and the form companion's list of data sources.
#include <gtest/gtest.h>

#include <functional>

#include "data_controls_fixture.h"
#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/data_aware/db_buttons.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/groups/control_groups.h"
#include "platform/data/fields.h"
#include "platform/rtl/conversions.h"
#include "support/driver.h"

namespace {

// Action buttons are placed on one form over the invoices and their lines, clicked through the
// driver by name, and judged by the state of the data sets and by direct queries. Buttons are
// bound to the invoices' source; the lines reach a button only when a test adds their source to
// its list. Confirmations go to a handler that records the question and returns Answer, so a test
// sets Answer before it presses. Messages are settled after a press, and after most direct changes
// to a data set, before the buttons are checked.
class DbButtonsTest : public DataControlsTest {
protected:
    void SetUp() override {
        DataControlsTest::SetUp();
        // The captions and questions below are compared as English text, so the language is loaded
        // before a button exists.
        UseApplication()->PkgLanguage()->LoadFromFile(QZ_ENGLISH_LANGUAGE);
        SetMessageDialogs(
            [this](const TQzMessageBoxRequest& request) {
                // Answer is read when the question comes, so a test can refuse one press and
                // accept the next.
                Questions.push_back(request.Text);
                return Answer;
            },
            nullptr, nullptr);
        Form = NewForm(500, 200);
        Form->SetName("Invoices");
        Invoices = OpenTable(Form, "Invoicing");
        Lines = OpenTable(Form, "InvoicingL");
        InvoiceSource = SourceOf(Form, Invoices);
        LineSource = SourceOf(Form, Lines);
        Ui = std::make_unique<TDriver>(*Form);
    }
    void TearDown() override {
        // The driver was built on the form and the dialog handler captures this fixture, so both
        // go before the base frees the forms.
        Ui.reset();
        SetMessageDialogs(nullptr, nullptr, nullptr);
        DataControlsTest::TearDown();
    }

    // `configure` runs before the button meets its data source.
    template <class T>
    T* NewButton(const String& name, TQzDbAction action, int left, std::function<void(T&)> configure = {}) {
        // Owned by the form, which frees it in TearDown; a test must not delete it.
        auto* button = new T(Form);
        button->SetName(name);
        button->SetParent(Form);
        button->SetBounds(left, 20, 40, 30);
        // Without an action while it is set up, as while its form is read.
        button->SetDbAction(dbaNone);
        if (configure) configure(*button);
        // The action comes before the source, so the button already knows what it does when it
        // first sees the data set's state.
        button->SetDbAction(action);
        button->SetDataSource(InvoiceSource);
        Settle();
        return button;
    }
    // Takes a button's name and hides the base fixture's Press, which sends a key.
    void Press(const String& name) {
        Ui->Click("Invoices/" + name);
        TDriver::Settle();
    }
    Integer CurrentCode() const { return Invoices->FieldByName("Code")->AsInteger(); }
    // Counts in the database, so a delete shows here only once it has really been carried out.
    Integer InvoiceCount() { return Scalar("SELECT COUNT(*) FROM \"Invoicing\"").AsInteger(); }

    TForm* Form = nullptr;
    TTable* Invoices = nullptr;
    TTable* Lines = nullptr;
    TDataSource* InvoiceSource = nullptr;
    TDataSource* LineSource = nullptr;
    std::unique_ptr<TDriver> Ui;
    std::vector<String> Questions;
    // Confirmations are accepted unless a test says otherwise.
    TQzButtonKind Answer = bkiOK;
};

TEST_F(DbButtonsTest, SpeedButtonsRunTheirActionAndFollowThePosition) {
    // Buttons are 40 wide and start 50 apart, so none covers another and the last ends at 400 on a
    // form 500 wide.
    auto* first = NewButton<TQzDbSpeedButton>("First", dbaFirst, 10);
    auto* prior = NewButton<TQzDbSpeedButton>("Prior", dbaPrior, 60);
    auto* next = NewButton<TQzDbSpeedButton>("Next", dbaNext, 110);
    auto* last = NewButton<TQzDbSpeedButton>("Last", dbaLast, 160);
    auto* edit = NewButton<TQzDbSpeedButton>("Edit", dbaEdit, 210);
    auto* remove = NewButton<TQzDbSpeedButton>("Delete", dbaDelete, 260);
    auto* refresh = NewButton<TQzDbSpeedButton>("Refresh", dbaRefresh, 310);
    auto* insert = NewButton<TQzDbSpeedButton>("Insert", dbaInsert, 360);
    // The test sets neither caption nor repeat, so both come with the dbaNext action.
    EXPECT_EQ(next->CaptionId()->Id(), 84);
    EXPECT_TRUE(next->Repeats()->Active());
    EXPECT_EQ(next->Repeats()->NextTime(), 50);
    // The table opens on the first of three invoices, so there is nothing to step back to.
    EXPECT_FALSE(first->Enabled());
    EXPECT_FALSE(prior->Enabled());
    EXPECT_TRUE(next->Enabled());
    // The presses walk the codes 3, 2, 1 and 2, which leaves the second invoice current for the
    // edit and delete steps.
    Press("Last");
    EXPECT_EQ(CurrentCode(), 3);
    EXPECT_FALSE(next->Enabled());
    EXPECT_FALSE(last->Enabled());
    EXPECT_TRUE(prior->Enabled());
    Press("Prior");
    EXPECT_EQ(CurrentCode(), 2);
    Press("First");
    EXPECT_EQ(CurrentCode(), 1);
    Press("Next");
    EXPECT_EQ(CurrentCode(), 2);

    Press("Edit");
    EXPECT_EQ(Invoices->State(), dsEdit);
    EXPECT_FALSE(edit->Enabled());
    // Cancelled on the data set and not by a button, so the messages must be settled here before
    // the button is checked.
    Invoices->Cancel();
    Settle();
    EXPECT_TRUE(edit->Enabled());

    // A refused question must leave the three rows alone; the accepted one removes invoice 2, the
    // current one. Both presses ask, hence two questions.
    Answer = bkiCancel;
    Press("Delete");
    EXPECT_EQ(InvoiceCount(), 3);
    Answer = bkiOK;
    Press("Delete");
    ASSERT_EQ(Questions.size(), 2u);
    EXPECT_EQ(Questions[1], "Are you sure you want to delete this record?");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM \"Invoicing\" WHERE \"Code\" = 2").AsInteger(), 0);

    // Changed behind the data set's back, on whichever record became current after the delete, so
    // the 5 can only appear through the refresh.
    Exec("UPDATE \"Invoicing\" SET \"Total\" = 5 WHERE \"Code\" = " + IntToStr(CurrentCode()));
    Press("Refresh");
    EXPECT_DOUBLE_EQ(Invoices->FieldByName("Total")->AsFloat(), 5);

    Press("Insert");
    EXPECT_EQ(Invoices->State(), dsInsert);
    Invoices->Cancel();
    Exec("DELETE FROM \"Invoicing\"");
    Invoices->Refresh();
    Settle();
    // An empty table leaves nothing to delete, while inserting and refreshing remain possible.
    EXPECT_FALSE(remove->Enabled());
    EXPECT_TRUE(insert->Enabled());
    EXPECT_TRUE(refresh->Enabled());
    // Stepping no longer repeats once the button does something else.
    next->SetDbAction(dbaFirst);
    EXPECT_FALSE(next->Repeats()->Active());
    // Exceptions that reach the application are collected, not thrown into the test, so they need
    // a check of their own.
    EXPECT_TRUE(Errors.empty());
}

TEST_F(DbButtonsTest, PostAndCancelActOnTheListedDataSourceUnderEdit) {
    const auto configure = [this](TQzDbBitBtn& button) {
        // NewButton sets the name before it runs this, which lets one setup serve both buttons.
        button.SetInaCaption(button.Name() == "Post" ? "Ok" : "Close");
        button.SetInaState(InactiveState::istEnabled);
        auto* item = button.DataSources()->Add();
        item->SetDataSource(InvoiceSource);
        item->SetDescription(" Invoice ");
        item = button.DataSources()->Add();
        item->SetDataSource(LineSource);
        item->SetDescription("Lines");
    };
    auto* post = NewButton<TQzDbBitBtn>("Post", dbaPost, 10, configure);
    auto* cancel = NewButton<TQzDbBitBtn>("Cancel", dbaCancel, 110, configure);
    // Limits the cancel to the source under edit, which is also what makes the question name it.
    cancel->SetCancelAllDSources(false);
    cancel->SetModalResult(mrCancel);
    Settle();
    // Nothing edited: the inactive look, and the plain button underneath.
    EXPECT_EQ(post->Caption(), "Ok");
    EXPECT_TRUE(post->Enabled());
    // Made without NewButton, whose bounds would replace the default height with 30.
    EXPECT_EQ(std::make_unique<TQzDbBitBtn>(nullptr)->Height(), 37);

    // The invoices, the buttons' own source, stay in browse; the edit is found through the list,
    // at index 1.
    Lines->Edit();
    Lines->FieldByName("Qty")->SetAsFloat(26);
    Settle();
    EXPECT_EQ(post->Caption(), "Update record");
    EXPECT_EQ(cancel->Caption(), "Cancel changes");
    EXPECT_EQ(post->DataSources()->GetEditingItem(), post->DataSources()->Items(1));
    Press("Post");
    EXPECT_EQ(Lines->State(), dsBrowse);
    EXPECT_DOUBLE_EQ(Scalar("SELECT \"Qty\" FROM \"InvoicingL\" WHERE \"Code\" = 1 AND \"Line\" = 0").AsDouble(), 26);
    EXPECT_EQ(post->Caption(), "Ok");

    // The cancel question names the listed source under edit.
    Lines->Edit();
    Lines->FieldByName("Qty")->SetAsFloat(99);
    Settle();
    Answer = bkiCancel;
    // Refusing keeps the edit open. Accepting drops the 99, so the database still holds the 26
    // posted before.
    Press("Cancel");
    ASSERT_EQ(Questions.size(), 1u);
    EXPECT_EQ(Questions[0], "[Lines] Do you want to cancel the changes?");
    EXPECT_EQ(Lines->State(), dsEdit);
    Answer = bkiOK;
    Press("Cancel");
    EXPECT_EQ(Lines->State(), dsBrowse);
    EXPECT_DOUBLE_EQ(Scalar("SELECT \"Qty\" FROM \"InvoicingL\" WHERE \"Code\" = 1 AND \"Line\" = 0").AsDouble(), 26);

    // With nothing under edit, the cancel button closes its dialog.
    Form->SetModalResult(mrNone);
    Press("Cancel");
    EXPECT_EQ(Form->ModalResult(), mrCancel);
    EXPECT_EQ(Questions.size(), 2u);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(DbButtonsTest, AnInactiveStateSetOnAnOpenSourceShowsAtOnce) {
    // The source is open and browsing before the inactive state is chosen,
    // as when a form built in code sets it after binding the button.
    auto* post = NewButton<TQzDbBitBtn>("Post", dbaPost, 10);
    // Nothing is under edit, so the button starts disabled; otherwise the enabled check below
    // would prove nothing.
    ASSERT_FALSE(post->Enabled());
    post->SetInaState(InactiveState::istEnabled);
    Settle();
    EXPECT_TRUE(post->Enabled());
    EXPECT_TRUE(post->Visible());
    post->SetInaState(InactiveState::istNoVisible);
    Settle();
    EXPECT_FALSE(post->Visible());
}

TEST_F(DbButtonsTest, CancellingEverythingCancelsEveryListedEditWithoutNamingOne) {
    auto* cancel = NewButton<TQzDbSpeedButton>("Cancel", dbaCancel, 10);
    // Only the lines are listed. The invoices are the button's own source and must be cancelled
    // along with them.
    cancel->DataSources()->Add()->SetDataSource(LineSource);
    // Given so that its absence from the question means something.
    cancel->DataSources()->Items(0)->SetDescription("Lines");
    Invoices->Edit();
    Invoices->FieldByName("Total")->SetAsFloat(1);
    Lines->Edit();
    Lines->FieldByName("Qty")->SetAsFloat(2);
    Settle();
    Press("Cancel");
    ASSERT_EQ(Questions.size(), 1u);
    EXPECT_EQ(Questions[0], "Do you want to cancel the changes?");
    EXPECT_EQ(Invoices->State(), dsBrowse);
    EXPECT_EQ(Lines->State(), dsBrowse);
    // The total of 1 was never posted, so the stored 35.5 stands.
    EXPECT_DOUBLE_EQ(Scalar("SELECT \"Total\" FROM \"Invoicing\" WHERE \"Code\" = 1").AsDouble(), 35.5);
}

TEST_F(DbButtonsTest, AButtonWithoutAnOpenSourceOfItsOwnIsThePlainButton) {
    auto* post = NewButton<TQzDbSpeedButton>("Post", dbaPost, 10);
    post->DataSources()->Add()->SetDataSource(LineSource);
    // The listed lines go into edit below, yet without a source of its own the button must leave
    // them alone and just hand its modal result to the form.
    post->SetDataSource(nullptr);
    post->SetModalResult(mrOk);
    Lines->Edit();
    Lines->FieldByName("Qty")->SetAsFloat(3);
    Settle();
    post->Click();
    EXPECT_EQ(Lines->State(), dsEdit);
    EXPECT_EQ(Form->ModalResult(), mrOk);
}

TEST_F(DbButtonsTest, DisableReasonsAskTheEventOnlyWhenTheEarlierOnesPass) {
    auto* next = NewButton<TQzDbSpeedButton>("Next", dbaNext, 10);
    int asked = 0;
    bool disable = false;
    next->OnDisableReasons = [&](TObject*, bool& disabled) {
        ++asked;
        disabled = disable;
    };
    next->SetDisableReasons({dreInactive, dreEvent});
    EXPECT_TRUE(next->Enabled());
    disable = true;
    // Changing the flag notifies nobody, so the button has to be told to ask again.
    next->UpdateDataState();
    EXPECT_FALSE(next->Enabled());
    Invoices->Close();
    Settle();
    // Taken after the close has settled, so questions asked during the close do not count; the
    // update that follows must add none, as the inactive reason already decides.
    const int askedBeforeClosing = asked;
    next->UpdateDataState();
    EXPECT_EQ(asked, askedBeforeClosing);
    EXPECT_FALSE(next->Enabled());
}

TEST_F(DbButtonsTest, TheCompanionKnowsWhichListedDataSourceIsEdited) {
    auto* companion = new TQzCForm(Form);
    auto* list = dynamic_cast<TQzListDataSources*>(companion->DataSources());
    // The list is used right below, so a wrong type has to end the test here.
    ASSERT_NE(list, nullptr);
    list->Add()->SetDataSource(InvoiceSource);
    list->Add()->SetDataSource(LineSource);
    std::vector<TDataSource*> heard;
    // Keeps each source reported, in order; a null entry means that no listed source is under edit
    // any more.
    companion->OnActiveDataSource = [&](TObject*, TDataSource* source) { heard.push_back(source); };
    Lines->Edit();
    Settle();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), LineSource);
    Lines->FieldByName("Qty")->SetAsFloat(8);
    EXPECT_TRUE(companion->HasPendingChanges());
    Lines->Cancel();
    Settle();
    EXPECT_EQ(heard.back(), nullptr);
    EXPECT_FALSE(companion->HasPendingChanges());

    // A data-aware Cancel button of the form tells the companion what it edits.
    auto* cancel = NewButton<TQzDbBitBtn>("Cancel", dbaCancel, 10);
    companion->SetBtnCancel(cancel);
    EXPECT_EQ(cancel->DbAction(), dbaCancel);
    // Once the button is the companion's cancel button its action is held: asking for dbaPost
    // leaves dbaCancel in place.
    cancel->SetDbAction(dbaPost);
    EXPECT_EQ(cancel->DbAction(), dbaCancel);
}

}  // namespace
