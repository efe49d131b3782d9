// The scroll-box pages and the second page-control page: the options reach
// the boxes, and the embedded forms come and go as the page says.
#include "container_page_fixture.h"
#include "lib/controls/check_box.h"
#include "lib/controls/speed_button.h"
#include "lib/groups/shape_groups.h"
#include "lib/panels/page_control.h"
#include "lib/panels/scroll_bar_settings.h"
#include "lib/panels/scroll_box.h"
#include "lib/panels/tab_items.h"
#include "programs/controltour/pages/wd_page_control2.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/windows/windows.h"
#include "programs/controltour/pages/wd_scroll_box1.h"

namespace {

TEST_F(ContainerPageTest, ScrollBoxOptionsReachBothBoxes) {
    auto& page = OpenPage<TFrScrollBox1>();
    Driver->Click("FrScrollBox1/CBShadow");
    EXPECT_TRUE(page.QzScrollBox1->Shadow());
    EXPECT_TRUE(page.QzScrollBox2->Shadow());
    // On this page the border choice ends up in the outer bevel of the boxes, so that is the
    // property to check.
    ChooseNumber("FrScrollBox1/CBBorderStyle", besSingle);
    EXPECT_EQ(page.QzScrollBox1->BevelOuter(), besSingle);
    EXPECT_EQ(page.QzScrollBox2->BevelOuter(), besSingle);
}

// A scrolled box looks as it does painted anew: where a panel was before
// the scroll, none of its border stays behind.
TEST_F(ContainerPageTest, AScrolledBoxLeavesNoTraceOfWhereItsPanelsWere) {
    auto& page = OpenPage<TFrScrollBox1>();
    TQzScrollBox& box = *page.QzScrollBox1;
    // The horizontal bar comes first, then the vertical one. The second round starts with the box
    // already moved 8 across.
    for (const bool vertical : {false, true}) {
        box.Bar(vertical)->SetPosition(box.Bar(vertical)->Position() + 8);
        TDriver::Settle();
        // This picture must be taken before the forced repaint, which would wipe out the very
        // traces the test looks for.
        const std::unique_ptr<TBitmap> scrolled = Driver->Capture("FrScrollBox1/QzScrollBox1");
        // Without a rectangle or region the whole box is marked for painting, background and child
        // windows included. The call only marks it; the painting happens while the driver settles.
        RedrawWindow(box.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        TDriver::Settle();
        const std::unique_ptr<TBitmap> painted = Driver->Capture("FrScrollBox1/QzScrollBox1");
        // Counts the pixels that differ, each comparison adding 0 or 1: a border line of 100
        // pixels left behind would give 100.
        int stale = 0;
        for (int y = 0; y < painted->Height(); ++y)
            for (int x = 0; x < painted->Width(); ++x)
                stale += scrolled->Canvas()->Pixels(x, y) != painted->Canvas()->Pixels(x, y);
        EXPECT_EQ(stale, 0) << (vertical ? "down" : "across");
    }
}

TEST_F(ContainerPageTest, TheFormButtonSwapsTheBoxesAndEmbedsTheExampleOnlyWhileShown) {
    auto& page = OpenPage<TFrScrollBox1>();
    // The button's shape tells the state: shaOk while the example is hidden, shaCancel while it is
    // shown.
    ASSERT_EQ(page.SBFormE->Shape()->Shape(), shaOk);
    Driver->Click("FrScrollBox1/SBFormE");
    EXPECT_FALSE(page.QzScrollBox1->Visible());
    EXPECT_TRUE(page.QzScrollBox2->Visible());
    EXPECT_EQ(page.SBFormE->Shape()->Shape(), shaCancel);
    ASSERT_NE(As<TFrExample1>(page.Example()), nullptr);
    EXPECT_EQ(page.QzScrollBox2->HostedForm(), page.Example());

    // The second click must take back everything the first one did, down to the box no longer
    // hosting a form.
    Driver->Click("FrScrollBox1/SBFormE");
    EXPECT_EQ(page.Example(), nullptr);
    EXPECT_EQ(page.QzScrollBox2->HostedForm(), nullptr);
    EXPECT_TRUE(page.QzScrollBox1->Visible());
    EXPECT_FALSE(page.QzScrollBox2->Visible());
    EXPECT_EQ(page.SBFormE->Shape()->Shape(), shaOk);

    // Closing the page with the example shown leaves nothing behind.
    Driver->Click("FrScrollBox1/SBFormE");
    // The example must be open at this point, or the final check would pass with nothing to close.
    ASSERT_NE(page.Example(), nullptr);
    // The driver works on the page's form, so it goes before the page does.
    Driver.reset();
    Page.reset();
    EXPECT_FALSE(FormExists("FrExample1"));
}

TEST_F(ContainerPageTest, TheBarStyleChoiceReachesTheHorizontalBar) {
    auto& page = OpenPage<TFrScrollBox2>();
    // Picks a style the bar doesn't have yet, 1 for a bar at 0 and 0 for any other, so the choice
    // is sure to change something.
    const Integer other = page.QzScrollBox1->HorzScrollBar()->Style() == 0 ? 1 : 0;
    // On this page the combo box named CBBorderStyle sets the style of the scroll bar.
    ChooseNumber("FrScrollBox2/CBBorderStyle", other);
    EXPECT_EQ(Integer(page.QzScrollBox1->HorzScrollBar()->Style()), other);
}

TEST_F(ContainerPageTest, EachTabEmbedsItsFormAfterClosingThePreviousOne) {
    auto& page = OpenPage<TFrPageControl2>();
    ASSERT_NE(As<TFrFE1>(page.Embedded()), nullptr) << "showing the page embeds the first tab's form";
    struct TCase {
        Integer Tab;
        TClass Form;
    };
    // The first tab is open at the start, so it comes last. Each case thus leaves one form for a
    // different one.
    const TCase cases[] = {
        {2, TFrFE3::StaticClass()}, {1, TFrFE2::StaticClass()}, {3, TFrFE4::StaticClass()}, {0, TFrFE1::StaticClass()}};
    for (const TCase& c : cases) {
        // The name is kept as a string because the form it belongs to should be gone after the
        // click.
        const String before = page.Embedded()->Name();
        const TRect tab = page.PC->GetTabRect(page.PC->Tabs()->Items(c.Tab));
        Driver->Click("FrPageControl2/PC", {(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2});
        EXPECT_EQ(page.PC->Value().AsInteger(), c.Tab);
        ASSERT_NE(page.Embedded(), nullptr) << c.Tab;
        EXPECT_EQ(page.Embedded()->ClassType(), c.Form) << c.Tab;
        EXPECT_EQ(page.SBox->HostedForm(), page.Embedded());
        EXPECT_FALSE(FormExists(before)) << before << " was closed before " << c.Tab;
    }
}

}  // namespace
