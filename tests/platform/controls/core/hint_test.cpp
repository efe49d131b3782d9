/*
 * Checks when hints appear, what they show and what takes them away, without real waiting. The
 * fixture replaces the tick count with its own counter; Wait moves that counter on and lets Settle
 * handle whatever has come due. MoveTo rests the pointer on a control, and the hint is then found
 * by looking through the top-level windows, just as a user would see it. Handlers on a spot or on
 * Application can alter or refuse a hint, and TearDown removes the application-wide ones because
 * that object is shared between tests.
 */
#include "platform/controls/core/hint_window.h"
#include "platform/rtl/clock.h"
#include "tests/platform/controls/controls_fixture.h"

namespace {

// A windowless control that records what CM_HINTSHOW told it and may change it.
class THintSpot : public TSpot {
    QZ_OBJECT(THintSpot, TSpot)
public:
    using TSpot::TSpot;
    THintInfo Seen;
    // An answer of 0 lets the hint show and any other keeps it away. Left empty, it counts as 0.
    std::function<LRESULT(THintInfo&)> OnHintShow;

protected:
    void Dispatch(TMessage& message) override {
        if (message.Msg == CM_HINTSHOW) {
            auto& info = *reinterpret_cast<THintInfo*>(message.LParam);
            // Copied before the handler runs, so Seen keeps the values the control was offered,
            // not the ones it changed.
            Seen = info;
            message.Result = OnHintShow ? OnHintShow(info) : 0;
        } else {
            // Only the hint message is answered here; everything else must reach the base class
            // for the spot to work as a control.
            inherited::Dispatch(message);
        }
    }
};

// A form at (100, 100) with two hinted spots; the clock only moves when the test says.
class HintTest : public TControlsTest {
protected:
    void SetUp() override {
        TControlsTest::SetUp();
        // The source reads a member of this fixture, so it has to be removed again before the
        // fixture is destroyed.
        SetTickCountSource([this] { return Now; });
        Form = NewForm(100, 100, 300, 200);
        First = AddSpot(10, 10, "Tip|The long tip");
        Second = AddSpot(150, 10, "Other");
        Form->Show();
        Settle();
    }
    void TearDown() override {
        Application->CancelHint();
        Application->OnHint = TNotifyEvent();
        Application->OnShowHint = TShowHintEvent();
        Application->SetHint("");  // the application outlives the test
        SetTickCountSource(nullptr);
        TControlsTest::TearDown();
    }

    THintSpot* AddSpot(int left, int top, const String& hint) {
        auto* spot = new THintSpot(Form);
        spot->SetParent(Form);
        spot->SetBounds(left, top, 100, 50);
        spot->SetHint(hint);
        spot->SetShowHint(true);
        return spot;
    }

    void MoveTo(const TControl* control, int x, int y) {
        const TPoint p = control->ClientToScreen(TPoint{x, y});
        Display->MouseMove(p.X, p.Y);
        Settle();
    }

    void Wait(int ms) {
        // The clock moves first, so that Settle finds timers due at the new time.
        Now += UInt64(ms);
        Settle();
    }

    // The hint window on the screen, or null.
    static HWND ShownHint() {
        HWND found = nullptr;
        EnumWindows([&](HWND w) {
            // Taking the first visible match makes the callback return false, which ends the
            // enumeration. A hidden hint window does not count.
            if (GetClassName(w) == "THintWindow" && IsWindowVisible(w)) found = w;
            return found == nullptr;
        });
        return found;
    }

    static String HintText() { return ShownHint() ? GetWindowText(ShownHint()) : String(); }

