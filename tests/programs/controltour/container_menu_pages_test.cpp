// The popup menu and outlook bar pages: the chosen placement is kept for the
// drop-down, items toggle their check, and a label presses its option button.
#include <set>

#include "container_page_fixture.h"
#include "lib/bars/outlook_bar.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/label.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/groups/image_groups.h"
#include "programs/controltour/pages/wd_outlook_bar2.h"
#include "programs/controltour/pages/wd_popup_menu1.h"

namespace {

TEST_F(ContainerPageTest, ThePopupPlacementIsTheChosenOneAndItemsToggle) {
    auto& page = OpenPage<TFrPopupMenu1>();
    EXPECT_EQ(page.Placement(), eclBottomLeft);
    EXPECT_EQ(page.CBAlignPMenu->Value().AsInteger(), eclBottomLeft);
    ChooseNumber("FrPopupMenu1/CBAlignPMenu", eclTopRight);
    EXPECT_EQ(page.Placement(), eclTopRight);

    TQzMenuItem* item = page.PopupMenu1->Items()->Items(1);
    item->Click();
    EXPECT_TRUE(item->Checked());
    EXPECT_FALSE(page.PopupMenu1->Items()->Items(0)->Checked());
    item->Click();
    EXPECT_FALSE(item->Checked());
}

TEST_F(ContainerPageTest, ALabelPressesTheOptionButtonOfItsNumber) {
    auto& page = OpenPage<TFrOutLookBar2>();
    auto& fifth = Driver->Find<TQzSpeedButton>("FrOutLookBar2/QzSpeedButton5");
    auto& second = Driver->Find<TQzSpeedButton>("FrOutLookBar2/QzSpeedButton2");
    Driver->Click("FrOutLookBar2/QzLabel6");
    EXPECT_TRUE(fifth.Down());
    Driver->Click("FrOutLookBar2/QzLabel3");
    EXPECT_TRUE(second.Down());
    EXPECT_FALSE(fifth.Down()) << "the options are one group";
    // A tag no button carries presses nothing.
    auto& label = Driver->Find<TQzLabel>("FrOutLookBar2/QzLabel8");
    label.SetTag(99);
    Driver->Click("FrOutLookBar2/QzLabel8");
    EXPECT_TRUE(second.Down());
    EXPECT_EQ(page.OutLookBar1->PageCount(), 3);
}

// Every option shows a picture of its own, the same on the bar and beside its label.
TEST_F(ContainerPageTest, EveryOptionButtonShowsItsPicture) {
    OpenPage<TFrOutLookBar2>();
    std::set<Integer> pictures;
    for (int number = 1; number <= 7; ++number) {
        const String n = std::to_string(number);
        auto& onBar = Driver->Find<TQzSpeedButton>("FrOutLookBar2/SBOption" + n);
        auto& tagged = Driver->Find<TQzSpeedButton>("FrOutLookBar2/QzSpeedButton" + n);
        EXPECT_TRUE(onBar.Image()->Visible()) << number;
        EXPECT_EQ(onBar.Image()->Image()->PkgName(), "FixImages") << number;
        EXPECT_GE(onBar.Image()->Image()->Id(), 0) << number;
        EXPECT_EQ(tagged.Image()->Image()->Id(), onBar.Image()->Image()->Id()) << number;
        pictures.insert(onBar.Image()->Image()->Id());
    }
    EXPECT_EQ(pictures.size(), 7u);
}

}  // namespace
