// The keys of MdiSample's children: Ctrl+F4 closes the active one, as its
// close button would; Escape after a menu entry without a list leaves the
// children alone.
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_grid.h"
#include "lib/controls/menu_hooks.h"
#include "lib/controls/menu_item.h"
#include "mdi_sample_fixture.h"
#include "platform/rtl/keys.h"
#include "platform/windows/windows.h"

namespace {

void PressWithCtrl(TDriver& driver, Word key) {
    THeadlessBackend& display = driver.Display();
    display.KeyDown(VK_CONTROL);
    display.KeyDown(key);
    display.KeyUp(key);
    display.KeyUp(VK_CONTROL);
    // Through the program's message loop, which gives the frame its keys first.
    Application->ProcessMessages();
    TDriver::Settle();
}

// A click on an entry of the main menu's bar, where it is drawn.
void ClickBarEntry(TDriver& driver, TQzMenuItem& entry) {
    TQzMenuItem* bar = entry.ParentItem();
    ASSERT_NE(bar, nullptr);
    TWinControl* grid = bar->Grid().GridWindow;
    ASSERT_NE(grid, nullptr);
    const TRect place = ShiftedItemRect(bar, bar->IndexOf(&entry));
    const TPoint centre = grid->ClientToScreen(TPoint{(place.Left + place.Right) / 2, (place.Top + place.Bottom) / 2});
    driver.Display().Click(centre.X, centre.Y, rmbLeft);
    TDriver::Settle();
}

}  // namespace

// Ctrl+F4 closes the active child, with its close question: a child that
// refuses stays; one that agrees goes, and the one below becomes active.
TEST_F(MdiSampleTest, CtrlF4ClosesTheActiveChildAfterItsCloseQuestion) {
    Main->miCustomersClick(nullptr);
    Main->miSuppliersClick(nullptr);
    TDriver::Settle();
    ASSERT_NE(Main->Form3, nullptr);
    TCustomForm* customers = Main->Form2;
    ASSERT_EQ(Main->ActiveMDIChild(), Main->Form3);

    bool refuse = true;
    int asked = 0;
    Main->Form3->OnCloseQuery = [&](TObject*, bool& canClose) {
        ++asked;
        canClose = !refuse;
    };
    PressWithCtrl(*Driver, VK_F4);
    EXPECT_EQ(asked, 1);
    ASSERT_NE(Main->Form3, nullptr) << "a child that refuses to close stays";

    refuse = false;
    PressWithCtrl(*Driver, VK_F4);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Main->Form3, nullptr);
    EXPECT_EQ(Main->ActiveMDIChild(), customers);
}

// "Option 2" to "Option 4" open no list: Escape after a click on one of
// them takes the menu's highlight away and closes no child.
TEST_F(MdiSampleTest, EscapeAfterAnEntryWithoutAListClosesNoChild) {
    Main->miCustomersClick(nullptr);
    TDriver::Settle();
    ASSERT_NE(Main->Form2, nullptr);
    TQzMenuItem* bar = Main->QzMainMenu1->Items();
    for (const char* name : {"Option2", "Option3", "Option4"}) {
        SCOPED_TRACE(name);
        auto* entry = dynamic_cast<TQzMenuItem*>(Main->FindComponent(name));
        ASSERT_NE(entry, nullptr);
        ClickBarEntry(*Driver, *entry);
        Driver->Press(VK_ESCAPE);
        TDriver::Settle();
        ASSERT_NE(Main->Form2, nullptr) << "Escape closed the child";
        EXPECT_EQ(Main->ActiveMDIChild(), Main->Form2);
        EXPECT_FALSE(IsMenuActive());
        EXPECT_LT(bar->Grid().HotIndex, 0) << "the entry stays highlighted";
    }
}
