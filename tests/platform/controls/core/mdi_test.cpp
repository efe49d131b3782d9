/*
 * Checks how an MDI frame and its children behave, by acting on them and reading positions, styles
 * and activation back. The fixture builds a fresh frame for each test, NewChild adds children, and
 * the tests act through the form's methods, raw messages or simulated input. Where an action
 * leaves work pending, Settle runs it before anything is compared. Children write their activation
 * to the shared EventLog, so a test about the order of events clears the log when the entries from
 * creation would get in the way. Expected rectangles build on a client area of 600 x 420 and
 * children of 200 x 150.
 */
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/windows/mdi.h"
#include "tests/platform/controls/controls_fixture.h"

namespace {

// An MDI main form (borderless) whose client window (with its 2-pixel
// sunken edge) has a client area of 600 x 420.
class MdiTest : public TControlsTest {
protected:
    // The style and bounds are set before Show, so the frame first appears as an MDI form of the
    // final size. 604 x 424 less 2 pixels on each side gives the 600 x 420 that the tests count
    // on.
    void SetUp() override {
        TControlsTest::SetUp();
        Application->CreateForm(Frame);
        Forms.push_back(Frame);
        Frame->SetBorderStyle(bsNone);
        Frame->SetFormStyle(fsMDIForm);
        Frame->SetBounds(0, 0, 604, 424);
        Frame->Show();
        Settle();
    }

    // The handlers are set before Show, so the activation that showing causes is logged too. They
    // hold a copy of the name, as they run long after this call returns. With the default position
    // a child stands at {10, 10, 210, 160}, which several tests expect to see again after a
    // restore.
    TForm* NewChild(const String& name, int left = 10, int top = 10) {
        TForm* child = CreateNewForm<TForm>(Application);
        Forms.push_back(child);
        child->SetName(name);
        child->SetFormStyle(fsMDIChild);
        child->SetBounds(left, top, 200, 150);
        child->OnActivate = TNotifyEvent([name](TObject*) { EventLog().push_back("activate " + name); });
        child->OnDeactivate = TNotifyEvent([name](TObject*) { EventLog().push_back("deactivate " + name); });
        child->Show();
        Settle();
        return child;
    }

    // The origin is 0, 0, and the size shrinks by the scroll bars while they show, so this is the
    // room left at the moment of the call.
    TRect ClientArea() const {
        TRect r;
        GetClientRect(Frame->ClientHandle(), &r);
        return r;
    }

    // A child's bounds in the client window's coordinates.
    static TRect BoundsOf(TForm* child) {
        // GetWindowRect answers in screen coordinates; mapping from nullptr, the screen, to the
        // parent makes the result independent of where the frame stands.
        TRect r;
        GetWindowRect(child->Handle(), &r);
        MapWindowPoints(nullptr, GetParent(child->Handle()), &r);
        return r;
    }

    // Where a child's own client lies in the client window's coordinates.
    static TRect ClientBoundsOf(TForm* child) {
        // A maximised child's frame lies outside the client window, so its window rectangle is
        // larger than the client area. Comparing the inner client instead lets a test ask for an
        // exact fit.
        TRect r;
        GetClientRect(child->Handle(), &r);
        MapWindowPoints(child->Handle(), GetParent(child->Handle()), &r);
        return r;
    }

    // The client works its bars out on a timer once its children have
    // settled; a bar that comes takes room from the client, which asks again.
    static void SettleBars() {
        // One round may bring a bar, the next works the sizes out again for the smaller client,
        // and the third leaves time for what follows from that. Each sleep lasts twice the
        // shortest timer period, so a timer set just before it has run out when Settle handles the
        // messages.
        for (int i = 0; i < 3; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2 * USER_TIMER_MINIMUM));
            Settle();
        }
    }

    TForm* Frame = nullptr;
};

