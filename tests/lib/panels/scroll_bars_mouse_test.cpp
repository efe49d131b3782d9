// The custom bars under the mouse on the headless back end: arrows and page
// areas that repeat on a driven clock, thumb drags, the hit test that routes
// the bars' mouse messages to the container, the hot part and the wheel.
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/folders.h"
#include "lib/foundation/runtime/mouse_wheel.h"
#include "lib/foundation/runtime/timers.h"
#include "platform/windows/windows.h"
#include "scroll_bars_fixture.h"

namespace {

// Adds a bar with known pixel positions and empty logs, so each test can count requests from its
// own first action.
class ScrollBarsMouseTest : public ScrollBarsTest {
protected:
    // A vertical bar along a 200-pixel window without a frame: buttons of 17
    // pixels, a 166-pixel track, a 33-pixel thumb for Range 100, Page 20.
    TScrollHost* VerticalHost(Integer position = 0) {
        TScrollHost* host = NewHost(100, 200, false);
        SetBar(host->VertBar(), 100, 20, position);
        // One position for each arrow step, so the position also counts the repeats.
        host->VertBar().SetIncrement(1);
        host->Requests.clear();
        host->RequestTimes.clear();
        return host;
    }
    const TQzBarGeometry& Vertical(TScrollHost* host) { return host->Bars().Geometry(sbVertical); }
};

TEST_F(ScrollBarsMouseTest, TheBarsAnswerTheHitTestWithTheirOwnCode) {
    TScrollHost* host = VerticalHost();
    const auto hit = [&](TPoint windowPoint) {
        // WM_NCHITTEST carries screen coordinates, hence the conversion from window coordinates.
        return SendMessage(host->Handle(), WM_NCHITTEST, 0, PointToLParam(ScreenOf(host, windowPoint)));
    };
    EXPECT_EQ(hit(Centre(Vertical(host).ThumbRect)), HTQZSCROLLBARS);
    EXPECT_EQ(hit(Centre(Vertical(host).DecRect)), HTQZSCROLLBARS);
    EXPECT_EQ(hit(TPoint{40, 100}), HTCLIENT);

    host->Bars().SetStyle(sbsWindows);
    // The point lies in the column the custom bar took up, 83..100. In the Windows style the
    // engine no longer claims it.
    EXPECT_NE(hit(TPoint{90, 100}), HTQZSCROLLBARS);
}

TEST_F(ScrollBarsMouseTest, AHeldArrowRepeatsAfter300MsThenEvery50Ms) {
    TScrollHost* host = VerticalHost();
    Press(host, Centre(Vertical(host).IncRect));
    // The clock has not moved since the button went down, so this is the exact time of the press.
    const UInt64 pressed = Now;
    ASSERT_EQ(host->Requests, (std::vector<TScrollRequest>{{WM_VSCROLL, SB_LINEDOWN, 0}}));
    EXPECT_EQ(host->Bars().PressedPart(), sbpVertInc);
    EXPECT_EQ(host->VertBar().Position(), 1);

    Advance(290);
    EXPECT_EQ(host->Requests.size(), 1u) << "nothing repeats before 300 ms";
    // This brings the clock to 500 ms after the press. With each timer the full 10 ms late, the
    // repeats come at 310, 370, 430 and 490, which makes five requests with the one sent at the
    // press.
    Advance(30 + 3 * 50 + 30);
    ASSERT_EQ(host->Requests.size(), 5u);
    // The window system fires a timer up to 10 ms late.
    EXPECT_GE(host->RequestTimes[1] - pressed, 300u);
    EXPECT_LE(host->RequestTimes[1] - pressed, 310u);
    for (size_t i = 2; i < host->Requests.size(); ++i) {
        EXPECT_GE(host->RequestTimes[i] - host->RequestTimes[i - 1], 50u) << i;
        EXPECT_LE(host->RequestTimes[i] - host->RequestTimes[i - 1], 60u) << i;
        EXPECT_EQ(host->Requests[i], (TScrollRequest{WM_VSCROLL, SB_LINEDOWN, 0}));
    }
    EXPECT_EQ(host->VertBar().Position(), 5);

    Release();
    Advance(500);
    // The release adds no request of its own either, not even an SB_ENDSCROLL.
    EXPECT_EQ(host->Requests.size(), 5u) << "the release stops the repeat";
    EXPECT_EQ(host->Bars().PressedPart(), sbpNone);
}

TEST_F(ScrollBarsMouseTest, TheRepeatPausesWhileThePointerIsOutsideThePart) {
    TScrollHost* host = VerticalHost(50);
    const TPoint arrow = Centre(Vertical(host).DecRect);
    Press(host, arrow);
    // Long enough for the first repeat, at 300 to 310 ms, and too short for the second, 50 ms
    // later.
    Advance(320);
    ASSERT_EQ(host->Requests.size(), 2u);
    MoveTo(host, TPoint{40, 100});
    // Leaving the part does not end the press: the button is still down, and coming back resumes
    // it without a new click.
    EXPECT_EQ(host->Bars().PressedPart(), sbpNone) << "drawn up while the pointer is away";
    Advance(400);
    EXPECT_EQ(host->Requests.size(), 2u);
    MoveTo(host, arrow);
    EXPECT_EQ(host->Bars().PressedPart(), sbpVertDec);
    Advance(120);
    // Only a lower bound, because where the pointer's return falls within the 50 ms interval is
    // not fixed.
    EXPECT_GE(host->Requests.size(), 3u) << "back inside, the repeat goes on";
    EXPECT_EQ(host->Requests.back(), (TScrollRequest{WM_VSCROLL, SB_LINEUP, 0}));
    Release();
}

TEST_F(ScrollBarsMouseTest, AHeldPageAreaStopsWhenTheThumbReachesThePointer) {
    TScrollHost* host = VerticalHost(10);
    // Well below the thumb (17 + 10 * 133 / 80 = 33 .. 66): the page area.
    const TPoint below{90, 120};
    Press(host, below);
    // PressPart names the part the button went down on; PressedPart names the part drawn as
    // pressed, which turns to none once the pointer is no longer on it.
    ASSERT_EQ(host->Bars().PressPart(), sbpVertPageInc);
    // A page request carries the position before the move in its high word, here 10, while the
    // arrows send 0 there.
    EXPECT_EQ(host->Requests.front(), (TScrollRequest{WM_VSCROLL, SB_PAGEDOWN, 10}));
    Advance(2000);
    // 30 at the press, 50 with the thumb over the pointer (still in the page
    // area, which reaches over the thumb), 70 with the thumb past it.
    EXPECT_EQ(host->VertBar().Position(), 70);
    EXPECT_GT(Vertical(host).ThumbRect.Top, below.Y);
    EXPECT_EQ(host->Bars().PressedPart(), sbpNone);
    const Integer position = host->VertBar().Position();
    Release();
    EXPECT_EQ(host->VertBar().Position(), position);
}

// Track and position requests depend on the pointer moving while the button is down. A press and
// release on one spot sends neither.
TEST_F(ScrollBarsMouseTest, AClickOnTheThumbSendsNothing) {
    TScrollHost* host = VerticalHost();
    Press(host, Centre(Vertical(host).ThumbRect));
    EXPECT_EQ(host->Bars().PressedPart(), sbpVertThumb);
    Release();
    EXPECT_TRUE(host->Requests.empty());
    EXPECT_EQ(host->VertBar().Position(), 0);
}

TEST_F(ScrollBarsMouseTest, DraggingTheThumbTracksAndReleasingSetsThePosition) {
    struct TCase {
        bool tracking;
        Integer dy;
        Integer expected;
    };
    // Grabbed 16 pixels into the thumb at 17..50; 133 pixels of room for 80
    // positions: a move of 40 stands for 40 * 80 / 133 = 24.
    const TCase cases[] = {{false, 40, 24}, {true, 40, 24}, {false, 400, 80}, {true, -30, 0}};
    // A drag beyond the track is held to its ends: 400 pixels down gives the last position 80, and
    // 30 pixels up from the start gives 0.
    for (const TCase& c : cases) {
        TScrollHost* host = VerticalHost();
        host->VertBar().SetTracking(c.tracking);
        const TPoint grab{90, 33};
        Press(host, grab);
        MoveTo(host, TPoint{grab.X, grab.Y + c.dy});
        EXPECT_EQ(host->Bars().TrackPos(), c.expected) << c.dy;
        EXPECT_EQ(host->VertBar().GetTrackPosition(), c.expected);
        ASSERT_FALSE(host->Requests.empty());
        EXPECT_EQ(host->Requests.back(), (TScrollRequest{WM_VSCROLL, SB_THUMBTRACK, Word(c.expected)}));
        // The track request is sent in both modes, but only with tracking does the position follow
        // during the drag. Without it the bar stays at 0 until the release.
        EXPECT_EQ(host->VertBar().Position(), c.tracking ? c.expected : 0) << "tracking " << c.tracking;
        EXPECT_EQ(host->Bars().ThumbTracking(), c.tracking);
        Release();
        EXPECT_EQ(host->Requests.back(), (TScrollRequest{WM_VSCROLL, SB_THUMBPOSITION, Word(c.expected)}));
        EXPECT_EQ(host->VertBar().Position(), c.expected) << c.dy;
        EXPECT_FALSE(host->Bars().ThumbTracking());
        EXPECT_EQ(host->VertBar().ScrollCode(), SB_THUMBPOSITION);
        // The bars are recomputed after the release: the thumb sits where the position says.
        const Integer top = 17 + c.expected * 133 / 80;
        // Position 24 puts the thumb at 17 + 24 * 133 / 80 = 56, one pixel short of the 57 that a
        // 40-pixel drag leads to, because both divisions truncate.
        EXPECT_EQ(Vertical(host).ThumbRect, (TRect{83, top, 100, top + 33})) << c.dy;
    }
}

TEST_F(ScrollBarsMouseTest, AHorizontalThumbDragsAlongItsBar) {
    TScrollHost* host = NewHost(200, 100, false);
    SetBar(host->HorzBar(), 100, 20);
    host->HorzBar().SetTracking(true);
    Press(host, TPoint{33, 90});
    MoveTo(host, TPoint{73, 90});
    EXPECT_EQ(host->HorzBar().Position(), 24);
    // During the drag the thumb follows the pointer's 40 pixels exactly, even with tracking on;
    // placed by position 24 it would start at 56.
    EXPECT_EQ(host->Bars().Geometry(sbHorizontal).ThumbRect.Left, 17 + 40);
    // Hiding and showing the bar in the middle of a drag does not end it: the release below still
    // sends 24.
    host->HorzBar().SetVisible(false);
    EXPECT_EQ(host->HorzBar().GetTrackPosition(), 0) << "a hidden bar has no track position";
    host->HorzBar().SetVisible(true);
    Release();
    EXPECT_EQ(host->Requests.back(), (TScrollRequest{WM_HSCROLL, SB_THUMBPOSITION, 24}));
}

TEST_F(ScrollBarsMouseTest, PartsUnderThePointerTurnHot) {
    TScrollHost* host = NewHost(200, 150, false);
    SetBar(host->VertBar(), 100, 20);
    SetBar(host->HorzBar(), 100, 20);
    // The bar is 133 pixels long here, its track 99 and its thumb 19, at 17..36. The centre of the
    // page area 17..133 is 75, clear of the thumb, so it tests the page area itself, which has no
    // hot state.
    const struct {
        TPoint at;
        Integer part;
    } cases[] = {
        {Centre(host->Bars().Geometry(sbVertical).DecRect), sbpVertDec},
        {Centre(host->Bars().Geometry(sbVertical).IncRect), sbpVertInc},
        {Centre(host->Bars().Geometry(sbVertical).ThumbRect), sbpVertThumb},
        {Centre(host->Bars().Geometry(sbHorizontal).DecRect), sbpHorzDec},
        {Centre(host->Bars().Geometry(sbHorizontal).IncRect), sbpHorzInc},
        {Centre(host->Bars().Geometry(sbHorizontal).ThumbRect), sbpHorzThumb},
        {Centre(host->Bars().Geometry(sbVertical).PageIncRect), sbpNone},
        {TPoint{50, 50}, sbpNone},
    };
    for (const auto& c : cases) {
        MoveTo(host, c.at);
        EXPECT_EQ(host->Bars().HoverPart(), c.part) << c.at.X << "," << c.at.Y;
    }
    MoveTo(host, Centre(host->Bars().Geometry(sbVertical).DecRect));
    ASSERT_EQ(host->Bars().HoverPart(), sbpVertDec);
    // Sent directly, since a pointer that leaves the window gives the bars no further move to
    // react to.
    host->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(host->Bars().HoverPart(), sbpNone);
}

TEST_F(ScrollBarsMouseTest, TheWheelScrollsTheVerticalBarElseTheHorizontal) {
    TScrollHost* host = NewHost(200, 150, false);
    SetBar(host->HorzBar(), 100, 20, 50);
    host->HorzBar().SetIncrement(1);
    // The wheel delta is the signed high word of wParam, 120 for one notch. A negative delta
    // raises the position, by one line step for each of the system's wheel lines.
    host->Perform(MouseWheelMessage(), MAKEWPARAM(0, Word(int16_t(-120))), 0);
    EXPECT_EQ(host->HorzBar().Position(), 50 + WheelScrollLines()) << "no vertical range: the horizontal bar";

    SetBar(host->VertBar(), 100, 20, 50);
    host->VertBar().SetIncrement(2);
    host->Perform(MouseWheelMessage(), MAKEWPARAM(0, Word(int16_t(120))), 0);
    // Once the vertical bar has a range it takes the wheel. The step is its own increment of 2
    // times the number of wheel lines.
    EXPECT_EQ(host->VertBar().Position(), 50 - 2 * WheelScrollLines());
    host->Perform(MouseWheelMessage(), MAKEWPARAM(0, 0), 0);
    EXPECT_EQ(host->VertBar().Position(), 50 - 2 * WheelScrollLines()) << "a zero delta does nothing";
}

// At design time the form designer gets the mouse, so a poll of the cursor
// keeps the hot part up to date.
TEST_F(ScrollBarsMouseTest, AtDesignTimeTheHotPartFollowsThePolledCursor) {
    TForm* form = NewForm(100, 100, 300, 300);
    // Set before the container is created, so it is at design time from the start.
    form->SetDesigning(true);
    auto* host = new TScrollHost(form, false);
    host->SetParent(form);
    host->SetBounds(10, 10, 100, 200);
    host->Bars().SetStyle(sbsCustom);
    form->Show();
    Settle();
    SetBar(host->VertBar(), 100, 20);
    ASSERT_NE(host->Bars().HoverTimer(), nullptr);

    MoveTo(host, Centre(host->Bars().Geometry(sbVertical).DecRect));
    // Cleared by hand while the pointer rests on the arrow. No mouse move follows, so only the
    // poll can make the part hot again.
    host->Bars().SetHoverPart(sbpNone);
    Advance(120);
    EXPECT_EQ(host->Bars().HoverPart(), sbpVertDec);
    // Well outside the container's 100 by 200 window, so the next poll finds no part under the
    // cursor.
    const TPoint away = ScreenOf(host, TPoint{300, 300});
    Display->MouseMove(away.X, away.Y);
    Advance(120);
    EXPECT_EQ(host->Bars().HoverPart(), sbpNone);
    EXPECT_FALSE(host->Bars().HoverTimer()->Enabled()) << "no poll while nothing is hot";
    EXPECT_EQ(VerticalHost()->Bars().HoverTimer(), nullptr) << "only at design time";
}

TEST_F(ScrollBarsMouseTest, MovingTheBarAtDesignTimeTellsTheDesigner) {
    std::vector<TComponent*> modified;
    // The hook holds a reference to a local vector, so it has to be removed before the test
    // returns.
    SetDesignModifiedHook([&](TComponent* component) { modified.push_back(component); });
    TForm* form = NewForm();
    form->SetDesigning(true);
    auto* host = new TScrollHost(form, false);
    host->SetParent(form);
    host->SetBounds(10, 10, 100, 200);
    form->Show();
    Settle();
    SetBar(host->VertBar(), 100, 20);
    // The design host becomes active only after the bar is set up, so those changes are not
    // reported. The one move made while it is active names the container, not the bar, as the
    // modified component.
    SetDesignHostActive(true);
    host->VertBar().SetPosition(30);
    SetDesignHostActive(false);
    SetDesignModifiedHook(nullptr);
    EXPECT_EQ(modified, (std::vector<TComponent*>{host}));
}

}  // namespace
