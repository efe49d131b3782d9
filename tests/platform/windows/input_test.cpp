// The mouse and the keyboard as a user drives them: where input goes,
// double clicks, capture, leaving, cursors and the key states.
#include <cstdlib>
#include <map>

#include "platform/graphics/regions.h"
#include "platform/windows/metrics.h"
#include "platform/windows/scroll_bars.h"
#include "window_fixture.h"

namespace {

// Drives a simulated mouse and keyboard through Screen and checks which window gets which message,
// with what coordinates and state bits. Input waits until ProcessPendingMessages delivers it; the
// tests then read the fixture's log through Sent, WindowsSent or MouseMessages. Log().clear()
// separates the steps of a test, so counts cover only the latest one. Answer replaces a window's
// reply to one message, which is how tests make windows transparent, refuse activation or hand a
// wheel turn on. Direct calls such as SetCapture and WindowFromPoint are checked without
// processing the queue.
class Input : public TWindowTest {
protected:
    std::vector<std::pair<HWND, UINT>> MouseMessages() {
        std::vector<std::pair<HWND, UINT>> found;
        // WM_MOUSELEAVE and WM_CAPTURECHANGED lie outside both numeric ranges and are named
        // separately. WM_NCHITTEST, WM_SETCURSOR and WM_MOUSEACTIVATE are left out, so the
        // questions asked before a mouse message do not appear among the results.
        for (const TLogged& l : Log())
            if ((l.Message >= WM_MOUSEFIRST && l.Message <= WM_MOUSELAST) ||
                (l.Message >= WM_NCMOUSEMOVE && l.Message <= WM_NCMBUTTONDBLCLK) || l.Message == WM_MOUSELEAVE ||
                l.Message == WM_CAPTURECHANGED)
                found.push_back({l.Window, l.Message});
        return found;
    }
};

TEST_F(Input, MouseMessagesGoToTheWindowUnderThePointerInClientCoordinates) {
    HWND top = Top(Bounds(100, 100, 300, 200), WS_POPUP | WS_BORDER | WS_VISIBLE);
    HWND child = Child(top, Bounds(50, 50, 100, 100));
    Settle();
    // The popup starts at 100 and its border is one pixel wide, so its client area starts at 101.
    // The child sits 50 further in, at 151, which makes this point (10, 20) in the child.
    Screen->MouseMove(151 + 10, 151 + 20);
    Screen->KeyDown(VK_SHIFT);
    Screen->MouseDown();
    Screen->MouseUp();
    Screen->KeyUp(VK_SHIFT);
    ProcessPendingMessages();
    const auto moves = Sent(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].Window, child);
    EXPECT_EQ(LParamToPoint(moves[0].LParam), Point(10, 20));
    const auto downs = Sent(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].WParam, WPARAM(MK_LBUTTON | MK_SHIFT));
    const auto ups = Sent(WM_LBUTTONUP);
    ASSERT_EQ(ups.size(), 1u);
    // The button state in a release is the state after it, so MK_LBUTTON is gone while the held
    // shift key remains.
    EXPECT_EQ(ups[0].WParam, WPARAM(MK_SHIFT));
    // The frame gets the non-client message with the hit code and the screen point.
    Log().clear();
    // Column 100 is the border itself, the first column of the window.
    Screen->Click(100, 150);
    ProcessPendingMessages();
    const auto ncDowns = Sent(WM_NCLBUTTONDOWN);
    ASSERT_EQ(ncDowns.size(), 1u);
    EXPECT_EQ(ncDowns[0].Window, top);
    EXPECT_EQ(LRESULT(ncDowns[0].WParam), HTBORDER);
    EXPECT_EQ(LParamToPoint(ncDowns[0].LParam), Point(100, 150));
}

