/*
 * Checks the row of small buttons beside an edit: where they stand, when they are visible and
 * enabled, and what a click or a shortcut does. The tests choose the kinds with SetButtons, let
 * the layout run with Settle, and then fetch a button by its kind through SideButton. Privilege
 * levels, hint texts, icons and the OnCalculator and OnCalendar handlers belong to an application,
 * so tests that need them build one first. Such a handler gets the edit's current value by
 * reference and answers through its result flag whether the changed value is to be taken over.
 */
#include <vector>

#include "lib/application/application.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/standard_strings.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/control_groups.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/datetime.h"
#include "support/driver.h"
#include "tests/lib/drawing/picture_compare.h"
#include "tests/lib/entry/edit_fixture.h"
#include "tests/lib/entry/edit_icons.h"

namespace {

class EditButtonsTest : public EditTest {
protected:
    // An active application with the standard System strings whose
    // privileges package holds the Id 1.
    TQzCApplication* NewApplication() {
        TForm* form = CreateNewForm<TForm>(nullptr);
        // The application's form goes to the front of Forms, ahead of the forms that NewForm
        // appends, so the order of the list matches the order in which tests normally create them.
        Forms.insert(Forms.begin(), form);
        auto* application = new TQzCApplication(form);
        LoadStandardSystemStrings(application->PkgLanguage()->SystemStrings());
        application->Privileges()->AddItem(1);
        return application;
    }
    // Settles first so that the button already has its final bounds when its centre is turned into
    // a screen point, and again afterwards so that the click has been handled when the caller
    // looks at the result.
    void ClickButton(const TControl& button) {
        Settle();
        const TPoint p = button.ClientToScreen(TPoint{button.Width() / 2, button.Height() / 2});
        Display->Click(p.X, p.Y);
        Settle();
    }
};

}  // namespace

TEST_F(EditButtonsTest, TheButtonsRowStandsBesideTheEditInKindOrder) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyDouble, "", 100, 20, 160);
    // The set names the calendar first, yet the calculator stands nearest to the edit: the order
    // comes from the kinds, not from the way the set is written.
    edit->Buttons()->SetButtons(TQzEditButtons{edbCalendar, edbCalculator});
    Settle();
    TQzCustomSpeedButton* calculator = edit->SideButton(edbCalculator);
    TQzCustomSpeedButton* calendar = edit->SideButton(edbCalendar);
    ASSERT_NE(calculator, nullptr);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(edit->SideButton(edbRelation), nullptr);
    // The buttons are siblings of the edit on the form, not its children, so the rectangles below
    // are in the form's coordinates. The edit ends at 100 + 160 = 260, so an 18 pixel wide
    // calculator runs from 263 to 281 and the calendar from 283 to 301.
    EXPECT_EQ(calculator->Parent(), form);
    EXPECT_EQ(calculator->BoundsRect(), (TRect{263, 21, 281, 39})) << "3 pixels right of the edit, centred";
    EXPECT_EQ(calendar->BoundsRect(), (TRect{283, 21, 301, 39})) << "2 pixels after the calculator";

    edit->Buttons()->SetButtons(TQzEditButtons{edbCalendar});
    Settle();
    EXPECT_EQ(edit->SideButton(edbCalculator), nullptr) << "freed";
    EXPECT_EQ(edit->SideButton(edbCalendar)->Left(), 263) << "the calendar moves left";
    // The right end is now 10 + 100 = 110, which puts the button at 113. A height of 21 leaves 3
    // pixels around the 18 of the button, one of them above it, hence the top of 51.
    edit->SetBounds(10, 50, 100, 21);
    Settle();
    EXPECT_EQ(edit->SideButton(edbCalendar)->BoundsRect(), (TRect{113, 51, 131, 69})) << "it follows the edit";
}

// A cursor given once the buttons stand takes effect at once, not at the next layout.
TEST_F(EditButtonsTest, TheButtonsTakeTheirCursorWhenItChanges) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyDouble, "", 100, 20, 160);
    edit->Buttons()->SetButtons(TQzEditButtons{edbCalendar, edbCalculator});
    Settle();
    // No Settle follows, so the loop below sees just what SetCursor itself has done to the
    // buttons.
    edit->Buttons()->SetCursor(crHandPoint);
    for (const TQzEditButton kind : {edbCalendar, edbCalculator})
        EXPECT_EQ(edit->SideButton(kind)->Cursor(), crHandPoint) << int(kind);
}

