/*
 * Drives window frames with simulated mouse and keyboard input and checks where the windows end
 * up. A typical test makes a window, finds a screen point that answers a given hit code, queues
 * input there and lets the messages run; the resulting rectangle, window state or recorded
 * messages are then compared. Windows may answer through one shared handler, which a test installs
 * to set limits, change a rectangle or give hit codes, and which returns false for what it leaves
 * to the default handling. Expected rectangles are worked out from a common starting place.
 */
#include <gtest/gtest.h>

#include "frame_fixture.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/keys.h"
#include "platform/windows/size_move.h"

namespace {

// In edges this is left 200, top 150, right 600, bottom 450; the sizing tests below add the drag
// to one or two of these.
const TRect FramedPlace = Bounds(200, 150, 400, 300);

class Frame : public TFrameTest {
protected:
    HWND MakeFramed() { return MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, FramedPlace); }

    static TPoint Plus(TPoint p, int dx, int dy) { return {p.X + dx, p.Y + dy}; }

    // Only the messages of the move or size loop, in order.
    static std::vector<UINT> LoopMessages() {
        std::vector<UINT> found;
        for (UINT m : Messages())
            if (m == WM_ENTERSIZEMOVE || m == WM_MOVING || m == WM_SIZING || m == WM_EXITSIZEMOVE) found.push_back(m);
        return found;
    }

    void LimitTracking(TPoint smallest, TPoint largest) {
        // Captured by value, since the handler runs after this call has returned. It replaces
        // whatever handler was set and answers WM_GETMINMAXINFO whichever window asks.
        Handler() = [=](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT&) {
            if (message != WM_GETMINMAXINFO) return false;
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = smallest;
            info->ptMaxTrackSize = largest;
            return true;
        };
    }
};

}  // namespace

TEST_F(Frame, DraggingTheCaptionMovesTheWindow) {
    HWND window = MakeFramed();
    const TPoint caption = FindHit(window, HTCAPTION);
    Drag(caption, Plus(caption, 50, -30));
    EXPECT_EQ(WindowRect(window), Bounds(250, 120, 400, 300));
    // The drag is one step, so one WM_MOVING stands between the start and the end of the loop.
    EXPECT_EQ(LoopMessages(), (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE}));
    const std::vector<TRecorded> moving = Sent(WM_MOVING);
    ASSERT_EQ(moving.size(), 1u);
}

TEST_F(Frame, DraggingABorderSizesTheWindowByThatEdge) {
    struct TCase {
        LRESULT Hit;
        WPARAM Edge;
        TRect Expected;  // after a drag of (+20, +10)
    };
    // An edge follows its own axis alone: the left border turns 200 into 220 and ignores the +10
    // down, the top turns 150 into 160 and ignores the +20 across, and a corner takes both.
    // WM_SIZING names the edge by a WMSZ code, not by the hit code.
    const TCase cases[] = {
        {HTLEFT, WMSZ_LEFT, Rect(220, 150, 600, 450)},
        {HTRIGHT, WMSZ_RIGHT, Rect(200, 150, 620, 450)},
        {HTTOP, WMSZ_TOP, Rect(200, 160, 600, 450)},
        {HTBOTTOM, WMSZ_BOTTOM, Rect(200, 150, 600, 460)},
        {HTTOPLEFT, WMSZ_TOPLEFT, Rect(220, 160, 600, 450)},
        {HTTOPRIGHT, WMSZ_TOPRIGHT, Rect(200, 160, 620, 450)},
        {HTBOTTOMLEFT, WMSZ_BOTTOMLEFT, Rect(220, 150, 600, 460)},
        {HTBOTTOMRIGHT, WMSZ_BOTTOMRIGHT, Rect(200, 150, 620, 460)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "hit code " << c.Hit);
        HWND window = MakeFramed();
        const TPoint border = FindHit(window, c.Hit);
        Drag(border, Plus(border, 20, 10));
        EXPECT_EQ(WindowRect(window), c.Expected);
        const std::vector<TRecorded> sizing = Sent(WM_SIZING);
        ASSERT_EQ(sizing.size(), 1u);
        EXPECT_EQ(sizing[0].WParam, c.Edge);
        EXPECT_EQ(LoopMessages(), (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_SIZING, WM_EXITSIZEMOVE}));
        DestroyWindow(window);
    }
}