TEST_F(Input, MovesNotYetReadMergeIntoTheLast) {
    HWND w = Top(Bounds(0, 0, 300, 300));
    Settle();
    // Ten moves from 10 to 19 are queued with nothing reading them in between, so one message with
    // the last position is left.
    for (int x = 10; x < 20; ++x) Screen->MouseMove(x, 10);
    ProcessPendingMessages();
    const auto moves = Sent(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(LParamToPoint(moves[0].LParam), Point(19, 10));
    (void)w;
}

TEST_F(Input, DoubleClicksNeedTheClassStyleTheTimeAndThePlace) {
    HWND plain = Top(Bounds(0, 0, 100, 100));
    HWND doubles = Top(Bounds(200, 0, 100, 100), WS_POPUP | WS_VISIBLE, 0, nullptr, DoubleClickClass);
    Settle();
    struct TCase {
        const char* What;
        HWND Window;
        int SecondX;
        UInt64 Wait;
        UINT Second;
    };
    // The limits are checked on both sides. A second click 2 pixels from the first still pairs and
    // one 3 pixels away does not; a wait of 500 still pairs and 501 does not.
    const TCase cases[] = {
        {"quick and close", doubles, 252, 100, WM_LBUTTONDBLCLK},
        {"at the time limit", doubles, 250, 500, WM_LBUTTONDBLCLK},
        {"too slow", doubles, 250, 501, WM_LBUTTONDOWN},
        {"too far", doubles, 253, 100, WM_LBUTTONDOWN},
        {"class without double clicks", plain, 50, 100, WM_LBUTTONDOWN},
    };
    for (const TCase& c : cases) {
        Advance(10000);  // forget earlier clicks
        // Both first clicks land in the middle of their window: doubles starts at 200, so its
        // middle is 250, and SecondX is measured against that.
        const int firstX = c.Window == plain ? 50 : 250;
        Screen->Click(firstX, 50);
        ProcessPendingMessages();
        Advance(c.Wait);
        Log().clear();
        Screen->Click(c.SecondX, 50);
        ProcessPendingMessages();
        const auto m = MouseMessages();
        ASSERT_GE(m.size(), 2u) << c.What;
        // A click ends with a press and a release, so the press is the second message from the
        // end, whatever moves come before it.
        EXPECT_EQ(m[m.size() - 2].second, c.Second) << c.What;
        EXPECT_EQ(m[m.size() - 2].first, c.Window) << c.What;
    }
    // A third click is a click again.
    Advance(10000);
    Screen->DoubleClick(250, 50);
    Screen->Click(250, 50);
    // The three clicks are still queued here. Clearing the log now drops only what was delivered
    // earlier and loses none of the presses.
    Log().clear();
    ProcessPendingMessages();
    std::vector<UINT> presses;
    for (auto [h, m] : MouseMessages())
        if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) presses.push_back(m);
    // The double click uses up the pair, so the third press starts a new one although no time has
    // passed.
    EXPECT_EQ(presses, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(Input, CaptureTakesTheMouseWhereverItGoes) {
    HWND a = Top(Bounds(0, 0, 100, 100));
    HWND b = Top(Bounds(200, 0, 100, 100));
    Settle();
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(GetCapture(), a);
    EXPECT_TRUE(Screen->PointerGrabbed());
    // The point lies over b, yet a receives it. Since a starts at the screen's origin, its client
    // point is also (250, 50), well beyond its width of 100: captured coordinates are not limited
    // to the window.
    Screen->MouseMove(250, 50);
    ProcessPendingMessages();
    auto moves = Sent(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].Window, a);
    EXPECT_EQ(LParamToPoint(moves[0].LParam), Point(250, 50));
    // Taking it over tells the old window who has it now.
    Log().clear();
    SetCapture(b);
    // The change is sent and not posted, so it is in the log without processing the queue.
    auto changed = Sent(WM_CAPTURECHANGED);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].Window, a);
    EXPECT_EQ(HWND(changed[0].LParam), b);
    Log().clear();
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(Screen->PointerGrabbed());
    changed = Sent(WM_CAPTURECHANGED);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].Window, b);
    // Nobody takes over after a plain release, so the message names no new window.
    EXPECT_EQ(changed[0].LParam, 0);
    // Losing the window loses the capture.
    SetCapture(a);
    DestroyWindow(a);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Input, LeavingATrackedWindowSendsOneMouseLeave) {
    HWND top = Top(Bounds(0, 0, 300, 300));
    HWND child = Child(top, Bounds(100, 100, 50, 50));
    Settle();
    Screen->MouseMove(120, 120);
    ProcessPendingMessages();
    TRACKMOUSEEVENT track{TME_LEAVE, child};
    EXPECT_TRUE(TrackMouseEvent(&track));
    // Still inside the child, which spans 100 to 150, so the request stays open and no message is
    // due.
    Screen->MouseMove(130, 130);
    ProcessPendingMessages();
    EXPECT_TRUE(Sent(WM_MOUSELEAVE).empty());
    Screen->MouseMove(10, 10);
    ProcessPendingMessages();
    Screen->MouseMove(120, 120);
    Screen->MouseMove(11, 11);
    ProcessPendingMessages();
    const auto leaves = Sent(WM_MOUSELEAVE);
    // A request is used up by the one message it yields. Nothing asks again before this point, so
    // the later moves add no second one.
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].Window, child);
    // Asking while outside answers at once.
    Log().clear();
    TrackMouseEvent(&track);
    ProcessPendingMessages();
    EXPECT_EQ(Sent(WM_MOUSELEAVE).size(), 1u);
}

