// The rebuild: one run per update, the layout again when the scroll bars
// change the room, the focus kept, and the scroll and cell events once.
#include <functional>
#include <string>
#include <vector>

#include "grid_fixture.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_summary_settings.h"

namespace {

// A grid that notes every layout and can take room from itself on the first.
class TLayoutNotingGrid : public TQzGrid {
public:
    using TQzGrid::TQzGrid;
    // Notes the size it is given without calling the inherited layout; the tests count the entries
    // and compare their widths.
    void LayoutScreen(Integer width, Integer height) override {
        Layouts.push_back({width, height});
        // The size is 1 only for the first layout after the list was cleared. Narrowing the grid
        // here makes the width just passed in out of date, and since the second layout no longer
        // shrinks it, the rebuild can come to rest.
        if (ShrinkOnFirstLayout && Layouts.size() == 1) SetBounds(Left(), Top(), Width() - 17, Height());
    }
    std::vector<std::pair<Integer, Integer>> Layouts;
    bool ShrinkOnFirstLayout = false;
};

class GridRebuildTest : public GridTest {
protected:
    // The grid has no parent yet, so a test that needs a window sets one itself. The rebuild here
    // already fills Layouts, which is why the tests clear the list before they count.
    TLayoutNotingGrid* LayoutGrid() {
        auto* grid = new TLayoutNotingGrid(Form.get());
        grid->SetName("Noting");
        grid->SetBounds(0, 0, 300, 200);
        grid->Columns()->Add()->SetDataType(dtyString);
        grid->Rebuild();
        return grid;
    }
    // A grid of one integer column holding the values, one row each.
    TQzGrid* RowsGrid(std::initializer_list<Integer> values) {
        TQzGrid* grid = GridWithColumns({dtyInteger});
        grid->Order()->SetVisible(true);
        grid->BeginGridUpdate();
        // The rows are added in the order given, so the value at position i stands in row i until
        // a sort or filter changes that.
        for (Integer value : values) grid->Root()->AddChild()->SetValue(grid->Columns()->Items(0)->Id(), value);
        grid->EndGridUpdate();
        return grid;
    }
    // Attach this after the starting focus is set, or the moves made while preparing are noted
    // too.
    void Record(TQzGrid* grid) {
        // Builds one handler per event. The name is captured by value, since the handlers run long
        // after this call has returned.
        auto note = [this](const char* name) { return [this, name](TObject*) { Events.push_back(name); }; };
        grid->BeforeScroll = note("BeforeScroll");
        grid->OnRowChanged = note("RowChanged");
        grid->OnSelectChanged = note("SelectChanged");
        grid->OnCellExit = note("CellExit");
        grid->OnCellEnter = note("CellEnter");
    }
    std::vector<String> Events;
};

TEST_F(GridRebuildTest, ARebuildAskedForInsideAnUpdateRunsOnceAtItsEnd) {
    TLayoutNotingGrid* grid = LayoutGrid();
    grid->Layouts.clear();
    grid->BeginGridUpdate();
    grid->Root()->AddChild();
    grid->Columns()->Items(0)->SetCaption("Name");
    grid->Rebuild();
    // The new row, the caption and the explicit call would each ask for a rebuild, yet all of them
    // wait for the update to end.
    EXPECT_TRUE(grid->Layouts.empty());
    grid->EndGridUpdate();
    EXPECT_EQ(grid->Layouts.size(), 1u);
}

TEST_F(GridRebuildTest, TheScreenIsLaidOutAgainWhenTheClientSizeChangedMeanwhile) {
    TLayoutNotingGrid* grid = LayoutGrid();
    const Integer width = grid->ClientWidth();
    grid->Layouts.clear();
    grid->ShrinkOnFirstLayout = true;
    grid->Rebuild();
    // The first entry has the old width and the second the width less 17: the rebuild noticed that
    // the client size no longer matched what it had laid out.
    ASSERT_EQ(grid->Layouts.size(), 2u);
    EXPECT_EQ(grid->Layouts[0].first, width);
    EXPECT_EQ(grid->Layouts[1].first, width - 17);

    grid->ShrinkOnFirstLayout = false;
    grid->Layouts.clear();
    grid->Rebuild();
    EXPECT_EQ(grid->Layouts.size(), 1u) << "an unchanged size lays out once";
}

// On a grid with a window the panel's refresh of its state rebuilds after a
// change, and a band making room for a new column waits for the column's
// own change: each change lays the grid out once. Without rows the layout
// waits for the next reader of the geometry; with rows it runs at once.
TEST_F(GridRebuildTest, EachChangeOfAGridWithAWindowLaysItOutOnce) {
    TLayoutNotingGrid* grid = LayoutGrid();
    // The changes below must reach a grid with a window, so it gets a parent and the form is shown
    // first.
    grid->SetParent(Form.get());
    Form->Show();
    ASSERT_TRUE(grid->HandleAllocated());
    struct TCase {
        const char* What;
        std::function<void(Integer)> Change;
    };
    const TCase cases[] = {
        {"a caption",
         [grid](Integer round) { grid->Columns()->Items(0)->SetCaption("Name " + std::to_string(round)); }},
        {"a width", [grid](Integer round) { grid->Columns()->Items(0)->SetWidth(90 + round); }},
        {"a column added to the band", [grid](Integer) { grid->Columns()->Add(); }},
        {"a band's width", [grid](Integer round) { grid->Bands()->Items(0)->SetWidth(200 + round); }},
    };
    for (const TCase& c : cases) {
        grid->Layouts.clear();
        c.Change(0);
        EXPECT_TRUE(grid->Layouts.empty()) << c.What << " without rows";
        // Two readers in a row still cause one layout: the first brings the geometry up to date
        // and the second finds it so.
        grid->ColumnGeometry(0);
        grid->Geometry();
        EXPECT_EQ(grid->Layouts.size(), 1u) << c.What << " without rows";
    }
    // The round without rows took effect: one column was added to the first, and the band got 200
    // + 0.
    EXPECT_EQ(grid->Columns()->Count(), 2);
    EXPECT_EQ(grid->Bands()->Items(0)->Width(), 200);
    grid->Root()->AddChild();
    for (const TCase& c : cases) {
        grid->Layouts.clear();
        // Round 1 gives values other than round 0 did, such as "Name 1" and a width of 91, so
        // every setter has a real change to make.
        c.Change(1);
        EXPECT_EQ(grid->Layouts.size(), 1u) << c.What << " with rows";
    }
}

TEST_F(GridRebuildTest, RowsAreNumberedTopToBottomAndHiddenRowsHaveNoIndex) {
    TQzGrid* grid = RowsGrid({1, 2});
    TQzGridNode* first = grid->Root()->Items(0);
    grid->BeginGridUpdate();
    TQzGridNode* child = first->AddChild();
    grid->EndGridUpdate();
    EXPECT_EQ(grid->VisibleRows().size(), 2u);
    // The child exists in the tree, but its parent is collapsed, so it is not among the visible
    // rows and has no index.
    EXPECT_EQ(child->RowIndex(), -1) << "under a collapsed row";
    first->SetExpanded(true);
    ASSERT_EQ(grid->VisibleRows().size(), 3u);
    EXPECT_EQ(child->RowIndex(), 1);
    // Expanding puts the child at 1, between its parent at 0 and the second root row, which moves
    // from 1 to 2.
    EXPECT_EQ(grid->Root()->Items(1)->RowIndex(), 2);
    // A row with children is not a group by that alone.
    EXPECT_EQ(grid->GroupCount(), 0);
}

TEST_F(GridRebuildTest, ARefilterThatDropsTheFocusedRowMovesTheFocusAndFiresEachEventOnce) {
    TQzGrid* grid = RowsGrid({1, 2, 3});
    grid->SetFocusedColumnIndex(0);
    // Row 2 holds the value 3, the one the filter below drops.
    grid->SetFocusedRowIndex(2);
    Record(grid);
    TQzGridColumn* column = grid->Columns()->Items(0);
    // The filter takes three setters; inside one update they lead to a single rebuild, so no
    // half-set filter moves the focus or fires events.
    grid->BeginGridUpdate();
    column->SetFilterOperand1(2);
    column->SetFilterOperator1(gfoLessEqual);
    column->SetFilterAct(true);
    grid->EndGridUpdate();
    EXPECT_EQ(grid->Root()->Count(), 2);
    ASSERT_NE(grid->FocusedNode(), nullptr);
    // With 1 and 2 left, the focus goes to the nearest remaining row, the last one.
    EXPECT_EQ(grid->FocusedNode()->GetValue(column->Id()).AsInteger(), 2);
    // The comparison covers the order as well: BeforeScroll comes first, the row events next and
    // the cell events last.
    EXPECT_EQ(Events, (std::vector<String>{"BeforeScroll", "RowChanged", "SelectChanged", "CellExit", "CellEnter"}));

    Events.clear();
    grid->Rebuild();
    EXPECT_TRUE(Events.empty()) << "nothing moved";
}

TEST_F(GridRebuildTest, ARegroupKeepsTheFocusOnTheSameRecord) {
    TQzGrid* grid = RowsGrid({3, 1, 2});
    grid->SetFocusedRowIndex(0);
    TQzGridColumn* column = grid->Columns()->Items(0);
    // Sorting turns 3, 1, 2 into 1, 2, 3. The focused record moves from index 0 to index 2 and the
    // focus must follow it, not stay at index 0.
    column->SetOrderAct(true);
    EXPECT_EQ(grid->Root()->Items(2)->GetValue(column->Id()).AsInteger(), 3);
    ASSERT_NE(grid->FocusedNode(), nullptr);
    EXPECT_EQ(grid->FocusedNode()->GetValue(column->Id()).AsInteger(), 3);
    EXPECT_EQ(grid->FocusedRowIndex(), 2);
}

TEST_F(GridRebuildTest, ThereIsNoRebuildInsideARebuild) {
    TLayoutNotingGrid* grid = LayoutGrid();
    // The handler runs while the grid rebuilds and asks for another rebuild; if that one ran, a
    // second layout would be noted.
    grid->OnCalcSummaries = [grid](TObject*) { grid->Rebuild(); };
    grid->Columns()->Items(0)->SetTotalSummary(true);
    grid->Layouts.clear();
    // The summaries are marked as out of date so that the rebuild has a reason to calculate them
    // and call the handler.
    grid->RaiseSummariesDirty();
    grid->Rebuild();
    EXPECT_EQ(grid->Layouts.size(), 1u);
}

TEST_F(GridRebuildTest, AGroupCaptionNamesTheColumnTheValueAndTheCount) {
    auto* grid = new TQzGrid(Form.get());
    grid->Grouping()->Rows()->SetShowSummarys(true);
    grid->GroupSummary()->SetVisible(true);
    TQzGridColumn* country = grid->Columns()->Add();
    country->SetCaption("Country");
    country->SetGroupSummary(true);
    country->SetSummaryType(gstCount);
    grid->Rebuild();
    grid->BeginGridUpdate();
    for (int i = 0; i < 3; ++i) grid->Root()->AddChild()->SetValue(country->Id(), "Spain");
    grid->EndGridUpdate();
    country->SetGroupIndex(0);
    // Three rows with the same country fall into one group, so the root holds a single row.
    ASSERT_EQ(grid->Root()->Count(), 1);
    String text;
    grid->GetGroupText(grid->Root()->Items(0), text);
    // The text joins the column's caption, the group's value and, in brackets, the count of its
    // three rows.
    EXPECT_EQ(text, "Country: Spain (COUNT=3)");
}

}  // namespace
