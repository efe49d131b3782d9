// Keyboard and mouse in open menus, through the menus' hooks: key sequences
// and the selection and levels they lead to, mnemonics, Alt and F10,
// Escape, shortcuts taken once, clicks, right clicks and clicks elsewhere,
// and hovering with the timers on a driven clock.
#include <functional>

#include "lib/controls/menu_navigation.h"
#include "menu_fixture.h"
#include "platform/controls/core/custom_control.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/clock.h"
#include "platform/windows/windows.h"

namespace {

// A control that takes the focus and notes the keys it is given.
class TKeyBox : public TCustomControl {
    QZ_OBJECT(TKeyBox, TCustomControl)
public:
    // The box is a tab stop with a size of its own, but it still needs a parent before a test can
    // give it the focus.
    explicit TKeyBox(TComponent* owner) : TCustomControl(owner) {
        SetTabStop(true);
        SetBounds(200, 150, 40, 20);
    }
    std::vector<Word> Keys;

protected:
    // Only records the key. A key that the menus take as a shortcut must leave no entry here.
    void KeyDown(Word& key, TShiftState shift) override { Keys.push_back(key); }
};
QZ_DEFINE_CLASS(TKeyBox)

class MenuNavigationTest : public MenuTest {
protected:
    // Builds the popup that most tests share. The numbers beside the items are their indexes in
    // Root, which the tests compare with HotIndex; the separator and the disabled item count too.
    void SetUp() override {
        MenuTest::SetUp();
        Form = NewForm(0, 0, 400, 300);
        Form->Show();
        Settle();
        Popup = new TQzPopupMenu(Form);
        Popup->SetAnimated(false);
        Root = Popup->Items();
        NewItem(Form, "&Alpha", Root);                     // 0
        TQzMenuItem* beta = NewItem(Form, "&Beta", Root);  // 1
        // Items from NewItem log their click, and an item's OnClick also runs before its submenu
        // opens. Without this, opening Beta would add an entry to the log.
        beta->OnClick = nullptr;
        NewItem(Form, "Beta &1", beta);
        NewItem(Form, "Beta &2", beta);
        NewItem(Form, "-", Root);                          // 2
        NewItem(Form, "&Gamma", Root)->SetEnabled(false);  // 3
        NewItem(Form, "Item &5", Root);                    // 4
    }
    void TearDown() override {
        // The tests' tick source captures the fixture, so it has to be removed before the fixture
        // goes away.
        SetTickCountSource(nullptr);
        MenuTest::TearDown();
    }
    // Opens the popup through its engine and returns while it is still open, so a test can press
    // keys afterwards. Popup->Popup would return only after the menu has closed. The empty
    // rectangle at x, y serves as the place to open at.
    void OpenAt(int x, int y) {
        Root->Layout().ItemRect = TRect{x, y, x, y};
        OpenBar(Popup->Engine(), -1);
        Settle();
    }
    void Keys(std::initializer_list<Word> keys) {
        for (Word key : keys) Press(key);
    }
    // Moves the driven clock on 1 ms at a time, handling what falls due.
    void Advance(int ms) {
        // Going in single steps lets each timer fire at its own time; one large jump could merge
        // several repeats. This moves the menus' time only in tests that have passed Now to
        // SetTickCountSource.
        for (int i = 0; i < ms; ++i) {
            ++Now;
            Settle();
        }
    }
    TForm* Form = nullptr;
    TQzPopupMenu* Popup = nullptr;
    TQzMenuItem* Root = nullptr;
    UInt64 Now = 1'000'000;
};

TEST_F(MenuNavigationTest, KeySequencesMoveTheSelectionAndOpenLevels) {
    struct TCase {
        const char* name;
        std::vector<Word> keys;
        int rootHot;
        int betaHot;  // -2: Beta's submenu closed
        bool levelIsBeta;
    };
    // Follow the selection through the root: Down gives 0, 1, 3, 4 and then 0 again. Index 2 is
    // the separator and is skipped, while the disabled item at 3 can be selected but not run.
    const TCase cases[] = {
        {"down selects the first", {VK_DOWN}, 0, -2, false},
        {"down skips the separator, not the disabled item", {VK_DOWN, VK_DOWN, VK_DOWN}, 3, -2, false},
        {"down wraps to the first", {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, 0, -2, false},
        {"up from nothing takes the last", {VK_UP}, 4, -2, false},
        {"right opens the submenu", {VK_DOWN, VK_DOWN, VK_RIGHT}, 1, 0, true},
        {"down moves inside the submenu", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN}, 1, 1, true},
        {"escape closes only the submenu", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_ESCAPE}, 1, -2, false},
        {"left closes the submenu", {VK_DOWN, VK_DOWN, VK_RETURN, VK_LEFT}, 1, -2, false},
    };
    // Every case opens the menu anew, so it starts with nothing selected. The name of the case is
    // added to each message to tell which row failed.
    for (const TCase& c : cases) {
        OpenAt(100, 100);
        for (Word key : c.keys) Press(key);
        EXPECT_EQ(MenuState().ActiveMenu, Popup->Engine()) << c.name;
        EXPECT_EQ(Root->Grid().HotIndex, c.rootHot) << c.name;
        TQzMenuItem* beta = Root->Items(1);
        // A closed submenu needs a mark of its own, because -1 already means an open grid with no
        // selection.
        if (c.betaHot == -2) EXPECT_FALSE(beta->Grid().GridOpen) << c.name;
        else EXPECT_EQ(beta->Grid().HotIndex, c.betaHot) << c.name;
        EXPECT_EQ(MenuState().CurrentLevel, c.levelIsBeta ? beta : Root) << c.name;
        // None of the cases closes the root, so the menu is still open here and must be closed
        // before the next row.
        CloseMenu(Popup->Engine(), false);
        Settle();
    }
    // Moving about and opening submenus ran no item in any of the cases.
    EXPECT_TRUE(MenuLog().empty());
}

