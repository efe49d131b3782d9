// The scrolling container: ranges that follow the children by their
// alignment, positions limited by the page, content moved by copying
// pixels, scrolling a control into view, the wheel, and the bus answers.
#include "../drawing/appearance_fixture.h"
#include "lib/application/application.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/mouse_wheel.h"
#include "lib/panels/ext_scroll_bar.h"
#include "platform/windows/scroll_bars.h"
#include "scroll_box_fixture.h"

namespace {

TEST_F(ScrollBoxTest, ChildrenCountForTheRangesByTheirAlignment) {
    struct TCase {
        const char* what;
        TAlign align;
        TRect bounds;
        Integer horzRange, vertRange;
    };
    const TCase cases[] = {
        {"unaligned: its right and bottom edges", alNone, {40, 30, 540, 430}, 540, 430},
        {"top-aligned: its bottom edge only", alTop, {0, 0, 100, 260}, 0, 260},
        {"bottom-aligned: its height", alBottom, {0, 0, 100, 250}, 0, 250},
        {"right-aligned: its width", alRight, {0, 0, 380, 100}, 380, 0},
        {"left-aligned: nothing", alLeft, {0, 0, 400, 100}, 0, 0},
        {"client-aligned: nothing", alClient, {0, 0, 400, 400}, 0, 0},
    };
    for (const TCase& c : cases) {
        TQzScrollBox* box = NewBox();
        NewChild(box, c.bounds, c.align);
        Settle();
        EXPECT_EQ(box->HorzScrollBar()->Range(), c.horzRange) << c.what;
        EXPECT_EQ(box->VertScrollBar()->Range(), c.vertRange) << c.what;
    }
}

TEST_F(ScrollBoxTest, BottomAlignedChildrenAddUpAndTheMarginComesOnTop) {
    TQzScrollBox* box = NewBox();
    NewChild(box, {0, 0, 100, 20}, alBottom);
    NewChild(box, {0, 0, 100, 30}, alBottom);
    Settle();
    EXPECT_EQ(box->VertScrollBar()->Range(), 50);
    box->VertScrollBar()->SetMargin(15);
    EXPECT_EQ(box->VertScrollBar()->Range(), 65);
}

TEST_F(ScrollBoxTest, HiddenChildrenDoNotCount) {
    TQzScrollBox* box = NewBox();
    TQzPanel* child = NewChild(box, {0, 0, 500, 600});
    Settle();
    EXPECT_EQ(box->VertScrollBar()->Range(), 600);
    child->SetVisible(false);
    Settle();
    EXPECT_EQ(box->VertScrollBar()->Range(), 0);
}

TEST_F(ScrollBoxTest, ACentredPanelCountsWithItsSizeOnly) {
    TQzScrollBox* box = NewBox(300, 200);
    TQzPanel* child = NewChild(box, {500, 20, 600, 60});
    child->SetAlignHor(alhCentered);
    box->UpdateRange();
    EXPECT_EQ(box->HorzScrollBar()->Range(), 100);
    EXPECT_EQ(box->VertScrollBar()->Range(), 60);
}

TEST_F(ScrollBoxTest, APanelPlacedByItsAlignmentUsesTheWholeScrolledArea) {
    TQzScrollBox* box = NewBox(300, 200);
    NewChild(box, {0, 0, 900, 20});  // makes the scrolled area 900 wide
    TQzPanel* right = NewChild(box, {200, 40, 260, 80});
    right->SetAlignHor(alhRight);  // 40 from the right edge of the 300 shown
    box->HorzScrollBar()->SetPosition(100);
    box->UpdateRange();
    // 40 from the right edge of the 900 scrolled over, less the 100 scrolled away.
    EXPECT_EQ(right->Left(), 900 - 40 - 60 - 100);
}

// A page is the client area along its bar, less the room the other bar
// takes when that one shows; a page longer than the range is cut to it.
TEST_F(ScrollBoxTest, PagesLeaveRoomForTheOtherBar) {
    const Integer vertBar = GetSystemMetrics(SM_CXVSCROLL);
    const Integer horzBar = GetSystemMetrics(SM_CYHSCROLL);
    struct TCase {
        const char* what;
        TRect content;
        Integer horzPage, vertPage;
    };
    const TCase cases[] = {
        {"both bars: the tall content's bar makes the width too short",
         {0, 0, 290, 1000},
         300 - vertBar,
         200 - horzBar},
        {"the vertical bar only", {0, 0, 250, 1000}, 250, 200},
        {"no bar", {0, 0, 290, 150}, 290, 150},
    };
    for (const TCase& c : cases) {
        TQzScrollBox* box = NewBox(300, 200);
        NewChild(box, c.content);
        Settle();
        EXPECT_EQ(box->HorzScrollBar()->Page(), c.horzPage) << c.what;
        EXPECT_EQ(box->VertScrollBar()->Page(), c.vertPage) << c.what;
    }
}

TEST_F(ScrollBoxTest, ThePositionStopsWhereTheLastPageShows) {
    TQzScrollBox* box = NewBox(300, 200);
    NewChild(box, {0, 0, 100, 1000});
    Settle();
    box->VertScrollBar()->SetPosition(5000);
    EXPECT_EQ(box->VertScrollBar()->Position(), 1000 - 200);
    box->VertScrollBar()->SetPosition(-10);
    EXPECT_EQ(box->VertScrollBar()->Position(), 0);
}

// Made wider after it was scrolled to the end, the box brings its contents
// back as far as they now fit: none of them is left cut off at the left.
TEST_F(ScrollBoxTest, AWiderBoxScrollsItsContentsBackIntoSight) {
    struct TCase {
        const char* What;
        int Width;
        int Position;
    };
    const TCase cases[] = {
        {"all of it fits", 600, 0},
        {"part still hidden", 400, 100},
    };
    for (const TCase& c : cases) {
        TQzScrollBox* box = NewBox(300, 200);
        TQzPanel* child = NewChild(box, {0, 0, 500, 100});
        Settle();
        box->HorzScrollBar()->SetPosition(5000);
        Settle();
        ASSERT_EQ(child->Left(), -200) << c.What;
        box->SetWidth(c.Width);
        Settle();
        EXPECT_EQ(box->HorzScrollBar()->Position(), c.Position) << c.What;
        EXPECT_EQ(child->Left(), -c.Position) << c.What;
    }
}

// The scroll box stops where its last page shows; the stand-alone bar, like
// an ordinary scroll bar, goes to its last position whatever its page.
TEST_F(ScrollBoxTest, TheLastPositionStopsAtThePageUnlikeTheStandAloneBar) {
    TQzScrollBox* box = NewBox();
    box->VertScrollBar()->SetRange(100);
    box->VertScrollBar()->SetPage(30);
    box->VertScrollBar()->SetPosition(500);
    EXPECT_EQ(box->VertScrollBar()->Position(), 70);

    auto* bar = new TQzExtScrollBar(Outer);
    bar->SetParent(Outer);
    bar->SetMax(99);
    bar->SetPageSize(30);
    Settle();
    bar->SetPosition(500);
    EXPECT_EQ(bar->Position(), 99);
}

TEST_F(ScrollBoxTest, SettingARangeSwitchesAutoScrollOffAndSwitchingItOnRecomputes) {
    TQzScrollBox* box = NewBox();
    NewChild(box, {0, 0, 400, 500});
    Settle();
    box->VertScrollBar()->SetRange(2000);
    EXPECT_FALSE(box->AutoScroll());
    box->UpdateRange();
    EXPECT_EQ(box->VertScrollBar()->Range(), 2000);
    box->SetAutoScroll(true);
    EXPECT_EQ(box->VertScrollBar()->Range(), 500);
    EXPECT_EQ(box->HorzScrollBar()->Range(), 400);
    box->SetAutoScroll(false);
    EXPECT_EQ(box->VertScrollBar()->Range(), 0);
    EXPECT_EQ(box->HorzScrollBar()->Range(), 0);
}

TEST_F(ScrollBoxTest, MovingABarMovesTheChildrenAndFiresOnChange) {
    TQzScrollBox* box = NewBox();
    TQzPanel* child = NewChild(box, {10, 40, 110, 1040});
    int changes = 0;
    box->OnChange = [&](TObject*) { ++changes; };
    Settle();
    box->VertScrollBar()->SetPosition(120);
    EXPECT_EQ(child->Top(), 40 - 120);
    EXPECT_EQ(changes, 1);
    box->VertScrollBar()->SetPosition(20);
    EXPECT_EQ(child->Top(), 40 - 20);
    EXPECT_EQ(changes, 2);
}

// A plain background is moved by copying pixels: only the strip that comes
// into view is painted again. A gradient cannot be copied.
TEST_F(ScrollBoxTest, APlainBackgroundScrollsByCopyingPixels) {
    TQzScrollBox* box = NewBox(300, 200);
    box->SetImmediateRepaint(false);
    NewChild(box, {0, 0, 100, 1000});
    Settle();
    box->VertScrollBar()->SetPosition(30);
    TRect update;
    ASSERT_TRUE(GetUpdateRect(box->Handle(), &update, false));
    // The strip at the bottom, beside the child that paints itself.
    EXPECT_EQ(update, (TRect{100, 200 - 30, box->ClientWidth(), 200}));
}

TEST_F(ScrollBoxTest, AGradientBackgroundIsPaintedAgainWhole) {
    TComponent packages(nullptr);
    auto* display = new TQzPkgDisplay(&packages);
    TDrawingDisplayHost host(display);
    TQzPkgDisplaySetBackGround* gradient = display->SetsBackGround().Add("Dawn");
    gradient->SetStyle(1);
    gradient->SetColor1(clNavy);
    gradient->SetColor2(clWhite);
    TQzScrollBox* box = NewBox(300, 200);
    box->SetImmediateRepaint(false);
    box->SetBackGround()->SetName("Dawn");
    ASSERT_FALSE(box->SetBackGround()->IsPlain());
    NewChild(box, {0, 0, 100, 1000});
    Settle();
    box->VertScrollBar()->SetPosition(30);
    TRect update;
    ASSERT_TRUE(GetUpdateRect(box->Handle(), &update, false));
    EXPECT_EQ(update, (TRect{0, 0, box->ClientWidth(), 200}));
}

TEST_F(ScrollBoxTest, ScrollInViewShowsTheLeftEdgeOfAControlWiderThanTheClientArea) {
    TQzScrollBox* box = NewBox(300, 200);
    TQzPanel* wide = NewChild(box, {400, 20, 1000, 60});
    box->HorzScrollBar()->SetMargin(10);
    Settle();
    box->ScrollInView(wide);
    // Its left edge less the margin sits at the client area's left edge.
    EXPECT_EQ(box->HorzScrollBar()->Position(), 390);
    EXPECT_EQ(wide->Left(), 10);
}

TEST_F(ScrollBoxTest, ScrollInViewBringsAControlBelowIntoSightAndBackUp) {
    TQzScrollBox* box = NewBox(300, 200);
    TQzPanel* top = NewChild(box, {0, 10, 50, 40});
    TQzPanel* low = NewChild(box, {0, 700, 50, 750});
    Settle();
    box->ScrollInView(low);
    EXPECT_EQ(box->VertScrollBar()->Position(), 750 - box->ClientHeight());
    box->ScrollInView(top);
    EXPECT_EQ(box->VertScrollBar()->Position(), 10);
    box->ScrollInView(nullptr);
    EXPECT_EQ(box->VertScrollBar()->Position(), 10);
}

TEST_F(ScrollBoxTest, TheWheelScrollsTheBoxUnderTheCursor) {
    TQzScrollBox* box = NewBox(300, 200);
    box->VertScrollBar()->SetStyle(sbsCustom);
    NewChild(box, {0, 0, 100, 1000});
    Settle();
    Display->MouseMove(100 + 50, 100 + 50);
    Display->Wheel(-120);
    Settle();
    const Integer step = box->VertScrollBar()->Increment() * WheelScrollLines();
    ASSERT_GT(step, 0);
    EXPECT_EQ(box->VertScrollBar()->Position(), step);
    Display->Wheel(120);
    Settle();
    EXPECT_EQ(box->VertScrollBar()->Position(), 0);
}

TEST_F(ScrollBoxTest, TheBusAsksWhichBarsShowAndWhoDrawsThem) {
    TQzScrollBox* box = NewBox();
    box->HorzScrollBar()->SetVisible(false);
    EXPECT_EQ(SendMasterMessage(box, mmcScrollBarVisible, 1), 1);
    EXPECT_EQ(SendMasterMessage(box, mmcScrollBarVisible, 0), 0);
    EXPECT_EQ(SendMasterMessage(box, mmcScrollBarVisible, 7), 0);
    EXPECT_EQ(SendMasterMessage(box, mmcScrollBarStyle, 0), 0);
    box->VertScrollBar()->SetStyle(sbsCustom);
    EXPECT_EQ(SendMasterMessage(box, mmcScrollBarStyle, 0), 1);
}

}  // namespace

