// The tab strip: rows of a multi-line strip, the scroll buttons and scroll
// offset of a single-line strip, the strip's thickness and the page area on
// each side.
#include <memory>
#include <vector>

#include "lib/controls/page_scroll_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/panels/tab_rows.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "page_control_fixture.h"
#include "tests/support/driver.h"

namespace {

// The page control knows its scroll buttons as controls; they are the
// library's speed buttons.
TQzSB* ScrollButton(TControl* control) {
    // ASSERT_NE returns from a void function and so cannot stand in a helper that returns a value.
    // EXPECT_NE records the failure here, and the null still reaches the caller.
    auto* button = dynamic_cast<TQzSB*>(control);
    EXPECT_NE(button, nullptr);
    return button;
}

// Two pure functions are tested without a form. TabRowStarts fills rows greedily, then works back
// from the last row moving starts earlier, so that the last row is not left short. StretchTabRows
// then widens the tabs until a row is exactly as long as the strip.
TEST(TabRows, GreedyRowsAreBalancedFromTheEndAndStretched) {
    struct TCase {
        std::vector<int> lengths;
        int available;
        // Index of the first tab of a row, in ascending order; a row runs up to the next start or
        // to the end of the tabs.
        std::vector<int> starts;
        // Length of each tab after stretching, in tab order. The lengths within one row add up to
        // the available length.
        std::vector<int> stretched;
    };
    // A row's spare length is divided by its number of tabs. For 30 and 40 in 120 the spare 50
    // gives 25 each, so 55 and 65. For 45 and 20 the spare 55 gives 27 each, and the 1 left over
    // makes the last tab 48. A single tab of 200 shrinks to 120, because its spare length is
    // negative.
    const TCase cases[] = {
        // Everything fits: one row.
        {{30, 40}, 120, {0}, {55, 65}},
        // The greedy (10 10 10 10)(100) holds at most 5 div 2 = 2 tabs a row from the end.
        {{10, 10, 10, 10, 100}, 120, {0, 3}, {40, 40, 40, 15, 105}},
        // Three equal rows of two.
        {{50, 50, 50, 50, 50, 50}, 120, {0, 2, 4}, {60, 60, 60, 60, 60, 60}},
        // A row refilled from the end may start earlier than the greedy one.
        {{100, 10, 10, 10}, 120, {0, 2}, {105, 15, 60, 60}},
        // Balancing stops at the first row whose start it cannot move earlier.
        {{60, 60, 60, 60, 10, 10}, 120, {0, 2, 4}, {60, 60, 60, 60, 60, 60}},
        // A tab longer than the strip still gets a row of its own.
        {{200, 30}, 120, {0, 1}, {120, 120}},
        // The remainder of the division goes to the row's last tab.
        {{50, 50, 45, 20}, 120, {0, 2}, {60, 60, 72, 48}},
    };
    for (const TCase& c : cases) {
        // The computed starts, not the expected ones, go on to the stretching, so a wrong row
        // split usually shows up in both checks. The printed lengths tell which case failed.
        const std::vector<int> starts = TabRowStarts(c.lengths, c.available);
        EXPECT_EQ(starts, c.starts) << ::testing::PrintToString(c.lengths);
        EXPECT_EQ(StretchTabRows(c.lengths, starts, c.available), c.stretched) << ::testing::PrintToString(c.lengths);
    }
}

// The strip begins 2 pixels in, which is the room the active tab grows into. Lengths 60, 80 and 70
// then give tabs at 2 to 62, 62 to 142 and 142 to 212, with no gap between them.
TEST_F(PageControlTest, FixedLengthTabsLieSideBySideAfterTheGrowth) {
    TQzPageControl* pages = NewPages({"a", "b", "c"});
    SetLength(pages, 0, 60);
    SetLength(pages, 1, 80);
    SetLength(pages, 2, 70);
    EXPECT_EQ(Tab(pages, 0)->TabRect().Left, 2);
    EXPECT_EQ(Tab(pages, 0)->TabRect().Width(), 60);
    EXPECT_EQ(Tab(pages, 1)->TabRect().Left, 62);
    EXPECT_EQ(Tab(pages, 2)->TabRect().Right, 212);
    // The scroll buttons exist only while the tabs do not fit; otherwise the getter returns null,
    // so callers have to check for it.
    EXPECT_EQ(pages->ScrollBackButton(), nullptr) << "everything fits";
    EXPECT_EQ(pages->PageRect().Top, Tab(pages, 0)->TabRect().Bottom);
}

// The tabs end at 212 in a client 150 wide, so scrolling is needed. A step forward moves the next
// tab to the strip's start at 2, but not beyond the point where the last tab ends 2 pixels before
// the back button.
TEST_F(PageControlTest, SingleLineStripScrollsByWholeTabsUntilTheLastOneShows) {
    TQzPageControl* pages = NewPages({"a", "b", "c"}, 150, 120);
    SetLength(pages, 0, 60);
    SetLength(pages, 1, 80);
    SetLength(pages, 2, 70);
    Settle();
    // The pixel values below assume that the control has no frame that makes its client narrower
    // than its width of 150.
    ASSERT_EQ(pages->ClientWidth(), 150);
    TControl* back = pages->ScrollBackButton();
    TControl* forward = pages->ScrollForwardButton();
    ASSERT_NE(back, nullptr);
    ASSERT_NE(forward, nullptr);
    // Counted from the right edge: 150 less 2 puts the forward button at 134 to 148, and 1 pixel
    // of gap puts the back button at 119 to 133. The tabs may therefore reach 117.
    EXPECT_EQ(back->BoundsRect(), (TRect{119, 2, 133, 16}));
    EXPECT_EQ(forward->BoundsRect(), (TRect{134, 2, 148, 16}));

    // The driver finds controls by a path of names, so the two buttons need names before they can
    // be clicked.
    back->SetName("Back");
    forward->SetName("Forward");
    TDriver ui(*Form);
    ui.Click("Form1/Pages1/Forward");
    EXPECT_EQ(pages->GetTabRect(Tab(pages, 1)).Left, 2);
    // A full step would hide b as well and give offset -140. The limit is 117 less 212, which is
    // -95, so the strip stops there and b starts at -33, partly hidden.
    ui.Click("Form1/Pages1/Forward");
    EXPECT_EQ(pages->GetTabRect(Tab(pages, 2)).Right, 117) << "the last tab ends before the buttons";
    ui.Click("Form1/Pages1/Forward");
    EXPECT_EQ(pages->GetTabRect(Tab(pages, 2)).Right, 117) << "nothing further to scroll";
    // Going back does not undo the shortened step. It brings b, the tab cut off at the start, to
    // 2, which is offset -60, and the next step reaches 0.
    ui.Click("Form1/Pages1/Back");
    EXPECT_EQ(pages->GetTabRect(Tab(pages, 1)).Left, 2) << "the partly hidden tab comes to its start";
    ui.Click("Form1/Pages1/Back");
    EXPECT_EQ(pages->GetTabRect(Tab(pages, 0)).Left, 2);
    EXPECT_EQ(pages->ScrollOffset(), 0);
}

// A layout must not reset the scroll position, but it has to correct an offset that has become too
// large for the new width. The widths below run through keeping, reducing and dropping the offset.
TEST_F(PageControlTest, AScrolledStripKeepsItsOffsetThroughALayoutUntilEverythingFits) {
    TQzPageControl* pages = NewPages({"a", "b", "c"}, 150, 120);
    SetLength(pages, 0, 60);
    SetLength(pages, 1, 80);
    SetLength(pages, 2, 70);
    // Called directly, without a click and with no sender. The first tab is 60 long, so the offset
    // becomes -60; offsets are zero or negative.
    pages->ScrollTabsForward(nullptr);
    ASSERT_EQ(pages->ScrollOffset(), -60);
    pages->UpdateState();
    EXPECT_EQ(pages->ScrollOffset(), -60);
    // At 180 the back button starts at 149 and the tabs may reach 147. The last tab ends at 212
    // less 60, which is 152, so the offset is not yet too large and stays.
    pages->SetWidth(180);
    Settle();
    EXPECT_EQ(pages->ScrollOffset(), -60) << "the last tab still reaches under the buttons";
    // At 200 the back button starts at 169 and the limit is 167. Keeping -60 would leave a gap
    // after the last tab, so the offset becomes 167 less 212, which is -45.
    pages->SetWidth(200);
    Settle();
    EXPECT_EQ(pages->ScrollOffset(), -45) << "the strip scrolls back until the last tab ends before the buttons";
    EXPECT_EQ(pages->GetTabRect(Tab(pages, 2)).Right, pages->ScrollBackButton()->Left() - 2);
    // The tabs end at 212, well within 300, so the buttons go and the offset returns to 0. A
    // leftover offset could no longer be scrolled away by the user.
    pages->SetWidth(300);
    Settle();
    EXPECT_EQ(pages->ScrollOffset(), 0);
    EXPECT_EQ(pages->ScrollBackButton(), nullptr);
}

// GetTabRect includes the scroll offset and the growth of the active tab. The limits here are
// therefore the button's edge and 0, where a tab that is not active would be held to 117 and 2.
TEST_F(PageControlTest, SelectingAHiddenTabScrollsItIntoView) {
    TQzPageControl* pages = NewPages({"a", "b", "c"}, 150, 120);
    SetLength(pages, 0, 60);
    SetLength(pages, 1, 80);
    SetLength(pages, 2, 70);
    pages->SetValue(String("c"));
    const TRect active = pages->GetTabRect(Tab(pages, 2));
    EXPECT_LE(active.Right, pages->ScrollBackButton()->Left()) << "the grown active tab ends before the buttons";
    pages->SetValue(String("a"));
    EXPECT_EQ(pages->GetTabRect(Tab(pages, 0)).Left, 0) << "the grown active tab starts at the edge";
    EXPECT_EQ(pages->ScrollOffset(), 0);
}

// The buttons lie one after the other along the strip: side by side at the top and bottom, one
// above the other at the left and right. In both cases the forward button is the one nearer the
// end of the strip.
TEST_F(PageControlTest, ScrollButtonsSitInTheCornerOfEachSide) {
    struct TCase {
        TQzTabsPosition position;
        TRect back, forward;
        // Image Id of the back button; the forward button uses the next Id. The pair depends on
        // whether the strip runs across or down.
        Integer backImage;
    };
    // Client 150 x 120, 14 x 14 buttons, 2 pixels from the edges, 1 apart.
    const TCase cases[] = {
        {tapTop, {119, 2, 133, 16}, {134, 2, 148, 16}, 73},
        {tapBottom, {119, 104, 133, 118}, {134, 104, 148, 118}, 73},
        {tapLeft, {2, 89, 16, 103}, {2, 104, 16, 118}, 71},
        {tapRight, {134, 89, 148, 103}, {134, 104, 148, 118}, 71},
    };
    for (const TCase& c : cases) {
        TQzPageControl* pages = NewPages({"one", "two", "three", "four", "five", "six", "seven", "eight"}, 150, 120);
        // The rectangles are read straight after the change of side, so the setter itself has to
        // bring the layout up to date.
        pages->SetTabsPosition(c.position);
        ASSERT_NE(pages->ScrollBackButton(), nullptr) << c.position;
        EXPECT_EQ(pages->ScrollBackButton()->BoundsRect(), c.back) << c.position;
        EXPECT_EQ(pages->ScrollForwardButton()->BoundsRect(), c.forward) << c.position;
        EXPECT_EQ(ScrollButton(pages->ScrollBackButton())->Image()->Image()->Id(), c.backImage) << c.position;
        EXPECT_EQ(ScrollButton(pages->ScrollForwardButton())->Image()->Image()->Id(), c.backImage + 1) << c.position;
    }
}

// The page area shares an edge with the tabs on whichever side they lie. That edge is compared per
// side, and the size check then makes sure that the strip took some of the client without using it
// up.
TEST_F(PageControlTest, PageAreaIsWhatTheStripLeavesOnItsSide) {
    for (TQzTabsPosition position : {tapTop, tapBottom, tapLeft, tapRight}) {
        TQzPageControl* pages = NewPages({"a", "b"});
        pages->SetTabsPosition(position);
        const TRect tab = Tab(pages, 0)->TabRect();
        const TRect page = pages->PageRect();
        switch (position) {
            case tapTop: EXPECT_EQ(page.Top, tab.Bottom); break;
            case tapBottom: EXPECT_EQ(page.Bottom, tab.Top); break;
            case tapLeft: EXPECT_EQ(page.Left, tab.Right); break;
            case tapRight: EXPECT_EQ(page.Right, tab.Left); break;
        }
        const TRect client = pages->ClientRect();
        const int remaining = page.Width() * page.Height();
        EXPECT_LT(remaining, client.Width() * client.Height()) << position;
        EXPECT_GT(remaining, 0) << position;
    }
}

// With their texts hidden the tabs ask for little thickness of their own. Twelve of them in a
// height of 40 still need scroll buttons, and a strip thinner than the 14 pixel buttons would let
// these overlap the page.
TEST_F(PageControlTest, LeftStripIsAtLeastAsThickAsTheScrollButtons) {
    TQzPageControl* pages = NewPages({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, 200, 40);
    // Both changes are made inside one update, so the control need not be laid out with the tabs
    // on the left and their texts still shown.
    pages->BeginUpdate();
    pages->SetTabsPosition(tapLeft);
    pages->Texts()->SetVisible(false);
    pages->EndUpdate();
    pages->UpdateState();
    ASSERT_NE(pages->ScrollBackButton(), nullptr);
    for (Integer i = 0; i < pages->Tabs()->Count(); ++i) EXPECT_EQ(Tab(pages, i)->TabRect().Width(), 14) << i;
}

// The tabs still exist but are hidden, so the strip must have no thickness at all, not even that
// of an empty row. Switching off the whole strip afterwards must change nothing more.
TEST_F(PageControlTest, NoShownTabLeavesTheWholeClientToThePages) {
    TQzPageControl* pages = NewPages({"a", "b"});
    Tab(pages, 0)->SetVisible(false);
    Tab(pages, 1)->SetVisible(false);
    EXPECT_EQ(pages->PageRect(), pages->ClientRect());
    EXPECT_EQ(pages->ScrollBackButton(), nullptr);
    EXPECT_TRUE(pages->VisibleTabs().empty());
    pages->SetTabsVisible(false);
    EXPECT_EQ(pages->PageRect(), pages->ClientRect());
}

// The client of 124 less 2 pixels at either end leaves 120 for a row. RowStarts holds the first
// tab of each row from the outermost row to the one next to the page, so back() is the row that
// touches the page.
TEST_F(PageControlTest, MultiLineRowsFillTheStripAndTheActiveRowMovesNextToThePage) {
    TQzPageControl* pages = NewPages({"a", "b", "c", "d", "e"}, 124, 200);
    for (int i = 0; i < 4; ++i) SetLength(pages, i, 10);
    SetLength(pages, 4, 100);
    pages->SetMultiLine(true);
    // The single line's row stays next to the page; the new row comes outside it.
    ASSERT_EQ(pages->RowStarts().size(), 2u);
    EXPECT_EQ(pages->RowStarts().back(), Tab(pages, 0));
    // Selecting d moves its whole row inwards, and the row's first tab is d itself. The tabs stay
    // in their rows; only the order of the rows changes.
    pages->SetValue(String("d"));
    EXPECT_EQ(pages->RowStarts().back(), Tab(pages, 3));
    // Rows (a b c) and (d e), 120 long each; d's row is next to the page.
    const std::vector<int> lengths{40, 40, 40, 15, 105};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Tab(pages, i)->TabRect().Width(), lengths[size_t(i)]) << i;
    // With the strip on top, the outer row has the smaller Top. The value is kept to show below
    // that the two rows trade places exactly.
    const int outer = Tab(pages, 0)->TabRect().Top, inner = Tab(pages, 3)->TabRect().Top;
    EXPECT_LT(outer, inner);
    EXPECT_EQ(Tab(pages, 3)->TabRect().Bottom, pages->PageRect().Top);

    // b is not the first tab of its row, so the row has to be found from a tab in its middle; its
    // start is still a.
    pages->SetValue(String("b"));
    EXPECT_EQ(pages->RowStarts().back(), Tab(pages, 0)) << "the selected row goes next to the page";
    EXPECT_EQ(Tab(pages, 1)->TabRect().Bottom, pages->PageRect().Top);
    EXPECT_EQ(Tab(pages, 3)->TabRect().Top, outer);

    // Rows are computed afresh in tab order, so the order chosen by the last selection has to be
    // carried over, or the active row would jump away from the page.
    pages->UpdateState();
    EXPECT_EQ(pages->RowStarts().back(), Tab(pages, 0)) << "a new layout keeps the order of the rows";
}

// Two tabs of 50 fit in 120 and a third does not, which gives the rows (a b), (c d) and (e f).
// Only the selected row changes its place; the others close up behind it.
TEST_F(PageControlTest, MultiLineWithThreeRowsKeepsTheOtherRowsInOrder) {
    TQzPageControl* pages = NewPages({"a", "b", "c", "d", "e", "f"}, 124, 200);
    for (int i = 0; i < 6; ++i) SetLength(pages, i, 50);
    pages->SetMultiLine(true);
    pages->SetValue(String("e"));
    ASSERT_EQ(pages->RowStarts().size(), 3u);
    // e's row was next to the page. c's row now takes that place and e's moves one outwards, while
    // a's ends up outermost.
    pages->SetValue(String("c"));
    const std::vector<TQzTabControl*> expected{Tab(pages, 0), Tab(pages, 4), Tab(pages, 2)};
    EXPECT_EQ(pages->RowStarts(), expected);
    EXPECT_LT(Tab(pages, 0)->TabRect().Top, Tab(pages, 4)->TabRect().Top);
    EXPECT_LT(Tab(pages, 4)->TabRect().Top, Tab(pages, 2)->TabRect().Top);
    // Checked with d, which was not selected, to show that the row moves as a whole.
    EXPECT_EQ(Tab(pages, 3)->TabRect().Bottom, pages->PageRect().Top);
}

// Buttons belong to no page a row must touch: their rows lie left to right
// and top to bottom on every side, and stay there whichever button is down.
TEST_F(PageControlTest, ButtonRowsLieInReadingOrderAndStayWhereTheyAre) {
    for (const TQzTabsPosition position : {tapTop, tapBottom, tapLeft, tapRight}) {
        SCOPED_TRACE(testing::Message() << "tabs position " << int(position));
        TQzPageControl* pages = NewPages({"a", "b", "c", "d", "e", "f"}, 124, 124);
        pages->SetStyle(pcsButton);
        pages->SetTabsPosition(position);
        const bool vertical = position == tapLeft || position == tapRight;
        if (vertical) {
            // Two buttons of their own height to a column.
            const int length = Tab(pages, 0)->TabRect().Height();
            // The frame, which is the height less the client height, is added to two and a half
            // button lengths. Two buttons fit in a column and the third starts a new one, whatever
            // height the font gives them.
            pages->SetHeight(pages->Height() - pages->ClientHeight() + 2 * length + length / 2);
        } else {
            for (int i = 0; i < 6; ++i) SetLength(pages, i, 50);
        }
        pages->SetMultiLine(true);
        ASSERT_EQ(pages->RowStarts().size(), 3u);
        // The coordinate that tells rows apart: Top where they run across, Left where they are
        // columns.
        const auto across = [&](int index) {
            const TRect r = Tab(pages, index)->TabRect();
            return vertical ? r.Left : r.Top;
        };
        // One button from each of the three rows is pressed in turn. In the tab style each press
        // would bring another row next to the page; here 0, 2 and 4 must keep their order.
        for (const char* value : {"a", "e", "c"}) {
            pages->SetValue(String(value));
            EXPECT_LT(across(0), across(2)) << value << " is down";
            EXPECT_LT(across(2), across(4)) << value << " is down";
            EXPECT_EQ(across(0), across(1)) << value << " is down";
        }
    }
}

}  // namespace

