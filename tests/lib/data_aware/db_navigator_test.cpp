// The record navigator on the invoices: its buttons pressed by name with the
// database read back after each step, the enabling of every button and the
// state label following the data set, the confirmations of delete and
// cancel, the click events, and a picture of the bar.
#include <gtest/gtest.h>

#include <map>

#include "data_controls_fixture.h"
#include "lib/application/application.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/dialogs/message_dialog.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/groups/control_groups.h"
#include "platform/data/fields.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/streams.h"
#include "support/driver.h"
#include "tests/lib/drawing/picture_compare.h"

namespace {

// Indexed by TQzDbNavigatorButton and by element position alike, so the order here must match the
// navigator's own. There are twelve names; MakeNavigator reads one for each element, so a new
// element needs its name added in the same place.
const char* const NavigatorElementNames[] = {"State",  "First",  "Prior", "Next", "Last",   "Insert",
                                             "Append", "Delete", "Edit",  "Post", "Cancel", "Refresh"};

// Each test calls MakeNavigator once, then presses buttons through Ui and reads the outcome from
// the label, the data set or the database. Questions collects the texts of the message boxes and
// Answer is what the next one returns, so Answer has to be set before the press that raises the
// question.
class DbNavigatorTest : public DataControlsTest {
protected:
    void SetUp() override {
        DataControlsTest::SetUp();
        QzApp = UseApplication();
        // The tests compare the state label and the questions with English words, so the language
        // is loaded before any navigator is made.
        QzApp->PkgLanguage()->LoadFromFile(QZ_ENGLISH_LANGUAGE);
        // Message boxes are answered by this handler instead of waiting for a user.
        SetMessageDialogs(
            [this](const TQzMessageBoxRequest& request) {
                Questions.push_back(request.Text);
                return Answer;
            },
            nullptr, nullptr);
    }
    void TearDown() override {
        // The handler captures this fixture, so it is taken out before the fixture goes.
        SetMessageDialogs(nullptr, nullptr, nullptr);
        DataControlsTest::TearDown();
    }

    // A form "Invoices" with the navigator "Nav" on the open invoices; its
    // elements named as their buttons.
    void MakeNavigator(TForm* form) {
        // The names given to the form, the navigator and its elements form the paths that Press
        // clicks, such as "Invoices/Nav/Next".
        form->SetName("Invoices");
        form->SetColor(clBtnFace);
        Invoices = OpenTable(form, "Invoicing");
        Source = SourceOf(form, Invoices);
        Nav = new TQzDbNavigator(form);
        Nav->SetName("Nav");
        Nav->SetParent(form);
        Nav->SetBounds(10, 10, 316, 30);
        for (int i = 0; i < Nav->ElementCount(); ++i) Nav->GetElement(i)->SetName(NavigatorElementNames[i]);
        Nav->SetDataSource(Source);
        Nav->UpdateState();
        Settle();
        Ui = std::make_unique<TDriver>(*form);
    }

    // Clicks through the driver rather than calling the navigator, so the button's own click
    // handling is tested too. It settles afterwards so that the checks that follow see the
    // finished state.
    void Press(TQzDbNavigatorButton button) {
        Ui->Click(String("Invoices/Nav/") + NavigatorElementNames[button]);
        TDriver::Settle();
    }
    // Holds only for the speed buttons: the cast gives null for the state label, so dnbState must
    // not be passed.
    bool Enabled(TQzDbNavigatorButton button) const {
        return dynamic_cast<TQzCustomSpeedButton*>(Nav->GetElement(button))->IsEnabledEffective();
    }
    // The buttons enabled now, as a string of their names.
    String EnabledButtons() const {
        String names;
        // Starts after dnbState, which is a label, and leaves out hidden buttons. A hidden button
        // and a disabled one therefore look the same in the result; Append, hidden by default, is
        // missing from the lists for that reason.
        for (int i = dnbFirst; i <= dnbRefresh; ++i)
            if (Nav->GetElementVisible(i) && Enabled(TQzDbNavigatorButton(i)))
                names += String(names.empty() ? "" : " ") + NavigatorElementNames[i];
        return names;
    }
    TQzBasicLabel* StateLabel() const { return dynamic_cast<TQzBasicLabel*>(Nav->GetElement(dnbState)); }
    String StateText() const { return VarToStr(StateLabel()->Value()); }
    Integer CurrentCode() const { return Invoices->FieldByName("Code")->AsInteger(); }