namespace {

// The frame and the custom bars come off the client area once each.
TEST_F(ScrollBoxTest, TheClientAreaLosesTheFrameAndTheBarsOnce) {
    TQzScrollBox* box = NewBox(300, 200);
    box->SetBevelOuter(bes3DBottom);
    box->VertScrollBar()->SetStyle(sbsCustom);
    Settle();
    const Integer inset = box->GetInsetX();
    ASSERT_GT(inset, 0);
    EXPECT_EQ(box->ClientWidth(), 300 - 2 * inset);
    EXPECT_EQ(box->ClientHeight(), 200 - 2 * box->GetInsetY());
    NewChild(box, {0, 0, 100, 1000});
    Settle();
    EXPECT_EQ(box->ClientWidth(), 300 - 2 * inset - (box->VertScrollBar()->ButtonsWidth() + 2));
    EXPECT_EQ(box->VertScrollBar()->Page(), box->ClientHeight());
}

}  // namespace

namespace {

// Clicks on the custom bars scroll and stay the bars' own: the box's mouse
// and click events are for its client area.
TEST_F(ScrollBoxTest, ClicksOnTheBarsScrollWithoutTheBoxsClickEvents) {
    TQzScrollBox* box = NewBox(300, 200);
    box->VertScrollBar()->SetStyle(sbsCustom);
    NewChild(box, {0, 0, 100, 1000});
    Settle();
    std::vector<String> events;
    box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("down"); };
    box->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("up"); };
    box->OnClick = [&](TObject*) { events.push_back("click"); };
    TRect window;
    GetWindowRect(box->Handle(), &window);
    const TRect arrow = box->Bars()->Geometry(sbVertical).IncRect;
    ASSERT_FALSE(IsRectEmpty(arrow));
    Display->Click(window.Left + (arrow.Left + arrow.Right) / 2, window.Top + (arrow.Top + arrow.Bottom) / 2);
    Settle();
    EXPECT_EQ(box->VertScrollBar()->Position(), box->VertScrollBar()->Increment());
    EXPECT_TRUE(events.empty());
    // In the client area beside the child the box's events fire.
    Display->Click(window.Left + 200, window.Top + 50);
    Settle();
    EXPECT_EQ(events, (std::vector<String>{"down", "click", "up"}));
}

