// Focus and activation: who hears the keyboard, which top-level window is
// active, and the messages that tell them, in order.
#include "window_fixture.h"

namespace {

class FocusActivation : public TWindowTest {
protected:
    // The messages that matter for focus and activation; Order leaves out the rest, so unrelated
    // messages do not disturb the comparisons.
    const std::vector<UINT> Watched = {WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS};

    // Lists the watched messages of all windows in the order logged. MessagesOf shows one window
    // only and could not tell whether one window heard before another.
    std::vector<std::pair<HWND, UINT>> Order() {
        std::vector<std::pair<HWND, UINT>> found;
        for (const TLogged& l : Log())
            if (std::find(Watched.begin(), Watched.end(), l.Message) != Watched.end())
                found.push_back({l.Window, l.Message});
        return found;
    }
};

TEST_F(FocusActivation, FocusMovesWithKillThenSet) {
    HWND top = Top(Bounds(0, 0, 200, 200));
    HWND a = Child(top, Bounds(0, 0, 50, 50));
    HWND b = Child(top, Bounds(60, 0, 50, 50));
    EXPECT_EQ(GetFocus(), top);
    Settle();
    // SetFocus returns the window that had the focus before; here that is the top-level window,
    // which took it when it was activated.
    EXPECT_EQ(SetFocus(a), top);
    Log().clear();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(Order(), (std::vector<std::pair<HWND, UINT>>{{a, WM_KILLFOCUS}, {b, WM_SETFOCUS}}));
    // Each message names the other side: the loser is told who gets the focus, the winner who had
    // it.
    EXPECT_EQ(HWND(Sent(WM_KILLFOCUS)[0].WParam), b);
    EXPECT_EQ(HWND(Sent(WM_SETFOCUS)[0].WParam), a);
    Log().clear();
    // Setting the focus where it already is returns that same window and sends nothing at all.
    EXPECT_EQ(SetFocus(b), b);
    EXPECT_TRUE(Log().empty());
}

TEST_F(FocusActivation, FocusIsRefusedForDisabledAndHiddenWindows) {
    HWND top = Top(Bounds(0, 0, 200, 200));
    HWND disabled = Child(top, Bounds(0, 0, 50, 50), WS_CHILD | WS_VISIBLE | WS_DISABLED);
    HWND hidden = Child(top, Bounds(0, 0, 50, 50), WS_CHILD);
    // Visible by its own style but inside a hidden parent, so the check has to include the parents
    // and not just the window itself.
    HWND inHidden = Child(hidden, Bounds(0, 0, 5, 5));
    Settle();
    for (HWND h : {disabled, hidden, inHidden}) {
        // A refusal returns null, leaves the focus with the top-level window and sends no message,
        // not even a WM_KILLFOCUS that would have to be undone.
        EXPECT_EQ(SetFocus(h), nullptr);
        EXPECT_EQ(GetFocus(), top);
    }
    EXPECT_TRUE(Log().empty());
}

TEST_F(FocusActivation, DisablingOrHidingTheFocusTakesItAway) {
    HWND top = Top(Bounds(0, 0, 200, 200));
    HWND a = Child(top, Bounds(0, 0, 50, 50));
    HWND b = Child(top, Bounds(0, 0, 50, 50));
    SetFocus(a);
    Settle();
    EnableWindow(a, false);
    // The focus goes nowhere rather than to the parent. The window hears only WM_KILLFOCUS, as the
    // activation of its top-level window does not change.
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(MessagesOf(a, Watched), (std::vector<UINT>{WM_KILLFOCUS}));
    SetFocus(b);
    ShowWindow(b, SW_HIDE);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(FocusActivation, SwitchingTopLevelWindowsSendsTheDocumentedOrder) {
    HWND first = Top(Bounds(0, 0, 200, 200));
    HWND field = Child(first, Bounds(0, 0, 50, 50));
    SetFocus(field);
    HWND second = Top(Bounds(300, 0, 200, 200), WS_POPUP);
    // Shows the window without activating it, so that the switch happens in SetActiveWindow below
    // and its messages can be compared on their own.
    ShowWindow(second, SW_SHOWNA);
    Settle();
    ASSERT_EQ(SetActiveWindow(second), first);
    const std::vector<std::pair<HWND, UINT>> expected = {
        {first, WM_NCACTIVATE},  {first, WM_ACTIVATE},   // the old one lets go
        {second, WM_NCACTIVATE}, {second, WM_ACTIVATE},  // the new one takes over
        {field, WM_KILLFOCUS},   {second, WM_SETFOCUS},  // and its default takes the focus
    };
    EXPECT_EQ(Order(), expected);
    const auto activations = Sent(WM_ACTIVATE);
    // WM_ACTIVATE goes once to each side and carries the other window in its LParam: the first
    // window learns who takes over, the second whom it replaces.
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(LOWORD(activations[0].WParam), WA_INACTIVE);
    EXPECT_EQ(HWND(activations[0].LParam), second);
    EXPECT_EQ(LOWORD(activations[1].WParam), WA_ACTIVE);
    EXPECT_EQ(HWND(activations[1].LParam), first);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), first);  // brought to the top
    // Focusing a window of an inactive top-level window activates it first.
    Log().clear();
    SetFocus(field);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), field);
}

TEST_F(FocusActivation, AWindowThatKeepsTheFocusOutOfItsDefaultLosesTheOldFocusAnyway) {
    HWND first = Top(Bounds(0, 0, 200, 200));
    HWND second = Top(Bounds(300, 0, 200, 200), WS_POPUP);
    ShowWindow(second, SW_SHOWNA);
    // Answering the message keeps the default handling from running, and it is that handling which
    // would give the new window the focus.
    Answer(second, WM_ACTIVATE, [](HWND, WPARAM, LPARAM) { return LRESULT(0); });
    Settle();
    SetActiveWindow(second);
    // Nobody has the focus now, yet the old window was still told that it lost it, after its two
    // deactivation messages.
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(MessagesOf(first, Watched), (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS}));
}