TEST_F(MenuNavigationTest, EnterRunsTheItemAfterTheMenuHasClosed) {
    OpenAt(100, 100);
    // Replaces the logging handler with one that notes whether a menu is still active at the
    // moment of the click, which proves the order of closing and running.
    Root->Items(0)->OnClick = [](TObject*) {
        MenuLog().push_back(MenuState().ActiveMenu ? "click while open" : "click Alpha");
    };
    Keys({VK_DOWN, VK_RETURN});
    EXPECT_EQ(MenuLog(), (std::vector<std::string>{"click Alpha"}));
    EXPECT_EQ(MenuState().ActiveMenu, nullptr);
    EXPECT_EQ(Root->Grid().GridWindow, nullptr);
}

TEST_F(MenuNavigationTest, MnemonicsRunTheirItemButTheKeypadIsNoMnemonic) {
    OpenAt(100, 100);
    // The keypad's 5 has a different key code from the digit 5, so it must not match the mnemonic
    // of "Item &5", and the menu has to stay open.
    Press(VK_NUMPAD5);
    EXPECT_TRUE(MenuLog().empty());
    EXPECT_EQ(MenuState().ActiveMenu, Popup->Engine());
    Press('5');
    EXPECT_EQ(MenuLog(), (std::vector<std::string>{"click Item &5"}));
    // Running the item closed the menu, so it is opened again for the second half.
    OpenAt(100, 100);
    Press('B');  // an item with a submenu opens it
    EXPECT_TRUE(Root->Items(1)->Grid().GridOpen);
    // Mnemonics are looked up in the current level, now Beta's submenu, where 2 belongs to "Beta
    // &2".
    Press('2');
    EXPECT_EQ(MenuLog().back(), "click Beta &2");
}

