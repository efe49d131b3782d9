// Submenu and popup windows: placement beside their item and the flip at
// each edge of the desktop, the popup shifted onto the desktop, and popups
// taller than 90% of the desktop that scroll.
#include "lib/controls/menu_navigation.h"
#include "lib/controls/menu_window.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "menu_fixture.h"

namespace {

class MenuWindowTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Form = NewForm(0, 0, 300, 200);
        Form->Show();
        Settle();
        Popup = new TQzPopupMenu(Form);
        Popup->SetAnimated(false);
        Root = Popup->Items();
    }
    // Opens the popup at a screen point without its modal loop.
    void OpenAt(int x, int y) {
        Root->Layout().ItemRect = TRect{x, y, x, y};
        OpenBar(Popup->Engine(), -1);
        Settle();
    }
    // Opens the submenu of child `index` of grid `g` and returns its window's screen bounds.
    TRect OpenChild(TQzMenuItem* g, int index) {
        SetHotIndex(g, index, false);
        EXPECT_TRUE(OpenGrid(g->Items(index), -1, true));
        return ScreenBounds(g->Items(index));
    }
    static TRect ScreenBounds(TQzMenuItem* g) {
        TWinControl* w = g->Grid().GridWindow;
        const TPoint p = w->ClientToScreen(TPoint{0, 0});
        return TRect{p.X, p.Y, p.X + w->Width(), p.Y + w->Height()};
    }
    TForm* Form = nullptr;
    TQzPopupMenu* Popup = nullptr;
    TQzMenuItem* Root = nullptr;
};

