// Where a node's parts lie on the shown grid (its cells, the footers of the
// groups it closes, the bottom of its subtree, whether it is on the screen),
// what each of its repaints puts back, and the typed names an application
// reaches nodes and events by.
#include <any>

#include "grid_keys_fixture.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_geometry.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "platform/classes/properties.h"
#include "platform/windows/windows.h"

namespace {

// Adds a grouped grid with footers and a way to turn a node's top into the coordinates of its
// rectangles.
class GridNodeAreasTest : public GridKeysTest {
protected:
    // Groups "a" of two rows and "b" of one, with their footers shown.
    TQzGrid* GroupedGrid() {
        // Grouping by the first column puts two group nodes under the root: "a" with the rows of 1
        // and 2, "b" with the row of 3.
        TQzGrid* grid = ShownGrid({dtyString, dtyInteger}, {{"a", 1}, {"a", 2}, {"b", 3}});
        TQzGridColumn* amount = grid->Columns()->Items(1);
        amount->SetGroupSummary(true);
        grid->GroupSummary()->SetVisible(true);
        grid->Columns()->Items(0)->SetGroupIndex(0);
        return grid;
    }
    // A node's Top counts from the start of the rows; adding RowsOrigin makes it comparable with
    // RowBottom and the rectangles.
    static Integer RowTop(TQzGrid* grid, TQzCustomGridNode* node) { return grid->Geometry().RowsOrigin + node->Top(); }
};

TEST_F(GridNodeAreasTest, AGroupsSubtreeEndsAboveItsFooterAndTheFooterBelowItsLastRow) {
    TQzGrid* grid = GroupedGrid();
    ASSERT_EQ(grid->Root()->Count(), 2);
    TQzGridNode* a = grid->Root()->Items(0);
    TQzGridNode* b = grid->Root()->Items(1);
    TQzGridNode* lastOfA = a->Items(1);
    const Integer footer = grid->Geometry().GroupFooterHeight;
    // With a footer height of 0 the comparisons below could not tell a footer's place from the row
    // edge.
    ASSERT_GT(footer, 0);

    // From top to bottom come a's last row, the footer, then b. If the last row ends at 80 and the
    // footer is 20 high, b starts at 100, a's subtree ends at 80 and the footer rectangle runs
    // from 80 to 100. The footer is asked of the last row, which closes the group.
    EXPECT_EQ(a->SubtreeBottom(), lastOfA->RowBottom());
    EXPECT_EQ(a->SubtreeBottom(), RowTop(grid, b) - footer);
    const TRect footers = lastOfA->GroupFooterRect();
    EXPECT_EQ(footers.Top, lastOfA->RowBottom());
    EXPECT_EQ(footers.Bottom, RowTop(grid, b));
    EXPECT_EQ(footers.Left, lastOfA->RowRect().Left);

    const TRect cells = a->Items(0)->CellsRect();
    const TRect line = a->Items(0)->LineRect();
    EXPECT_EQ(cells.Left, line.Left + a->Items(0)->Indent());
    EXPECT_LE(cells.Right, line.Right);
    EXPECT_LE(cells.Bottom, line.Bottom);

    a->SetExpanded(false);
    EXPECT_EQ(a->SubtreeBottom(), a->RowBottom()) << "a collapsed group ends with its own row";
}

TEST_F(GridNodeAreasTest, OnlyRowsInTheDataAreaAreOnScreen) {
    std::vector<std::vector<Variant>> rows;
    for (int i = 0; i < 60; ++i) rows.push_back({i});
    TQzGrid* grid = ShownGrid({dtyInteger}, rows);
    TQzGridNode* first = grid->Root()->Items(0);
    TQzGridNode* last = grid->Root()->Items(59);
    EXPECT_TRUE(first->IsOnScreen());
    EXPECT_FALSE(last->IsOnScreen());
    // Focusing the last of 60 rows scrolls it into view, which pushes the first one out.
    grid->SetFocusedNode(last);
    EXPECT_EQ(grid->FocusedNode(), last);
    EXPECT_TRUE(last->IsOnScreen());
    EXPECT_FALSE(first->IsOnScreen());
    EXPECT_EQ(grid->Rows(grid->FocusedRowIndex()), last);
    // The valid indexes are 0 to 59; one past the end gives a null pointer.
    EXPECT_EQ(grid->Rows(60), nullptr);
}

TEST_F(GridNodeAreasTest, EachRepaintPutsBackItsOwnPartOfTheRow) {
    TQzGrid* grid = ShownGrid({dtyInteger}, {{1}, {2}});
    grid->Notes()->SetVisible(true);
    TQzGridNode* node = grid->Root()->Items(1);
    ASSERT_GT(grid->Geometry().NotesHeight, 0);
    // The line's repaint reaches down to RowBottom, so the expected rectangle takes its sides and
    // top from RowRect but its bottom from there.
    TRect line = node->RowRect();
    line.Bottom = node->RowBottom();
    // Pairs a repaint method, held as a member pointer, with the rectangle it should leave to be
    // painted.
    struct TCase {
        const char* Name;
        void (TQzCustomGridNode::*Repaint)();
        TRect Expected;
    };
    const TCase cases[] = {
        {"line", &TQzCustomGridNode::InvalidateLine, line},
        {"notes", &TQzCustomGridNode::InvalidateNotes, node->NotesRect()},
        {"indicator", &TQzCustomGridNode::InvalidateIndicator, node->IndicatorRect()},
    };
    for (const TCase& c : cases) {
        TDriver::Settle();
        // Clears whatever is still waiting to be painted. GetUpdateRect returns the rectangle
        // around the whole update region, so leftovers from an earlier case would widen the
        // result.
        ValidateRect(grid->Handle(), nullptr);
        (node->*c.Repaint)();
        TRect dirty;
        ASSERT_TRUE(GetUpdateRect(grid->Handle(), &dirty, false)) << c.Name;
        EXPECT_EQ(dirty, c.Expected) << c.Name;
    }
}

TEST_F(GridNodeAreasTest, ACollapsingHandlerOfItsOwnTypeBindsAndCanRefuse) {
    TQzGrid* grid = GroupedGrid();
    TQzGridNode* a = grid->Root()->Items(0);
    // The group has to be open first, or collapsing it would be no change to ask about.
    a->SetExpanded(true);
    Integer asked = 0;
    // Declared with the event's own type and not auto: std::any remembers the exact type put into
    // it, and a bare lambda would go in under its closure type.
    const TQzGridNotifyCollapsingEvent refuse = [&asked](TObject*, TQzCustomGridNode*, bool& allowCollapse) {
        ++asked;
        allowCollapse = false;
    };
    // What a form file's reader does with a handler it found by name.
    const TPropInfo* info = GetPropInfo(TQzGrid::StaticClass(), "OnCollapsing");
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->SetMethod(grid, std::any(refuse)));
    a->SetExpanded(false);
    // The handler was asked once and its refusal held, so the group is still open.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(a->Expanded());
    const TQzGridNotifyCellDblClickEvent dblClick = [](TObject*, Integer, Integer) {};
    EXPECT_TRUE(GetPropInfo(TQzGrid::StaticClass(), "OnCellDblClick")->SetMethod(grid, std::any(dblClick)));
}

}  // namespace
