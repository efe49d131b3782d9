// The locale, insert mode, user variables, focus and dialog services, with
// and without an application.
#include "application_fixture.h"

#include "lib/application/application_services.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/locale.h"
#include "lib/foundation/packages/setup_keys.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/values/format_locale.h"
#include "platform/classes/string_list.h"
#include "platform/controls/stock/panel.h"
#include "platform/rtl/format_settings.h"

namespace {

using ApplicationServices = ApplicationTest;

// Checks the services that answer from the active application when there is one and from
// process-wide state when there is none. The locale getters switch between the run-time library's
// settings and the language package, the insert mode between a flag and the setup. The other tests
// make an application and follow user variables, focus reports and the calendar and calculator
// calls through it, or count open drop-downs. Settings, flag, dialogs and counter outlive a single
// call, so the tests put them back or compare against a starting value.
TEST_F(ApplicationServices, WithoutAnApplicationTheRunTimeLibrarySettingsAnswer) {
    // This is a copy, so the changes below reach the getters only once the swap further down is
    // made.
    TFormatSettings settings = FormatSettings();
    settings.DateSeparator = '.';
    settings.TimeSeparator = '-';
    settings.ThousandSeparator = ' ';
    settings.DecimalSeparator = ',';
    settings.CurrencyString = "kr";
    settings.TimeAMString = "vm";
    settings.TimePMString = "nm";
    settings.ShortDayNames = {"zo", "ma", "di", "wo", "do", "vr", "za"};
    settings.LongMonthNames = {"januari", "februari", "maart",     "april",   "mei",      "juni",
                               "juli",    "augustus", "september", "oktober", "november", "december"};
    settings.ShortDateFormat = "dd-MM-yyyy";
    const TFormatSettingsSwap swap(settings);
    EXPECT_EQ(GetDateSeparator(), '.');
    EXPECT_EQ(GetTimeSeparator(), '-');
    EXPECT_EQ(GetThousandSeparator(), ' ');
    EXPECT_EQ(GetDecimalSeparator(), ',');
    EXPECT_EQ(GetCurrencyString(), "kr");
    EXPECT_EQ(GetTimeAMString(), "vm");
    EXPECT_EQ(GetTimePMString(), "nm");
    // None of the settings assigned above sets this year, so it is the answer given when no
    // application has one.
    EXPECT_EQ(GetMaxTwoDigitYear(), 2049);
    // The list counts from 0 with Sunday first, so "ma", Monday, is at index 1 and the seventh
    // entry at index 6.
    TStringList* days = GetShortDayNames();
    ASSERT_EQ(days->Count(), 7);
    EXPECT_EQ((*days)[0], "zo");
    EXPECT_EQ((*days)[1], "ma") << "a Monday's entry";
    EXPECT_EQ(GetLongMonthNames()->Count(), 12);
    EXPECT_EQ((*GetLongMonthNames())[11], "december");
    // The order follows the first letter of the short date format: "dd-MM-yyyy" starts with a
    // lower-case d and gives 0, while "M/d/yyyy" below gives 1.
    EXPECT_EQ(GetDateOrder(), 0);

    // The lists follow a change of the settings on the next call.
    FormatSettings().ShortDayNames[1] = "maa";
    // The list is asked for again after the change, since the call is what brings it up to date.
    EXPECT_EQ((*GetShortDayNames())[1], "maa");
    FormatSettings().ShortDateFormat = "M/d/yyyy";
    EXPECT_EQ(GetDateOrder(), 1);
    FormatSettings().ShortDateFormat = "Dd/MM/yyyy";
    EXPECT_EQ(GetDateOrder(), 1) << "only a lower-case d means day first";
    // Pairs of the setting and the expected answer: 0, 2 and 3 come back unchanged, while 7 comes
    // back as 3.
    const std::pair<Byte, Byte> formats[] = {{0, 0}, {2, 2}, {3, 3}, {7, 3}};
    for (const auto& [format, expected] : formats) {
        FormatSettings().CurrencyFormat = format;
        EXPECT_EQ(GetCurrencyFormat(), expected) << int(format);
    }
}

TEST_F(ApplicationServices, WithAnApplicationItsLanguageLocaleAnswers) {
    TQzCApplication* application = nullptr;
    NewApplicationForm(&application);
    TQzPkgLanguageLocale& locale = application->PkgLanguage()->Locale();
    // The system's values are switched off first, so that the ones set below are what the getters
    // answer.
    locale.SetUseSystem(false);
    locale.SetDateSeparator('-');
    locale.SetDecimalSeparator('#');
    locale.SetDateOrder(2);
    locale.SetMaxTwoDigitYear(2030);
    locale.ShortDayNames().SetStrings(0, "Sol");
    EXPECT_EQ(GetDateSeparator(), '-');
    EXPECT_EQ(GetDecimalSeparator(), '#');
    EXPECT_EQ(GetDateOrder(), 2);
    EXPECT_EQ(GetMaxTwoDigitYear(), 2030);
    // The getter hands out the package's own list, not a copy. The pointer is good only as long as
    // that application's language package is.
    EXPECT_EQ(GetShortDayNames(), &locale.ShortDayNames());
    EXPECT_EQ((*GetShortDayNames())[0], "Sol");
    // Masks format through the same locale.
    EXPECT_EQ(ActiveLanguageLocale(), &locale);
    EXPECT_EQ(ActiveFormatLocale().DecimalSeparator, "#");
}

TEST_F(ApplicationServices, MasksFallBackToTheRunTimeLibraryWithoutAnApplication) {
    // Null is the sign that no application supplies a locale, so callers have to check before they
    // use it.
    EXPECT_EQ(ActiveLanguageLocale(), nullptr);
}

TEST_F(ApplicationServices, TheInsertModeIsTheSetupsOrAProcessWideFlag) {
    EXPECT_TRUE(GetInsertMode()) << "edits insert until told otherwise";
    SetInsertMode(false);
    EXPECT_FALSE(GetInsertMode());
    // This sets the process-wide flag, as no application exists yet. The last check of this test
    // depends on it.
    SetInsertMode(true);
    TQzCApplication* application = nullptr;
    TForm* form = NewApplicationForm(&application);
    application->PkgSetup()->Keys().SetInsertMode(false);
    EXPECT_FALSE(GetInsertMode());
    SetInsertMode(true);
    EXPECT_TRUE(application->PkgSetup()->Keys().InsertMode());
    // With an application the call changes only its setup. The flag set to true earlier is
    // untouched and answers again once the application is gone, so the result goes from false to
    // true by the deletion alone.
    SetInsertMode(false);
    delete form;
    FForms.clear();
    EXPECT_TRUE(GetInsertMode()) << "the process-wide flag kept its value";
}

TEST_F(ApplicationServices, UserVariablesLiveInTheApplicationsUserPackage) {
    TQzCApplication* application = nullptr;
    NewApplicationForm(&application);
    EXPECT_EQ(application->ReadUserString("Combo/History", "none"), "none");
    application->WriteUserString("Combo/History", "one;two");
    application->WriteUserInteger("Combo/Count", 2);
    EXPECT_EQ(application->ReadUserString("Combo/History", ""), "one;two");
    EXPECT_EQ(application->ReadUserInteger("Combo/Count", 0), 2);
    // Deleting the parent path takes what lies under it along: "Combo/Count" held 2 and now gives
    // the default of -1.
    application->DeleteUserVar("Combo");
    EXPECT_EQ(application->ReadUserInteger("Combo/Count", -1), -1);

    // "User" is the active application's own package, whichever application asks.
    TQzCApplication* second = nullptr;
    NewApplicationForm(&second);
    // The second application writes, but the value lands in the first one's package, since the
    // first is active. The second's own package still gives the default -1, while its
    // ReadUserInteger finds the 3.
    second->WriteUserInteger("Combo/Count", 3);
    EXPECT_EQ(application->PkgVars()->ReadInteger("Combo/Count", -1), 3);
    EXPECT_EQ(second->PkgVars()->ReadInteger("Combo/Count", -1), -1);
    EXPECT_EQ(second->ReadUserInteger("Combo/Count", -1), 3);
}

TEST_F(ApplicationServices, TheFocusedControlIsReportedOncePerChangeAndForgottenWhenFreed) {
    TQzCApplication* application = nullptr;
    TForm* form = NewApplicationForm(&application);
    std::vector<TWinControl*> reported;
    application->OnFocusChanged = [&](TObject*, TWinControl* control) { reported.push_back(control); };
    auto* panel = new TPanel(form);
    SetFocusedControl(application, panel);
    // The same control again is no change, so the list still holds one entry.
    SetFocusedControl(application, panel);
    EXPECT_EQ(reported, (std::vector<TWinControl*>{panel}));
    // Freed while it is the focused control: the application must drop its pointer, or
    // FocusedControl would return a dangling one.
    delete panel;
    EXPECT_EQ(application->FocusedControl(), nullptr);
}

TEST_F(ApplicationServices, CalendarAndCalculatorGoToTheProgramOrTheInstalledDialog) {
    TQzCApplication* application = nullptr;
    NewApplicationForm(&application);
    TDateTime date = 100;
    SetCalendarDialog(nullptr);
    EXPECT_FALSE(application->ExecuteCalendar(date, "dd/mm/yyyy")) << "no dialog installed";
    Byte firstDay = 0;
    // Stands in for a dialog: it keeps the first day it was passed, picks the date 200 and
    // accepts. The day is not an argument of ExecuteCalendar; it comes from the language locale
    // set below.
    SetCalendarDialog([&](TDateTime& value, const String&, Byte firstDayOfWeek, Byte) {
        firstDay = firstDayOfWeek;
        value = 200;
        return true;
    });
    application->PkgLanguage()->Locale().SetFirstDayOfWeek(1);
    EXPECT_TRUE(application->ExecuteCalendar(date, "dd/mm/yyyy"));
    EXPECT_EQ(date, 200);
    EXPECT_EQ(firstDay, 1);
    // The dialog is still installed here and would return true with 200. The result is false with
    // 300, so the event takes precedence, and its date reaches the caller even with a false
    // result.
    application->OnCalendar = [](TObject*, bool& result, TDateTime& value) {
        value = 300;
        result = false;
    };
    EXPECT_FALSE(application->ExecuteCalendar(date, ""));
    EXPECT_EQ(date, 300);
    // The installed dialog captures a local by reference and is not tied to the application, so it
    // is removed before the test ends.
    SetCalendarDialog(nullptr);

    Extended value = 1.5L;
    // Writes to its value before it decides. With 0 decimals it writes 0 and cancels, yet the
    // caller keeps 1.5, so the service must work on a copy until the dialog accepts. With 2 it
    // writes 2 and accepts.
    SetCalculatorDialog([](Integer decimals, Extended& v) {
        v = decimals;
        return decimals > 0;
    });
    EXPECT_FALSE(application->ExecuteCalculator(0, value));
    EXPECT_EQ(value, 1.5L) << "a cancelled calculator leaves the value";
    EXPECT_TRUE(application->ExecuteCalculator(2, value));
    EXPECT_EQ(value, 2.0L);
    SetCalculatorDialog(nullptr);
}

TEST_F(ApplicationServices, DropDownsAreCounted) {
    // The count is shared by the process, so the test compares with its starting value and not
    // with 0. Two begins and one end leave one open, and the second end closes it.
    const Integer before = DropDownCount();
    BeginDropDown();
    BeginDropDown();
    EndDropDown();
    EXPECT_EQ(DropDownCount(), before + 1);
    EndDropDown();
    EXPECT_EQ(DropDownCount(), before);
}

}  // namespace