// With SyncScrollBars the bars take the application's scroll-bar
// configuration, at once and whenever it changes; without it they keep
// their own.
TEST_F(ScrollBoxTest, SyncedBarsFollowTheApplicationsConfiguration) {
    TQzCApplication* application = NewApplication();
    TQzScrollBox* synced = NewBox();
    TQzScrollBox* own = new TQzScrollBox(Outer);
    own->SetParent(Outer);
    own->SetBounds(320, 0, 200, 200);
    application->CfgScrollBars()->SetButtonWidth(sbVertical, 21);
    synced->SetSyncScrollBars(true);
    Settle();
    EXPECT_EQ(synced->VertScrollBar()->ButtonsWidth(), 21);
    application->CfgScrollBars()->SetStyle(sbsCustom);
    Settle();
    EXPECT_EQ(synced->Bars()->Style(), sbsCustom);
    EXPECT_EQ(own->Bars()->Style(), sbsWindows);
    EXPECT_EQ(own->VertScrollBar()->ButtonsWidth(), 15);
}

// Scaling a form scales how far its scroll boxes are scrolled, and a range
// set by hand.
TEST_F(ScrollBoxTest, ScalingScalesThePositionsAndAHandSetRange) {
    TQzScrollBox* box = NewBox(300, 200);
    box->VertScrollBar()->SetRange(1000);
    box->VertScrollBar()->SetPosition(700);
    box->ChangeScale(3, 2);
    EXPECT_EQ(box->VertScrollBar()->Range(), 1500);
    // Beyond the end of the old range.
    EXPECT_EQ(box->VertScrollBar()->Position(), 1050);
    EXPECT_FALSE(box->AutoScroll());
}

}  // namespace

