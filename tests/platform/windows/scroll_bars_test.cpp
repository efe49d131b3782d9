/*
 * Drives a window's own scroll bars in two ways, through the scroll API and through simulated
 * mouse input, then checks the values read back, the messages sent and the pixels painted. The
 * fixture's handler stores the scroll messages in a list, and the tests compare that list with the
 * codes they expect. Mouse input and screen reads depend on ProcessPendingMessages having run,
 * while the helpers that read the window's device context can be used straight after a position
 * change. Several painting tests first fill the bar with red, so that any red left afterwards
 * marks what was not painted again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_fixture.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/shapes.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/scroll_bars.h"

namespace {

struct TScroll {
    UINT Message;
    Word Code;
    // The high word of wParam, so it holds 16 bits only; TrackPos has the full int. The position
    // is meaningful for the two thumb codes.
    Word Pos;
    int TrackPos;  // what GetScrollInfo said while the message was handled
    LPARAM LParam;
};

// Windows of 200 x 232 (or 232 x 200) with one bar and no frame: the bar's
// track between its two 16-pixel arrows is 200 pixels long.
class ScrollBars : public TFrameTest {
protected:
    void SetUp() override {
        TFrameTest::SetUp();
        // The handler claims only the two scroll messages. It never moves the bar itself, so a
        // position changes in these tests only when the test sets it.
        Handler() = [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
            if (message != WM_VSCROLL && message != WM_HSCROLL) return false;
            SCROLLINFO info;
            info.fMask = SIF_TRACKPOS;
            // Asked inside the message because the track position differs from the position only
            // while a drag is going on; once the drag has ended, the two are equal again.
            GetScrollInfo(window, message == WM_VSCROLL ? SB_VERT : SB_HORZ, &info);
            Scrolls.push_back({message, LOWORD(wParam), HIWORD(wParam), info.nTrackPos, lParam});
            return true;
        };
    }

    HWND MakeBarWindow(bool vertical) {
        return MakeWindow(WS_POPUP | WS_VISIBLE | (vertical ? WS_VSCROLL : WS_HSCROLL),
                          vertical ? Bounds(100, 100, 200, 232) : Bounds(100, 100, 232, 200));
    }

    // Range, page and position go in together, so the position is cut against the new range and
    // page and not against those of an earlier call. `extra` is for further flags such as
    // SIF_DISABLENOSCROLL.
    static void SetBar(HWND window, int bar, int min, int max, UINT page, int pos, UINT extra = 0) {
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | extra;
        info.nMin = min;
        info.nMax = max;
        info.nPage = page;
        info.nPos = pos;
        SetScrollInfo(window, bar, &info, true);
    }

    // The screen point `along` pixels down (or right) the bar, in its middle.
    static TPoint OnBar(HWND window, bool vertical, int along) {
        // Eight pixels in from the outer edge is the middle of the 16-pixel bar. `along` counts
        // from the window's edge: 0 to 15 is the first arrow, 16 to 215 the track, 216 to 231 the
        // last arrow.
        const TRect r = WindowRect(window);
        return vertical ? TPoint{r.Right - 8, r.Top + along} : TPoint{r.Left + along, r.Bottom - 8};
    }

    // Keeps two pointer moves apart, so the queue does not merge them.
    void Separate() {
        Screen->KeyDown(VK_F24);
        Screen->KeyUp(VK_F24);
    }

    // Reduces the recorded messages to their codes, in order of arrival, so that a whole exchange
    // can be compared at once.
    std::vector<Word> Codes() const {
        std::vector<Word> codes;
        for (const TScroll& s : Scrolls) codes.push_back(s.Code);
        return codes;
    }

    // The pixels of a vertical bar as the window's back buffer holds them,
    // row by row from the top of the window.
    static std::vector<COLORREF> BarPixels(HWND window) {
        // Each row adds 16 pixels, so the pixel at column x of the bar in row `along` is at index
        // along * 16 + x. Tests that pick single pixels out of the result rely on this layout.
        const TRect r = WindowRect(window);
        HDC dc = GetWindowDC(window);
        const TScopeExit release([&] { ReleaseDC(window, dc); });
        std::vector<COLORREF> pixels;
        for (int along = 0; along < r.Height(); ++along)
            for (int x = r.Width() - 16; x < r.Width(); ++x) pixels.push_back(GetPixel(dc, x, along));
        return pixels;
    }

    // What painting the whole bar gives now.
    static std::vector<COLORREF> WholeBarPixels(HWND window) {
        // This paints over the bar, so a caller that wants to compare must take its BarPixels
        // first. The inner scope gives the device context back before BarPixels gets one of its
        // own.
        HDC dc = GetWindowDC(window);
        {
            const TScopeExit release([&] { ReleaseDC(window, dc); });
            PaintScrollBars(window, dc);
        }
        return BarPixels(window);
    }

    // Filled by the handler set in SetUp. A test with several phases clears it between them, or
    // the codes of the earlier phase would be compared again.
    std::vector<TScroll> Scrolls;
};

}  // namespace

TEST_F(ScrollBars, InfoIsCutToTheRange) {
    struct TCase {
        int Min, Max;
        UINT Page;
        int Pos;
        int ExpectedMax;
        UINT ExpectedPage;
        int ExpectedPos;
    };
    // The last position is Max - Page + 1, or Max when the page is 0. For 0..99 with page 10 that
    // is 90, so 95 is cut to 90. A page of 200 is cut to the 100 positions of the range, which
    // leaves 0 as the only position.
    const TCase cases[] = {
        {0, 99, 10, 95, 99, 10, 90},   // the last page ends at the maximum
        {0, 99, 200, 50, 99, 100, 0},  // a page larger than the range
        {0, 99, 0, 99, 99, 0, 99},
        {10, 20, 0, -5, 20, 0, 10},
        {50, 40, 0, 45, 50, 0, 50},  // a maximum below the minimum
        {-100, 100, 1, 100, -100 + 200, 1, 100},
    };
    HWND window = MakeBarWindow(true);
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Min << ".." << c.Max << " page " << c.Page << " pos " << c.Pos);
        SetBar(window, SB_VERT, c.Min, c.Max, c.Page, c.Pos);
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        ASSERT_TRUE(GetScrollInfo(window, SB_VERT, &info));
        EXPECT_EQ(info.nMin, c.Min);
        EXPECT_EQ(info.nMax, c.ExpectedMax);
        EXPECT_EQ(info.nPage, c.ExpectedPage);
        EXPECT_EQ(info.nPos, c.ExpectedPos);
        EXPECT_EQ(info.nTrackPos, c.ExpectedPos);
    }
    // SetScrollPos returns the position it replaces, here the 100 left by the last case. This
    // check and the range check below depend on which case comes last.
    EXPECT_EQ(SetScrollPos(window, SB_VERT, 7, true), 100);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 7);
    int min = 0, max = 0;
    EXPECT_TRUE(GetScrollRange(window, SB_VERT, &min, &max));
    EXPECT_EQ(min, -100);
    EXPECT_EQ(max, 100);
    SCROLLINFO info;
    // A query is about one bar, so SB_BOTH is refused, as is a handle that belongs to no window.
    EXPECT_FALSE(GetScrollInfo(window, SB_BOTH, &info));
    EXPECT_FALSE(GetScrollInfo(reinterpret_cast<HWND>(uintptr_t(0xDEAD)), SB_VERT, &info));
}

TEST_F(ScrollBars, TheBarComesAndGoesWithSomethingToScroll) {
    HWND window = MakeBarWindow(true);
    auto clientWidth = [&] {
        TRect client;
        GetClientRect(window, &client);
        return client.Width();
    };
    EXPECT_EQ(clientWidth(), 200 - GetSystemMetrics(SM_CXVSCROLL));
    // Ten positions and a page of ten leave nothing to scroll: the style bit goes and the client
    // area takes over the bar's width.
    SetBar(window, SB_VERT, 0, 9, 10, 0);
    EXPECT_FALSE(GetWindowLongPtr(window, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(clientWidth(), 200);
    SetBar(window, SB_VERT, 0, 99, 10, 0);
    EXPECT_TRUE(GetWindowLongPtr(window, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(clientWidth(), 200 - GetSystemMetrics(SM_CXVSCROLL));

    // The same values as before, but with this flag the bar stays and is disabled. The click on
    // its down arrow must then send nothing.
    SetBar(window, SB_VERT, 0, 9, 10, 0, SIF_DISABLENOSCROLL);
    EXPECT_TRUE(GetWindowLongPtr(window, GWL_STYLE) & WS_VSCROLL) << "kept, but disabled";
    Click(OnBar(window, true, 224));
    EXPECT_TRUE(Scrolls.empty());
    SetBar(window, SB_VERT, 0, 99, 10, 0);
    Click(OnBar(window, true, 224));
    EXPECT_EQ(Codes(), (std::vector<Word>{SB_LINEDOWN, SB_ENDSCROLL})) << "enabled again";

    ShowScrollBar(window, SB_BOTH, false);
    EXPECT_EQ(clientWidth(), 200);
    // 7 is not the number of a bar.
    EXPECT_FALSE(ShowScrollBar(window, 7, true));
}

TEST_F(ScrollBars, ClicksSendTheirScrollCodes) {
    struct TCase {
        bool Vertical;
        int Along;  // pixels from the bar's start
        int Pos;    // the thumb, 100 long, starts at 16 + 2 * Pos
        Word Code;
    };
    const TCase cases[] = {
        {true, 8, 20, SB_LINEUP},     {true, 224, 20, SB_LINEDOWN},  {true, 30, 50, SB_PAGEUP},
        {true, 150, 0, SB_PAGEDOWN},  {false, 8, 20, SB_LINELEFT},   {false, 224, 20, SB_LINERIGHT},
        {false, 30, 50, SB_PAGELEFT}, {false, 150, 0, SB_PAGERIGHT},
    };
    for (const TCase& c : cases) {
        HWND window = MakeBarWindow(c.Vertical);
        const int bar = c.Vertical ? SB_VERT : SB_HORZ;
        // The page is half of the 100 positions, so the thumb takes 100 of the 200 track pixels
        // and the other 100 are shared by positions 0 to 50, two pixels each. At 50 the thumb
        // covers 116 to 215, so a press at 30 is above it and pages up; at 0 it covers 16 to 115,
        // so a press at 150 pages down.
        SetBar(window, bar, 0, 99, 50, c.Pos);
        Scrolls.clear();
        Click(OnBar(window, c.Vertical, c.Along));
        SCOPED_TRACE(testing::Message() << (c.Vertical ? "vertical " : "horizontal ") << c.Along);
        ASSERT_EQ(Codes(), (std::vector<Word>{c.Code, SB_ENDSCROLL}));
        for (const TScroll& s : Scrolls) {
            EXPECT_EQ(s.Message, UINT(c.Vertical ? WM_VSCROLL : WM_HSCROLL));
            EXPECT_EQ(s.LParam, 0) << "the window's own bar";
        }
        DestroyWindow(window);
    }
}

TEST_F(ScrollBars, TheThumbIsDraggedThenPlaced) {
    HWND window = MakeBarWindow(true);
    SetBar(window, SB_VERT, 0, 99, 50, 0);  // positions 0..50, thumb 100 of the 200-pixel track
    // 66 is the middle of the thumb, which covers 16 to 115. Dragging it 50 pixels to 116 makes 25
    // positions at two pixels each; the move to 500 is held at the last position, 50.
    Screen->MouseMove(OnBar(window, true, 66).X, OnBar(window, true, 66).Y);
    Screen->MouseDown();
    Screen->MouseMove(OnBar(window, true, 116).X, OnBar(window, true, 116).Y);  // half the free track
    // Without this the two moves could arrive as one, and a single SB_THUMBTRACK would be recorded
    // instead of two.
    Separate();
    Screen->MouseMove(OnBar(window, true, 500).X, OnBar(window, true, 500).Y);  // far past the end
    Screen->MouseUp();
    ProcessPendingMessages();

    ASSERT_EQ(Codes(), (std::vector<Word>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
    EXPECT_EQ(Scrolls[0].Pos, 25);
    EXPECT_EQ(Scrolls[0].TrackPos, 25);
    EXPECT_EQ(Scrolls[1].Pos, 50);
    EXPECT_EQ(Scrolls[2].Pos, 50);
    EXPECT_EQ(Scrolls[2].TrackPos, 50) << "still tracking while the position is placed";
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 0) << "the window sets the position itself";
    SCROLLINFO info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(window, SB_VERT, &info);
    EXPECT_EQ(info.nTrackPos, 0) << "after the drag the track position is the position again";
}

TEST_F(ScrollBars, APressOffTheThumbOrOnADisabledArrowSendsNothing) {
    HWND window = MakeBarWindow(true);
    SetBar(window, SB_VERT, 0, 99, 50, 0);
    Click(OnBar(window, true, 66));  // the thumb, not moved
    // A thumb that is pressed and let go without moving sends no SB_THUMBTRACK, but its position
    // is still placed.
    EXPECT_EQ(Codes(), (std::vector<Word>{SB_THUMBPOSITION, SB_ENDSCROLL}));
    EXPECT_EQ(Scrolls[0].Pos, 0);

    Scrolls.clear();
    EXPECT_TRUE(EnableScrollBar(window, SB_VERT, ESB_DISABLE_DOWN));
    EXPECT_FALSE(EnableScrollBar(window, SB_VERT, ESB_DISABLE_DOWN)) << "nothing changed";
    // Only the up arrow answers, and it does so although the position is already 0: the bar sends
    // the code whether or not there is room to scroll.
    Click(OnBar(window, true, 224));
    Click(OnBar(window, true, 8));
    EXPECT_EQ(Codes(), (std::vector<Word>{SB_LINEUP, SB_ENDSCROLL}));

    Scrolls.clear();
    EnableScrollBar(window, SB_BOTH, ESB_DISABLE_BOTH);
    Click(OnBar(window, true, 8));
    // With both arrows disabled the whole bar is dead, the track included: 150 lies below the
    // thumb and would otherwise page down.
    Click(OnBar(window, true, 150));
    EXPECT_TRUE(Scrolls.empty());
}

TEST_F(ScrollBars, BarsArePaintedInTheFrame) {
    HWND window = MakeBarWindow(true);
    SetBar(window, SB_VERT, 0, 99, 50, 50);  // the thumb fills the lower half of the track
    ProcessPendingMessages();
    // Two neighbours are compared because a single pixel of the track's checker might happen to
    // have the face colour.
    auto isThumb = [&](int along) {
        const TPoint p = OnBar(window, true, along);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        return Screen->GetScreenPixel(p.X, p.Y) == face && Screen->GetScreenPixel(p.X + 1, p.Y) == face;
    };
    auto isTrack = [&](int along) {
        // A checker: neighbours differ, one of them in the highlight colour.
        const TPoint p = OnBar(window, true, along);
        const COLORREF a = Screen->GetScreenPixel(p.X, p.Y), b = Screen->GetScreenPixel(p.X + 1, p.Y);
        return a != b && (a == GetSysColor(COLOR_BTNHIGHLIGHT) || b == GetSysColor(COLOR_BTNHIGHLIGHT));
    };
    EXPECT_TRUE(isThumb(166));
    EXPECT_TRUE(isTrack(66));
    // The thumb goes from 116..215 to 16..115, so the two probes, each in the middle of one half,
    // swap their roles.
    SetScrollPos(window, SB_VERT, 0, true);
    ProcessPendingMessages();
    EXPECT_TRUE(isThumb(66)) << "the thumb moved up";
    EXPECT_TRUE(isTrack(166));
}

TEST_F(ScrollBars, ABarIsPaintedAgainOnlyWhenItsThumbMoves) {
    HWND window = MakeBarWindow(true);
    // A million positions on a 200-pixel track: most moves stay within a pixel.
    SetBar(window, SB_VERT, 0, 999999, 100, 0);
    ProcessPendingMessages();
    const COLORREF red = RGB(255, 0, 0);
    auto pixel = [&](int along) {
        const TPoint p = OnBar(window, true, along);
        return Screen->GetScreenPixel(p.X, p.Y);
    };
    // The red stays until the bar paints over it, which shows whether a later call painted. The
    // rectangle is in window coordinates, as the device context covers the whole window.
    auto paintBarRed = [&] {
        const TRect r = WindowRect(window);
        HDC dc = GetWindowDC(window);
        const TBrushHandle brush(CreateSolidBrush(red));
        FillRect(dc, Rect(r.Width() - 16, 0, r.Width(), r.Height()), brush.Get());
        ReleaseDC(window, dc);
        ProcessPendingMessages();
    };
    paintBarRed();
    ASSERT_EQ(pixel(100), red);
    // 100 out of almost a million positions is about a fiftieth of a pixel, too little to move the
    // thumb.
    SetScrollPos(window, SB_VERT, 100, true);
    ProcessPendingMessages();
    EXPECT_EQ(pixel(100), red) << "the thumb stayed where it was";
    SetScrollPos(window, SB_VERT, 500000, true);
    ProcessPendingMessages();
    // Half of the range puts the thumb's middle at 16 + 100 = 116, whatever its length.
    EXPECT_EQ(pixel(116), GetSysColor(COLOR_BTNFACE)) << "the thumb moved to the middle";
    EXPECT_NE(pixel(30), red);
    // A new page size changes the thumb's length: the bar is painted again.
    paintBarRed();
    // The position stays at 500000, which is exactly the last one for this page, so only the page
    // differs. The thumb becomes 100 pixels long and covers 116 to 215.
    SetBar(window, SB_VERT, 0, 999999, 500000, 500000);
    ProcessPendingMessages();
    EXPECT_EQ(pixel(150), GetSysColor(COLOR_BTNFACE));
    EXPECT_NE(pixel(30), red);
}

TEST_F(ScrollBars, AThumbThatSlidesRepaintsOnlyTheStretchItCrossed) {
    // A 20-pixel thumb on a 200-pixel track from 16 to 216: 0 puts it at
    // 16, 450 at 106, 900 at 196.
    struct TCase {
        int From;
        int To;
        std::vector<int> Kept;     // points along the bar left as they were
        std::vector<int> Painted;  // points along the bar painted again
    };
    // In the first case the thumb goes from 16..35 to 106..125, so the crossed stretch is 16 to
    // 125: 20, 60 and 116 lie in it, while 150 and the arrows at 8 and 226 do not. The second case
    // comes from the other end and crosses 106 to 215.
    const TCase cases[] = {
        {0, 450, {8, 150, 226}, {20, 60, 116}},
        {900, 450, {8, 60, 226}, {200, 150, 116}},
    };
    const COLORREF red = RGB(255, 0, 0);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.From) + " to " + std::to_string(c.To));
        HWND window = MakeBarWindow(true);
        SetBar(window, SB_VERT, 0, 999, 100, c.From);
        ProcessPendingMessages();
        const TRect r = WindowRect(window);
        auto pixel = [&](int x, int along) { return Screen->GetScreenPixel(r.Right - 16 + x, r.Top + along); };
        auto barPixels = [&] {
            std::vector<COLORREF> pixels;
            for (int along = 0; along < r.Height(); ++along)
                for (int x = 0; x < 16; ++x) pixels.push_back(pixel(x, along));
            return pixels;
        };
        {
            HDC dc = GetWindowDC(window);
            const TBrushHandle brush(CreateSolidBrush(red));
            FillRect(dc, Rect(r.Width() - 16, 0, r.Width(), r.Height()), brush.Get());
            ReleaseDC(window, dc);
        }
        SetScrollPos(window, SB_VERT, c.To, true);
        ProcessPendingMessages();
        for (const int along : c.Kept) EXPECT_EQ(pixel(8, along), red) << along;
        for (const int along : c.Painted) EXPECT_NE(pixel(8, along), red) << along;
        // What it painted is what painting the whole bar paints there.
        SetScrollPos(window, SB_VERT, c.From, true);
        ProcessPendingMessages();
        HDC dc = GetWindowDC(window);
        PaintScrollBars(window, dc);
        ReleaseDC(window, dc);
        SetScrollPos(window, SB_VERT, c.To, true);
        ProcessPendingMessages();
        const std::vector<COLORREF> slid = barPixels();
        dc = GetWindowDC(window);
        PaintScrollBars(window, dc);
        ReleaseDC(window, dc);
        EXPECT_EQ(slid, barPixels());
        DestroyWindow(window);
    }
}

TEST_F(ScrollBars, ASlidThumbLeavesTheBarAsPaintingItWholePaints) {
    // A 20-pixel thumb on a 200-pixel track: a position of 5 is a pixel.
    struct TCase {
        const char* Name;
        int From;
        int To;
        bool NewColours;  // the system's face and highlight colours changed before the slide
    };
    const TCase cases[] = {
        {"a pixel down", 450, 455, false},        {"a pixel up", 450, 445, false},
        {"less than the thumb", 100, 150, false}, {"more than the thumb, down", 0, 500, false},
        {"end to end, up", 900, 0, false},        {"a pixel, new colours", 450, 455, true},
        {"far, new colours", 900, 100, true},
    };
    const int indexes[] = {COLOR_SCROLLBAR, COLOR_BTNHIGHLIGHT};
    const COLORREF saved[] = {GetSysColor(COLOR_SCROLLBAR), GetSysColor(COLOR_BTNHIGHLIGHT)};
    // System colours outlive the test's windows, so they are put back however the test ends.
    const TScopeExit restore([&] { SetSysColors(2, indexes, saved); });
    const COLORREF changed[] = {RGB(0, 96, 160), RGB(250, 230, 40)};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set in every case, not just those with new colours, because the case before may have
        // left the changed ones.
        SetSysColors(2, indexes, c.NewColours ? changed : saved);
        HWND window = MakeBarWindow(true);
        SetBar(window, SB_VERT, 0, 999, 100, c.From);
        ProcessPendingMessages();
        // Called for its painting alone; the slide then starts from a bar that was painted whole.
        WholeBarPixels(window);
        SetScrollPos(window, SB_VERT, c.To, true);
        // Has to be read before the WholeBarPixels call below, which paints over what the slide
        // left.
        const std::vector<COLORREF> slid = BarPixels(window);
        EXPECT_EQ(slid, WholeBarPixels(window));
        // Where the thumb was, the track is a checker of the colours of the
        // moment: the highlight where the window's row and column are both
        // even or both odd.
        const int trackRow = c.To > c.From ? 16 + c.From / 5 : 16 + c.From / 5 + 19;
        const size_t at = size_t(trackRow) * 16 + 8;  // column 192 of the window
        // Column 192 is even, so the row alone decides which colour comes first: row 106 starts
        // with the highlight, row 125 with the scroll bar colour.
        const bool even = trackRow % 2 == 0;
        EXPECT_EQ((std::vector<COLORREF>{slid[at], slid[at + 1]}),
                  (std::vector<COLORREF>{GetSysColor(even ? COLOR_BTNHIGHLIGHT : COLOR_SCROLLBAR),
                                         GetSysColor(even ? COLOR_SCROLLBAR : COLOR_BTNHIGHLIGHT)}));
        DestroyWindow(window);
    }
}

TEST_F(ScrollBars, AHeldPageDarkensTheTrackUpToTheThumbWhereverItSlides) {
    HWND window = MakeBarWindow(true);
    SetBar(window, SB_VERT, 0, 999, 100, 0);  // the 20-pixel thumb from 16 to 36
    ProcessPendingMessages();
    std::vector<std::vector<COLORREF>> slid, whole;
    // Takes the place of the fixture's handler, so Scrolls stays empty here. The pixels are taken
    // inside the message, while the page is still held. Other codes, such as the closing
    // SB_ENDSCROLL, are not claimed, so they do not move the thumb again.
    Handler() = [&](HWND w, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        if (w != window || message != WM_VSCROLL || LOWORD(wParam) != SB_PAGEDOWN) return false;
        // Farther than its length: from 56 to 76, past the darkened page.
        SetScrollPos(window, SB_VERT, GetScrollPos(window, SB_VERT) + 200, true);
        slid.push_back(BarPixels(window));
        whole.push_back(WholeBarPixels(window));
        return true;
    };
    // Below the thumb, so the press pages down and the held page starts right under the thumb, at
    // 36.
    const TPoint below = OnBar(window, true, 200);
    Screen->MouseMove(below.X, below.Y);
    Screen->MouseDown();
    Screen->MouseUp();
    ProcessPendingMessages();
    // One press gives one page. This has to hold before the first element is used below.
    ASSERT_EQ(slid.size(), 1u);
    EXPECT_EQ(slid[0], whole[0]);
    auto pixel = [&](int along) { return slid[0][size_t(along) * 16 + 8]; };
    // 46 was in the held page when the thumb ended at 35. Now that the thumb starts at 56, it is
    // plain track again.
    EXPECT_NE(pixel(46), GetSysColor(COLOR_3DDKSHADOW)) << "above the thumb now: no longer the held page";
    EXPECT_EQ(pixel(100), GetSysColor(COLOR_3DDKSHADOW)) << "the held page below the thumb";
}

TEST_F(ScrollBars, AWindowWhoseThumbSlidGivesBackEveryDrawingHandle) {
    // Counted before the window exists, so handles that painting creates and keeps after the
    // window is gone count as well.
    const int before = GdiHandleCount();
    HWND window = MakeWindow(WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, Bounds(100, 100, 200, 232));
    SetBar(window, SB_VERT, 0, 999, 100, 0);
    SetBar(window, SB_HORZ, 0, 999, 100, 0);
    ProcessPendingMessages();
    // A step of 7 positions is more than a pixel on the vertical bar, so its thumb really slides
    // each time. The two bars run in opposite directions, which covers slides both ways; one
    // handle lost per slide would add up to more than a hundred.
    for (int pos = 0; pos <= 900; pos += 7) {
        SetScrollPos(window, SB_VERT, pos, true);
        SetScrollPos(window, SB_HORZ, 900 - pos, true);
    }
    ProcessPendingMessages();
    DestroyWindow(window);
    ProcessPendingMessages();
    EXPECT_EQ(GdiHandleCount(), before);
}