TEST_F(MenuNavigationTest, AnItemsOnClickRunsBeforeItsSubmenuOpensAndMayStopIt) {
    TQzMenuItem* beta = Root->Items(1);
    beta->OnClick = [](TObject*) { MenuLog().push_back("opening"); };
    OpenAt(100, 100);
    Keys({VK_DOWN, VK_DOWN, VK_RIGHT});
    EXPECT_EQ(MenuLog(), (std::vector<std::string>{"opening"}));
    EXPECT_TRUE(beta->Grid().GridOpen);
    // Closes only the submenu and leaves Beta selected, so the next Right calls Beta's handler
    // again.
    Press(VK_ESCAPE);
    // A handler that closes the menu abandons the opening.
    beta->OnClick = [this](TObject*) { CloseMenu(Popup->Engine(), false); };
    Press(VK_RIGHT);
    // The menu has gone while the handler ran, so the code that opens submenus must check for this
    // after the call and not go on with a closed menu.
    EXPECT_FALSE(beta->Grid().GridOpen);
    EXPECT_EQ(MenuState().ActiveMenu, nullptr);
}

TEST_F(MenuNavigationTest, AnItemFreedBeforeItsPostedClickRunsIsForgotten) {
    TQzMenuItem* alpha = Root->Items(0);
    OpenAt(100, 100);
    RunItem(alpha);  // closes the menu and posts the click
    delete alpha;
    // The posted click would be delivered here. Deleting the item must have cancelled it, or the
    // handler would run on a freed item.
    Settle();
    EXPECT_TRUE(MenuLog().empty());
}

TEST_F(MenuNavigationTest, EscapeAtTheRootClosesThePopup) {
    OpenAt(100, 100);
    Keys({VK_DOWN, VK_ESCAPE});
    EXPECT_EQ(MenuState().ActiveMenu, nullptr);
    // A popup closed this way leaves the flag set. After a full Popup->Popup call it is clear
    // again, as a later test checks.
    EXPECT_TRUE(MenuState().PopupClosed);
    EXPECT_EQ(Root->Grid().GridWindow, nullptr);
}

TEST_F(MenuNavigationTest, AScrollingGridStopsAtItsEnds) {
    // Hiding an item does not renumber the others, so the last item is still index 4.
    Root->Items(3)->SetVisible(false);
    OpenAt(100, 100);
    Keys({VK_UP, VK_DOWN});
    EXPECT_EQ(Root->Grid().HotIndex, 0);  // wrapped from the last
    // The same two keys as before, now with scrolling on: Up from nothing still takes the last
    // item, but Down no longer wraps.
    Popup->SetScroll(true);
    OpenAt(100, 100);
    Keys({VK_UP, VK_DOWN});
    EXPECT_EQ(Root->Grid().HotIndex, 4);  // stays on the last
}

TEST_F(MenuNavigationTest, AltClosesAPopupAndAltF4ThenLeavesTheMenusAlone) {
    OpenAt(100, 100);
    // The popup closes as soon as Alt goes down, without waiting for the key to come up.
    Display->KeyDown(VK_MENU);
    Settle();
    EXPECT_EQ(MenuState().ActiveMenu, nullptr);
    EXPECT_EQ(Root->Grid().GridWindow, nullptr);
    Display->KeyDown(VK_F4);  // with no menu left, nothing of the menus acts
    Display->KeyUp(VK_F4);
    Display->KeyUp(VK_MENU);
    Settle();
    EXPECT_EQ(MenuState().ActiveMenu, nullptr);
}

TEST_F(MenuNavigationTest, AltSelectsTheFirstBarItemAndAltAgainLeaves) {
    auto* main = new TQzMainMenu(Form);
    main->SetAnimated(false);
    TQzMenuItem* file = NewItem(Form, "&File", main->Items());
    NewItem(Form, "&Open", file);
    NewItem(Form, "&Edit", main->Items());
    Settle();
    Press(VK_MENU);
    EXPECT_EQ(MenuState().ActiveMenu, main->Engine());
    EXPECT_EQ(main->Items()->Grid().HotIndex, 0);
    Press(VK_RIGHT);
    EXPECT_EQ(main->Items()->Grid().HotIndex, 1);
    // The second Alt must also clear the selection, so that no item of the bar stays marked.
    Press(VK_MENU);
    EXPECT_EQ(MenuState().ActiveMenu, nullptr);
    EXPECT_EQ(main->Items()->Grid().HotIndex, -1);
    // F10 enters the bar as Alt does, with the first item selected, which is why Down then opens
    // File.
    Press(VK_F10);
    Keys({VK_DOWN});  // in a horizontal bar Down opens the submenu
    EXPECT_TRUE(file->Grid().GridOpen);
    EXPECT_EQ(MenuState().CurrentLevel, file);
    Press(VK_ESCAPE);  // back to the bar, which keeps its selection
    EXPECT_FALSE(file->Grid().GridOpen);
    EXPECT_EQ(main->Items()->Grid().HotIndex, 0);
    // Escape goes back one level at a time: the first closed the submenu, and this one leaves the
    // bar.
    Press(VK_ESCAPE);
    EXPECT_EQ(MenuState().ActiveMenu, nullptr);
}

