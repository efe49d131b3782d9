// The menu components: bars sized to their items, naming, engines freed in
// menu mode, the set inheritance down the grids, right-click popups, and the
// MDI windows list with its numbering and overflow.
#include "lib/application/application.h"
#include "lib/groups/config_groups.h"
#include "lib/controls/menu_navigation.h"
#include "lib/controls/menu_paint.h"
#include "lib/controls/menu_sets.h"
#include "lib/controls/menu_windows_list.h"
#include "menu_fixture.h"

namespace {

// Exercises the menu components on a shown 500 by 300 form that is built afresh for each test on
// the headless window system from MenuTest. The tests hang items under a component's root item,
// let Settle run the pending messages, and then read the grid layout, the shared MenuState or
// pixels of the screen. Settle belongs between a change and the check of its layout. A second
// fixture further down turns the form into an MDI frame and follows the entries its windows list
// keeps for the child forms.
class MenuComponentsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Forms keeps this pointer and TearDown deletes the form, so a test deletes just what it
        // wants gone early.
        Form = NewForm(0, 0, 500, 300);
        Form->Show();
        Settle();
    }
    TForm* Form = nullptr;
};

TEST_F(MenuComponentsTest, RenamingAMainMenuRenamesItsBarWindow) {
    // The menu gets the form as its owner and no SetParent call follows, yet its bar window must
    // turn up as a child of that form.
    auto* main = new TQzMainMenu(Form);
    main->SetName("MainMenu2");
    EXPECT_EQ(main->BarWindow()->Name(), "MainMenu2_Window");
    EXPECT_EQ(main->BarWindow()->Parent(), Form);
    EXPECT_EQ(main->BarWindow()->Align(), alTop);
}

TEST_F(MenuComponentsTest, ABarTakesTheHeightOfItsItems) {
    auto* main = new TQzMainMenu(Form);
    NewItem(Form, "&File", main->Items());
    Settle();
    // The height with a single item is the baseline for the wrapped bar below.
    const int oneRow = main->BarWindow()->Height();
    EXPECT_GT(oneRow, 10);
    // With 31 items on a 500 pixel wide form about 16 pixels are left for each, too few for a
    // caption such as "Menu 29", so one row cannot hold them.
    for (int i = 0; i < 30; ++i) NewItem(Form, "Menu " + std::to_string(i), main->Items());
    Settle();
    EXPECT_GT(main->BarWindow()->Height(), oneRow);  // the items wrap into rows
    EXPECT_EQ(main->BarWindow()->Height(), main->Items()->Grid().ContentHeight);
}

TEST_F(MenuComponentsTest, APanelMenuAlignedLeftWithAHorizontalMenuKeepsOneRow) {
    auto* panel = new TQzPanelMenu(Form);
    panel->SetParent(Form);
    // A width of 80 leaves under 7 pixels for each of the twelve entries. If the panel kept this
    // width, the row would have to wrap.
    panel->SetBounds(0, 0, 80, 300);
    for (int i = 0; i < 12; ++i) NewItem(Form, "Entry " + std::to_string(i), panel->Items());
    // Aligning the panel moves the component but does not turn its items, so the grid stays
    // horizontal and the panel widens to the content instead.
    panel->SetAlign(alLeft);
    Settle();
    TQzMenuItem* root = panel->Items();
    EXPECT_TRUE(root->Grid().Horizontal);
    // Item 0 is the reference row, so the loop starts at 1.
    for (int i = 1; i < root->Count(); ++i)
        EXPECT_EQ(root->Items(i)->Layout().ItemRect.Top, root->Items(0)->Layout().ItemRect.Top) << i;
    EXPECT_EQ(panel->Width(), root->Grid().ContentWidth);

    panel->SetMenuAlign(alLeft);  // the items turn with the panel
    Settle();
    EXPECT_EQ(panel->AlignMenu(), almLeft);
    EXPECT_FALSE(root->Grid().Horizontal);
    EXPECT_GT(root->Items(1)->Layout().ItemRect.Top, root->Items(0)->Layout().ItemRect.Top);
    SaveScreenPart("menu_panel.png", TRect{0, 0, 200, 300});
}