TEST_F(Frame, SizesStayWithinTheTrackingLimits) {
    LimitTracking({250, 200}, {500, 400});
    HWND window = MakeFramed();
    const TPoint corner = FindHit(window, HTBOTTOMRIGHT);
    // 400 - 300 would be 100 wide and 300 - 300 nothing high; both stop at the least size, 250 by
    // 200.
    Drag(corner, Plus(corner, -300, -300));
    EXPECT_EQ(WindowRect(window), Bounds(200, 150, 250, 200));

    // The corner has moved with the size, so it is looked up afresh.
    const TPoint grown = FindHit(window, HTBOTTOMRIGHT);
    Drag(grown, Plus(grown, 900, 900));
    EXPECT_EQ(WindowRect(window), Bounds(200, 150, 500, 400));

    // Dragging the left edge too far keeps the right edge where it was.
    const TPoint left = FindHit(window, HTLEFT);
    // The window now spans 200 to 700. The left edge would go to 600, leaving 100 columns; it
    // stops at 700 - 250 = 450.
    Drag(left, Plus(left, 400, 0));
    EXPECT_EQ(WindowRect(window), Rect(450, 150, 700, 550));
}

// Moving a window by program holds to the tracking limits only where a user
// could size it: a popup with no more than a thin border (a hint) gets the
// size it asks for, however small.
TEST_F(Frame, OnlySizableOrCaptionedWindowsKeepTheTrackingLimitsWhenPlaced) {
    struct TCase {
        DWORD Style;
        TRect Expected;
    };
    // WS_CAPTION contains the bit of WS_BORDER, so a caption is there only when both its bits are
    // set; a test for either bit would hold the bordered hint to 250 by 200 as well.
    const TCase cases[] = {
        {WS_POPUP | WS_BORDER, Bounds(30, 40, 61, 14)},
        {WS_POPUP, Bounds(30, 40, 61, 14)},
        {WS_POPUP | WS_CAPTION, Bounds(30, 40, 250, 200)},
        {WS_POPUP | WS_THICKFRAME, Bounds(30, 40, 250, 200)},
    };
    LimitTracking({250, 200}, {500, 400});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Style);
        HWND window = MakeWindow(c.Style, Bounds(10, 10, 300, 250));
        SetWindowPos(window, HWND_TOPMOST, 30, 40, 61, 14, SWP_SHOWWINDOW | SWP_NOACTIVATE);
        EXPECT_EQ(WindowRect(window), c.Expected);
        DestroyWindow(window);
    }
}

TEST_F(Frame, TheWindowMayChangeTheRectangleWhileItIsSized) {
    Handler() = [](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT&) {
        if (message != WM_SIZING) return false;
        auto* r = reinterpret_cast<TRect*>(lParam);
        // Integer division drops the rest: 400 + 170 gives 570, cut to 500. The rectangle is
        // changed in place, and the loop goes on with what it finds there.
        r->Right = r->Left + r->Width() / 100 * 100;  // whole hundreds of pixels wide
        return true;
    };
    HWND window = MakeFramed();
    const TPoint right = FindHit(window, HTRIGHT);
    Drag(right, Plus(right, 170, 0));
    EXPECT_EQ(WindowRect(window).Width(), 500);
}