// The desktop's own Alt combinations (Alt and F4 closing the window, Alt and
// a drag moving or sizing it) reach the program as Alt alone around a close
// request or a new place: Alt coming up then leaves the bar alone.
TEST_F(MenuNavigationTest, AltUsedByTheDesktopOpensNoMenu) {
    auto* main = new TQzMainMenu(Form);
    main->SetAnimated(false);
    NewItem(Form, "&File", main->Items());
    Settle();
    // Refusing to close keeps the form alive for the second action and for the last check.
    Form->OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
    const std::function<void()> desktopActs[] = {
        [this] { SendMessage(Form->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); },
        [this] { SetWindowPos(Form->Handle(), nullptr, 30, 40, 420, 320, SWP_NOZORDER | SWP_NOACTIVATE); },
    };
    // Each action falls between Alt going down and coming up. Nothing else tells the menus that
    // this Alt was not meant for them.
    for (const auto& act : desktopActs) {
        Display->KeyDown(VK_MENU);
        Settle();
        act();
        Display->KeyUp(VK_MENU);
        Settle();
        EXPECT_EQ(MenuState().ActiveMenu, nullptr);
        EXPECT_EQ(main->Items()->Grid().HotIndex, -1);
    }
    // Proves that the checks in the loop passed because of the actions, and not because the bar
    // ignores Alt altogether.
    Press(VK_MENU);
    EXPECT_EQ(MenuState().ActiveMenu, main->Engine()) << "Alt alone still selects the bar";
}

TEST_F(MenuNavigationTest, AShortCutRunsItsItemOnceAndTheFocusedControlNeverSeesIt) {
    auto* main = new TQzMainMenu(Form);
    TQzMenuItem* file = NewItem(Form, "&File", main->Items());
    TQzMenuItem* save = NewItem(Form, "&Save", file);
    save->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
    auto* box = new TKeyBox(Form);
    box->SetParent(Form);
    Settle();
    // The box has the focus, so it would be the one to receive S if the menus did not take the
    // key.
    box->SetFocus();
    Settle();
    Display->KeyDown(VK_CONTROL);
    Display->KeyDown('S');
    Display->KeyUp('S');
    Display->KeyUp(VK_CONTROL);
    Settle();
    EXPECT_EQ(MenuLog(), (std::vector<std::string>{"click &Save"}));
    // Counts S alone, since the box may also have noted other keys such as Ctrl.
    EXPECT_EQ(std::count(box->Keys.begin(), box->Keys.end(), Word('S')), 0);
    // Also shows that the box really had the focus, without which the count of zero for S would
    // mean nothing.
    Press('X');  // other keys still reach the control
    EXPECT_EQ(std::count(box->Keys.begin(), box->Keys.end(), Word('X')), 1);
    // Alt is never part of a shortcut dispatched here.
    save->SetShortCut(ShortCut('S', TShiftState{ssAlt}));
    Display->KeyDown(VK_MENU);
    Display->KeyDown('S');
    Display->KeyUp('S');
    Display->KeyUp(VK_MENU);
    Settle();
    // The single entry is the earlier Ctrl+S; Alt+S added none.
    EXPECT_EQ(MenuLog().size(), 1u);
}