namespace {

// In the designer the bars take the mouse unless the container asks for
// inert bars: then the whole window is client area to the designer.
TEST_F(ScrollBoxTest, AtDesignTimeInertBarsLeaveTheMouseToTheDesigner) {
    struct TCase {
        bool barsAtDesignTime;
        LRESULT hit;
    };
    for (const TCase c : {TCase{true, HTQZSCROLLBARS}, TCase{false, HTCLIENT}}) {
        TQzScrollBox* box = NewBox(300, 200);
        box->VertScrollBar()->SetStyle(sbsCustom);
        NewChild(box, {0, 0, 100, 1000});
        Settle();
        box->SetBarsAtDesignTime(c.barsAtDesignTime);
        Outer->SetDesigning(true);
        TRect window;
        GetWindowRect(box->Handle(), &window);
        const TRect bar = box->Bars()->Geometry(sbVertical).BarRect;
        ASSERT_FALSE(IsRectEmpty(bar));
        const TPoint at{window.Left + (bar.Left + bar.Right) / 2, window.Top + (bar.Top + bar.Bottom) / 2};
        EXPECT_EQ(SendMessage(box->Handle(), WM_NCHITTEST, 0, PointToLParam(at)), c.hit) << c.barsAtDesignTime;
        Outer->SetDesigning(false);
    }
}

}  // namespace

