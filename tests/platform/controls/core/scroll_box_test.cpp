#include "platform/windows/scroll_bars.h"
#include "tests/platform/controls/controls_fixture.h"

namespace {

// A borderless box of 200x100 on `form`, with the child `far` well below its bottom.
TScrollBox* NewBoxWithFarChild(TForm* form, TSpot*& far) {
    auto* box = new TScrollBox(form);
    box->SetBorderStyle(bsNone);
    box->SetBounds(0, 0, 200, 100);
    box->SetParent(form);
    far = new TSpot(box);
    far->SetBounds(10, 300, 30, 30);
    far->SetParent(box);
    return box;
}

}  // namespace

TEST_F(TControlsTest, AScrollBoxRangeReachesItsFurthestChildAndScrollsIt) {
    TForm* form = NewForm(100, 100, 300, 200);
    TSpot* far = nullptr;
    TScrollBox* box = NewBoxWithFarChild(form, far);
    form->Show();
    Settle();
    TControlScrollBar* vert = box->VertScrollBar();
    EXPECT_EQ(vert->Range(), 330);
    EXPECT_TRUE(vert->IsScrollBarVisible());
    EXPECT_FALSE(box->HorzScrollBar()->IsScrollBarVisible());
    const int clientHeight = box->ClientHeight();
    EXPECT_EQ(GetWindowLongPtr(box->Handle(), GWL_STYLE) & WS_VSCROLL, LONG_PTR(WS_VSCROLL));

    vert->SetPosition(100);
    EXPECT_EQ(far->Top(), 200);
    vert->SetPosition(10000);  // no further than the end of the range
    EXPECT_EQ(vert->Position(), 330 - clientHeight);
    EXPECT_EQ(far->Top(), 300 - (330 - clientHeight));
    // The scroll bar's own messages move it too.
    SendMessage(box->Handle(), WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(vert->Position(), 0);
    EXPECT_EQ(far->Top(), 300);
    SendMessage(box->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(vert->Position(), vert->Increment());

    // Scrolling the child into view.
    vert->SetPosition(0);
    box->ScrollInView(far);
    EXPECT_EQ(far->Top() + far->Height(), clientHeight);
}

// Bars shown while the box was too small must go once it is large enough
// again: each bar narrows the client area, and judged by what is left they
// would keep each other shown. Content that fits only beside no vertical bar
// still needs both.
TEST_F(TControlsTest, AScrollBoxJudgesItsBarsByTheAreaWithoutThem) {
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    struct TCase {
        int contentWidth, contentHeight;
        bool horz, vert;
    };
    const TCase cases[] = {
        {320, 240, false, false},
        {330 - barWidth / 2, 300, true, true},
        {300, 300, false, true},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm(100, 100, 500, 400);
        auto* box = new TScrollBox(form);
        box->SetBorderStyle(bsNone);
        box->SetBounds(0, 0, 330, 250);
        box->SetParent(form);
        auto* content = new TSpot(box);
        content->SetBounds(0, 0, c.contentWidth, c.contentHeight);
        content->SetParent(box);
        form->Show();
        Settle();
        box->SetBounds(0, 0, 40, 40);
        Settle();
        box->SetBounds(0, 0, 330, 250);
        Settle();
        SCOPED_TRACE(testing::Message() << c.contentWidth << "x" << c.contentHeight);
        EXPECT_EQ(box->HorzScrollBar()->IsScrollBarVisible(), c.horz);
        EXPECT_EQ(box->VertScrollBar()->IsScrollBarVisible(), c.vert);
        const LONG_PTR style = GetWindowLongPtr(box->Handle(), GWL_STYLE);
        EXPECT_EQ((style & WS_HSCROLL) != 0, c.horz);
        EXPECT_EQ((style & WS_VSCROLL) != 0, c.vert);
        EXPECT_EQ(box->ClientWidth(), 330 - (c.vert ? barWidth : 0));
    }
}

// Turned off, AutoScroll leaves nothing to scroll to: the box shows no bar
// however small it is made.
TEST_F(TControlsTest, AScrollBoxWithoutAutoScrollHasNoRangeLeft) {
    TForm* form = NewForm(100, 100, 300, 200);
    TSpot* far = nullptr;
    TScrollBox* box = NewBoxWithFarChild(form, far);
    form->Show();
    Settle();
    ASSERT_TRUE(box->VertScrollBar()->IsScrollBarVisible());
    box->SetAutoScroll(false);
    box->SetBounds(0, 0, 20, 20);
    Settle();
    EXPECT_EQ(box->HorzScrollBar()->Range(), 0);
    EXPECT_EQ(box->VertScrollBar()->Range(), 0);
    EXPECT_EQ(GetWindowLongPtr(box->Handle(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
}
