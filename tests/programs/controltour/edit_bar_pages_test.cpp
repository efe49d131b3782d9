// The progress bar, status bar and timer pages, driven by the test driver;
// the main thread's timers run on a driven clock.
#include "edit_page_fixture.h"
#include "lib/bars/progress_bar.h"
#include "lib/bars/status_bar.h"
#include "lib/bars/status_panel.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/masks/mask.h"
#include "lib/foundation/packages/type_info_values.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/runtime/thread_timer.h"
#include "lib/foundation/runtime/timers.h"
#include "lib/lists/combo_box.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "platform/windows/windows.h"
#include "programs/controltour/pages/wd_progress_bar1.h"
#include "programs/controltour/pages/wd_status_bar1.h"
#include "programs/controltour/pages/wd_timers.h"

namespace {

TEST_F(EditPageTest, ProgressCounterStopsAtBothEnds) {
    auto& page = OpenPage<TFrProgressBar1>();
    // The counter starts at 50 and moves by 5, so nine clicks give 50 + 45 = 95, and the tenth
    // reaches 100.
    for (int i = 0; i < 9; ++i) Driver->Click(Path("SBInc"));
    EXPECT_EQ(page.Counter, 95);
    EXPECT_TRUE(page.SBInc->Enabled());
    Driver->Click(Path("SBInc"));
    EXPECT_EQ(page.Counter, 100);
    EXPECT_EQ(page.LabPos->Value().AsInteger(), 100);
    EXPECT_FALSE(page.SBInc->Enabled());
    EXPECT_EQ(page.PB[0]->Position(), 100);
    // The second bar isn't taken by its check box, so it stays in the middle while the first
    // follows the counter.
    EXPECT_EQ(page.PB[1]->Position(), 50);

    // One step away from the end is enough to free the other button again. Together with the 19
    // clicks below, that makes 20 steps of 5, from 100 down to 0.
    Driver->Click(Path("SBDec"));
    EXPECT_TRUE(page.SBInc->Enabled());
    for (int i = 0; i < 19; ++i) Driver->Click(Path("SBDec"));
    EXPECT_EQ(page.Counter, 0);
    EXPECT_FALSE(page.SBDec->Enabled());
    EXPECT_EQ(page.PB[0]->Position(), 0);
}

TEST_F(EditPageTest, ABarLetGoReturnsToTheMiddleAndFollowsAgainWhenTaken) {
    auto& page = OpenPage<TFrProgressBar1>();
    // Takes the third bar, which is PB[2], before the counter moves. Six steps then bring it to 50
    // + 30 = 80.
    Driver->Click(Path("CB3"));
    for (int i = 0; i < 6; ++i) Driver->Click(Path("SBInc"));
    EXPECT_EQ(page.PB[2]->Position(), 80);
    Driver->Click(Path("CB3"));
    EXPECT_EQ(page.PB[2]->Position(), 50);
    EXPECT_EQ(page.PB[0]->Position(), 80);
    // Taken again, the bar must jump to the counter's 80 at once, without waiting for another
    // step.
    Driver->Click(Path("CB3"));
    EXPECT_EQ(page.PB[2]->Position(), 80);

    EXPECT_EQ(page.PBIn->Position(), 1);
    Driver->Click(Path("CBIndeterminate"));
    EXPECT_EQ(page.PBIn->Position(), 0);
}

TEST_F(EditPageTest, StatusBarChecksShowPanelsAndTheProgressPanelValue) {
    auto& page = OpenPage<TFrStatusBar1>();
    TQzStatusBarPanels& panels = *page.SB->Panels();
    // The loop matches check boxes to panels by their index, so the count has to be right first.
    ASSERT_EQ(panels.Count(), 5);
    // The order here must be that of the panels in the status bar.
    const char* checks[] = {"CBCalendar", "CBCalculator", "CBTextMultiline", "CBProgressBar", "CBInfoSystem"};
    for (Integer i = 0; i < 5; ++i) {
        SCOPED_TRACE(checks[i]);
        Driver->Click(Path(checks[i]));
        EXPECT_FALSE(panels.Items(i)->Visible());
        // The next panel must stay visible, which shows that the click hid the right one. After
        // the last panel the remainder leads back to the first: (4 + 1) % 5 is 0.
        EXPECT_TRUE(panels.Items((i + 1) % 5)->Visible());
        Driver->Click(Path(checks[i]));
        EXPECT_TRUE(panels.Items(i)->Visible());
    }
    // This check box sets the value of the progress panel, 0 or 1, whereas CBProgressBar in the
    // loop above shows or hides that panel.
    Driver->Click(Path("CBProgressBarON"));
    EXPECT_EQ(panels.Items(3)->Value().AsInteger(), 0);
    Driver->Click(Path("CBProgressBarON"));
    EXPECT_EQ(panels.Items(3)->Value().AsInteger(), 1);
}

TEST_F(EditPageTest, InformationKindSetsTheMaskOrMakesAStringPanel) {
    auto& page = OpenPage<TFrStatusBar1>();
    TQzStatusBarPanel& information = *page.SB->Panels()->Items(4);
    EXPECT_EQ(page.CBTypeInfo->Value().AsInteger(), information.TypeInfo());
    // The value is set in code and not picked with the keys, so the page must react to the change
    // of value itself.
    page.CBTypeInfo->SetValue(Variant(Integer(timFileSize)));
    EXPECT_EQ(information.TypeInfo(), timFileSize);
    EXPECT_EQ(information.Mask()->Text(), ">.");
    page.CBTypeInfo->SetValue(Variant(Integer(timFileDateTime)));
    EXPECT_EQ(information.Mask()->Text(), "<dmyhns");
    page.CBTypeInfo->SetValue(Variant(Integer(timProductName)));
    EXPECT_EQ(information.TypeInfo(), timProductName);
    // For this kind the panel changes its data type to a string, so no mask is checked.
    EXPECT_EQ(information.DataType(), dtyString);
}

// The calculator and calendar panels start from the values the program kept
// and keep what the dialogs give back.
TEST_F(EditPageTest, CalculatorAndCalendarPanelsKeepTheirValuesInTheVariables) {
    TQzCApplication& application = StartApplication();
    TQzPkgVars& variables = *application.PkgVars();
    // Stored before the page opens, so that the calculator has a value to start from that differs
    // from the one it gives back.
    variables.WriteFloat("FrCalcu/SaveNumber", 3.25);
    std::vector<std::pair<Integer, Extended>> calculated;
    // Takes the place of the calculator dialog: it notes the decimals and the value it was handed,
    // then answers 12.5 and reports that the choice was confirmed.
    application.OnCalculator = [&calculated](TObject*, bool& result, Integer decimals, Extended& value) {
        calculated.push_back({decimals, value});
        value = 12.5;
        result = true;
    };
    std::vector<TDateTime> shownDates;
    application.OnCalendar = [&shownDates](TObject*, bool& result, TDateTime& date) {
        shownDates.push_back(date);
        date = EncodeDate(2024, 2, 29);
        result = true;
    };
    auto& page = OpenPage<TFrStatusBar1>();
    // Panels are clicked through the bar, at a point inside it, so the centre of the panel's
    // rectangle is worked out at each call.
    const auto clickPanel = [&](Integer index) {
        const TRect rect = page.SB->Panels()->Items(index)->PanelRect();
        Driver->Click(Path("SB"), TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
    };
    clickPanel(1);
    ASSERT_EQ(calculated.size(), 1u);
    EXPECT_EQ(calculated[0].first, 2);
    EXPECT_EQ(calculated[0].second, 3.25);
    EXPECT_EQ(variables.ReadFloat("FrCalcu/SaveNumber", 0), 12.5);

    // No date has been stored yet, so the calendar should open on the current time. It is noted
    // just before the click to have a lower bound.
    const TDateTime before = Now();
    clickPanel(0);
    ASSERT_EQ(shownDates.size(), 1u);
    // Dates count in days, so 1.0 / SecsPerDay is one second, allowed here as slack.
    EXPECT_GE(shownDates[0], before - 1.0 / SecsPerDay);
    EXPECT_EQ(variables.ReadFloat("FrCalen/SaveDate", 0), EncodeDate(2024, 2, 29));
    // The second click must start from the date the first one stored, no longer from the current
    // time.
    clickPanel(0);
    ASSERT_EQ(shownDates.size(), 2u);
    EXPECT_EQ(shownDates[1], EncodeDate(2024, 2, 29));
}

// Puts the tick count in the test's hands: timers see Clock in place of the system's count, so
// seconds of waiting pass without delay and the number of ticks is predictable.
class TimerPageTest : public EditPageTest {
protected:
    void SetUp() override {
        EditPageTest::SetUp();
        // Set before a test opens its page, so that the page's timers count on the driven clock
        // from their start.
        SetTickCountSource([this] { return Clock; });
    }
    void TearDown() override {
        EditPageTest::TearDown();
        // The source reads a member of this fixture, so it has to be taken away before the fixture
        // is destroyed. The base class cleans up first, with the driven clock still in place.
        SetTickCountSource(nullptr);
    }
    // Moves on one millisecond at a time and handles messages after each, so every tick is dealt
    // with when it falls due. In one big jump, several ticks of a timer could melt into one.
    void Advance(UInt64 ms) {
        for (UInt64 i = 0; i < ms; ++i) {
            ++Clock;
            ProcessPendingMessages();
        }
    }
    UInt64 Clock = 1000;
};

TEST_F(TimerPageTest, TimersCountAndStopWithTheirCheckBoxes) {
    auto& page = OpenPage<TFrTimer1>();
    EXPECT_FALSE(VarIsNull(page.Label1->Value()));
    // The counts fit a tick every 2000 ms and every 1000 ms: two and four of them in 4100 ms, with
    // 100 ms to spare.
    Advance(4100);
    EXPECT_EQ(page.Label2->Value().AsInteger(), 2);
    EXPECT_EQ(page.Label3->Value().AsInteger(), 4);

    Driver->Click(Path("CBTimer2"));
    Driver->Click(Path("CBTimer3"));
    EXPECT_FALSE(page.Timers[1]->Enabled());
    // The same span as before, which would have added two and four ticks had the timers still been
    // running.
    Advance(4100);
    EXPECT_EQ(page.Label2->Value().AsInteger(), 2);
    EXPECT_EQ(page.Label3->Value().AsInteger(), 4);

    // Switched on again, the timer goes on from its old count: one tick in 1100 ms turns 4 into 5.
    Driver->Click(Path("CBTimer3"));
    Advance(1100);
    EXPECT_EQ(page.Label3->Value().AsInteger(), 5);
}

// Thread timers tick on the system's clock, so the page's handlers are run
// here as the worker runs them, on a timer stopped by its check box.
TEST_F(EditPageTest, ThreadTimersStopWithTheirCheckBoxesAndCountOnTheirLabels) {
    auto& page = OpenPage<TFrThreadTimer1>();
    for (TQzCustomTimer* timer : page.Timers) {
        EXPECT_TRUE(timer->Enabled());
        // The page keeps its timers by their base class, so the cast is what proves that they are
        // thread timers.
        EXPECT_NE(dynamic_cast<TQzThreadTimer*>(timer), nullptr);
    }
    EXPECT_EQ(page.Timers[1]->Interval(), 2 * page.Timers[0]->Interval());
    // The timer is stopped before its label is read, so that no tick of its own gets in between
    // the reading and the calls below.
    Driver->Click(Path("CBTimer3"));
    EXPECT_FALSE(page.Timers[2]->Enabled());
    EXPECT_TRUE(page.Timers[1]->Enabled());
    // The label may already have counted some real ticks, so the check is made against this value
    // plus 2, not against a fixed number.
    const Integer shown = page.Label3->Value().AsInteger();
    page.Timers[2]->OnTimer(page.Timers[2]);
    page.Timers[2]->OnTimer(page.Timers[2]);
    EXPECT_EQ(page.Label3->Value().AsInteger(), shown + 2);
    Driver->Click(Path("CBTimer3"));
    EXPECT_TRUE(page.Timers[2]->Enabled());
}

}  // namespace