TEST_F(FocusActivation, HidingTheActiveWindowActivatesItsOwner) {
    HWND owner = Top(Bounds(0, 0, 200, 200));
    // Was active more recently than the owner, so it would come next if the choice went by order
    // of activation. The test expects the owner all the same.
    HWND other = Top(Bounds(300, 0, 200, 200));
    HWND dialog = Top(Bounds(50, 50, 100, 100), WS_POPUP | WS_VISIBLE, 0, owner);
    EXPECT_EQ(GetActiveWindow(), dialog);
    ShowWindow(dialog, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
    (void)other;
}

TEST_F(FocusActivation, DestroyingTheActiveWindowDeactivatesBeforeWmDestroy) {
    HWND w = Top(Bounds(0, 0, 200, 200));
    Settle();
    DestroyWindow(w);
    // Destroying a visible window hides it first. The deactivation and the loss of focus fall
    // between the two position messages, so the window hears of them before WM_DESTROY, while it
    // can still respond normally.
    const std::vector<UINT> expected = {WM_WINDOWPOSCHANGING, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS,
                                        WM_WINDOWPOSCHANGED,  WM_DESTROY,    WM_NCDESTROY};
    EXPECT_EQ(MessagesOf(w, {WM_WINDOWPOSCHANGING, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_WINDOWPOSCHANGED,
                             WM_DESTROY, WM_NCDESTROY}),
              expected);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(FocusActivation, TheProgramLosingAndRegainingTheActivationTellsEveryTopLevelWindow) {
    HWND a = Top(Bounds(0, 0, 100, 100));
    // Has no WS_VISIBLE and is never shown, but it still counts among the top-level windows that
    // hear WM_ACTIVATEAPP, which makes two messages for two windows.
    HWND b = Top(Bounds(200, 0, 100, 100), WS_POPUP);
    Settle();
    // Stands for the activation going to another program: no window of this one is active
    // afterwards.
    RawActivate(nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    auto apps = Sent(WM_ACTIVATEAPP);
    ASSERT_EQ(apps.size(), 2u);
    for (const TLogged& l : apps) EXPECT_EQ(l.WParam, 0u);
    // On leaving, WM_ACTIVATEAPP comes last, after the window itself was deactivated; on return it
    // comes first, before the window is activated. The order is not simply reversed, since
    // WM_NCACTIVATE precedes WM_ACTIVATE both times.
    EXPECT_EQ(MessagesOf(a, Watched), (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_ACTIVATEAPP}));
    Log().clear();
    RawActivate(a);
    EXPECT_EQ(GetActiveWindow(), a);
    apps = Sent(WM_ACTIVATEAPP);
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0].WParam, 1u);
    EXPECT_EQ(MessagesOf(a, Watched), (std::vector<UINT>{WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));
    (void)b;
}

TEST_F(FocusActivation, WindowsThatMustNotActivateAreNotActivated) {
    HWND active = Top(Bounds(0, 0, 100, 100));
    HWND disabled = Top(Bounds(200, 0, 100, 100), WS_POPUP | WS_VISIBLE | WS_DISABLED);
    HWND noActivate = Top(Bounds(400, 0, 100, 100), WS_POPUP | WS_VISIBLE, WS_EX_NOACTIVATE);
    // Both windows were created visible after the first one, yet neither took the activation, and
    // asking for it outright below is refused with null.
    EXPECT_EQ(GetActiveWindow(), active);
    EXPECT_EQ(SetActiveWindow(disabled), nullptr);
    EXPECT_EQ(SetActiveWindow(noActivate), nullptr);
    EXPECT_EQ(GetActiveWindow(), active);
    // Shown without activation.
    HWND quiet = Top(Bounds(0, 0, 50, 50), WS_POPUP);
    // The window appears on screen, but the one active before stays active.
    ShowWindow(quiet, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(IsWindowVisible(quiet));
    EXPECT_EQ(GetActiveWindow(), active);
}

}  // namespace

// A window moved to the desktop with the child style (how the library makes
// its pop-up menus float) is shown and clicked without ever becoming active.
TEST_F(FocusActivation, AChildStyledWindowOnTheDesktopNeverActivates) {
    HWND form = Top(Bounds(0, 0, 200, 200), WS_POPUP | WS_VISIBLE | WS_CAPTION);
    HWND menu = Child(form, Bounds(10, 10, 80, 60), WS_CHILD);
    Settle();
    ASSERT_EQ(GetActiveWindow(), form);
    // Without a parent the window lies on the desktop but keeps WS_CHILD, and that style is what
    // decides here.
    SetParent(menu, nullptr);
    // Neither this call nor the next asks for the activation to be left alone, so only the child
    // style keeps the form active.
    SetWindowPos(menu, HWND_TOP, 300, 300, 80, 60, SWP_SHOWWINDOW);
    ShowWindow(menu, SW_SHOW);
    Settle();
    EXPECT_TRUE(IsWindowVisible(menu));
    EXPECT_EQ(GetActiveWindow(), form);
    // The point lies 20 pixels inside the menu, which covers 300 to 380 across and 300 to 360
    // down.
    Screen->Click(320, 320);
    ProcessPendingMessages();
    EXPECT_EQ(GetActiveWindow(), form);
    EXPECT_EQ(WindowsSent(WM_LBUTTONDOWN), std::vector<HWND>{menu});  // the click itself arrives
    EXPECT_EQ(SetActiveWindow(menu), nullptr);
    EXPECT_EQ(GetActiveWindow(), form);
}
