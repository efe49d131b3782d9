// What the mouse's drops and clicks change in the model: group boxes moved
// to another place of the grouping or out of it, and the order a title
// click sets.
#include <gtest/gtest.h>

#include "lib/grid/grid_column.h"
#include "lib/grid/grid_settings.h"
#include "tests/lib/grid/grid_keys_fixture.h"

namespace {

using GridMouseTest = GridKeysTest;

// The captions of the grouped columns in grouping order.
String GroupOrder(TQzGrid* grid) {
    String order;
    for (Integer level = 0; level < grid->Columns()->Count(); ++level)
        for (Integer i = 0; i < grid->Columns()->Count(); ++i)
            if (grid->Columns()->Items(i)->GroupIndex() == level) order += grid->Columns()->Items(i)->Caption();
    return order;
}

TEST_F(GridMouseTest, AGroupBoxMovesToThePlaceItWasDroppedOn) {
    struct TCase {
        const char* Dragged;
        Integer Target;
        const char* Expected;
    };
    // Targets count the boxes as they stand: "before C" is 2, "after C" 3.
    const TCase cases[] = {{"A", 2, "BAC"}, {"A", 3, "BCA"},  {"C", 0, "CAB"},
                           {"B", 1, "ABC"}, {"D", 3, "ABCD"}, {"D", 0, "DABC"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(String(c.Dragged) + " to " + std::to_string(c.Target));
        TQzGrid* grid = GridWithColumns({dtyString, dtyString, dtyString, dtyString});
        const char* captions[] = {"A", "B", "C", "D"};
        grid->BeginGridUpdate();
        for (Integer i = 0; i < 4; ++i) {
            grid->Columns()->Items(i)->SetCaption(captions[i]);
            if (i < 3) grid->Columns()->Items(i)->SetGroupIndex(i);
        }
        grid->EndGridUpdate();
        TQzGridColumn* dragged = grid->Columns()->Items(c.Dragged[0] - 'A');

        grid->MoveToGroup(dragged, c.Target);

        EXPECT_EQ(GroupOrder(grid), c.Expected);
        EXPECT_EQ(grid->GroupCount(), Integer(String(c.Expected).size()));
    }
}

TEST_F(GridMouseTest, LeavingTheGroupingClosesTheGap) {
    TQzGrid* grid = GridWithColumns({dtyString, dtyString, dtyString});
    grid->BeginGridUpdate();
    for (Integer i = 0; i < 3; ++i) {
        grid->Columns()->Items(i)->SetCaption(String(1, char('A' + i)));
        grid->Columns()->Items(i)->SetGroupIndex(i);
    }
    grid->EndGridUpdate();
    grid->LeaveGrouping(grid->Columns()->Items(1));
    EXPECT_EQ(GroupOrder(grid), "AC");
    grid->LeaveGrouping(grid->Columns()->Items(1));
    EXPECT_EQ(GroupOrder(grid), "AC");
}

TEST_F(GridMouseTest, TitleClicksOrderAndTurnTheOrderUnlessOnlyAscending) {
    TQzGrid* grid = ShownGrid({dtyString, dtyInteger}, {{"b", 2}, {"a", 3}, {"c", 1}});
    grid->Order()->SetVisible(true);
    grid->FocusCell(0, 0);
    auto firstColumn = [grid] {
        String texts;
        for (Integer row = 0; row < 3; ++row) texts += CellText(grid, 0, row);
        return texts;
    };

    grid->OrderByTitleClick(1);
    EXPECT_EQ(grid->FocusedColumnIndex(), 1);
    EXPECT_EQ(firstColumn(), "cba");
    grid->OrderByTitleClick(1);
    EXPECT_EQ(firstColumn(), "abc");

    grid->Order()->SetOnlyAsc(true);
    grid->OrderByTitleClick(0);
    grid->OrderByTitleClick(0);
    EXPECT_EQ(grid->Columns()->Items(0)->OrderType(), gotAscending);
    EXPECT_EQ(firstColumn(), "abc");
}

}  // namespace
