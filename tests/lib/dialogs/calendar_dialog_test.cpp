/*
 * Opens the calendar dialog through the application, as a program would, and works it by keys and
 * mouse on a headless display. Each test hands over an action that runs while the dialog is open;
 * the action notes what it sees and closes the dialog, after which the test checks the answer and
 * the date returned. One test instead builds dialogs directly, to write and read them as form
 * files.
 */
#include "lib/dialogs/calendar_dialog.h"

#include "dialog_fixture.h"
#include "lib/application/form_companion.h"
#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit.h"
#include "lib/panels/custom_panel.h"
#include "platform/classes/properties.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/datetime.h"
#include "support/driver.h"
#include "tests/platform/controls/form_file_text.h"
#include "tests/lib/drawing/picture_compare.h"

namespace {

// Adds an application with fixed calendar settings to the shared dialog fixture, so that the
// expected days and week rows do not hang on the machine's locale.
class CalendarDialogTest : public DialogTest {
protected:
    // Opens the application's calendar on `date`, acting on it once shown;
    // answers whether it returned a date, which lands in `date`.
    bool RunCalendar(TDateTime& date, const String& format, std::function<void(TFrCalen&)> act) {
        // The action has to be registered before the dialog opens, because ExecuteCalendar returns
        // only after it has closed. An action must therefore end by closing the dialog, or the
        // test never goes on.
        WhenShown<TFrCalen>(std::move(act));
        return FApplication->ExecuteCalendar(date, format);
    }
    static TDateTime Selected(const TFrCalen& calendar) { return VarToDateTime(calendar.SelectedDate()); }
    // Reduces the grid's date to the first of its month, so tests can compare months without
    // caring which day the grid carries.
    static TDateTime Month(const TQzxGridCalen* grid) {
        Word year = 0, month = 0, day = 0;
        DecodeDate(VarToDateTime(grid->Date()), year, month, day);
        return EncodeDate(year, month, 1);
    }

    void SetUp() override {
        // The base class sets up the headless display first; the main form made by
        // StartApplication needs it.
        DialogTest::SetUp();
        FApplication = StartApplication();
        // Monday first, weeks by the four-day rule.
        FApplication->PkgLanguage()->Locale().SetFirstDayOfWeek(0);
        FApplication->PkgLanguage()->Locale().SetWeekOption(2);
    }

    // Owned by the main form, which TearDown deletes, so it is not deleted here.
    TQzCApplication* FApplication = nullptr;
};

}  // namespace

TEST_F(CalendarDialogTest, KeysPickADayAndEnterTakesIt) {
    // The half day is noon. The selection inside the dialog is a bare date, and the noon is put
    // back on the day taken.
    TDateTime date = EncodeDate(2025, 3, 15) + 0.5;
    std::vector<TDateTime> seen;
    const bool taken = RunCalendar(date, "dd/mm/yyyy", [&](TFrCalen& calendar) {
        EXPECT_EQ(calendar.Grids().size(), 1u);
        EXPECT_EQ(calendar.EdTime(), nullptr) << "a date alone has no time edit";
        seen.push_back(Selected(calendar));
        PressKey(VK_RIGHT);
        seen.push_back(Selected(calendar));
        PressKey(VK_DOWN);
        seen.push_back(Selected(calendar));
        PressKey(VK_RETURN);
    });
    EXPECT_TRUE(taken);
    // Right moves one day and Down one week: 15, 16, 23.
    EXPECT_EQ(seen,
              (std::vector<TDateTime>{EncodeDate(2025, 3, 15), EncodeDate(2025, 3, 16), EncodeDate(2025, 3, 23)}));
    EXPECT_EQ(date, EncodeDate(2025, 3, 23) + 0.5) << "the time of the value given comes back";
}

TEST_F(CalendarDialogTest, CancelAndEscapeKeepTheDate) {
    for (const bool escape : {false, true}) {
        TDateTime date = EncodeDate(2025, 3, 15);
        const bool taken = RunCalendar(date, "dd/mm/yyyy", [&](TFrCalen& calendar) {
            // The selection is moved first, so that there is a change for Cancel and Escape to
            // throw away.
            PressKey(VK_RIGHT);
            if (escape) PressKey(VK_ESCAPE);
            else ClickControl(*calendar.BtCancel());
        });
        EXPECT_FALSE(taken) << escape;
        EXPECT_EQ(date, EncodeDate(2025, 3, 15)) << escape;
    }
}

