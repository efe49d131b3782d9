// Help mode (SC_CONTEXTHELP): the next click asks the window clicked for
// help with WM_HELP, which a child passes to its parent unless it answers.
#include "window_fixture.h"

namespace {

class ContextHelp : public TWindowTest {};

TEST_F(ContextHelp, TheNextClickSendsHelpToTheWindowClickedAndItsParents) {
    HWND top = Top(Bounds(100, 100, 200, 150), WS_POPUP | WS_VISIBLE | WS_CAPTION);
    HWND child = Child(top, Bounds(20, 20, 50, 30), WS_CHILD | WS_VISIBLE, 7);
    Settle();
    TPoint clicked{0, 0};
    ClientToScreen(child, &clicked);
    clicked.X += 5;
    clicked.Y += 6;
    HWND asked = nullptr;
    TPoint where;
    int id = 0;
    Answer(top, WM_HELP, [&](HWND, WPARAM, LPARAM lParam) {
        const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
        asked = info->hItemHandle;
        where = info->MousePos;
        id = info->iCtrlId;
        return LRESULT(1);
    });
    // The click waits in the queue for the help mode's own loop.
    Screen->Click(clicked.X, clicked.Y);
    SendMessage(top, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
    EXPECT_EQ(WindowsSent(WM_HELP), (std::vector<HWND>{child, top}));
    EXPECT_EQ(asked, child);
    EXPECT_EQ(where, clicked);
    EXPECT_EQ(id, 7);
    EXPECT_EQ(GetCapture(), nullptr);
    // The click was the help request, not a click of the child.
    EXPECT_TRUE(MessagesOf(child, {WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
}

TEST_F(ContextHelp, EscapeEndsHelpModeWithoutHelp) {
    HWND top = Top(Bounds(100, 100, 200, 150), WS_POPUP | WS_VISIBLE | WS_CAPTION);
    Settle();
    Screen->KeyDown(VK_ESCAPE);
    Screen->KeyUp(VK_ESCAPE);
    SendMessage(top, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
    EXPECT_TRUE(WindowsSent(WM_HELP).empty());
    EXPECT_EQ(GetCapture(), nullptr);
    // The mode showed the help pointer until it ended.
    EXPECT_EQ(Screen->PointerShape(), IDC_HELP);
}

}  // namespace
