// Live panels: the clock ticks every second or when the minute turns, the
// lock-key panels follow each toggle (once per press, read again when a
// window gets the focus), and auto-hint panels follow the application hint.
#include <map>

#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/timers.h"
#include "platform/controls/core/application.h"
#include "platform/windows/backend.h"
#include "status_bars_fixture.h"

namespace {

// Fixture for panels that change without being given a value. Time moves when a test calls
// Advance, and keys go through the headless screen.
class StatusPanelLive : public StatusBarsTest {
protected:
    // Counts the lock-key notifications every link hears.
    struct TLockKeyCounter {
        // The notification carries the key code in its pointer parameter, so it is cast back to a
        // number to serve as the map key. The handler captures this, so a counter must stay where
        // it was made.
        TLockKeyCounter() {
            Link.OnNotify = [this](Integer code, void* param) {
                if (code == mmcLockKeyToggled) ++Counts[reinterpret_cast<intptr_t>(param)];
            };
        }
        // Declared before Link, which takes its address, so the owner is built first and destroyed
        // last.
        TComponent Owner{nullptr};
        TQzLinkEvt Link{&Owner, lnkControl};
        std::map<intptr_t, int> Counts;
    };

    // Sends one press or release and handles the messages it causes, so that the panels are up to
    // date on return.
    void Key(Word key, bool down) {
        if (down) FScreen->KeyDown(key);
        else FScreen->KeyUp(key);
        ProcessPendingMessages();
    }
};

TEST_F(StatusPanelLive, AClockWithSecondsTicksEverySecond) {
    TQzStatusBar* bar = NewBar(300, {{100}});
    TQzStatusBarPanel& clock = PanelOf(*bar, 0);
    clock.SetTypeInfo(timDateTime);
    clock.Mask()->SetText("hns");
    ASSERT_NE(clock.Timer(), nullptr);
    EXPECT_EQ(clock.Timer()->Interval(), 1000);
    EXPECT_EQ(clock.DisplayText(), "10:15:40");
    // The clock starts at 10:15:40.5, so after 985 ms the time is already 10:15:41.485. The panel
    // still shows 40, because it is read anew when the timer fires after 1000 ms and not when the
    // second turns.
    Advance(985);
    EXPECT_EQ(clock.DisplayText(), "10:15:40");
    Advance(30);  // the shared timer fires within 10 ms
    EXPECT_EQ(clock.DisplayText(), "10:15:41");
    Advance(1000);
    EXPECT_EQ(clock.DisplayText(), "10:15:42");
}

TEST_F(StatusPanelLive, AClockWithoutSecondsTicksWhenTheMinuteTurns) {
    TQzStatusBar* bar = NewBar(300, {{100}});
    TQzStatusBarPanel& clock = PanelOf(*bar, 0);
    clock.SetTypeInfo(timDateTime);
    clock.Mask()->SetText("hn");
    const String first = clock.DisplayText();
    // 10:15:40.5 now: the minute turns in 19.5 seconds, not in 60.
    Advance(19490);
    EXPECT_EQ(clock.DisplayText(), first);
    Advance(30);
    EXPECT_NE(clock.DisplayText(), first);
    // The first wait was cut to the rest of the minute. After the turn a nearly full minute lies
    // ahead, so the interval is set anew each time.
    EXPECT_GT(clock.Timer()->Interval(), 59000);
}

TEST_F(StatusPanelLive, HidingAPanelStopsItsClock) {
    TQzStatusBar* bar = NewBar(300, {{100}});
    TQzStatusBarPanel& clock = PanelOf(*bar, 0);
    clock.SetTypeInfo(timDateTime);
    ASSERT_NE(clock.Timer(), nullptr);
    // A hidden panel gives up its timer instead of letting it run unseen. Showing it creates one
    // again, and leaving the clock type drops it as well.
    clock.SetVisible(false);
    EXPECT_EQ(clock.Timer(), nullptr);
    clock.SetVisible(true);
    EXPECT_NE(clock.Timer(), nullptr);
    clock.SetTypeInfo(timDefault);
    EXPECT_EQ(clock.Timer(), nullptr);
}

TEST_F(StatusPanelLive, ALockKeyPressIsReportedOnce) {
    TQzStatusBar* bar = NewBar(300, {{100}});
    TQzStatusBarPanel& caps = PanelOf(*bar, 0);
    caps.SetTypeInfo(timCapsLock);
    // Getting the focus reads the lock keys again, so this is done before the counter exists and
    // cannot add to its counts.
    GetParentForm(bar)->SetFocus();
    ProcessPendingMessages();
    TLockKeyCounter counter;
    EXPECT_EQ(caps.DisplayText(), "");
    Key(VK_CAPITAL, true);
    EXPECT_EQ(counter.Counts[VK_CAPITAL], 1);
    EXPECT_EQ(caps.DisplayText(), GetPkgLabelCaption("System", 74));
    // The key is already down, so this second press is a repeat. Neither it nor the release may
    // toggle the state.
    Key(VK_CAPITAL, true);  // held: the keyboard repeats it
    Key(VK_CAPITAL, false);
    EXPECT_EQ(counter.Counts[VK_CAPITAL], 1);
    Key(VK_CAPITAL, true);
    Key(VK_CAPITAL, false);
    EXPECT_EQ(counter.Counts[VK_CAPITAL], 2);
    EXPECT_EQ(caps.DisplayText(), "");
    Key('A', true);
    Key('A', false);
    // Reading Counts with [] would add an entry, so the size is checked instead: Caps Lock is the
    // one key that was ever reported or looked up.
    EXPECT_EQ(counter.Counts.size(), 1u);
}

// Num Lock switched while another program had the keyboard shows when the
// program gets the focus back.
TEST_F(StatusPanelLive, LockKeysAreReadAgainOnFocus) {
    TQzStatusBar* bar = NewBar(300, {{100}});
    TQzStatusBarPanel& num = PanelOf(*bar, 0);
    num.SetTypeInfo(timNumLock);
    // The other form takes the focus, so that giving it to the bar's form below is a real change.
    TForm* other = NewForm(100, 100);
    ShowAndSettle(other);
    TLockKeyCounter counter;
    // Switches Num Lock on in the keyboard state without a key message, so the panel can learn of
    // it through the focus alone.
    RawLockKeys(true, false, false);
    GetParentForm(bar)->SetFocus();
    ProcessPendingMessages();
    EXPECT_EQ(counter.Counts[VK_NUMLOCK], 1);
    EXPECT_EQ(num.DisplayText(), GetPkgLabelCaption("System", 73));
}

TEST_F(StatusPanelLive, AutoHintPanelsFollowTheApplicationHint) {
    TQzStatusBar* bar = NewBar(300, {{100}});
    TQzStatusBarPanel& hint = PanelOf(*bar, 0);
    // The application hint is shared by the whole program, so the broadcast is reset before the
    // panel starts to follow it.
    ResetHintBroadcast();
    hint.SetDefaultAutoHint("Ready");
    hint.SetTypeInfo(timAutoHint);
    Application->SetHint("Opens a file");
    BroadcastHintChange();
    EXPECT_EQ(hint.DisplayText(), "Opens a file");
    Application->SetHint("");
    BroadcastHintChange();
    EXPECT_EQ(hint.DisplayText(), "Ready");
    Application->SetHint("Saves");
    BroadcastHintChange();
    // UpdateState brings the default text back although the application hint is still "Saves". The
    // panel follows broadcasts and does not look the hint up by itself.
    bar->UpdateState();
    EXPECT_EQ(hint.DisplayText(), "Ready");
}

}  // namespace
