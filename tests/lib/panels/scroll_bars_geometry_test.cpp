// The custom bars' geometry: bar, button and thumb rectangles in window
// coordinates, the client area left beside them, the scroll requests that
// move a bar, and the window's own bars in the other style.
#include <ostream>
#include <vector>

#include "platform/windows/windows.h"
#include "scroll_bars_fixture.h"

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand beside TRect,
// outside the anonymous namespace below. It lets a failed comparison show the four edges.
inline void PrintTo(const TRect& r, std::ostream* out) {
    *out << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

namespace {

class ScrollBarsGeometryTest : public ScrollBarsTest {
public:
    // Public so that WindowsBarLine, a free function, can read the screen through the fixture.
    uint32_t PixelAt(int x, int y) { return ScreenPixel(x, y); }
};

// A 17-pixel bar (buttons 15 + 2) along a 200-pixel window: buttons of 17,
// a track of 166 between them.
TEST_F(ScrollBarsGeometryTest, ThumbFollowsPositionAlongTheTrack) {
    struct TCase {
        Integer range, page, position;
        // The start is 17 + Position * (166 - thumb length) / last position, and the end adds the
        // thumb length. Without a page, position 99 gives 17 + 99 * 146 / 99 = 163. For range 1000
        // and page 1 the last position is 999, so 17 + 999 * 156 / 999 = 173.
        Integer thumbStart, thumbEnd;
    };
    const TCase cases[] = {
        {100, 20, 0, 17, 50},                            // length 20 * 166 / 100 = 33
        {100, 20, 80, 150, 183},                         // the last position (page clamp) puts it at the track's end
        {100, 20, 40, 83, 116},                          // 40 * 133 / 80 = 66, truncated
        {100, 0, 0, 17, 37},                             // no page: 20 pixels
        {100, 0, 99, 163, 183},   {1000, 1, 0, 17, 27},  // 1 * 166 / 1000 = 0: never below 10 pixels
        {1000, 1, 999, 173, 183},
    };
    for (const TCase& c : cases) {
        // Without the frame the bar touches the window's edges, so its near side is 100 - 17 = 83
        // and its ends are 0 and 200.
        TScrollHost* vertical = NewHost(100, 200, false);
        SetBar(vertical->VertBar(), c.range, c.page, c.position);
        const TQzBarGeometry& v = vertical->Bars().Geometry(sbVertical);
        EXPECT_EQ(v.BarRect, (TRect{83, 0, 100, 200})) << c.range << "/" << c.page << "@" << c.position;
        EXPECT_EQ(v.DecRect, (TRect{83, 0, 100, 17}));
        EXPECT_EQ(v.IncRect, (TRect{83, 183, 100, 200}));
        EXPECT_EQ(v.ThumbRect, (TRect{83, c.thumbStart, 100, c.thumbEnd}))
            << c.range << "/" << c.page << "@" << c.position;
        // The page areas overlap the thumb and the buttons: with the thumb at 17..50 the first
        // runs 0..50 and the second 17..200. A point therefore has to be tested against buttons
        // and thumb before the page areas. The overlap also lets a held page area go on while the
        // thumb covers the pointer.
        EXPECT_EQ(v.PageDecRect, (TRect{83, 0, 100, c.thumbEnd}));
        EXPECT_EQ(v.PageIncRect, (TRect{83, c.thumbStart, 100, 200}));

        TScrollHost* horizontal = NewHost(200, 100, false);
        SetBar(horizontal->HorzBar(), c.range, c.page, c.position);
        const TQzBarGeometry& h = horizontal->Bars().Geometry(sbHorizontal);
        EXPECT_EQ(h.BarRect, (TRect{0, 83, 200, 100}));
        EXPECT_EQ(h.ThumbRect, (TRect{c.thumbStart, 83, c.thumbEnd, 100}))
            << c.range << "/" << c.page << "@" << c.position;
        EXPECT_EQ(h.PageDecRect, (TRect{0, 83, c.thumbEnd, 100}));
        EXPECT_EQ(h.PageIncRect, (TRect{c.thumbStart, 83, 200, 100}));
        EXPECT_TRUE(IsRectEmpty(vertical->Bars().Geometry(sbHorizontal).BarRect)) << "a bar with no range is not shown";
    }
}

// Each bar stops where the other's strip begins. With both shown, the square from (179, 131) to
// (196, 148) belongs to neither bar and is the corner.
TEST_F(ScrollBarsGeometryTest, BothBarsLeaveTheCornerAndShrinkTheClientArea) {
    TScrollHost* host = NewHost(200, 150);
    host->SetMarginLeftRight(3);  // inset 1 (outer bevel) + 3 each side
    host->SetMarginTopBottom(1);  // inset 2
    SetBar(host->VertBar(), 100, 20);
    SetBar(host->HorzBar(), 300, 50);
    // Available 200 - 17 - 8 = 175 wide, 150 - 17 - 4 = 129 high.
    EXPECT_EQ(host->Bars().Geometry(sbVertical).BarRect, (TRect{179, 2, 196, 131}));
    // The left inset 4 plus the client width 175 gives 179, where the vertical bar starts; the top
    // inset 2 plus the client height 129 gives 131, where this one starts.
    EXPECT_EQ(host->Bars().Geometry(sbHorizontal).BarRect, (TRect{4, 131, 179, 148}));
    TRect client;
    GetClientRect(host->Handle(), &client);
    EXPECT_EQ(client.Width(), 175);
    EXPECT_EQ(client.Height(), 129);
    // The bar size is all the room taken at that edge, the frame inset as well as the 17 pixels of
    // the bar.
    EXPECT_EQ(host->Bars().GetBarSize(sbVertical), 4 + 17);
    EXPECT_EQ(host->Bars().GetBarSize(sbHorizontal), 2 + 17);

    SetBar(host->HorzBar(), 0, 0);
    GetClientRect(host->Handle(), &client);
    EXPECT_EQ(client.Height(), 146) << "the horizontal bar's room goes back to the client area";
    EXPECT_TRUE(IsRectEmpty(host->Bars().Geometry(sbHorizontal).BarRect));
}

// Without a page the thumb would be 20 pixels long, but the track has only 10. The bar and its
// buttons stay, while both page areas go with the thumb, since each is measured from one of its
// ends.
TEST_F(ScrollBarsGeometryTest, NoThumbWhenTheTrackIsNotLongerThanIt) {
    TScrollHost* host = NewHost(100, 44, false);  // track 44 - 34 = 10
    SetBar(host->VertBar(), 100, 0);
    const TQzBarGeometry& g = host->Bars().Geometry(sbVertical);
    EXPECT_FALSE(IsRectEmpty(g.BarRect));
    EXPECT_TRUE(IsRectEmpty(g.ThumbRect));
    EXPECT_TRUE(IsRectEmpty(g.PageDecRect));
    EXPECT_TRUE(IsRectEmpty(g.PageIncRect));
}

// Too short for two 17-pixel buttons: they meet in the middle of the bar,
// which begins below the container's frame.
TEST_F(ScrollBarsGeometryTest, ButtonsOfAShortBarMeetInItsMiddle) {
    struct TCase {
        bool ncBorders;
        Integer margin;
        // The meeting point is the bar's start plus half the bar's length. With the frame that is
        // 5 + 30 / 2 = 20; half the length alone would give 15, which is right only for a bar that
        // starts at 0.
        Integer barStart, meet, barEnd;
    };
    const TCase cases[] = {
        {false, 0, 0, 15, 30},  // no frame: the middle of 30
        {true, 4, 5, 20, 35},   // inset 1 + 4 on each side of a 40-pixel window
    };
    for (const TCase& c : cases) {
        // The framed window is 10 pixels longer to make up for two insets of 5, so both cases have
        // a 30-pixel bar.
        const Integer length = c.ncBorders ? 40 : 30;
        TScrollHost* vertical = NewHost(100, length, c.ncBorders);
        vertical->SetMarginTopBottom(c.margin);
        vertical->SetMarginLeftRight(c.margin);
        SetBar(vertical->VertBar(), 100, 10);
        const TQzBarGeometry& v = vertical->Bars().Geometry(sbVertical);
        EXPECT_EQ(v.DecRect.Top, c.barStart) << c.ncBorders;
        EXPECT_EQ(v.DecRect.Bottom, c.meet) << c.ncBorders;
        EXPECT_EQ(v.IncRect.Top, c.meet) << c.ncBorders;
        EXPECT_EQ(v.IncRect.Bottom, c.barEnd) << c.ncBorders;
        // The buttons use up the whole bar, so no track is left for a thumb.
        EXPECT_TRUE(IsRectEmpty(v.ThumbRect));

        TScrollHost* horizontal = NewHost(length, 100, c.ncBorders);
        horizontal->SetMarginTopBottom(c.margin);
        horizontal->SetMarginLeftRight(c.margin);
        SetBar(horizontal->HorzBar(), 100, 10);
        const TQzBarGeometry& h = horizontal->Bars().Geometry(sbHorizontal);
        EXPECT_EQ(h.DecRect.Left, c.barStart) << c.ncBorders;
        EXPECT_EQ(h.DecRect.Right, c.meet) << c.ncBorders;
        EXPECT_EQ(h.IncRect.Left, c.meet) << c.ncBorders;
        EXPECT_EQ(h.IncRect.Right, c.barEnd) << c.ncBorders;
    }
}

TEST_F(ScrollBarsGeometryTest, ADisabledContainerWithSyncedEnabledStateHasNoThumbs) {
    TScrollHost* host = NewHost(200, 150);
    // Both switches are set before the ranges, so the geometry worked out in SetBar already sees a
    // disabled container.
    host->SyncEnabled = true;
    host->SetEnabled(false);
    SetBar(host->VertBar(), 100, 20);
    SetBar(host->HorzBar(), 300, 50);
    EXPECT_TRUE(IsRectEmpty(host->Bars().Geometry(sbVertical).ThumbRect));
    EXPECT_TRUE(IsRectEmpty(host->Bars().Geometry(sbHorizontal).ThumbRect));
    EXPECT_FALSE(IsRectEmpty(host->Bars().Geometry(sbVertical).BarRect));

    host->SyncEnabled = false;
    // SyncEnabled is a plain field that notifies nobody, so the engine has to be told to work out
    // the bars again. The container is still disabled here; the sync alone decides whether the
    // thumb shows.
    host->Bars().UpdateBars();
    EXPECT_FALSE(IsRectEmpty(host->Bars().Geometry(sbVertical).ThumbRect)) << "without the sync the thumb shows";
}

// The page is cut from 80 to 50 when it is set, and the page step follows it. The last position is
// then 49 - 50 + 1 = 0, equal to Min, which leaves nothing to scroll.
TEST_F(ScrollBarsGeometryTest, APageLargerThanTheRangeIsCutToIt) {
    TScrollHost* host = NewHost(200, 150);
    host->VertBar().SetAutoRange(50);
    host->VertBar().SetPage(80);
    EXPECT_EQ(host->VertBar().Page(), 50);
    EXPECT_EQ(host->VertBar().LargeChange(), 50);
    EXPECT_FALSE(host->VertBar().IsScrollable());
}

TEST_F(ScrollBarsGeometryTest, ScrollCodesMoveTheBarWithinItsRange) {
    struct TCase {
        // Max is 5 + 10 - 1 = 14, and a page of 4 lowers the last position to 14 - 4 + 1 = 11. So
        // a page up from 8 would reach 4 and stops at 5, and a page down would reach 12 and stops
        // at 11.
        Integer page;
        Word code;
        Integer expected;
    };
    // Min 5, Range 10, starting at 8, line step 2, page step = Page (at least 1).
    const TCase cases[] = {
        {0, SB_TOP, 5},    {0, SB_BOTTOM, 14},   {4, SB_BOTTOM, 11},  {0, SB_LINEUP, 6},    {0, SB_LINEDOWN, 10},
        {4, SB_PAGEUP, 5}, {4, SB_PAGEDOWN, 11}, {0, SB_PAGEDOWN, 9}, {0, SB_ENDSCROLL, 8},
    };
    for (const TCase& c : cases) {
        TScrollHost* host = NewHost(100, 200);
        TQzScrollBar& bar = host->VertBar();
        // Min is set before the range, because the range counts from it: set afterwards, the
        // starting position 8 would be judged against other limits.
        bar.SetMin(5);
        bar.SetIncrement(2);
        SetBar(bar, 10, c.page, 8);
        // A marker that is none of the codes in the table, so the last check can tell a stored
        // code from an untouched one. SB_ENDSCROLL leaves the marker in place, while the other
        // codes replace it.
        bar.SetScrollCode(99);
        host->Perform(WM_VSCROLL, c.code, 0);
        EXPECT_EQ(bar.Position(), c.expected) << "page " << c.page << " code " << c.code;
        EXPECT_EQ(bar.ScrollCode(), c.code == SB_ENDSCROLL ? 99 : c.code) << c.code;
    }
}

TEST_F(ScrollBarsGeometryTest, MovesAreReportedToTheContainerOnce) {
    TScrollHost* host = NewHost(200, 150);
    SetBar(host->VertBar(), 100, 20);
    // Setting up the bar may have reported moves of its own; the log has to hold only what the two
    // requests cause.
    host->Moves.clear();
    host->Perform(WM_VSCROLL, SB_PAGEDOWN, 0);
    host->Perform(WM_HSCROLL, SB_LINERIGHT, 0);  // horizontal range 0: nothing moves
    EXPECT_EQ(host->Moves, (std::vector<TContentMove>{{true, 0, 20}}));

    // Set while the container updates, or by SetParams: counts as reported.
    host->BeginUpdate();
    host->VertBar().SetPosition(50);
    host->EndUpdate();
    // The arguments are Min, Max, Page and Position, so 0 and 99 keep the range of 100. The
    // UpdateBars after it would report any move still outstanding, so a log of one entry shows
    // that 50 and 70 both count as known.
    host->VertBar().SetParams(0, 99, 20, 70);
    host->Bars().UpdateBars();
    EXPECT_EQ(host->Moves.size(), 1u);
    EXPECT_EQ(host->VertBar().Position(), 70);
}

// SB_BOTTOM would otherwise take this bar from 10 to 80. With DoScroll returning true, the
// position stays where it was.
TEST_F(ScrollBarsGeometryTest, ADescendantMayHandleScrollRequestsItself) {
    TScrollHost* host = NewHost(100, 200);
    SetBar(host->VertBar(), 100, 20, 10);
    host->HandleScrolls = true;
    host->Perform(WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(host->VertBar().Position(), 10);
}

// The bar's Min and range become the window's inclusive limits: 3 and 3 + 100 - 1 = 102. The bar's
// room is the one-pixel frame plus the system's own bar width, not the 17 pixels of the custom
// style.
TEST_F(ScrollBarsGeometryTest, TheWindowsStyleShowsTheWindowsBarsWithTheSameState) {
    TScrollHost* host = NewHost(200, 150);
    host->VertBar().SetMin(3);
    SetBar(host->VertBar(), 100, 20, 40);
    host->Bars().SetStyle(sbsWindows);
    EXPECT_TRUE(GetWindowLong(host->Handle(), GWL_STYLE) & WS_VSCROLL);
    EXPECT_FALSE(GetWindowLong(host->Handle(), GWL_STYLE) & WS_HSCROLL);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(host->Handle(), SB_VERT, &info));
    EXPECT_EQ(info.nMin, 3);
    EXPECT_EQ(info.nMax, 102);
    EXPECT_EQ(info.nPage, 20u);
    EXPECT_EQ(info.nPos, 40);
    EXPECT_EQ(host->Bars().GetBarSize(sbVertical), 1 + GetSystemMetrics(SM_CXVSCROLL));

    // Going back has to take the window style bit away, or the window would have its own bar as
    // well as the custom one.
    host->Bars().SetStyle(sbsCustom);
    EXPECT_FALSE(GetWindowLong(host->Handle(), GWL_STYLE) & WS_VSCROLL);
    EXPECT_FALSE(IsRectEmpty(host->Bars().Geometry(sbVertical).BarRect));
}

// Whatever came before, the window's own bars hold each new state: moves
// alone, new ranges between moves, a bar that goes and comes back, and a
// window made anew.
TEST_F(ScrollBarsGeometryTest, TheWindowsBarsFollowEveryChangeOfRangeAndPosition) {
    struct TCase {
        const char* Step;
        // The steps run in order on one container, so each starts from the state the step before
        // left. With Max 9 the range is 10 and the page 20 is cut to it, which leaves no second
        // position and so no bar. The step with a new window repeats the numbers before it: the
        // window must receive them although the bar itself has not changed.
        Integer Max, Page, Position;
        bool Recreate;
        bool Shown;
    };
    const TCase cases[] = {
        {"first state", 99, 20, 0, false, true},        {"a move", 99, 20, 30, false, true},
        {"another move", 99, 20, 80, false, true},      {"a new range", 199, 20, 80, false, true},
        {"a move after it", 199, 20, 150, false, true}, {"a new page", 199, 50, 150, false, true},
        {"nothing to scroll", 9, 20, 0, false, false},  {"back again", 199, 50, 20, false, true},
        {"a new window", 199, 50, 20, true, true},      {"a move in it", 199, 50, 60, false, true},
    };
    TScrollHost* host = NewHost(200, 150);
    host->Bars().SetStyle(sbsWindows);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Step);
        if (c.Recreate) host->RecreateWnd();
        host->VertBar().SetParams(0, c.Max, c.Page, c.Position);
        Settle();
        // Read again in each step, since recreating the window gives it a new handle.
        const HWND handle = host->Handle();
        EXPECT_EQ(bool(GetWindowLong(handle, GWL_STYLE) & WS_VSCROLL), c.Shown);
        EXPECT_FALSE(GetWindowLong(handle, GWL_STYLE) & WS_HSCROLL);
        // Without a bar there is no scroll state to compare.
        if (!c.Shown) continue;
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        ASSERT_TRUE(GetScrollInfo(handle, SB_VERT, &info));
        EXPECT_EQ(info.nMax, c.Max);
        EXPECT_EQ(info.nPage, UINT(c.Page));
        EXPECT_EQ(info.nPos, c.Position);
    }
}