TEST_F(MenuComponentsTest, AnyEngineFreedInMenuModeEndsIt) {
    // Kind 0 is a popup, 1 a panel menu and 2 a main menu. They share no creation code here, but
    // the check after the switch is the same.
    for (int kind = 0; kind < 3; ++kind) {
        TComponent* component = nullptr;
        TQzCustomMenu* engine = nullptr;
        if (kind == 0) {
            auto* popup = new TQzPopupMenu(Form);
            popup->SetAnimated(false);
            NewItem(Form, "Item", popup->Items());
            // A popup has no bar on the form to open from, so the test gives its root an empty
            // rectangle at (50, 50) as the place.
            popup->Items()->Layout().ItemRect = TRect{50, 50, 50, 50};
            component = popup;
            engine = popup->Engine();
        } else if (kind == 1) {
            auto* panel = new TQzPanelMenu(Form);
            panel->SetParent(Form);
            panel->SetAnimated(false);
            NewItem(Form, "Item", panel->Items());
            component = panel;
            engine = panel->Engine();
        } else {
            auto* main = new TQzMainMenu(Form);
            main->SetAnimated(false);
            NewItem(Form, "Item", main->Items());
            component = main;
            engine = main->Engine();
        }
        Settle();
        OpenBar(engine, kind == 0 ? -1 : 0);
        ASSERT_EQ(MenuState().ActiveMenu, engine) << kind;
        // Set by hand so that the deletion has two pointers into the menu to clear; otherwise the
        // CurrentLevel check could pass because it was null from the start.
        MenuState().CurrentLevel = engine->Root();
        // The engine pointer is not used again after this line; the checks read MenuState instead.
        delete component;
        EXPECT_EQ(MenuState().ActiveMenu, nullptr) << kind;
        EXPECT_EQ(MenuState().CurrentLevel, nullptr) << kind;
        // No expectation follows, because the test is that the key press gets through without
        // touching the freed engine.
        Press(VK_DOWN);  // the hooks find no menu to act on
    }
}

TEST_F(MenuComponentsTest, ARootSettingStylesEverySubmenuThatNamesNone) {
    // The colours live in the package's named sets. The references made below carry a name, and
    // the colour is found through it.
    FDisplayPackage->SetsColor().Add("Red")->SetColor(clRed);
    FDisplayPackage->SetsColor().Add("Blue")->SetColor(clBlue);
    auto* popup = new TQzPopupMenu(Form);
    // The grids nest as root, sub, own, with Leaf there so that own has a submenu to style.
    TQzMenuItem* sub = NewItem(Form, "Sub", popup->Items());
    TQzMenuItem* own = NewItem(Form, "Own", sub);
    NewItem(Form, "Leaf", own);
    // With no name on any level the search ends at the library's default set.
    EXPECT_EQ(GridColText(sub)->GetColor(), FindDefaultSetColor("Dft_ColText")->GetColor());
    TQzSetColor red(nullptr, false);
    red.SetName("Red");
    popup->Texts()->SetSetColText(&red);
    EXPECT_EQ(GridColText(sub)->GetColor(), clRed);
    EXPECT_EQ(GridColText(own)->GetColor(), clRed);
    TQzSetColor blue(nullptr, false);
    blue.SetName("Blue");
    // The nearest grid that names a colour wins, so own turns blue while sub, one level up, still
    // takes red from the root.
    own->SubMenu()->Texts()->SetSetColText(&blue);
    EXPECT_EQ(GridColText(own)->GetColor(), clBlue);
    EXPECT_EQ(GridColText(sub)->GetColor(), clRed);
    // Separators are grooves until a colour is named somewhere above.
    EXPECT_EQ(GridSeparatorColor(own), nullptr);
    // Set on the root, two levels above own, so the colour has to travel down through sub.
    popup->Separators()->SetSetColor(&blue);
    EXPECT_EQ(GridSeparatorColor(own)->GetColor(), clBlue);
    // Every grid names "<Default>" as its font; an empty name lets the font come from above.
    EXPECT_EQ(GridFont(own), own->SubMenu()->Texts()->SetFont());
    TQzSetFont none(nullptr, false);
    // With its own name gone, own looks one level up and stops at sub, which still names a font;
    // the root is not reached.
    own->SubMenu()->Texts()->SetSetFont(&none);
    EXPECT_EQ(GridFont(own), sub->SubMenu()->Texts()->SetFont());
}