// Runs one edit through privilege levels and states. In these rows level 2 enables the standard
// button unless the edit is read-only, level 1 shows it disabled and level 0 hides it. Custom
// buttons stay enabled until SetAutoEnabled(true) makes them follow the edit's state too, as in
// the third row.
TEST_F(EditButtonsTest, ButtonsFollowThePrivilegeAndTheEditsState) {
    TQzCApplication* application = NewApplication();
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyString);
    edit->Buttons()->SetButtons(TQzEditButtons{edbRelation, edbCustom1, edbCustom2});
    edit->Buttons()->SetAutoEnabled(false);
    // Ties the edit to the item that NewApplication added under the Id 1. The loop changes that
    // item's level.
    edit->Privilege()->SetId(1);
    struct TCase {
        Byte Level;
        bool ReadOnly, AutoCustom;
        bool Visible, StandardEnabled, CustomEnabled;
    } const cases[] = {
        {2, false, false, true, true, true},   {2, true, false, true, false, true},
        {2, true, true, true, false, false},   {1, false, false, true, false, true},
        {0, false, false, false, false, true},
    };
    for (const TCase& c : cases) {
        edit->SetReadOnly(c.ReadOnly);
        edit->Buttons()->SetAutoEnabled(c.AutoCustom);
        application->Privileges()->FindById(1)->SetLevel(c.Level);
        // The level was changed in the application's package. ApplyPackages makes the edit take it
        // over before the buttons are read.
        edit->ApplyPackages();
        Settle();
        const int level = c.Level;
        TQzCustomSpeedButton* relation = edit->SideButton(edbRelation);
        EXPECT_EQ(relation->Hint(), "Relationship");
        EXPECT_EQ(relation->TControl::Visible(), c.Visible) << level << c.ReadOnly;
        // A hidden button also gives up its width, so it leaves no gap in the row. The enabled
        // state is not compared for such a row.
        if (!c.Visible) {
            EXPECT_EQ(relation->Width(), 0);
            continue;
        }
        EXPECT_EQ(relation->Enabled(), c.StandardEnabled) << level << c.ReadOnly;
        EXPECT_EQ(edit->SideButton(edbCustom1)->Enabled(), c.CustomEnabled) << level << c.ReadOnly << c.AutoCustom;
    }
}

// The standing buttons tell what they do in the language chosen after they
// were placed, as the edit's own texts do: the hint a person reads is the
// control's own, so that is the one read here.
TEST_F(EditButtonsTest, TheButtonsHintsFollowAChangeOfLanguage) {
    TQzCApplication* application = NewApplication();
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyDateTime);
    edit->Buttons()->SetButtons(TQzEditButtons{edbRelation, edbMaint, edbCalendar});
    Settle();
    // Reads through a TControl reference, so the name Hint is looked up in TControl and not in the
    // button's own class. The last loop compares both ways of reading.
    const auto shownHint = [edit](TQzEditButton kind) -> String {
        const TControl& button = *edit->SideButton(kind);
        return button.Hint();
    };
    ASSERT_EQ(shownHint(edbMaint), "Maintenance");
    struct TCase {
        TQzEditButton Kind;
        Integer Label;
        const char* Hint;
    } const cases[] = {
        {edbRelation, 21, "Relaci\u00f3n"}, {edbMaint, 22, "Mantenimiento"}, {edbCalendar, 24, "Calendario"}};
    TQzPkgStringsLabels& labels = application->PkgLanguage()->SystemStrings().Labels();
    for (const TCase& c : cases) {
        // The old label goes before the new one is added under the same Id, so that a lookup by Id
        // cannot come upon the English text.
        labels.Delete(labels.FindById(c.Label));
        labels.Add(c.Label, c.Hint, c.Hint);
    }
    // The loop above has only exchanged texts in the package. This message announces the change to
    // the form, and the hints are read after it.
    NotifyForm(form, mmcLanguageChanged, 0);
    Settle();
    for (const TCase& c : cases) {
        EXPECT_EQ(shownHint(c.Kind), c.Hint) << c.Label;
        EXPECT_EQ(edit->SideButton(c.Kind)->Hint(), c.Hint) << c.Label;
    }
}