// The panel takes the top 30 rows, so the client window runs from 30 to 424. The window rectangle
// includes the sunken edge, hence a width of 604 and not 600.
TEST_F(MdiTest, TheClientWindowFillsWhatAlignedControlsLeave) {
    TPanel* bar = new TPanel(Frame);
    bar->SetParent(Frame);
    bar->SetHeight(30);
    bar->SetAlign(alTop);
    Settle();
    TRect r;
    GetWindowRect(Frame->ClientHandle(), &r);
    MapWindowPoints(nullptr, Frame->Handle(), &r);
    EXPECT_EQ(r, (TRect{0, 30, 604, 424}));
}

TEST_F(MdiTest, ShowingAChildMakesItTheActiveOne) {
    NewChild("A");
    TForm* b = NewChild("B");
    EXPECT_EQ(Frame->ActiveMDIChild(), b);
    ASSERT_EQ(Frame->MDIChildCount(), 2);
    // The child that loses activation hears of it before the one that gains it.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"activate A", "deactivate A", "activate B"}));
}

TEST_F(MdiTest, AClickInAChildActivatesIt) {
    TForm* a = NewChild("A", 10, 10);
    TForm* b = NewChild("B", 300, 200);
    EventLog().clear();
    // B stands at 300, 200 and A ends at 210, 160, so nothing covers the point and the click
    // reaches A although B is in front.
    ClickOn(a, 20, 20);
    EXPECT_EQ(Frame->ActiveMDIChild(), a);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"deactivate B", "activate A"}));
    (void)b;
}

TEST_F(MdiTest, FocusMovingIntoAChildActivatesIt) {
    TForm* a = NewChild("A");
    TFocusBox* box = new TFocusBox(a);
    box->SetParent(a);
    NewChild("B");
    // B is active here. Focusing a control inside A has to activate A and still leave the focus on
    // that control, not on the form or on whatever held it before.
    box->SetFocus();
    Settle();
    EXPECT_EQ(Frame->ActiveMDIChild(), a);
    EXPECT_EQ(GetFocus(), box->Handle());
}