TEST_F(MenuComponentsTest, ANamedSeparatorColourDrawsALineInsteadOfAGroove) {
    FDisplayPackage->SetsColor().Add("Green")->SetColor(RGB(0, 160, 0));
    auto* popup = new TQzPopupMenu(Form);
    popup->SetAnimated(false);
    NewItem(Form, "Above", popup->Items());
    NewItem(Form, "-", popup->Items());
    NewItem(Form, "Below", popup->Items());
    TQzMenuItem* root = popup->Items();
    // Opens the popup, reads one pixel of its separator and closes it again, so that a second call
    // shows the popup painted with the settings of that moment.
    auto middleOfSeparator = [&] {
        root->Layout().ItemRect = TRect{50, 50, 50, 50};
        OpenBar(popup->Engine(), -1);
        Settle();
        // Index 1 is the item whose caption is "-", which makes it the separator.
        const TRect r = ShiftedItemRect(root, 1);
        const TPoint p =
            root->Grid().GridWindow->ClientToScreen(TPoint{(r.Left + r.Right) / 2, r.Top + r.Height() / 2});
        // The row just above the middle holds the upper line of the groove, and the coloured line
        // later covers the same row. The mask drops the high byte so that the value compares with
        // a plain RGB colour.
        const COLORREF top = Display->GetScreenPixel(p.X, p.Y - 1) & 0xFFFFFF;
        CloseMenu(popup->Engine(), false);
        Settle();
        return top;
    };
    // ColorToRGB resolves a system colour to its actual RGB value, which is what a screen pixel
    // holds.
    EXPECT_EQ(middleOfSeparator(), ColorToRGB(FindDefaultSetColor("Dft_3DShadow")->GetColor()));
    TQzSetColor green(nullptr, false);
    green.SetName("Green");
    popup->Separators()->SetSetColor(&green);
    EXPECT_EQ(middleOfSeparator(), RGB(0, 160, 0));
}

TEST_F(MenuComponentsTest, ARightClickShowsThePopupAndAClickOutsideClosesIt) {
    auto* popup = new TQzPopupMenu(Form);
    popup->SetAnimated(false);
    NewItem(Form, "&Copy", popup->Items());
    bool shown = false;
    // The click is made while the popup is being shown, so it is already waiting when the popup's
    // loop starts. Made after the right click returned, it would come too late to end that loop.
    popup->OnPopup = [&](TObject*) {
        shown = true;
        Display->Click(450, 280);  // the popup's own loop takes it
    };
    Form->SetPopupMenu(popup);
    Display->Click(200, 150, rmbRight);
    Settle();
    // Proves that the popup did open; without this the checks below would also hold for a popup
    // that never appeared.
    EXPECT_TRUE(shown);
    EXPECT_EQ(MenuState().ActiveMenu, nullptr);
    EXPECT_EQ(popup->Items()->Grid().GridWindow, nullptr);
    // A click that landed on the item would have logged "click &Copy".
    EXPECT_TRUE(MenuLog().empty());
}

TEST_F(MenuComponentsTest, ApplySkinCopiesTheApplicationsPopupLookIntoTheRoot) {
    auto* popup = new TQzPopupMenu(Form);
    popup->ApplySkin();  // without an application nothing changes
    EXPECT_EQ(popup->Texts()->SetColText()->Name(), "");
    // Placed at x = 600, clear of the test's own form, which ends at 500.
    TForm* appForm = NewForm(600, 0, 100, 100);
    // The object is never handed to the popup; creating it is enough for ApplySkin to find it.
    auto* application = new TQzCApplication(appForm);
    // Neither "Red" nor "Paper" is added to the package in this test, since the names are compared
    // and not the looks behind them.
    TQzSetColor red(nullptr, false);
    red.SetName("Red");
    TQzSetBackGround paper(nullptr, false);
    paper.SetName("Paper");
    application->CfgPopupMenus()->SetSetColText(&red);
    application->CfgPopupMenus()->SetSetBackGround(&paper);
    popup->ApplySkin();
    EXPECT_EQ(popup->Texts()->SetColText()->Name(), "Red");
    EXPECT_EQ(popup->SetBackGround()->Name(), "Paper");
    // Goes before TearDown deletes appForm, on which it was built.
    delete application;
}