// Both forms offer the same shortcut, so only the choice of the active form decides which item
// runs.
TEST_F(MenuNavigationTest, AShortCutRunsTheActiveFormsItemFirst) {
    TForm* other = NewForm(500, 400, 300, 200);
    auto* otherMenu = new TQzMainMenu(other);
    TQzMenuItem* otherSave = NewItem(other, "Other save", NewItem(other, "&File", otherMenu->Items()));
    otherSave->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
    auto* main = new TQzMainMenu(Form);
    TQzMenuItem* save = NewItem(Form, "Own save", NewItem(Form, "&File", main->Items()));
    save->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
    other->Show();
    Form->Show();
    Settle();
    // Form was shown last and has to be active here, or the result below would say nothing about
    // the order of the search.
    ASSERT_EQ(Screen->ActiveForm(), Form);
    Display->KeyDown(VK_CONTROL);
    Display->KeyDown('S');
    Display->KeyUp('S');
    Display->KeyUp(VK_CONTROL);
    Settle();
    EXPECT_EQ(MenuLog(), (std::vector<std::string>{"click Own save"}));
}

TEST_F(MenuNavigationTest, AClickBetweenTheItemsOfAnActiveMainMenuBarClosesIt) {
    auto* main = new TQzMainMenu(Form);
    main->SetAnimated(false);
    TQzMenuItem* file = NewItem(Form, "&File", main->Items());
    file->OnClick = nullptr;
    NewItem(Form, "&Open", file);
    Settle();
    // One click both activates the bar and opens the submenu of the item under it.
    ClickAt(ItemCentre(main->Items(), 0));
    EXPECT_EQ(MenuState().ActiveMenu, main->Engine());
    Settle();
    EXPECT_TRUE(file->Grid().GridOpen);
    // The bar's empty part, right of its only item.
    ClickAt(main->BarWindow()->ClientToScreen(TPoint{main->BarWindow()->Width() - 10, 5}));
    EXPECT_EQ(MenuState().ActiveMenu, nullptr);
    EXPECT_FALSE(file->Grid().GridOpen);
}

TEST_F(MenuNavigationTest, ClicksRunItemsAndAClickElsewhereCloses) {
    int rightClicks = 0;
    Root->Items(0)->OnRightClick = [&](TObject*) { ++rightClicks; };
    OpenAt(100, 100);
    // A right click calls its own handler and leaves the menu open, whereas a left click on the
    // same item closes it and runs the item.
    ClickAt(ItemCentre(Root, 0), rmbRight);
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(MenuState().ActiveMenu, Popup->Engine());  // the menu stays
    ClickAt(ItemCentre(Root, 3));                        // a disabled item does nothing
    EXPECT_EQ(MenuState().ActiveMenu, Popup->Engine());
    ClickAt(ItemCentre(Root, 0));
    EXPECT_EQ(MenuLog(), (std::vector<std::string>{"click &Alpha"}));
    EXPECT_EQ(MenuState().ActiveMenu, nullptr);

    OpenAt(100, 100);
    ClickAt(TPoint{350, 250});  // on the form, outside the menu
    EXPECT_EQ(MenuState().ActiveMenu, nullptr);
    EXPECT_EQ(Root->Grid().GridWindow, nullptr);
    // Still the one entry from the click on Alpha: closing by a click outside runs no item.
    EXPECT_EQ(MenuLog().size(), 1u);
}

TEST_F(MenuNavigationTest, HoveringOverASubmenuItemOpensItAfterTheScanTime) {
    // The driven clock is installed before the menu opens, so every timer of the menu is started
    // and checked on the same clock.
    SetTickCountSource([this] { return Now; });
    OpenAt(100, 100);
    const TPoint beta = ItemCentre(Root, 1);
    Display->MouseMove(beta.X, beta.Y);
    Settle();
    EXPECT_EQ(Root->Grid().HotIndex, 1);
    // The submenu is still closed at 200 ms and open at 300, so the wait lies between the two. A
    // change of the delay within that range does not break the test.
    Advance(200);
    EXPECT_FALSE(Root->Items(1)->Grid().GridOpen);
    Advance(100);
    EXPECT_TRUE(Root->Items(1)->Grid().GridOpen);
    // Resting on another item closes the submenu again.
    const TPoint alpha = ItemCentre(Root, 0);
    Display->MouseMove(alpha.X, alpha.Y);
    Settle();
    // Closing waits as well: the selection moves to Alpha with the mouse, and the submenu follows
    // within 300 ms.
    Advance(300);
    EXPECT_FALSE(Root->Items(1)->Grid().GridOpen);
    EXPECT_EQ(Root->Grid().HotIndex, 0);
}