TEST_F(Input, TransparentWindowsLetThePointThroughToTheWindowBelow) {
    HWND top = Top(Bounds(0, 0, 300, 300));
    HWND below = Child(top, Bounds(0, 0, 200, 200));
    HWND above = Child(top, Bounds(50, 50, 100, 100));
    // The hit test gets a screen point. The window above covers 50 to 150, so its left half, up to
    // 99, passes the point on and its right half keeps it: 75 reaches the window below, 125 does
    // not.
    Answer(above, WM_NCHITTEST, [](HWND, WPARAM, LPARAM l) {
        return LParamToPoint(l).X < 100 ? LRESULT(HTTRANSPARENT) : LRESULT(HTCLIENT);
    });
    Settle();
    EXPECT_EQ(WindowFromPoint({75, 75}), below);
    EXPECT_EQ(WindowFromPoint({125, 75}), above);
    EXPECT_EQ(WindowFromPoint({250, 250}), top);
    // Through the top-level window to the one under it.
    HWND back = Top(Bounds(0, 0, 300, 300));
    // Three top-level windows now cover the same area, the newest in front. The front one declines
    // the point, and the next in order, back, must take it before top does.
    HWND front = Top(Bounds(0, 0, 300, 300));
    Answer(front, WM_NCHITTEST, [](HWND, WPARAM, LPARAM) { return LRESULT(HTTRANSPARENT); });
    EXPECT_EQ(WindowFromPoint({250, 250}), back);
    Screen->Click(250, 250);
    ProcessPendingMessages();
    const auto downs = Sent(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].Window, back);
}

TEST_F(Input, WindowRegionsShapeWhatIsHit) {
    HWND top = Top(Bounds(0, 0, 300, 300));
    HWND round = Child(top, Bounds(100, 100, 100, 100));
    // The region is in the window's own coordinates, and the window owns it from here on, so the
    // test does not delete it.
    SetWindowRgn(round, CreateEllipticRgn(0, 0, 100, 100), true);
    EXPECT_EQ(WindowFromPoint({150, 150}), round);
    // This is (2, 2) within the child, 48 from the centre on both axes. 48² + 48² is 4608, more
    // than the squared radius of 2500, so the point falls through to the parent.
    EXPECT_EQ(WindowFromPoint({102, 102}), top);  // a corner outside the ellipse
    EXPECT_EQ(ChildWindowFromPointEx(top, {102, 102}, CWP_ALL), top);
    EXPECT_EQ(ChildWindowFromPointEx(top, {150, 150}, CWP_ALL), round);
    // GetWindowRgn fills an existing region, so an empty one is made first. It is a copy that the
    // test owns and deletes.
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(round, copy), ERROR);
    EXPECT_TRUE(PtInRegion(copy, 50, 50));
    DeleteObject(copy);
    // Removing the region restores the full rectangle, and the same corner hits the child again.
    SetWindowRgn(round, nullptr, true);
    EXPECT_EQ(WindowFromPoint({102, 102}), round);
}

