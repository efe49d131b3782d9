// The main menu and panel menu pages: the menu docks where the radio group
// says, its options check and uncheck when clicked on screen, and the
// look options reach the menu and every drop-down of it.
#include "container_page_fixture.h"
#include "lib/bars/radio_group.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_grid.h"
#include "lib/controls/menu_groups.h"
#include "lib/controls/menu_item.h"
#include "lib/lists/combo_box.h"
#include "programs/controltour/pages/wd_main_menu1.h"
#include "programs/controltour/pages/wd_panel_menu1.h"

namespace {

// Clicks radio items and menu items at the places where they are drawn, then reads the menu
// components to see what changed. ClickRadio works in the coordinates of the radio group, while
// ClickMenuItem goes through the screen, because a menu level is drawn in a grid window of its
// own. A drop-down has to be opened by clicking its group on the parent level before one of its
// own items can be clicked. Both helpers settle the message queue after the click, so the tests
// can check the result at once.
class MenuBarPageTest : public ContainerPageTest {
protected:
    void ClickRadio(const String& path, Integer index) {
        const TRect rect = Driver->Find<TQzRadioGroup>(path).ItemRect(index);
        Driver->Click(path, {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
        TDriver::Settle();
    }
    // Clicks item `index` of a menu level where it shows on screen.
    void ClickMenuItem(TQzMenuItem* level, Integer index) {
        // Settling before the rectangle is read lets a drop-down opened just before finish its
        // layout.
        TDriver::Settle();
        const TRect r = ShiftedItemRect(level, index);
        // The rectangle is relative to the level's grid window, so its centre is turned into
        // screen coordinates for the click on the display.
        const TPoint at =
            level->Grid().GridWindow->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        Driver->Display().Click(at.X, at.Y);
        TDriver::Settle();
    }
};

TEST_F(MenuBarPageTest, TheRadioGroupsDockTheMenuAndItsBanner) {
    auto& page = OpenPage<TFrMainMenu1>();
    struct TDockCase {
        Integer Item;
        TQzAlignMenu Menu;
        TAlign Bar;
        TQzAlignmentBanner Banner;
    };
    // Top comes last because the menu starts there: as the first case it would pass without
    // anything having moved. Each case sets both radio groups to the same item, so menu, bar and
    // banner should end on the same side.
    for (const TDockCase& c : {TDockCase{1, almLeft, alLeft, albLeft}, TDockCase{2, almBottom, alBottom, albBottom},
                               TDockCase{3, almRight, alRight, albRight}, TDockCase{0, almTop, alTop, albTop}}) {
        ClickRadio("FrMainMenu1/PanelOptions/RGAlignMainMenu", c.Item);
        ClickRadio("FrMainMenu1/PanelOptions/RGAlignBanner", c.Item);
        EXPECT_EQ(page.MainMenuEx->AlignMenu(), c.Menu) << c.Item;
        EXPECT_EQ(page.MainMenuEx->BarWindow()->Align(), c.Bar) << c.Item;
        EXPECT_EQ(page.MainMenuEx->Banner()->Alignment(), c.Banner) << c.Item;
    }
}

// The bar starts at the top, one line high: its banner reads along it, not
// turned beside it where its text would be cut.
TEST_F(MenuBarPageTest, TheBannerStartsAlongTheBar) {
    auto& page = OpenPage<TFrMainMenu1>();
    EXPECT_EQ(page.MainMenuEx->AlignMenu(), almTop);
    EXPECT_EQ(page.MainMenuEx->Banner()->Alignment(), albTop);
    EXPECT_EQ(page.RGAlignBanner->Value().AsInteger(), 0) << "the radio group says where the banner is";
}

TEST_F(MenuBarPageTest, AnOptionClickedInItsDropDownTogglesItsCheck) {
    auto& page = OpenPage<TFrMainMenu1>();
    TQzMenuItem* root = page.MainMenuEx->Items();
    TQzMenuItem* edit = root->Items(1);
    ClickMenuItem(root, 1);
    ASSERT_TRUE(edit->Grid().GridOpen) << "the click on the bar drops the group down";
    ClickMenuItem(edit, 2);
    // Item 2 of the second group is entry 6 in the page's flat list of options, so the two indexes
    // must be kept in step when options are added or moved.
    TQzMenuItem* option = page.Options()[6];
    EXPECT_TRUE(option->Checked());
    // A count of one shows that the click checked this option and no other.
    EXPECT_EQ(std::count_if(page.Options().begin(), page.Options().end(), [](auto* o) { return o->Checked(); }), 1);
    // The group is dropped down again before its item is clicked a second time.
    ClickMenuItem(root, 1);
    ClickMenuItem(edit, 2);
    EXPECT_FALSE(option->Checked());
}

TEST_F(MenuBarPageTest, TheLookOptionsReachTheMenuAndEveryDropDown) {
    auto& page = OpenPage<TFrMainMenu1>();
    TQzMenuItem* root = page.MainMenuEx->Items();
    Driver->Click("FrMainMenu1/PanelOptions/CBItemsLines");
    EXPECT_EQ(page.MainMenuEx->Lines()->Style(), pesSolid);
    Driver->Click("FrMainMenu1/PanelOptions/CBImageShadow");
    ChooseNumber("FrMainMenu1/PanelOptions/CBBorder", besSingle);
    // Index -1 stands for the submenu settings of the root level, which is the bar itself; 0 and
    // up are those of its groups.
    for (int i = -1; i < root->Count(); ++i) {
        TQzMenuSubMenu* menu = i < 0 ? root->SubMenu() : root->Items(i)->SubMenu();
        // With the image shadow on, the pictures have no selection border, while the border chosen
        // in CBBorder goes to the texts only.
        EXPECT_EQ(menu->Images()->SelBvStyle(), besNone) << i;
        EXPECT_TRUE(menu->Images()->SelShadow()) << i;
        EXPECT_EQ(menu->Texts()->SelBvStyle(), besSingle) << i;
    }
    // Without the shadow the pictures get bes3DTop and not the besSingle chosen for the texts. One
    // group is enough here, as the loop above covered every level.
    Driver->Click("FrMainMenu1/PanelOptions/CBImageShadow");
    EXPECT_EQ(root->Items(3)->SubMenu()->Images()->SelBvStyle(), bes3DTop);
    EXPECT_FALSE(root->Items(3)->SubMenu()->Images()->SelShadow());
    Driver->Click("FrMainMenu1/PanelOptions/CBItemsVisibles");
    EXPECT_FALSE(page.MainMenuEx->Texts()->Visible());
    Driver->Click("FrMainMenu1/PanelOptions/CBShadow");
    EXPECT_TRUE(page.MainMenuEx->Shadow());
}

TEST_F(MenuBarPageTest, ThePanelMenusDropTheirGroupsDownAcrossAndAlongside) {
    auto& page = OpenPage<TFrPanelMenu1>();
    TQzMenuItem* across = page.QzPanelMenu1->Items();
    TQzMenuItem* alongside = page.QzPanelMenu2->Items();
    // Equal tops mean that the first menu runs across; a greater top for the second item means
    // that the other menu runs downwards.
    EXPECT_EQ(across->Items(1)->Layout().ItemRect.Top, across->Items(0)->Layout().ItemRect.Top);
    EXPECT_GT(alongside->Items(1)->Layout().ItemRect.Top, alongside->Items(0)->Layout().ItemRect.Top);
    ClickMenuItem(alongside, 2);
    ASSERT_TRUE(alongside->Items(2)->Grid().GridOpen);
    int runs = 0;
    // Entry 25 of the page's options is item 1 of the third group in the second menu. The handler
    // counts through a reference, so the counter has to outlive the clicks.
    page.Options()[16 + 9]->OnClick = [&runs](TObject*) { ++runs; };
    ClickMenuItem(alongside->Items(2), 1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(alongside->Items(2)->Grid().GridOpen) << "choosing an option closes the drop-down";
}

}  // namespace