    UInt64 Now = 1000000;
    TForm* Form = nullptr;
    THintSpot* First = nullptr;
    THintSpot* Second = nullptr;
};

TEST_F(HintTest, AppearsAfterThePauseBelowThePointerAndHidesAfterTheHidePause) {
    MoveTo(First, 20, 20);
    // One tick short of the pause nothing may show; the single tick that follows must bring the
    // hint up. The hide pause is checked at its edge in the same way.
    Wait(Application->HintPause() - 1);
    EXPECT_EQ(ShownHint(), nullptr);
    Wait(1);
    ASSERT_NE(ShownHint(), nullptr);
    EXPECT_EQ(HintText(), "Tip");
    TRect r;
    GetWindowRect(ShownHint(), &r);
    // The pointer is at 100 + 10 + 20 = 130 both ways, and the hint sits one cursor height below
    // it.
    EXPECT_EQ(r.TopLeft(), (TPoint{130, 130 + GetSystemMetrics(SM_CYCURSOR)}));
    // Bottom is exclusive, so Bottom - 2 is the second row from the bottom and Left + 1 the second
    // column: just inside the window's edge, away from the text.
    EXPECT_EQ(Display->GetScreenPixel(r.Left + 1, r.Bottom - 2), ColorToRGB(clInfoBk));
    Display->SaveScreenPng(TestOutputFile("hint_showing.png"));
    Wait(Application->HintHidePause() - 1);
    EXPECT_NE(ShownHint(), nullptr);
    Wait(1);
    EXPECT_EQ(ShownHint(), nullptr);
    // Resting on the same control does not bring it back.
    MoveTo(First, 25, 25);
    Wait(Application->HintPause());
    EXPECT_EQ(ShownHint(), nullptr);
}

TEST_F(HintTest, HidesWhenTheMouseLeavesTheControl) {
    struct TCase {
        const char* name;
        TPoint screen;
    };
    // The first point is (120, 150) inside the form, below both spots, which end at 60. The second
    // lies outside the form, which starts at (100, 100).
    const TCase cases[] = {
        {"onto the form", {100 + 120, 100 + 150}},
        {"off every window", {20, 20}},
    };
    for (const TCase& c : cases) {
        MoveTo(First, 20, 20);
        Wait(Application->HintPause());
        ASSERT_NE(ShownHint(), nullptr) << c.name;
        Display->MouseMove(c.screen.X, c.screen.Y);
        Settle();
        EXPECT_EQ(ShownHint(), nullptr) << c.name;
        Wait(Application->HintPause());
        EXPECT_EQ(ShownHint(), nullptr) << c.name;
    }
}

TEST_F(HintTest, TheNextControlsHintFollowsAfterTheShortPause) {
    MoveTo(First, 20, 20);
    Wait(Application->HintPause());
    ASSERT_EQ(HintText(), "Tip");
    MoveTo(Second, 20, 20);
    EXPECT_EQ(ShownHint(), nullptr);
    // Going straight from a control whose hint is showing to the next needs only the short pause,
    // not the full one.
    Wait(Application->HintShortPause());
    EXPECT_EQ(HintText(), "Other");
}

TEST_F(HintTest, AClickCancelsTheHint) {
    MoveTo(First, 20, 20);
    Wait(Application->HintPause());
    ASSERT_NE(ShownHint(), nullptr);
    ClickOn(First, 20, 20);
    EXPECT_EQ(ShownHint(), nullptr);
    // The display reports the pointer again where it stands, as it does when
    // the click opens or closes a window under it: the hint stays away.
    MoveTo(First, 20, 20);
    // Reporting the same point again is not movement, so even a full pause brings nothing.
    Wait(Application->HintPause());
    EXPECT_EQ(ShownHint(), nullptr);
    // Moving on brings it back.
    MoveTo(First, 25, 25);
    Wait(Application->HintPause());
    EXPECT_EQ(HintText(), "Tip");
}

// A window opened over the resting pointer, as a menu dropped from the
// keyboard, takes the pointer: the control's hint waits until it is back on top.
TEST_F(HintTest, NoHintShowsOverAWindowOpenedUnderThePointer) {
    MoveTo(First, 20, 20);
    // Covers (100, 100) to (300, 200), and so the pointer at (130, 130), before the pause begun by
    // the move has run out.
    TForm* menu = NewForm(100, 100, 200, 100);
    menu->Show();
    Settle();
    Wait(Application->HintPause());
    EXPECT_EQ(ShownHint(), nullptr);
    menu->Hide();
    Settle();
    MoveTo(First, 25, 25);
    Wait(Application->HintPause());
    EXPECT_EQ(HintText(), "Tip");
}

TEST_F(HintTest, TheControlSeesTheHintInfoAndMayChangeIt) {
    First->OnHintShow = [](THintInfo& info) {
        info.HintStr = "Changed";
        info.HintColor = clRed;
        info.HideTimeout = 100;
        return LRESULT(0);
    };
    MoveTo(First, 20, 30);
    Wait(Application->HintPause());
    EXPECT_EQ(First->Seen.HintControl, First);
    // Still the original text, although the window shows "Changed".
    EXPECT_EQ(First->Seen.HintStr, "Tip");
    EXPECT_EQ(First->Seen.CursorPos, (TPoint{20, 30}));
    EXPECT_EQ(First->Seen.CursorRect, (TRect{0, 0, 100, 50}));
    EXPECT_EQ(First->Seen.HintWindowClass, THintWindow::StaticClass());
    EXPECT_EQ(First->Seen.HideTimeout, Application->HintHidePause());
    ASSERT_EQ(HintText(), "Changed");
    TRect r;
    GetWindowRect(ShownHint(), &r);
    EXPECT_EQ(Display->GetScreenPixel(r.Left + 1, r.Bottom - 2), ColorToRGB(clRed));
    // The handler's 100 replaces the application's hide pause for this one hint.
    Wait(100);
    EXPECT_EQ(ShownHint(), nullptr);
}

TEST_F(HintTest, ANonZeroAnswerOrOnShowHintKeepsTheHintAway) {
    First->OnHintShow = [](THintInfo&) { return LRESULT(1); };
    MoveTo(First, 20, 20);
    Wait(Application->HintPause());
    EXPECT_EQ(ShownHint(), nullptr);

    // Second has no handler of its own and so agrees to the hint; only this application-wide event
    // turns it down.
    Application->OnShowHint =
        TShowHintEvent([](String& text, bool& canShow, THintInfo&) { canShow = text != "Other"; });
    MoveTo(Second, 20, 20);
    Wait(Application->HintPause());
    EXPECT_EQ(ShownHint(), nullptr);
}

TEST_F(HintTest, ApplicationHintTakesTheLongPartAndFiresOnHint) {
    std::vector<String> heard;
    Application->OnHint = TNotifyEvent([&](TObject*) { heard.push_back(Application->Hint()); });
    MoveTo(First, 20, 20);
    // A move within the same control leaves the application hint as it is, so OnHint does not fire
    // again.
    MoveTo(First, 30, 20);
    MoveTo(Second, 20, 20);
    EXPECT_EQ(heard, (std::vector<String>{"The long tip", "Other"}));
}

TEST_F(HintTest, ShowHintOffHidesHintsUntilItIsBack) {
    MoveTo(First, 20, 20);
    Wait(Application->HintPause());
    ASSERT_NE(ShownHint(), nullptr);
    Application->SetShowHint(false);
    EXPECT_EQ(ShownHint(), nullptr);
    MoveTo(Second, 20, 20);
    Wait(Application->HintPause());
    EXPECT_EQ(ShownHint(), nullptr);
    Application->SetShowHint(true);
    // A slightly different point, so that it counts as a fresh movement once hints are back on.
    MoveTo(Second, 25, 20);
    Wait(Application->HintPause());
    EXPECT_EQ(HintText(), "Other");
}

TEST(HintWindow, CalcHintRectWrapsAtTheMaximumWidth) {
    // Text measuring needs a display backend, and this test has no fixture to provide one.
    UseHeadlessBackend();
    THintWindow window(nullptr);
    const TRect oneLine = window.CalcHintRect(1000, "a few words of hint", nullptr);
    // Half the width of the single line forces at least one break, so the result must be taller.
    const TRect wrapped = window.CalcHintRect(oneLine.Width() / 2, "a few words of hint", nullptr);
    EXPECT_EQ(oneLine.TopLeft(), (TPoint{0, 0}));
    EXPECT_LE(wrapped.Width(), oneLine.Width() / 2 + 6);
    EXPECT_GT(wrapped.Height(), oneLine.Height());
}

TEST(HintText, SplitsAtTheBar) {
    struct TCase {
        const char* hint;
        const char* shortPart;
        const char* longPart;
    };
    // Without a bar the whole text serves as both parts; with a leading bar the short part is
    // empty.
    const TCase cases[] = {{"Save|Saves the file", "Save", "Saves the file"},
                           {"Plain", "Plain", "Plain"},
                           {"", "", ""},
                           {"|Only long", "", "Only long"}};
    for (const TCase& c : cases) {
        EXPECT_EQ(GetShortHint(c.hint), c.shortPart) << c.hint;
        EXPECT_EQ(GetLongHint(c.hint), c.longPart) << c.hint;
    }
}

}  // namespace

QZ_DEFINE_CLASS(THintSpot)