TEST_F(Input, DisabledAndHiddenWindowsAreSkipped) {
    HWND top = Top(Bounds(0, 0, 300, 300));
    HWND child = Child(top, Bounds(0, 0, 100, 100));
    Settle();
    EnableWindow(child, false);
    EXPECT_EQ(WindowFromPoint({50, 50}), top);
    EXPECT_EQ(ChildWindowFromPointEx(top, {50, 50}, CWP_SKIPDISABLED), top);
    EXPECT_EQ(ChildWindowFromPointEx(top, {50, 50}, CWP_ALL), child);
    // Enabled again before it is hidden, so the next checks depend on visibility alone.
    EnableWindow(child, true);
    ShowWindow(child, SW_HIDE);
    EXPECT_EQ(WindowFromPoint({50, 50}), top);
    EXPECT_EQ(ChildWindowFromPointEx(top, {50, 50}, CWP_SKIPINVISIBLE), top);
    // A disabled top-level window takes no input at all, and nothing below it does.
    HWND under = Top(Bounds(0, 0, 400, 400));
    // The newest window starts in front and would take the click itself. At the bottom it lies
    // beneath top at (50, 50), where it would show whether a click leaks through a disabled
    // window.
    SetWindowPos(under, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EnableWindow(top, false);
    int beeps = 0;
    SetMessageBeepHook([&](UINT) { ++beeps; });
    Settle();
    Screen->Click(50, 50);
    ProcessPendingMessages();
    EXPECT_TRUE(MouseMessages().empty());
    // One whole click, press and release, gives a single beep.
    EXPECT_EQ(beeps, 1);
    // The hook refers to the local counter, so it is removed before the counter goes out of scope.
    SetMessageBeepHook(nullptr);
}

TEST_F(Input, ClickingActivatesUnlessTheWindowSaysNo) {
    HWND form = Top(Bounds(0, 0, 200, 200));
    HWND popup = Top(Bounds(300, 0, 100, 100), WS_POPUP | WS_VISIBLE, 0, form);
    HWND other = Top(Bounds(500, 0, 100, 100));
    Answer(popup, WM_MOUSEACTIVATE, [](HWND, WPARAM, LPARAM) { return LRESULT(MA_NOACTIVATE); });
    SetActiveWindow(form);
    Settle();
    Screen->Click(350, 50);
    ProcessPendingMessages();
    EXPECT_EQ(GetActiveWindow(), form);
    EXPECT_EQ(Sent(WM_LBUTTONDOWN).size(), 1u);  // the click itself arrives
    const auto asked = Sent(WM_MOUSEACTIVATE);
    ASSERT_EQ(asked.size(), 1u);
    // The question carries the top-level window in WParam, and in LParam the hit code in the low
    // word and the mouse message in the high word.
    EXPECT_EQ(HWND(asked[0].WParam), popup);
    EXPECT_EQ(LOWORD(uintptr_t(asked[0].LParam)), HTCLIENT);
    EXPECT_EQ(HIWORD(uintptr_t(asked[0].LParam)), WM_LBUTTONDOWN);
    // An ordinary window is activated by the click, which it then receives.
    Log().clear();
    Screen->Click(550, 50);
    ProcessPendingMessages();
    EXPECT_EQ(GetActiveWindow(), other);
    const auto activations = Sent(WM_ACTIVATE);
    ASSERT_FALSE(activations.empty());
    // The last activation message is the one that counts: the window losing activation is told as
    // well.
    EXPECT_EQ(LOWORD(activations.back().WParam), WA_CLICKACTIVE);
    EXPECT_EQ(Sent(WM_LBUTTONDOWN).size(), 1u);
    // ...AndEat swallows the click.
    Answer(form, WM_MOUSEACTIVATE, [](HWND, WPARAM, LPARAM) { return LRESULT(MA_ACTIVATEANDEAT); });
    Log().clear();
    Screen->Click(50, 50);
    ProcessPendingMessages();
    EXPECT_EQ(GetActiveWindow(), form);
    EXPECT_TRUE(Sent(WM_LBUTTONDOWN).empty());
}

TEST_F(Input, ChildrenAskTheirParentAboutActivationAndCursors) {
    HWND top = Top(Bounds(0, 0, 200, 200), WS_POPUP);
    HWND child = Child(top, Bounds(0, 0, 100, 100));
    // Shown without activating it, so that no window is active before the click. Only then does a
    // null active window afterwards prove that the parent's answer was respected.
    ShowWindow(top, SW_SHOWNA);
    Answer(top, WM_MOUSEACTIVATE, [](HWND, WPARAM, LPARAM) { return LRESULT(MA_NOACTIVATE); });
    HCURSOR split = LoadCursor(IDC_HSPLIT);
    Answer(top, WM_SETCURSOR, [&](HWND h, WPARAM w, LPARAM l) {
        // WParam names the window under the pointer. Only the child gets the split cursor;
        // returning 1 tells the child's default handling that the cursor is set. For the parent
        // itself the default procedure applies the class cursor.
        if (HWND(w) != child) return DefWindowProc(h, WM_SETCURSOR, w, l);
        SetCursor(split);
        return LRESULT(1);
    });
    Settle();
    Screen->Click(50, 50);
    ProcessPendingMessages();
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetCursor(), split);
    EXPECT_EQ(Screen->PointerShape(), IDC_HSPLIT);
    // Elsewhere in the parent, its class cursor.
    Screen->MouseMove(150, 150);
    ProcessPendingMessages();
    EXPECT_EQ(Screen->PointerShape(), IDC_ARROW);
    EXPECT_EQ(CursorShape(GetCursor()), IDC_ARROW);
}