// The pixels across a Windows-style bar, along its middle line.
std::vector<uint32_t> WindowsBarLine(ScrollBarsGeometryTest& test, TScrollHost* host, bool vertical) {
    TRect window, client;
    GetWindowRect(host->Handle(), &window);
    GetClientRect(host->Handle(), &client);
    TPoint origin{0, 0};
    // The bar lies just outside the client area, so its middle is found from the client's far edge
    // plus half the bar's width. The line runs the full length of the window and takes in frame
    // pixels too, which do not change between two readings.
    ClientToScreen(host->Handle(), &origin);
    std::vector<uint32_t> line;
    if (vertical)
        for (int y = window.Top; y < window.Bottom; ++y)
            line.push_back(test.PixelAt(origin.X + client.Right + GetSystemMetrics(SM_CXVSCROLL) / 2, y));
    else
        for (int x = window.Left; x < window.Right; ++x)
            line.push_back(test.PixelAt(x, origin.Y + client.Bottom + GetSystemMetrics(SM_CYHSCROLL) / 2));
    return line;
}

// A bar given a new range or page is drawn anew by the next paint, as a
// repaint of the whole frame draws it.
TEST_F(ScrollBarsGeometryTest, WindowsStyleBarShowsItsNewRangeAfterThePaint) {
    struct TCase {
        bool Vertical;
        // The position stays 0 throughout, so only the thumb's length can change the pixels. Its
        // share of the track goes from 20 / 100 to 20 / 400, or grows to 60 / 100.
        Integer Range, Page;
    };
    for (const TCase& c : {TCase{true, 400, 20}, TCase{false, 400, 20}, TCase{false, 100, 60}}) {
        SCOPED_TRACE(testing::Message() << (c.Vertical ? "vertical " : "horizontal ") << c.Range << "/" << c.Page);
        TScrollHost* host = NewHost(200, 150);
        host->Bars().SetStyle(sbsWindows);
        SetBar(host->VertBar(), 100, 20);
        SetBar(host->HorzBar(), 100, 20);
        // The first reading needs the starting state on the screen, otherwise the later difference
        // would prove nothing.
        Settle();
        const std::vector<uint32_t> before = WindowsBarLine(*this, host, c.Vertical);
        SetBar(c.Vertical ? host->VertBar() : host->HorzBar(), c.Range, c.Page);
        Settle();
        const std::vector<uint32_t> painted = WindowsBarLine(*this, host, c.Vertical);
        EXPECT_NE(painted, before) << "the thumb keeps its old length";
        // Draws the whole frame at once as the reference. If the earlier paint had left part of
        // the old thumb behind, the two lines would differ.
        RedrawWindow(host->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(painted, WindowsBarLine(*this, host, c.Vertical));
    }
}

// Inside the update the bar takes its new values, but the geometry keeps its old, empty rectangles
// until EndUpdate works it out.
TEST_F(ScrollBarsGeometryTest, UpdatesWaitForTheLastEndUpdate) {
    TScrollHost* host = NewHost(100, 200);
    host->Bars().BeginUpdate();
    SetBar(host->VertBar(), 100, 20);
    EXPECT_TRUE(IsRectEmpty(host->Bars().Geometry(sbVertical).BarRect));
    host->Bars().EndUpdate();
    EXPECT_FALSE(IsRectEmpty(host->Bars().Geometry(sbVertical).BarRect));
}

TEST_F(ScrollBarsGeometryTest, AResizeRecomputesRangesAndBars) {
    TScrollHost* host = NewHost(100, 200);
    SetBar(host->VertBar(), 100, 20);
    const int before = host->RangeUpdates;
    host->SetBounds(10, 10, 120, 240);
    Settle();
    // Checks only that the ranges were updated at all, since one resize may do so more than once.
    EXPECT_GT(host->RangeUpdates, before);
    // The one-pixel frame puts the bar's right side at 120 - 1 = 119 and its left side at 119 - 17
    // = 102.
    EXPECT_EQ(host->Bars().Geometry(sbVertical).BarRect, (TRect{102, 1, 119, 239}));
}

TEST_F(ScrollBarsGeometryTest, RepaintingTheFrameLeavesTheClientsPendingUpdate) {
    TScrollHost* host = NewHost(100, 200);
    SetBar(host->VertBar(), 100, 20);
    // Earlier updates are painted first, so the rectangle below is the only one pending.
    Settle();
    const TRect pending{5, 6, 30, 40};
    InvalidateRect(host->Handle(), &pending, false);
    // A change of the hot part redraws the bar, which lies outside the client area. That must
    // neither validate the client's pending rectangle nor add to it.
    host->Bars().SetHoverPart(sbpVertDec);
    TRect update;
    ASSERT_TRUE(GetUpdateRect(host->Handle(), &update, false));
    EXPECT_EQ(update, pending);
}

}  // namespace