TEST_F(MenuNavigationTest, HoldingAScrollButtonScrollsAtOnceAndThenEveryNinetyMilliseconds) {
    SetTickCountSource([this] { return Now; });
    // Enough items to overflow the grid, because ButtonsInfo is read below without a check and
    // exists only when there are panel buttons.
    for (int i = 0; i < 150; ++i) NewItem(Form, "Line " + std::to_string(i), Root);
    Popup->SetScroll(true);
    OpenAt(50, 20);
    const TRect forward = Root->Grid().ButtonsInfo->Rects[mpbForward];
    // The button's rectangle is relative to the grid's window, so its centre is converted to
    // screen coordinates for the mouse. Edges at 10 and 28 give 19.
    const TPoint p = Root->Grid().GridWindow->ClientToScreen(
        TPoint{(forward.Left + forward.Right) / 2, (forward.Top + forward.Bottom) / 2});
    Display->MouseMove(p.X, p.Y);
    Display->MouseDown();
    Settle();
    bool exact = false;
    // EdgeItem serves as the measure of scrolling: its result rises by one with each item scrolled
    // forward. The value it leaves in exact is not used here.
    const int afterPress = EdgeItem(Root, true, exact);
    EXPECT_GT(afterPress, 0);  // one item at once
    Advance(60);
    EXPECT_EQ(EdgeItem(Root, true, exact), afterPress);  // the first repeat waits 90 ms
    // Now 120 ms after the press, so the repeat at 90 has come and the one at 180 has not.
    Advance(60);
    const int afterOneTick = EdgeItem(Root, true, exact);
    EXPECT_EQ(afterOneTick, afterPress + 1);
    // Now 215 ms after the press: the repeat at 180 has come, the next is due at 270. Both checks
    // keep well away from the moments when the timer fires.
    Advance(95);
    EXPECT_EQ(EdgeItem(Root, true, exact), afterOneTick + 1);
    Display->MouseUp();
    Settle();
    const int released = EdgeItem(Root, true, exact);
    // Long enough for three more repeats if the timer were still running.
    Advance(300);
    EXPECT_EQ(EdgeItem(Root, true, exact), released);  // releasing stops the timer
    EXPECT_EQ(MenuState().ActiveMenu, Popup->Engine());
}

TEST_F(MenuNavigationTest, ADoubleClickOnAnItemActsAsOnePressAndNeverReachesTheForm) {
    int formDoubleClicks = 0;
    Form->OnDblClick = [&](TObject*) { ++formDoubleClicks; };
    OpenAt(100, 100);
    // Despite its name, this is the centre of the item at index 4, "Item &5".
    const TPoint alpha = ItemCentre(Root, 4);
    Display->DoubleClick(alpha.X, alpha.Y);
    Settle();
    // Exactly one entry: the second press of the double click must neither run the item again nor
    // reach the form under the closed menu.
    EXPECT_EQ(MenuLog(), (std::vector<std::string>{"click Item &5"}));
    EXPECT_EQ(formDoubleClicks, 0);
}

TEST_F(MenuNavigationTest, TheItemUnderTheMouseGivesItsHint) {
    Root->Items(0)->SetHint("Starts with A");
    OpenAt(100, 100);
    const TPoint alpha = ItemCentre(Root, 0);
    Display->MouseMove(alpha.X, alpha.Y);
    Settle();
    EXPECT_EQ(Root->Grid().HintIndex, 0);
    EXPECT_EQ(Application->Hint(), "Starts with A");
    // The hint goes to the application and also to the grid's own window.
    EXPECT_EQ(Root->Grid().GridWindow->Hint(), "Starts with A");
    const TPoint item5 = ItemCentre(Root, 4);
    Display->MouseMove(item5.X, item5.Y);
    Settle();
    // An item without a hint clears the last one, so the text of Alpha does not linger.
    EXPECT_EQ(Application->Hint(), "");
}