TEST_F(CalendarDialogTest, PagesAndArrowsMoveByMonthsAndYears) {
    // A leap day shows whether the day survives the moves: 29 February goes to March 2024, March
    // 2023, back to March 2024 and then to 29 February again.
    TDateTime date = EncodeDate(2024, 2, 29);
    std::vector<TDateTime> months;
    RunCalendar(date, "dd/mm/yyyy", [&](TFrCalen& calendar) {
        PressKey(VK_NEXT);
        months.push_back(Month(calendar.Grids()[0]));
        PressWith(VK_CONTROL, VK_PRIOR);
        months.push_back(Month(calendar.Grids()[0]));
        ClickControl(*calendar.SBYearNext());
        ClickControl(*calendar.SBMonthPrior());
        months.push_back(VarToDateTime(calendar.NavDate()));
        // Home goes to today, whatever month is shown.
        PressKey(VK_HOME);
        months.push_back(VarToDateTime(calendar.NavDate()));
        PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(months, (std::vector<TDateTime>{EncodeDate(2024, 3, 1), EncodeDate(2023, 3, 1), EncodeDate(2024, 2, 29),
                                              Date()}));
}

// A form file binds the dialog's events by the names of its methods; each
// name reaches the method that does the work.
TEST_F(CalendarDialogTest, TheFormsMethodsArePublishedByName) {
    for (const char* name :
         {"FormActivate", "FormCreate", "FormDestroy", "FormResize", "FormKeyDown", "SBMonthPriorClick",
          "SBMonthNextClick", "SBYearNextClick", "SBYearPriorClick", "LaTodayClick", "LaSelectClick", "BtOkClick"})
        EXPECT_NE(FindPublishedMethod(TFrCalen::StaticClass(), name), nullptr) << name;
    TDateTime date = EncodeDate(2024, 2, 29);
    std::vector<TDateTime> months;
    RunCalendar(date, "dd/mm/yyyy", [&](TFrCalen& calendar) {
        const TClass type = TFrCalen::StaticClass();
        // Bind returns the handler wrapped in a std::any, and the cast must name the exact event
        // type or it throws. A method published with another signature therefore fails here.
        auto nextMonth = std::any_cast<TNotifyEvent>(FindPublishedMethod(type, "SBMonthNextClick")->Bind(&calendar));
        nextMonth(&calendar);
        months.push_back(VarToDateTime(calendar.NavDate()));
        using TKeyEvent = TEvent<void(TObject*, Word&, TShiftState)>;
        auto keyDown = std::any_cast<TKeyEvent>(FindPublishedMethod(type, "FormKeyDown")->Bind(&calendar));
        // The handler takes the key by reference, so it needs a variable rather than a constant.
        Word key = VK_PRIOR;
        // Ctrl with Page Up goes back a year: 29 March 2024 becomes 29 March 2023.
        keyDown(&calendar, key, TShiftState{ssCtrl});
        months.push_back(VarToDateTime(calendar.NavDate()));
        PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(months, (std::vector<TDateTime>{EncodeDate(2024, 3, 29), EncodeDate(2023, 3, 29)}));
}

// Each part the dialog makes is a published field of its name: a form file
// written against a plain calendar names the parts it changed, and read into
// another calendar it reaches the same parts.
TEST_F(CalendarDialogTest, ThePartsArePublishedFieldsThatFormFilesName) {
    // Pairs a part's name with the class its published field must declare.
    struct TCase {
        const char* name;
        TClass type;
    };
    const TCase cases[] = {
        {"CForm", TQzCForm::StaticClass()},
        {"QzPanel1", TQzPanel::StaticClass()},
        {"SBMonthPrior", TQzSpeedButton::StaticClass()},
        {"SBMonthNext", TQzSpeedButton::StaticClass()},
        {"SBYearNext", TQzSpeedButton::StaticClass()},
        {"SBYearPrior", TQzSpeedButton::StaticClass()},
        {"QzPanel2", TQzPanel::StaticClass()},
        {"LabelToday2", TQzLabel::StaticClass()},
        {"LaSelect", TQzLabel::StaticClass()},
        {"LaToday", TQzLabel::StaticClass()},
        {"LabelToday1", TQzLabel::StaticClass()},
        {"BtOk", TQzBitBtn::StaticClass()},
        {"BtCancel", TQzBitBtn::StaticClass()},
        {"PanelCalens", TQzPanel::StaticClass()},
    };
    // Neither dialog has an owner, so the unique_ptr frees it. The ancestor stays untouched and
    // serves as the plain calendar against which the changes are measured.
    const std::unique_ptr<TFrCalen> ancestor(new TFrCalen(nullptr));
    const std::unique_ptr<TFrCalen> changed(new TFrCalen(nullptr));
    for (const TCase& c : cases) {
        const TPublishedField* field = FindPublishedField(TFrCalen::StaticClass(), c.name);
        // An assertion, because the next line reads through the pointer; the same holds for the
        // component below.
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(field->FieldClass, c.type) << c.name;
        TComponent* part = changed->FindComponent(c.name);
        ASSERT_NE(part, nullptr) << c.name;
        EXPECT_TRUE(part->InheritsFrom(c.type)) << c.name;
        // Gives each part a tag of its own, 100 plus its row in the table: SBMonthPrior, in row 2,
        // gets 102. The pointer difference needs the loop variable to be a reference into the
        // array.
        part->SetTag(100 + (&c - cases));
    }
    // Kept out of the table because the time edit is made only for a format with a time; a plain
    // dialog has the field but no component to tag.
    ASSERT_NE(FindPublishedField(TFrCalen::StaticClass(), "EdTime"), nullptr);
    EXPECT_NE(VarToStr(changed->LaToday()->Value()), "LaToday") << "a name is no label's text";
    EXPECT_TRUE(VarIsNull(changed->LabelToday2()->Value())) << "a name is no label's text";

    // The text holds what differs from the ancestor. Since each part's tag was changed, each must
    // appear, marked as inherited rather than as a new object.
    const String text = WriteDescendentFormText(changed.get(), ancestor.get());
    const std::unique_ptr<TFrCalen> read(new TFrCalen(nullptr));
    // Reading must find the parts the third dialog has already made and set their tags, not create
    // second ones.
    ReadFormText(read.get(), text);
    for (const TCase& c : cases) {
        EXPECT_NE(text.find(String("inherited ") + c.name + ": "), String::npos) << c.name << "\n" << text;
        EXPECT_EQ(read->FindComponent(c.name)->Tag(), 100 + (&c - cases)) << c.name;
    }
    // The accessors must lead to the same objects that the lookup by name found: rows 2, 11 and 0
    // of the table.
    EXPECT_EQ(read->SBMonthPrior()->Tag(), 102);
    EXPECT_EQ(read->BtOk()->Tag(), 111);
    EXPECT_EQ(read->CForm()->Tag(), 100);
}

TEST_F(CalendarDialogTest, DoubleClickingADimmedDayTakesItFromTheMonthBefore) {
    TDateTime date = EncodeDate(2025, 3, 15);
    TDateTime clicked = 0;
    const bool taken = RunCalendar(date, "dd/mm/yyyy", [&](TFrCalen& calendar) {
        TQzxGridCalen* grid = calendar.Grids()[0];
        // Column 0 holds the week numbers and row 0 the day names, so 1, 1 is the first day cell:
        // Monday 24 February in the grid of March 2025.
        const TRect cell = grid->CellRect(1, 1);
        ClickControl(*grid);
        const TPoint centre{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
        // The display takes screen coordinates, while DoubleClickAt converts by itself and is
        // given the client point further down.
        const TPoint p = grid->ClientToScreen(centre);
        Display->Click(p.X, p.Y);
        Settle();
        // Read before the double click, which takes the day and closes the dialog.
        clicked = Selected(calendar);
        EXPECT_EQ(Month(grid), EncodeDate(2025, 3, 1)) << "the months shown stay";
        DoubleClickAt(*grid, centre);
    });
    EXPECT_EQ(clicked, EncodeDate(2025, 2, 24));
    EXPECT_TRUE(taken);
    EXPECT_EQ(date, EncodeDate(2025, 2, 24));
}

TEST_F(CalendarDialogTest, AFormatWithATimeGivesATimeEdit) {
    TDateTime date = EncodeDate(2025, 3, 15) + 0.25;
    String mask;
    const bool taken = RunCalendar(date, "dd/mm/yyyy HH:nn", [&](TFrCalen& calendar) {
        // An ASSERT would only leave the lambda and keep the dialog open, so the test would hang.
        // The failure is recorded and Escape closes the dialog instead.
        if (!calendar.EdTime()) {
            ADD_FAILURE() << "no time edit";
            PressKey(VK_ESCAPE);
            return;
        }
        mask = calendar.EdTime()->Mask()->Text();
        // A time is a fraction of a day: 0.75 is 18:00, replacing the 06:00 the value came with.
        calendar.EdTime()->SetValue(VarFromDateTime(0.75));
        ClickControl(*calendar.BtOk());
    });
    EXPECT_TRUE(taken);
    EXPECT_EQ(mask, "hn");
    EXPECT_EQ(date, EncodeDate(2025, 3, 15) + 0.75);
}

// An emptied time once made OK fail with a conversion error, and the picked
// date was lost.
TEST_F(CalendarDialogTest, AnEmptiedTimeGivesThePickedDateAtMidnight) {
    TDateTime date = EncodeDate(2025, 3, 15) + 0.25;
    // A text the edit cannot show by itself, so the failure message tells an edit that was never
    // reached from one that was emptied.
    String emptied = "(not seen)";
    const bool taken = RunCalendar(date, "dd/mm/yyyy HH:nn", [&](TFrCalen& calendar) {
        if (!calendar.EdTime()) {
            ADD_FAILURE() << "no time edit";
            PressKey(VK_ESCAPE);
            return;
        }
        // The keys go to the focused control, so the edit needs the focus before the Backspaces.
        // Five of them are enough for hours and minutes such as 06:00.
        calendar.EdTime()->SetFocus();
        Settle();
        // Home and End belong to the months: the time is emptied from its end.
        for (int i = 0; i < 5; ++i) PressKey(VK_BACK);
        emptied = calendar.EdTime()->Text();
        ClickControl(*calendar.BtOk());
    });
    EXPECT_TRUE(taken) << "time shown: '" << emptied << "'";
    // With no time left the day is returned with fraction 0; the old 06:00 does not come back.
    EXPECT_EQ(date, EncodeDate(2025, 3, 15));
}

// The header bar grows with the calendar font; its arrows stay in its middle.
TEST_F(CalendarDialogTest, TheArrowsStayInTheMiddleOfTheHeaderBar) {
    TDateTime date = EncodeDate(2025, 3, 15);
    // Misplaced arrows are collected as texts and compared after the dialog has closed, so one run
    // names each of them with its distances.
    std::vector<String> offCentre;
    RunCalendar(date, "dd/mm/yyyy", [&](TFrCalen& calendar) {
        TWinControl* bar = calendar.SBMonthPrior()->Parent();
        // The list is built before the first SetHeight, so the first pass keeps the bar's own
        // height and the second makes it 60.
        for (const Integer height : {bar->Height(), 60}) {
            bar->SetHeight(height);
            Settle();
            for (const char* name : {"SBMonthPrior", "SBMonthNext", "SBYearPrior", "SBYearNext"}) {
                auto* arrow = dynamic_cast<TControl*>(calendar.FindComponent(name));
                if (!arrow) {
                    offCentre.push_back(String(name) + " not found");
                    continue;
                }
                const Integer above = arrow->Top(), below = bar->ClientHeight() - arrow->Top() - arrow->Height();
                // One pixel of difference is allowed because an odd remainder cannot be halved: 37
                // free pixels split into 18 and 19.
                if (std::abs(above - below) > 1)
                    offCentre.push_back(arrow->Name() + " at " + std::to_string(above) + " over " +
                                        std::to_string(below) + " in " + std::to_string(height));
            }
        }
        PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(offCentre, std::vector<String>{});
}

TEST_F(CalendarDialogTest, AWiderFormShowsMoreMonthsWithTheNavigatedOneInTheMiddle) {
    TDateTime date = EncodeDate(2025, 3, 15);
    RunCalendar(date, "dd/mm/yyyy", [&](TFrCalen& calendar) {
        const Integer monthWidth = calendar.Grids()[0]->Width();
        // The new width is 30 pixels short of room for three months, so FitToMonths has to settle
        // on whole months rather than keep the width it is given.
        calendar.SetBounds(calendar.Left(), calendar.Top(), calendar.Width() + 2 * monthWidth - 30, calendar.Height());
        calendar.FitToMonths();
        Settle();
        // With fewer grids the indexes below would run past the end, so the action closes the
        // dialog and stops here.
        if (calendar.Grids().size() != 3u) {
            ADD_FAILURE() << calendar.Grids().size() << " months";
            PressKey(VK_ESCAPE);
            return;
        }
        EXPECT_EQ(Month(calendar.Grids()[0]), EncodeDate(2025, 2, 1));
        EXPECT_EQ(Month(calendar.Grids()[1]), EncodeDate(2025, 3, 1));
        EXPECT_EQ(Month(calendar.Grids()[2]), EncodeDate(2025, 4, 1));
        // The right edge of the last month must meet the edge of the panel, with no strip left
        // over.
        EXPECT_EQ(calendar.Grids()[2]->Left() + monthWidth, calendar.Grids()[0]->Parent()->ClientWidth())
            << "snapped to whole months";
        PressKey(VK_ESCAPE);
    });
}

TEST_F(CalendarDialogTest, PictureOfTwoMonths) {
    TDateTime date = EncodeDate(2025, 3, 12);
    // The format has a time, so the saved picture of the window shows the time edit too.
    RunCalendar(date, "dd/mm/yyyy hh:nn", [&](TFrCalen& calendar) {
        const Integer monthWidth = calendar.Grids()[0]->Width();
        calendar.SetBounds(calendar.Left(), calendar.Top(), calendar.Width() + monthWidth, calendar.Height());
        calendar.FitToMonths();
        Settle();
        EXPECT_EQ(calendar.Grids().size(), 2u);
        // Saves the whole window for a person to look at; it is not compared with anything.
        Display->SaveWindowPng(calendar.Handle(), TestOutputFile("calendar_two_months.png"));
        // The months alone are compared: the Today line changes every day.
        TDriver driver(calendar);
        // The path names the form and then the part to capture, here the panel that holds the
        // months.
        EXPECT_TRUE(MatchesReferencePicture(*driver.Capture("FrCalen/PanelCalens"), "calendar_months"));
        PressKey(VK_ESCAPE);
    });
    EXPECT_TRUE(std::filesystem::exists(TestOutputFile("calendar_two_months.png")));
}

// A 12-hour time edit once showed "12:30 AM" for half past midnight and then
// refused its own text on commit.
TEST_F(CalendarDialogTest, ATwelveHourTimeJustAfterMidnightIsTakenBack) {
    // 30 of the day's 1440 minutes, so 00:30, which a 12-hour clock writes with hour 12.
    TDateTime date = EncodeDate(2025, 3, 15) + 30.0 / MinsPerDay;
    String shown;
    const bool taken = RunCalendar(date, "dmy hno", [&](TFrCalen& calendar) {
        if (!calendar.EdTime()) {
            ADD_FAILURE() << "no time edit";
            PressKey(VK_ESCAPE);
            return;
        }
        calendar.EdTime()->SetFocus();
        Settle();
        shown = calendar.EdTime()->Text();
        // Only the digits are typed. The AM stays as it was, so 1245 means 00:45 and not a quarter
        // to one in the afternoon.
        Type("1245");
        ClickControl(*calendar.BtOk());
    });
    EXPECT_EQ(shown, "12:30 AM");
    EXPECT_TRUE(taken);
    // The time has been through text and back, so the comparison allows for a rounding difference
    // in the last bits.
    EXPECT_DOUBLE_EQ(date, EncodeDate(2025, 3, 15) + 45.0 / MinsPerDay);
}

TEST_F(CalendarDialogTest, TabIntoAMonthPicksItsFirstDay) {
    TDateTime date = EncodeDate(2025, 3, 15);
    // Starts at 0, a date the dialog would not give here, so an action that never ran fails the
    // check.
    TDateTime picked = 0;
    RunCalendar(date, "dmy", [&](TFrCalen& calendar) {
        // Tab goes on from the Cancel button into the month, and the selection moves from the 15th
        // to the 1st.
        calendar.BtCancel()->SetFocus();
        Settle();
        PressKey(VK_TAB);
        picked = VarToDateTime(calendar.SelectedDate());
        PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(picked, EncodeDate(2025, 3, 1));
}