    TQzCApplication* QzApp = nullptr;
    TTable* Invoices = nullptr;
    TDataSource* Source = nullptr;
    TQzDbNavigator* Nav = nullptr;
    std::unique_ptr<TDriver> Ui;
    std::vector<String> Questions;
    TQzButtonKind Answer = bkiOK;
};

TEST_F(DbNavigatorTest, TheButtonsMoveThroughTheInvoicesAndFollowThePosition) {
    MakeNavigator(NewForm());
    EXPECT_EQ(StateText(), "View");
    EXPECT_TRUE(StateLabel()->Enabled());
    EXPECT_FALSE(Nav->GetElementVisible(dnbAppend));
    // On the first of three records there is nothing before it, so First and Prior are off; Post
    // and Cancel wait for an edit.
    EXPECT_EQ(EnabledButtons(), "Next Last Insert Delete Edit Refresh");
    Press(dnbNext);
    EXPECT_EQ(CurrentCode(), 2);
    EXPECT_EQ(EnabledButtons(), "First Prior Next Last Insert Delete Edit Refresh");
    Press(dnbLast);
    EXPECT_EQ(CurrentCode(), 3);
    // On the last record the other pair goes off: Next and Last.
    EXPECT_EQ(EnabledButtons(), "First Prior Insert Delete Edit Refresh");
    Press(dnbPrior);
    EXPECT_EQ(CurrentCode(), 2);
    Press(dnbFirst);
    EXPECT_EQ(CurrentCode(), 1);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(DbNavigatorTest, EditPostAndCancelReachTheDatabase) {
    MakeNavigator(NewForm());
    Press(dnbEdit);
    EXPECT_EQ(StateText(), "Editing");
    // Edit gives way to Post and Cancel, while First and Prior stay off because the cursor is
    // still on the first record.
    EXPECT_EQ(EnabledButtons(), "Next Last Insert Delete Post Cancel Refresh");
    Invoices->FieldByName("Total")->SetAsFloat(40);
    Press(dnbPost);
    EXPECT_EQ(StateText(), "View");
    // Read by a query of its own, not from the data set's buffer, so it shows that the post
    // reached the table.
    EXPECT_DOUBLE_EQ(Scalar("SELECT \"Total\" FROM \"Invoicing\" WHERE \"Code\" = 1").AsDouble(), 40);

    // A modified record asks before its changes go; Cancel keeps them.
    Press(dnbEdit);
    Invoices->FieldByName("Total")->SetAsFloat(99);
    Answer = bkiCancel;
    Press(dnbCancel);
    ASSERT_EQ(Questions.size(), 1u);
    EXPECT_EQ(Questions[0], "Do you want to cancel the changes?");
    EXPECT_EQ(Invoices->State(), dsEdit);
    Answer = bkiOK;
    Press(dnbCancel);
    EXPECT_EQ(Invoices->State(), dsBrowse);
    // Back to the 40 posted above, not the 99 typed since.
    EXPECT_DOUBLE_EQ(Invoices->FieldByName("Total")->AsFloat(), 40);
    EXPECT_DOUBLE_EQ(Scalar("SELECT \"Total\" FROM \"Invoicing\" WHERE \"Code\" = 1").AsDouble(), 40);

    // An unmodified record is cancelled without a question.
    Press(dnbEdit);
    Press(dnbCancel);
    // Still the two questions of the modified record: one answered with Cancel, one with OK.
    EXPECT_EQ(Questions.size(), 2u);
    EXPECT_EQ(Invoices->State(), dsBrowse);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(DbNavigatorTest, InsertDeleteAndRefreshReachTheDatabase) {
    MakeNavigator(NewForm());
    Press(dnbInsert);
    EXPECT_EQ(StateText(), "Inserting");
    Invoices->FieldByName("Code")->SetAsInteger(7);
    Invoices->FieldByName("Total")->SetAsFloat(12.5);
    Press(dnbPost);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM \"Invoicing\"").AsInteger(), 4);
    EXPECT_DOUBLE_EQ(Scalar("SELECT \"Total\" FROM \"Invoicing\" WHERE \"Code\" = 7").AsDouble(), 12.5);

    // Puts the cursor on the new record, so that the delete below hits code 7 whatever place the
    // post left it at.
    Invoices->Locate("Code", Variant(7), {});
    Answer = bkiCancel;
    Press(dnbDelete);
    ASSERT_EQ(Questions.size(), 1u);
    EXPECT_EQ(Questions[0], "Are you sure you want to delete this record?");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM \"Invoicing\"").AsInteger(), 4);
    Answer = bkiOK;
    Press(dnbDelete);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM \"Invoicing\" WHERE \"Code\" = 7").AsInteger(), 0);

    Nav->SetConfirmDelete(false);
    Invoices->First();
    Press(dnbDelete);
    // Without confirmation the count of questions stays at two. The rows went from three to four
    // with the insert, to three with the confirmed delete, and now to two.
    EXPECT_EQ(Questions.size(), 2u);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM \"Invoicing\"").AsInteger(), 2);

    // Changes the row behind the data set's back, so the 77 can only show up in the field once
    // Refresh reads the record again.
    Exec("UPDATE \"Invoicing\" SET \"Total\" = 77 WHERE \"Code\" = " + IntToStr(CurrentCode()));
    Press(dnbRefresh);
    EXPECT_DOUBLE_EQ(Invoices->FieldByName("Total")->AsFloat(), 77);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(DbNavigatorTest, AnEmptyOrClosedOrMissingDataSetLeavesOnlyWhatMakesSense) {
    // Emptied before MakeNavigator opens the table, so the navigator meets an empty data set from
    // the start.
    Exec("DELETE FROM \"Invoicing\"");
    MakeNavigator(NewForm());
    EXPECT_EQ(EnabledButtons(), "Insert Edit Refresh");
    Invoices->Close();
    Settle();
    EXPECT_EQ(StateText(), "Inactive");
    EXPECT_FALSE(StateLabel()->Enabled());
    EXPECT_EQ(EnabledButtons(), "");
    Nav->SetDataSource(nullptr);
    // No data source is a different case from a closed data set: the label shows "State" here and
    // "Inactive" above.
    EXPECT_EQ(StateText(), "State");
    EXPECT_EQ(EnabledButtons(), "");
    // A data source that goes away leaves the navigator without one.
    Nav->SetDataSource(Source);
    delete Source;
    EXPECT_EQ(Nav->DataSource(), nullptr);
}

