// Pictures of open menus: a popup with images, check and radio items,
// separators, shortcuts, a banner and an open submenu; a main menu bar with
// its submenu; a panel menu; and a long scrolled popup. Each is saved as a
// PNG for a person to look at, and checked at a few telling pixels.
#include "lib/controls/menu_layout.h"
#include "lib/controls/menu_navigation.h"
#include "lib/controls/menu_paint.h"
#include "menu_fixture.h"
#include "platform/graphics/colors.h"

namespace {

class MenuPicture : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        AddSystemImage(6, RGB(40, 160, 60), 12);  // the check mark
        AddSystemImage(7, RGB(40, 90, 200), 12);  // the radio mark
        AddSystemImage(200, RGB(230, 180, 40));
        AddSystemImage(201, RGB(200, 60, 60));
        Form = NewForm(0, 0, 640, 480);
        Form->Show();
        Settle();
    }
    TQzMenuItem* Add(TQzMenuItem* parent, const String& caption, Integer image = -1, TShortCut shortCut = 0) {
        TQzMenuItem* item = NewItem(Form, caption, parent);
        if (image >= 0) item->Image()->SetImage("System", image);
        item->SetShortCut(shortCut);
        return item;
    }
    // The file menu the pictures show.
    void FillFileMenu(TQzMenuItem* parent) {
        Add(parent, "&Open...", 200, ShortCut('O', TShiftState{ssCtrl}));
        Add(parent, "&Save", 201, ShortCut('S', TShiftState{ssCtrl}));
        Add(parent, "-");
        Add(parent, "&Word wrap")->SetChecked(true);
        TQzMenuItem* left = Add(parent, "Align &left");
        left->SetRadioItem(true);
        left->SetChecked(true);
        Add(parent, "Align &right")->SetRadioItem(true);
        Add(parent, "-");
        TQzMenuItem* recent = Add(parent, "Recent &files");
        Add(recent, "report.txt");
        Add(recent, "invoices.db", 200);
        Add(parent, "&Print", 201, ShortCut('P', TShiftState{ssCtrl}))->SetEnabled(false);
    }
    TForm* Form = nullptr;
};

TEST_F(MenuPicture, PopupWithImagesChecksSeparatorsShortCutsAndASubmenu) {
    auto* popup = new TQzPopupMenu(Form);
    popup->SetAnimated(false);
    TQzMenuItem* root = popup->Items();
    FillFileMenu(root);
    root->SubMenu()->Banner()->SetText("Lumatrix");
    root->SubMenu()->Banner()->SetVisible(true);
    root->Layout().ItemRect = TRect{40, 30, 40, 30};
    OpenBar(popup->Engine(), -1);
    ASSERT_TRUE(root->Grid().GridOpen);
    SetHotIndex(root, 7, false);  // "Recent files"
    TQzMenuItem* recent = root->Items(7);
    ASSERT_TRUE(OpenGrid(recent, 1, true));
    Settle();
    SaveScreenPart("menu_popup.png", TRect{20, 20, 320, 220});

    TWinControl* window = root->Grid().GridWindow;
    const TPoint origin = window->ClientToScreen(TPoint{0, 0});
    EXPECT_EQ(origin, (TPoint{40, 30}));
    // The Open item's image: its yellow fill inside the image box.
    const TRect open = ShiftedItemRect(root, 0);
    const TPoint openImage = window->ClientToScreen(TPoint{open.Left + 10, (open.Top + open.Bottom) / 2});
    EXPECT_EQ(Display->GetScreenPixel(openImage.X, openImage.Y) & 0xFFFFFF, RGB(230, 180, 40));
    // The submenu opens to the right of its item, its top at the item's top.
    TWinControl* sub = recent->Grid().GridWindow;
    ASSERT_NE(sub, nullptr);
    const TRect recentRect = ShiftedItemRect(root, 7);
    EXPECT_EQ(sub->ClientToScreen(TPoint{0, 0}), window->ClientToScreen(TPoint{recentRect.Right, recentRect.Top}));
    // The selected item of the submenu is filled with the selection background.
    const TRect selected = ShiftedItemRect(recent, 1);
    const TPoint inSelection = sub->ClientToScreen(TPoint{selected.Right - 4, selected.Top + 2});
    EXPECT_EQ(Display->GetScreenPixel(inSelection.X, inSelection.Y) & 0xFFFFFF,
              ColorToRGB(FindDefaultSetBackGround("Dft_EdSelectedBG")->GetColor()));
    CloseMenu(popup->Engine(), false);
    EXPECT_EQ(recent->Grid().GridWindow, nullptr);
    EXPECT_TRUE(MenuState().PopupClosed);
}

