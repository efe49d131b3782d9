// The geometry of skinned frames and element bars: the automatic move and
// size areas, the title bar's parts, and the element bar's three layouts.
#include <vector>

#include "lib/panels/header_layout.h"
#include "lib/panels/move_areas.h"
#include "lib/panels/navigator_layout.h"
#include "panels_fixture.h"

namespace {

// On this 200 x 100 frame a corner is a square of 13 pixels, and the right and bottom edges are
// bands of 5. A corner wins over the edges that meet in it, and it is a full square: (5, 5) lies
// outside a 5-pixel band on both axes and still sizes up-left.
TEST(MoveAreas, CornersAndEdgesOfASizeableFrameSizeItAndTheRestMovesIt) {
    struct TCase {
        TPoint point;
        TQzMoveDirection direction;
    };
    // Neighbouring points sit on both sides of a border. 200 - 13 = 187 is the first column of the
    // right-hand corners, so 186 is still the top edge; 100 - 5 = 95 is the first row of the
    // bottom band, so 94 already moves the frame.
    const TCase cases[] = {
        {{12, 12}, mvdUpLeft}, {{13, 3}, mvdUp},       {{3, 50}, mvdLeft},        {{195, 97}, mvdDownRight},
        {{100, 50}, mvdMove},  {{187, 0}, mvdUpRight}, {{186, 0}, mvdUp},         {{0, 87}, mvdDownLeft},
        {{0, 86}, mvdLeft},    {{100, 95}, mvdDown},   {{100, 94}, mvdMove},      {{195, 50}, mvdRight},
        {{194, 50}, mvdMove},  {{5, 5}, mvdUpLeft},    {{199, 99}, mvdDownRight},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(AutomaticMoveDirection(c.point, 200, 100), c.direction) << c.point.X << ", " << c.point.Y;
}

// Googletest builds a new fixture for each test, so a test may change H freely without affecting
// the next one.
class HeaderLayout : public ::testing::Test {
protected:
    HeaderLayout() {
        H.TitleVisible = true;
        H.Width = 300;
        H.MarginLeft = H.MarginTop = H.MarginRight = 2;
        // With the top margin of 2 the title band runs from y = 2 to y = 30, the range in which
        // the parts are placed.
        H.TitleHeight = 28;
        H.ButtonsWidth = H.ButtonsHeight = 16;
        H.ButtonsSpacing = 2;
        H.ButtonsMargin = 2;
        H.ShowsIcon = true;
        H.HasIcon = true;
        H.IconWidth = H.IconHeight = 16;
        H.BorderIcons = TBorderIcons{biSystemMenu, biMinimize, biMaximize};
    }
    TQzHeaderGeometry H;
};

TEST_F(HeaderLayout, ButtonsLineUpFromTheRightMarginAndTheTitleFillsTheRest) {
    // Buttons 6 pixels down: (28 - 16) div 2.
    EXPECT_EQ(HeaderRect(H, hrkIcon), (TRect{4, 8, 20, 24}));
    // The buttons are placed from right to left. Close ends at 300 - 2 - 2 = 296 and starts 16
    // earlier at 280; the next one ends one spacing before that, at 278.
    EXPECT_EQ(HeaderRect(H, hrkClose), (TRect{280, 8, 296, 24}));
    EXPECT_EQ(HeaderRect(H, hrkMaximize), (TRect{262, 8, 278, 24}));
    EXPECT_EQ(HeaderRect(H, hrkMinimize), (TRect{244, 8, 260, 24}));
    // The title takes what is left: from the icon's right edge plus 2 (20 + 2) to minimize's left
    // edge less 2 (244 - 2). It keeps the full band height and is not centred as the buttons are.
    EXPECT_EQ(HeaderRect(H, hrkTitle), (TRect{22, 2, 242, 30}));
}

TEST_F(HeaderLayout, CloseAndHelpLeaveTheTitleEndingOneSpacingBeforeHelp) {
    // Without minimize and maximize no gap is kept for them, so help moves up next to close: 280 -
    // 2 - 16 = 262.
    H.BorderIcons = TBorderIcons{biSystemMenu, biHelp};
    EXPECT_EQ(HeaderRect(H, hrkClose), (TRect{280, 8, 296, 24}));
    EXPECT_EQ(HeaderRect(H, hrkHelp), (TRect{262, 8, 278, 24}));
    EXPECT_EQ(HeaderRect(H, hrkTitle).Right, 262 - 2);
}

TEST_F(HeaderLayout, AnIconTallerThanTheTitleIsNotCentred) {
    H.IconWidth = 32;
    H.IconHeight = 40;
    // The icon keeps its width of 32 but is cut to the band: its top stays at 2 and its bottom at
    // 30, although it is 40 tall. The title then starts at 36 + 2 = 38.
    EXPECT_EQ(HeaderRect(H, hrkIcon), (TRect{4, 2, 36, 30}));
    EXPECT_EQ(HeaderRect(H, hrkTitle).Left, 38);
}

TEST_F(HeaderLayout, WithoutAnIconTheTitleStartsAtTheMargin) {
    H.HasIcon = false;
    EXPECT_EQ(HeaderRect(H, hrkTitle).Left, 4);
}

// A part that is not shown has no rectangle: without an icon, a press
// "on the icon" must never be found in a caption button's place.
TEST_F(HeaderLayout, APartThatIsNotShownHasAnEmptyRectangle) {
    // The icon needs both flags, so each one is switched off in turn while the other is on.
    H.HasIcon = false;
    EXPECT_TRUE(IsRectEmpty(HeaderRect(H, hrkIcon)));
    H.HasIcon = true;
    H.ShowsIcon = false;
    EXPECT_TRUE(IsRectEmpty(HeaderRect(H, hrkIcon)));
    H.BorderIcons = TBorderIcons{biSystemMenu};
    EXPECT_TRUE(IsRectEmpty(HeaderRect(H, hrkMinimize)));
    EXPECT_TRUE(IsRectEmpty(HeaderRect(H, hrkHelp)));
    // A hidden title hides the buttons too: close goes although biSystemMenu is still set.
    H.TitleVisible = false;
    EXPECT_TRUE(IsRectEmpty(HeaderRect(H, hrkTitle)));
    EXPECT_TRUE(IsRectEmpty(HeaderRect(H, hrkClose)));
}

TEST_F(HeaderLayout, ButtonsTallerThanTheTitleMoveUpByTruncatedHalves) {
    H.TitleHeight = 10;
    H.ButtonsHeight = 15;
    // The division truncates towards zero. Rounding down would give -3 and put the button at -1
    // instead of 0.
    EXPECT_EQ(HeaderRect(H, hrkClose).Top, 2 - 2);  // (10 - 15) div 2 = -2
}

// The layout functions write each Bounds back into the slots, so the tests need a vector they can
// change and read afterwards.
std::vector<TQzElementSlot> Slots(std::initializer_list<TQzElementSlot> list) { return list; }
TQzElementSlot Button(int w = 20, int h = 20) { return {ekSpeedButton, true, w, h, {}}; }
// A separator carries no size of its own; the layout gives it a thickness of 2 and lets it span
// the row or the bar.
TQzElementSlot Separator() { return {ekSeparator, true, 0, 0, {}}; }
TQzElementSlot Other(int w, int h) { return {ekOther, true, w, h, {}}; }

// The default frame: a raised bevel and margins of 2, rows of 22.
TQzBarMetrics Bar(int width, int height = 28) { return TQzBarMetrics{width, height, 3, 3, 2, 22}; }

// The width is 3 + 20 + 2 + 20 + 2 + 20 + 3 = 70 and the height 3 + 22 + 3 = 28. A button of 20 in
// a row of 22 sits one pixel down, at 4.
TEST(NavigatorLayout, ThreeButtonsInARowMakeASeventyByTwentyEightBar) {
    auto slots = Slots({Button(), Button(), Button()});
    EXPECT_EQ(FlowElements(slots, Bar(500)), (TSize{70, 28}));
    EXPECT_EQ(slots[0].Bounds, (TRect{3, 4, 23, 24}));
    EXPECT_EQ(slots[2].Bounds, (TRect{47, 4, 67, 24}));
}

// Only the separator between the two buttons is placed, at 23 + 2 = 25. The second button follows
// at 27 + 2 = 29 and ends at 49, which with the right inset of 3 makes 52.
TEST(NavigatorLayout, ASeparatorAtTheStartOrAfterAnotherTakesNoRoom) {
    auto slots = Slots({Separator(), Button(), Separator(), Separator(), Button()});
    const TSize extent = FlowElements(slots, Bar(500));
    EXPECT_TRUE(IsRectEmpty(slots[0].Bounds));
    EXPECT_EQ(slots[2].Bounds, (TRect{25, 3, 27, 25}));
    EXPECT_TRUE(IsRectEmpty(slots[3].Bounds));
    EXPECT_EQ(slots[4].Bounds.Left, 29);
    EXPECT_EQ(extent, (TSize{52, 28}));
}

TEST(NavigatorLayout, AGroupThatDoesNotFitStartsARowBelowALineAcrossTheBar) {
    auto slots = Slots({Button(), Button(), Separator(), Button(), Button()});
    // 3 + 20 + 2 + 20 + 2 = 47 used; the next group needs 2 + 2 + 42.
    const TSize extent = FlowElements(slots, Bar(80));
    // The separator that would have stood between the groups turns into a horizontal line, 2 below
    // the first row's end at 25. The second row starts at 29 + 2 = 31, and its buttons are centred
    // at 32.
    EXPECT_EQ(slots[2].Bounds, (TRect{3, 27, 77, 29}));
    EXPECT_EQ(slots[3].Bounds, (TRect{3, 32, 23, 52}));
    EXPECT_EQ(extent, (TSize{48, 3 + 31 + 22}));
}

// The middle element ends at 55, so a third one would reach 77, past the inner edge at 57, and
// wraps. The new row starts at 25 + 2 = 27, with no line because no separator is involved.
TEST(NavigatorLayout, ElementsWrapAndAreCentredInTheirRow) {
    auto slots = Slots({Button(), Other(30, 10), Button()});
    FlowElements(slots, Bar(60));
    EXPECT_EQ(slots[1].Bounds, (TRect{25, 9, 55, 19}));
    EXPECT_EQ(slots[2].Bounds, (TRect{3, 28, 23, 48}));
}

TEST(NavigatorLayout, HiddenElementsGetNoPlace) {
    auto slots = Slots({Button(), Button(), Button()});
    slots[1].Shown = false;
    EXPECT_EQ(FlowElements(slots, Bar(500)).cx, 48);
    EXPECT_TRUE(IsRectEmpty(slots[1].Bounds));
}

TEST(NavigatorLayout, ButtonsShareTheFreeLengthOfAStretchedRow) {
    struct TCase {
        int free;
        std::vector<int> widths;
        int barWidth;
    };
    // Remaining pixels go to the first buttons: 102 shared by five is 20 each, and the 2 left over
    // make the first two 21. A share of 10 is raised to 15, so the needed width becomes 89 instead
    // of the 64 offered.
    const TCase cases[] = {
        {100, {20, 20, 20, 20, 20}, 114},
        {102, {21, 21, 20, 20, 20}, 116},
        {50, {15, 15, 15, 15, 15}, 6 + 75 + 8},  // the bar grows instead
    };
    for (const TCase& c : cases) {
        auto slots = Slots({Button(), Button(), Button(), Button(), Button()});
        // The bar is made just wide enough to leave c.free pixels: 6 for both insets and 8 for the
        // four gaps between five buttons.
        const int width = 6 + 8 + c.free;
        const int needed = StretchElementsInRow(slots, Bar(width));
        for (size_t i = 0; i < slots.size(); ++i) {
            EXPECT_EQ(slots[i].Bounds.Width(), c.widths[i]) << c.free << " #" << i;
            EXPECT_EQ(slots[i].Bounds.Top, 3);
            EXPECT_EQ(slots[i].Bounds.Bottom, 25);
        }
        EXPECT_EQ(needed, c.barWidth) << c.free;
    }
}

TEST(NavigatorLayout, AStretchedRowKeepsOtherElementsAndSeparators) {
    auto slots = Slots({Other(40, 10), Separator(), Button(), Button()});
    const int needed = StretchElementsInRow(slots, Bar(120));
    // An element that is not a button keeps its own size and is centred in the row: 3 + (22 - 10)
    // / 2 = 9. Only buttons stretch to the full row height.
    EXPECT_EQ(slots[0].Bounds, (TRect{3, 9, 43, 19}));
    EXPECT_EQ(slots[1].Bounds, (TRect{45, 3, 47, 25}));
    // Free: 120 + 2 - (3 + 42 + 4 + 4) - 3 = 66: 33 each.
    EXPECT_EQ(slots[2].Bounds, (TRect{49, 3, 82, 25}));
    EXPECT_EQ(slots[3].Bounds, (TRect{84, 3, 117, 25}));
    EXPECT_EQ(needed, 120);
}

TEST(NavigatorLayout, AStretchedColumnSharesTheHeight) {
    auto slots = Slots({Button(), Separator(), Other(10, 12), Button()});
    TQzBarMetrics bar = Bar(28, 100);
    const int needed = StretchElementsInColumn(slots, bar);
    // Free: 100 + 2 - (3 + 2 + 4 + 14 + 2) - 3 = 74: 37 each.
    EXPECT_EQ(slots[0].Bounds, (TRect{3, 3, 25, 40}));
    EXPECT_EQ(slots[1].Bounds, (TRect{3, 42, 25, 44}));
    // In a column such an element keeps its height of 12 but is widened to the inner width of 22,
    // unlike in a row, where both its sizes stay.
    EXPECT_EQ(slots[2].Bounds, (TRect{3, 46, 25, 58}));
    EXPECT_EQ(slots[3].Bounds, (TRect{3, 60, 25, 97}));
    EXPECT_EQ(needed, 100);
}

}  // namespace