TEST_F(Frame, EscapePutsTheWindowBack) {
    HWND window = MakeFramed();
    const TPoint caption = FindHit(window, HTCAPTION);
    Screen->MouseMove(caption.X, caption.Y);
    Screen->MouseDown();
    Screen->MouseMove(caption.X + 80, caption.Y + 40);
    Screen->KeyDown(VK_ESCAPE);
    Screen->KeyUp(VK_ESCAPE);
    // Escape has ended the loop with the button still down, so this move and the release must
    // neither shift the window nor add a WM_MOVING.
    Screen->MouseMove(caption.X + 120, caption.Y + 60);
    Screen->MouseUp();
    ProcessPendingMessages();
    EXPECT_EQ(WindowRect(window), FramedPlace);
    EXPECT_EQ(LoopMessages(), (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE}));
}

TEST_F(Frame, CaptionButtonsActOnRelease) {
    HWND window = MakeFramed();
    Click(FindHit(window, HTMAXBUTTON));
    EXPECT_TRUE(IsZoomed(window));
    // Maximized, the window has its button elsewhere, so the point is looked up again.
    Click(FindHit(window, HTMAXBUTTON));
    EXPECT_FALSE(IsZoomed(window)) << "the same button restores";
    EXPECT_EQ(WindowRect(window), FramedPlace);

    // Pressed, then left before the release: nothing happens.
    const TPoint close = FindHit(window, HTCLOSE);
    Drag(close, Plus(close, -100, 60));
    EXPECT_TRUE(IsWindow(window));

    Click(FindHit(window, HTMINBUTTON));
    EXPECT_TRUE(IsIconic(window));
    ShowWindow(window, SW_RESTORE);
    ProcessPendingMessages();
    Click(FindHit(window, HTCLOSE));
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Frame, ADoubleClickOnTheCaptionMaximizesAndRestores) {
    HWND window = MakeFramed();
    TPoint caption = FindHit(window, HTCAPTION);
    Screen->DoubleClick(caption.X, caption.Y);
    ProcessPendingMessages();
    ASSERT_TRUE(IsZoomed(window));

    // A maximized window does not move.
    const TRect maximized = WindowRect(window);
    caption = FindHit(window, HTCAPTION);
    Drag(caption, Plus(caption, 40, 40));
    EXPECT_EQ(WindowRect(window), maximized);

    Screen->DoubleClick(caption.X, caption.Y);
    ProcessPendingMessages();
    EXPECT_FALSE(IsZoomed(window));
    EXPECT_EQ(WindowRect(window), FramedPlace);
}