// Follows a value through the calculator twice. F8 passes in 5 and gets back 12.7, of which an
// integer edit keeps 12. The click then meets a handler that answers false, so the value stays 12
// and OnButtons is not called a second time.
TEST_F(EditButtonsTest, TheCalculatorButtonAndItsShortcutSetTheValue) {
    TQzCApplication* application = NewApplication();
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyInteger, "");
    edit->Buttons()->SetButtons(TQzEditButtons{edbCalculator});
    edit->SetValue(Variant(Int64(5)));
    // Starts at a value the handler is not expected to pass, so that the 0 found later proves that
    // it ran and was given no decimals.
    Integer givenDecimals = -1;
    Extended given = 0;
    application->OnCalculator = [&](TObject*, bool& result, Integer decimals, Extended& value) {
        givenDecimals = decimals;
        given = value;
        value = 12.7L;
        result = true;
    };
    std::vector<TQzEditButton> reported;
    edit->OnButtons = [&](TObject*, TQzEditButton button) { reported.push_back(button); };
    Focus(edit);
    Press(VK_F8);
    EXPECT_EQ(given, 5);
    EXPECT_EQ(givenDecimals, 0);
    EXPECT_EQ(edit->Value(), Variant(Int64(12))) << "an integer takes the whole part";

    application->OnCalculator = [&](TObject*, bool& result, Integer, Extended&) { result = false; };
    ClickButton(*edit->SideButton(edbCalculator));
    EXPECT_EQ(edit->Value(), Variant(Int64(12)));
    EXPECT_EQ(reported, std::vector<TQzEditButton>{edbCalculator}) << "a cancelled calculator reports nothing";
}

// The handler returns 12345, five digits for an edit whose mask has a size of 4. The result is
// turned down with an error, and the earlier 1.5 remains the value.
TEST_F(EditButtonsTest, ACalculatorResultTooLongForTheEditIsRefused) {
    TQzCApplication* application = NewApplication();
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyDouble, "");
    // The name matters here: the error text begins with it in parentheses.
    edit->SetName("Amount");
    edit->Mask()->SetSize(4);
    edit->Mask()->SetDecimals(1);
    edit->SetValue(Variant(1.5));
    edit->Buttons()->SetButtons(TQzEditButtons{edbCalculator});
    application->OnCalculator = [](TObject*, bool& result, Integer, Extended& value) {
        value = 12345;
        result = true;
    };
    Focus(edit);
    Press(VK_F8);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], "(Amount) Number too long.");
    EXPECT_EQ(edit->Value(), Variant(1.5));
}

TEST_F(EditButtonsTest, TheCalendarStartsAtTheValueOrTodayAndSetsTheDate) {
    TQzCApplication* application = NewApplication();
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyDateTime, "dmy");
    edit->Buttons()->SetButtons(TQzEditButtons{edbCalendar});
    std::vector<TDateTime> starts;
    // The date is both input and output: what arrives is the day the calendar would open at, and
    // what is left in it becomes the edit's value.
    application->OnCalendar = [&](TObject*, bool& result, TDateTime& date) {
        starts.push_back(date);
        date = EncodeDate(2025, 3, 20);
        result = true;
    };
    ClickButton(*edit->SideButton(edbCalendar));
    EXPECT_EQ(edit->Value(), VarFromDateTime(EncodeDate(2025, 3, 20)));
    EXPECT_TRUE(edit->Focused()) << "the click focuses the edit";
    edit->SetValue(VarFromDateTime(EncodeDate(2024, 1, 2)));
    ClickButton(*edit->SideButton(edbCalendar));
    // Stops the test when a click did not reach the handler, since the lines below index both
    // entries.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0], Date()) << "an empty edit starts at today";
    EXPECT_EQ(starts[1], EncodeDate(2024, 1, 2));
}

TEST_F(EditButtonsTest, PictureOfAnEditWithAllSixButtons) {
    AddEditButtonIcons(*NewApplication());
    TForm* form = NewForm(100, 100, 400, 80);
    TQzEdit* edit = NewEdit(form, dtyString, "", 20, 20, 160);
    edit->Buttons()->SetButtons(
        TQzEditButtons{edbRelation, edbMaint, edbCalculator, edbCalendar, edbCustom1, edbCustom2});
    edit->SetValue(Variant("Rotterdam"));
    Settle();
    // The driver is asked for the form by this name, so it has to be set before the capture.
    form->SetName("EditForm");
    TDriver driver(*form);
    EXPECT_TRUE(MatchesReferencePicture(*driver.Capture("EditForm"), "edit_six_buttons"));
    // Relies on the six kinds having the values 0 to 5, so that each number can be cast to a kind.
    for (int kind = 0; kind < 6; ++kind) EXPECT_TRUE(edit->SideButton(TQzEditButton(kind))->TControl::Visible());
}