TEST_F(DbNavigatorTest, AReadOnlyDataSetOffersRefreshOnlyWithoutAutoRefresh) {
    TForm* form = NewForm();
    MakeNavigator(form);
    // The table is closed while ReadOnly changes and opened again with it set.
    Invoices->Close();
    Invoices->SetReadOnly(true);
    Invoices->Open();
    Settle();
    // Insert, Delete and Edit are gone since nothing can be written. Refresh is gone as well, but
    // only as long as AutoRefresh is on, as the next step shows.
    EXPECT_EQ(EnabledButtons(), "Next Last");
    Nav->SetAutoRefresh(false);
    EXPECT_EQ(EnabledButtons(), "Next Last Refresh");
}

TEST_F(DbNavigatorTest, AReadPrivilegeDisablesEveryButtonButNotTheLabel) {
    TForm* form = NewForm();
    // The privilege item is set up before the navigator exists; the navigator is tied to it below
    // by the same id, 1.
    QzApp->Privileges()->SetReadStateDisableControl(false);
    QzApp->Privileges()->AddItem(1);
    QzApp->Privileges()->FindById(1)->SetLevel(1);
    MakeNavigator(form);
    Nav->Privilege()->SetId(1);
    Nav->UpdateState();
    Settle();
    EXPECT_EQ(EnabledButtons(), "");
    EXPECT_TRUE(StateLabel()->Enabled());
}