TEST_F(Frame, SystemCommandsIgnoreTheirLowFourBits) {
    HWND window = MakeFramed();
    // The low four bits are masked off: SC_MAXIMIZE is 0xF030, so 0xF03F still means maximize. The
    // commands build on each other, as a restore shows only on a window that was maximized or
    // minimized.
    SendMessage(window, WM_SYSCOMMAND, SC_MAXIMIZE + 0xF, 0);
    EXPECT_TRUE(IsZoomed(window));
    SendMessage(window, WM_SYSCOMMAND, SC_RESTORE + 3, 0);
    EXPECT_FALSE(IsZoomed(window));
    SendMessage(window, WM_SYSCOMMAND, SC_MINIMIZE + 1, 0);
    EXPECT_TRUE(IsIconic(window));
    SendMessage(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(window));
    SendMessage(window, WM_SYSCOMMAND, SC_CLOSE + 2, 0);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Frame, AltF4ClosesTheWindow) {
    HWND window = MakeFramed();
    SetActiveWindow(window);
    Screen->KeyDown(VK_MENU);
    Screen->KeyDown(VK_F4);
    Screen->KeyUp(VK_F4);
    Screen->KeyUp(VK_MENU);
    ProcessPendingMessages();
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Frame, AMoveStartedFromTheKeyboardFollowsThePointerUntilAClick) {
    HWND window = MakeFramed();
    // The loop puts the pointer on the middle of the caption first.
    const TPoint start{FramedPlace.Left + FramedPlace.Width() / 2,
                       FramedPlace.Top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    // Queued before the command, because SendMessage runs the move loop inside itself and returns
    // when the click ends it; later input would come too late. The move of (40, 20) from the start
    // takes the window from (200, 150) to (240, 170).
    Screen->MouseMove(start.X + 40, start.Y + 20);
    Screen->MouseDown();
    Screen->MouseUp();
    SendMessage(window, WM_SYSCOMMAND, SC_MOVE, 0);
    ProcessPendingMessages();
    EXPECT_EQ(WindowRect(window), Bounds(FramedPlace.Left + 40, FramedPlace.Top + 20, 400, 300));
}

TEST_F(Frame, TheCaptionShowsAnIcon) {
    HWND window = MakeFramed();
    SetActiveWindow(window);
    ProcessPendingMessages();
    TPoint icon = FindHit(window, HTSYSMENU);
    int bottom = icon.Y;
    while (SendMessage(window, WM_NCHITTEST, 0, PointToLParam({icon.X, bottom + 1})) == HTSYSMENU) ++bottom;
    // The row halfway between the point found and the last one below it that still answers
    // HTSYSMENU: from 160 and 174, say, 167. The caption is sampled in the same row, so the two
    // points differ by column alone.
    icon.Y = (icon.Y + bottom) / 2;
    const TPoint caption = FindHit(window, HTCAPTION);
    EXPECT_EQ(Screen->GetScreenPixel(caption.X, icon.Y), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(Screen->GetScreenPixel(icon.X, icon.Y), GetSysColor(COLOR_WINDOW)) << "the middle of the icon";
}

// A size box on a child (the grip of a status bar at a form's foot) sizes the
// window holding it, where that window's own bottom-right corner would size
// it; it leaves a window of a fixed size, and itself, as they were.
TEST_F(Frame, ASizeBoxOnAChildSizesTheWindowHoldingIt) {
    struct TCase {
        const char* What;
        DWORD Style;
        LRESULT CornerHit;  // the holder's own answer at its corner; 0: its frame's
        bool Sized;
    };
    const TCase cases[] = {
        {"a framed window", WS_OVERLAPPEDWINDOW, 0, true},
        {"a borderless window sized at its corner", WS_POPUP, HTBOTTOMRIGHT, true},
        {"a borderless window moved at its corner", WS_POPUP, HTCAPTION, false},
        {"a dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        HWND holder = MakeWindow(c.Style | WS_VISIBLE, FramedPlace);
        TRect client;
        GetClientRect(holder, &client);
        HWND bar = CreateWindowEx(0, "QzFrameTestWindow", "", WS_CHILD | WS_VISIBLE, 0, client.Bottom - 20,
                                  client.Right, 20, holder);
        ProcessPendingMessages();
        // The bar claims to be a size box and the holder gives its row's answer at the corner; a
        // row with 0 falls through to the frame's own answer. The captured row and handles belong
        // to this round.
        Handler() = [&c, holder, bar](HWND window, UINT message, WPARAM, LPARAM, LRESULT& result) {
            if (message != WM_NCHITTEST) return false;
            if (window == bar) result = HTGROWBOX;
            else if (window == holder && c.CornerHit) result = c.CornerHit;
            else return false;
            return true;
        };
        const TRect barBefore = WindowRect(bar);
        // Right and bottom are just past the last pixel, so this point is two pixels in from the
        // corner pixel.
        const TPoint grip{barBefore.Right - 3, barBefore.Bottom - 3};
        Drag(grip, Plus(grip, 30, 20));
        EXPECT_EQ(WindowRect(holder), c.Sized ? Bounds(200, 150, 430, 320) : FramedPlace);
        EXPECT_EQ(WindowRect(bar).Height(), 20) << "the bar itself is not sized";
        // Taken away before the window goes, since it refers to this round's row and handles.
        Handler() = nullptr;
        DestroyWindow(holder);
    }
}