TEST_F(Input, TheFrameShowsSizingCursors) {
    HWND w = Top(Bounds(100, 100, 200, 200), WS_POPUP | WS_THICKFRAME | WS_VISIBLE);
    Settle();
    struct TCase {
        TPoint At;
        int Shape;
    };
    // The window covers 100 to 299 on both axes. The points are just inside the left edge, the top
    // edge, the top left corner and the top right corner, then in the middle, where the arrow
    // returns.
    const TCase cases[] = {{{101, 200}, IDC_SIZEWE},
                           {{200, 101}, IDC_SIZENS},
                           {{101, 101}, IDC_SIZENWSE},
                           {{298, 101}, IDC_SIZENESW},
                           {{200, 200}, IDC_ARROW}};
    for (const TCase& c : cases) {
        Screen->MouseMove(c.At.X, c.At.Y);
        ProcessPendingMessages();
        EXPECT_EQ(Screen->PointerShape(), c.Shape) << c.At.X << "," << c.At.Y;
    }
    (void)w;
}

TEST_F(Input, WheelGoesToTheFocusAndUpToTheParent) {
    HWND top = Top(Bounds(0, 0, 200, 200));
    HWND child = Child(top, Bounds(0, 0, 100, 100));
    SetFocus(child);
    Settle();
    // Over the parent but outside the child, so the child can get the wheel only through the
    // focus.
    Screen->MouseMove(150, 160);
    Screen->Wheel(-WHEEL_DELTA);
    ProcessPendingMessages();
    const auto wheels = Sent(WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 2u);  // the child did not answer, so the parent hears it
    EXPECT_EQ(wheels[0].Window, child);
    EXPECT_EQ(wheels[1].Window, top);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].WParam), -WHEEL_DELTA);
    EXPECT_EQ(LParamToPoint(wheels[0].LParam), Point(150, 160));  // a screen point
}

// Two lists side by side in one top-level window, each with a vertical bar
// of 100 lines showing 10; the focus sits in the left one.
TEST_F(Input, TheWheelScrollsTheWindowUnderThePointerByItsBar) {
    struct TCase {
        const char* what;
        TPoint pointer;
        int delta;
        bool leftScrolls, rightScrolls;
        Word code;
    };
    const TCase cases[] = {
        {"over the list without the focus", {260, 50}, -WHEEL_DELTA, false, true, SB_LINEDOWN},
        {"over the focused list", {60, 50}, WHEEL_DELTA, true, false, SB_LINEUP},
        {"over the parent only: the focus", {150, 190}, -2 * WHEEL_DELTA, true, false, SB_LINEDOWN},
        {"over no window of the program: the focus", {600, 600}, -WHEEL_DELTA, true, false, SB_LINEDOWN},
    };
    UINT lines = 0;
    SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // With a setting of 0 the expected counts below would all be 0 and prove nothing.
    ASSERT_GT(lines, 0u);
    for (const TCase& c : cases) {
        HWND top = Top(Bounds(0, 0, 400, 200));
        HWND left = Child(top, Bounds(10, 10, 120, 150), WS_CHILD | WS_VISIBLE | WS_VSCROLL);
        HWND right = Child(top, Bounds(210, 10, 120, 150), WS_CHILD | WS_VISIBLE | WS_VSCROLL);
        for (HWND list : {left, right}) {
            SCROLLINFO info;
            info.fMask = SIF_RANGE | SIF_PAGE;
            // With the range starting at 0, 99 is the last line, which makes 100 lines.
            info.nMax = 99;
            info.nPage = 10;
            SetScrollInfo(list, SB_VERT, &info, true);
        }
        SetFocus(left);
        Screen->MouseMove(c.pointer.X, c.pointer.Y);
        Settle();
        Screen->Wheel(c.delta);
        ProcessPendingMessages();
        // A delta of -2 * WHEEL_DELTA is two notches, and a notch sends one line message per
        // configured line: with a setting of 3 that would be 6 messages to the scrolling list.
        const int notches = std::abs(c.delta) / WHEEL_DELTA;
        std::map<HWND, int> scrolls;
        for (const TLogged& l : Sent(WM_VSCROLL)) {
            EXPECT_EQ(LOWORD(l.WParam), c.code) << c.what;
            ++scrolls[l.Window];
        }
        // Looking up a window that was never counted gives 0, so the lists that must stay still
        // need no separate check.
        EXPECT_EQ(scrolls[left], c.leftScrolls ? notches * int(lines) : 0) << c.what;
        EXPECT_EQ(scrolls[right], c.rightScrolls ? notches * int(lines) : 0) << c.what;
        EXPECT_EQ(scrolls[top], 0) << c.what;
        // Each case builds its own windows; leftovers could cover the points used by the next one.
        DestroyWindow(top);
        Settle();
    }
}