// An 800 by 600 MDI frame whose Window item is the windows list. That item starts with Cascade at
// index 0; once children exist, a separator stands at 1 and the window entries begin at 2.
class MenuWindowsListTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Frame = NewForm(0, 0, 800, 600);
        Frame->SetFormStyle(fsMDIForm);
        Frame->Show();
        Main = new TQzMainMenu(Frame);
        Main->SetAnimated(false);
        NewItem(Frame, "&File", Main->Items());
        List = NewItem(Frame, "&Window", Main->Items());
        NewItem(Frame, "&Cascade", List);
        Main->SetWindowsList(List);
        Settle();
    }
    // Shows an MDI child and lets the list take it in before returning. The child goes into Forms
    // after the frame, and TearDown deletes in reverse, so children go before their frame. A test
    // that deletes a child itself must also erase it from Forms.
    TForm* NewChild(const String& caption) {
        TForm* child = CreateNewForm<TForm>(Application);
        Forms.push_back(child);
        child->SetFormStyle(fsMDIChild);
        child->SetCaption(caption);
        child->SetBounds(10, 10, 200, 150);
        child->Show();
        Settle();
        return child;
    }
    // Filters by WindowEntry, which leaves out Cascade, the separator and the overflow item.
    std::vector<String> Entries(TQzMenuItem* parent) {
        std::vector<String> captions;
        for (int i = 0; i < parent->Count(); ++i)
            if (parent->Items(i)->WindowEntry()) captions.push_back(parent->Items(i)->Caption());
        return captions;
    }
    // Returns null while the windows still fit into the list itself.
    TQzMenuItem* Overflow() {
        for (int i = 0; i < List->Count(); ++i)
            if (List->Items(i)->IsWindowsOverflow()) return List->Items(i);
        return nullptr;
    }
    TForm* Frame = nullptr;
    TQzMainMenu* Main = nullptr;
    TQzMenuItem* List = nullptr;
};

TEST_F(MenuWindowsListTest, EntriesAreNumberedCheckedAndRenumbered) {
    TForm* a = NewChild("Alpha");
    NewChild("Beta");
    TForm* c = NewChild("Gamma");
    EXPECT_EQ(List->Items(1)->Caption(), "-");
    EXPECT_EQ(Entries(List), (std::vector<String>{"&1 Alpha", "&2 Beta", "&3 Gamma"}));
    // Gamma, at index 4, was shown last and is therefore the active child.
    EXPECT_TRUE(List->Items(4)->Checked());
    EXPECT_FALSE(List->Items(2)->Checked());
    // Clicking an entry activates its window.
    List->Items(2)->Click();
    Settle();
    EXPECT_EQ(Frame->ActiveMDIChild(), a);
    EXPECT_TRUE(List->Items(2)->Checked());
    delete a;
    // Without this TearDown would delete the child a second time.
    Forms.erase(std::find(Forms.begin(), Forms.end(), a));
    Settle();
    EXPECT_EQ(Entries(List), (std::vector<String>{"&1 Beta", "&2 Gamma"}));
    // Refreshing before the list opens keeps each prefix with the current title.
    c->SetCaption("Gamma (changed)");
    RefreshWindowEntries(List);
    EXPECT_EQ(Entries(List), (std::vector<String>{"&1 Beta", "&2 Gamma (changed)"}));
}

TEST_F(MenuWindowsListTest, TheSixteenthWindowIsPromotedFromTheOverflowSubmenu) {
    // One window more than the fifteen places of the list, and the last one shown is the active
    // one.
    for (int i = 1; i <= 16; ++i) NewChild("Doc" + std::to_string(i));
    TQzMenuItem* overflow = Overflow();
    ASSERT_NE(overflow, nullptr);
    EXPECT_TRUE(overflow->SubMenu()->Scroll());
    const std::vector<String> top = Entries(List);
    // Asserted rather than expected, because front and back need a list that is not empty.
    ASSERT_EQ(top.size(), 15u);
    EXPECT_EQ(top.front(), "&1 Doc1");
    EXPECT_EQ(top.back(), "&E Doc16");  // promoted into the last place, checked
    // The promoted entry stands directly before the overflow item.
    EXPECT_TRUE(List->Items(List->IndexOf(overflow) - 1)->Checked());
    EXPECT_EQ(Entries(overflow), (std::vector<String>{"Doc15"}));  // demoted without its prefix
}

TEST_F(MenuWindowsListTest, AMaximizedChildShowsTheMdiButtonsOnTheBar) {
    TForm* child = NewChild("Doc");
    child->SetWindowState(wsMaximized);
    Settle();
    // A reference, so the checks after the click see the state as it is then and not a copy from
    // before it.
    TQzMenuGridState& s = Main->Items()->Grid();
    EXPECT_TRUE(s.MdiMaximized);
    ASSERT_NE(s.ButtonsInfo, nullptr);
    EXPECT_TRUE(s.ButtonsInfo->HasMdi);
    SaveScreenPart("menu_mdi_bar.png", TRect{400, 0, 800, 60});
    // Releasing the mouse over the restore button restores the child.
    const TRect restore = s.ButtonsInfo->Rects[mpbRestore];
    const TPoint p = Main->BarWindow()->ClientToScreen(
        TPoint{(restore.Left + restore.Right) / 2, (restore.Top + restore.Bottom) / 2});
    ClickAt(p);
    EXPECT_EQ(child->WindowState(), wsNormal);
    EXPECT_FALSE(s.MdiMaximized);
}

}  // namespace