TEST_F(MdiTest, ActivationMessagesNameTheChildLosingAndTheChildGaining) {
    TForm* a = NewChild("A");
    TForm* b = NewChild("B");
    struct TSeen {
        HWND window;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<TSeen> seen;
    // This kind of hook runs before the window procedure gets a message, so a message is recorded
    // ahead of those it causes. That is why the request to the client comes first in the list,
    // before the notices it sends to the children.
    HHOOK hook = SetWindowsHookEx(
        WH_CALLWNDPROC,
        [&](int code, WPARAM w, LPARAM l) {
            const auto* m = reinterpret_cast<const CWPSTRUCT*>(l);
            if (m->message == WM_MDIACTIVATE || m->message == WM_MDIDESTROY)
                seen.push_back({m->hwnd, m->message, m->wParam, m->lParam});
            return CallNextHookEx(nullptr, code, w, l);
        },
        0);
    // The handles are kept because A's can no longer be asked for once the form is deleted, and
    // the later checks still need it.
    const HWND ha = a->Handle(), hb = b->Handle(), client = Frame->ClientHandle();
    SendMessage(client, WM_MDIACTIVATE, WPARAM(ha), 0);
    delete a;
    // The form was deleted by hand, so the fixture's list must not keep a pointer to it.
    Forms.erase(std::find(Forms.begin(), Forms.end(), a));
    // The hook writes to a local vector, and the ASSERT below may leave the test early, so the
    // hook has to be gone first.
    UnhookWindowsHookEx(hook);
    ASSERT_EQ(seen.size(), 5u);
    auto expect = [&](size_t i, HWND window, UINT msg, HWND w, HWND l) {
        EXPECT_EQ(seen[i].window, window) << i;
        EXPECT_EQ(seen[i].msg, msg) << i;
        EXPECT_EQ(HWND(seen[i].wParam), w) << i;
        EXPECT_EQ(HWND(seen[i].lParam), l) << i;
    };
    expect(0, client, WM_MDIACTIVATE, ha, nullptr);
    // Both children get the same pair: wParam names the loser B and lParam the winner A. B, the
    // loser, is told first. In the last message below the loser is null, because A is already
    // being destroyed.
    expect(1, hb, WM_MDIACTIVATE, hb, ha);
    expect(2, ha, WM_MDIACTIVATE, hb, ha);
    expect(3, client, WM_MDIDESTROY, ha, nullptr);
    // The destroyed child's successor is activated as it goes.
    expect(4, hb, WM_MDIACTIVATE, nullptr, hb);
    EXPECT_EQ(Frame->ActiveMDIChild(), b);
}

// From the top the order is C, B, A. Next goes to B, then A, then back to C, so the child that is
// left must go behind the others. If Next just swapped the top two, the second call would return
// to C instead of reaching A. Previous undoes the last step and gives A again.
TEST_F(MdiTest, NextWalksEveryChildAndPreviousWalksBack) {
    TForm* a = NewChild("A");
    TForm* b = NewChild("B");
    TForm* c = NewChild("C");
    Frame->Next();
    EXPECT_EQ(Frame->ActiveMDIChild(), b);
    Frame->Next();
    EXPECT_EQ(Frame->ActiveMDIChild(), a);
    Frame->Next();
    EXPECT_EQ(Frame->ActiveMDIChild(), c);
    Frame->Previous();
    EXPECT_EQ(Frame->ActiveMDIChild(), a);
}

TEST_F(MdiTest, AMaximizedChildFillsTheClientAndHandsItsStateOn) {
    TForm* a = NewChild("A");
    TForm* b = NewChild("B");
    b->SetWindowState(wsMaximized);
    Settle();
    EXPECT_EQ(ClientBoundsOf(b), ClientArea());
    EXPECT_TRUE(IsZoomed(b->Handle()));
    // Moving on from a maximised child maximises the one that becomes active and restores the one
    // left behind, which returns to its old bounds: 10 + 200 = 210 across and 10 + 150 = 160 down.
    Frame->Next();
    EXPECT_EQ(Frame->ActiveMDIChild(), a);
    EXPECT_TRUE(IsZoomed(a->Handle()));
    EXPECT_FALSE(IsZoomed(b->Handle()));
    EXPECT_EQ(BoundsOf(b), (TRect{10, 10, 210, 160}));
    // The frame growing takes the maximized child with it.
    Frame->SetBounds(0, 0, 704, 504);
    Settle();
    // 704 x 504 less the 2-pixel edge on each side is 700 x 500.
    EXPECT_EQ(ClientBoundsOf(a), (TRect{0, 0, 700, 500}));
}

// A maximised child moved while hidden fills the client again as it shows
// maximised, and restores to where it stood before.
TEST_F(MdiTest, AMaximizedChildShownAgainFillsTheClient) {
    TForm* a = NewChild("A");
    a->SetWindowState(wsMaximized);
    Settle();
    a->Hide();
    // The flags keep size and z-order, so just the position changes. The hidden window now stands
    // where a maximised one does not belong, and showing it has to correct that.
    SetWindowPos(a->Handle(), nullptr, 72, 72, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(a->Handle(), SW_SHOWMAXIMIZED);
    // However late the client works its bars out, a maximised document
    // leaves it none.
    SettleBars();
    EXPECT_EQ(ClientBoundsOf(a), ClientArea());
    ShowWindow(a->Handle(), SW_RESTORE);
    Settle();
    // The bounds from before maximising come back, not the 72, 72 of the move made in between.
    EXPECT_EQ(BoundsOf(a), (TRect{10, 10, 210, 160}));
}

TEST_F(MdiTest, AMaximizedChildsCaptionLiesAboveTheClientAndItsCommandsStillWork) {
    TForm* a = NewChild("A");
    TForm* b = NewChild("B", 60, 60);
    b->SetCaption("Document B");
    b->SetWindowState(wsMaximized);
    Settle();
    Display->SaveScreenPng(TestOutputFile("mdi_maximized_child.png"));
    // The caption and frame lie beyond the client window: its top row is the child's client.
    TPoint top{5, 0};
    ClientToScreen(Frame->ClientHandle(), &top);
    EXPECT_EQ(SendMessage(b->Handle(), WM_NCHITTEST, 0, MAKELPARAM(top.X, top.Y)), HTCLIENT);
    EXPECT_EQ(ClientBoundsOf(b), ClientArea());

    // The menu bar's buttons send the caption's commands.
    SendMessage(b->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    Settle();
    EXPECT_FALSE(IsZoomed(b->Handle()));
    EXPECT_EQ(b->WindowState(), wsNormal);
    EXPECT_EQ(BoundsOf(b), (TRect{60, 60, 260, 210}));

    // Maximised once more, so that minimising is tried from the maximised state and not from the
    // restored one.
    b->SetWindowState(wsMaximized);
    Settle();
    SendMessage(b->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Settle();
    EXPECT_TRUE(IsIconic(b->Handle()));
    EXPECT_EQ(b->WindowState(), wsMinimized);

    a->SetWindowState(wsMaximized);
    Settle();
    // With caHide the form outlives the close, so Visible can still be asked and the pointer in
    // Forms stays good.
    a->OnClose = [](TObject*, TCloseAction& action) { action = caHide; };
    SendMessage(a->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Settle();
    EXPECT_FALSE(a->Visible());
}

TEST_F(MdiTest, MinimizedChildrenLineUpAtTheBottom) {
    TForm* a = NewChild("A");
    TForm* b = NewChild("B");
    a->SetWindowState(wsMinimized);
    b->SetWindowState(wsMinimized);
    Settle();
    // Icons stand on the bottom edge from left to right without a gap: A starts at 0 and ends at
    // w, where B begins. Their top is 420 less the height of an icon.
    const int w = GetSystemMetrics(SM_CXMINIMIZED), h = GetSystemMetrics(SM_CYMINIMIZED);
    EXPECT_EQ(BoundsOf(a), (TRect{0, 420 - h, w, 420}));
    EXPECT_EQ(BoundsOf(b), (TRect{w, 420 - h, 2 * w, 420}));
}

// The buttons a minimised child shows work: the first restores it (what
// minimised it would do nothing to an icon), the next maximises it.
TEST_F(MdiTest, TheButtonsOfAMinimizedChildWork) {
    struct TCase {
        LRESULT Button;
        bool Maximized;
    };
    for (const TCase& c : {TCase{HTMINBUTTON, false}, TCase{HTMAXBUTTON, true}}) {
        TForm* a = NewChild(c.Maximized ? "B" : "A", 30, 20);
        a->SetWindowState(wsMinimized);
        Settle();
        ASSERT_TRUE(IsIconic(a->Handle()));
        TRect icon;
        GetWindowRect(a->Handle(), &icon);
        // A negative X means not found yet and also ends both loops. The scan goes row by row
        // through the icon's screen rectangle, asking the window what each pixel is. The first
        // match is the top left pixel of the button, and 2 more each way puts the click inside it.
        TPoint button{-1, -1};
        for (int y = icon.Top; y < icon.Bottom && button.X < 0; ++y)
            for (int x = icon.Left; x < icon.Right && button.X < 0; ++x)
                if (SendMessage(a->Handle(), WM_NCHITTEST, 0, MAKELPARAM(x, y)) == c.Button) button = {x + 2, y + 2};
        ASSERT_GE(button.X, 0) << "the icon shows button " << c.Button;
        Display->Click(button.X, button.Y);
        Settle();
        EXPECT_FALSE(IsIconic(a->Handle())) << c.Button;
        EXPECT_EQ(IsZoomed(a->Handle()), c.Maximized) << c.Button;
        if (!c.Maximized) {
            EXPECT_EQ(BoundsOf(a), (TRect{30, 20, 230, 170}));
        }
    }
}

TEST_F(MdiTest, MinimizingTheActiveChildActivatesTheNextOpenOne) {
    TForm* a = NewChild("A");
    TForm* b = NewChild("B");
    TForm* c = NewChild("C");
    // A is made an icon while C is active, so that it can be passed over when C goes.
    a->SetWindowState(wsMinimized);
    Settle();
    EventLog().clear();
    c->SetWindowState(wsMinimized);
    Settle();
    EXPECT_EQ(Frame->ActiveMDIChild(), b);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"deactivate C", "activate B"}));
    // B is the last open child. There is no open one to hand activation to, so it stays active as
    // an icon.
    b->SetWindowState(wsMinimized);
    Settle();
    EXPECT_EQ(Frame->ActiveMDIChild(), b) << "with every child an icon, the last one minimised stays active";
}

TEST_F(MdiTest, TileSharesTheClientAboveTheIcons) {
    // Created A, B, C, D, E: E is on top; the hidden and the minimised one stay out.
    TForm* a = NewChild("A");
    TForm* b = NewChild("B");
    TForm* c = NewChild("C");
    TForm* hidden = NewChild("Hidden");
    TForm* icon = NewChild("Icon");
    hidden->Hide();
    icon->SetWindowState(wsMinimized);
    Settle();
    const TRect hiddenBefore = BoundsOf(hidden);
    const int iconRow = 420 - GetSystemMetrics(SM_CYMINIMIZED);
    // With Hidden and Icon out of the running, C is the top open child, so C, B, A is the order in
    // which the tiles are given out.
    ASSERT_EQ(Frame->ActiveMDIChild(), c);

    Frame->Tile();  // tbHorizontal: three rows, the top of the z-order first
    // Each edge is a share of the whole height rather than a sum of row heights, so rounding
    // leaves no gap. If iconRow were 400, the edges would be 133, 266 and 400, and the last row
    // would take the spare pixel.
    EXPECT_EQ(BoundsOf(c), (TRect{0, 0, 600, iconRow / 3}));
    EXPECT_EQ(BoundsOf(b), (TRect{0, iconRow / 3, 600, iconRow * 2 / 3}));
    EXPECT_EQ(BoundsOf(a), (TRect{0, iconRow * 2 / 3, 600, iconRow}));

    Frame->SetTileMode(tbVertical);
    Frame->Tile();
    // Three columns of 600 / 3 = 200 pixels, in the same order as the rows.
    EXPECT_EQ(BoundsOf(c), (TRect{0, 0, 200, iconRow}));
    EXPECT_EQ(BoundsOf(b), (TRect{200, 0, 400, iconRow}));
    EXPECT_EQ(BoundsOf(a), (TRect{400, 0, 600, iconRow}));
    EXPECT_EQ(BoundsOf(hidden), hiddenBefore);
    EXPECT_EQ(Frame->ActiveMDIChild(), c);
}

// The arrangement itself is left open. No two children may overlap, and their areas must add up to
// 600 * 420 = 252000, so tiles inside the client have no room left for a gap. Rectangles that
// merely touch do not count as overlapping.
TEST_F(MdiTest, FiveTiledChildrenFillTheClientWithoutGapsOrOverlaps) {
    std::vector<TForm*> children;
    for (const char* name : {"A", "B", "C", "D", "E"}) children.push_back(NewChild(name));
    Frame->SetTileMode(tbVertical);
    Frame->Tile();
    int area = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        const TRect r = BoundsOf(children[i]);
        area += r.Width() * r.Height();
        for (size_t j = i + 1; j < children.size(); ++j) {
            TRect overlap;
            const TRect other = BoundsOf(children[j]);
            EXPECT_FALSE(IntersectRect(overlap, r, other)) << i << " overlaps " << j;
        }
    }
    EXPECT_EQ(area, 600 * 420);
}

TEST_F(MdiTest, CascadeOverlapsTheChildrenWithTheActiveOneLastAndOnTop) {
    TForm* a = NewChild("A");
    TForm* b = NewChild("B");
    b->SetWindowState(wsMaximized);
    Settle();
    Frame->Cascade();
    // One step is the height of a caption with its frame, so the caption of the child behind stays
    // in sight. With a step of 23, A would be {0, 0, 577, 397} and B {23, 23, 600, 420}: equal
    // sizes, the last one ending in the client's corner.
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    EXPECT_EQ(b->WindowState(), wsNormal);
    EXPECT_EQ(BoundsOf(a), (TRect{0, 0, 600 - step, 420 - step}));
    EXPECT_EQ(BoundsOf(b), (TRect{step, step, 600, 420}));
    EXPECT_EQ(Frame->ActiveMDIChild(), b);
}

TEST_F(MdiTest, ArrangeIconsLinesTheMinimizedChildrenUpAgain) {
    TForm* a = NewChild("A");
    a->SetWindowState(wsMinimized);
    Settle();
    SetWindowPos(a->Handle(), nullptr, 50, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The bounds are read without a Settle in between, so the icon must be back in its place when
    // ArrangeIcons returns.
    Frame->ArrangeIcons();
    const int w = GetSystemMetrics(SM_CXMINIMIZED), h = GetSystemMetrics(SM_CYMINIMIZED);
    EXPECT_EQ(BoundsOf(a), (TRect{0, 420 - h, w, 420}));
}

// A child standing partly below and right of the client brings both bars:
// a page down or right brings its far edge into sight, and a page back up or
// left brings the other child's corner back. The bars reach no further than
// the children do.
TEST_F(MdiTest, ScrollBarsBringAChildStandingOutsideTheClientIntoSight) {
    TForm* a = NewChild("A", 10, 10);
    // B ends at 480 + 200 = 680 and 360 + 150 = 510, beyond the client both ways. These two sums
    // return in the checks below.
    TForm* b = NewChild("B", 480, 360);
    SettleBars();
    const HWND client = Frame->ClientHandle();
    const LONG_PTR style = GetWindowLongPtr(client, GWL_STYLE);
    ASSERT_TRUE(style & WS_VSCROLL);
    ASSERT_TRUE(style & WS_HSCROLL);
    const TRect area = ClientArea();
    ASSERT_LT(area.Bottom, 510);
    ASSERT_LT(area.Right, 680);
    // A press at the far (or near) end of a bar's track, beside the arrow.
    const auto page = [&](bool vertical, bool forward) {
        // For a vertical bar the arrow is measured by its height and the bar by its width; for a
        // horizontal one it is the reverse. The click lands 2 pixels past the arrow, at half the
        // bar's thickness, just outside the client area.
        const int arrow = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
        const int across = GetSystemMetrics(vertical ? SM_CXVSCROLL : SM_CYHSCROLL) / 2;
        const int along = forward ? (vertical ? area.Bottom : area.Right) - arrow - 2 : arrow + 2;
        TPoint p = vertical ? TPoint{area.Right + across, along} : TPoint{along, area.Bottom + across};
        ClientToScreen(client, &p);
        Display->Click(p.X, p.Y);
        SettleBars();
    };
    // The distance by which B sticks out. If the bars were 17 pixels thick, the client would end
    // at 403 and 583, giving 107 down and 97 right; a page then stops with B's edge exactly on the
    // client's.
    const int down = 510 - area.Bottom, right = 680 - area.Right;
    page(true, true);
    EXPECT_EQ(BoundsOf(b), (TRect{480, 360 - down, 680, 510 - down}));
    EXPECT_EQ(BoundsOf(a), (TRect{10, 10 - down, 210, 160 - down}));
    page(false, true);
    EXPECT_EQ(BoundsOf(b), (TRect{480 - right, 360 - down, 680 - right, 510 - down}));
    // The page helper aims with the area measured at the start, so the bars must still be there
    // and of the same size.
    EXPECT_EQ(ClientArea(), area);
    page(true, false);
    page(false, false);
    // Paging back stops when A's corner touches 0, 0, not at its first place of 10, 10, because
    // the range ends where the children end. Everything is therefore 10 pixels up and left of its
    // start, and B stands at 470, 350.
    EXPECT_EQ(BoundsOf(a), (TRect{0, 0, 200, 150}));
    EXPECT_EQ(BoundsOf(b), (TRect{470, 350, 670, 500}));
}

TEST_F(MdiTest, TheScrollBarsGoWhenNothingStandsOutsideTheClient) {
    TForm* a = NewChild("A", 480, 360);
    SettleBars();
    const HWND client = Frame->ClientHandle();
    const LONG_PTR bars = WS_HSCROLL | WS_VSCROLL;
    ASSERT_EQ(GetWindowLongPtr(client, GWL_STYLE) & bars, bars);
    // The child now ends at 500, 350, which would fit even with the bars still taking their room,
    // so both can go.
    a->SetBounds(300, 200, 200, 150);
    SettleBars();
    EXPECT_EQ(GetWindowLongPtr(client, GWL_STYLE) & bars, 0) << "moved back inside";
    EXPECT_EQ(ClientArea(), (TRect{0, 0, 600, 420}));
    // Back outside, so that maximising starts with both bars present. The bounds to restore still
    // lie beyond the client, yet a maximised child must not bring the bars.
    a->SetBounds(480, 360, 200, 150);
    SettleBars();
    ASSERT_EQ(GetWindowLongPtr(client, GWL_STYLE) & bars, bars);
    a->SetWindowState(wsMaximized);
    SettleBars();
    EXPECT_EQ(GetWindowLongPtr(client, GWL_STYLE) & bars, 0) << "maximised";
    EXPECT_EQ(ClientBoundsOf(a), (TRect{0, 0, 600, 420}));
}

// The keys go through the application's message loop, as a user's do.
TEST_F(MdiTest, CtrlF6MovesToTheNextChildAndCtrlShiftF6ToThePrevious) {
    TForm* a = NewChild("A");
    TForm* b = NewChild("B");
    TForm* c = NewChild("C");
    struct TCase {
        std::vector<Word> Held;
        TForm* Active;
    };
    // The last: F6 alone is the child's own key.
    const TCase cases[] = {
        {{VK_CONTROL}, b}, {{VK_CONTROL}, a}, {{VK_CONTROL, VK_SHIFT}, b}, {{VK_CONTROL, VK_SHIFT}, c}, {{}, c},
    };
    for (const TCase& k : cases) {
        // The modifiers go down before F6 and come up after it, so they count as held when F6
        // arrives.
        for (Word key : k.Held) Display->KeyDown(key);
        Display->KeyDown(VK_F6);
        Display->KeyUp(VK_F6);
        for (Word key : k.Held) Display->KeyUp(key);
        Application->ProcessMessages();
        EXPECT_EQ(Frame->ActiveMDIChild(), k.Active) << k.Active->Name() << " after " << k.Held.size() << " keys";
    }
    // In another window the keys are that window's.
    TForm* dialog = NewForm(700, 100);
    dialog->Show();
    Settle();
    // The dialog is now the window in use, so the same keys must leave the frame's active child as
    // it was.
    Display->KeyDown(VK_CONTROL);
    Display->KeyDown(VK_F6);
    Display->KeyUp(VK_F6);
    Display->KeyUp(VK_CONTROL);
    Application->ProcessMessages();
    EXPECT_EQ(Frame->ActiveMDIChild(), c);
}

TEST_F(MdiTest, AChildNeedsAnMdiMainForm) {
    // Without the MDI style the main form has nowhere to put a child. Setting the child's style is
    // still allowed, and the error comes from Show. The child is in Forms before that, so the
    // exception does not lose it.
    Frame->SetFormStyle(fsNormal);
    TForm* child = CreateNewForm<TForm>(Application);
    Forms.push_back(child);
    child->SetFormStyle(fsMDIChild);
    EXPECT_THROW(child->Show(), EInvalidOperation);
}

}  // namespace
