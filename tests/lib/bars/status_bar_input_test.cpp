// A status bar under the mouse and the keyboard: panel clicks, the hot
// panel's hint, and accelerators of text panels.
#include <vector>

#include "lib/groups/control_text_groups.h"
#include "platform/windows/messages.h"
#include "status_bars_fixture.h"
#include "tests/support/driver.h"

namespace {

// Fixture whose bar writes the index of each clicked panel to FClicked, so that a test can check
// which panels fired, how often and in what order.
class StatusBarInput : public StatusBarsTest {
protected:
    TQzStatusBar* ClickableBar() {
        // Panel 0 covers x 0 to 100 and panel 1 starts at 102, after a spacing of 2, and runs on
        // to the right end. The tests aim at 50, 101 and 150 for the first panel, the spacing and
        // the second.
        TQzStatusBar* bar = NewBar(300, {{100}, {100}});
        bar->OnClickPanel = [this](TObject*, TQzStatusBarPanel* panel) { FClicked.push_back(panel->Index()); };
        return bar;
    }
    std::vector<Integer> FClicked;
};

TEST_F(StatusBarInput, AClickOnAPanelNamesIt) {
    TQzStatusBar* bar = ClickableBar();
    TDriver driver(*GetParentForm(bar));
    driver.Click("Form1/Bar1", TPoint{150, 10});
    EXPECT_EQ(FClicked, std::vector<Integer>{1});
    driver.Click("Form1/Bar1", TPoint{101, 10});  // between the panels
    EXPECT_EQ(FClicked, std::vector<Integer>{1});
}

TEST_F(StatusBarInput, AClickEndingOnAnotherPanelFiresNothing) {
    TQzStatusBar* bar = ClickableBar();
    TDriver driver(*GetParentForm(bar));
    // The press lands on panel 0 and the release on panel 1. A click needs both on the same panel.
    driver.Drag("Form1/Bar1", TPoint{50, 10}, TPoint{150, 10});
    EXPECT_TRUE(FClicked.empty());
}

TEST_F(StatusBarInput, TheHotPanelShowsItsHintElseTheBars) {
    TQzStatusBar* bar = ClickableBar();
    bar->SetHint("The bar");
    PanelOf(*bar, 1).SetHint("Panel two");
    MoveTo(bar, 150, 10);
    EXPECT_EQ(bar->HotPanel(), &PanelOf(*bar, 1));
    // The qualified call reads the hint stored in the base control, which changes with the hot
    // panel. Panel 0 has no hint of its own, so the text given to the bar comes back there.
    EXPECT_EQ(bar->TControl::Hint(), "Panel two");
    MoveTo(bar, 50, 10);
    EXPECT_EQ(bar->HotPanel(), &PanelOf(*bar, 0));
    EXPECT_EQ(bar->TControl::Hint(), "The bar");
}

TEST_F(StatusBarInput, AFreedPanelIsNoLongerHot) {
    TQzStatusBar* bar = ClickableBar();
    MoveTo(bar, 150, 10);
    ASSERT_EQ(bar->HotPanel(), &PanelOf(*bar, 1));
    // The mouse does not move after this, so the free itself must clear the hot panel. Otherwise
    // the bar would keep a pointer to a deleted object.
    delete &PanelOf(*bar, 1);
    EXPECT_EQ(bar->HotPanel(), nullptr);
}

TEST_F(StatusBarInput, EveryTextPanelWithTheAcceleratorIsClicked) {
    TQzStatusBar* bar = ClickableBar();
    bar->Texts()->SetShowAccelChar(true);
    PanelOf(*bar, 0).SetValue(String("&Save"));
    PanelOf(*bar, 1).SetValue(String("&Send"));
    // The lower-case key matches both captions. A result of 1 says the key was handled, and the
    // clicks come in panel order.
    EXPECT_EQ(bar->Perform(CM_DIALOGCHAR, 's', 0), 1);
    EXPECT_EQ(FClicked, (std::vector<Integer>{0, 1}));
    EXPECT_EQ(bar->Perform(CM_DIALOGCHAR, 'x', 0), 0);
    bar->SetEnabled(false);
    EXPECT_EQ(bar->Perform(CM_DIALOGCHAR, 's', 0), 0);
}

// In the form designer the border between two panels is dragged to set the
// left panel's width.
TEST_F(StatusBarInput, DraggingABorderInTheDesignerSetsTheWidth) {
    TQzStatusBar* bar = ClickableBar();
    bar->SetDesigning(true);
    bar->Relayout();
    ASSERT_EQ(PanelOf(*bar, 0).PanelRect().Right, 100);
    // The point is packed into the message parameter. A 1 claims the mouse for the bar at a
    // border, while 0 inside a panel leaves it to the designer.
    EXPECT_EQ(bar->Perform(CM_DESIGNHITTEST, 0, MAKELPARAM(101, 10)), 1);
    EXPECT_EQ(bar->Perform(CM_DESIGNHITTEST, 0, MAKELPARAM(50, 10)), 0);
    TDriver driver(*GetParentForm(bar));
    driver.Drag("Form1/Bar1", TPoint{101, 10}, TPoint{150, 10});
    // The border moves by 150 - 101 = 49 pixels, so the width goes from 100 to 149 and the next
    // panel starts 2 later, at 151. The next drag therefore grips the border at 150.
    EXPECT_EQ(PanelOf(*bar, 0).Width(), 149);
    EXPECT_EQ(PanelOf(*bar, 1).PanelRect().Left, 151);
    EXPECT_TRUE(FClicked.empty());
    // Never narrower than 2 pixels.
    driver.Drag("Form1/Bar1", TPoint{150, 10}, TPoint{-40, 10});
    EXPECT_EQ(PanelOf(*bar, 0).Width(), 2);
}

}  // namespace