namespace {

// With SyncScrollBarsEnabled the window's own bars are enabled and disabled
// with the box. EnableScrollBar answers False when the bars already are as
// asked.
TEST_F(ScrollBoxTest, WindowsBarsFollowTheBoxsEnabledStateWhenSynced) {
    TQzScrollBox* box = NewBox(300, 200);
    NewChild(box, {0, 0, 100, 1000});
    Settle();
    const auto already = [&](UINT arrows) { return !EnableScrollBar(box->Handle(), SB_BOTH, arrows); };
    box->SetEnabled(false);
    box->SetSyncScrollBarsEnabled(true);
    EXPECT_TRUE(already(ESB_DISABLE_BOTH));
    box->SetEnabled(true);
    EXPECT_TRUE(already(ESB_ENABLE_BOTH));
    box->SetEnabled(false);
    EXPECT_TRUE(already(ESB_DISABLE_BOTH));
    // Switching the sync off enables them whatever the box's state.
    box->SetSyncScrollBarsEnabled(false);
    EXPECT_TRUE(already(ESB_ENABLE_BOTH));
}

TEST_F(ScrollBoxTest, TheMouseEnteringAndLeavingFiresItsEvents) {
    TQzScrollBox* box = NewBox(300, 200);
    std::vector<String> events;
    box->OnMouseEnter = [&](TObject*) { events.push_back("enter"); };
    box->OnMouseLeave = [&](TObject*) { events.push_back("leave"); };
    Display->MouseMove(100 + 50, 100 + 50);
    Settle();
    Display->MouseMove(100 + 500, 100 + 50);
    Settle();
    EXPECT_EQ(events, (std::vector<String>{"enter", "leave"}));
}

}  // namespace