namespace {

// The settings reach both the place and the look of the buttons. With width 20 the forward button
// lies at 128 to 148 and the back button at 107 to 127, and with height 18 both run from 2 to 20.
TEST_F(PageControlTest, NewScrollButtonSettingsRebuildTheButtons) {
    TQzPageControl* pages = NewPages({"one", "two", "three", "four", "five", "six", "seven", "eight"}, 150, 120);
    TQzScrollButtons settings;
    settings.SetWidth(20);
    settings.SetHeight(18);
    settings.SetFlat(true);
    pages->SetScrollButtons(&settings);
    // The buttons are fetched after the settings are applied, because a rebuild may replace the
    // control objects.
    ASSERT_NE(pages->ScrollBackButton(), nullptr);
    EXPECT_EQ(pages->ScrollBackButton()->BoundsRect(), (TRect{107, 2, 127, 20}));
    EXPECT_TRUE(ScrollButton(pages->ScrollForwardButton())->Flat());
    EXPECT_GE(Tab(pages, 0)->TabRect().Height(), 18) << "the strip is as thick as the buttons";
}

}  // namespace

namespace {

// A tab that runs on under the scroll buttons is cut where they begin: the
// strip beside the buttons shows nothing of it, above the pages or below.
TEST_F(PageControlTest, ATabPartlyShownStopsBeforeTheScrollButtons) {
    for (TQzTabsPosition side : {tapTop, tapBottom}) {
        TQzPageControl* pages = NewPages({"a", "b", "c"}, 150, 150);
        pages->SetTabsPosition(side);
        // The tabs lie at 2 to 72, 72 to 142 and 142 to 212. The back button starts at 119, so b
        // is the tab that runs on under the buttons.
        for (int i = 0; i < 3; ++i) SetLength(pages, i, 70);
        Settle();
        TControl* back = pages->ScrollBackButton();
        TControl* forward = pages->ScrollForwardButton();
        ASSERT_NE(back, nullptr) << side;
        ASSERT_NE(forward, nullptr) << side;
        // The band of the strip from the buttons to the end, across the strip.
        const TRect page = pages->PageRect();
        // The band keeps 1 pixel away from the control's outer edges and 2 from the page, so lines
        // drawn along those borders are not counted as parts of a tab.
        const TRect band =
            side == tapTop ? TRect{back->Left(), 1, pages->ClientWidth() - 1, page.Top - 2}
                           : TRect{back->Left(), page.Bottom + 2, pages->ClientWidth() - 1, pages->ClientHeight() - 1};
        // These two conditions make sure that b really crosses the start of the buttons. Without
        // them the picture could be blank for another reason and the test would prove nothing.
        ASSERT_LT(pages->GetTabRect(Tab(pages, 1)).Right, pages->ClientWidth()) << side;
        ASSERT_GT(pages->GetTabRect(Tab(pages, 1)).Right, band.Left) << "a tab runs on under the buttons, " << side;
        TDriver ui(*Form);
        const std::unique_ptr<TBitmap> picture = ui.Capture("Form1/Pages1");
        TRect buttons;
        // The union also covers the 1 pixel gap between the buttons, so that gap is not examined.
        UnionRect(buttons, back->BoundsRect(), forward->BoundsRect());
        Integer marked = 0;
        // The background colour is read from the band's far corner, beyond the buttons, so the
        // test does not depend on a theme's colours.
        const TColor ground = picture->Canvas()->Pixels(band.Right - 1, band.Bottom - 1);
        for (int y = band.Top; y < band.Bottom; ++y)
            for (int x = band.Left; x < band.Right; ++x)
                if (!PtInRect(buttons, TPoint{x, y}) && picture->Canvas()->Pixels(x, y) != ground) ++marked;
        // Saved before the count is checked, with the side in the file name, so there is a picture
        // to look at for either side when the check fails.
        ui.SavePng("Form1/Pages1",
                   TestOutputFile(("tabs_under_buttons_" + std::to_string(int(side)) + ".png").c_str()));
        EXPECT_EQ(marked, 0) << side;
        // The next round builds another form; this one is hidden first so that it cannot cover the
        // next one in its picture.
        Form->Hide();
    }
}

}  // namespace
