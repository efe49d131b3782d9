// The filter bar as a user meets it: a value chosen from a column's filter
// list brings the bar up below the rows with the filter's text, and a click
// on its close button clears every filter and takes the bar away.
#include "grid_filter_fixture.h"
#include "lib/grid/grid_column.h"
#include "lib/lists/combo_box.h"
#include "platform/rtl/keys.h"

namespace {

using GridFilterBarLayoutTest = GridFilterTest;

TEST_F(GridFilterBarLayoutTest, AChosenFilterShowsTheBarWhoseCloseButtonClearsIt) {
    TQzGrid* grid = ShownGrid(dtyInteger, {5, 7, 5});
    TDriver driver(*Form);
    grid->SetFocus();
    EXPECT_EQ(grid->Geometry().FilterBarHeight, 0);
    grid->ShowFilterList(grid->Columns()->Items(0));
    ASSERT_NE(grid->FilterListBox(), nullptr);
    for (int i = 0; i < 3; ++i) driver.Press(VK_DOWN);
    driver.Press(VK_RETURN);
    TDriver::Settle();
    ASSERT_EQ(grid->Root()->Count(), 2);
    const TQzGridGeometry& g = grid->Geometry();
    ASSERT_GT(g.FilterBarHeight, 0) << "the bar shows";
    EXPECT_EQ(grid->Filter()->FilterText(), "(Amount = 5)");
    EXPECT_EQ(g.FilterBarTop + g.FilterBarHeight, g.ContentRect.Bottom);

    // The close button: the bar's point the hit test names so, from the right.
    const Integer y = g.FilterBarTop + g.FilterBarHeight / 2;
    TPoint close{-1, -1};
    for (Integer x = g.ContentRect.Right - 1; x > g.ContentRect.Left && close.X < 0; --x) {
        Integer col = -1, row = -1;
        if (grid->GetCellAt(x, y, col, row) == ghaFilterClose) close = TPoint{x - 2, y};
    }
    ASSERT_GE(close.X, 0) << "the bar has a close button";
    driver.Click("FilterForm/" + grid->Name(), close);
    TDriver::Settle();
    EXPECT_FALSE(grid->Columns()->Items(0)->FilterAct());
    EXPECT_EQ(grid->Root()->Count(), 3);
    EXPECT_EQ(grid->Geometry().FilterBarHeight, 0) << "the bar went with the filters";
}

}  // namespace