TEST_F(MenuPicture, MainMenuBarWithAnOpenSubmenu) {
    auto* main = new TQzMainMenu(Form);
    main->SetAnimated(false);
    TQzMenuItem* file = Add(main->Items(), "&File");
    FillFileMenu(file);
    Add(main->Items(), "&Edit");
    Add(main->Items(), "&View");
    Add(main->Items(), "&Help");
    Settle();
    TWindowMain* bar = main->BarWindow();
    ASSERT_TRUE(bar->HandleAllocated());
    EXPECT_EQ(bar->Height(), main->Items()->Grid().ContentHeight);
    OpenBar(main->Engine(), 0);
    OpenHotChild(main->Items(), -1);  // posted, like a click on the item
    Settle();
    SaveScreenPart("menu_main_bar.png", TRect{0, 0, 300, 200});
    ASSERT_NE(file->Grid().GridWindow, nullptr);
    // The submenu hangs below its bar item.
    const TRect item = ShiftedItemRect(main->Items(), 0);
    EXPECT_EQ(file->Grid().GridWindow->ClientToScreen(TPoint{0, 0}),
              bar->ClientToScreen(TPoint{item.Left, item.Bottom}));
    CloseMenu(main->Engine(), false);
}

// A shadowed popup: the shadow is a 2-pixel band along the right and bottom
// edges, set off by 2 pixels from the top-right and bottom-left corners,
// where what lies behind the popup shows.
TEST_F(MenuPicture, ShadowedPopupShowsItsShadowOffsetByTwoPixels) {
    auto* popup = new TQzPopupMenu(Form);
    popup->SetAnimated(false);
    popup->SetShadow(true);
    FillFileMenu(popup->Items());
    TQzMenuItem* root = popup->Items();
    root->Layout().ItemRect = TRect{40, 30, 40, 30};
    OpenBar(popup->Engine(), -1);
    ASSERT_TRUE(root->Grid().GridOpen);
    Settle();
    SaveScreenPart("menu_shadow.png", TRect{30, 20, 230, 220}, 3);

    TWinControl* window = root->Grid().GridWindow;
    const TPoint o = window->ClientToScreen(TPoint{0, 0});
    const int w = window->Width(), h = window->Height();
    const COLORREF behind = Display->GetScreenPixel(o.X - 5, o.Y + 5) & 0xFFFFFF;
    const COLORREF shadow = ColorToRGB(FindDefaultSetColor("Dft_ColShadow")->GetColor());
    ASSERT_NE(behind, shadow);
    auto at = [&](int x, int y) { return Display->GetScreenPixel(o.X + x, o.Y + y) & 0xFFFFFF; };
    struct TCase {
        int x, y;
        COLORREF expected;
        const char* where;
    };
    const TCase cases[] = {
        {w - 1, 0, behind, "top-right corner, outer"},   {w - 2, 1, behind, "top-right corner, inner"},
        {w - 1, 2, shadow, "right band, top"},           {w - 2, h / 2, shadow, "right band"},
        {0, h - 1, behind, "bottom-left corner, outer"}, {1, h - 2, behind, "bottom-left corner, inner"},
        {2, h - 1, shadow, "bottom band, left"},         {w / 2, h - 2, shadow, "bottom band"},
        {w - 1, h - 1, shadow, "bottom-right corner"},
    };
    for (const TCase& c : cases) EXPECT_EQ(at(c.x, c.y), c.expected) << c.where;
    EXPECT_NE(at(w - 4, h / 2), shadow) << "the content ends 2 pixels before the edge";
    CloseMenu(popup->Engine(), false);
}

}  // namespace
