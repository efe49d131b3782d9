#include "platform/windows/scroll_bars.h"
#include "tests/platform/controls/controls_fixture.h"

TEST_F(TControlsTest, AScrollBoxRangeReachesItsFurthestChildAndScrollsIt) {
    TForm* form = NewForm(100, 100, 300, 200);
    auto* box = new TScrollBox(form);
    box->SetBorderStyle(bsNone);
    box->SetBounds(0, 0, 200, 100);
    box->SetParent(form);
    auto* far = new TSpot(box);
    far->SetBounds(10, 300, 30, 30);
    far->SetParent(box);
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