TEST_F(MenuWindowTest, APopupAskedForAtTheCornerIsShiftedOntoTheDesktop) {
    NewItem(Form, "First item", Root);
    NewItem(Form, "Second item", Root);
    OpenAt(1915, 1075);
    const TRect r = ScreenBounds(Root);
    EXPECT_EQ(r.Right, 1915);   // flipped to the left of the point
    EXPECT_EQ(r.Bottom, 1080);  // and moved up
    EXPECT_GT(r.Width(), 20);
    // The window floats above the program and never takes the activation.
    EXPECT_EQ(GetActiveWindow(), Form->Handle());
    EXPECT_TRUE(GetWindowLongPtr(Root->Grid().GridWindow->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(MenuWindowTest, OpeningFromAnotherActiveWindowActivatesTheMenusFormAndStaysOpen) {
    NewItem(Form, "Item", Root);
    TForm* other = NewForm(500, 500, 200, 100);
    other->Show();
    Settle();
    ASSERT_EQ(GetActiveWindow(), other->Handle());
    OpenAt(100, 100);
    EXPECT_EQ(GetActiveWindow(), Form->Handle());
    EXPECT_EQ(MenuState().ActiveMenu, Popup->Engine());
    EXPECT_NE(Root->Grid().GridWindow, nullptr);
    Press(VK_ESCAPE);  // closing gives the activation back
    EXPECT_EQ(GetActiveWindow(), other->Handle());
}

TEST_F(MenuWindowTest, SubmenusNearTheRightEdgeOpenToTheLeftUntilTheyMeetTheLeftEdge) {
    TQzMenuItem* level1 = NewItem(Form, "Level one", Root);
    TQzMenuItem* level2 = NewItem(Form, "Level two", level1);
    NewItem(Form, "Leaf", level2);
    OpenAt(1800, 100);
    const TRect root = ScreenBounds(Root);
    const TRect one = OpenChild(Root, 0);
    EXPECT_EQ(one.Right, root.Left + ShiftedItemRect(Root, 0).Left);  // beside its item, on the left
    EXPECT_FALSE(level1->Grid().CascadeRight);
    const TRect two = OpenChild(level1, 0);
    EXPECT_EQ(two.Right, one.Left + ShiftedItemRect(level1, 0).Left);  // keeps going left
    CloseMenu(Popup->Engine(), false);

    OpenAt(100, 100);
    const TRect rootLeft = ScreenBounds(Root);
    const TRect right = OpenChild(Root, 0);
    EXPECT_EQ(right.Left, rootLeft.Left + ShiftedItemRect(Root, 0).Right);
    EXPECT_TRUE(level1->Grid().CascadeRight);
}

TEST_F(MenuWindowTest, AnItemsSubmenuMovesUpAtTheBottomEdge) {
    std::vector<TQzMenuItem*> items;
    for (int i = 0; i < 8; ++i) items.push_back(NewItem(Form, "Item " + std::to_string(i), Root));
    TQzMenuItem* deep = items.back();
    for (int i = 0; i < 10; ++i) NewItem(Form, "Sub " + std::to_string(i), deep);
    OpenAt(100, 900);
    const TRect sub = OpenChild(Root, 7);
    // Clamped so that its bottom edge stays on the desktop.
    EXPECT_EQ(sub.Bottom, 1080);
    EXPECT_LT(sub.Top, ScreenBounds(Root).Top + ShiftedItemRect(Root, 7).Top);
}

TEST_F(MenuWindowTest, ABarSubmenuOpensUpwardAtTheBottomOfTheDesktop) {
    TForm* low = NewForm(0, 1040, 400, 40);
    low->Show();
    auto* main = new TQzMainMenu(low);
    main->SetAnimated(false);
    TQzMenuItem* file = NewItem(low, "&File", main->Items());
    for (int i = 0; i < 5; ++i) NewItem(low, "Entry " + std::to_string(i), file);
    Settle();
    OpenBar(main->Engine(), 0);
    ASSERT_TRUE(OpenGrid(file, -1, true));
    const TRect sub = ScreenBounds(file);
    const TPoint barItem = main->BarWindow()->ClientToScreen(TPoint{0, ShiftedItemRect(main->Items(), 0).Top});
    EXPECT_EQ(sub.Bottom, barItem.Y);
    EXPECT_EQ(file->Grid().OpenDirection, 1);
    CloseMenu(main->Engine(), false);
}

TEST_F(MenuWindowTest, APopupTallerThanTheDesktopScrolls) {
    for (int i = 0; i < 150; ++i) NewItem(Form, "Line " + std::to_string(i), Root);
    Popup->SetScroll(true);
    OpenAt(50, 20);
    const TQzMenuGridState& s = Root->Grid();
    EXPECT_EQ(Root->Grid().GridWindow->Height(), 1080 * 90 / 100);
    ASSERT_NE(s.ButtonsInfo, nullptr);
    EXPECT_TRUE(s.ButtonsInfo->HasScroll);
    EXPECT_FALSE(s.ButtonsInfo->Enabled[mpbBack]);  // already at the start
    EXPECT_TRUE(s.ButtonsInfo->Enabled[mpbForward]);
    EXPECT_EQ(ItemAt(Root, TPoint{20, InnerRect(Root).Top + 1}), 0);

    ScrollForward(Root);
    EXPECT_LT(s.ScrollPos, 0);
    bool exact = false;
    const int last = EdgeItem(Root, false, exact);
    EXPECT_TRUE(exact);  // the item scrolled in ends exactly at the inner edge
    EXPECT_GT(last, 0);

    // Moving the selection to the last item scrolls it into view.
    SetHotIndex(Root, 149, true);
    EXPECT_EQ(EdgeItem(Root, false, exact), 149);
    EXPECT_TRUE(exact);
    UpdatePanelButtons(Root);
    EXPECT_FALSE(s.ButtonsInfo->Enabled[mpbForward]);
    EXPECT_TRUE(s.ButtonsInfo->Enabled[mpbBack]);
    Settle();
    SaveScreenPart("menu_scrolled_popup.png", TRect{40, 10, 260, 250});
}

// The keyboard focus stays on the form while the popup is open; the wheel
// follows the mouse: over the popup it scrolls the popup, over the form it
// reaches the form and leaves the popup where it is.
TEST_F(MenuWindowTest, TheWheelScrollsAnOpenLongPopupUnderTheMouseOnly) {
    // The library's hooks belong to the window system of the test that
    // started the library first; this test needs them in its own.
    RemoveThreadHooks();
    InstallThreadHooks();
    for (int i = 0; i < 150; ++i) NewItem(Form, "Line " + std::to_string(i), Root);
    Popup->SetScroll(true);
    int formWheels = 0;
    const TWndMethod formProc = Form->WindowProc();
    Form->SetWindowProc([&formWheels, formProc](TMessage& message) {
        if (message.Msg == WM_MOUSEWHEEL) ++formWheels;
        formProc(message);
    });
    OpenAt(50, 20);
    const TQzMenuGridState& s = Root->Grid();
    const TRect popup = ScreenBounds(Root);

    Display->MouseMove(20, 150);  // the form, beside the popup
    Display->Wheel(-120);
    Settle();
    EXPECT_EQ(s.ScrollPos, 0);
    EXPECT_EQ(formWheels, 1);

    Display->MouseMove((popup.Left + popup.Right) / 2, (popup.Top + popup.Bottom) / 2);
    Display->Wheel(-120);
    Settle();
    const int down = s.ScrollPos;
    EXPECT_LT(down, 0) << "one notch down scrolls one item forward";
    Display->Wheel(-120);
    Settle();
    EXPECT_LT(s.ScrollPos, down);
    Display->Wheel(120);
    Display->Wheel(120);
    Settle();
    EXPECT_EQ(s.ScrollPos, 0);
    EXPECT_EQ(MenuState().ActiveMenu, Popup->Engine()) << "the wheel leaves the popup open";
    Form->SetWindowProc(formProc);
}

TEST_F(MenuWindowTest, AnIntegralScrollingPopupShowsNoPartialItem) {
    for (int i = 0; i < 150; ++i) NewItem(Form, "Line " + std::to_string(i), Root);
    Popup->SetScroll(true);
    Popup->SetIntegralSize(true);
    OpenAt(50, 20);
    const TQzMenuGridState& s = Root->Grid();
    const int height = Root->Grid().GridWindow->Height();
    EXPECT_LE(height, 1080 * 90 / 100);
    bool found = false;
    for (int i = 0; i < Root->Count(); ++i)
        if (Root->Items(i)->Layout().ItemRect.Bottom == height - s.InsetBottom) found = true;
    EXPECT_TRUE(found) << "the window ends with a whole item";
}

TEST_F(MenuWindowTest, AGridWithOnlyHiddenDisabledOrSeparatorChildrenDoesNotOpen) {
    TQzMenuItem* sub = NewItem(Form, "Sub", Root);
    NewItem(Form, "-", sub);
    NewItem(Form, "Hidden", sub)->SetVisible(false);
    OpenAt(100, 100);
    SetHotIndex(Root, 0, false);
    EXPECT_FALSE(OpenGrid(sub, -1, true));
    EXPECT_EQ(sub->Grid().GridWindow, nullptr);
    NewItem(Form, "Shown", sub);
    SetHotIndex(Root, 0, false);
    EXPECT_TRUE(OpenGrid(sub, -1, true));
}

}  // namespace