TEST_F(Input, AWheelNotScrollingAnythingReachesTheTopAndStops) {
    HWND top = Top(Bounds(0, 0, 200, 200));
    // A bar with nothing to scroll does not take the turn.
    HWND child = Child(top, Bounds(0, 0, 100, 100), WS_CHILD | WS_VISIBLE | WS_VSCROLL);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = 9;
    info.nPage = 10;
    SetScrollInfo(child, SB_VERT, &info, true);
    Screen->MouseMove(50, 50);
    Settle();
    Screen->Wheel(-WHEEL_DELTA);
    ProcessPendingMessages();
    EXPECT_EQ(WindowsSent(WM_MOUSEWHEEL), (std::vector<HWND>{child, top}));
    EXPECT_TRUE(Sent(WM_VSCROLL).empty());
}

// A control that hands the turn on to another window (its drop-down) scrolls
// that window itself; the window's default procedure must not scroll it again.
TEST_F(Input, AWheelHandedOnByAControlDoesNotScrollByItself) {
    HWND top = Top(Bounds(0, 0, 300, 200));
    HWND edit = Child(top, Bounds(0, 0, 100, 30));
    HWND list = Top(Bounds(0, 30, 100, 150), WS_POPUP | WS_VISIBLE | WS_VSCROLL);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = 99;
    info.nPage = 10;
    SetScrollInfo(list, SB_VERT, &info, true);
    // Returning 0 without the default procedure ends the turn at the edit, so its parent does not
    // hear it.
    Answer(edit, WM_MOUSEWHEEL, [list](HWND, WPARAM wParam, LPARAM lParam) {
        SendMessage(list, WM_MOUSEWHEEL, wParam, lParam);
        return LRESULT(0);
    });
    // Creating the visible list may have moved the activation, so the focus is set afterwards.
    SetFocus(edit);
    Screen->MouseMove(20, 10);
    Settle();
    Screen->Wheel(-WHEEL_DELTA);
    ProcessPendingMessages();
    EXPECT_EQ(WindowsSent(WM_MOUSEWHEEL), (std::vector<HWND>{edit, list}));
    // The list's bar has room to scroll, so only the fact that the turn was handed on keeps the
    // line messages away.
    EXPECT_TRUE(Sent(WM_VSCROLL).empty());
}