TEST_F(DbNavigatorTest, TheClickEventsSurroundTheActionOrReplaceIt) {
    MakeNavigator(NewForm());
    std::vector<String> heard;
    // Captured by reference, so setting it to true later changes what the custom click reports
    // without assigning the event again.
    bool handle = false;
    Nav->OnCustomClick = [&](TObject*, TQzDbNavigatorButton button, bool& handled) {
        heard.push_back(String("custom ") + NavigatorElementNames[button]);
        handled = handle;
    };
    Nav->OnBeforeClick = [&](TObject*, TQzDbNavigatorButton b) {
        heard.push_back(String("before ") + NavigatorElementNames[b]);
    };
    Nav->OnAfterClick = [&](TObject*, TQzDbNavigatorButton b) {
        heard.push_back(String("after ") + NavigatorElementNames[b]);
    };
    Press(dnbNext);
    EXPECT_EQ(CurrentCode(), 2);
    // A delete refused at its question still ends with the after event.
    Answer = bkiCancel;
    Press(dnbDelete);
    // From here the custom event claims the click: neither the before nor the after event follows,
    // and the cursor stays on code 2.
    handle = true;
    Press(dnbNext);
    EXPECT_EQ(CurrentCode(), 2);
    const std::vector<String> expected{"custom Next",   "before Next",  "after Next", "custom Delete",
                                       "before Delete", "after Delete", "custom Next"};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM \"Invoicing\"").AsInteger(), 3);
}

TEST_F(DbNavigatorTest, HintsComeFromTheReferenceThenTheTextThenTheSystemLabel) {
    MakeNavigator(NewForm());
    auto* prior = dynamic_cast<TQzCustomSpeedButton*>(Nav->GetElement(dnbPrior));
    EXPECT_EQ(prior->CaptionId()->Id(), 83);
    // A plain text replaces the reference: the hint is the text and the caption id drops from 83
    // to -1. Setting a reference afterwards brings an id back, here 84.
    Nav->SetButtonHint(dnbPrior, "Back one");
    EXPECT_EQ(prior->Hint(), "Back one");
    EXPECT_EQ(prior->CaptionId()->Id(), -1);
    TQzMemoryLabel reference("", false, -1);
    reference.SetLabel("System", 84);
    Nav->SetButtonHintId(dnbPrior, &reference);
    EXPECT_EQ(prior->CaptionId()->Id(), 84);
    EXPECT_TRUE(prior->Repeats()->Active());
    EXPECT_EQ(prior->Repeats()->StartTime(), 400);
    EXPECT_EQ(prior->Repeats()->NextTime(), 60);
    Nav->SetRepeatActive(false);
    EXPECT_FALSE(prior->Repeats()->Active());
    // Works on a copy of the set and hands the whole set back, so the other elements keep their
    // visibility.
    Nav->SetElementsShow(TQzDbNavigatorElementsShow(Nav->ElementsShow()).Exclude(dnbState));
    EXPECT_FALSE(Nav->GetElementVisible(dnbState));
}

TEST_F(DbNavigatorTest, PictureOfTheNavigatorWhileEditing) {
    // The buttons' "System" pictures: a coloured square each, marked by its number.
    const TColor colours[] = {clRed, clGreen, clBlue, clTeal, clMaroon, clNavy, clOlive, clPurple};
    for (Integer id = 75; id <= 84; ++id) {
        TBitmap bitmap;
        bitmap.SetSize(16, 16);
        bitmap.Canvas()->Brush()->SetColor(clFuchsia);
        bitmap.Canvas()->FillRect(TRect{0, 0, 16, 16});
        // The colour goes by the id modulo 8 and the height of the white bar by the id modulo 4.
        // For 75 that is colours[3], teal, with the bar's top at 5 + 3 = 8; 83 gives the same two
        // values and so the same picture.
        bitmap.Canvas()->Brush()->SetColor(colours[id % 8]);
        bitmap.Canvas()->FillRect(TRect{2, 2, 14, 14});
        bitmap.Canvas()->Brush()->SetColor(clWhite);
        bitmap.Canvas()->FillRect(TRect{5, 5 + id % 4, 11, 7 + id % 4});
        TMemoryStream stream;
        bitmap.SaveToStream(stream);
        // Saving leaves the stream at its end; loading has to start from the beginning.
        stream.SetPosition(0);
        QzApp->PkgDisplay()->SystemImages().Images().Add(id)->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
    }
    // The pictures are in place before the navigator is made. It ends at 326 across and 40 down,
    // inside the 340 by 50 form, so the whole bar is captured.
    MakeNavigator(NewForm(340, 50));
    // The second of three records has neighbours on both sides, so all four moving buttons are
    // drawn enabled next to Post and Cancel.
    Press(dnbNext);
    Press(dnbEdit);
    std::unique_ptr<TBitmap> shot = Ui->Capture("Invoices");
    EXPECT_TRUE(MatchesReferencePicture(*shot, "db_navigator_editing"));
}

}  // namespace