// A click on a bar item whose hint shows ends that hint: it does not come
// back over the submenu the item opens while the pointer stays put.
TEST_F(MenuNavigationTest, ClickingABarItemEndsItsHint) {
    SetTickCountSource([this] { return Now; });
    // The hint window appears only if the form shows hints; the menu bar sits directly on this
    // form.
    Form->SetShowHint(true);
    auto* bar = new TQzPanelMenu(Form);
    bar->SetParent(Form);
    bar->SetAnimated(false);
    TQzMenuItem* settings = NewItem(Form, "Settings", bar->Items());
    settings->SetHint("Set the program up");
    NewItem(Form, "Colours", settings);
    Settle();
    // Looks for a visible hint window among the application's components. HandleAllocated is asked
    // first, so the handle is read only from a window that already has one.
    const auto hintShows = [] {
        for (int i = 0; i < Application->ComponentCount(); ++i)
            if (auto* hint = dynamic_cast<THintWindow*>(Application->Components(i)))
                if (hint->HandleAllocated() && IsWindowVisible(hint->Handle())) return true;
        return false;
    };
    const TPoint item = ItemCentre(bar->Items(), 0);
    Display->MouseMove(item.X, item.Y);
    Settle();
    Display->MouseMove(item.X + 1, item.Y);
    Advance(700);
    // If no hint were showing here, its absence after the click would prove nothing.
    ASSERT_TRUE(hintShows());
    Display->MouseDown();
    Settle();
    Display->MouseUp();
    Settle();
    ASSERT_TRUE(settings->Grid().GridOpen) << "the click opens the submenu";
    EXPECT_FALSE(hintShows()) << "at once";
    // The display reports the pointer again where it stands once the
    // submenu is up.
    Display->MouseMove(item.X + 1, item.Y);
    Settle();
    // Longer than the 700 ms that brought the hint up the first time, so a restarted hint timer
    // would show it by now.
    Advance(1000);
    EXPECT_FALSE(hintShows()) << "nor a while later";
}

TEST_F(MenuNavigationTest, ThePopupCallReturnsOnlyOnceTheMenuHasClosed) {
    // The keys are queued before the call because Popup runs its own message loop and does not
    // return until the menu closes. That loop finds them waiting, selects Alpha and runs it.
    Display->KeyDown(VK_DOWN);
    Display->KeyUp(VK_DOWN);
    Display->KeyDown(VK_RETURN);
    Display->KeyUp(VK_RETURN);
    int popups = 0;
    Popup->OnPopup = [&](TObject*) { ++popups; };
    Popup->Popup(120, 80);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(MenuState().ActiveMenu, nullptr);
    EXPECT_FALSE(MenuState().PopupClosed);
    // The item's click is posted when the menu closes, so it may still be waiting after Popup has
    // returned.
    Settle();
    EXPECT_EQ(MenuLog(), (std::vector<std::string>{"click &Alpha"}));
}

TEST_F(MenuNavigationTest, APopupAskedForWhileAClickWaitsShowsNothing) {
    int popups = 0;
    Popup->OnPopup = [&](TObject*) { ++popups; };
    // Posted, not sent, so the message is still waiting in the queue when Popup is called. Popup
    // then gives up before OnPopup runs and before any window is made.
    PostMessage(Form->Handle(), WM_LBUTTONDOWN, 0, 0);
    Popup->Popup(120, 80);
    EXPECT_EQ(popups, 0);
    EXPECT_EQ(Root->Grid().GridWindow, nullptr);
    // Takes the waiting message out of the queue, so it does not reach the next test.
    Settle();
}

TEST_F(MenuNavigationTest, ThePopupLoopEndsWhenTheProgramTerminates) {
    // The statement runs in a process of its own, since the quit message would otherwise end the
    // test program's message handling. The exit code carries the result back: 0 only if Popup
    // returned with no active menu and no window left.
    EXPECT_EXIT(
        {
            PostQuitMessage(0);
            Popup->Popup(120, 80);
            std::exit(MenuState().ActiveMenu == nullptr && Root->Grid().GridWindow == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