TEST_F(Input, KeysGoToTheFocusWithTheirStateBits) {
    HWND top = Top(Bounds(0, 0, 200, 200));
    HWND child = Child(top, Bounds(0, 0, 100, 100));
    SetFocus(child);
    Settle();
    Screen->KeyDown('A');
    Screen->KeyDown('A');
    Screen->KeyUp('A');
    Screen->KeyDown(VK_MENU);
    Screen->KeyDown('F');
    Screen->KeyUp('F');
    Screen->KeyUp(VK_MENU);
    Screen->KeyDown(VK_F10);
    Screen->KeyUp(VK_F10);
    ProcessPendingMessages();
    struct TKey {
        UINT Message;
        WPARAM Key;
        LPARAM Bits;  // repeat count 1, and bits 29-31
    };
    const LPARAM alt = LPARAM(1) << 29, previous = LPARAM(1) << 30, up = LPARAM(1) << 31;
    // A held key comes as separate messages with count 1, told apart by bit 30. F10 is a system
    // key even without Alt, so its bit 29 stays clear.
    const std::vector<TKey> expected = {
        {WM_KEYDOWN, 'A', 1},
        {WM_KEYDOWN, 'A', 1 | previous},
        {WM_KEYUP, 'A', 1 | previous | up},
        {WM_SYSKEYDOWN, VK_MENU, 1 | alt},
        {WM_SYSKEYDOWN, 'F', 1 | alt},
        {WM_SYSKEYUP, 'F', 1 | alt | previous | up},
        {WM_SYSKEYUP, VK_MENU, 1 | alt | previous | up},
        {WM_SYSKEYDOWN, VK_F10, 1},
        {WM_SYSKEYUP, VK_F10, 1 | previous | up},
    };
    std::vector<TKey> got;
    for (const TLogged& l : Log())
        if (l.Window == child && l.Message >= WM_KEYDOWN && l.Message <= WM_SYSKEYUP && l.Message != WM_CHAR &&
            l.Message != WM_SYSCHAR && l.Message != WM_DEADCHAR)
            got.push_back({l.Message, l.WParam, (l.LParam & 0xFFFF) | (l.LParam & (alt | previous | up))});
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].Message, expected[i].Message) << i;
        EXPECT_EQ(got[i].Key, expected[i].Key) << i;
        EXPECT_EQ(got[i].Bits, expected[i].Bits) << i;
    }
    // The scan code of A.
    EXPECT_EQ((Sent(WM_KEYDOWN)[0].LParam >> 16) & 0xFF, 0x1E);
}

TEST_F(Input, KeyStateFollowsTheQueueAndLockKeysToggle) {
    HWND w = Top(Bounds(0, 0, 100, 100));
    Settle();
    SmallInt duringDown = 0;
    Answer(w, WM_KEYDOWN, [&](HWND, WPARAM key, LPARAM) {
        // Shift was queued before K, so by the time K is handled the message-driven state must
        // show it as down. A key that is down has the high bit set, which makes the SmallInt
        // negative.
        if (key == 'K') duringDown = GetKeyState(VK_SHIFT);
        return LRESULT(0);
    });
    Screen->KeyDown(VK_SHIFT);
    Screen->KeyDown('K');
    // The async state runs ahead of the messages.
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    // The shift message has not been read yet, so this state still says up.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    ProcessPendingMessages();
    EXPECT_LT(duringDown, 0);
    Screen->KeyUp('K');
    Screen->KeyUp(VK_SHIFT);
    Screen->KeyDown(VK_CAPITAL);
    Screen->KeyUp(VK_CAPITAL);
    ProcessPendingMessages();
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    // The low bit is the toggle: one press and release of Caps Lock sets it, the next clears it,
    // although the key is up both times.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    Screen->KeyDown(VK_CAPITAL);
    Screen->KeyUp(VK_CAPITAL);
    ProcessPendingMessages();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
    Screen->MouseMove(10, 10);
    Screen->MouseDown(rmbRight);
    ProcessPendingMessages();
    EXPECT_LT(GetKeyState(VK_RBUTTON), 0);
    Screen->MouseUp(rmbRight);
    ProcessPendingMessages();
}

TEST_F(Input, WithoutAFocusKeysGoToTheActiveWindowAsSystemKeys) {
    HWND w = Top(Bounds(0, 0, 100, 100));
    // Removes the focus but leaves the window active, and that is where the key must go.
    SetFocus(nullptr);
    Settle();
    Screen->KeyDown('Z');
    ProcessPendingMessages();
    const auto sys = Sent(WM_SYSKEYDOWN);
    ASSERT_EQ(sys.size(), 1u);
    EXPECT_EQ(sys[0].Window, w);
}

TEST_F(Input, SetCursorPosMovesThePointerAsTheUserWould) {
    HWND w = Top(Bounds(0, 0, 100, 100));
    Settle();
    SetCursorPos(40, 30);
    // The new position can be read at once, while the move message reaches the window only when
    // the queue is processed.
    TPoint p;
    GetCursorPos(&p);
    EXPECT_EQ(p, Point(40, 30));
    ProcessPendingMessages();
    ASSERT_EQ(Sent(WM_MOUSEMOVE).size(), 1u);
    EXPECT_EQ(Sent(WM_MOUSEMOVE)[0].Window, w);
}

}  // namespace
